/*
 * Builds small WAVE images in memory and checks what CWaveFile reads from them. WaveBytes takes
 * channels, sample rate and bits, and Build takes the number of sample frames, from which the
 * expected sizes and lengths follow. Damaged images are made by cutting or patching one good
 * image, and values the reader could not reach must keep their defaults: -1 for numbers, 0 and
 * null for the data.
 */
#include "core/CWaveFile.h"
#include "testsupport/WaveBytes.h"

#include <gtest/gtest.h>

#include <vector>

using TestSupport::WaveBytes;

TEST(WaveFile, ReadsFormatAndDataAndLength)
{
    const std::vector<unsigned char> image =
        WaveBytes(2, 22050, 16).Chunk("LIST", {1, 2, 3, 4}).Build(22050); // one second of stereo
    CWaveFile wave(image.data(), static_cast<unsigned int>(image.size()));
    EXPECT_EQ(2, wave.GetChannels());
    EXPECT_EQ(22050, wave.GetSampleRate());
    EXPECT_EQ(16, wave.GetBitsPerSample());
    EXPECT_EQ(22050u * 4u, wave.GetDataSize());
    ASSERT_NE(nullptr, wave.GetData());
    // The data pointer points into the caller's image, not at a copy, so the image must outlive
    // its use. Here the data chunk comes last, hence the count back from the end.
    EXPECT_EQ(image.data() + image.size() - wave.GetDataSize(), wave.GetData());
    EXPECT_DOUBLE_EQ(1.0, wave.GetLength());
}

TEST(WaveFile, MonoEightBit)
{
    const std::vector<unsigned char> image = WaveBytes(1, 8000, 8).Build(4000);
    CWaveFile wave(image.data(), static_cast<unsigned int>(image.size()));
    EXPECT_EQ(1, wave.GetChannels());
    EXPECT_EQ(8, wave.GetBitsPerSample());
    // One byte per frame: 4000 bytes at 8000 bytes per second give 0.5 seconds.
    EXPECT_DOUBLE_EQ(0.5, wave.GetLength());
}

// Images that must leave the reader's values unread or partly read, never read past the image.
TEST(WaveFile, DamagedImagesKeepTheirUnreadValues)
{
    // 100 frames of 2 bytes make 200 data bytes, the size expected below wherever the data is
    // readable.
    const std::vector<unsigned char> good = WaveBytes(1, 8000, 16).Build(100);
    struct SCase
    {
        const char* name;
        std::vector<unsigned char> image;
        bool format;
        bool data;
    };
    std::vector<unsigned char> notRiff = good;
    notRiff[0] = 'X';
    // Only 190 of the 200 bytes remain; the chunk is refused whole, not shortened to what is
    // there.
    std::vector<unsigned char> truncatedData(good.begin(), good.end() - 10); // "data" claims 200 bytes
    std::vector<unsigned char> hugeRiff = good;
    hugeRiff[4] = hugeRiff[5] = hugeRiff[6] = hugeRiff[7] = 0xFF; // scan bound by the real size
    std::vector<unsigned char> shortRiff = good;
    shortRiff[4] = 20; // "fmt " starts below it, "data" (at 36) does not
    shortRiff[5] = shortRiff[6] = shortRiff[7] = 0;
    std::vector<unsigned char> hugeFormat = good;
    // Bytes 16 to 19 hold the fmt chunk's size. Added to its start at 20 in 32 bits, 0xFFFFFFFF
    // would wrap to 19 and seem to fit.
    hugeFormat[16] = hugeFormat[17] = hugeFormat[18] = hugeFormat[19] = 0xFF;
    const SCase cases[] = {
        {"not RIFF", notRiff, false, false},
        {"header only", std::vector<unsigned char>(good.begin(), good.begin() + 12), false, false},
        {"cut inside fmt header", std::vector<unsigned char>(good.begin(), good.begin() + 18), false, false},
        {"truncated data chunk", truncatedData, true, false},
        {"RIFF size past the end", hugeRiff, true, true},
        {"RIFF size before data", shortRiff, true, false},
        {"fmt chunk larger than the file", hugeFormat, false, false},
    };
    for (const SCase& test : cases)
    {
        SCOPED_TRACE(test.name);
        CWaveFile wave(test.image.data(), static_cast<unsigned int>(test.image.size()));
        EXPECT_EQ(test.format ? 1 : -1, wave.GetChannels());
        EXPECT_EQ(test.format ? 8000 : -1, wave.GetSampleRate());
        EXPECT_EQ(test.data ? 200u : 0u, wave.GetDataSize());
        EXPECT_EQ(test.data, wave.GetData() != nullptr);
        if (!test.format)
        {
            EXPECT_EQ(-1.0, wave.GetLength());
        }
    }
}

TEST(WaveFile, ZeroRateGivesUnknownLength)
{
    const std::vector<unsigned char> image = WaveBytes(1, 0, 16).Build(10);
    CWaveFile wave(image.data(), static_cast<unsigned int>(image.size()));
    // A zero rate means zero bytes per second, so no length can be worked out although the image
    // has data.
    EXPECT_EQ(-1.0, wave.GetLength());
}
