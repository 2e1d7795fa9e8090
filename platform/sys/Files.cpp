#include "platform/sys/Files.h"

#include "platform/sys/Env.h"
#include "platform/sys/Failure.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <deque>
#include <fcntl.h>
#include <filesystem>
#include <memory>
#include <optional>
#include <sys/stat.h>
#include <system_error>
#include <unistd.h>

namespace fs = std::filesystem;

namespace pf::sys {

namespace {

fs::path resolve(const std::string& path)
{
    const fs::path given(path);
    if (given.is_relative() && Env::workingDirectoryFaked())
        return fs::path(Env::workingDirectory()) / given;
    return given;
}

std::string quoted(const std::string& path)
{
    return "\"" + path + "\"";
}

// `subject` is the quoted path, and where it leads when links are on its way.
[[noreturn]] void failNamed(std::string_view action, const std::string& subject, const std::string& reason)
{
    throw Failure("Files: cannot " + std::string(action) + " " + subject + " (" + reason + ")");
}

[[noreturn]] void fail(std::string_view action, const std::string& path, const std::string& reason)
{
    failNamed(action, quoted(path), reason);
}

[[noreturn]] void failErrno(std::string_view action, const std::string& path)
{
    fail(action, path, std::strerror(errno));
}

struct CloseFile
{
    void operator()(std::FILE* file) const { std::fclose(file); }
};
using FileHandle = std::unique_ptr<std::FILE, CloseFile>;

// A path the system refuses (too long, a loop of links) is no folder; opening it then
// fails with the system's reason.
bool isFolder(const std::string& path)
{
    std::error_code ignored;
    return fs::is_directory(resolve(path), ignored);
}

// Peeks one byte ahead without taking it.
bool moreToRead(std::FILE* file)
{
    return !std::ferror(file) && std::ungetc(std::fgetc(file), file) != EOF;
}

// The whole file in one read into a buffer of its size, so nothing is copied again after.
template <class Buffer> Buffer readAll(const std::string& path)
{
    // A folder is told from its status once open, so reading a file asks the system once;
    // a folder that will not open is told apart only then.
    FileHandle file(std::fopen(resolve(path).c_str(), "rb"));
    if (!file) {
        const int reason = errno;
        if (isFolder(path))
            fail("read", path, "it is a folder");
        errno = reason;
        failErrno("read", path);
    }
    struct stat info
    {};
    const bool known = ::fstat(::fileno(file.get()), &info) == 0;
    if (known && S_ISDIR(info.st_mode))
        fail("read", path, "it is a folder");
    Buffer content;
    if (known && info.st_size > 0)
        content.resize(static_cast<std::size_t>(info.st_size));
    std::size_t filled = content.empty() ? 0 : std::fread(content.data(), 1, content.size(), file.get());
    // A file that grew since, or a special file that reports no size, is read on in chunks.
    constexpr std::size_t chunk = 65536;
    while (filled == content.size() && moreToRead(file.get())) {
        content.resize(filled + chunk);
        filled += std::fread(content.data() + filled, 1, chunk, file.get());
    }
    if (std::ferror(file.get()))
        failErrno("read", path);
    content.resize(filled);
    return content;
}

// Closes a descriptor when it goes.
class Descriptor
{
public:
    explicit Descriptor(int fd) : fd_(fd) {}
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    ~Descriptor() { ::close(fd_); }
    int get() const { return fd_; }

private:
    int fd_;
};

void writeWithMode(const std::string& path, std::string_view content, const char* mode, std::string_view action)
{
    FileHandle file(std::fopen(resolve(path).c_str(), mode));
    if (!file)
        failErrno(action, path);
    // An empty vector's data() may be null, which fwrite must not get even for no bytes.
    if (!content.empty() && std::fwrite(content.data(), 1, content.size(), file.get()) != content.size())
        failErrno(action, path);
    if (std::fclose(file.release()) != 0)
        failErrno(action, path);
}

// Writes all of `content` to `fd`, going on after short writes.
bool writeFully(int fd, std::string_view content)
{
    while (!content.empty()) {
        const ssize_t written = ::write(fd, content.data(), content.size());
        if (written < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        content.remove_prefix(static_cast<std::size_t>(written));
    }
    return true;
}

std::string_view asText(std::span<const std::uint8_t> bytes)
{
    return {reinterpret_cast<const char*>(bytes.data()), bytes.size()};
}

// The system's own bound on the links met on one path.
constexpr int MAX_LINKS = 40;

// A path as the system follows it: every link on its way, its own or a folder's, taken for what
// it leads to (a relative one from its own folder), "." and ".." worked out against real folders.
struct Way
{
    // Where the path leads; from a missing entry on, the rest as written. Past the bound on
    // links, where the first link leads.
    fs::path end;
    int links = 0;
    // Why the way could not be followed (a loop, a folder that may not be searched), or 0.
    int error = 0;
    // A link leads into a folder that is not there (a drive not mounted).
    bool intoNowhere = false;
};

Way follow(const std::string& path)
{
    Way way;
    std::error_code ignored;
    const fs::path start = fs::absolute(resolve(path), ignored);
    // What is left to walk, each part marked when a link's text named it.
    std::deque<std::pair<fs::path, bool>> rest;
    for (const fs::path& part : start.relative_path())
        rest.emplace_back(part, false);
    way.end = start.root_path();
    // What cannot be followed is only named, as written.
    const auto stopAt = [&](const fs::path& entry) {
        way.end = entry;
        for (const auto& [part, named] : rest)
            way.end /= part;
        return way;
    };
    std::optional<fs::path> firstLeap;
    while (!rest.empty()) {
        const auto [part, named] = rest.front();
        rest.pop_front();
        if (part.empty() || part == ".")
            continue;
        if (part == "..") {
            way.end = way.end.parent_path();
            continue;
        }
        const fs::path entry = way.end / part;
        struct stat info
        {};
        if (::lstat(entry.c_str(), &info) != 0) {
            if (errno == ENOENT)
                way.intoNowhere = named && !rest.empty();
            else
                way.error = errno;
            return stopAt(entry);
        }
        if (!S_ISLNK(info.st_mode)) {
            // As the system, nothing is found under a file, not even "..".
            if (!S_ISDIR(info.st_mode) && !rest.empty()) {
                way.error = ENOTDIR;
                return stopAt(entry);
            }
            way.end = entry;
            continue;
        }
        if (++way.links > MAX_LINKS) {
            way.error = ELOOP;
            way.end = firstLeap.value_or(entry);
            return way;
        }
        std::error_code error;
        const fs::path text = fs::read_symlink(entry, error);
        if (error) {
            way.error = error.value();
            return stopAt(entry);
        }
        if (!firstLeap)
            firstLeap = (way.end / text).lexically_normal();
        if (text.is_absolute())
            way.end = text.root_path();
        std::deque<std::pair<fs::path, bool>> leaps;
        for (const fs::path& leap : text.relative_path())
            leaps.emplace_back(leap, true);
        rest.insert(rest.begin(), leaps.begin(), leaps.end());
    }
    return way;
}

// The path as a failure names it, with where it leads when links are on its way.
std::string subject(const std::string& path, const Way& way)
{
    return way.links == 0 ? quoted(path) : quoted(path) + ", which leads to " + quoted(way.end.string());
}

[[noreturn]] void failFollowed(std::string_view action, const std::string& path, const std::string& reason)
{
    failNamed(action, subject(path, follow(path)), reason);
}

// Why a file of this kind is no file to read whole or to replace; nothing for a regular file.
std::optional<std::string> notRegular(mode_t mode)
{
    if (S_ISDIR(mode))
        return "it is a folder";
    if (!S_ISREG(mode))
        return "it is no regular file";
    return std::nullopt;
}

}  // namespace

std::string Files::readText(const std::string& path)
{
    return readAll<std::string>(path);
}

std::vector<std::uint8_t> Files::readBytes(const std::string& path)
{
    return readAll<std::vector<std::uint8_t>>(path);
}

std::string Files::readRegular(const std::string& path, std::size_t limit)
{
    // Opened without waiting: a pipe with no writer is told from its status, not waited on.
    const int fd = ::open(resolve(path).c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        failFollowed("read", path, std::strerror(errno));
    const Descriptor file(fd);
    struct stat info
    {};
    if (::fstat(file.get(), &info) != 0)
        failFollowed("read", path, std::strerror(errno));
    if (const std::optional<std::string> why = notRegular(info.st_mode))
        failFollowed("read", path, *why);
    const std::string tooLarge = "it is larger than " + std::to_string(limit) + " bytes";
    if (static_cast<std::uintmax_t>(info.st_size) > limit)
        failFollowed("read", path, tooLarge);
    // One byte more than the limit allows tells a file that grew since its status.
    std::string content(static_cast<std::size_t>(info.st_size) + 1, '\0');
    std::size_t filled = 0;
    while (filled <= limit) {
        if (filled == content.size())
            content.resize(std::min(content.size() * 2, limit + 1));
        const ssize_t got = ::read(file.get(), content.data() + filled, content.size() - filled);
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0)
            failFollowed("read", path, std::strerror(errno));
        if (got == 0)
            break;
        filled += static_cast<std::size_t>(got);
    }
    if (filled > limit)
        failFollowed("read", path, tooLarge);
    content.resize(filled);
    return content;
}

void Files::write(const std::string& path, std::string_view content)
{
    writeWithMode(path, content, "wb", "write");
}

void Files::write(const std::string& path, std::span<const std::uint8_t> content)
{
    write(path, asText(content));
}

namespace {

// A temporary file of writeAtomic: "." + file name + "." + the writer's process id + "." and
// six letters or digits. Nothing when `name` is not one for `file`.
std::optional<long> temporaryWriter(std::string_view name, std::string_view file)
{
    constexpr std::size_t SUFFIX = 6;
    if (name.size() < file.size() + 2 || name[0] != '.' || name.substr(1, file.size()) != file ||
        name[file.size() + 1] != '.')
        return std::nullopt;
    name.remove_prefix(file.size() + 2);
    const std::size_t dot = name.find('.');
    if (dot == 0 || dot == std::string_view::npos || dot > 9 || name.size() != dot + 1 + SUFFIX)
        return std::nullopt;
    long pid = 0;
    for (char c : name.substr(0, dot)) {
        if (c < '0' || c > '9')
            return std::nullopt;
        pid = pid * 10 + (c - '0');
    }
    for (char c : name.substr(dot + 1)) {
        if (!std::isalnum(static_cast<unsigned char>(c)))
            return std::nullopt;
    }
    return pid;
}

// Whether the process may still be writing: it exists (or we may not ask it). This process
// writes one file at a time, so its own leftovers are finished.
bool mayBeWriting(long pid)
{
    if (pid <= 0)
        return false;
    if (pid == static_cast<long>(::getpid()))
        return false;
    return ::kill(static_cast<pid_t>(pid), 0) == 0 || errno != ESRCH;
}

void syncFolder(const fs::path& folder, const std::string& subject)
{
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        failNamed("sync the folder of", subject, std::strerror(errno));
    const int synced = ::fsync(fd);
    const int error = errno;
    ::close(fd);
    if (synced != 0)
        failNamed("sync the folder of", subject, std::strerror(error));
}

// Where `path` lands: the end of the links on its way, or `path` itself. A way that cannot be
// followed fails `action`.
fs::path landing(const std::string& path, const Way& way, std::string_view action)
{
    if (way.error != 0)
        failNamed(action, subject(path, way), std::strerror(way.error));
    return way.links == 0 ? resolve(path) : way.end;
}

fs::path folderOf(const fs::path& file)
{
    return file.has_parent_path() ? file.parent_path() : fs::path(".");
}

}  // namespace

std::string Files::followLinks(const std::string& path)
{
    const Way way = follow(path);
    const fs::path end = landing(path, way, "read");
    // A path without links is given back as written, not taken from the working folder.
    return way.links == 0 ? path : end.string();
}

bool Files::leadsNowhere(const std::string& path)
{
    const Way way = follow(path);
    return way.error != 0 || way.intoNowhere;
}

void Files::writeAtomic(const std::string& path, std::string_view content)
{
    // Renaming onto a link would replace it: the player's file elsewhere would stop being written.
    const Way way = follow(path);
    const std::string named = subject(path, way);
    const fs::path target = landing(path, way, "write");
    const fs::path folder = folderOf(target);
    // Named after the writer, so that another copy of the game never takes it for a leftover.
    std::string temporary =
        (folder / ("." + target.filename().string() + "." + std::to_string(::getpid()) + ".XXXXXX")).string();
    const int fd = ::mkstemp(temporary.data());
    if (fd < 0)
        failNamed("write", named, std::strerror(errno));
    int error = 0;
    if (!writeFully(fd, content) || ::fsync(fd) != 0)
        error = errno;
    if (::close(fd) != 0 && error == 0)
        error = errno;
    if (error != 0) {
        ::unlink(temporary.c_str());
        failNamed("write", named, std::strerror(error));
    }
    // Like the read, the write takes only a regular file: a pipe or a device put in its place
    // stays as it is.
    struct stat info
    {};
    if (::lstat(target.c_str(), &info) == 0) {
        if (const std::optional<std::string> why = notRegular(info.st_mode)) {
            ::unlink(temporary.c_str());
            failNamed("write", named, *why);
        }
    }
    if (std::rename(temporary.c_str(), target.c_str()) != 0) {
        error = errno;
        ::unlink(temporary.c_str());
        failNamed("write", named, std::strerror(error));
    }
    // The rename lives in the folder: without this a power cut may bring the old file back.
    syncFolder(folder, named);
}

void Files::removeLeftoverTemporaries(const std::string& path)
{
    const fs::path target = landing(path, follow(path), "list the folder of");
    const fs::path folder = folderOf(target);
    const std::string file = target.filename().string();
    std::error_code error;
    fs::directory_iterator entries(folder, error);
    if (error)
        fail("list", folder.string(), error.message());
    for (const fs::directory_entry& entry : entries) {
        const std::string name = entry.path().filename().string();
        const std::optional<long> writer = temporaryWriter(name, file);
        if (!writer || mayBeWriting(*writer) || entry.is_directory(error))
            continue;
        if (::unlink(entry.path().c_str()) != 0 && errno != ENOENT)
            failErrno("delete", entry.path().string());
    }
}

void Files::append(const std::string& path, std::string_view content)
{
    writeWithMode(path, content, "ab", "append to");
}

void Files::deleteFile(const std::string& path)
{
    if (isFolder(path))
        fail("delete", path, "it is a folder");
    if (std::remove(resolve(path).c_str()) != 0)
        failErrno("delete", path);
}

void Files::rename(const std::string& from, const std::string& to)
{
    if (std::rename(resolve(from).c_str(), resolve(to).c_str()) != 0)
        fail("rename", from, std::string(std::strerror(errno)) + ", to \"" + to + "\"");
}

std::vector<std::string> Files::list(const std::string& path)
{
    std::error_code error;
    fs::directory_iterator entries(resolve(path), error);
    if (error)
        fail("list", path, error.message());
    std::vector<std::string> names;
    for (const fs::directory_entry& entry : entries)
        names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

bool Files::exists(const std::string& path)
{
    std::error_code error;
    return fs::exists(resolve(path), error);
}

bool Files::isDirectory(const std::string& path)
{
    std::error_code error;
    return fs::is_directory(resolve(path), error);
}

void Files::createDirectory(const std::string& path)
{
    std::error_code error;
    fs::create_directories(resolve(path), error);
    if (error)
        fail("create the folder", path, error.message());
    if (!fs::is_directory(resolve(path)))
        fail("create the folder", path, "a file is in the way");
}

std::string Files::fullPath(const std::string& path)
{
    fs::path given = resolve(path);
    if (given.is_relative())
        given = fs::path(Env::workingDirectory()) / given;
    std::string text = given.lexically_normal().string();
    while (text.size() > 1 && text.back() == '/')
        text.pop_back();
    return text;
}

}  // namespace pf::sys
