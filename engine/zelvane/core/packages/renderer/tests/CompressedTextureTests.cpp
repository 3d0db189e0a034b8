#include "core/CCompressedTexture.h"

#include <gtest/gtest.h>

#include <climits>

TEST(CCompressedTexture, PVRTCDataSizeHasA32ByteFloor)
{
    const struct
    {
        int bitsPerPixel;
        int width;
        int height;
        int size;
    } cases[] = {
        {2, 16, 8, 32}, // 256 bits: exactly the smallest image
        {4, 64, 64, 2048},
        {2, 64, 64, 1024},
        {4, 4, 4, 32}, // 64 bits, below the floor
        {2, 1, 1, 32},
        {4, 8, 8, 32},
        {4, 16, 8, 64},
        {4, 1024, 512, 262144},
        {0, 64, 64, 0}, // nothing to upload for sizes that describe no image
        {4, 0, 64, 0},
        {4, 64, -8, 0},
        {4, 65536, 65536, INT_MAX}, // more bytes than GL can be asked for
    };
    for (const auto& c : cases)
    {
        EXPECT_EQ(CCompressedTexture::GetPVRTCDataSize(c.bitsPerPixel, c.width, c.height), c.size)
            << c.bitsPerPixel << " bpp, " << c.width << " x " << c.height;
    }
}
