/*
 * Env answers environment questions: variables, the system name, the executable path and the
 * working folder. Each first checks one process-wide Fakes record. The fake functions fill that
 * record, and restore empties it so the real sources answer again.
 */
#include "platform/sys/Env.h"

#include "platform/sys/Failure.h"

#include <cstdlib>
#include <filesystem>
#include <map>
#include <system_error>

namespace pf::sys {

namespace {

struct Fakes
{
    // A name faked to nullopt hides a real variable of that name, so it reads as unset.
    std::map<std::string, NullableText> variables;
    NullableText systemName;
    NullableText executablePath;
    NullableText workingDirectory;
};

Fakes fakes;

}  // namespace

NullableText Env::variable(const std::string& name)
{
    const auto faked = fakes.variables.find(name);
    if (faked != fakes.variables.end())
        return faked->second;
    if (const char* value = std::getenv(name.c_str()))
        return std::string(value);
    return std::nullopt;
}

std::string Env::systemName()
{
    if (fakes.systemName)
        return *fakes.systemName;
#if defined(__APPLE__)
    return "Mac";
#elif defined(_WIN32)
    return "Windows";
#elif defined(__linux__)
    return "Linux";
#else
    return "BSD";
#endif
}

std::string Env::executablePath()
{
    if (fakes.executablePath)
        return *fakes.executablePath;
    std::error_code error;
    // The path is read from the /proc/self/exe link; if it cannot be read, a Failure is thrown.
    const std::filesystem::path path = std::filesystem::read_symlink("/proc/self/exe", error);
    if (error)
        throw Failure("Env: cannot find the executable's path (" + error.message() + ")");
    return path.string();
}

std::string Env::workingDirectory()
{
    if (fakes.workingDirectory)
        return *fakes.workingDirectory;
    std::error_code error;
    const std::filesystem::path path = std::filesystem::current_path(error);
    if (error)
        throw Failure("Env: cannot find the working folder (" + error.message() + ")");
    return path.string();
}

void Env::fakeVariable(const std::string& name, NullableText value)
{
    fakes.variables[name] = std::move(value);
}

void Env::fakeSystemName(std::string name)
{
    fakes.systemName = std::move(name);
}

void Env::fakeExecutablePath(std::string path)
{
    fakes.executablePath = std::move(path);
}

void Env::fakeWorkingDirectory(std::string path)
{
    // The path is made absolute from the real current folder, not a faked one. Trailing slashes
    // are then trimmed, but a lone "/" is kept: "data/" under "/srv" becomes "/srv/data".
    std::filesystem::path absolute = std::filesystem::absolute(path).lexically_normal();
    std::string text = absolute.string();
    while (text.size() > 1 && text.back() == '/')
        text.pop_back();
    fakes.workingDirectory = std::move(text);
}

bool Env::workingDirectoryFaked()
{
    return fakes.workingDirectory.has_value();
}

void Env::restore()
{
    // All fakes are cleared at once, including every faked variable.
    fakes = Fakes{};
}

}  // namespace pf::sys
