// The save file, read by Save::load from a temporary HOME. The first byte chooses the layer
// that the rest of the input is, the layers below it being made valid around it:
//   0 the file's bytes, 1 the hexadecimal words inside the zlib stream, 2 the deciphered
//   serialized text, 3 the JSON text of the record.
// Whatever the bytes, the game must start with a saved game, a damaged file must be set
// aside whole, and the file left behind must load again as the same record.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>

#include "app/Save.h"
#include "app/SharedObject.h"
#include "app/Tea.h"
#include "platform/sys/Env.h"
#include "platform/sys/Files.h"
#include "platform/sys/Json.h"
#include "platform/sys/Zlib.h"

namespace {

constexpr std::string_view KEY = OMBRELUNE_SAVE_KEY;

std::filesystem::path root;

void removeRoot()
{
    std::error_code ignored;
    std::filesystem::remove_all(root, ignored);
}

std::string fileBytes(std::uint8_t layer, std::string_view rest)
{
    switch (layer % 4) {
    case 0: return std::string(rest);
    case 1: return pf::sys::deflate(rest, SharedObject::COMP_LEVEL);
    case 2: return pf::sys::deflate(Tea::encrypt(rest, KEY), SharedObject::COMP_LEVEL);
    default: return SharedObject::encode(rest, KEY);
    }
}

std::string loadedRecord()
{
    Save::resetState();
    Save::load();
    if (!Save::curSlot)
        std::abort();
    return pf::sys::toJson(Save::curSlot->toValue());
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    // Every damaged file makes a new save, written with fsync: memory-backed when possible.
    const std::filesystem::path shm = "/dev/shm";
    const std::filesystem::path base =
        std::filesystem::is_directory(shm) ? shm : std::filesystem::temp_directory_path();
    std::string pattern = (base / "ombrelune-fuzz-XXXXXX").string();
    if (::mkdtemp(pattern.data()) == nullptr)
        std::abort();
    root = pattern;
    std::atexit(removeRoot);
    std::filesystem::create_directories(root / "home");
    std::filesystem::create_directories(root / "run");
    pf::sys::Env::fakeSystemName("Linux");
    pf::sys::Env::fakeVariable("HOME", (root / "home").string());
    pf::sys::Env::fakeWorkingDirectory((root / "run").string());
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size == 0)
        return 0;
    const std::string path = SharedObject::getFilePath(Save::name);
    const std::string aside = path + ".bad";
    SharedObject::checkDir(path);
    const std::string bytes = fileBytes(data[0], std::string_view(reinterpret_cast<const char*>(data) + 1, size - 1));
    pf::sys::Files::write(path, bytes);
    std::filesystem::remove(aside);

    // A file set aside keeps the damaged bytes as they were.
    const std::string first = loadedRecord();
    if (std::filesystem::exists(aside) && pf::sys::Files::readText(aside) != bytes)
        std::abort();
    std::filesystem::remove(aside);
    if (loadedRecord() != first || std::filesystem::exists(aside))
        std::abort();
    return 0;
}
