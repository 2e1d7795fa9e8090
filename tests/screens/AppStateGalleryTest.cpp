/*
 * Tests the mask gallery screen through GameHarness. enter() writes a saved game holding the given
 * mask codes and opens the screen, browsed() runs frames until the screen waits for a choice, and
 * expectShown checks the mask, its place and its texts. Codes decode into cell types: "3:0" to a
 * teleport, "2:red" to a colour, and "0", "1", "15" to start, neutral and pause. The tests cover
 * the opening curtain, sliding with wrap-around, inputs ignored during slides and fades, leaving
 * by Escape or pad B, and codes that do not decode.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ParticleEngine/Flame.h"
#include "ParticleEngine/ParticleSystem.h"
#include "app/AppStateInter.h"
#include "app/Com.h"
#include "app/Joystick.h"
#include "app/Key.h"
#include "app/Language.h"
#include "app/TextBox.h"
#include "game/MaskAtlas.h"
#include "platform/display/Bitmap.h"
#include "platform/tiles/TileSprite.h"
#include "screens/AppStateGallery.h"
#include "screens/AppStateStartGame.h"
#include "screens/AppStateTitle.h"
#include "tests/support/GameHarness.h"

namespace {

using States = AppStateGallery::States;

class GalleryTest : public GameHarness
{
protected:
    AppStateGallery& gallery() { return current<AppStateGallery>(); }
    App& app() { return *App::instance; }

    // The gallery over a saved game holding these mask codes; no frame run yet.
    void enter(std::vector<std::string> codes)
    {
        writeSavedGame([&](SaveSlot& slot) {
            // maskCount is kept equal to the length of the list.
            slot.maskCount = static_cast<std::int32_t>(codes.size());
            slot.maskGallery = std::move(codes);
        });
        startAt(AppStateGallery::create, {.draw = false});
    }

    // Then the curtain lifted.
    void openGallery(std::vector<std::string> codes)
    {
        enter(std::move(codes));
        // An ASSERT inside a helper only returns from the helper, so the test goes on after a
        // failure here.
        ASSERT_TRUE(browsed());
    }

    bool browsed()
    {
        // Returns false if the screen does not reach WaitChoice within 1.5 s.
        return runUntil([&] { return gallery().state == States::WaitChoice; }, 1.5, "WaitChoice");
    }

    // The mask on show: its frame, its place, its name and its texts shown.
    void expectShown(const CellType& type)
    {
        const std::string icon = Com::getTypeIcon(type);
        EXPECT_EQ(gallery().curMask->frameName(), MaskAtlas::frameOf(type, false)) << icon;
        EXPECT_EQ(gallery().curMask->x(), app().centerX) << icon;
        // The name comes from the language strings keyed by the type's icon, and a missing key
        // expects empty text.
        EXPECT_EQ(shownText(*gallery().maskName), Language::get("gallery_" + icon).value_or("")) << icon;
        EXPECT_TRUE(gallery().maskName->visible());
        EXPECT_TRUE(gallery().maskDesc->visible());
    }
};

TEST_F(GalleryTest, FirstMask_ShownWithItsFlameAndTextsOnceTheCurtainLifts)
{
    enter({"3:0", "0"});
    advance(0.5);
    // Half a second in, the curtain is still lifting and the name is hidden.
    EXPECT_FALSE(gallery().maskName->visible());
    ASSERT_TRUE(browsed());
    expectShown(CellType::TELEPORT(0));
    ASSERT_NE(gallery().flame->currentFlame(), nullptr);
    const auto preset = ParticleSystem::get("teleport");
    ASSERT_TRUE(preset.has_value());
    EXPECT_EQ(gallery().flame->x(), gallery().curMask->x());
    // The flame sits over the mask, shifted by the preset's y offset, or by 0 when the preset has
    // none.
    EXPECT_EQ(gallery().flame->y(), gallery().curMask->y() + preset->y.value_or(0));
    EXPECT_EQ(gallery().curMask->y(), app().centerY - 50);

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
    openGallery({"2:red"});
    expectShown(CellType::COLOR("red"));
    // A colour code shows the happy face frame, with the colour's own flame.
    EXPECT_EQ(gallery().curMask->frameName(), "happy_mask_hd");
    ASSERT_NE(gallery().flame->currentFlame(), nullptr);
    EXPECT_EQ(gallery().flame->y(), gallery().curMask->y() + ParticleSystem::get("color")->y.value_or(0));
}

TEST_F(GalleryTest, NextAndPrevious_SlideThroughTheCollectionAndWrap)
{
    openGallery({"0", "1", "15"});
    sounds->clear();
    press(Key::RIGHT);
    frame();
    // The mask is 0.2 s into the slide.
    advance(0.2);
    // The shown mask leaves to the left, its texts hidden.
    EXPECT_LT(gallery().curMask->x(), app().centerX);
    EXPECT_FALSE(gallery().maskName->visible());
    ASSERT_TRUE(browsed());
    // Index 1 holds code "1", the neutral mask.
    EXPECT_EQ(gallery().index, 1);
    expectShown(CellType::NEUTRAL());
    for (int i = 0; i < 2; ++i) {
        press(Key::RIGHT);
        ASSERT_TRUE(browsed());
    }
    // Two more steps right go to index 2, then wrap to 0.
    EXPECT_EQ(gallery().index, 0);
    expectShown(CellType::START());
    // One menu sound plays per slide.
    EXPECT_EQ(sounds->count("menu"), 3);

    press(Key::LEFT);
    frame();
    // 0.45 s into the slide, the incoming mask has not reached the centre.
    advance(0.45);
    // The last mask comes in from the left.
    EXPECT_LT(gallery().curMask->x(), app().centerX);
    EXPECT_EQ(gallery().curMask->frameName(), MaskAtlas::frameOf(CellType::PAUSE(), false));
    ASSERT_TRUE(browsed());
    EXPECT_EQ(gallery().index, 2);
    expectShown(CellType::PAUSE());
}

TEST_F(GalleryTest, BrowsingInputs_WaitForTheEndOfASlideOrTheFade)
{
    enter({"0", "1", "15"});
    frame();
    press(Key::RIGHT);
    // Both Right inputs arrive during the opening fade and are ignored, so browsing starts on
    // index 0.
    app().state->onRight();
    ASSERT_TRUE(browsed());
    EXPECT_EQ(gallery().index, 0);

    press(Key::RIGHT);
    frame();
    // A second Right and an Escape during the slide are dropped: the slide ends on index 1 and the
    // screen stays.
    press(Key::RIGHT);
    press(Key::ESCAPE);
    ASSERT_TRUE(browsed());
    EXPECT_EQ(gallery().index, 1);
    advance(1.5);
    EXPECT_NE(screen<AppStateGallery>(), nullptr);
}

TEST_F(GalleryTest, OneMask_BrowsingDoesNothingAndEscapeLeaves)
{
    openGallery({"0"});
    press(Key::RIGHT);
    // With one mask, both directions leave the state, the index and the position untouched.
    app().state->onLeft();
    frame();
    EXPECT_EQ(gallery().state, States::WaitChoice);
    EXPECT_EQ(gallery().index, 0);
    EXPECT_EQ(gallery().curMask->x(), app().centerX);
    press(Key::ESCAPE);
    // Leaving takes more than one second and at most 1.5 s.
    advance(1.0);
    EXPECT_NE(screen<AppStateGallery>(), nullptr);
    ASSERT_TRUE(runUntilScreen<AppStateStartGame>(0.5));
}

TEST_F(GalleryTest, EscapeDuringTheOpeningFade_LeavesWithoutShowingTheTexts)
{
    enter({"0", "1"});
    frame();
    advance(0.3);
    press(Key::ESCAPE);
    bool textsShown = false;
    ASSERT_TRUE(runUntil(
        [&] {
            // The texts are checked on every frame until the start-game menu appears.
            if (AppStateGallery* shown = screen<AppStateGallery>())
                textsShown = textsShown || shown->maskName->visible();
            return screen<AppStateStartGame>() != nullptr;
        },
        1.5, "the start-game menu"));
    EXPECT_FALSE(textsShown);
}

// Pad A does nothing; pad B leaves, and the flame goes out with the screen.
TEST_F(GalleryTest, PadB_LeavesAndTheFlameGoesOut)
{
    openGallery({"3:0"});
    const auto flame = gallery().flame;
    ASSERT_NE(flame->currentFlame(), nullptr);
    // Pad A has no action in the gallery.
    button(Joystick::XBOX_A);
    frame();
    EXPECT_EQ(gallery().state, States::WaitChoice);
    button(Joystick::XBOX_B);
    ASSERT_TRUE(runUntilScreen<AppStateInter>(1.5));
    // By the time the interstitial shows, the flame has been put out.
    EXPECT_EQ(flame->currentFlame(), nullptr);
    ASSERT_TRUE(runUntilScreen<AppStateStartGame>(0.5));
}

TEST_F(GalleryTest, EmptyOrUndecodableList_GoesToTheTitle)
{
    for (const std::vector<std::string>& codes : {std::vector<std::string>{}, std::vector<std::string>{"99", "x"}}) {
        SCOPED_TRACE(codes.size());
        restart();
        enter(codes);
        // With nothing to show, the screen has no state and no flame.
        EXPECT_FALSE(gallery().state.has_value());
        EXPECT_EQ(gallery().flame, nullptr);
        // Escape and pad B are both sent, and the title follows within half a second.
        press(Key::ESCAPE);
        button(Joystick::XBOX_B);
        ASSERT_TRUE(runUntilScreen<AppStateTitle>(0.5));
    }
}

// Each code that does not decode is left out of the browsing with a diagnostic naming it; a colour
// the packs have no flame for is shown without one.
TEST_F(GalleryTest, UndecodableCodes_SkippedWithADiagnosticEach)
{
    openGallery({"99", "1", "2:", "15", "x", "2:magenta"});
    // Of the six codes, only "1", "15" and "2:magenta" decode, giving three masks, and browsing
    // starts on neutral.
    EXPECT_EQ(gallery().galleryLength, 3);
    expectShown(CellType::NEUTRAL());
    for (const char* code : {"\"99\"", "\"2:\"", "\"x\""})
        EXPECT_EQ(diagnostics->count(std::string("Mask code ") + code + " skipped"), 1) << diagnostics->text();
    // Exactly three diagnostics mention mask codes, one per skipped code.
    EXPECT_EQ(diagnostics->count("Mask code"), 3);
    press(Key::RIGHT);
    ASSERT_TRUE(browsed());
    expectShown(CellType::PAUSE());
    press(Key::RIGHT);
    ASSERT_TRUE(browsed());
    // magenta decodes to a colour mask, shown as the happy face without a flame.
    EXPECT_EQ(gallery().curMask->frameName(), "happy_mask_hd");
    EXPECT_EQ(gallery().flame->currentFlame(), nullptr);
    EXPECT_EQ(diagnostics->count("No flame magenta.plist"), 1) << diagnostics->text();
    press(Key::RIGHT);
    ASSERT_TRUE(browsed());
    // Right from the third mask wraps back to the first.
    expectShown(CellType::NEUTRAL());
    EXPECT_EQ(diagnostics->count("Mask code"), 3);  // decoded once, when the screen opens
}

}  // namespace
