/*
 * Counts heap allocations made by a laid-out text field during ten frames of fading. A centred
 * multi-line field is placed in a sprite on a headless stage, and one step is run before counting
 * starts. Inside the counted block each frame changes the sprite's alpha, copies it into the field
 * and steps the stage, and the test requires that none of the counted allocations are the
 * program's own.
 */
#include "../display/HeadlessStage.h"
#include "TestFont.h"
#include "tests/platform/CountingAllocations.h"

#include "platform/display/Sprite.h"
#include "platform/text/PxTextAlign.h"
#include "platform/text/PxTextField.h"

#include <gtest/gtest.h>

#include <memory>

using pf::text::PxTextField;

TEST(TextAllocation, FadingFieldAllocatesNothingOnceLaidOut)
{
    auto stage = makeHeadlessStage(96, 64);
    auto box = stage->addChild(std::make_shared<pf::display::Sprite>());
    auto field = box->addChild(std::make_shared<PxTextField>(testFont()));
    field->setMultiLine(true);
    field->setWidth(40);
    field->setAlignment(pf::text::PxTextAlign::CENTER);
    field->setUseTextColor(true);
    field->setText("AB AB AB\niA");
    // The first step does the layout and its allocations, so they fall outside the counted block.
    stage->step();
    // As a text box fades: its owner copies the alpha into the field every frame.
    int frame = 0;
    const counting::Allocations made = counting::allocationsOf([&] {
        for (; frame < 10; ++frame) {
            // Alpha falls from 1.0 to 0.55 in steps of 0.05 over frames 0 to 9.
            box->setAlpha(1.0 - frame * 0.05);
            field->setAlpha(box->alpha());
            // The line count must stay at three throughout, so the fade never triggers a different
            // layout.
            EXPECT_EQ(field->numLines(), 3);
            stage->step();
        }
    });
    EXPECT_EQ(made.ours, 0) << made.whereOursStarted();
}
