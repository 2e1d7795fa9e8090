#pragma once

#include <memory>

namespace pf::text {
class PxBitmapFont;
}

// The font of the menu labels and of the steps counter, "ubuntip", loaded anew for each
// caller from its description and its one page. Failures of the files reach the caller.
std::shared_ptr<pf::text::PxBitmapFont> loadLabelFont();
