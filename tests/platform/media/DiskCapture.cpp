/*
 * Redirects SDL audio output into a file and measures it. The constructor saves SDL_AUDIODRIVER,
 * closes the audio device and sets the disk driver's variables, so the next opening writes to the
 * file. written() turns the file size into stereo frames, which waitFor polls and settle uses to
 * place marks. finish() closes the device before reading every sample back; the destructor closes
 * it and restores or removes the saved driver variable.
 */
#include "DiskCapture.h"

#include "platform/media/AudioDevice.h"

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <thread>

namespace media_test {
namespace {

// One stereo frame is two 16-bit samples.
constexpr std::size_t kFrameBytes = 4;

}  // namespace

DiskCapture::DiskCapture(std::string file) : file_(std::move(file))
{
    if (const char* driver = std::getenv("SDL_AUDIODRIVER")) {
        // Copied into a string at once, since the setenv calls below may invalidate the pointer
        // getenv returned.
        driver_ = driver;
    }
    // The environment is read when the device opens, so start from a closed one.
    pf::media::AudioDevice::close();
    ::setenv("SDL_AUDIODRIVER", "disk", 1);
    ::setenv("SDL_DISKAUDIOFILE", file_.c_str(), 1);
    ::setenv("SDL_DISKAUDIODELAY", "1", 1);
}

DiskCapture::~DiskCapture()
{
    pf::media::AudioDevice::close();
    if (driver_) {
        ::setenv("SDL_AUDIODRIVER", driver_->c_str(), 1);
    } else {
        ::unsetenv("SDL_AUDIODRIVER");
    }
}

std::size_t DiskCapture::written() const
{
    std::error_code missing;
    const auto bytes = std::filesystem::file_size(file_, missing);
    // A file not yet created counts as zero frames, so waiting just keeps polling; for example,
    // 40960 bytes is 10240 frames.
    return missing ? 0 : static_cast<std::size_t>(bytes) / kFrameBytes;
}

bool DiskCapture::waitFor(std::size_t frames) const
{
    // Only a guard against a hung driver; a healthy one needs milliseconds.
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (written() < frames) {
        if (std::chrono::steady_clock::now() > giveUp) {
            return false;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}

std::size_t DiskCapture::settle(std::size_t frames) const
{
    // For example, with 10000 frames written the mark is 14096, and the wait lasts until 14096
    // plus `frames` have been written.
    const std::size_t mark = written() + kSettle;
    waitFor(mark + frames);
    return mark;
}

std::vector<std::int16_t> DiskCapture::finish()
{
    // Closing first stops the driver writing, so the size read next is final; an odd trailing byte
    // is dropped by the division.
    pf::media::AudioDevice::close();
    std::ifstream in(file_, std::ios::binary | std::ios::ate);
    const std::streamoff size = in ? static_cast<std::streamoff>(in.tellg()) : 0;
    std::vector<std::int16_t> samples(static_cast<std::size_t>(size > 0 ? size : 0) / sizeof(std::int16_t));
    in.seekg(0);
    const auto bytes = static_cast<std::streamsize>(samples.size() * sizeof(std::int16_t));
    in.read(reinterpret_cast<char*>(samples.data()), bytes);
    return samples;
}

}  // namespace media_test
