/*
 * Checks the data sizes, format conversions and block downscaling of ImageUtil on tiny images
 * whose results can be worked out by hand. Images borrow the tests' own vectors through Over. A
 * conversion or scaling that succeeds leaves a newly allocated buffer in the image, which the test
 * releases with zvFree. One that is refused leaves the borrowed pointer or gives a null one, and
 * neither is freed.
 */
#include "core/ImageUtil.h"
#include "core/ZvStdLib.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace
{
using Bytes = std::vector<unsigned char>;

// An image over a test-owned buffer.
CImage Over(Bytes& bytes, unsigned int width, unsigned int height, CImage::EDataPixelFormat format)
{
    // The image holds a bare pointer into bytes, so the vector must outlive it and must not be
    // resized meanwhile.
    return CImage(bytes.data(), width, height, format);
}

// Reads the pixels as 16-bit values in the machine's byte order, so it suits the two-byte formats
// only.
std::vector<uint16_t> Words(const CImage& image)
{
    std::vector<uint16_t> words(static_cast<size_t>(image.mWidth) * image.mHeight);
    zvMemCpy(words.data(), image.mData, words.size() * 2);
    return words;
}

Bytes WordBytes(const std::vector<uint16_t>& words)
{
    Bytes bytes(words.size() * 2);
    zvMemCpy(bytes.data(), words.data(), bytes.size());
    return bytes;
}

// The length comes from CalculateDataSize, so a format that reports size 0 would compare as an
// empty vector.
Bytes Pixels(const CImage& image)
{
    const unsigned long long size = ImageUtil::CalculateDataSize(image.mFormat, image.mWidth, image.mHeight);
    return Bytes(image.mData, image.mData + size);
}
} // namespace

TEST(ImageUtil, CalculateDataSize)
{
    struct SCase
    {
        CImage::EDataPixelFormat format;
        unsigned long long bytes; // of a 6 x 10 image
    };
    // The image has 60 pixels, so 4 bytes each give 240 and 4 bits each give 30. Block formats are
    // not rounded up to whole blocks: ETC1 reports 30, although 2 x 3 blocks would take 48. The
    // DXT formats report 0.
    const SCase cases[] = {
        {CImage::RGBA8888, 240},    {CImage::RGB888, 180},
        {CImage::RGB565, 120},      {CImage::GREY_SCALE8A8, 120},
        {CImage::RGBA4444, 120},    {CImage::RGB5A1, 120},
        {CImage::A8, 60},           {CImage::GREY_SCALE8, 60},
        {CImage::PVR_2BPP_RGB, 15}, {CImage::PVR_2BPP_RGBA, 15},
        {CImage::PVR_4BPP_RGB, 30}, {CImage::PVR_4BPP_RGBA, 30},
        {CImage::ETC1, 30},         {CImage::DXT1, 0},
        {CImage::DXT5, 0},          {CImage::NONE, 0},
    };
    for (const SCase& c : cases)
    {
        EXPECT_EQ(ImageUtil::CalculateDataSize(c.format, 6, 10), c.bytes) << c.format;
    }
    // No wrap in 32 bits.
    EXPECT_EQ(ImageUtil::CalculateDataSize(CImage::RGBA8888, 65536, 65536), 1ull << 34);
}

TEST(ImageUtil, ConvertsBetweenFormats)
{
    Bytes rgb = {0xFF, 0x80, 0x08, 0x12, 0x34, 0x56};
    CImage image = Over(rgb, 2, 1, CImage::RGB888);
    ASSERT_TRUE(ImageUtil::ConvertToRgb565(image));
    EXPECT_EQ(image.mFormat, CImage::RGB565);
    // The conversion allocates a new buffer instead of writing over the source, which is reused
    // further down.
    EXPECT_NE(image.mData, rgb.data());
    // Low bits are cut off, not rounded: FF 80 08 becomes 31, 32, 1, which packs to F800 + 0400 +
    // 1 = FC01.
    EXPECT_EQ(Words(image), (std::vector<uint16_t>{0xFC01, 0x11AA}));
    EXPECT_FALSE(ImageUtil::ConvertToRgb565(image)); // already RGB565
    // Each converted buffer is released before image is pointed at the next source, or the only
    // pointer to it would be lost.
    zvFree(image.mData);

    Bytes rgba = {0xFF, 0x80, 0x08, 0x7F, 0x12, 0x34, 0x56, 0x78};
    image = Over(rgba, 2, 1, CImage::RGBA8888);
    // Only RGB888 becomes RGB565: an RGBA8888 image is left as it is.
    EXPECT_FALSE(ImageUtil::ConvertToRgb565(image));
    EXPECT_EQ(image.mData, rgba.data());
    EXPECT_EQ(image.mFormat, CImage::RGBA8888);
    ASSERT_TRUE(ImageUtil::ConvertToRgba4444(image));
    EXPECT_EQ(image.mFormat, CImage::RGBA4444);
    // Each channel keeps its high four bits: FF 80 08 7F becomes F807.
    EXPECT_EQ(Words(image), (std::vector<uint16_t>{0xF807, 0x1357}));
    EXPECT_FALSE(ImageUtil::ConvertToRgba4444(image));
    zvFree(image.mData);

    Bytes grey = {0, 200};
    image = Over(grey, 1, 2, CImage::GREY_SCALE8);
    ASSERT_TRUE(ImageUtil::ConvertToRgba8888(image));
    EXPECT_EQ(image.mFormat, CImage::RGBA8888);
    // Grey is repeated into red, green and blue, and alpha becomes opaque.
    EXPECT_EQ(Pixels(image), (Bytes{0, 0, 0, 255, 200, 200, 200, 255}));
    zvFree(image.mData);

    image = Over(rgb, 2, 1, CImage::RGB888);
    ASSERT_TRUE(ImageUtil::ConvertToRgba8888(image));
    EXPECT_EQ(Pixels(image), (Bytes{0xFF, 0x80, 0x08, 255, 0x12, 0x34, 0x56, 255}));
    EXPECT_FALSE(ImageUtil::ConvertToRgba8888(image));
    zvFree(image.mData);

    // Formats without a conversion and images without pixels stay as they are.
    Bytes alpha = {1, 2};
    image = Over(alpha, 2, 1, CImage::A8);
    EXPECT_FALSE(ImageUtil::ConvertToRgba8888(image));
    EXPECT_FALSE(ImageUtil::ConvertToRgba4444(image));
    EXPECT_EQ(image.mData, alpha.data());
    CImage empty(nullptr, 4, 4, CImage::RGB888);
    EXPECT_FALSE(ImageUtil::ConvertToRgb565(empty));
    EXPECT_EQ(empty.mData, nullptr);
}

TEST(ImageUtil, DownScaleAveragesBlocksAndDropsRemainders)
{
    // 5 x 3 RGBA: pixel (x, y) = (10x + y, 20y + x, x * y, 255 - x); by 2: a 2 x 1 image of the
    // blocks at columns 0-1 and 2-3 of rows 0-1; column 4 and row 2 are dropped.
    Bytes rgba;
    for (unsigned int y = 0; y < 3; ++y)
    {
        for (unsigned int x = 0; x < 5; ++x)
        {
            rgba.insert(rgba.end(),
                        {static_cast<unsigned char>(10 * x + y), static_cast<unsigned char>(20 * y + x),
                         static_cast<unsigned char>(x * y), static_cast<unsigned char>(255 - x)});
        }
    }
    const CImage scaled = ImageUtil::DownScaleImage(Over(rgba, 5, 3, CImage::RGBA8888), 2);
    ASSERT_NE(scaled.mData, nullptr);
    EXPECT_EQ(scaled.mWidth, 2u);
    EXPECT_EQ(scaled.mHeight, 1u);
    EXPECT_EQ(scaled.mFormat, CImage::RGBA8888);
    // Block 0: r (0+10+1+11)/4 = 5, g (0+1+20+21)/4 = 10, b (0+0+0+1)/4 = 0, a (255+254+255+254)/4 = 254.
    // Block 1: r (20+30+21+31)/4 = 25, g (2+3+22+23)/4 = 12, b (0+0+2+3)/4 = 1, a (253+252+253+252)/4 = 252.
    EXPECT_EQ(Pixels(scaled), (Bytes{5, 10, 0, 254, 25, 12, 1, 252}));
    zvFree(scaled.mData);

    // Packed formats average each channel in its own width.
    Bytes rgb565 = WordBytes({0xFFFF, 0x0000, 0x0000, 0x0841});
    CImage packed = ImageUtil::DownScaleImage(Over(rgb565, 2, 2, CImage::RGB565), 2);
    // Red is (31 + 0 + 0 + 1) / 4 = 8, green (63 + 0 + 0 + 2) / 4 = 16 and blue 8, each rounded
    // down.
    EXPECT_EQ(Words(packed), (std::vector<uint16_t>{(8u << 11) | (16u << 5) | 8u}));
    zvFree(packed.mData);
    Bytes rgba4444 = WordBytes({0xF000, 0x0F00, 0x00F0, 0x000F, 0x1111, 0x2222, 0x3333, 0x4444, 0x5555});
    packed = ImageUtil::DownScaleImage(Over(rgba4444, 3, 3, CImage::RGBA4444), 3);
    // In each channel the nine values add up to 15 + 1 + 2 + 3 + 4 + 5 = 30, and 30 / 9 gives 3.
    EXPECT_EQ(Words(packed), (std::vector<uint16_t>{0x3333}));
    zvFree(packed.mData);
    Bytes alpha = {0, 255, 3, 255, 2, 1, 2, 2};
    packed = ImageUtil::DownScaleImage(Over(alpha, 4, 2, CImage::A8), 2);
    // The blocks are 0 + 255 + 2 + 1 = 258 and 3 + 255 + 2 + 2 = 262; divided by 4 and rounded
    // down they give 64 and 65.
    EXPECT_EQ(Pixels(packed), (Bytes{64, 65}));
    zvFree(packed.mData);
}

TEST(ImageUtil, DownScaleGivesNoCopyWhenItCannot)
{
    Bytes rgba(4 * 4 * 4, 9);
    const CImage image = Over(rgba, 4, 4, CImage::RGBA8888);
    // A factor of 1 shrinks nothing, 0 and -2 are no factors, and 5 is larger than the 4 x 4
    // image, so no whole block exists.
    for (int factor : {1, 0, -2, 5})
    {
        SCOPED_TRACE(factor);
        const CImage scaled = ImageUtil::DownScaleImage(image, factor);
        EXPECT_EQ(scaled.mData, nullptr);
        EXPECT_EQ(scaled.mWidth, 0u);
    }
    EXPECT_EQ(ImageUtil::DownScaleImage(CImage(nullptr, 4, 4, CImage::RGBA8888), 2).mData, nullptr);
    // RGB888 and GREY_SCALE8 have no downscaler. The 64-byte buffer is large enough for either
    // reading of it.
    EXPECT_EQ(ImageUtil::DownScaleImage(Over(rgba, 4, 4, CImage::RGB888), 2).mData, nullptr);
    EXPECT_EQ(ImageUtil::DownScaleImage(Over(rgba, 4, 4, CImage::GREY_SCALE8), 2).mData, nullptr);
    // Each resize takes its own format only.
    EXPECT_EQ(ImageUtil::ResizeImageA8(image, 2).mData, nullptr);
}
