/*
 * Checks AssetManager's packs: add collects files from the working folder under chosen names,
 * prepare turns them into one text record, compress and write deflate it into a pack, load
 * inflates a pack and merges its entries, and get and getBitmapData hand entries back. Its state
 * is static, so each test starts and ends with resetState inside a temporary home. Further tests
 * pin load's failure messages, the rules for empty or unknown entries, where packs are looked for
 * on each host, and picture caching.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

#include "FailureText.h"
#include "TempHome.h"
#include "app/AssetManager.h"
#include "platform/display/BitmapData.h"
#include "platform/sys/Files.h"
#include "platform/sys/Zlib.h"

namespace {

class AssetManagerTest : public TempHome
{
protected:
    void SetUp() override
    {
        TempHome::SetUp();
        // The registry is static, so without this, entries from one test would leak into the next.
        AssetManager::resetState();
        // write and putPack place packs under assets/, which must exist first.
        std::filesystem::create_directories(run + "/assets");
    }
    void TearDown() override
    {
        AssetManager::resetState();
        TempHome::TearDown();
    }

    // A file under the working folder, given by its relative path.
    void put(const std::string& path, std::string_view content)
    {
        // Parent folders are made so that nested names such as media/levels/... can be written
        // directly.
        std::filesystem::create_directories(std::filesystem::path(run + "/" + path).parent_path());
        pf::sys::Files::write(run + "/" + path, content);
    }

    // A pack under assets/ whose inflated text is `text`.
    void putPack(const std::string& name, std::string_view text, int level = 4)
    {
        // The level only changes the deflate stream, which load must accept at any level.
        put(name, pf::sys::deflate(text, level));
    }

    static std::string content(const std::string& name)
    {
        // Copies the shared bytes out so that tests compare them as a string.
        const auto bytes = AssetManager::get(name)->content();
        return {bytes.begin(), bytes.end()};
    }
};

TEST_F(AssetManagerTest, Prepare_WritesTheByteArrayRecord)
{
    // The length is given explicitly so the embedded NUL is kept.
    put("x.png", std::string("\x89\0", 2));
    AssetManager::add("x.png");
    // The exact record for one two-byte file; any change to the serialized form breaks this check.
    EXPECT_EQ(AssetManager::prepare(),
              "by5:x.pngcy22:native.utils.ByteArrayy10:byteLengthzy8:positionzy6:endianny14:bytesAvailablezy9:"
              "bigEndianty1:bai137zhy6:lengthi2gh");
}

TEST_F(AssetManagerTest, WriteThenLoad_GivesTheFilesBack)
{
    put("media/levels/chapters.chap", "<chapters/>");
    put("media/gfx/ui/error.png", std::string("\x89PNG\0\x01\xFF", 7));
    put("other.bin", "bytes");
    AssetManager::add("media/levels/chapters.chap");
    AssetManager::add("media/gfx/ui/error.png");
    // Stored under the second name; its own path is not kept as a name.
    AssetManager::add("other.bin", "media/renamed.bin");
    AssetManager::write("assets/ui.sfk");
    const std::string packBytes = pf::sys::Files::readText(run + "/assets/ui.sfk");
    // A pack is the compressed prepare record and nothing more.
    EXPECT_EQ(packBytes, AssetManager::compress(AssetManager::prepare()));
    EXPECT_EQ(static_cast<unsigned char>(packBytes[1]), 0x5E);  // zlib's mark for levels 2 to 5

    AssetManager::resetState();
    AssetManager::load("assets/ui.sfk");
    EXPECT_EQ(AssetManager::paths().size(), 3u);
    EXPECT_EQ(content("media/levels/chapters.chap"), "<chapters/>");
    EXPECT_EQ(content("media/gfx/ui/error.png"), std::string("\x89PNG\0\x01\xFF", 7));
    EXPECT_EQ(content("media/renamed.bin"), "bytes");
    EXPECT_EQ(AssetManager::get("media/renamed.bin"), AssetManager::get("media/renamed.bin"));  // shared, not copied
    EXPECT_TRUE(AssetManager::exists("media/renamed.bin"));
    EXPECT_FALSE(AssetManager::exists("other.bin"));
    // After a load, the raw pack bytes read from disk stay available.
    EXPECT_EQ(AssetManager::bytesToLoad()->content().size(), packBytes.size());
}

TEST_F(AssetManagerTest, Load_AnyCompressionLevelAndLaterPackWins)
{
    // Packs made at levels 9 and 0 must both load; both define "same".
    putPack("assets/a.sfk", "by4:samecy22:native.utils.ByteArrayy1:bai65hy6:lengthi1gy5:firstcR1R2ai1hR3i1gh", 9);
    putPack("assets/b.sfk", "by4:samecy22:native.utils.ByteArrayy1:bai66hy6:lengthi1gh", 0);
    AssetManager::load("assets/a.sfk");
    EXPECT_EQ(content("same"), "A");
    AssetManager::load("assets/b.sfk");
    // The later load replaces an entry with the same name but keeps entries only the earlier pack
    // had.
    EXPECT_EQ(content("same"), "B");
    EXPECT_EQ(content("first"), std::string("\x01"));
}

TEST_F(AssetManagerTest, Load_FailuresNameThePackAndAddNothing)
{
    const std::string bytes = "cy22:native.utils.ByteArrayy1:bai1i2hy6:lengthi";
    // The one good entry; every failing load below must leave it as the only one.
    putPack("assets/good.sfk", "by4:keptcy22:native.utils.ByteArrayy1:bai7hy6:lengthi1gh");
    AssetManager::load("assets/good.sfk");

    struct Case
    {
        const char* name;
        std::function<void()> make;
        const char* message;
    };
    // Each case prepares one broken or missing pack and the message load must raise, which names
    // the pack path.
    const std::vector<Case> cases{
        {"assets/none.sfk", [] {}, "Assets missing (file assets/none.sfk not found)"},
        {"assets/raw.sfk", [this] { put("assets/raw.sfk", "by0:h"); }, "Wrong Asset File Format (assets/raw.sfk)"},
        {"assets/cut.sfk",
         [this] {
             const std::string whole = pf::sys::deflate("by1:xcy22:native.utils.ByteArrayy1:bai1hy6:lengthi1gh", 4);
             put("assets/cut.sfk", whole.substr(0, whole.size() - 6));
         },
         "Wrong Asset File Format (assets/cut.sfk)"},
        {"assets/text.sfk", [this] { putPack("assets/text.sfk", "Q"); }, "Wrong Asset File Format (assets/text.sfk)"},
        {"assets/list.sfk", [this] { putPack("assets/list.sfk", "ai1h"); },
         "Wrong Asset File Format (assets/list.sfk)"},
        {"assets/long.sfk", [this, bytes] { putPack("assets/long.sfk", "by1:x" + bytes + "3gh"); },
         "Wrong Asset File Format (assets/long.sfk)"},
        {"assets/empty.sfk", [this] { putPack("assets/empty.sfk", "bh"); }, "Assets File Empty (assets/empty.sfk)"},
    };
    for (const Case& c : cases) {
        c.make();
        EXPECT_EQ(failureOf([&c] { AssetManager::load(c.name); }), c.message);
        // A failed load adds nothing, so only the good entry remains.
        EXPECT_EQ(AssetManager::paths().size(), 1u) << c.name;
    }
    // The raw bytes of a pack that did not decode stay at hand.
    EXPECT_EQ(AssetManager::bytesToLoad()->content().size(),
              pf::sys::Files::readBytes(run + "/assets/empty.sfk").size());

    putPack("assets/short.sfk", "by1:x" + bytes + "1gh");
    AssetManager::load("assets/short.sfk");
    EXPECT_EQ(content("x"), std::string("\x01"));  // a length below the bytes held is a prefix
}

TEST_F(AssetManagerTest, Write_FromNothing_IsAnEmptyPack)
{
    // With nothing added, the written pack holds no entries and load refuses it as empty.
    AssetManager::write("assets/nothing.sfk");
    EXPECT_EQ(failureOf([] { AssetManager::load("assets/nothing.sfk"); }), "Assets File Empty (assets/nothing.sfk)");
}

TEST_F(AssetManagerTest, Get_UnknownOrEmptyEntries)
{
    putPack("assets/p.sfk",
            "by4:nonecy22:native.utils.ByteArrayy1:bahy6:lengthzgy3:numi5y4:nullny4:zerocR1R2ai9hR3zgh");
    AssetManager::load("assets/p.sfk");
    // A name that no pack provided is unknown, which is a different message from an entry that is
    // present but holds no bytes.
    EXPECT_EQ(failureOf([] { AssetManager::get("media/a/b.png"); }), "Resource media/a/b.png is unknown");
    for (const char* name : {"none", "num", "null", "zero"})
        EXPECT_EQ(failureOf([name] { AssetManager::get(name); }), std::string("Assets Empty !! (") + name + ")");
}

TEST_F(AssetManagerTest, Get_KeepsSlashesOnWindowsToo)
{
    putPack("assets/p.sfk", "by7:media/xcy22:native.utils.ByteArrayy1:bai1hy6:lengthi1gh");
    AssetManager::load("assets/p.sfk");
    // The system name is faked only after loading, to show that get looks names up with their
    // forward slashes as stored.
    pf::sys::Env::fakeSystemName("Windows");
    EXPECT_EQ(content("media/x"), std::string("\x01"));
}

TEST_F(AssetManagerTest, PackPath_ByHost)
{
    // On Mac the pack is found in Contents/Resources beside the bundle's MacOS folder. On Linux
    // and BSD it is joined to the third field. On Windows the relative path is joined with
    // backslashes.
    EXPECT_EQ(AssetManager::packPath({"Mac", "/Applications/Name.app/Contents/MacOS/Name", "/x"}, "assets/ui.sfk"),
              "/Applications/Name.app/Contents/Resources/assets/ui.sfk");
    EXPECT_EQ(AssetManager::packPath({"Linux", "/x/game", "/g"}, "assets/ui.sfk"), "/g/assets/ui.sfk");
    EXPECT_EQ(AssetManager::packPath({"BSD", "/x/game", "/g"}, "assets/ui.sfk"), "/g/assets/ui.sfk");
    EXPECT_EQ(AssetManager::packPath({"Windows", "C:\\G\\game.exe", "C:\\G"}, "assets/ui.sfk"),
              "C:\\G\\assets\\ui.sfk");
}

TEST_F(AssetManagerTest, GetBitmapData_OnePictureWhileHeldAndANewOneForNewBytes)
{
    // Two PNGs with different sizes and fill colours, so each decoded picture can be told apart.
    pf::display::BitmapData(3, 2, true, 0xFF102030u).savePNG(run + "/pic.png");
    pf::display::BitmapData(5, 4, true, 0xFF405060u).savePNG(run + "/other.png");
    AssetManager::add("pic.png", "media/gfx/ui/pic.png");
    std::weak_ptr<pf::display::BitmapData> dropped;
    {
        const auto first = AssetManager::getBitmapData("media/gfx/ui/pic.png");
        // While a caller holds the picture, the same name gives back the same object.
        EXPECT_EQ(AssetManager::getBitmapData("media/gfx/ui/pic.png"), first);
        EXPECT_EQ(first->width(), 3);
        EXPECT_EQ(first->height(), 2);
        EXPECT_EQ(first->getPixel32(1, 1), 0xFF102030u);

        // Other bytes under the same name, as a later pack brings: their own picture.
        AssetManager::add("other.png", "media/gfx/ui/pic.png");
        const auto replaced = AssetManager::getBitmapData("media/gfx/ui/pic.png");
        EXPECT_EQ(replaced->width(), 5);
        EXPECT_EQ(replaced->getPixel32(1, 1), 0xFF405060u);
        EXPECT_EQ(first->width(), 3);
        dropped = replaced;
    }
    // Once every holder is gone the picture is freed, so the cache does not keep it alive.
    EXPECT_TRUE(dropped.expired());
    const auto again = AssetManager::getBitmapData("media/gfx/ui/pic.png");
    EXPECT_EQ(again->width(), 5);
}

}  // namespace
