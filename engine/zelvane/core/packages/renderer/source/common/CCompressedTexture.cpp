/*
 * Computes the byte sizes of PVRTC and ETC1 images and hands their data to GL. The uploads go to
 * whatever texture is bound to GL_TEXTURE_2D on the active unit, so the caller binds it first.
 */
#include "core/CCompressedTexture.h"

#include "core/ZGL.h"

#include <climits>

int CCompressedTexture::GetPVRTCDataSize(int bitsPerPixel, int width, int height)
{
    if (bitsPerPixel <= 0 || width <= 0 || height <= 0)
    {
        return 0;
    }
    // Widened before multiplying: 4 bits at 32768 by 32768 is 2^32 bits, too many for an int,
    // though the 536870912 bytes fit.
    const long long bits = static_cast<long long>(bitsPerPixel) * width * height;
    // PVRTC data takes at least 32 bytes: 4 by 4 at 4 bits is 128 bits, yet still 32 bytes.
    if (bits < 256)
    {
        return 32;
    }
    return bits / 8 > INT_MAX ? INT_MAX : static_cast<int>(bits / 8);
}

// Pass 4 or 2 bits per pixel: anything but 4 selects the 2-bit format, while the size is still
// computed from the number given.
void CCompressedTexture::CompressedTexImage2DPVRTC(int level, int bitsPerPixel, bool alpha, int width,
                                                   int height, const void* data)
{
    GLenum format;
    if (alpha)
    {
        format =
            bitsPerPixel == 4 ? GL_COMPRESSED_RGBA_PVRTC_4BPPV1_IMG : GL_COMPRESSED_RGBA_PVRTC_2BPPV1_IMG;
    }
    else
    {
        format = bitsPerPixel == 4 ? GL_COMPRESSED_RGB_PVRTC_4BPPV1_IMG : GL_COMPRESSED_RGB_PVRTC_2BPPV1_IMG;
    }
    zglCompressedTexImage2D(GL_TEXTURE_2D, level, format, width, height, 0,
                            GetPVRTCDataSize(bitsPerPixel, width, height), data);
}

void CCompressedTexture::CompressedTexImageETC1(int width, int height, const void* data)
{
    if (width <= 0 || height <= 0)
    {
        return;
    }
    // ETC1 stores half a byte per pixel, so 64 by 64 takes 2048 bytes.
    const long long bytes = static_cast<long long>(width) * height / 2;
    if (bytes > INT_MAX)
    {
        return; // larger than any texture GL accepts
    }
    zglCompressedTexImage2D(GL_TEXTURE_2D, 0, GL_ETC1_RGB8_OES, width, height, 0, static_cast<GLsizei>(bytes),
                            data);
}
