/*
 * Decodes an entire Ogg Vorbis file held in memory into interleaved 16-bit PCM. The file is read
 * whole into a string, and a Cursor over it feeds vorbisfile through a read callback. Decoder ties
 * the decoder's lifetime to the scope, so each throw clears it. Decoding loops to the end of the
 * stream and checks each chained link against the first link's rate and channel count.
 */
#include "platform/media/OggReader.h"

#include "platform/sys/Failure.h"

#include <vorbis/vorbisfile.h>

#include <algorithm>
#include <bit>
#include <cstring>
#include <filesystem>
#include <fstream>

namespace pf::media {
namespace {

struct Cursor
{
    const std::string* bytes = nullptr;
    std::size_t at = 0;
};

// Copies only whole items, as fread does: with 10 bytes left and size 4, two items (8 bytes) are
// copied and 2 bytes stay unread.
std::size_t readFromCursor(void* into, std::size_t size, std::size_t count, void* source)
{
    auto* cursor = static_cast<Cursor*>(source);
    if (size == 0) {
        return 0;
    }
    const std::size_t left = cursor->bytes->size() - cursor->at;
    const std::size_t items = std::min(count, left / size);
    std::memcpy(into, cursor->bytes->data() + cursor->at, items * size);
    cursor->at += items * size;
    return items;
}

// Owns an opened vorbisfile decoder.
class Decoder
{
public:
    explicit Decoder(Cursor& cursor)
    {
        ov_callbacks callbacks{};
        callbacks.read_func = readFromCursor;
        // Only a read callback is given, so vorbisfile treats the source as unseekable. The Cursor
        // must outlive the Decoder.
        opened_ = ov_open_callbacks(&cursor, &file_, nullptr, 0, callbacks) == 0;
    }
    Decoder(const Decoder&) = delete;
    Decoder& operator=(const Decoder&) = delete;
    ~Decoder()
    {
        if (opened_) {
            ov_clear(&file_);
        }
    }
    bool opened() const { return opened_; }
    OggVorbis_File* file() { return &file_; }

private:
    OggVorbis_File file_{};
    bool opened_ = false;
};

bool readWholeFile(const std::string& path, std::string& bytes)
{
    std::error_code failed;
    if (!std::filesystem::is_regular_file(path, failed)) {
        return false;
    }
    std::ifstream in(path, std::ios::binary | std::ios::ate);
    if (!in) {
        return false;
    }
    const std::streamoff size = in.tellg();
    // The stream was opened at its end (ios::ate), so tellg gives the size; a negative value means
    // it failed.
    if (size < 0) {
        return false;
    }
    bytes.resize(static_cast<std::size_t>(size));
    in.seekg(0);
    in.read(bytes.data(), static_cast<std::streamsize>(size));
    return static_cast<bool>(in);
}

}  // namespace

Pcm readOggVorbis(const std::string& path)
{
    const Failure failed("Could not load:" + path);
    std::string bytes;
    if (!readWholeFile(path, bytes)) {
        throw failed;
    }
    Cursor cursor{&bytes, 0};
    Decoder decoder(cursor);
    if (!decoder.opened()) {
        throw failed;
    }
    // Link -1 asks for the current link, here the first, which fixes the format that every later
    // link must match.
    const vorbis_info* info = ov_info(decoder.file(), -1);
    if (info == nullptr || info->channels < 1 || info->rate < 1) {
        throw failed;
    }
    Pcm pcm;
    pcm.rate = static_cast<int>(info->rate);
    pcm.channels = info->channels;

    constexpr int kBigEndian = std::endian::native == std::endian::big ? 1 : 0;
    std::int16_t block[4096];
    for (;;) {
        int link = 0;
        // Word size 2 and signed 1 request signed 16-bit samples in host byte order. got counts
        // bytes, so got / 2 samples are appended.
        const long got = ov_read(decoder.file(), reinterpret_cast<char*>(block), sizeof block, kBigEndian, 2, 1, &link);
        if (got == 0) {
            break;
        }
        if (got == OV_HOLE) {
            continue;  // a damaged page: vorbisfile resynchronises on the next one
        }
        if (got < 0) {
            throw failed;
        }
        const vorbis_info* now = ov_info(decoder.file(), link);
        if (now == nullptr || now->channels != pcm.channels || now->rate != pcm.rate) {
            throw failed;
        }
        pcm.samples.insert(pcm.samples.end(), block, block + got / 2);
    }
    return pcm;
}

}  // namespace pf::media
