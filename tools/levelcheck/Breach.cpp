/*
 * Formats a Breach as one line of text, joining the parts that are known with commas.
 */
#include "Breach.h"

namespace levelcheck {

std::string describe(const std::string& file, const Breach& breach)
{
    std::string where;
    // Only the first part goes in without a comma: chapter "2" and row 1 give "file: chapter 2,
    // row 1: message", and no part gives "file: message".
    const auto add = [&where](const std::string& part) { where += where.empty() ? part : ", " + part; };
    if (!breach.chapter.empty()) {
        add("chapter " + breach.chapter);
    }
    if (!breach.level.empty()) {
        add("level " + breach.level);
    }
    if (breach.row > 0) {
        add("row " + std::to_string(breach.row));
    }
    if (breach.place > 0) {
        add("place " + std::to_string(breach.place));
    }
    return file + ": " + (where.empty() ? "" : where + ": ") + breach.message;
}

}  // namespace levelcheck
