// The code's floors, read from its includes: each folder looks only down, and only the engine talks to
// the libraries it wraps. The build already refuses an include that runs up a floor (each unit's include
// path holds only its own folder and those it links); this reads every source, so the rule also holds for
// an include the include path would happen to resolve.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// A floor by the name the code includes it by, with the floors it may look down to.
const std::map<std::string, std::set<std::string>>& floorsBelow()
{
    static const std::map<std::string, std::set<std::string>> below = [] {
        std::map<std::string, std::set<std::string>> direct = {
            {"platform/sys", {}},
            {"platform/display", {"platform/sys"}},
            {"platform/tiles", {"platform/display"}},
            {"platform/text", {"platform/display"}},
            {"platform/media", {"platform/sys"}},
            {"platform/tween", {"platform/display", "platform/tiles", "platform/media"}},
            {"app",
             {"platform/sys", "platform/display", "platform/tiles", "platform/text", "platform/media",
              "platform/tween"}},
            {"level", {"app"}},
            {"ParticleEngine", {"app"}},
            {"game", {"level", "ParticleEngine"}},
            {"screens", {"game"}},
        };
        // Close over what each floor below sees in turn.
        for (bool grew = true; grew;) {
            grew = false;
            for (auto& [floor, seen] : direct) {
                for (const std::string& lower : std::set<std::string>(seen)) {
                    for (const std::string& further : direct.at(lower)) {
                        grew |= seen.insert(further).second;
                    }
                }
            }
        }
        return direct;
    }();
    return below;
}

// The floor of a path relative to the repository root ("src/game/Map.cpp" -> "game"), if it is on one.
std::optional<std::string> floorOfFile(const std::string& path)
{
    for (const auto& [floor, below] : floorsBelow()) {
        const std::string folder = floor.starts_with("platform/") || floor == "ParticleEngine" ? floor : "src/" + floor;
        if (path.starts_with(folder + "/")) {
            return floor;
        }
    }
    return std::nullopt;
}

// The floor an include names, resolved from the including file's folder first as the compiler does.
std::optional<std::string> floorOfInclude(const std::string& file, const std::string& include)
{
    const fs::path beside = (fs::path(file).parent_path() / include).lexically_normal();
    if (include.starts_with("../") || fs::exists(fs::path(OM_SOURCE_DIR) / beside)) {
        return floorOfFile(beside.generic_string());
    }
    for (const auto& [floor, below] : floorsBelow()) {
        if (include.starts_with(floor + "/")) {
            return floor;
        }
    }
    return std::nullopt;
}

// Libraries only the engine includes; the exceptions are code that stands beside the game, not in it.
bool isEngineLibrary(const std::string& header)
{
    static const std::vector<std::string> prefixes = {"SDL",       "png.h", "pugixml", "zlib.h", "libdeflate.h",
                                                      "nlohmann/", "md5.h", "vorbis/", "ogg/"};
    return std::any_of(prefixes.begin(), prefixes.end(), [&](const std::string& p) { return header.starts_with(p); });
}

bool mayIncludeEngineLibraries(const std::string& path)
{
    // The platform's own tests drive SDL; benchmarks time bare SDL and libdeflate beside ours; fuzz targets hold
    // our readers to the libraries they stand in for; tools run at build time.
    return path.starts_with("platform/") || path.starts_with("tests/platform/") || path.starts_with("bench/") ||
           path.starts_with("fuzz/") || path.starts_with("tools/");
}

// What is wrong with one include line of a file, or "" when nothing is.
std::string breach(const std::string& file, const std::string& line)
{
    const auto hash = line.find_first_not_of(" \t");
    if (hash == std::string::npos || line.compare(hash, 8, "#include") != 0) {
        return "";
    }
    const auto open = line.find_first_of("\"<", hash + 8);
    if (open == std::string::npos) {
        return "";
    }
    const auto close = line.find(line[open] == '"' ? '"' : '>', open + 1);
    const std::string header = line.substr(open + 1, close - open - 1);
    if (line[open] == '<') {
        return isEngineLibrary(header) && !mayIncludeEngineLibraries(file)
                   ? "includes the engine's library <" + header + "> outside platform/"
                   : "";
    }
    const auto floor = floorOfFile(file);
    if (!floor) {
        return "";
    }
    const auto target = floorOfInclude(file, header);
    if (!target) {
        return "includes \"" + header + "\", which is on no floor of the game";
    }
    if (*target != *floor && !floorsBelow().at(*floor).contains(*target)) {
        return "includes \"" + header + "\" from " + *target + ", not below " + *floor;
    }
    return "";
}

TEST(Floors, TheCheckFindsEachKindOfBreach)
{
    struct Case
    {
        const char* file;
        const char* line;
        bool breaks;
    };
    const Case cases[] = {
        {"src/game/Map.cpp", "#include \"level/Menu.h\"", false},
        {"src/game/Map.cpp", "#include \"platform/sys/Failure.h\"", false},
        {"src/game/Map.cpp", "#include \"screens/AppStateTitle.h\"", true},
        {"src/level/Menu.cpp", "#include \"ParticleEngine/Flame.h\"", true},
        {"ParticleEngine/Flame.cpp", "  #include \"level/Menu.h\"", true},
        {"platform/sys/Files.cpp", "#include \"platform/display/Stage.h\"", true},
        {"platform/display/Stage.cpp", "#include \"platform/sys/Files.h\"", false},
        {"platform/tween/Actuate.cpp", "#include \"platform/text/PxTextField.h\"", true},
        {"src/app/App.cpp", "#include \"tests/support/GameHarness.h\"", true},
        {"src/app/App.cpp", "#include \"../screens/AppStateTitle.h\"", true},
        {"src/app/App.cpp", "#include <SDL.h>", true},
        {"src/game/Map.cpp", "#include <pugixml.hpp>", true},
        {"tests/game/MapTest.cpp", "#include <SDL_events.h>", true},
        {"tests/platform/display/LibTest.cpp", "#include <SDL_events.h>", false},
        {"bench/render.cpp", "#include <SDL.h>", false},
        {"fuzz/png.cpp", "#include <png.h>", false},
        {"src/game/Map.cpp", "#include <vector>", false},
        {"tests/game/MapTest.cpp", "#include \"screens/AppStateTitle.h\"", false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(!breach(c.file, c.line).empty(), c.breaks) << c.file << ": " << c.line;
    }
}

TEST(Floors, NoSourceIncludesAboveItsFloorOrTheEngineLibrariesOutsideTheEngine)
{
    const fs::path root = OM_SOURCE_DIR;
    int files = 0;
    for (const char* folder : {"platform", "src", "ParticleEngine", "tests", "tools", "bench", "fuzz"}) {
        for (const auto& entry : fs::recursive_directory_iterator(root / folder)) {
            const std::string ext = entry.path().extension().string();
            if (!entry.is_regular_file() || (ext != ".cpp" && ext != ".h")) {
                continue;
            }
            const std::string file = fs::relative(entry.path(), root).generic_string();
            std::ifstream in(entry.path());
            std::string line;
            for (int number = 1; std::getline(in, line); ++number) {
                const std::string what = breach(file, line);
                EXPECT_TRUE(what.empty()) << file << ":" << number << ": " << what;
            }
            ++files;
        }
    }
    EXPECT_GT(files, 600) << "the walk found too few sources to be the whole tree";
}

}  // namespace
