#include "tools/atlaspack/AtlasXml.h"

#include <sstream>

namespace atlaspack {
namespace {

std::string escaped(const std::string& text) {
    std::string out;
    for (char c : text) {
        switch (c) {
        case '&': out += "&amp;"; break;
        case '<': out += "&lt;"; break;
        case '>': out += "&gt;"; break;
        case '"': out += "&quot;"; break;
        default: out += c;
        }
    }
    return out;
}

} // namespace

std::string atlasXml(const std::string& imagePath, const std::vector<Frame>& frames, const Page& page) {
    std::ostringstream xml;
    xml << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";
    xml << "<TextureAtlas imagePath=\"" << escaped(imagePath) << "\">\n";
    for (std::size_t i = 0; i < frames.size(); ++i) {
        const Frame& frame = frames[i];
        xml << "  <SubTexture name=\"" << escaped(frame.name) << "\" x=\"" << page.places[i].x << "\" y=\""
            << page.places[i].y << "\" width=\"" << frame.width() << "\" height=\"" << frame.height() << "\"";
        if (frame.trimmed) {
            xml << " frameX=\"" << -frame.offsetX << "\" frameY=\"" << -frame.offsetY << "\" frameWidth=\""
                << frame.fullWidth << "\" frameHeight=\"" << frame.fullHeight << "\"";
        }
        xml << "/>\n";
    }
    xml << "</TextureAtlas>\n";
    return xml.str();
}

} // namespace atlaspack
