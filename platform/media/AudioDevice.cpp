/*
 * Plays 16-bit samples already in the device's rate and channel count (as convert produces) on
 * mixer channels of one device, opened on first use. start hands a slice of the samples to
 * Device::begin, which picks a free channel and returns a Voice. Whether a voice still plays is
 * read from two counters per channel: started_, raised on the calling thread, and endedVoices,
 * raised when the mixer reports a channel's end; voice number n is playing while fewer than n ends
 * are counted. close halts everything, resets both counters and raises the session, so every older
 * Voice reads as stopped.
 */
#include "platform/media/AudioDevice.h"

#include "platform/media/MixerLibrary.h"
#include "platform/sys/Failure.h"
#include "platform/sys/Trace.h"

#include <SDL.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <cmath>
#include <limits>
#include <string>

namespace pf::media {

// Owns the chunk the mixer reads and keeps its samples alive; channel, session and number tell
// this voice apart from later ones on the same channel.
struct Voice
{
    std::shared_ptr<DeviceSamples> samples;
    Mix_Chunk chunk{};
    int channel = -1;
    std::uint64_t session = 0;
    std::uint64_t number = 0;  // how many voices the channel had started, this one included
    bool endless = false;
};

namespace {

// Channels start at 16 and double up to 256; converted audio moves through the stream in 1 MiB
// pieces; 4096 frames of silence follow each converted sound.
constexpr int kFirstChannels = 16;
constexpr int kMaxChannels = 256;
constexpr int kBufferFrames = 1024;
constexpr int kPieceBytes = 1 << 20;
constexpr int kTailFrames = 4096;

// Written by the mixer's thread when a channel ends (and by Mix_HaltChannel on ours).
std::array<std::atomic<std::uint64_t>, kMaxChannels> endedVoices{};

void onChannelEnded(int channel)
{
    // Channels past the tracked range are not counted.
    if (channel >= 0 && channel < kMaxChannels) {
        // Release pairs with the acquire loads in busy and playing.
        endedVoices[static_cast<std::size_t>(channel)].fetch_add(1, std::memory_order_release);
    }
}

std::string mixerError()
{
    return Mix_GetError();
}

class Device
{
public:
    Device(const Device&) = delete;
    Device& operator=(const Device&) = delete;
    ~Device() { close(); }

    static Device& instance()
    {
        // One device for the program; its destructor closes the device at exit.
        static Device device;
        return device;
    }

    bool ensureOpen()
    {
        // Failed stays Failed, so a device that would not open is not retried until close sets
        // Closed.
        if (state_ == State::Closed) {
            state_ = open() ? State::Open : State::Failed;
        }
        return state_ == State::Open;
    }

    void close()
    {
        if (state_ == State::Open) {
            // Channels are halted while the end callback is still set, so their ends are counted
            // before it is removed.
            mixer_->haltChannel(-1);
            mixer_->channelFinished(nullptr);
            mixer_->closeAudio();
            SDL_QuitSubSystem(SDL_INIT_AUDIO);
        }
        // The mixer's thread is gone: counters can start again for the next session.
        for (auto& ended : endedVoices) {
            ended.store(0, std::memory_order_relaxed);
        }
        started_.fill(0);
        voices_.fill(nullptr);
        allocated_ = 0;
        // Voices of the previous session now fail the session test in playing.
        ++session_;
        state_ = State::Closed;
    }

    // A free channel, growing the mixer's set when all are busy; -1 when none is left.
    int freeChannel()
    {
        for (int channel = 0; channel < allocated_; ++channel) {
            if (!busy(channel)) {
                // The voice that ended here no longer needs its samples kept alive.
                voices_[static_cast<std::size_t>(channel)] = nullptr;
                return channel;
            }
        }
        if (allocated_ >= kMaxChannels) {
            return -1;
        }
        const int first = allocated_;
        // 16 channels grow to 32, 64, 128 and then 256; the first new channel is returned, or -1
        // if the mixer gave no more.
        allocated_ = mixer_->allocateChannels(std::min(allocated_ * 2, kMaxChannels));
        return allocated_ > first ? first : -1;
    }

    std::shared_ptr<Voice> begin(std::shared_ptr<DeviceSamples> samples, std::size_t offset, std::size_t length,
                                 int loops, StereoGains gains)
    {
        const int channel = freeChannel();
        if (channel < 0) {
            return nullptr;
        }
        auto voice = std::make_shared<Voice>();
        // Zero means the mixer does not free abuf, which points into samples kept alive by the
        // voice; alen is in bytes, two per sample.
        voice->chunk.allocated = 0;
        voice->chunk.abuf = reinterpret_cast<Uint8*>(samples->data() + offset);
        voice->chunk.alen = static_cast<Uint32>(length * sizeof(std::int16_t));
        voice->chunk.volume = MIX_MAX_VOLUME;
        voice->samples = std::move(samples);
        voice->channel = channel;
        voice->session = session_;
        voice->endless = loops < 0;
        // The channel is idle, so its gains are in place before the first sample is mixed.
        applyGains(channel, gains);
        const auto slot = static_cast<std::size_t>(channel);
        // The number is taken before playing and taken back on failure; otherwise started_ would
        // stay ahead of the ended count and busy would report the channel in use for good.
        voice->number = ++started_[slot];
        if (mixer_->playChannel(channel, &voice->chunk, loops < 0 ? -1 : loops) < 0) {
            --started_[slot];
            throw Failure(mixerError());
        }
        // Kept here as well, so the samples outlive a caller that drops its handle while the
        // channel plays.
        voices_[slot] = voice;
        return voice;
    }

    bool playing(const Voice& voice) const
    {
        // E.g. a channel's second voice (number 2) plays while one end is counted and stops once a
        // second end makes the count 2.
        return state_ == State::Open && voice.session == session_ &&
               endedVoices[static_cast<std::size_t>(voice.channel)].load(std::memory_order_acquire) < voice.number;
    }

    int loopingVoices() const
    {
        int count = 0;
        for (int channel = 0; channel < allocated_; ++channel) {
            const auto& voice = voices_[static_cast<std::size_t>(channel)];
            // Ended voices still held in voices_ are left out by the playing test.
            if (voice && voice->endless && playing(*voice)) {
                ++count;
            }
        }
        return count;
    }

    void applyGains(int channel, StereoGains gains) const
    {
        // The mixer's panning call returns 0 on failure.
        if (mixer_->setPanning(channel, static_cast<Uint8>(gains.left), static_cast<Uint8>(gains.right)) == 0) {
            throw Failure(mixerError());
        }
    }

    void halt(int channel) const { mixer_->haltChannel(channel); }

private:
    enum class State { Closed, Open, Failed };

    Device() = default;

    bool busy(int channel) const
    {
        const auto slot = static_cast<std::size_t>(channel);
        // Busy while more voices have started on the channel than have ended.
        return endedVoices[slot].load(std::memory_order_acquire) < started_[slot];
    }

    bool open()
    {
        std::string loadError;
        mixer_ = MixerLibrary::get(loadError);
        // Without the mixer library the device becomes Failed and every start returns null.
        if (mixer_ == nullptr) {
            sys::trace("AudioDevice", __LINE__, "No mixer, playing nothing: " + loadError);
            return false;
        }
        if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
            sys::trace("AudioDevice", __LINE__, std::string("No audio device, playing nothing: ") + SDL_GetError());
            return false;
        }
        // No format changes allowed: every sound is converted to this format when loaded.
        if (mixer_->openAudioDevice(AudioDevice::kRate, AUDIO_S16SYS, AudioDevice::kChannels, kBufferFrames, nullptr,
                                    0) != 0) {
            sys::trace("AudioDevice", __LINE__, "No audio device, playing nothing: " + mixerError());
            // The audio subsystem started just above is quit again, so a failed open leaves none
            // running.
            SDL_QuitSubSystem(SDL_INIT_AUDIO);
            return false;
        }
        // The end callback is set before channels are allocated and any voice starts.
        mixer_->channelFinished(onChannelEnded);
        allocated_ = mixer_->allocateChannels(kFirstChannels);
        return true;
    }

    State state_ = State::Closed;
    const MixerLibrary* mixer_ = nullptr;
    std::uint64_t session_ = 1;
    int allocated_ = 0;
    std::array<std::uint64_t, kMaxChannels> started_{};
    // Holds each channel's last voice so its samples outlive the mixing.
    std::array<std::shared_ptr<Voice>, kMaxChannels> voices_;
};

struct StreamDeleter
{
    // Lets every early return in convert free the stream.
    void operator()(SDL_AudioStream* stream) const { SDL_FreeAudioStream(stream); }
};

}  // namespace

std::shared_ptr<DeviceSamples> AudioDevice::convert(Pcm pcm)
{
    // Already in device format: the samples are moved, not resampled.
    if (pcm.rate == kRate && pcm.channels == kChannels) {
        return std::make_shared<DeviceSamples>(std::move(pcm.samples));
    }
    // A zero or negative rate or channel count, or more channels than SDL's Uint8 count holds,
    // gives null.
    if (pcm.rate < 1 || pcm.channels < 1 || pcm.channels > std::numeric_limits<Uint8>::max()) {
        return nullptr;
    }
    std::unique_ptr<SDL_AudioStream, StreamDeleter> stream(
        SDL_NewAudioStream(AUDIO_S16SYS, static_cast<Uint8>(pcm.channels), pcm.rate, AUDIO_S16SYS, kChannels, kRate));
    if (!stream) {
        return nullptr;
    }
    const auto* bytes = reinterpret_cast<const char*>(pcm.samples.data());
    const std::size_t total = pcm.samples.size() * sizeof(std::int16_t);
    // SDL takes an int byte count, so a 3.5 MiB sound goes in as four pieces.
    for (std::size_t at = 0; at < total; at += kPieceBytes) {
        const auto piece = static_cast<int>(std::min<std::size_t>(kPieceBytes, total - at));
        if (SDL_AudioStreamPut(stream.get(), bytes + at, piece) != 0) {
            return nullptr;
        }
    }
    // The resampler holds back the last few hundred frames even when flushed: feed
    // silence after the sound and cut the result to the sound's own length.
    const DeviceSamples silence(static_cast<std::size_t>(kTailFrames) * static_cast<std::size_t>(pcm.channels), 0);
    // Flushing after the silence pushes out what the resampler holds; any failure gives null.
    if (SDL_AudioStreamPut(stream.get(), silence.data(), static_cast<int>(silence.size() * sizeof(std::int16_t))) !=
            0 ||
        SDL_AudioStreamFlush(stream.get()) != 0) {
        return nullptr;
    }
    auto out = std::make_shared<DeviceSamples>();
    constexpr std::size_t kPieceSamples = kPieceBytes / sizeof(std::int16_t);
    // Each round grows out by a piece and trims it to the bytes returned; the loop ends when a
    // read returns none.
    for (;;) {
        const std::size_t had = out->size();
        out->resize(had + kPieceSamples);
        const int got = SDL_AudioStreamGet(stream.get(), out->data() + had, kPieceBytes);
        if (got < 0) {
            return nullptr;
        }
        out->resize(had + static_cast<std::size_t>(got) / sizeof(std::int16_t));
        if (got == 0) {
            break;
        }
    }
    // E.g. 1000 frames at half of kRate give 2000 frames; anything past that, or a partial frame,
    // is cut.
    const auto inFrames = static_cast<double>(pcm.samples.size() / static_cast<std::size_t>(pcm.channels));
    const auto outFrames = static_cast<std::size_t>(std::llround(inFrames * kRate / pcm.rate));
    out->resize(std::min(out->size() - out->size() % kChannels, outFrames * kChannels));
    // Returns the capacity left over from growing piece by piece.
    out->shrink_to_fit();
    return out;
}

std::shared_ptr<Voice> AudioDevice::start(std::shared_ptr<DeviceSamples> samples, std::size_t fromFrame, int loops,
                                          StereoGains gains)
{
    Device& device = Device::instance();
    if (!samples || !device.ensureOpen()) {
        return nullptr;
    }
    const std::size_t frames = samples->size() / kChannels;
    // A start frame at or past the end plays nothing.
    if (fromFrame >= frames) {
        return nullptr;
    }
    // The mixer counts bytes in 32 bits: a longer sound plays its first 4 GB.
    constexpr std::size_t kMaxFrames = std::numeric_limits<Uint32>::max() / sizeof(std::int16_t) / kChannels;
    constexpr std::size_t kMaxSamples = kMaxFrames * kChannels;
    // E.g. 100 frames from frame 40 play 60 * kChannels samples, unless that passes the 32-bit
    // limit.
    const std::size_t length = std::min((frames - fromFrame) * kChannels, kMaxSamples);
    return device.begin(std::move(samples), fromFrame * kChannels, length, loops, gains);
}

bool AudioDevice::playing(const Voice& voice)
{
    return Device::instance().playing(voice);
}

void AudioDevice::setGains(const Voice& voice, StereoGains gains)
{
    // An ended voice's channel may already carry another voice.
    Device& device = Device::instance();
    if (device.playing(voice)) {
        device.applyGains(voice.channel, gains);
    }
}

void AudioDevice::stop(const Voice& voice)
{
    Device& device = Device::instance();
    // Halting raises the channel's end count at once, so the voice reads as stopped after stop
    // returns.
    if (device.playing(voice)) {
        device.halt(voice.channel);
    }
}

int AudioDevice::loopingVoices()
{
    return Device::instance().loopingVoices();
}

void AudioDevice::close()
{
    // Also makes every existing Voice read as stopped, through the session.
    Device::instance().close();
}

}  // namespace pf::media
