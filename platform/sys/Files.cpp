#include "platform/sys/Files.h"

#include "platform/sys/Env.h"
#include "platform/sys/Failure.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>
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

[[noreturn]] void fail(std::string_view action, const std::string& path, const std::string& reason)
{
    throw Failure("Files: cannot " + std::string(action) + " \"" + path + "\" (" + reason + ")");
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
        failErrno("read", path);
    const Descriptor file(fd);
    struct stat info
    {};
    if (::fstat(file.get(), &info) != 0)
        failErrno("read", path);
    if (S_ISDIR(info.st_mode))
        fail("read", path, "it is a folder");
    if (!S_ISREG(info.st_mode))
        fail("read", path, "it is no regular file");
    const std::string tooLarge = "it is larger than " + std::to_string(limit) + " bytes";
    if (static_cast<std::uintmax_t>(info.st_size) > limit)
        fail("read", path, tooLarge);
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
            failErrno("read", path);
        if (got == 0)
            break;
        filled += static_cast<std::size_t>(got);
    }
    if (filled > limit)
        fail("read", path, tooLarge);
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

void syncFolder(const fs::path& folder, const std::string& path)
{
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        failErrno("sync the folder of", path);
    const int synced = ::fsync(fd);
    const int error = errno;
    ::close(fd);
    if (synced != 0)
        fail("sync the folder of", path, std::strerror(error));
}

// The system's own bound on a chain of links.
constexpr int MAX_LINKS = 40;

std::string endOfLinks(const std::string& path, std::string_view action)
{
    fs::path current(path);
    for (int links = 0;; ++links) {
        struct stat info
        {};
        if (::lstat(resolve(current.string()).c_str(), &info) != 0) {
            if (errno == ENOENT)
                return current.string();
            failErrno(action, path);
        }
        if (!S_ISLNK(info.st_mode))
            return current.string();
        if (links == MAX_LINKS)
            fail(action, path, std::strerror(ELOOP));
        std::error_code error;
        const fs::path next = fs::read_symlink(resolve(current.string()), error);
        if (error)
            fail(action, path, error.message());
        current = next.is_absolute() ? next : current.parent_path() / next;
    }
}

}  // namespace

std::string Files::followLinks(const std::string& path)
{
    return endOfLinks(path, "read");
}

void Files::writeAtomic(const std::string& path, std::string_view content)
{
    // Renaming onto a link would replace it: the player's file elsewhere would stop being written.
    const fs::path target = resolve(endOfLinks(path, "write"));
    const fs::path folder = target.has_parent_path() ? target.parent_path() : fs::path(".");
    // Named after the writer, so that another copy of the game never takes it for a leftover.
    std::string temporary =
        (folder / ("." + target.filename().string() + "." + std::to_string(::getpid()) + ".XXXXXX")).string();
    const int fd = ::mkstemp(temporary.data());
    if (fd < 0)
        failErrno("write", path);
    int error = 0;
    if (!writeFully(fd, content) || ::fsync(fd) != 0)
        error = errno;
    if (::close(fd) != 0 && error == 0)
        error = errno;
    if (error != 0) {
        ::unlink(temporary.c_str());
        fail("write", path, std::strerror(error));
    }
    if (std::rename(temporary.c_str(), target.c_str()) != 0) {
        error = errno;
        ::unlink(temporary.c_str());
        fail("write", path, std::strerror(error));
    }
    // The rename lives in the folder: without this a power cut may bring the old file back.
    syncFolder(folder, path);
}

void Files::removeLeftoverTemporaries(const std::string& path)
{
    const fs::path target = resolve(endOfLinks(path, "list the folder of"));
    const fs::path folder = target.has_parent_path() ? target.parent_path() : fs::path(".");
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
