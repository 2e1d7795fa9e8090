#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "FrontScreenFixture.h"
#include "app/Joystick.h"
#include "app/Key.h"
#include "platform/display/Bitmap.h"
#include "platform/sys/Resources.h"
#include "platform/text/PxBitmapFont.h"
#include "platform/tiles/TileSprite.h"
#include "screens/AppStateCredits.h"

namespace {

constexpr int ESCAPE = Key::ESCAPE;

using States = AppStateCredits::States;

class CreditsTest : public FrontScreenTest {
protected:
    AppStateCredits& credits() { return screen<AppStateCredits>(); }

    std::vector<std::string> elements() { return creditsElements(*pf::sys::Resources::getString("credits")); }

    void expectLine(const std::string& element)
    {
        const CreditsLine line = creditsLine(element);
        EXPECT_EQ(shownText(*credits().what), line.role);
        EXPECT_EQ(shownText(*credits().who), line.names);
    }
};

TEST_F(CreditsTest, Lines_OneEveryFiveSecondsThenTheBlankPauseThenAgain)
{
    const std::vector<std::string> all = elements();
    open(AppStateCredits::create);
    stage().setDrawing(false);  // a whole cycle of lines: rules only, no pictures
    EXPECT_EQ(shownText(*credits().sm), "Ombrelune");
    EXPECT_EQ(shownText(*credits().version), "v" + *pf::sys::Resources::getString("version"));
    EXPECT_EQ(credits().version->x(), 200);
    EXPECT_EQ(credits().curMask->alpha(), 0.1);

    // The first line starts once the curtain has lifted.
    advance(1.1);
    expectLine(all[0]);
    EXPECT_EQ(credits().what->y(), app->centerY - 80);
    EXPECT_EQ(credits().who->y(), app->centerY);
    advance(1.0);
    EXPECT_EQ(credits().what->alpha(), 1.0);
    EXPECT_EQ(credits().state, States::DoNothing);
    advance(3.5);
    EXPECT_LT(credits().what->alpha(), 1.0);
    EXPECT_EQ(credits().who->alpha(), credits().what->alpha());
    advance(0.6);
    expectLine(all[1]);

    // A few frames per element go to the state changes; the blank pause comes last.
    ASSERT_TRUE(runUntil([&] { return credits().idx == 0; }, 5.2 * static_cast<double>(all.size())));
    expectLine("");
    ASSERT_TRUE(runUntil([&] { return credits().idx == 1; }, 5.2));
    expectLine(all[0]);
}

TEST_F(CreditsTest, EscapeOrPadB_BackToTheTitleWithoutTheInterstitial)
{
    for (bool pad : {false, true}) {
        open(AppStateCredits::create);
        advance(2.0);
        if (pad)
            button(Joystick::XBOX_B);
        else
            press(ESCAPE);
        advance(0.9);
        EXPECT_TRUE(showing<AppStateCredits>());
        ASSERT_TRUE(runUntil([&] { return showing<TitleProbe>(); }, 0.2));
        app.reset();
        pf::display::Lib::reset();
    }
}

TEST_F(CreditsTest, LockedFromEscapeUntilTheNextFadeInEnds)
{
    open(AppStateCredits::create);
    advance(1.5);  // the first line fades in
    press(ESCAPE);
    step();
    const double closing = credits().hide->alpha();
    // Until the fade-in ends a second Escape counts for nothing; after, it starts the closing again.
    press(ESCAPE);
    EXPECT_TRUE(credits().keypressed);
    ASSERT_TRUE(runUntil([&] { return !credits().keypressed; }, 1.0));
    EXPECT_GT(credits().hide->alpha(), closing);
    press(ESCAPE);
    step();
    EXPECT_TRUE(credits().keypressed);
    advance(0.9);
    EXPECT_TRUE(showing<AppStateCredits>());
    ASSERT_TRUE(runUntil([&] { return showing<TitleProbe>(); }, 0.2));
}

TEST_F(CreditsTest, Mask_BreathesAtEveryFrameRate)
{
    open(AppStateCredits::create);
    for (int i = 0; i < 10; ++i)
        step(1.0 / 30);
    EXPECT_NEAR(credits().sinidx, 0.3, 1e-9);
    EXPECT_NEAR(credits().curMask->y(), AppStateCredits::MASKY + 0.2 * std::sin(0.3), 1e-9);
}

TEST_F(CreditsTest, LowStage_UsesTheLowResolutionFonts)
{
    struct Case {
        int height;
        const char* big;
        const char* small;
    };
    for (const Case& c : {Case{700, "ubuntu_big_lowres", "ubuntip_lowres"}, Case{701, "ubuntu_big", "ubuntip"}}) {
        open(AppStateCredits::create, 1000, c.height);
        const std::string fonts = "assets/fonts/";
        EXPECT_EQ(credits().sm->font->getFontHeight(), TextBox(fonts + c.big + ".fnt", fonts + c.big + "_0.png").font->getFontHeight())
            << c.height;
        EXPECT_EQ(credits().who->font->getFontHeight(), credits().sm->font->getFontHeight()) << c.height;
        EXPECT_EQ(credits().version->font->getFontHeight(),
                  TextBox(fonts + c.small + ".fnt", fonts + c.small + "_0.png").font->getFontHeight())
            << c.height;
        app.reset();
        pf::display::Lib::reset();
    }
}

} // namespace
