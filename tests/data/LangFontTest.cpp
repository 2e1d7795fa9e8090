// Every text against the baked bitmap font that draws it: each character has a glyph, and
// the texts with a width limit fit it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "DataFiles.h"
#include "LangFiles.h"
#include "RunFolderInventory.h"
#include "app/Language.h"
#include "platform/display/BitmapData.h"
#include "platform/sys/Text.h"

namespace {

using namespace langdata;
using datafiles::BakedFont;
using datafiles::Size;

// The default window's width: stage-wide texts must fit it.
constexpr int kStageWidth = 1280;
// Width the objective panel gives its texts; routes pairs it with the low-resolution small font
// for objectivePanel(), which holds tutorial_seenStart, backtostart and the first line of gather.
constexpr int kObjectivePanel = 200;
// Width limit for the subtitle text alone, measured in the small font.
constexpr int kSubtitle = 400;
// With a button picture 300 px wide, for example, a label may take 300 - 60 - 10 = 230 px.
constexpr int kLabelX = 60;        // a button label starts 60 px into the button
constexpr int kButtonMargin = 10;  // and keeps clear of the plate's frayed right end
// In play the notices stand centred on the info line, beside the objective icon at x 200.
constexpr int kObjectiveIconX = 200;
// Pixels kept free between the icon's right edge and the nearest notice; it enters the notice
// limit twice, once for each side of the centred text.
constexpr int kNoticeClearance = 16;

// A text to draw, with where it comes from for the failure message.
struct Drawn
{
    // Key or source that produced the text, printed by every failing expectation.
    std::string origin;
    std::string text;
};

// Texts of one font, and the widest a line of them may be (0: no limit of their own).
struct Route
{
    std::string font;
    // A limit of 0 makes TextsFitTheirWidth skip the route, but the glyph test still checks its
    // characters.
    int limit;
    std::vector<Drawn> texts;
};

// Texts carry whatever the version resource holds, after a "v".
std::string version()
{
    return "v" + readFile(resourcePath("version"));
}

// Each line of the locale resource that has a colon gives the text after its first colon, unless
// the line starts with "default"; a line "fr:Français" gives "Français".
std::vector<std::string> languageNames()
{
    std::vector<std::string> names;
    for (const std::string& line : lines(readFile(resourcePath("locale"))))
        if (auto colon = line.find(':'); colon != std::string::npos && !line.starts_with("default"))
            names.push_back(line.substr(colon + 1));
    return names;
}

// The credits of every language: any of them may show whatever the language files hold.
std::vector<Drawn> credits()
{
    std::vector<Drawn> drawn;
    // Each credits line is split on "/" so each field is measured alone; origin is the resource
    // name.
    for (const char* name : {"credits", "credits_fr", "credits_de"})
        for (const std::string& element : lines(readFile(resourcePath(name))))
            for (const std::string& field : pf::sys::split(element, "/"))
                drawn.push_back({name, field});
    return drawn;
}

// Keys whose texts are drawn on a button plate; buttons() reads them in the language last set.
const std::vector<std::string> kButtonKeys{
    "menu_play",
    "menu_options",
    "menu_credits",
    "menu_quit",
    "menu_reset",
    "menu_back",
    "option_lang",
    "confirm",
    "difficulty_easy",
    "difficulty_medium",
    "difficulty_hard",
    "visual_mode_easy",
    "visual_mode_medium",
    "visual_mode_hard",
    "visual_mode_help_easy",
    "visual_mode_help_medium",
    "visual_mode_help_hard",
    "escape_continue",
    "escape_abandon",
    "escape_back",
    "escape_quit",
};

// Suffixes of the play_ keys that label the start-game entries.
const std::vector<std::string> kEntryPictures{"labyrinth", "rainbow", "shadow", "replay", "gallery", "back"};

// Builds the texts of the current language as the screens compose them.
class Texts
{
public:
    // Only listsStartingWith reads table_; every other method goes through Language::get, so the
    // caller must set the same language before using the Texts, and the table must outlive it.
    explicit Texts(const Language::Table& table) : table_(table) {}

    void text(std::vector<Drawn>& out, const std::string& key) const
    {
        // A missing key becomes an empty text, which has no glyphs to miss and no width to exceed.
        out.push_back({key, Language::get(key).value_or("")});
    }
    void list(std::vector<Drawn>& out, const std::string& key) const
    {
        // A missing array adds nothing.
        for (const std::string& member : Language::getArray(key).value_or(std::vector<std::string>{}))
            out.push_back({key, member});
    }
    void formatted(std::vector<Drawn>& out, const std::string& key, const std::string& n) const
    {
        out.push_back({key, pf::sys::replace(Language::get(key).value_or(""), "::n::", n)});
    }
    void firstLine(std::vector<Drawn>& out, const std::string& key) const
    {
        // Only the text before the first newline is kept.
        out.push_back({key, lines(Language::get(key).value_or("")).front()});
    }
    // Every key of the table that starts with one of the prefixes, read as a list.
    void listsStartingWith(std::vector<Drawn>& out, const std::vector<std::string>& prefixes) const
    {
        // Keys containing '-' are skipped.
        for (const auto& [key, value] : table_)
            for (const std::string& prefix : prefixes)
                if (key.starts_with(prefix) && key.find('-') == std::string::npos)
                    list(out, key);
    }

    std::vector<Drawn> buttons() const
    {
        std::vector<Drawn> out;
        for (const std::string& key : kButtonKeys)
            text(out, key);
        for (const std::string& name : languageNames())
            out.push_back({"language name", name});
        return out;
    }
    std::vector<Drawn> entryLabels() const
    {
        std::vector<Drawn> out;
        for (const std::string& picture : kEntryPictures)
            text(out, "play_" + picture);
        // The quest label puts play_labyrinth and a count on one line and the difficulty in
        // parentheses on a second; expectFits measures each line apart.
        const std::string quest = Language::get("play_labyrinth").value_or("");
        for (const char* level : {"easy", "medium", "hard"})
            out.push_back({"quest label", quest + " 50 / 50\n(" +
                                              Language::get(std::string("difficulty_") + level).value_or("") + ")"});
        return out;
    }
    std::vector<Drawn> objectivePanel() const
    {
        std::vector<Drawn> out;
        // tutorial_seenStart is read as a list, so each member is checked on its own.
        list(out, "tutorial_seenStart");
        text(out, "backtostart");
        firstLine(out, "gather");
        return out;
    }
    // The notices of the info line above play.
    std::vector<Drawn> notices() const
    {
        std::vector<Drawn> out;
        // Multi-member notices are lists; the others are single texts.
        for (const char* key :
             {"tutorial_seenStart", "tutorial_seenNeutral", "tutorial_seenColor", "tutorial_seenMean", "mode_broken"})
            list(out, key);
        for (const char* key :
             {"tutorial_seenStartActive", "mode_weird", "mode_backtostart", "mode_pause", "mode_iron", "mode_iron_ok"})
            text(out, key);
        return out;
    }
    // The help line under play, in the small font of either stage size.
    std::vector<Drawn> helpLine() const
    {
        std::vector<Drawn> out;
        // The description of each cell kind is looked up as "desc_" plus its icon name.
        for (const char* key : {"activate", "find_pair", "tutorial_firstStep"})
            text(out, key);
        for (const std::string& icon : kindIcons())
            text(out, "desc_" + icon);
        return out;
    }
    std::vector<Drawn> smallFont() const
    {
        // The help line is included again here because routes also sends it to the stage-wide
        // small font.
        std::vector<Drawn> out = helpLine();
        for (const char* key : {"loading", "play_help", "help_replay"})
            text(out, key);
        // All ten digits and a minus sign stand in for the step count, so each digit glyph is
        // checked.
        formatted(out, "performance_current", "1234567890-");
        out.push_back({"version", version()});
        return out;
    }
    std::vector<Drawn> bigFont() const
    {
        // Fixed texts drawn in the big font that come from no language key.
        std::vector<Drawn> out{{"title", "Ombrelune"}, {"mask count", "0123456789"}};
        for (const char* key : {"game_intro", "end", "it", "intro_rainbow", "intro_shadow", "outro_rainbow",
                                "outro_shadow", "tutorial_seenStart", "tutorial_seenNeutral", "tutorial_seenColor",
                                "tutorial_seenMean", "mode_broken", "win"})
            list(out, key);
        // Every table key under intro/ or outro/ without '-' is added as a list.
        listsStartingWith(out, {"intro/", "outro/"});
        for (const char* key :
             {"play_choice", "replay_choose", "tutorial_seenStartActive", "mode_iron", "mode_iron_ok", "mode_weird",
              "mode_backtostart", "mode_pause", "mode_eject", "access_rainbow", "access_shadow", "performance_same",
              "gather", "found_all_masks", "backtostart", "timeup"})
            text(out, key);
        formatted(out, "performance_better", "1234567890");
        formatted(out, "performance_worse", "1234567890");
        // Each gallery name is put into the introducing sentence, so the longest name sets its
        // width.
        for (const std::string& icon : galleryIcons())
            formatted(out, "introducing", Language::get("gallery_" + icon).value_or(""));
        return out;
    }
    std::vector<Drawn> maskNames() const
    {
        // The fixed "XXX" is checked along with the names.
        std::vector<Drawn> out{{"placeholder", "XXX"}};
        for (const std::string& icon : galleryIcons())
            text(out, "gallery_" + icon);
        return out;
    }
    std::vector<Drawn> maskDescriptions() const
    {
        std::vector<Drawn> out{{"placeholder", "XXX"}};
        for (const std::string& icon : galleryIcons())
            list(out, "gallery_desc_" + icon);
        return out;
    }

private:
    const Language::Table& table_;
};

// a is taken by value, so the caller's vector stays unchanged and the result is a new one.
std::vector<Drawn> join(std::vector<Drawn> a, const std::vector<Drawn>& b)
{
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// Which font draws which text, and within what width.
std::vector<Route> routes(const Texts& t)
{
    // Credits of all languages go through the big fonts in every language pass.
    const std::vector<Drawn> big = join(t.bigFont(), credits());
    const std::vector<Drawn> small = join(t.smallFont(), join(t.buttons(), t.entryLabels()));
    std::vector<Drawn> subtitle;
    t.text(subtitle, "subtitle");
    std::vector<Drawn> error;
    t.text(error, "error");
    // A font may appear in more than one route with different limits, as ubuntip does with the
    // stage width and the subtitle width.
    return {
        {"ubuntu_big", kStageWidth, big},
        {"ubuntu_big_lowres", kStageWidth, big},
        {"ubuntip", kStageWidth, small},
        {"ubuntip", kSubtitle, subtitle},
        {"ubuntip_lowres", kStageWidth, join(t.helpLine(), join(error, {{"version", version()}}))},
        {"ubuntip_lowres", kObjectivePanel, t.objectivePanel()},
        {"libertine", kStageWidth, t.maskNames()},
        {"tip", kStageWidth, t.maskDescriptions()},
        {"numbers", 0, {{"digits", "0123456789-"}}},
    };
}

// The right edge of what shows of the objective icons (their opaque pixels) where the
// playing screen centres them.
int objectiveIconRight()
{
    // The objective icons are the frames whose names start with "target_" in the misc sprite
    // atlas; their pixels are read from the atlas page.
    const inventory::Entries misc = inventory::packEntries("assets/sprites_misc.sfk");
    const auto page = pf::display::BitmapData::loadFromBytes(misc.at("media/gfx/sprites/misc/map.png"));
    int right = 0;
    for (const inventory::Frame& frame : inventory::atlasFrames(misc.at("media/gfx/sprites/misc/map.xml"))) {
        if (!frame.name.starts_with("target_"))
            continue;
        for (int y = 0; y < frame.height; ++y)
            for (int x = 0; x < frame.width; ++x)
                if ((page->getPixel32(frame.x + x, frame.y + y) >> 24) >= 0x80)
                    right = std::max(right, kObjectiveIconX - frame.width / 2 + x + 1);
    }
    // Stays 0 when no frame matches, which the notice test rejects through its assertion.
    return right;
}

class LangFonts : public LangFixture
{
protected:
    // Each font is loaded once per test and kept in fonts_ for later lookups.
    const BakedFont& font(const std::string& base)
    {
        auto found = fonts_.find(base);
        if (found == fonts_.end())
            found = fonts_.emplace(base, BakedFont::load(base)).first;
        return found->second;
    }

    // Every line of every text within `limit` pixels in the font.
    void expectFits(const std::string& base, int limit, const std::vector<Drawn>& texts)
    {
        // Lines are split on "\n" and each is measured against the limit alone.
        for (const Drawn& drawn : texts)
            for (const std::string& line : lines(drawn.text))
                EXPECT_LE(font(base).width(line), limit) << base << ": " << drawn.origin << " \"" << line << "\"";
    }

private:
    std::map<std::string, BakedFont> fonts_;
};

TEST_F(LangFonts, EveryCharacterHasAGlyphInTheFontThatDrawsIt)
{
    for (const std::string& code : kLanguages) {
        SCOPED_TRACE(code);
        Language::set(code);
        for (const Route& route : routes(Texts(tables[code])))
            for (const Drawn& drawn : route.texts) {
                // Text that is not valid UTF-8 stops this test at once, since its code points
                // cannot be checked.
                std::vector<char32_t> cps;
                ASSERT_TRUE(decodeUtf8(drawn.text, cps)) << drawn.origin;
                for (char32_t cp : cps) {
                    // Newlines only break lines and need no glyph.
                    if (cp == U'\n')
                        continue;
                    EXPECT_TRUE(font(route.font).has(cp)) << route.font << " has no glyph U+" << std::hex
                                                          << static_cast<std::uint32_t>(cp) << " for " << drawn.origin;
                }
            }
    }
}

TEST_F(LangFonts, TextsFitTheirWidth)
{
    for (const std::string& code : kLanguages) {
        SCOPED_TRACE(code);
        Language::set(code);
        for (const Route& route : routes(Texts(tables[code])))
            if (route.limit > 0)
                expectFits(route.font, route.limit, route.texts);
    }
}

TEST_F(LangFonts, NoticesKeepClearOfTheObjectiveIcon)
{
    // The default window draws them in the low-resolution big font, centred on the stage.
    const int iconRight = objectiveIconRight();
    // Guards the limit below: an icon right edge at or left of its centre would mean no opaque
    // icon pixels were found.
    ASSERT_GT(iconRight, kObjectiveIconX);
    // The notices are centred on the stage, so each half may reach from the middle to the icon
    // edge plus clearance; with iconRight 216 this gives 2 × (640 − 216 − 16) = 816 px.
    const int limit = 2 * (kStageWidth / 2 - iconRight - kNoticeClearance);
    for (const std::string& code : kLanguages) {
        SCOPED_TRACE(code);
        Language::set(code);
        expectFits("ubuntu_big_lowres", limit, Texts(tables[code]).notices());
    }
}

TEST_F(LangFonts, ButtonLabelsFitTheButtonAndEntryLabelsTheirEntry)
{
    const inventory::Entries ui = inventory::packEntries("assets/ui.sfk");
    const auto picture = [&ui](const std::string& name) {
        return datafiles::pngSize(ui.at("media/gfx/ui/" + name + ".png"));
    };
    const Size button = picture("button_back");
    // The plate must be at least one line of the label font tall.
    EXPECT_GE(button.height, font("ubuntip").lineHeight);
    for (const std::string& code : kLanguages) {
        SCOPED_TRACE(code);
        Language::set(code);
        const Texts texts(tables[code]);
        // Labels start kLabelX into the button and stop kButtonMargin before its right end,
        // leaving the rest of the button_back width.
        expectFits("ubuntip", button.width - kLabelX - kButtonMargin, texts.buttons());
        // Each start-game label is one line as wide as its entry picture, in either definition.
        for (const char* suffix : {"", "_hd"})
            expectFits("ubuntip", picture(std::string("gamemenu_front") + suffix).width, texts.entryLabels());
    }
}

}  // namespace
