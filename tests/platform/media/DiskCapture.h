#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace media_test {

// Points SDL's disk audio driver at a file, so that what the mixer writes can be measured.
// The driver writes one 1024-frame buffer per millisecond (about 23 times real time).
// Frame positions taken with written() are exact up to the buffer being mixed, so
// measurements skip kSettle frames after each mark.
class DiskCapture
{
public:
    static constexpr std::size_t kSettle = 4 * 1024;

    explicit DiskCapture(std::string file);
    DiskCapture(const DiskCapture&) = delete;
    DiskCapture& operator=(const DiskCapture&) = delete;
    ~DiskCapture();

    // Stereo frames written so far.
    std::size_t written() const;
    // Waits until at least `frames` stereo frames are written; false after a long stall.
    bool waitFor(std::size_t frames) const;
    // Waits for kSettle plus `frames` more frames and returns the mark where they start.
    std::size_t settle(std::size_t frames) const;
    // Closes the device and returns every sample written, interleaved stereo.
    std::vector<std::int16_t> finish();

private:
    std::string file_;
    std::optional<std::string> driver_;
};

}  // namespace media_test
