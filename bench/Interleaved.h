// Interleaved A/B timing: both sides run in alternation, so a load spike or a frequency change
// on a shared machine hits both alike and the per-round ratio stays steady where two separate
// runs one after the other would swing.
#pragma once

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <ctime>
#include <ios>
#include <ostream>
#include <string_view>
#include <vector>

namespace bench {

struct RatioReport
{
    double median = 0, q1 = 0, q3 = 0;
    int rounds = 0;
    double cpuSecondsA = 0, cpuSecondsB = 0;
    double loadAverage = 0;
};

namespace detail {

inline double processCpuSeconds()
{
    timespec now{};
    ::clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

// Linear interpolation between the closest ranks of a sorted, non-empty sample.
inline double quantile(const std::vector<double>& sorted, double q)
{
    const double position = q * static_cast<double>(sorted.size() - 1);
    const auto below = static_cast<std::size_t>(position);
    const std::size_t above = std::min(below + 1, sorted.size() - 1);
    const double weight = position - static_cast<double>(below);
    return sorted[below] * (1 - weight) + sorted[above] * weight;
}

// What one call cost: the ratio is taken of costSeconds (its wall time, or the CPU time the
// caller measured); cpuSeconds add up per side.
struct Timed
{
    double costSeconds = 0;
    double cpuSeconds = 0;
};

template <class F> Timed timeOnce(F& call)
{
    const double cpuStart = processCpuSeconds();
    const auto start = std::chrono::steady_clock::now();
    call();
    const auto end = std::chrono::steady_clock::now();
    return {std::chrono::duration<double>(end - start).count(), processCpuSeconds() - cpuStart};
}

}  // namespace detail

// Runs a() and b() alternately `rounds` times (order swapped every round so neither always goes
// first); each call answers what it cost, a detail::Timed. Reports the median and quartiles of
// cost(a)/cost(b) per round, the CPU seconds each side spent, and the 1-minute load average at the end.
template <class A, class B> RatioReport interleaveCosts(int rounds, A&& a, B&& b)
{
    RatioReport report;
    std::vector<double> ratios;
    ratios.reserve(static_cast<std::size_t>(std::max(rounds, 0)));
    for (int round = 0; round < rounds; ++round) {
        detail::Timed first, second;
        if (round % 2 == 0) {
            first = a();
            second = b();
        } else {
            second = b();
            first = a();
        }
        report.cpuSecondsA += first.cpuSeconds;
        report.cpuSecondsB += second.cpuSeconds;
        // A call below the clock's resolution gives no ratio; it is left out rather than counted as infinite.
        if (second.costSeconds > 0)
            ratios.push_back(first.costSeconds / second.costSeconds);
    }
    report.rounds = static_cast<int>(ratios.size());
    if (!ratios.empty()) {
        std::sort(ratios.begin(), ratios.end());
        report.q1 = detail::quantile(ratios, 0.25);
        report.median = detail::quantile(ratios, 0.5);
        report.q3 = detail::quantile(ratios, 0.75);
    }
    double load[1] = {0};
    if (::getloadavg(load, 1) == 1)
        report.loadAverage = load[0];
    return report;
}

// The same on the steady clock: each call of a() and b() timed from start to end, with the
// process CPU time it spent.
template <class A, class B> RatioReport interleave(int rounds, A&& a, B&& b)
{
    return interleaveCosts(
        rounds, [&] { return detail::timeOnce(a); }, [&] { return detail::timeOnce(b); });
}

// The same on CPU time: each call answers the CPU seconds it cost (a child process's, say),
// and the ratio is of those.
template <class A, class B> RatioReport interleaveCpu(int rounds, A&& a, B&& b)
{
    return interleaveCosts(
        rounds,
        [&] {
            const double cpu = a();
            return detail::Timed{cpu, cpu};
        },
        [&] {
            const double cpu = b();
            return detail::Timed{cpu, cpu};
        });
}

inline void print(std::ostream& out, std::string_view name, const RatioReport& report)
{
    const std::ios_base::fmtflags flags = out.flags();
    const std::streamsize precision = out.precision();
    out << std::fixed;
    out.precision(3);
    out << name << ": ratio A/B median " << report.median << " (q1 " << report.q1 << ", q3 " << report.q3 << ") over "
        << report.rounds << " rounds; cpu A " << report.cpuSecondsA << " s, B " << report.cpuSecondsB << " s; load "
        << report.loadAverage << '\n';
    out.flags(flags);
    out.precision(precision);
}

}  // namespace bench
