/*
 * Computes MD5 with libmd's MD5Init, MD5Update and MD5Final on one context, and md5Hex spells that
 * digest out as text.
 */
#include "platform/sys/MD5.h"

#include <sys/types.h>  // libmd's header needs it first

#include <md5.h>

namespace pf::sys {

Md5Digest md5(std::string_view bytes)
{
    MD5_CTX context;
    MD5Init(&context);
    MD5Update(&context, reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size());
    Md5Digest digest{};
    MD5Final(digest.data(), &context);
    return digest;
}

std::string md5Hex(std::string_view bytes)
{
    static constexpr char digits[] = "0123456789abcdef";
    std::string hex;
    for (const std::uint8_t byte : md5(bytes)) {
        // High nibble first, so byte 0xA5 gives "a5" and the text follows digest byte order.
        hex += digits[byte >> 4];
        hex += digits[byte & 0xF];
    }
    return hex;
}

}  // namespace pf::sys
