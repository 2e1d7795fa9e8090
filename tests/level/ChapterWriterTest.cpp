/*
 * Checks how Chapter turns loaded map rows into level strings, builds and escapes level XML,
 * writes a catalogue that getChapters reads back unchanged, and edits catalogue files on disk.
 * Chapter keeps static state, chapIndex and idx among it, so the fixtures reset it before and
 * after each test. getChapters refills chapIndex as it parses, and toString writes a parsed list
 * back as text with an "xml:" prefix. The file tests point the working folder at a fresh temporary
 * folder and load the language text that file and chapter names are built from.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "app/Language.h"
#include "level/Chapter.h"
#include "level/Map.h"
#include "platform/sys/Env.h"
#include "platform/sys/Failure.h"
#include "platform/sys/Files.h"

namespace {

// Splits the map's flat, row-major cell list into rows of colTotal entries, passing each entry
// through unchanged; six cells with colTotal 3 give two rows of three. colTotal must be positive,
// or the modulo divides by zero.
std::vector<std::vector<std::shared_ptr<Cell>>> rowsOf(const Map& map)
{
    std::vector<std::vector<std::shared_ptr<Cell>>> rows;
    for (std::size_t at = 0; at < map.map.cells.size(); ++at) {
        // Index 0 is always a multiple of colTotal, so a row exists before rows.back() is first
        // used.
        if (at % static_cast<std::size_t>(map.colTotal) == 0) {
            rows.emplace_back();
        }
        rows.back().push_back(map.map.cells[at]);
    }
    return rows;
}

TEST(ChapterEncode, LevelStringOfLoadedCells)
{
    struct Case
    {
        std::string level, encoded;
    };
    // The second case drops spaces and CRLF, writes a bare teleport with id 0, keeps the empty
    // last cell and loses the trailing line break; the third writes the hex id 0x1A in decimal as
    // 26.
    const std::vector<Case> cases = {
        {"SS-NN-TT7\nred--MT\nBB-WW-XX", "SS-NN-TT7\nred--MT\nBB-WW-XX"},
        {"  SS - TT -\r\n BT-AU-MM\r\n", "SS-TT0-\nBT-AU-MM"},
        {"IR-RO-EJ-PP-AZ-QQ-TT0x1A", "IR-RO-EJ-PP-AZ-QQ-TT26"},
    };
    for (const Case& c : cases) {
        Map map("chapter");
        map.load(c.level);
        EXPECT_EQ(Chapter::encodeLevel(rowsOf(map)), c.encoded) << c.level;
    }
    EXPECT_EQ(Chapter::encodeLevel({}), "");
}

TEST(ChapterEncode, CellCodeOfAHoleIsEmpty)
{
    EXPECT_EQ(cellCode(nullptr), "");
}

TEST(ChapterXml, LevelElement)
{
    // The level text has &, < and > escaped, and hideMap, intro and outro are always written with
    // their defaults.
    EXPECT_EQ(Chapter::levelToXml("3", "SS-NN\nred & <blue>"),
              R"(<level key="3" hideMap="0" intro="" outro="">SS-NN
red &amp; &lt;blue&gt;</level>)");
    // Empty data gives a self-closing element; the key is copied as given.
    EXPECT_EQ(Chapter::levelToXml("null", ""), R"(<level key="null" hideMap="0" intro="" outro=""/>)");
}

TEST(ChapterXml, DecodeGreatAndGetInfo)
{
    const pf::sys::Xml root =
        *pf::sys::Xml::parse("<g><a> text &amp; more</a><b/><c><!--note--></c></g>").firstElement();
    const std::vector<pf::sys::Xml> nodes = root.elements();
    ASSERT_EQ(nodes.size(), 3u);
    // decodeGreat reads the first child: text is entity-decoded with its leading space kept, no
    // child gives nullopt, and a comment yields its content.
    EXPECT_EQ(Chapter::decodeGreat(nodes[0]), " text & more");
    EXPECT_EQ(Chapter::decodeGreat(nodes[1]), std::nullopt);
    EXPECT_EQ(Chapter::decodeGreat(nodes[2]), "note");
    EXPECT_THROW(Chapter::decodeGreat(root), pf::Failure);  // its first child is an element
    EXPECT_TRUE(Chapter::getInfo(pf::sys::Value(1), pf::sys::Value("b")).isNull());
}

TEST(ChapterXml, Escape)
{
    // With false the double quote and carriage return are escaped while apostrophe, line feed and
    // tab stay; with true line feed and tab also become numeric references.
    EXPECT_EQ(xmlEscape("a\"b'c\r\n\t", false), "a&quot;b'c&#13;\n\t");
    EXPECT_EQ(xmlEscape("a\r\n\t<", true), "a&#13;&#10;&#9;&lt;");
}

class ChapterRoundTrip : public testing::Test
{
protected:
    void SetUp() override { Chapter::resetState(); }
    void TearDown() override { Chapter::resetState(); }
};

TEST_F(ChapterRoundTrip, EmptyList_Null)
{
    // An empty list writes nothing, not an empty <chapters> document.
    EXPECT_EQ(Chapter::toString({}), std::nullopt);
}

TEST_F(ChapterRoundTrip, WrittenCatalogueReadsBackTheSame)
{
    // Mixes entity-escaped names, multi-line text with an escaped carriage return, m, t and
    // hideMap attributes, a hex t value, and a chapter with neither key nor levels.
    const std::string original = R"(<chapters>
      <chapter key="1" name="The &quot;first&quot; &amp; &lt;only&gt;&#10;one">
        <levels>
          <level key="1" m="3" t="20" hideMap="1">
            SS-NN-red
            NN-red-NN&#13;
          </level>
          <level key="2">SS-XX</level>
          <level key="3" t="0x10"/>
        </levels>
      </chapter>
      <chapter key="2"><levels><level key="1">	SS - blue - blue </level></levels></chapter>
      <chapter name=""/>
    </chapters>)";
    const ChapterList first = Chapter::getChapters("chapters", original);
    // Copied now because the second getChapters call refills chapIndex.
    const std::vector<ChapterInfo> firstIndex = *Chapter::chapIndex;
    const pf::sys::NullableText written = Chapter::toString(first);
    ASSERT_TRUE(written.has_value());
    EXPECT_TRUE(written->starts_with("xml:<chapters>"));
    // The writer drops mask counts and times, so neither attribute appears.
    EXPECT_EQ(written->find(" m="), std::string::npos);
    EXPECT_EQ(written->find(" t="), std::string::npos);
    const ChapterList second = Chapter::getChapters("chapters", *written);
    EXPECT_EQ(*Chapter::chapIndex, firstIndex);
    ASSERT_EQ(second.size(), first.size());
    for (std::size_t c = 0; c < first.size(); ++c) {
        EXPECT_EQ(second[c]->key, first[c]->key);
        EXPECT_EQ(second[c]->name, first[c]->name);
        EXPECT_EQ(second[c]->firstLevel, first[c]->firstLevel);
        // Every chapter is written with its "levels" element, an empty one too.
        ASSERT_TRUE(second[c]->levels.has_value()) << c;
        const std::size_t count = first[c]->levels ? first[c]->levels->size() : 0;
        ASSERT_EQ(second[c]->levels->size(), count);
        for (std::size_t l = 0; l < count; ++l) {
            const LevelRecord& a = *(*first[c]->levels)[l];
            const LevelRecord& b = *(*second[c]->levels)[l];
            EXPECT_EQ(b.key, a.key);
            EXPECT_EQ(b.data, a.data);
            EXPECT_EQ(b.intro, a.intro);
            EXPECT_EQ(b.outro, a.outro);
            // What the writer leaves out reads back as not set.
            EXPECT_FALSE(b.hideMap);
            EXPECT_EQ(b.masks, std::nullopt);
            EXPECT_EQ(b.time, std::nullopt);
        }
    }
    // What the level strings hold survives, carriage return included.
    EXPECT_EQ((*second[0]->levels)[0]->data, "\n            SS-NN-red\n            NN-red-NN\r\n          ");
    EXPECT_EQ(second[0]->name, "The \"first\" & <only>\none");
    EXPECT_TRUE(second[2]->levels->empty());
    // The chapter without levels reads back with firstLevel -1 and no key, which the writer emits
    // as key="null".
    EXPECT_EQ(second[2]->firstLevel, -1);
    EXPECT_EQ(second[2]->key, std::nullopt);
    EXPECT_TRUE(written->ends_with(R"(<chapter name="" key="null"><levels></levels></chapter></chapters>)"))
        << *written;
}

TEST_F(ChapterRoundTrip, ToString_WritesNameKeyAndOneLevelsElementPerChapter)
{
    const ChapterList chapters = Chapter::getChapters(
        "chapters",
        R"(<chapters><chapter key="2" name="Two"><levels><level key="1" m="3" t="9" hideMap="1">SS-red</level>)"
        R"(<other>NN</other></levels></chapter><chapter key="1"/></chapters>)");
    // The output puts chapter 1 before chapter 2, omits the missing name, writes name before key,
    // reads <other> as a level with key -1 placed before key 1, and writes hideMap as 0.
    EXPECT_EQ(Chapter::toString(chapters),
              R"(xml:<chapters><chapter key="1"><levels></levels></chapter>)"
              R"(<chapter name="Two" key="2"><levels><level key="-1" hideMap="0" intro="" outro="">NN</level>)"
              R"(<level key="1" hideMap="0" intro="" outro="">SS-red</level></levels></chapter></chapters>)");
}

// Catalogue files live in the program folder, here a fresh folder posing as the working folder.
class ChapterFiles : public ChapterRoundTrip
{
protected:
    void SetUp() override
    {
        ChapterRoundTrip::SetUp();
        // mkdtemp replaces the trailing XXXXXX in place and creates the folder, hence the string's
        // own buffer.
        std::string pattern = (std::filesystem::temp_directory_path() / "chapter-files-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        folder_ = pattern;
        pf::sys::Env::fakeWorkingDirectory(folder_);
        // filename is the stem of new catalogue files and chapter the prefix of default chapter
        // names, as levels1.chap and Chapter 1 show below.
        Language::load({{"en", "filename=levels\nchapter=Chapter\n"}});
    }
    void TearDown() override
    {
        pf::sys::Env::restore();
        Language::resetState();
        std::filesystem::remove_all(folder_);
        ChapterRoundTrip::TearDown();
    }
    std::string read(const std::string& name) const { return pf::sys::Files::readText(folder_ + "/" + name); }

    std::string folder_;
};

TEST_F(ChapterFiles, CreateFile_NumbersNewFilesAndKeepsOldOnes)
{
    pf::sys::Files::write(folder_ + "/levels2.chap", "mine");
    // The first call takes 1; the second passes the taken 2 and takes 3, leaving idx one past the
    // last number used.
    EXPECT_EQ(Chapter::createFile(), "levels1.chap");
    EXPECT_EQ(Chapter::createFile(), "levels3.chap");
    EXPECT_EQ(Chapter::idx, 4);
    EXPECT_EQ(read("levels1.chap"), "xml:<chapters/>");
    EXPECT_EQ(read("levels2.chap"), "mine");
}

TEST_F(ChapterFiles, EditingOperations_BuildACatalogue)
{
    const std::string file = Chapter::createFile();
    EXPECT_TRUE(Chapter::addChapter(file));
    EXPECT_TRUE(Chapter::addChapter(file));
    // Chapter 9 does not exist and, as the loads below show, gains no level anywhere.
    Chapter::addLevel(file, 2);
    Chapter::addLevel(file, 2);
    Chapter::addLevel(file, 9);
    // setLevel succeeds only for an existing level: chapter 2 has levels 1 and 2, chapter 1 has
    // none.
    EXPECT_TRUE(Chapter::setLevel(file, 2, 2, "SS-red-red"));
    EXPECT_FALSE(Chapter::setLevel(file, 2, 3, "SS"));
    EXPECT_FALSE(Chapter::setLevel(file, 1, 1, "SS"));

    // The edited text is registered under a name and selected before load reads chapters by key.
    Chapter::setChapters("edited", read(file));
    Chapter::use("edited");
    const auto one = Chapter::load(1);
    EXPECT_EQ(one->name, "Chapter 1");
    EXPECT_TRUE(one->levels->empty());
    const auto two = Chapter::load(2);
    EXPECT_EQ(two->name, "Chapter 2");
    ASSERT_EQ(two->levels->size(), 2u);
    EXPECT_EQ(Chapter::getLevel(*two, 1)->data, "");
    EXPECT_EQ(Chapter::getLevel(*two, 2)->data, "SS-red-red");
    // Mask counts and times are not written: they read back as not set.
    EXPECT_EQ(Chapter::getLevel(*two, 2)->masks, std::nullopt);
    EXPECT_EQ(Chapter::getLevel(*two, 2)->time, std::nullopt);
}

TEST_F(ChapterFiles, MissingFile_Fails)
{
    EXPECT_THROW(Chapter::addLevel("nothing.chap", 1), pf::Failure);
    EXPECT_THROW(Chapter::addChapter("nothing.chap"), pf::Failure);
    EXPECT_THROW(Chapter::setLevel("nothing.chap", 1, 1, "SS"), pf::Failure);
}

TEST_F(ChapterFiles, MissingLanguageText_Fails)
{
    // Without the language text there is no file stem, and createFile throws.
    Language::resetState();
    EXPECT_THROW(Chapter::createFile(), pf::Failure);
}

}  // namespace
