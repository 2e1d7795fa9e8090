// An emitter property list: read, made into an emitter, then run and drawn for a few frames.
// The textures the shipped presets name are blank pictures in a temporary asset folder.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

#include "ParticleEngine/ASParticleSystem.h"
#include "ParticleEngine/NSDictionary.h"
#include "platform/display/BitmapData.h"
#include "platform/sys/Env.h"
#include "platform/sys/Failure.h"
#include "platform/sys/Random.h"

namespace {

// Number of update and draw rounds per input.
constexpr int FRAMES = 8;

// Set once in LLVMFuzzerInitialize and removed at exit.
std::filesystem::path root;

void removeRoot()
{
    std::error_code ignored;
    // Errors are swallowed so that clean-up at exit never throws.
    std::filesystem::remove_all(root, ignored);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    // mkdtemp replaces the trailing XXXXXX in place, so the string needs a writable buffer.
    std::string pattern = (std::filesystem::temp_directory_path() / "ombrelune-fuzz-XXXXXX").string();
    if (::mkdtemp(pattern.data()) == nullptr)
        std::abort();
    root = pattern;
    std::atexit(removeRoot);
    const std::filesystem::path textures = root / "assets/assets/particles";
    std::filesystem::create_directories(textures);
    // The working directory is faked to the temporary root, so relative asset paths resolve inside
    // it.
    pf::sys::Env::fakeSystemName("Linux");
    pf::sys::Env::fakeWorkingDirectory(root.string());
    // Blank 8x8 PNGs stand under each name, written once before any input is run.
    for (const char* name :
         {"fire.png", "smoke.png", "BoilingFoam.png", "crazy.png", "fireForest.png", "starLines.png"})
        pf::display::BitmapData(8, 8).savePNG((textures / name).string());
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    // Reseeded for each input so a crashing input replays the same random sequence.
    pf::sys::Random::seed(1);
    std::shared_ptr<ASParticleSystem> emitter;
    try {
        emitter = ASParticleSystem::particleWithDictionnary(NSDictionary::dictionaryWithContentsFromFile(text),
                                                            "assets/particles/");
    } catch (const pf::Failure&) {
        return 0;
    }
    for (int frame = 0; frame < FRAMES; ++frame) {
        emitter->update(ASParticleSystem::FRAME_STEP);
        emitter->draw();
    }
    // One more update after the reset covers a restarted system before it is destroyed.
    emitter->resetSystem();
    emitter->update(ASParticleSystem::FRAME_STEP);
    emitter->destroy();
    return 0;
}
