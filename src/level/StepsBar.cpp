/*
 * Shows a picture with a number to its right. loose counts remaining down by one and redraws it
 * through update. checkLoose reports true once the count is zero or below.
 */
#include "level/StepsBar.h"

#include <limits>
#include <string>

#include "app/AssetManager.h"
#include "level/Centring.h"
#include "level/LabelFont.h"
#include "platform/display/Bitmap.h"
#include "platform/text/PxTextAlign.h"
#include "platform/text/PxTextField.h"

namespace {

constexpr double TEXT_GAP = 20.0;
constexpr double TEXT_WIDTH = 100.0;

}  // namespace

StepsBar::StepsBar(std::int32_t count) : remaining(count)
{
    head = addChild(std::make_shared<pf::display::Bitmap>(AssetManager::getBitmapData("media/gfx/ui/steps.png"), true));
    txt = addChild(std::make_shared<pf::text::PxTextField>(loadLabelFont()));
    txt->setColor(0xFFFFFF);
    txt->setUseTextColor(true);
    txt->setText(std::to_string(count));
    txt->setWidth(TEXT_WIDTH);
    txt->setAlignment(pf::text::PxTextAlign::LEFT);
    // The number starts 20 right of the picture and is centred vertically on it.
    txt->setX(head->width() + TEXT_GAP);
    txt->setY(centredOn(head->height(), txt->height()));
}

void StepsBar::update()
{
    txt->setText(std::to_string(remaining));
}

void StepsBar::loose()
{
    // The count may go below zero, but never past what an Int holds.
    if (remaining > std::numeric_limits<std::int32_t>::min())
        --remaining;
    update();
}

bool StepsBar::checkLoose()
{
    // Counting down from 1, a single loose makes remaining 0 and this returns true.
    return remaining <= 0;
}
