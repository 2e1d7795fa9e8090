#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace pf::sys {

// Whole-file access and folders. Relative paths are taken from the working folder (the
// faked one in tests, see Env). Every failure throws pf::Failure naming the path; those of
// readRegular, writeAtomic and followLinks also name where it leads when links are on its way.
class Files
{
public:
    static std::string readText(const std::string& path);
    static std::vector<std::uint8_t> readBytes(const std::string& path);
    // The bytes of a regular file (a link to one is followed) of at most `limit` bytes.
    // Anything else fails at once, saying why: a folder, a pipe or a device is never waited
    // on nor read without end.
    static std::string readRegular(const std::string& path, std::size_t limit);

    // Creates or replaces the file.
    static void write(const std::string& path, std::string_view content);
    static void write(const std::string& path, std::span<const std::uint8_t> content);

    // Writes a temporary file in the same folder, flushes it to the disk, renames it over
    // `path` and flushes the folder, so `path` holds either the old or the new content, never
    // a part. The temporary file's name carries the writer's process id. A symbolic link at
    // `path` stays: the file it leads to is written, its temporary file beside it. Like
    // readRegular, it replaces only a regular file: anything else there fails the write and
    // stays as it is.
    static void writeAtomic(const std::string& path, std::string_view content);
    // Deletes the temporary files of writeAtomic for `path` that a killed writer left: those
    // of processes no longer running (and this one's). Another running writer's stay.
    static void removeLeftoverTemporaries(const std::string& path);
    // Where `path` leads: every symbolic link on its way, its own or a folder's, followed (a
    // relative one from its own folder), "." and ".." worked out; `path` itself when no link is
    // on its way. That end need not exist. A loop of links, or a folder on the way that may
    // not be searched, fails as a read of `path`.
    static std::string followLinks(const std::string& path);
    // Whether `path` cannot be reached: a link on its way leads into a folder that is not there
    // (a drive not mounted), or the way cannot be followed. A missing file in a folder that is
    // there, or folders missing from the path as written, can still be made: not nowhere.
    static bool leadsNowhere(const std::string& path);

    // Adds to the end of the file, creating it when missing.
    static void append(const std::string& path, std::string_view content);

    static void deleteFile(const std::string& path);
    static void rename(const std::string& from, const std::string& to);  // replaces `to`

    // Names (without folder) of the entries of a folder, files and folders alike, sorted
    // byte-wise so every run lists them in the same order; "." and ".." are left out.
    static std::vector<std::string> list(const std::string& path);

    static bool exists(const std::string& path);
    static bool isDirectory(const std::string& path);

    // Creates the folder and any missing parent; a folder already there is fine.
    static void createDirectory(const std::string& path);

    // Absolute path with "." and ".." worked out (symbolic links are not followed), without
    // a trailing separator; fullPath(".") is the working folder.
    static std::string fullPath(const std::string& path);
};

}  // namespace pf::sys
