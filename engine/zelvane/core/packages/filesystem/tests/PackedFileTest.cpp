/*
 * Checks that a packed file (decimal size, ':', zlib stream) loads as its unpacked bytes and that
 * damaged input yields no data. Deflate makes real streams, WriteFile stores them under the test's
 * root, and CCompressedFileData opens them by relative name.
 */
#include "TempFolder.h"
#include "core/CCompressedFileData.h"

#include <zlib.h>

namespace
{
using PackedFileTest = TempFolderTest;

std::string Deflate(const std::string& bytes)
{
    uLongf size = compressBound(static_cast<uLong>(bytes.size()));
    std::string packed(size, '\0');
    EXPECT_EQ(compress(reinterpret_cast<Bytef*>(packed.data()), &size,
                       reinterpret_cast<const Bytef*>(bytes.data()), static_cast<uLong>(bytes.size())),
              Z_OK);
    // compress took size as the buffer's capacity and left the stream's real length in it; uncut,
    // the string would keep padding zeros after the stream.
    packed.resize(size);
    return packed;
}

TEST_F(PackedFileTest, SizeHeaderAndStreamLoadAsTheUnpackedBytes)
{
    const std::string content = "hello world!";
    WriteFile("model.zvmz", "12:" + Deflate(content));
    CCompressedFileData data("model.zvmz");
    ASSERT_TRUE(data.IsLoaded());
    // Ends the test on a mismatch, since the next check reads 12 bytes from GetData().
    ASSERT_EQ(data.GetSize(), 12u);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(data.GetData()), 12), content);
    data.Release();
    EXPECT_FALSE(data.IsLoaded());
    EXPECT_EQ(data.GetData(), nullptr);

    // The longest header allowed puts the ':' at the 16th byte.
    WriteFile("padded.vrz", "000000000000012:" + Deflate(content));
    EXPECT_EQ(CCompressedFileData("padded.vrz").GetSize(), 12u);
}

TEST_F(PackedFileTest, DamagedFilesGiveNoData)
{
    const std::string content = "hello world!";
    const std::string stream = Deflate(content);
    // Sizes 11 and 13 sit either side of the real 12, so the header must match exactly;
    // 99999999999999 exceeds 32 bits. The "0:" entry holds a valid stream, yet an empty result
    // counts as not loaded.
    const struct
    {
        const char* name;
        std::string bytes;
    } cases[] = {
        {"letter before colon", "1a:" + stream},
        {"sign", "-12:" + stream},
        {"space", " 12:" + stream},
        {"no digits", ":" + stream},
        {"colon after 16th byte", "0000000000000012:" + stream},
        {"no colon", "12" + stream},
        {"header only", "12:"},
        {"declared size too small", "11:" + stream},
        {"declared size too large", "13:" + stream},
        {"size overflows", "99999999999999:" + stream},
        {"truncated stream", "12:" + stream.substr(0, stream.size() - 3)},
        {"not zlib", "12:hello world!"},
        {"empty content", "0:" + Deflate("")},
        {"empty file", ""},
    };
    for (const auto& c : cases)
    {
        WriteFile("damaged.vrz", c.bytes);
        CCompressedFileData data("damaged.vrz");
        // Non-fatal, so later cases still run.
        EXPECT_FALSE(data.IsLoaded()) << c.name;
        EXPECT_EQ(data.GetSize(), 0u) << c.name;
    }
    EXPECT_FALSE(CCompressedFileData("missing.vrz").IsLoaded());
}
} // namespace
