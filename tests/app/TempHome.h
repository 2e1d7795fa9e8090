#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "platform/sys/Env.h"

// A fixture that runs each test as a Linux user whose HOME and working folder lie in a
// fresh temporary folder, removed afterwards.
class TempHome : public ::testing::Test
{
protected:
    void SetUp() override
    {
        std::string pattern = (std::filesystem::temp_directory_path() / "ombrelune-XXXXXX").string();
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        root = pattern;
        home = root + "/home";
        run = root + "/run";
        std::filesystem::create_directories(home);
        std::filesystem::create_directories(run);
        pf::sys::Env::fakeSystemName("Linux");
        pf::sys::Env::fakeVariable("HOME", home);
        pf::sys::Env::fakeWorkingDirectory(run);
    }

    void TearDown() override
    {
        pf::sys::Env::restore();
        std::error_code ignored;
        std::filesystem::remove_all(root, ignored);
    }

    std::string root;
    std::string home;
    std::string run;
};
