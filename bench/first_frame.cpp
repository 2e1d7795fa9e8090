// Start-up to the first presented frame: the game against the least SDL2 program
// (window, renderer, one present), both on SDL's dummy drivers, both ended by the same
// preloaded shim at their first present. The ratio is of the CPU time each child spent (user
// and system, from wait4), so the machine's load does not enter it; the wall time from fork
// to wait is printed beside. The game starts from its run folder with a fresh HOME, as
// play.sh starts it.
//
//   cmake --build build/ci --target bench_first_frame
//   taskset -c 3 build/ci/bench/bench_first_frame [rounds]
//
// Pin to one core: both programs then get the same core and the ratio holds on a loaded
// machine. Rounds default to 31 and alternate the two programs.

#include "bench/Interleaved.h"
#include "bench/first_frame/PresentedStatus.h"

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/time.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

struct Program
{
    std::string path;
    std::string folder;
};

// Fresh HOME for one run, gone after it.
class TemporaryHome
{
public:
    TemporaryHome()
    {
        std::string pattern = (std::filesystem::temp_directory_path() / "first_frame.XXXXXX").string();
        if (mkdtemp(pattern.data()) == nullptr)
            throw std::runtime_error("cannot make a temporary HOME");
        path_ = pattern;
    }
    TemporaryHome(const TemporaryHome&) = delete;
    TemporaryHome& operator=(const TemporaryHome&) = delete;
    ~TemporaryHome()
    {
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }
    const std::string& path() const { return path_; }

private:
    std::string path_;
};

// One side's runs: wall and CPU seconds of each, for the milliseconds beside the ratio.
struct Runs
{
    std::vector<double> wall;
    std::vector<double> cpu;
};

double seconds(const timeval& time)
{
    return static_cast<double>(time.tv_sec) + static_cast<double>(time.tv_usec) * 1e-6;
}

double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    const std::size_t half = values.size() / 2;
    return values.size() % 2 == 1 ? values[half] : (values[half - 1] + values[half]) / 2;
}

// Runs the program to its first present, from fork to its end; what it prints is dropped.
// Answers the CPU seconds the child spent.
double runToFirstFrame(const Program& program, Runs& runs)
{
    const TemporaryHome home;
    std::vector<std::string> settings = {"HOME=" + home.path(), "SDL_VIDEODRIVER=dummy", "SDL_AUDIODRIVER=dummy",
                                         std::string("LD_PRELOAD=") + OM_PRESENT_EXIT_SHIM};
    if (const char* path = std::getenv("PATH"))
        settings.push_back(std::string("PATH=") + path);
    std::vector<char*> environment;
    for (std::string& setting : settings)
        environment.push_back(setting.data());
    environment.push_back(nullptr);
    std::string file = program.path;
    char* const arguments[] = {file.data(), nullptr};

    const auto start = std::chrono::steady_clock::now();
    const pid_t child = fork();
    if (child < 0)
        throw std::runtime_error("fork failed");
    if (child == 0) {
        const int quiet = open("/dev/null", O_WRONLY);
        if (quiet >= 0 && dup2(quiet, STDOUT_FILENO) >= 0 && dup2(quiet, STDERR_FILENO) >= 0 &&
            chdir(program.folder.c_str()) == 0)
            execve(file.c_str(), arguments, environment.data());
        _exit(127);
    }
    int status = 0;
    rusage usage{};
    while (wait4(child, &status, 0, &usage) < 0) {
        if (errno != EINTR)
            throw std::runtime_error("wait4 failed");
    }
    const std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - start;
    if (!WIFEXITED(status) || WEXITSTATUS(status) != kPresentedStatus)
        throw std::runtime_error(program.path + " ended before its first frame (status " + std::to_string(status) +
                                 ")");
    runs.wall.push_back(elapsed.count());
    runs.cpu.push_back(seconds(usage.ru_utime) + seconds(usage.ru_stime));
    return runs.cpu.back();
}

void printSide(const char* name, const Runs& runs)
{
    std::printf("  %-9s median %.1f ms wall, %.1f ms CPU\n", name, median(runs.wall) * 1e3, median(runs.cpu) * 1e3);
}

}  // namespace

int main(int argc, char** argv)
{
    const int rounds = argc > 1 ? std::atoi(argv[1]) : 31;
    if (rounds < 1) {
        std::cerr << "usage: " << argv[0] << " [rounds]\n";
        return 2;
    }
    const Program game{OM_GAME, OM_RUN_FOLDER};
    const Program baseline{OM_BASELINE, OM_RUN_FOLDER};
    Runs gameRuns;
    Runs baselineRuns;
    try {
        const bench::RatioReport report = bench::interleaveCpu(
            rounds, [&] { return runToFirstFrame(game, gameRuns); },
            [&] { return runToFirstFrame(baseline, baselineRuns); });
        bench::print(std::cout, "first frame CPU: game / bare SDL2", report);
        printSide("game", gameRuns);
        printSide("bare SDL2", baselineRuns);
    } catch (const std::exception& e) {
        std::cerr << e.what() << '\n';
        return 1;
    }
    return 0;
}
