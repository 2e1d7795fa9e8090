#pragma once

#include <memory>
#include <string>

namespace pf::text {
class PxBitmapFont;
}

// A new bitmap font from an AngelCode description and its one page, both asset paths:
// the description's text from the packs, the page read from its full path. Fonts on the
// same page share its picture while one of them is alive. Failures of the files, the XML
// and the picture reach the caller, naming the asset path.
std::shared_ptr<pf::text::PxBitmapFont> loadAngelCodeFont(const std::string& fntPath, const std::string& pngPath);
