#include "platform/sys/Zlib.h"

#include "platform/sys/Failure.h"

#include <algorithm>
#include <libdeflate.h>
#include <limits>
#include <zlib.h>

namespace pf::sys {

namespace {

// zlib counts in uInt; feed it at most this much at once.
constexpr std::size_t chunk = std::size_t{1} << 20;

Bytef* input(std::string_view bytes)
{
    // zlib's input pointer is not const-qualified but zlib never writes through it.
    return reinterpret_cast<Bytef*>(const_cast<char*>(bytes.data()));
}

// Output grows from a guess sized by the input, doubling up to a chunk, so a small save
// does not pay for a megabyte of zeroed buffer.
std::size_t firstStep(std::size_t guess)
{
    return std::clamp<std::size_t>(guess, 4096, chunk);
}

std::size_t nextStep(std::size_t step)
{
    return std::min(step * 2, chunk);
}

// Pictures barely compress and make up most of a pack, so four times its size holds nearly
// every pack at the first try; much more and a big pack's buffer passes the size above which
// the allocator maps fresh pages on every load. Text packs compress twenty times and more: a
// small file gets a megabyte, whose pages are only made as they are written.
constexpr std::size_t wholeGuess = 4;
constexpr std::size_t smallestRoom = std::size_t{1} << 20;

std::size_t firstRoom(std::size_t input, std::size_t limit)
{
    if (input > limit / wholeGuess)
        return limit;
    return std::min(std::max(input * wholeGuess, smallestRoom), limit);
}

struct FreeDecompressor
{
    void operator()(libdeflate_decompressor* decompressor) const { libdeflate_free_decompressor(decompressor); }
};

std::string zlibText(const z_stream& stream, int code)
{
    return stream.msg != nullptr ? stream.msg : zError(code);
}

}  // namespace

std::string deflate(std::string_view bytes, int level)
{
    if (level < -1 || level > 9)
        throw Failure("Zlib: bad compression level " + std::to_string(level));
    z_stream stream{};
    if (deflateInit(&stream, level) != Z_OK)
        throw Failure("Zlib: cannot start compressing");
    std::string out;
    std::string_view rest = bytes;
    std::size_t step = firstStep(bytes.size() / 2);
    int code = Z_OK;
    do {
        const std::size_t take = std::min(rest.size(), chunk);
        stream.next_in = input(rest);
        stream.avail_in = static_cast<uInt>(take);
        rest.remove_prefix(take);
        const int flush = rest.empty() ? Z_FINISH : Z_NO_FLUSH;
        do {
            const std::size_t before = out.size();
            out.resize(before + step);
            stream.next_out = reinterpret_cast<Bytef*>(out.data() + before);
            stream.avail_out = static_cast<uInt>(step);
            code = ::deflate(&stream, flush);
            out.resize(before + step - stream.avail_out);
            step = nextStep(step);
        } while (stream.avail_out == 0);
    } while (!rest.empty());
    deflateEnd(&stream);
    if (code != Z_STREAM_END)
        throw Failure("Zlib: compression failed");
    return out;
}

std::string inflate(std::string_view bytes, std::size_t limit)
{
    z_stream stream{};
    if (inflateInit(&stream) != Z_OK)
        throw Failure("Zlib: cannot start inflating");
    std::string out;
    std::string_view rest = bytes;
    std::size_t step = firstStep(bytes.size() * 4);
    int code = Z_OK;
    while (code != Z_STREAM_END) {
        if (stream.avail_in == 0) {
            if (rest.empty())
                break;
            const std::size_t take = std::min(rest.size(), chunk);
            stream.next_in = input(rest);
            stream.avail_in = static_cast<uInt>(take);
            rest.remove_prefix(take);
        }
        const std::size_t before = out.size();
        if (before >= limit) {
            inflateEnd(&stream);
            throw Failure("Zlib: inflated data exceeds " + std::to_string(limit) + " bytes");
        }
        const std::size_t room = std::min(step, limit - before);
        step = nextStep(step);
        out.resize(before + room);
        stream.next_out = reinterpret_cast<Bytef*>(out.data() + before);
        stream.avail_out = static_cast<uInt>(room);
        code = ::inflate(&stream, Z_NO_FLUSH);
        out.resize(before + room - stream.avail_out);
        if (code != Z_OK && code != Z_STREAM_END) {
            const std::string reason = code == Z_BUF_ERROR ? "cut short" : zlibText(stream, code);
            inflateEnd(&stream);
            throw Failure("Zlib: damaged data (" + reason + ")");
        }
    }
    inflateEnd(&stream);
    if (code != Z_STREAM_END)
        throw Failure("Zlib: damaged data (cut short)");
    return out;
}

Inflated inflateWhole(std::string_view bytes, std::size_t limit)
{
    const std::unique_ptr<libdeflate_decompressor, FreeDecompressor> decompressor(libdeflate_alloc_decompressor());
    if (!decompressor)
        throw Failure("Zlib: cannot start inflating");
    std::size_t room = firstRoom(bytes.size(), limit);
    for (;;) {
        Inflated out{std::make_unique_for_overwrite<char[]>(room), 0};
        std::size_t read = 0;
        const libdeflate_result result = libdeflate_zlib_decompress_ex(decompressor.get(), bytes.data(), bytes.size(),
                                                                       out.data.get(), room, &read, &out.size);
        if (result == LIBDEFLATE_SUCCESS)
            return out;
        if (result != LIBDEFLATE_INSUFFICIENT_SPACE)
            throw Failure("Zlib: damaged data");
        if (room >= limit)
            throw Failure("Zlib: inflated data exceeds " + std::to_string(limit) + " bytes");
        room = room > limit / 2 ? limit : room * 2;
    }
}

bool inflateExactly(std::string_view bytes, std::uint8_t* out, std::size_t size)
{
    const std::unique_ptr<libdeflate_decompressor, FreeDecompressor> decompressor(libdeflate_alloc_decompressor());
    if (!decompressor)
        return false;
    std::size_t read = 0;
    return libdeflate_zlib_decompress_ex(decompressor.get(), bytes.data(), bytes.size(), out, size, &read, nullptr) ==
               LIBDEFLATE_SUCCESS &&
           read == bytes.size();
}

std::uint32_t crc32(std::string_view bytes)
{
    return libdeflate_crc32(0, bytes.data(), bytes.size());
}

}  // namespace pf::sys
