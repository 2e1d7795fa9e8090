/*
 * Small string helpers over string_view: trimming ASCII blanks at both ends, splitting on a
 * delimiter, and replacing every occurrence by splitting and joining.
 */
#include "platform/sys/Text.h"

namespace pf::sys {

namespace {

bool isBlank(char c)
{
    return (c >= 9 && c <= 13) || c == ' ';
}

}  // namespace

std::string_view trimmed(std::string_view s)
{
    std::size_t begin = 0;
    std::size_t end = s.size();
    while (begin < end && isBlank(s[begin]))
        ++begin;
    // The end > begin bound stops an all-blank input at an empty view.
    while (end > begin && isBlank(s[end - 1]))
        --end;
    return s.substr(begin, end - begin);
}

std::string trim(std::string_view s)
{
    return std::string(trimmed(s));
}

std::vector<std::string> split(std::string_view s, std::string_view delimiter)
{
    std::vector<std::string> pieces;
    // An empty delimiter gives one piece per byte and none for ""; a real delimiter always gives
    // at least one piece, so "a,,b" on "," gives three.
    if (delimiter.empty()) {
        for (char c : s)
            pieces.emplace_back(1, c);
        return pieces;
    }
    std::size_t from = 0;
    for (;;) {
        const std::size_t at = s.find(delimiter, from);
        if (at == std::string_view::npos) {
            pieces.emplace_back(s.substr(from));
            return pieces;
        }
        pieces.emplace_back(s.substr(from, at - from));
        from = at + delimiter.size();
    }
}

std::string replace(std::string_view s, std::string_view sub, std::string_view by)
{
    // An empty sub therefore puts by between bytes: replace("ab", "", "-") gives "a-b".
    const std::vector<std::string> pieces = split(s, sub);
    std::string joined;
    for (std::size_t i = 0; i < pieces.size(); ++i) {
        if (i > 0)
            joined += by;
        joined += pieces[i];
    }
    return joined;
}

}  // namespace pf::sys
