#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace pf::sys {

// The framework's byte-array record, as the asset packs carry it: the file's bytes in `b`,
// their count in `length`, and five bookkeeping fields kept exactly as they were written.
struct ByteArray
{
    static constexpr std::string_view CLASS_NAME = "native.utils.ByteArray";

    std::int32_t byteLength = 0;
    std::int32_t position = 0;
    std::optional<std::string> endian;
    std::int32_t bytesAvailable = 0;
    bool bigEndian = true;
    std::vector<std::uint8_t> b;
    std::int32_t length = 0;

    // A record as the pack writer makes it: `length` is the number of bytes.
    static ByteArray of(std::vector<std::uint8_t> bytes)
    {
        ByteArray array;
        array.length = static_cast<std::int32_t>(bytes.size());
        array.b = std::move(bytes);
        return array;
    }

    // A written `length` and the bytes of `b` may disagree in a damaged file: the
    // record keeps both as read, and this says whether `length` names a prefix of `b`.
    bool lengthFits() const noexcept { return length >= 0 && static_cast<std::size_t>(length) <= b.size(); }

    // The asset's content: the first `length` bytes of `b`, clamped to what `b` holds,
    // so a wrong `length` never reaches outside the vector.
    std::span<const std::uint8_t> content() const noexcept
    {
        const std::size_t wanted = length > 0 ? static_cast<std::size_t>(length) : 0;
        return {b.data(), std::min(wanted, b.size())};
    }
};

}  // namespace pf::sys
