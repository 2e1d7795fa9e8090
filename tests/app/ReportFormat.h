#pragma once

#include <cctype>
#include <optional>
#include <string>
#include <string_view>

// The failure text of an error report "--------------- YYYY-MM-DD hh:mm:ss-----------------\n"
// + failure + "\n" + (no stack) + "\n\n"; nothing when the text is not such a report.
inline std::optional<std::string> failureOfReport(std::string_view report)
{
    constexpr std::string_view head = "--------------- ";
    constexpr std::string_view afterDate = "-----------------\n";
    constexpr std::string_view date = "dddd-dd-dd dd:dd:dd";
    if (!report.starts_with(head))
        return std::nullopt;
    report.remove_prefix(head.size());
    if (report.size() < date.size())
        return std::nullopt;
    for (std::size_t i = 0; i < date.size(); ++i) {
        const bool digit = std::isdigit(static_cast<unsigned char>(report[i])) != 0;
        if (date[i] == 'd' ? !digit : report[i] != date[i])
            return std::nullopt;
    }
    report.remove_prefix(date.size());
    if (!report.starts_with(afterDate) || !report.ends_with("\n\n\n"))
        return std::nullopt;
    report.remove_prefix(afterDate.size());
    report.remove_suffix(3);
    if (report.find('\n') != std::string_view::npos)
        return std::nullopt;
    return std::string(report);
}
