/*
 * Tests Chapter, a static store of chapter catalogues parsed from XML text. getChapters parses and
 * sorts a text, setChapters keeps the result under a file name, and use selects which stored list
 * the lookups read. load, getLevel, getNextLevelKey, isLastLevel and isLast look things up in the
 * selected list. chapIndex and getChapterInfo give a flat index of levels in document order, taken
 * from the text read last. resetState clears all of this, so every test starts and ends with it.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "level/Chapter.h"
#include "platform/sys/Failure.h"

namespace {

// The store is static, so it is reset both before and after each test to keep tests from seeing
// each other's catalogues.
class ChapterRead : public testing::Test
{
protected:
    void SetUp() override { Chapter::resetState(); }
    void TearDown() override { Chapter::resetState(); }
};

// Returns a pf::Failure's text, or "(no failure)" when the action completes, so tests compare
// messages as strings; other exception types pass through.
std::string failureOf(const std::function<void()>& action)
{
    try {
        action();
    } catch (const pf::Failure& failure) {
        return failure.text();
    }
    return "(no failure)";
}

std::vector<std::optional<std::int32_t>> keysOf(const ChapterList& chapters)
{
    std::vector<std::optional<std::int32_t>> keys;
    for (const auto& chapter : chapters) {
        keys.push_back(chapter->key);
    }
    return keys;
}

// Uses value(), so it throws std::bad_optional_access for a chapter without a level list; call it
// only on chapters that have one.
std::vector<std::optional<std::int32_t>> levelKeysOf(const ChapterRecord& chapter)
{
    std::vector<std::optional<std::int32_t>> keys;
    for (const auto& level : chapter.levels.value()) {
        keys.push_back(level->key);
    }
    return keys;
}

// Chapters come out sorted by key, and so do the levels inside each one. The flat index keeps
// document order: {2,2}, {2,1}, {1,1}, {3,1}. firstLevel is the key of the first level after
// sorting.
TEST_F(ChapterRead, ChaptersSortedByKey_IndexInDocumentOrder)
{
    const ChapterList chapters = Chapter::getChapters("chapters", R"(
        <chapters>
          <chapter key="2" name="Two"><levels><level key="2">SS</level><level key="1">NN</level></levels></chapter>
          <chapter key="1" name="One"><levels><level key="1">SS</level></levels></chapter>
          <chapter key="3" name="Three"><levels><level key="1">SS</level></levels></chapter>
        </chapters>)");
    EXPECT_EQ(keysOf(chapters), (std::vector<std::optional<std::int32_t>>{1, 2, 3}));
    EXPECT_EQ(chapters[1]->name, "Two");
    EXPECT_EQ(levelKeysOf(*chapters[1]), (std::vector<std::optional<std::int32_t>>{1, 2}));
    EXPECT_EQ(chapters[1]->firstLevel, 1);
    EXPECT_EQ(chapters[1]->next, -1);
    EXPECT_EQ(*Chapter::chapIndex, (std::vector<ChapterInfo>{{2, 2}, {2, 1}, {1, 1}, {3, 1}}));
}

TEST_F(ChapterRead, LevelFields)
{
    // Shows several reading rules. Text before the root is accepted, and "0x0B" and "0x0A" read as
    // 11 and 10. hideMap is true for "2" and false for "0" and "abc", and a non-numeric m is
    // absent. Level text keeps its surrounding whitespace. The bonus gets masks and time of 0
    // rather than absent, and is left out of the flat index. Because it sorts first with key −1,
    // firstLevel here is −1.
    const ChapterList chapters = Chapter::getChapters("chapters", R"(xml:<chapters>
        <chapter key="0x0B"><levels>
          <level key="3" hideMap="2" m="0x0A" t="15">
            SS-NN
          </level>
          <level key="4" hideMap="0"/>
          <level key="5" hideMap="abc" m="x"></level>
          <bonus>SS-XX</bonus>
        </levels></chapter></chapters>)");
    ASSERT_EQ(chapters.size(), 1u);
    const ChapterRecord& chapter = *chapters[0];
    EXPECT_EQ(chapter.key, 11);
    EXPECT_EQ(chapter.name, std::nullopt);
    ASSERT_EQ(chapter.levels->size(), 4u);
    // The bonus element has key -1, so it sorts first.
    const LevelRecord& other = *(*chapter.levels)[0];
    EXPECT_EQ(other.key, -1);
    EXPECT_EQ(other.data, "SS-XX");
    EXPECT_EQ(other.masks, 0);
    EXPECT_EQ(other.time, 0);
    EXPECT_EQ(other.intro, "intro/11/-1");
    EXPECT_EQ(other.outro, "outro/11/-1");
    EXPECT_EQ(chapter.firstLevel, -1);

    const LevelRecord& three = *(*chapter.levels)[1];
    EXPECT_EQ(three.data, "\n            SS-NN\n          ");
    EXPECT_TRUE(three.hideMap);
    EXPECT_EQ(three.masks, 10);
    EXPECT_EQ(three.time, 15);
    EXPECT_EQ(three.intro, "intro/11/3");
    EXPECT_EQ(three.outro, "outro/11/3");

    const LevelRecord& four = *(*chapter.levels)[2];
    EXPECT_EQ(four.data, "");
    EXPECT_FALSE(four.hideMap);
    EXPECT_EQ(four.masks, std::nullopt);
    EXPECT_EQ(four.time, std::nullopt);

    const LevelRecord& five = *(*chapter.levels)[3];
    EXPECT_FALSE(five.hideMap);
    EXPECT_EQ(five.masks, std::nullopt);
    EXPECT_EQ(*Chapter::chapIndex, (std::vector<ChapterInfo>{{11, 3}, {11, 4}, {11, 5}}));
}

// A keyless chapter and a keyless level sort after keyed ones, and both absent keys are written
// "null" in the intro key. Chapter 5 has no levels, so it adds nothing to the flat index.
TEST_F(ChapterRead, KeylessRecords_WrittenNullAndSortedLast)
{
    const ChapterList chapters = Chapter::getChapters("x", R"(<chapters>
        <chapter><levels><level>SS</level><level key="2">SS</level></levels></chapter>
        <chapter key="5"/></chapters>)");
    EXPECT_EQ(keysOf(chapters), (std::vector<std::optional<std::int32_t>>{5, std::nullopt}));
    EXPECT_EQ(levelKeysOf(*chapters[1]), (std::vector<std::optional<std::int32_t>>{2, std::nullopt}));
    EXPECT_EQ((*chapters[1]->levels)[1]->intro, "intro/null/null");
    EXPECT_EQ(*Chapter::chapIndex, (std::vector<ChapterInfo>{{std::nullopt, std::nullopt}, {std::nullopt, 2}}));
}

// Without a levels element the list is absent, and an empty one gives an empty list; both leave
// firstLevel at −1. With two levels elements only the later one becomes the list, yet the flat
// index holds levels from both.
TEST_F(ChapterRead, LevelLists_MissingEmptyAndTwice)
{
    const ChapterList chapters = Chapter::getChapters("x", R"(<chapters>
        <chapter key="1"/>
        <chapter key="2"><levels/></chapter>
        <chapter key="3"><levels><level key="1">A</level></levels><other/><levels><level key="7">B</level></levels></chapter>
        </chapters>)");
    EXPECT_FALSE(chapters[0]->levels.has_value());
    EXPECT_EQ(chapters[0]->firstLevel, -1);
    ASSERT_TRUE(chapters[1]->levels.has_value());
    EXPECT_TRUE(chapters[1]->levels->empty());
    EXPECT_EQ(chapters[1]->firstLevel, -1);
    EXPECT_EQ(levelKeysOf(*chapters[2]), (std::vector<std::optional<std::int32_t>>{7}));
    EXPECT_EQ(chapters[2]->firstLevel, 7);
    EXPECT_EQ(*Chapter::chapIndex, (std::vector<ChapterInfo>{{3, 1}, {3, 7}}));
}

// Each text is its element's first child: "dim" is taken before the comment, an empty rainbow is
// absent, and a comment as the first child gives its content "arc".
TEST_F(ChapterRead, ShadowAndRainbowTexts_Kept)
{
    Chapter::getChapters("x", "<shadow>dark</shadow><rainbow/><chapters/>");
    EXPECT_EQ(Chapter::shadow, "dark");
    EXPECT_EQ(Chapter::rainbow, std::nullopt);
    Chapter::getChapters("x", "<shadow>dim<!--x-->mer</shadow><rainbow><!--arc--></rainbow>");
    EXPECT_EQ(Chapter::shadow, "dim");
    EXPECT_EQ(Chapter::rainbow, "arc");
}

// Only the first child node counts. Text after it is dropped, a leading comment or CDATA gives its
// content, entities are decoded, and an empty level gives "".
TEST_F(ChapterRead, LevelString_IsTheTextOfTheFirstChildNode)
{
    struct Case
    {
        std::string inside, data;
    };
    const std::vector<Case> cases = {
        {"SS<b/>", "SS"},
        {"SS<!--x-->NN", "SS"},
        {"SS<![CDATA[-NN]]>", "SS"},
        {"<![CDATA[SS-NN]]>", "SS-NN"},
        {"<!-- note -->SS", " note "},
        {"SS &amp; NN", "SS & NN"},
        {"", ""},
    };
    for (const Case& c : cases) {
        const ChapterList chapters = Chapter::getChapters("x", R"(<chapters><chapter key="1"><levels><level key="1">)" +
                                                                   c.inside + "</level></levels></chapter></chapters>");
        EXPECT_EQ((*chapters[0]->levels)[0]->data, c.data) << c.inside;
    }
}

// An element as first child throws a message naming the chapter and level keys ("null" and −1 for
// a keyless chapter's bonus) or the shadow or rainbow text. No list is stored afterwards.
TEST_F(ChapterRead, ElementAsFirstChild_NamesWhereAndStopsTheReading)
{
    struct Case
    {
        std::string text, message;
    };
    const std::vector<Case> cases = {
        {R"(<chapters><chapter key="2"><levels>
            <level key="4"><b/>SS</level></levels></chapter></chapters>)",
         "chapter 2 level 4: the level string holds an element <b> in chapters.chap"},
        {R"(<chapters><chapter><levels><bonus><b>SS</b></bonus></levels></chapter></chapters>)",
         "chapter null level -1: the level string holds an element <b> in chapters.chap"},
        {"<shadow><dark/></shadow><chapters/>", "the shadow text holds an element <dark> in chapters.chap"},
        {"<rainbow><arc/></rainbow><chapters/>", "the rainbow text holds an element <arc> in chapters.chap"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(failureOf([&] { Chapter::setChapters("chapters", c.text); }), c.message);
        EXPECT_FALSE(Chapter::allChapters.has_value());
    }
}

// A parse failure leaves the list stored earlier under the same name readable.
TEST_F(ChapterRead, MalformedXml_FailsAndKeepsTheStore)
{
    Chapter::setChapters("chapters", R"(<chapters><chapter key="1"/></chapters>)");
    EXPECT_NE(failureOf([] { Chapter::setChapters("chapters", "<chapters><chapter>"); }), "(no failure)");
    Chapter::use("chapters");
    EXPECT_EQ(Chapter::load(1)->key, 1);
}

// Lists are kept per name, and storing under a name already used replaces only that one.
TEST_F(ChapterRead, SetChapters_ReplacesTheListOfThatName)
{
    Chapter::setChapters("chapters", R"(<chapters><chapter key="1" name="old"/></chapters>)");
    Chapter::setChapters("shadow", R"(<chapters><chapter key="1" name="dark"/></chapters>)");
    Chapter::setChapters("chapters", R"(<chapters><chapter key="1" name="new"/></chapters>)");
    Chapter::use("chapters");
    EXPECT_EQ(Chapter::load(1)->name, "new");
    Chapter::use("shadow");
    EXPECT_EQ(Chapter::load(1)->name, "dark");
}

// The catalogue has a gap in its keys (chapter 1: 1, 2, 4), a duplicate key (chapter 3), a keyless
// level (chapter 4) and no level list (chapter 5). A rainbow list is stored as well, and chapters
// is selected.
class ChapterLookup : public ChapterRead
{
protected:
    void SetUp() override
    {
        ChapterRead::SetUp();
        Chapter::setChapters(
            "rainbow",
            R"(<chapters><chapter key="1"><levels><level key="0">SS-XX</level></levels></chapter></chapters>)");
        Chapter::setChapters("chapters", R"(<chapters>
            <chapter key="1"><levels><level key="1">a</level><level key="2">b</level><level key="4">c</level></levels></chapter>
            <chapter key="2"><levels><level key="2">d</level><level key="3">e</level><level key="4">f</level></levels></chapter>
            <chapter key="3"><levels><level key="1">g</level><level key="1">h</level></levels></chapter>
            <chapter key="4"><levels><level key="1">i</level><level>j</level></levels></chapter>
            <chapter key="5"/>
            </chapters>)");
        Chapter::use("chapters");
    }
};

TEST_F(ChapterLookup, Use_UnknownNameFailsAndKeepsSelection)
{
    // An unknown name throws and leaves the selection as it was. After resetState even "chapters"
    // is unknown, because nothing is stored.
    EXPECT_EQ(failureOf([] { Chapter::use("bonus"); }), "bonus is not a valid chapter file name");
    EXPECT_EQ(Chapter::currentFile, "chapters");
    Chapter::resetState();
    EXPECT_EQ(failureOf([] { Chapter::use("chapters"); }), "chapters is not a valid chapter file name");
}

TEST_F(ChapterLookup, Load_Failures)
{
    // The messages are compared verbatim: a missing chapter key, a selection naming no stored
    // list, and a store that was never filled each give their own text.
    EXPECT_EQ(failureOf([] { Chapter::load(9); }), "unknown chapter");
    Chapter::currentFile = "gone";
    EXPECT_EQ(failureOf([] { Chapter::load(1); }), "file does not exists");
    Chapter::resetState();
    EXPECT_EQ(failureOf([] { Chapter::load(1); }), "Please load chapters First");
}

TEST_F(ChapterLookup, GetLevel_FirstWithTheKey)
{
    // With duplicate keys the first in document order wins ("g"). A missing key, or a chapter with
    // no list, throws "unknown level" with the key.
    EXPECT_EQ(Chapter::getLevel(*Chapter::load(3), 1)->data, "g");
    EXPECT_EQ(Chapter::getLevel(*Chapter::load(1), 4)->data, "c");
    EXPECT_EQ(failureOf([] { Chapter::getLevel(*Chapter::load(1), 3); }), "unknown level 3");
    EXPECT_EQ(failureOf([] { Chapter::getLevel(*Chapter::load(5), 1); }), "unknown level 1");
    Chapter::use("rainbow");
    EXPECT_EQ(Chapter::getLevel(*Chapter::load(1), 0)->data, "SS-XX");
}

TEST_F(ChapterLookup, GetNextLevelKey_Table)
{
    struct Case
    {
        std::int32_t chapter, key, next;
    };
    // Gaps are skipped (2 gives 4), and the last key or a key not in the chapter gives −1. A
    // keyless level that follows gives 0.
    const std::vector<Case> cases = {
        {1, 1, 2},  {1, 2, 4}, {1, 4, -1}, {1, 3, -1}, {3, 1, -1},  // after the last of the equal keys there is none
        {4, 1, 0},                                                  // a following level without key
        {5, 1, -1},                                                 // no level list
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Chapter::getNextLevelKey(*Chapter::load(c.chapter), c.key), c.next) << c.chapter << "/" << c.key;
    }
}

TEST_F(ChapterLookup, IsLastLevel_ComparesWithTheLargestKey)
{
    struct Case
    {
        std::int32_t chapter, key;
        bool last;
    };
    // A level is last only when its key equals the largest key. In chapter 4 the keyless level
    // does not count as larger, so 1 is last. A chapter with no list has no last level.
    const std::vector<Case> cases = {
        {1, 4, true},  {1, 3, false}, {1, 2, false},  // keys 1, 2, 4
        {2, 3, false}, {2, 4, true},                  // keys 2, 3, 4
        {3, 1, true},  {4, 1, true},  {5, 1, false}, {5, 0, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Chapter::isLastLevel(*Chapter::load(c.chapter), c.key), c.last) << c.chapter << "/" << c.key;
    }
}

TEST_F(ChapterLookup, GetChapterInfo_DescribesTheTextReadLast)
{
    // Positions count through the flat index: chapter 1 fills 0–2, chapter 2 fills 3–5, chapter 3
    // fills 6–7 and chapter 4 fills 8–9, the keyless level included. Position 10 is past the end
    // and −1 is before the start, and both give nothing.
    EXPECT_EQ(Chapter::getChapterInfo(0), (ChapterInfo{1, 1}));
    EXPECT_EQ(Chapter::getChapterInfo(2), (ChapterInfo{1, 4}));
    EXPECT_EQ(Chapter::getChapterInfo(8), (ChapterInfo{4, 1}));
    EXPECT_EQ(Chapter::getChapterInfo(9), (ChapterInfo{4, std::nullopt}));
    EXPECT_EQ(Chapter::getChapterInfo(10), std::nullopt);
    EXPECT_EQ(Chapter::getChapterInfo(-1), std::nullopt);
    // Reading the shadow text replaces the index even though chapters stays selected, because the
    // index follows the text read last.
    Chapter::setChapters("shadow",
                         R"(<chapters><chapter key="1"><levels><level key="0"/></levels></chapter></chapters>)");
    EXPECT_EQ(Chapter::getChapterInfo(0), (ChapterInfo{1, 0}));
    EXPECT_EQ(Chapter::getChapterInfo(1), std::nullopt);
    Chapter::resetState();
    EXPECT_EQ(failureOf([] { Chapter::getChapterInfo(0); }), "load Chapter First");
}

TEST_F(ChapterLookup, IsLast_ChapterKeyAgainstChapterCount)
{
    // Chapter 5 of five chapters is last and chapter 4 is not.
    EXPECT_TRUE(Chapter::isLast(*Chapter::load(5)));
    EXPECT_FALSE(Chapter::isLast(*Chapter::load(4)));
    const auto chapter = Chapter::load(1);
    // After resetState, the record already loaded for chapter 1 counts as last.
    Chapter::resetState();
    EXPECT_TRUE(Chapter::isLast(*chapter));
}

}  // namespace
