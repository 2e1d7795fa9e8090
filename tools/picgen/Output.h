#pragma once

#include "tools/picgen/Canvas.h"

#include <filesystem>
#include <string>

namespace picgen {

// Where the pictures go: frames/<atlas>/<frame>.png for the atlases, ui/ for the interface
// pictures and particles/ for the particle textures, all under one root folder.
class Output
{
public:
    explicit Output(std::filesystem::path root) : root_(std::move(root)) {}

    void write(const std::string& relativePath, const Canvas& canvas);
    int count() const { return count_; }

private:
    std::filesystem::path root_;
    int count_ = 0;
};

}  // namespace picgen
