/*
 * Tests SaveSlot, the saved game record: the defaults of a new game, default keys taken from the
 * language table, reading from parsed JSON, and writing back. When reading, a missing field or a
 * null takes the default quietly, while a value of another kind, or a number outside its field's
 * range, takes the default and sends one diagnostic through the trace sink. The nested settings
 * and tutorial records keep fields they do not know and write them back; the top level does not.
 * The fixture captures the diagnostics and resets Language, since the default keys read its table.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

#include "app/Language.h"
#include "app/SaveSlot.h"
#include "platform/sys/Json.h"
#include "platform/sys/Trace.h"

namespace {

class SaveSlotTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        Language::resetState();
        // Only the message text is kept. The sink is removed in TearDown because the lambda
        // captures this fixture.
        pf::sys::setTraceSink(
            [this](std::string_view, int, std::string_view message) { diagnostics.emplace_back(message); });
    }
    void TearDown() override
    {
        pf::sys::setTraceSink(nullptr);
        Language::resetState();
    }

    std::vector<std::string> diagnostics;

    // Fills a slot from the parsed text, with a new game's defaults as the fallback for each
    // field.
    static SaveSlot read(const std::string& json)
    {
        return SaveSlot::fromValue(pf::sys::parseJson(json), SaveSlot::defaults());
    }
};

// No language is loaded here, so settings.lang and key_mute stay null while the other fields take
// their fixed starting values.
TEST_F(SaveSlotTest, Defaults_AreThoseOfANewGame)
{
    const SaveSlot slot = SaveSlot::defaults();
    EXPECT_EQ(slot.curChapter, 1);
    EXPECT_EQ(slot.curLevel, 1);
    EXPECT_EQ(slot.curTutorial.seenStart, 0);
    EXPECT_TRUE(slot.curTutorial.firstStep);
    EXPECT_TRUE(slot.maskGallery.empty());
    EXPECT_EQ(slot.maskCount, 0);
    EXPECT_TRUE(slot.firstPlay);
    EXPECT_FALSE(slot.rainbowLabyrinthDone);
    EXPECT_FALSE(slot.shadowLabyrinthDone);
    EXPECT_FALSE(slot.rainbowLabyrinthAccess);
    EXPECT_EQ(slot.levelCount, 0);
    EXPECT_FALSE(slot.map_enabled);
    EXPECT_TRUE(slot.record.empty());
    EXPECT_EQ(slot.curChallenge, 0);
    EXPECT_DOUBLE_EQ(slot.settings.vol_sound, 0.05);
    EXPECT_DOUBLE_EQ(slot.settings.vol_music, 0.1);
    EXPECT_FALSE(slot.settings.mute);
    EXPECT_EQ(slot.settings.lang, std::nullopt);
    EXPECT_FALSE(slot.settings.hasSeenHelp);
    EXPECT_FALSE(slot.settings.hasSeenIntro);
    EXPECT_TRUE(slot.settings.hd);
    EXPECT_EQ(slot.settings.difficultyLevel, 1);
    EXPECT_EQ(slot.settings.visualMode, 1);
    EXPECT_EQ(slot.settings.key_mute, std::nullopt);
}

// default_layout gives up, left, down and right from its first four characters, so "zqsdxy" yields
// z, q, s, d. A text shorter than four, such as "zqs", falls back to w, a, s, d. The first
// character of default_key_mute gives the mute key, and an empty text leaves it null.
TEST_F(SaveSlotTest, DefaultKeys_FollowTheLanguageLayout)
{
    struct Case
    {
        const char* table;
        std::int32_t up, left, down, right;
        std::optional<std::int32_t> mute;
    };
    const Case cases[] = {
        {"", 'w', 'a', 's', 'd', std::nullopt},
        {"default_layout=zqs\n", 'w', 'a', 's', 'd', std::nullopt},
        {"default_layout=zqsdxy\ndefault_key_mute=m\n", 'z', 'q', 's', 'd', 'm'},
        {"default_layout=wasd\ndefault_key_mute=\n", 'w', 'a', 's', 'd', std::nullopt},
    };
    for (const Case& c : cases) {
        // Loading en again replaces the previous case's table, so each case reads only its own
        // text.
        Language::load({{"en", c.table}});
        const SaveSettings settings = SaveSettings::defaults();
        EXPECT_EQ(settings.key_up, c.up) << c.table;
        EXPECT_EQ(settings.key_left, c.left) << c.table;
        EXPECT_EQ(settings.key_down, c.down) << c.table;
        EXPECT_EQ(settings.key_right, c.right) << c.table;
        EXPECT_EQ(settings.key_mute, c.mute) << c.table;
    }
}

// A wrong element in record becomes 0 and 4.9 is cut to 4, so {120, "a", 4.9} reads as {120, 0,
// 4}. A wrong element in maskGallery is dropped instead. A curTutorial that is not an object gives
// the default tutorial.
TEST_F(SaveSlotTest, FromValue_MissingOrWrongFieldsTakeDefaults)
{
    const SaveSlot slot = read(R"({"curChapter":3,"curLevel":"x","settings":{"mute":true,"hd":null},)"
                               R"("curTutorial":7,"record":[120,"a",4.9],"maskGallery":["0",5,"2:red"]})");
    EXPECT_EQ(slot.curChapter, 3);
    EXPECT_EQ(slot.curLevel, 1);
    EXPECT_TRUE(slot.settings.mute);
    EXPECT_TRUE(slot.settings.hd);
    EXPECT_DOUBLE_EQ(slot.settings.vol_music, 0.1);
    EXPECT_EQ(slot.settings.key_up, 'w');
    EXPECT_TRUE(slot.curTutorial.firstStep);
    EXPECT_EQ(slot.record, (std::vector<std::int32_t>{120, 0, 4}));
    EXPECT_EQ(slot.maskGallery, (std::vector<std::string>{"0", "2:red"}));
}

// Each number the game turns into a text, a table row or a level holds a value of its range;
// one outside it, like one of another kind, takes its default with one diagnostic.
TEST_F(SaveSlotTest, FromValue_NumbersOutsideTheirRangeTakeTheirDefault)
{
    // Each case reads one JSON text and checks one field through the function pointer; the
    // capture-free lambdas below convert to it.
    struct Case
    {
        const char* json;
        std::int32_t (*read)(const SaveSlot&);
        std::int32_t expected;
        bool diagnosed;
    };
    const auto difficulty = [](const SaveSlot& s) { return s.settings.difficultyLevel; };
    const auto visual = [](const SaveSlot& s) { return s.settings.visualMode; };
    const auto levelCount = [](const SaveSlot& s) { return s.levelCount; };
    const auto chapter = [](const SaveSlot& s) { return s.curChapter; };
    const auto level = [](const SaveSlot& s) { return s.curLevel; };
    const auto challenge = [](const SaveSlot& s) { return s.curChallenge; };
    const auto maskCount = [](const SaveSlot& s) { return s.maskCount; };
    const auto seenStart = [](const SaveSlot& s) { return s.curTutorial.seenStart; };
    const auto seenColor = [](const SaveSlot& s) { return s.curTutorial.seenColor; };
    const auto seenMean = [](const SaveSlot& s) { return s.curTutorial.seenMean; };
    const auto seenNeutral = [](const SaveSlot& s) { return s.curTutorial.seenNeutral; };
    // -99 shows an emptied record apart from one whose element was replaced by 0.
    const auto record = [](const SaveSlot& s) { return s.record.empty() ? -99 : s.record.front(); };
    // These cases show the ranges: difficulty 0..2 with default 1, levelCount, maskCount, the
    // tutorial counters and record elements 0..1000000000 with default 0, and curChapter and
    // curLevel starting at 1. A quoted number is another kind and is diagnosed, while null is
    // quiet.
    const Case cases[] = {
        {R"({"settings":{"difficultyLevel":0}})", difficulty, 0, false},
        {R"({"settings":{"difficultyLevel":2}})", difficulty, 2, false},
        {R"({"settings":{"difficultyLevel":-1}})", difficulty, 1, true},
        {R"({"settings":{"difficultyLevel":3}})", difficulty, 1, true},
        {R"({"settings":{"difficultyLevel":"2"}})", difficulty, 1, true},
        {R"({"settings":{"difficultyLevel":null}})", difficulty, 1, false},
        {R"({"settings":{"visualMode":2}})", visual, 2, false},
        {R"({"settings":{"visualMode":7}})", visual, 1, true},
        {R"({"settings":{"visualMode":-3}})", visual, 1, true},
        {R"({"levelCount":50})", levelCount, 50, false},
        {R"({"levelCount":51})", levelCount, 51, false},
        {R"({"levelCount":1000000001})", levelCount, 0, true},
        {R"({"levelCount":-1})", levelCount, 0, true},
        {R"({"levelCount":2147483647})", levelCount, 0, true},
        {R"({"levelCount":1e12})", levelCount, 0, true},
        {R"({"curChapter":99})", chapter, 99, false},
        {R"({"curChapter":0})", chapter, 1, true},
        {R"({"curChapter":-7})", chapter, 1, true},
        {R"({"curLevel":1})", level, 1, false},
        {R"({"curLevel":-1})", level, 1, true},
        {R"({"curLevel":0})", level, 1, true},
        {R"({"curChallenge":49})", challenge, 49, false},
        {R"({"curChallenge":2147483647})", challenge, 0, true},
        {R"({"curChallenge":-1})", challenge, 0, true},
        {R"({"maskCount":1000000000})", maskCount, 1000000000, false},
        {R"({"maskCount":1000000001})", maskCount, 0, true},
        {R"({"maskCount":-2})", maskCount, 0, true},
        {R"({"curTutorial":{"seenStart":2147483647}})", seenStart, 0, true},
        {R"({"curTutorial":{"seenColor":-1}})", seenColor, 0, true},
        {R"({"curTutorial":{"seenMean":1000000000}})", seenMean, 1000000000, false},
        {R"({"curTutorial":{"seenNeutral":1000000001}})", seenNeutral, 0, true},
        {R"({"record":[0]})", record, 0, false},
        {R"({"record":[1000000000]})", record, 1000000000, false},
        {R"({"record":[-5]})", record, 0, true},
        {R"({"record":[2147483647]})", record, 0, true},
    };
    for (const Case& c : cases) {
        // Cleared per case, so the count covers only that case's reading.
        diagnostics.clear();
        EXPECT_EQ(c.read(read(c.json)), c.expected) << c.json;
        EXPECT_EQ(diagnostics.size(), c.diagnosed ? 1u : 0u) << c.json;
    }
}

// A number too large for its field is named as out of range, however large: only a value
// that is no number at all is "no whole number".
TEST_F(SaveSlotTest, FromValue_TooLargeNumbersAreNamedOutOfRange)
{
    const struct
    {
        const char* json;
        const char* diagnostic;
    } cases[] = {
        {R"({"curLevel":1e20})", "Saved game field curLevel holds 1e+20, outside 1..2147483647: 1 used"},
        {R"({"curLevel":-1e20})", "Saved game field curLevel holds -1e+20, outside 1..2147483647: 1 used"},
        {R"({"record":[2147483648]})", "Saved game field record holds 2147483648.0, outside 0..1000000000: 0 used"},
        {R"({"settings":{"key_mute":2147483648}})",
         "Saved game field settings.key_mute holds 2147483648.0, outside -2147483648..2147483647: null used"},
        {R"({"settings":{"difficultyLevel":1e400}})",
         "Saved game field settings.difficultyLevel holds a number too large, outside 0..2: 1 used"},
        {R"({"curLevel":"1e20"})", "Saved game field curLevel holds \"1e20\", no whole number: 1 used"},
    };
    for (const auto& c : cases) {
        diagnostics.clear();
        const SaveSlot slot = read(c.json);
        EXPECT_EQ(diagnostics, std::vector<std::string>{c.diagnostic}) << c.json;
        // Each case leaves curLevel at 1, and record either empty or holding the single 0 that
        // replaced its bad element.
        EXPECT_EQ(slot.curLevel, 1) << c.json;
        EXPECT_TRUE(slot.record == std::vector<std::int32_t>{} || slot.record == std::vector<std::int32_t>{0})
            << c.json;
    }
}

// A value of another kind takes the default with one diagnostic naming the field; a missing
// field or a null takes it quietly.
TEST_F(SaveSlotTest, FromValue_WrongKindsAreDiagnosedOnceEach)
{
    // Nine fields hold values of the wrong kind, among them the number 1 for the bool firstPlay,
    // the element 5 in maskGallery and the number 7 for the tutorial record; hd is null and stays
    // quiet.
    const SaveSlot slot = read(R"({"curLevel":"x","firstPlay":1,"maskGallery":["0",5],"record":"no",)"
                               R"("settings":{"mute":"yes","vol_sound":"loud","lang":3,"key_mute":true,"hd":null},)"
                               R"("curTutorial":7})");
    EXPECT_EQ(slot.curLevel, 1);
    EXPECT_TRUE(slot.firstPlay);
    EXPECT_EQ(slot.maskGallery, (std::vector<std::string>{"0"}));
    EXPECT_TRUE(slot.record.empty());
    EXPECT_FALSE(slot.settings.mute);
    EXPECT_DOUBLE_EQ(slot.settings.vol_sound, 0.05);
    EXPECT_EQ(slot.settings.lang, std::nullopt);
    EXPECT_EQ(slot.settings.key_mute, std::nullopt);
    EXPECT_TRUE(slot.settings.hd);
    const std::vector<std::string> fields = {"curLevel",      "firstPlay",         "maskGallery",
                                             "record",        "settings.mute",     "settings.vol_sound",
                                             "settings.lang", "settings.key_mute", "curTutorial"};
    ASSERT_EQ(diagnostics.size(), fields.size());
    for (const std::string& field : fields) {
        // The trailing space after the name keeps a field from also matching a longer name that
        // starts with it.
        const auto names = [&](const std::string& line) {
            return line.find("field " + field + " ") != std::string::npos;
        };
        EXPECT_EQ(std::count_if(diagnostics.begin(), diagnostics.end(), names), 1) << field;
    }
    diagnostics.clear();
    // A null and an empty tutorial object are both quiet.
    read(R"({"settings":{"mute":null},"curTutorial":{}})");
    EXPECT_TRUE(diagnostics.empty());
}

// The nullable fields keep a null as null and read a value of the right kind as given.
TEST_F(SaveSlotTest, FromValue_KeepsNullsOfNullableFields)
{
    const SaveSlot slot = read(R"({"settings":{"lang":"fr","key_mute":null}})");
    EXPECT_EQ(slot.settings.lang, "fr");
    EXPECT_EQ(slot.settings.key_mute, std::nullopt);
    EXPECT_EQ(read(R"({"settings":{"lang":null,"key_mute":109}})").settings.key_mute, 109);
}

TEST_F(SaveSlotTest, RoundTrip_KeepsEveryFieldAndUnknownOnes)
{
    SaveSlot slot = SaveSlot::defaults();
    slot.curChapter = 4;
    slot.curLevel = 7;
    slot.curTutorial.seenMean = 3;
    slot.settings.lang = "de";
    slot.settings.vol_sound = 0.3;
    slot.settings.key_mute = 109;
    slot.maskGallery = {"0", "3:0", "2:red"};
    slot.maskCount = 3;
    slot.record = {10, 22};
    slot.rainbowLabyrinthAccess = true;
    // The first JSON text is the reference: reading it back and writing it again must give the
    // same text, so no known field is lost or changed.
    const std::string json = pf::sys::toJson(slot.toValue());

    const SaveSlot back = read(json);
    EXPECT_EQ(pf::sys::toJson(back.toValue()), json);
    EXPECT_EQ(back.curChapter, 4);
    EXPECT_EQ(back.settings.lang, "de");
    EXPECT_EQ(back.maskGallery, slot.maskGallery);

    const SaveSlot withExtra = read(R"({"future":[1,2],"curLevel":5,"settings":{"gamma":1.5,"mute":true},)"
                                    R"("curTutorial":{"seenBoss":2,"seenMean":1}})");
    // The nested records carry what this version does not know along; the top level
    // writes its fourteen fields only.
    EXPECT_EQ(withExtra.settings.unknown.size(), 1u);
    EXPECT_EQ(withExtra.curTutorial.unknown.size(), 1u);
    const pf::sys::Value written = pf::sys::parseJson(pf::sys::toJson(withExtra.toValue()));
    // future is dropped at the top level, while gamma and seenBoss come back inside their nested
    // records.
    EXPECT_EQ(written.asMap().get("future"), nullptr);
    EXPECT_EQ(*written.asMap().get("curLevel"), pf::sys::Value(5));
    EXPECT_EQ(*written.asMap().get("settings")->asMap().get("gamma"), pf::sys::Value(1.5));
    EXPECT_EQ(*written.asMap().get("curTutorial")->asMap().get("seenBoss"), pf::sys::Value(2));
    EXPECT_EQ(written.asMap().size(), 14u);
}

}  // namespace
