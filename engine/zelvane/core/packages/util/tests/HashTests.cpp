/*
 * Checks MD5, CRC-32 and Base64 decoding against standard vectors and, for the CRC, against zlib
 * as an independent second opinion. Two helpers turn raw results into strings: one chains digest
 * and hex conversion, the other decodes into a prefilled buffer and checks the terminator before
 * cutting the result out. The CRC tests go from the check value to chained pieces and then to a
 * sweep over lengths and alignments. The Base64 tests tell apart a byte count, 0 for nothing
 * decoded and -1 for malformed text.
 */
#include "core/CBase64.h"
#include "core/CCrc.h"
#include "core/MD5.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>
#include <zlib.h>

namespace
{
// Takes the length from the string, so zero bytes in the text would be hashed too. The hex buffer
// holds two digits per byte plus the zero that ToHex has to write, since the return value is built
// from a C string.
std::string Md5Hex(const std::string& text)
{
    unsigned char digest[MD5::DIGEST_SIZE];
    MD5::GenerateMD5MessageDigest(reinterpret_cast<const unsigned char*>(text.data()),
                                  static_cast<unsigned int>(text.size()), digest);
    char hex[2 * MD5::DIGEST_SIZE + 1];
    MD5::ToHex(digest, MD5::DIGEST_SIZE, hex);
    return hex;
}

// outSize is the capacity told to the decoder, terminator included. Pass only text that decodes: a
// result of -1 would index in front of the buffer, which is why the failure cases call Decode
// directly.
std::string Decode64(const std::string& text, int outSize = 64)
{
    // A capacity of 0 still allocates one byte, so that data() points at real storage.
    std::vector<char> out(outSize > 0 ? outSize : 1, '#');
    int n = CBase64::Decode(out.data(), outSize, text.c_str(), static_cast<int>(text.size()));
    if (outSize > 0)
    {
        // The '#' fill makes a forgotten terminator visible: "Zm9vYmFy" with capacity 4 gives n =
        // 3, and out[3] must have changed from '#' to 0.
        EXPECT_EQ(out[n], 0) << "no terminating zero after " << n << " bytes";
    }
    return std::string(out.data(), n);
}
} // namespace

TEST(MD5Test, MatchesTheReferenceSuite)
{
    // The 62-character text needs a second block just for its padding, while the 80-character one
    // carries text into the second block.
    struct
    {
        const char* text;
        const char* digest;
    } cases[] = {
        {"", "d41d8cd98f00b204e9800998ecf8427e"},
        {"a", "0cc175b9c0f1b6a831c399e269772661"},
        {"abc", "900150983cd24fb0d6963f7d28e17f72"},
        {"message digest", "f96b697d7cb7938d525a2f31aaf161d0"},
        {"abcdefghijklmnopqrstuvwxyz", "c3fcd3d76192e4007dfb496cca67e13b"},
        {"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789",
         "d174ab98d277d9f5a5611c2c9f419d9f"},
        {"12345678901234567890123456789012345678901234567890123456789012345678901234567890",
         "57edf4a22be3c955ac49da2e2107b67a"},
    };
    for (const auto& c : cases)
    {
        EXPECT_EQ(Md5Hex(c.text), c.digest) << "input \"" << c.text << "\"";
    }
}

TEST(MD5Test, PaddingAroundTheBlockBoundary)
{
    // 55 bytes still fit the length in one block, 56 need a second; 64 fills a whole block.
    EXPECT_EQ(Md5Hex(std::string(55, 'a')), "ef1772b6dff9a122358552954ad0df65");
    // One marker byte and eight length bytes follow the text: 55 + 9 is exactly 64, 56 + 9 is 65.
    EXPECT_EQ(Md5Hex(std::string(56, 'a')), "3b0c8ac703f828b04c6c197006d17218");
    EXPECT_EQ(Md5Hex(std::string(64, 'a')), "014842d480b571495a4a0363793f7367");
    // 1000000 is 15625 * 64, so the padding again forms a block of its own, this time after a long
    // run of full blocks.
    EXPECT_EQ(Md5Hex(std::string(1000000, 'a')), "7707d6ae4e027c70eea2a935c2296f21");
}

TEST(MD5Test, ToHexWritesLowerCaseHighNibbleFirst)
{
    const unsigned char bytes[] = {0x00, 0x0F, 0xA5, 0xFF};
    char out[9];
    // Prefilled so that the ninth byte is zero only if ToHex writes it.
    std::memset(out, 'x', sizeof(out));
    MD5::ToHex(bytes, 4, out);
    EXPECT_STREQ(out, "000fa5ff");
    // Zero bytes must still produce a terminator, or the digits of the previous call would remain.
    MD5::ToHex(bytes, 0, out);
    EXPECT_STREQ(out, "");
}

TEST(CCrcTest, StandardCheckValueAndEmptyInput)
{
    // The check value has its top bit set and is negative as an int, hence the cast before
    // comparing.
    EXPECT_EQ(static_cast<unsigned int>(CCrc::GetCrc("123456789", 9)), 0xCBF43926u);
    EXPECT_EQ(CCrc::GetCrc("123456789", 0), 0);
    EXPECT_EQ(CCrc::GetCrc(nullptr, 0), 0);
    // With no bytes to process the starting crc comes back unchanged.
    EXPECT_EQ(CCrc::GetCrc("x", 0, 1234), 1234);
    // Entry 1 tells the reflected table from the unreflected one, which would hold 0x04C11DB7
    // here.
    EXPECT_EQ(CCrc::crc32_table[1], 0x77073096u);
}

TEST(CCrcTest, ChainedPiecesGiveTheCrcOfTheWhole)
{
    // The third argument is the finished crc of the bytes before, 0 for none, so a caller passes
    // results on as they are.
    int first = CCrc::GetCrc("1234", 4, 0);
    EXPECT_EQ(static_cast<unsigned int>(CCrc::GetCrc("56789", 5, first)), 0xCBF43926u);
}

TEST(CCrcTest, AgreesWithZlibOnEveryLengthAndAlignment)
{
    // The wide loops (64-byte folds, 16-byte folds, table slices) and the byte loop must meet at
    // every split of the buffer; lengths up to 600 reach each loop with every tail size.
    std::vector<char> data(620);
    for (size_t i = 0; i < data.size(); ++i)
    {
        // 131 is odd, so 256 neighbouring bytes are all different and a skipped or swapped byte
        // shows up in the crc.
        data[i] = static_cast<char>(i * 131 + 7);
    }
    // Starts at 0, 3, 6, 9, 12 and 15, which mixes even and odd addresses.
    for (int offset = 0; offset < 16; offset += 3)
    {
        for (int length = 0; length + offset <= static_cast<int>(data.size()); ++length)
        {
            const char* p = data.data() + offset;
            unsigned long expected = crc32(0, reinterpret_cast<const Bytef*>(p), static_cast<uInt>(length));
            ASSERT_EQ(static_cast<unsigned int>(CCrc::GetCrc(p, length)), expected)
                << "offset " << offset << " length " << length;
        }
    }
    // Chained over uneven pieces of a large buffer, continuing each wide fold from a running crc.
    std::vector<char> big(1 << 20);
    for (size_t i = 0; i < big.size(); ++i)
    {
        big[i] = static_cast<char>((i * 2654435761u) >> 13);
    }
    unsigned long expected = crc32(0, reinterpret_cast<const Bytef*>(big.data()), static_cast<uInt>(big.size()));
    EXPECT_EQ(static_cast<unsigned int>(CCrc::GetCrc(big.data(), static_cast<int>(big.size()))), expected);
    int chained = 0;
    // Pieces grow as 1, 10, 73, 514, 3601 and so on. The last one is clipped to what is left, and
    // adding its unclipped size to at ends the loop.
    for (size_t at = 0, piece = 1; at < big.size(); at += piece, piece = piece * 7 + 3)
    {
        size_t n = std::min(piece, big.size() - at);
        chained = CCrc::GetCrc(big.data() + at, static_cast<int>(n), chained);
    }
    EXPECT_EQ(static_cast<unsigned int>(chained), expected);
}

TEST(CBase64Test, DecodesTheStandardVectors)
{
    // In "TQ==" the letters stand for 19 and 16, or 010011 010000; the first eight bits are 0x4D,
    // 'M', and the rest is dropped.
    struct
    {
        const char* text;
        const char* bytes;
    } cases[] = {
        {"", ""},
        {"Zg==", "f"},
        {"Zm8=", "fo"},
        {"Zm9v", "foo"},
        {"Zm9vYg==", "foob"},
        {"Zm9vYmE=", "fooba"},
        {"Zm9vYmFy", "foobar"},
        {"TWFu", "Man"},
        {"TWE=", "Ma"},
        {"TQ==", "M"},
        {"TWFu\r\nTWFu\nTQ==", "ManManM"}, // line breaks between groups are skipped
        {"TQ==TWFu", "M"},                 // padding ends decoding
    };
    for (const auto& c : cases)
    {
        EXPECT_EQ(Decode64(c.text), c.bytes) << "input \"" << c.text << "\"";
    }
}

TEST(CBase64Test, ACharacterOutsideTheAlphabetFailsTheDecode)
{
    // Blanks and tabs fail although line breaks are skipped. Padding fails in the first two places
    // of a group, and also when a letter follows it within the group, as in "TW=u".
    for (const char* text : {"TWFuTQ*u", "*WFu", "TWF*", "TW\x80u", "TWFu TWFu", "T===", "=WFu", "TW=u",
                             "TWFu\tTWFu"})
    {
        char out[16];
        std::memset(out, '#', sizeof(out));
        EXPECT_EQ(CBase64::Decode(out, sizeof(out), text, static_cast<int>(std::strlen(text))), -1) << text;
        // The output is emptied even when a good group came first, as in "TWFuTQ*u", so no partial
        // result is left to use.
        EXPECT_EQ(out[0], 0) << text;
    }
}

TEST(CBase64Test, DecodesAllByteValues)
{
    // "AAECA/3+/w==" is 00 01 02 03 fd fe ff.
    std::string out = Decode64("AAECA/3+/w==");
    ASSERT_EQ(out.size(), 7u);
    // The explicit length is needed because the literal begins with a zero byte.
    EXPECT_EQ(out, std::string("\x00\x01\x02\x03\xfd\xfe\xff", 7));
}

TEST(CBase64Test, NeverWritesPastTheOutputOrReadsPastTheCount)
{
    EXPECT_EQ(Decode64("Zm9vYmFy", 4), "foo"); // three bytes and the zero
    // Capacity 1 has room for the terminator alone, and capacity 0 not even for that; both decode
    // nothing.
    EXPECT_EQ(Decode64("Zm9vYmFy", 1), "");
    EXPECT_EQ(Decode64("Zm9vYmFy", 0), "");

    // Only the first count characters are looked at, even when the text goes on.
    char out[16];
    EXPECT_EQ(CBase64::Decode(out, sizeof(out), "Zm9vYmFy", 4), 3);
    EXPECT_STREQ(out, "foo");
    EXPECT_EQ(CBase64::Decode(out, sizeof(out), "Zm9vYmFy", 2), 1); // a cut group keeps what it defines
    EXPECT_STREQ(out, "f");
    // One character into a group defines no byte, whether the text or the count ends there.
    EXPECT_EQ(CBase64::Decode(out, sizeof(out), "Zm9vYmFy", 5), 3);
    EXPECT_STREQ(out, "foo");
    EXPECT_EQ(Decode64("Z"), "");
    EXPECT_EQ(Decode64("Zm9vY"), "foo");
    // Null text counts as empty whatever the count says, and still clears the "foo" left from
    // before.
    EXPECT_EQ(CBase64::Decode(out, sizeof(out), nullptr, 5), 0);
    EXPECT_STREQ(out, "");
}
