/*
 * Loads the label font from its AngelCode description and page image.
 */
#include "level/LabelFont.h"

#include "app/AngelCodeFont.h"

std::shared_ptr<pf::text::PxBitmapFont> loadLabelFont()
{
    return loadAngelCodeFont("assets/fonts/ubuntip.fnt", "assets/fonts/ubuntip_0.png");
}
