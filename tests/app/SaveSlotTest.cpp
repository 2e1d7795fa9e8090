#include <gtest/gtest.h>

#include "app/Language.h"
#include "app/SaveSlot.h"
#include "platform/sys/Json.h"

namespace {

class SaveSlotTest : public ::testing::Test
{
protected:
    void SetUp() override { Language::resetState(); }
    void TearDown() override { Language::resetState(); }

    static SaveSlot read(const std::string& json)
    {
        return SaveSlot::fromValue(pf::sys::parseJson(json), SaveSlot::defaults());
    }
};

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
        Language::load({{"en", c.table}});
        const SaveSettings settings = SaveSettings::defaults();
        EXPECT_EQ(settings.key_up, c.up) << c.table;
        EXPECT_EQ(settings.key_left, c.left) << c.table;
        EXPECT_EQ(settings.key_down, c.down) << c.table;
        EXPECT_EQ(settings.key_right, c.right) << c.table;
        EXPECT_EQ(settings.key_mute, c.mute) << c.table;
    }
}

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
    EXPECT_EQ(written.asMap().get("future"), nullptr);
    EXPECT_EQ(*written.asMap().get("curLevel"), pf::sys::Value(5));
    EXPECT_EQ(*written.asMap().get("settings")->asMap().get("gamma"), pf::sys::Value(1.5));
    EXPECT_EQ(*written.asMap().get("curTutorial")->asMap().get("seenBoss"), pf::sys::Value(2));
    EXPECT_EQ(written.asMap().size(), 14u);
}

}  // namespace
