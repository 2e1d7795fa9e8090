/*
 * Checks md5Hex against fixed digests for several inputs, including empty text and text with a
 * zero byte. It also checks that md5 returns the same digest as raw bytes, first byte first.
 */
#include "platform/sys/MD5.h"

#include <gtest/gtest.h>

#include <string>

using pf::sys::md5;
using pf::sys::md5Hex;

TEST(MD5, KnownVectors)
{
    const struct
    {
        std::string input, hex;
    } cases[] = {
        {"", "d41d8cd98f00b204e9800998ecf8427e"},
        {"a", "0cc175b9c0f1b6a831c399e269772661"},
        {"abc", "900150983cd24fb0d6963f7d28e17f72"},
        {"message digest", "f96b697d7cb7938d525a2f31aaf161d0"},
        {"abcdefghijklmnopqrstuvwxyz", "c3fcd3d76192e4007dfb496cca67e13b"},
        {"12345678901234567890123456789012345678901234567890123456789012345678901234567890",
         "57edf4a22be3c955ac49da2e2107b67a"},
        {std::string("\0\xff", 2), "d07d34efac6328007ad67c7e0a985e00"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(md5Hex(c.input), c.hex) << c.input;
}

TEST(MD5, RawDigestMatchesTheHexText)
{
    const pf::sys::Md5Digest digest = md5("abc");
    // Each raw byte matches one hex pair: byte 0 is "90", byte 1 is "01" and byte 15 is the last
    // pair "72".
    EXPECT_EQ(digest[0], 0x90);
    EXPECT_EQ(digest[1], 0x01);
    EXPECT_EQ(digest[15], 0x72);
}
