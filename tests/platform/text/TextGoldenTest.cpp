/*
 * Draws two text fields on a 96 x 64 headless stage and compares the capture with a stored golden
 * image. The first is a centred, wrapped, tinted block holding a line break and a two-byte UTF-8
 * character. The second is a right-aligned line at half alpha near the bottom. Any change to
 * layout, tinting or alpha shows up as a pixel difference.
 */
#include "TestFont.h"

#include "../display/HeadlessStage.h"
#include "platform/text/PxTextAlign.h"
#include "platform/text/PxTextField.h"
#include "tests/support/GoldenImage.h"

#include <gtest/gtest.h>

using pf::text::PxTextAlign;
using pf::text::PxTextField;

// A centred, wrapped, coloured block and a plain right-aligned line at half alpha.
TEST(TextGolden, FieldsMatchTheirGoldenPicture)
{
    auto stage = makeHeadlessStage(96, 64, 0x203040);
    const auto font = testFont();

    auto block = stage->addChild(std::make_shared<PxTextField>(font));
    block->setColor(0xFFCC00);
    block->setUseTextColor(true);
    block->setMultiLine(true);
    block->setWidth(60);
    block->setAlignment(PxTextAlign::CENTER);
    block->setText("AB AB AB\n\xC3\xA9i A");
    block->setX(4);
    block->setY(2);

    auto line = stage->addChild(std::make_shared<PxTextField>(font));
    line->setWidth(90);
    line->setAlignment(PxTextAlign::RIGHT);
    line->setText("iAiB");
    line->setAlpha(0.5);
    line->setY(48);

    stage->step();
    golden::expectGolden(*stage->capture(), "tests/platform/text/golden", "text.png");
}
