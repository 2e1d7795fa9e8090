// levelsolve: finds the fastest winning play of every level of level catalogues
// and prints it with the countdown it must beat on easy and medium (hard has
// medium's countdown).
//   levelsolve [--check] [--compare REPORT] FILE...
// Files named rainbow.chap or shadow.chap are bonus labyrinths, played without
// countdown.
// --check: exit 1 when a level cannot be won in time on easy or medium, naming
// it and why.
// --compare: exit 1 when REPORT differs from the printed report.
#include <cstdio>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "SolveReport.h"
#include "platform/sys/Failure.h"
#include "platform/sys/Files.h"

int main(int argc, char** argv)
{
    bool check = false;
    std::optional<std::string> compare;
    std::vector<std::string> files;
    for (int at = 1; at < argc; ++at) {
        const std::string argument = argv[at];
        if (argument == "--check") {
            check = true;
        } else if (argument == "--compare" && at + 1 < argc) {
            compare = argv[++at];
        } else if (argument.starts_with("--")) {
            std::fprintf(stderr, "levelsolve: unknown option %s\n", argument.c_str());
            return 2;
        } else {
            files.push_back(argument);
        }
    }
    if (files.empty()) {
        std::fprintf(stderr, "usage: levelsolve [--check] [--compare REPORT] FILE...\n");
        return 2;
    }
    std::string report;
    std::vector<std::string> failures;
    for (const std::string& file : files) {
        const std::string name = std::filesystem::path(file).filename().string();
        const bool bonus = name == "rainbow.chap" || name == "shadow.chap";
        try {
            const auto levels = levelsolve::SolveReport::solveCatalogue(pf::sys::Files::readText(file), bonus);
            report += levelsolve::SolveReport::describe(name, levels);
            for (std::string& failure : levelsolve::SolveReport::failures(name, levels)) {
                failures.push_back(std::move(failure));
            }
        } catch (const pf::Failure& failure) {
            failures.push_back(name + ": " + failure.text());
        }
    }
    std::fputs(report.c_str(), stdout);
    int status = 0;
    if (check) {
        for (const std::string& failure : failures) {
            std::fprintf(stderr, "%s\n", failure.c_str());
        }
        status = failures.empty() ? 0 : 1;
    }
    if (compare) {
        std::string committed;
        try {
            committed = pf::sys::Files::readText(*compare);
        } catch (const pf::Failure& failure) {
            std::fprintf(stderr, "%s: %s\n", compare->c_str(), failure.text().c_str());
            return 1;
        }
        if (committed != report) {
            std::fprintf(stderr,
                         "%s differs from the solver's report; build the "
                         "levelsolve_update target\n",
                         compare->c_str());
            status = 1;
        }
    }
    return status;
}
