#include "platform/sys/Files.h"

#include "platform/sys/Env.h"
#include "platform/sys/Failure.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <memory>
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

struct CloseFile {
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

std::string readAll(const std::string& path)
{
    if (isFolder(path))
        fail("read", path, "it is a folder");
    FileHandle file(std::fopen(resolve(path).c_str(), "rb"));
    if (!file)
        failErrno("read", path);
    std::string content;
    char buffer[65536];
    for (;;) {
        const std::size_t got = std::fread(buffer, 1, sizeof buffer, file.get());
        content.append(buffer, got);
        if (got < sizeof buffer)
            break;
    }
    if (std::ferror(file.get()))
        failErrno("read", path);
    return content;
}

void writeWithMode(const std::string& path, std::string_view content, const char* mode, std::string_view action)
{
    FileHandle file(std::fopen(resolve(path).c_str(), mode));
    if (!file)
        failErrno(action, path);
    if (std::fwrite(content.data(), 1, content.size(), file.get()) != content.size())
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

} // namespace

std::string Files::readText(const std::string& path)
{
    return readAll(path);
}

std::vector<std::uint8_t> Files::readBytes(const std::string& path)
{
    const std::string content = readAll(path);
    return {content.begin(), content.end()};
}

void Files::write(const std::string& path, std::string_view content)
{
    writeWithMode(path, content, "wb", "write");
}

void Files::write(const std::string& path, std::span<const std::uint8_t> content)
{
    write(path, asText(content));
}

void Files::writeAtomic(const std::string& path, std::string_view content)
{
    const fs::path target = resolve(path);
    const fs::path folder = target.has_parent_path() ? target.parent_path() : fs::path(".");
    std::string temporary = (folder / ("." + target.filename().string() + ".XXXXXX")).string();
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

} // namespace pf::sys
