/*
 * Checks that a pack entry key is fit to become a path. It refuses an empty key, an embedded NUL,
 * a leading slash or backslash, a drive-letter colon, and any ".." piece between separators.
 */
#include "EntryKey.h"

bool isSafeEntryKey(std::string_view key)
{
    if (key.empty() || key.find('\0') != std::string_view::npos)
        return false;
    if (key.front() == '/' || key.front() == '\\')
        return false;
    if (key.size() >= 2 && key[1] == ':')  // a drive letter
        return false;
    std::size_t start = 0;
    // Splits on both '/' and '\\'. The last piece runs to the end of the key, so "a/.." and a bare
    // ".." are both caught.
    while (start <= key.size()) {
        const std::size_t end = key.find_first_of("/\\", start);
        const std::string_view piece =
            key.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start);
        if (piece == "..")
            return false;
        if (end == std::string_view::npos)
            break;
        start = end + 1;
    }
    return true;
}
