#pragma once

#include "platform/sys/Text.h"

#include <string>

namespace pf::sys {

// The process's surroundings: environment variables, the system's name, the running
// executable and the working folder. Tests pose as another system through the fakes, which
// change only what this facade reports (the real process environment stays untouched).
class Env
{
public:
    // Null when the variable is not set.
    static NullableText variable(const std::string& name);

    // "Linux", "Mac", "Windows", or "BSD" on the other systems we build for.
    static std::string systemName();

    // Absolute path of the running executable.
    static std::string executablePath();

    // Absolute path of the working folder, without a trailing separator. Files resolves
    // relative paths against it when it is faked.
    static std::string workingDirectory();

    // A null value makes the variable unset for variable().
    static void fakeVariable(const std::string& name, NullableText value);
    static void fakeSystemName(std::string name);
    static void fakeExecutablePath(std::string path);
    static void fakeWorkingDirectory(std::string path);
    static bool workingDirectoryFaked();
    static void restore();
};

}  // namespace pf::sys
