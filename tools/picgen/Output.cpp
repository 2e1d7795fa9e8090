#include "tools/picgen/Output.h"

namespace picgen {

void Output::write(const std::string& relativePath, const Canvas& canvas) {
    canvas.writePng(root_ / relativePath);
    ++count_;
}

} // namespace picgen
