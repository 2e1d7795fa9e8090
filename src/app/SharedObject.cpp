#include "app/SharedObject.h"

#include "app/NME.h"
#include "app/Tea.h"
#include "platform/sys/Env.h"
#include "platform/sys/Failure.h"
#include "platform/sys/Files.h"
#include "platform/sys/Serializer.h"
#include "platform/sys/Trace.h"
#include "platform/sys/Unserializer.h"
#include "platform/sys/Zlib.h"

#ifndef OMBRELUNE_SAVE_KEY
#error "OMBRELUNE_SAVE_KEY must be defined by the build"
#endif

namespace {

// The cipher key is a build setting; it is never printed.
constexpr std::string_view KEY = OMBRELUNE_SAVE_KEY;
static_assert(KEY.size() == 32, "the save key has 32 characters");

bool isWindows()
{
    return pf::sys::Env::systemName() == "Windows";
}

std::string_view separators()
{
    return isWindows() ? "/\\" : "/";
}

// Everything before the last separator; "" when there is none.
std::string folderOf(const std::string& path)
{
    const std::size_t cut = path.find_last_of(separators());
    return cut == std::string::npos ? std::string() : path.substr(0, cut);
}

// A path that names no folder to create: empty, only separators, or a drive ("C:").
bool isRoot(std::string_view folder)
{
    if (folder.find_first_not_of(separators()) == std::string_view::npos)
        return true;
    return isWindows() && folder.size() == 2 && folder[1] == ':';
}

// A saved game is a few kilobytes; a damaged file that inflates past this is no save file,
// and reading it whole would only exhaust the memory.
constexpr std::size_t INFLATED_LIMIT = std::size_t{16} << 20;
// Nor is a file larger than this one that cannot be read, like a pipe or a device: the save
// is taken only from a regular file, so start-up never waits on it nor reads without end.
constexpr std::size_t FILE_LIMIT = std::size_t{4} << 20;

// A save killed between writing its temporary file and renaming it leaves that file
// beside the save file; once a later save has succeeded it goes. A failure here only warns.
void removeLeftovers(const std::string& path)
{
    try {
        pf::sys::Files::removeLeftoverTemporaries(path);
    } catch (const pf::Failure& failure) {
        pf::sys::trace("SharedObject", __LINE__, "Leftover save files not removed: " + failure.text());
    }
}

pf::sys::NullableText userFolder(const char* variable)
{
    pf::sys::NullableText value = pf::sys::Env::variable(variable);
    if (value && value->empty())
        return std::nullopt;
    return value;
}

}  // namespace

std::string SharedObject::getFilePath(const std::string& name, const pf::sys::NullableText&)
{
    const std::string system = pf::sys::Env::systemName();
    if (system == "Mac" || system == "Linux") {
        if (const pf::sys::NullableText home = userFolder("HOME"))
            return *home + "/.config/quarnvale_masks/" + name + ".sol";
    } else if (system == "Windows") {
        if (const pf::sys::NullableText appData = userFolder("AppData"))
            return *appData + "/QuarnVale/ombrelune" + name + ".sol";
    }
    return oldFilePath(name);
}

std::string SharedObject::oldFilePath(const std::string& name)
{
    return NME::getPath() + "sharedobjects/" + name + ".sol";
}

bool SharedObject::checkDir(const std::string& path)
{
    if (path.empty())
        return false;
    if (pf::sys::Files::exists(path))
        return true;
    const std::string folder = folderOf(path);
    if (isRoot(folder) || pf::sys::Files::exists(folder))
        return false;
    checkDir(folder);
    pf::sys::Files::createDirectory(folder);
    return false;
}

std::string SharedObject::encode(std::string_view data, std::string_view key)
{
    const std::string serialized = pf::sys::Serializer::run(pf::sys::Value(data));
    return pf::sys::deflate(Tea::encrypt(serialized, key), COMP_LEVEL);
}

pf::sys::Value SharedObject::decode(std::string_view bytes, std::string_view key)
{
    return pf::sys::Unserializer::run(Tea::decrypt(pf::sys::inflate(bytes, INFLATED_LIMIT), key));
}

void SharedObject::save(const std::string& name, const std::string& data, bool encrypt)
{
    const std::string bytes = encrypt ? encode(data, KEY) : pf::sys::Serializer::run(pf::sys::Value(data));
    const std::string path = getFilePath(name);
    if (!pf::sys::Files::leadsNowhere(path))
        checkDir(path);
    pf::sys::Files::writeAtomic(path, bytes);
    removeLeftovers(path);
}

std::optional<pf::sys::Value> SharedObject::restore(const std::string& name, bool encrypt)
{
    const std::optional<std::string> bytes = readFile(name);
    if (!bytes)
        return std::nullopt;
    return decodeFile(*bytes, encrypt);
}

std::optional<std::string> SharedObject::readFile(const std::string& name)
{
    const std::string path = getFilePath(name);
    // Players may keep their save, or its folder, elsewhere through a link: it is read and
    // written there. One that leads into a folder that is not there (a drive not mounted) is a
    // save that cannot be read now, not a missing one: the read below says why, and nothing is
    // made in its place or where it leads.
    if (!pf::sys::Files::leadsNowhere(path) && !checkDir(path))
        return std::nullopt;
    return pf::sys::Files::readRegular(path, FILE_LIMIT);
}

pf::sys::Value SharedObject::decodeFile(std::string_view bytes, bool encrypt)
{
    return encrypt ? decode(bytes, KEY) : pf::sys::Unserializer::run(bytes);
}

void SharedObject::clear(const std::string& name)
{
    const std::string path = getFilePath(name);
    if (pf::sys::Files::exists(path))
        pf::sys::Files::deleteFile(path);
}

void SharedObject::fixSave(const std::string& name, const pf::sys::NullableText&)
{
    const std::string from = oldFilePath(name);
    const std::string to = getFilePath(name);
    if (to == from || pf::sys::Files::exists(to) || !pf::sys::Files::exists(from))
        return;
    checkDir(to);
    pf::sys::Files::writeAtomic(to, pf::sys::Files::readRegular(from, FILE_LIMIT));
}
