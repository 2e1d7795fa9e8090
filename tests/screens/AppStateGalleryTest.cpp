#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "FrontScreenFixture.h"
#include "ParticleEngine/ASParticleSystem.h"
#include "ParticleEngine/Flame.h"
#include "app/Com.h"
#include "app/Joystick.h"
#include "app/Key.h"
#include "game/MaskAtlas.h"
#include "platform/display/Bitmap.h"
#include "platform/tiles/TileSprite.h"
#include "screens/AppStateGallery.h"

namespace {

constexpr int RIGHT = Key::RIGHT;
constexpr int LEFT = Key::LEFT;
constexpr int ESCAPE = Key::ESCAPE;

using States = AppStateGallery::States;

class GalleryTest : public FrontScreenTest {
protected:
    AppStateGallery& gallery() { return screen<AppStateGallery>(); }

    void collected(std::vector<std::string> codes)
    {
        Save::slot().maskGallery = std::move(codes);
        Save::slot().maskCount = static_cast<std::int32_t>(Save::slot().maskGallery.size());
    }

    void openGallery()
    {
        open(AppStateGallery::create);
        ASSERT_TRUE(runUntil([&] { return gallery().state == States::WaitChoice; }, 1.5));
    }

    bool browsed() { return runUntil([&] { return gallery().state == States::WaitChoice; }, 1.0); }

    // The mask on show: its frame, its name and whether its flame burns.
    void expectShown(const CellType& type)
    {
        const std::string icon = Com::getTypeIcon(type);
        EXPECT_EQ(gallery().curMask->frameName(), MaskAtlas::frameOf(type, false)) << icon;
        EXPECT_EQ(gallery().curMask->x(), app->centerX) << icon;
        EXPECT_EQ(shownText(*gallery().maskName), Language::get("gallery_" + icon).value_or("")) << icon;
        EXPECT_TRUE(gallery().maskName->visible());
        EXPECT_TRUE(gallery().maskDesc->visible());
    }
};

TEST_F(GalleryTest, FirstMask_ShownWithItsFlameAndTextsOnceTheCurtainLifts)
{
    collected({"3:0", "0"});
    open(AppStateGallery::create);
    advance(0.5);
    EXPECT_FALSE(gallery().maskName->visible());
    ASSERT_TRUE(runUntil([&] { return gallery().state == States::WaitChoice; }, 1.0));
    expectShown(CellType::TELEPORT(0));
    ASSERT_NE(gallery().flame->currentFlame(), nullptr);
    const auto preset = ParticleSystem::get("teleport");
    ASSERT_TRUE(preset.has_value());
    EXPECT_EQ(gallery().flame->x(), gallery().curMask->x());
    EXPECT_EQ(gallery().flame->y(), gallery().curMask->y() + preset->y.value_or(0));
    EXPECT_EQ(gallery().curMask->y(), app->centerY - 50);

    // The description: one entry a line, 20 pixels below the name.
    const auto lines = Language::getArray("gallery_desc_teleport");
    ASSERT_TRUE(lines && lines->size() >= 2);
    std::string expected = (*lines)[0];
    for (std::size_t i = 1; i < lines->size(); ++i)
        expected += "\n" + (*lines)[i];
    EXPECT_EQ(shownText(*gallery().maskDesc), expected);
    EXPECT_EQ(gallery().maskDesc->y(), gallery().maskName->y() + gallery().maskName->height() + 20);
}

TEST_F(GalleryTest, ColouredMask_HappyFaceWithItsColoursFlame)
{
    collected({"2:red"});
    openGallery();
    expectShown(CellType::COLOR("red"));
    EXPECT_EQ(gallery().curMask->frameName(), "happy_mask_hd");
    ASSERT_NE(gallery().flame->currentFlame(), nullptr);
    EXPECT_EQ(gallery().flame->y(), gallery().curMask->y() + ParticleSystem::get("color")->y.value_or(0));
}

TEST_F(GalleryTest, NextAndPrevious_SlideThroughTheCollectionAndWrap)
{
    collected({"0", "1", "15"});
    openGallery();
    press(RIGHT);
    step();
    advance(0.2);
    // The shown mask leaves to the left, its texts hidden.
    EXPECT_LT(gallery().curMask->x(), app->centerX);
    EXPECT_FALSE(gallery().maskName->visible());
    ASSERT_TRUE(browsed());
    EXPECT_EQ(gallery().index, 1);
    expectShown(CellType::NEUTRAL());
    for (int i = 0; i < 2; ++i) {
        press(RIGHT);
        ASSERT_TRUE(browsed());
    }
    EXPECT_EQ(gallery().index, 0);
    expectShown(CellType::START());

    press(LEFT);
    step();
    advance(0.45);
    // The last mask comes in from the left.
    EXPECT_LT(gallery().curMask->x(), app->centerX);
    EXPECT_EQ(gallery().curMask->frameName(), MaskAtlas::frameOf(CellType::PAUSE(), false));
    ASSERT_TRUE(browsed());
    EXPECT_EQ(gallery().index, 2);
    expectShown(CellType::PAUSE());
}

TEST_F(GalleryTest, BrowsingInputs_WaitForTheEndOfASlideOrTheFade)
{
    collected({"0", "1", "15"});
    open(AppStateGallery::create);
    step();
    press(RIGHT);
    app->state->onRight();
    ASSERT_TRUE(browsed());
    EXPECT_EQ(gallery().index, 0);

    press(RIGHT);
    step();
    press(RIGHT);
    press(ESCAPE);
    ASSERT_TRUE(browsed());
    EXPECT_EQ(gallery().index, 1);
    advance(1.5);
    EXPECT_TRUE(showing<AppStateGallery>());
}

TEST_F(GalleryTest, OneMask_BrowsingDoesNothingAndEscapeLeaves)
{
    collected({"0"});
    openGallery();
    press(RIGHT);
    app->state->onLeft();
    step();
    EXPECT_EQ(gallery().state, States::WaitChoice);
    EXPECT_EQ(gallery().index, 0);
    EXPECT_EQ(gallery().curMask->x(), app->centerX);
    press(ESCAPE);
    advance(1.0);
    EXPECT_TRUE(showing<AppStateGallery>());
    ASSERT_TRUE(runUntil([&] { return showing<StartGameProbe>(); }, 0.5));
}

TEST_F(GalleryTest, EscapeDuringTheOpeningFade_LeavesWithoutShowingTheTexts)
{
    collected({"0", "1"});
    open(AppStateGallery::create);
    step();
    advance(0.3);
    press(ESCAPE);
    bool textsShown = false;
    ASSERT_TRUE(runUntil(
        [&] {
            if (showing<AppStateGallery>())
                textsShown = textsShown || gallery().maskName->visible();
            return showing<StartGameProbe>();
        },
        1.5));
    EXPECT_FALSE(textsShown);
}

TEST_F(GalleryTest, PadB_LeavesAndTheFlameGoesOut)
{
    collected({"3:0"});
    openGallery();
    const auto flame = gallery().flame;
    ASSERT_NE(flame->currentFlame(), nullptr);
    button(Joystick::XBOX_A);
    step();
    EXPECT_TRUE(showing<AppStateGallery>());
    EXPECT_EQ(gallery().state, States::WaitChoice);
    button(Joystick::XBOX_B);
    ASSERT_TRUE(runUntil([&] { return showing<StartGameProbe>(); }, 1.5));
    EXPECT_EQ(flame->currentFlame(), nullptr);
}

TEST_F(GalleryTest, EmptyOrUndecodableList_GoesToTheTitle)
{
    for (const std::vector<std::string>& codes : {std::vector<std::string>{}, std::vector<std::string>{"99", "x"}}) {
        collected(codes);
        open(AppStateGallery::create);
        EXPECT_FALSE(gallery().state.has_value());
        press(ESCAPE);
        button(Joystick::XBOX_B);
        ASSERT_TRUE(runUntil([&] { return showing<TitleProbe>(); }, 0.5));
        app.reset();
        pf::display::Lib::reset();
    }
}

TEST_F(GalleryTest, UndecodableCodes_Skipped)
{
    collected({"99", "1", "2:", "15"});
    openGallery();
    EXPECT_EQ(gallery().galleryLength, 3);
    expectShown(CellType::NEUTRAL());
}

} // namespace
