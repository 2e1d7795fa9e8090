#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "platform/sys/Text.h"
#include "platform/sys/Value.h"

// One text stored per name in a per-user file: serialized, enciphered with Tea under the
// build's key, written as hexadecimal words and compressed. Writes are atomic.
class SharedObject
{
public:
    SharedObject() = delete;

    // Replaces the file for `name`, or the one its link leads to. Without the cipher the file
    // is the serialized text.
    static void save(const std::string& name, const std::string& data, bool encrypt = true);
    // The stored value; no value when there is no file (its folders are created then).
    // Throws the inflater's or the decoder's failure for a damaged file.
    static std::optional<pf::sys::Value> restore(const std::string& name, bool encrypt = true);
    // The two halves of restore: the file's bytes (no value when there is none; a file that
    // cannot be read, or that is no regular file or over a few MiB, fails with its path and
    // the reason), then the value they hold (a failure for damaged bytes). A link is followed
    // and kept, as by save; a link into a folder that is not there, or a loop, cannot be read.
    static std::optional<std::string> readFile(const std::string& name);
    static pf::sys::Value decodeFile(std::string_view bytes, bool encrypt = true);

    // By system: "HOME"/.config/quarnvale_masks/ on Mac and Linux, "AppData"/QuarnVale/ombrelune
    // (no separator before the name) on Windows, the program folder's sharedobjects/ otherwise
    // and wherever the user folder variable is unset or empty.
    static std::string getFilePath(const std::string& name, const pf::sys::NullableText& unused = std::nullopt);
    // True when `path` exists; otherwise creates the folders on the way to it and gives false.
    // Stops at the root and at an empty path.
    static bool checkDir(const std::string& path);
    static void clear(const std::string& name);
    static std::string oldFilePath(const std::string& name);
    // Copies a file from the old location to the new one when only the old one exists.
    static void fixSave(const std::string& name, const pf::sys::NullableText& unused = std::nullopt);

    // The file's bytes for `data` under `key`, and back.
    static std::string encode(std::string_view data, std::string_view key);
    static pf::sys::Value decode(std::string_view bytes, std::string_view key);

    // zlib level of the save file.
    static constexpr int COMP_LEVEL = 3;
};
