#include "core/CCompressedDataUtil.h"
#include "core/CSystemCmd.h"
#include "core/CUuid.h"
#include "testsupport/CTempFolder.h"

#include <gtest/gtest.h>

#include <cctype>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <vector>
#include <zlib.h>

namespace
{
std::vector<unsigned char> Deflate(const std::string& text)
{
    uLongf size = compressBound(static_cast<uLong>(text.size()));
    std::vector<unsigned char> out(size);
    EXPECT_EQ(compress(out.data(), &size, reinterpret_cast<const Bytef*>(text.data()), text.size()), Z_OK);
    out.resize(size);
    return out;
}

std::vector<unsigned char> Pack(const std::string& header, const std::vector<unsigned char>& stream)
{
    std::vector<unsigned char> packed(header.begin(), header.end());
    packed.insert(packed.end(), stream.begin(), stream.end());
    return packed;
}

// Unpacks and returns the bytes; sets ok to whether a buffer came back. outLength must be 0 on failure.
std::string Unpack(const std::vector<unsigned char>& packed, bool& ok)
{
    unsigned int length = 12345;
    std::unique_ptr<unsigned char[]> data(
        CCompressedDataUtil::UncompressData(packed.data(), static_cast<unsigned int>(packed.size()), length));
    ok = data != nullptr;
    if (!ok)
    {
        EXPECT_EQ(length, 0u);
        return {};
    }
    return std::string(reinterpret_cast<char*>(data.get()), length);
}
} // namespace

TEST(CCompressedDataUtilTest, InflatesAPackedBuffer)
{
    std::string text;
    for (int i = 0; i < 500; ++i)
    {
        text += "line " + std::to_string(i) + "\n";
    }
    bool ok = false;
    EXPECT_EQ(Unpack(Pack(std::to_string(text.size()) + ":", Deflate(text)), ok), text);
    EXPECT_TRUE(ok);

    // Leading zeros are still a decimal size, and an empty payload is a valid packed file.
    EXPECT_EQ(Unpack(Pack("0003:", Deflate("abc")), ok), "abc");
    EXPECT_TRUE(ok);
    Unpack(Pack("0:", Deflate("")), ok);
    EXPECT_TRUE(ok);
}

TEST(CCompressedDataUtilTest, RejectsMalformedHeaders)
{
    std::vector<unsigned char> stream = Deflate("abc");
    const char* headers[] = {
        "",                  // nothing at all
        ":",                 // no digits
        "3",                 // no ':'
        "-3:",               // a sign
        "+3:",               // a sign
        " 3:",               // a space
        "3x:",               // another byte
        "0000000000000003:", // the ':' is the 17th byte
        "4294967299:",       // overflows 32 bits
        "99999999999999:",   // far too large
        "268435457:",        // one byte above the 256 MiB cap
    };
    for (const char* header : headers)
    {
        bool ok = true;
        Unpack(Pack(header, stream), ok);
        EXPECT_FALSE(ok) << "header \"" << header << "\"";
    }

    // The ':' as the 16th byte is the last place it may stand.
    bool ok = false;
    EXPECT_EQ(Unpack(Pack("000000000000003:", stream), ok), "abc");
    EXPECT_TRUE(ok);

    unsigned int length = 7;
    EXPECT_EQ(CCompressedDataUtil::UncompressData(nullptr, 10, length), nullptr);
    EXPECT_EQ(length, 0u);
}

TEST(CCompressedDataUtilTest, RejectsStreamsThatDoNotInflateToTheDeclaredSize)
{
    std::vector<unsigned char> stream = Deflate("hello world");
    bool ok = true;
    Unpack(Pack("10:", stream), ok); // the stream holds more than declared
    EXPECT_FALSE(ok);
    Unpack(Pack("12:", stream), ok); // the stream ends early
    EXPECT_FALSE(ok);
    Unpack(Pack("100:", stream), ok);
    EXPECT_FALSE(ok);

    std::vector<unsigned char> cut(stream.begin(), stream.end() - 3); // trailer missing
    Unpack(Pack("11:", cut), ok);
    EXPECT_FALSE(ok);

    std::vector<unsigned char> damaged = stream;
    damaged[damaged.size() - 1] ^= 0x55; // Adler-32 no longer matches
    Unpack(Pack("11:", damaged), ok);
    EXPECT_FALSE(ok);

    std::vector<unsigned char> raw(stream.begin() + 2, stream.end()); // no zlib header
    Unpack(Pack("11:", raw), ok);
    EXPECT_FALSE(ok);

    // A large declared size over a few bytes is refused without inflating.
    Unpack(Pack("200000000:", stream), ok);
    EXPECT_FALSE(ok);
}

TEST(CUuidTest, WritesCanonicalRandomText)
{
    char a[40];
    char b[40];
    ASSERT_EQ(CUuid::GetUuid(a, sizeof(a)), 36);
    ASSERT_EQ(CUuid::GetUuid(b, sizeof(b)), 36);
    EXPECT_STRNE(a, b);
    for (int i = 0; i < 36; ++i)
    {
        if (i == 8 || i == 13 || i == 18 || i == 23)
        {
            EXPECT_EQ(a[i], '-') << a;
        }
        else
        {
            EXPECT_TRUE(std::isxdigit(static_cast<unsigned char>(a[i]))) << a;
        }
    }
    EXPECT_EQ(a[14], '4') << "version 4";
    EXPECT_NE(std::strchr("89AB", a[19]), nullptr) << "RFC 4122 variant";
}

TEST(CUuidTest, CutsTheTextToTheBuffer)
{
    char out[10];
    std::memset(out, 'x', sizeof(out));
    EXPECT_EQ(CUuid::GetUuid(out, 9), 8);
    EXPECT_EQ(std::strlen(out), 8u);
    EXPECT_EQ(out[9], 'x');
    EXPECT_EQ(CUuid::GetUuid(out, 1), 0);
    EXPECT_EQ(out[0], 0);
    EXPECT_EQ(CUuid::GetUuid(out, 0), 0);
}

TEST(CSystemCmdTest, RunsNothing)
{
    // A command that would leave a file behind if it were run.
    const TestSupport::CTempFolder folder("system_cmd");
    const std::string marker = folder.Path() + "marker";
    CSystemCmd::Run(("touch " + marker).c_str(), 50000);
    EXPECT_EQ(TestSupport::CTempFolder::Read(marker), "<missing>");
}
