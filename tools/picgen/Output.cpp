/*
 * Writes each canvas as a PNG under the root folder and counts the files written.
 */
#include "tools/picgen/Output.h"

#include "tools/common/Png.h"

namespace picgen {

void Output::write(const std::string& relativePath, const Canvas& canvas)
{
    toolkit::writePng(canvas.surface(), root_ / relativePath);
    ++count_;
}

}  // namespace picgen
