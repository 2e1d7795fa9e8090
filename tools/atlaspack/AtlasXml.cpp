/*
 * Builds the Sparrow XML text for a packed page, giving each frame's name, its place on the page
 * and its size, plus the full frame box for trimmed frames.
 */
#include "tools/atlaspack/AtlasXml.h"

#include "tools/common/TextOutput.h"

#include <sstream>

namespace atlaspack {

using toolkit::xmlEscaped;

std::string atlasXml(const std::string& imagePath, const std::vector<Frame>& frames, const Page& page)
{
    std::ostringstream xml;
    xml << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";
    xml << "<TextureAtlas imagePath=\"" << xmlEscaped(imagePath) << "\">\n";
    // frames and page.places are walked by the same index, so page must come from packing these
    // frames in this order.
    for (std::size_t i = 0; i < frames.size(); ++i) {
        const Frame& frame = frames[i];
        xml << "  <SubTexture name=\"" << xmlEscaped(frame.name) << "\" x=\"" << page.places[i].x << "\" y=\""
            << page.places[i].y << "\" width=\"" << frame.width() << "\" height=\"" << frame.height() << "\"";
        if (frame.trimmed) {
            // The cut offset is written negated, so a frame cut 2 px in from the left gets
            // frameX="-2".
            xml << " frameX=\"" << -frame.offsetX << "\" frameY=\"" << -frame.offsetY << "\" frameWidth=\""
                << frame.fullWidth << "\" frameHeight=\"" << frame.fullHeight << "\"";
        }
        xml << "/>\n";
    }
    xml << "</TextureAtlas>\n";
    return xml.str();
}

}  // namespace atlaspack
