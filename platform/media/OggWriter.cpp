/*
 * Encodes interleaved float samples to an Ogg Vorbis file with libvorbis in VBR mode. Encoder owns
 * all codec and stream state and clears it in its destructor. Callers must call writeHeaders once,
 * then encode for each block of whole frames, then encode with an empty span to end the stream.
 * Each encode call de-interleaves into the analysis buffer and drains finished packets into pages
 * written straight to the file.
 */
#include "platform/media/OggWriter.h"

#include "platform/sys/Failure.h"

#include <vorbis/vorbisenc.h>

#include <algorithm>
#include <fstream>

namespace pf::media {
namespace {

constexpr float kQuality = 0.5F;
constexpr int kBlockFrames = 1024;
constexpr int kSerial = 0x4f6d6272;

// Owns the libvorbis/libogg encoder state so every exit path clears it.
class Encoder
{
public:
    Encoder(int rate, int channels)
    {
        vorbis_info_init(&info_);
        // At this point only info_ is initialised, so it alone is cleared; the destructor does not
        // run for a constructor that throws.
        if (vorbis_encode_init_vbr(&info_, channels, rate, kQuality) != 0) {
            vorbis_info_clear(&info_);
            throw Failure("Ogg Vorbis cannot encode " + std::to_string(channels) + " channels at " +
                          std::to_string(rate) + " Hz");
        }
        vorbis_comment_init(&comment_);
        vorbis_analysis_init(&dsp_, &info_);
        vorbis_block_init(&dsp_, &block_);
        // One stream per file: a fixed serial keeps the output reproducible.
        ogg_stream_init(&stream_, kSerial);
    }
    Encoder(const Encoder&) = delete;
    Encoder& operator=(const Encoder&) = delete;
    ~Encoder()
    {
        ogg_stream_clear(&stream_);
        vorbis_block_clear(&block_);
        vorbis_dsp_clear(&dsp_);
        vorbis_comment_clear(&comment_);
        vorbis_info_clear(&info_);
    }

    void writeHeaders(std::ofstream& out)
    {
        ogg_packet identification;
        ogg_packet comments;
        ogg_packet codebooks;
        vorbis_analysis_headerout(&dsp_, &comment_, &identification, &comments, &codebooks);
        ogg_stream_packetin(&stream_, &identification);
        ogg_stream_packetin(&stream_, &comments);
        ogg_stream_packetin(&stream_, &codebooks);
        // Audio starts on a fresh page, as decoders expect.
        ogg_page page;
        // Flushing repeats until nothing is left, since the header packets may span more than one
        // page.
        while (ogg_stream_flush(&stream_, &page) != 0) {
            writePage(out, page);
        }
    }

    // An empty span marks the end of the stream.
    void encode(std::ofstream& out, std::span<const float> interleaved, int channels)
    {
        // Integer division drops a trailing partial frame; writeOggVorbis passes only whole
        // frames.
        const auto frames = static_cast<int>(interleaved.size() / static_cast<std::size_t>(channels));
        if (frames > 0) {
            float** buffer = vorbis_analysis_buffer(&dsp_, frames);
            for (int f = 0; f < frames; ++f) {
                for (int c = 0; c < channels; ++c) {
                    buffer[c][f] = interleaved[static_cast<std::size_t>(f * channels + c)];
                }
            }
        }
        // Passing 0 frames tells libvorbis the input has ended, so it emits its final blocks.
        vorbis_analysis_wrote(&dsp_, frames);
        drain(out, frames == 0);
    }

private:
    void drain(std::ofstream& out, bool last)
    {
        while (vorbis_analysis_blockout(&dsp_, &block_) == 1) {
            vorbis_analysis(&block_, nullptr);
            vorbis_bitrate_addblock(&block_);
            ogg_packet packet;
            while (vorbis_bitrate_flushpacket(&dsp_, &packet) != 0) {
                ogg_stream_packetin(&stream_, &packet);
                ogg_page page;
                // Before the end, pageout writes only full pages. On the last call, flush also
                // pushes out the partly filled final page, so no packet stays buffered.
                while ((last ? ogg_stream_flush(&stream_, &page) : ogg_stream_pageout(&stream_, &page)) != 0) {
                    writePage(out, page);
                }
            }
        }
    }

    static void writePage(std::ofstream& out, const ogg_page& page)
    {
        out.write(reinterpret_cast<const char*>(page.header), page.header_len);
        out.write(reinterpret_cast<const char*>(page.body), page.body_len);
    }

    vorbis_info info_{};
    vorbis_comment comment_{};
    vorbis_dsp_state dsp_{};
    vorbis_block block_{};
    ogg_stream_state stream_{};
};

}  // namespace

void writeOggVorbis(const std::string& path, std::span<const float> samples, int rate, int channels)
{
    if (channels < 1 || rate < 1) {
        throw Failure("Ogg Vorbis cannot encode " + std::to_string(channels) + " channels at " + std::to_string(rate) +
                      " Hz");
    }
    Encoder encoder(rate, channels);
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    if (!out) {
        throw Failure("Could not write:" + path);
    }
    encoder.writeHeaders(out);
    const std::size_t block = static_cast<std::size_t>(kBlockFrames) * static_cast<std::size_t>(channels);
    // Only whole frames are encoded: with 2 channels and 5 samples, whole is 4 and the last sample
    // is ignored. In stereo, block is 1024 × 2 = 2048 samples per encode call.
    const std::size_t whole = samples.size() - samples.size() % static_cast<std::size_t>(channels);
    for (std::size_t at = 0; at < whole; at += block) {
        encoder.encode(out, samples.subspan(at, std::min(block, whole - at)), channels);
    }
    encoder.encode(out, {}, channels);
    // Stream errors from any earlier write stay set, so this one check after flush covers every
    // page written.
    out.flush();
    if (!out) {
        throw Failure("Could not write:" + path);
    }
}

}  // namespace pf::media
