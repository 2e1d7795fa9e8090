/*
 * Drives the credits screen through GameHarness: enter() starts the game at this screen, advance()
 * runs frames on the fake clock, and the checks read the screen's text boxes, mask and state. The
 * credits text comes from a resource split by creditsElements, one element per line shown, with
 * creditsLine giving each line's role and names. The tests follow the cycle of lines and the blank
 * pause, the resource picked by the saved language, leaving by Escape or pad B, the Escape lock,
 * the tweens stopping with the screen, the mask's motion and the fonts picked by stage height.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "app/Joystick.h"
#include "app/Key.h"
#include "app/TextBox.h"
#include "platform/display/Bitmap.h"
#include "platform/sys/Resources.h"
#include "platform/text/PxBitmapFont.h"
#include "platform/tiles/TileSprite.h"
#include "screens/AppStateCredits.h"
#include "screens/AppStateTitle.h"
#include "tests/support/GameHarness.h"

namespace {

using States = AppStateCredits::States;

class CreditsTest : public GameHarness
{
protected:
    AppStateCredits& credits() { return current<AppStateCredits>(); }
    App& app() { return *App::instance; }

    // Drawing is off by default, so no frame is rendered.
    void enter(Options options = {.draw = false}) { startAt(AppStateCredits::create, options); }

    static std::vector<std::string> elements()
    {
        return creditsElements(pf::sys::Resources::getString("credits").value_or(""));
    }

    void expectLine(const std::string& element)
    {
        // The blank pause is checked by passing an empty element.
        const CreditsLine line = creditsLine(element);
        EXPECT_EQ(shownText(*credits().what), line.role);
        EXPECT_EQ(shownText(*credits().who), line.names);
    }
};

TEST_F(CreditsTest, Lines_OneEveryFiveSecondsThenTheBlankPauseThenAgain)
{
    const std::vector<std::string> all = elements();
    ASSERT_GE(all.size(), 3u);
    enter();
    EXPECT_EQ(shownText(*credits().sm), "Ombrelune");
    EXPECT_EQ(shownText(*credits().version), "v" + pf::sys::Resources::getString("version").value_or("?"));
    EXPECT_EQ(credits().version->x(), 200);
    EXPECT_EQ(credits().curMask->alpha(), 0.1);

    // The first line starts once the curtain has lifted.
    advance(1.1);
    expectLine(all[0]);
    // The role sits 80 above the names, and the names are centred vertically.
    EXPECT_EQ(credits().what->y(), app().centerY - 80);
    EXPECT_EQ(credits().who->y(), app().centerY);
    advance(1.0);
    EXPECT_EQ(credits().what->alpha(), 1.0);
    // Once the fade-in has ended, the screen idles in DoNothing until the line fades out.
    EXPECT_EQ(credits().state, States::DoNothing);
    advance(3.5);
    EXPECT_LT(credits().what->alpha(), 1.0);
    EXPECT_EQ(credits().who->alpha(), credits().what->alpha());
    advance(0.6);
    expectLine(all[1]);

    // A few frames per element go to the state changes; the blank pause comes last.
    ASSERT_TRUE(runUntil([&] { return credits().idx == 0; }, 5.2 * static_cast<double>(all.size()), "the last"));
    expectLine("");
    ASSERT_TRUE(runUntil([&] { return credits().idx == 1; }, 5.2, "the first again"));
    expectLine(all[0]);
}

TEST_F(CreditsTest, EachLanguage_ItsOwnCredits)
{
    const std::string english = elements().front();
    struct Case
    {
        const char* language;
        const char* resource;
    };
    for (const Case& c : {Case{"en", "credits"}, Case{"fr", "credits_fr"}, Case{"de", "credits_de"}}) {
        SCOPED_TRACE(c.language);
        // restart() gives each language a fresh game, and the language is saved before the screen
        // opens.
        restart();
        writeSavedGame([&](SaveSlot& slot) { slot.settings.lang = c.language; });
        enter();
        const std::string first = creditsElements(pf::sys::Resources::getString(c.resource).value_or("")).front();
        ASSERT_TRUE(runUntil([&] { return credits().idx == 1; }, 1.5, "the first line"));
        expectLine(first);
        // Only the English run may share its first line with the default credits resource.
        EXPECT_EQ(first == english, std::string(c.language) == "en") << first;
    }
}

TEST_F(CreditsTest, EscapeOrPadB_BackToTheTitleWithoutTheInterstitial)
{
    for (bool pad : {false, true}) {
        SCOPED_TRACE(pad ? "pad B" : "Escape");
        restart();
        enter();
        advance(2.0);
        // Pad A is ignored, so keypressed stays false.
        button(Joystick::XBOX_A);
        EXPECT_FALSE(credits().keypressed);
        if (pad)
            button(Joystick::XBOX_B);
        else
            press(Key::ESCAPE);
        // The closing takes between 0.9 and 1.1 s.
        advance(0.9);
        EXPECT_NE(screen<AppStateCredits>(), nullptr);
        ASSERT_TRUE(runUntilScreen<AppStateTitle>(0.2));
        // A history of two screens means nothing came between the credits and the title.
        EXPECT_EQ(history().size(), 2u);
    }
}

TEST_F(CreditsTest, LockedFromEscapeUntilTheNextFadeInEnds)
{
    enter();
    advance(1.5);  // the first line fades in
    press(Key::ESCAPE);
    frame();
    // Hide alpha one frame into the closing, for comparison once the lock lifts.
    const double closing = credits().hide->alpha();
    // Until the fade-in ends a second Escape counts for nothing; after, it starts the closing again.
    press(Key::ESCAPE);
    EXPECT_TRUE(credits().keypressed);
    // keypressed clears within a second, and by then hide alpha has risen past its first reading.
    ASSERT_TRUE(runUntil([&] { return !credits().keypressed; }, 1.0, "the lock lifted"));
    EXPECT_GT(credits().hide->alpha(), closing);
    // After the lock, Escape is taken again and the screen leaves as before.
    press(Key::ESCAPE);
    frame();
    EXPECT_TRUE(credits().keypressed);
    advance(0.9);
    EXPECT_NE(screen<AppStateCredits>(), nullptr);
    ASSERT_TRUE(runUntilScreen<AppStateTitle>(0.2));
}

// The cycle of lines runs on tweens the screen owns: none of them outlives it.
TEST_F(CreditsTest, LineCycle_StopsWithTheScreen)
{
    enter();
    advance(1.5);
    // The text box is held past the screen's end, to see whether anything still writes to it.
    const auto what = credits().what;
    press(Key::ESCAPE);
    ASSERT_TRUE(runUntilScreen<AppStateTitle>(1.2));
    const double alpha = what->alpha();
    const std::string shown = shownText(*what);
    // Six seconds cover more than one line's cycle, so any tween still running would change the
    // alpha or the text.
    advance(6.0);
    EXPECT_EQ(what->alpha(), alpha);
    EXPECT_EQ(shownText(*what), shown);
}

TEST_F(CreditsTest, Mask_BreathesAtEveryFrameRate)
{
    enter();
    for (int i = 0; i < 10; ++i)
        step(1.0 / 30);
    // sinidx follows time, not frames: 10 × 1/30 s gives 0.3, which is 0.9 per second of clock.
    EXPECT_NEAR(credits().sinidx, 0.3, 1e-9);
    EXPECT_NEAR(credits().curMask->y(), AppStateCredits::MASKY + 0.2 * std::sin(0.3), 1e-9);
}

TEST_F(CreditsTest, LowStage_UsesTheLowResolutionFonts)
{
    struct Case
    {
        int height;
        const char* big;
        const char* small;
    };
    // A stage 700 high still takes the low-resolution fonts, while one 701 high takes the normal
    // ones.
    for (const Case& c : {Case{700, "ubuntu_big_lowres", "ubuntip_lowres"}, Case{701, "ubuntu_big", "ubuntip"}}) {
        SCOPED_TRACE(c.height);
        restart();
        enter({.width = 1000, .height = c.height, .draw = false});
        const std::string fonts = "assets/fonts/";
        const auto height = [&](const char* base) {
            // Fonts are compared by height, loading each .fnt and page image pair fresh.
            return TextBox(fonts + base + ".fnt", fonts + base + "_0.png").font->getFontHeight();
        };
        EXPECT_EQ(credits().sm->font->getFontHeight(), height(c.big));
        EXPECT_EQ(credits().who->font->getFontHeight(), height(c.big));
        EXPECT_EQ(credits().version->font->getFontHeight(), height(c.small));
    }
}

}  // namespace
