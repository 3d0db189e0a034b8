/*
 * Converts pixel images between formats, shrinks them by whole factors and computes pixel data
 * sizes. The ConvertTo functions check the source format and hand ConvertPixels a lambda that
 * translates one pixel; the image is changed in place, and only on success. DownScaleImage picks a
 * Resize function by format, and these all end in BoxFilter, which leaves its input alone and
 * returns a new image, or an empty one on failure. Both paths get their memory from AllocPixels.
 * The one piece of shared state is the maximum image size, which the container decoders' size
 * check reads through GetMaxImageSize.
 */
#include "core/ImageUtil.h"

#include "core/ZvStdLib.h"

#include <cstdint>

namespace
{
// Holds until SetMaxImageSize replaces it. ImageBytes::IsSizeAccepted compares each side with it,
// and a side equal to the limit still passes.
unsigned int gMaxImageSize = 4096;

// A buffer of width x height x bytesPerPixel bytes, null when the size does not fit in memory.
unsigned char* AllocPixels(unsigned int width, unsigned int height, unsigned int bytesPerPixel)
{
    // Widened before multiplying: in 32 bits, 65536 x 65536 would wrap to 0.
    const unsigned long long bytes = static_cast<unsigned long long>(width) * height * bytesPerPixel;
    // A zero side is refused here too, so callers need no separate test for empty images.
    if (bytes == 0 || bytes > SIZE_MAX)
    {
        return nullptr;
    }
    return static_cast<unsigned char*>(zvMalloc(static_cast<unsigned long>(bytes)));
}

// Copies the bytes instead of casting the pointer, since a byte buffer promises no 16-bit
// alignment. The word is in the machine's own byte order, the same as StoreWord writes.
uint16_t LoadWord(const unsigned char* p)
{
    uint16_t word;
    zvMemCpy(&word, p, sizeof(word));
    return word;
}

// Keeps the low 16 bits of the word; callers build it from channels that already fit.
void StoreWord(unsigned char* p, unsigned int word)
{
    const uint16_t value = static_cast<uint16_t>(word);
    zvMemCpy(p, &value, sizeof(value));
}

// Converts every pixel of an image of one format with a function from source to destination
// pixel bytes and gives the image the new buffer and format.
template <typename Convert>
bool ConvertPixels(CImage& image, unsigned int srcBytes, unsigned int dstBytes,
                   CImage::EDataPixelFormat dstFormat, Convert convert)
{
    // Allocated before the image is touched, so a failure leaves its data and format as they were.
    unsigned char* out = AllocPixels(image.mWidth, image.mHeight, dstBytes);
    if (out == nullptr)
    {
        return false;
    }
    // Rows are taken as tightly packed, so the image is walked as one run of pixels with no
    // padding to skip.
    const unsigned long long count = static_cast<unsigned long long>(image.mWidth) * image.mHeight;
    const unsigned char* src = image.mData;
    unsigned char* dst = out;
    for (unsigned long long i = 0; i < count; ++i, src += srcBytes, dst += dstBytes)
    {
        convert(src, dst);
    }
    image.mData = out;
    image.mFormat = dstFormat;
    return true;
}

// The format must match exactly because the converters step through the source by a fixed number
// of bytes per pixel.
bool CanConvert(const CImage& image, CImage::EDataPixelFormat from)
{
    return image.mFormat == from && image.mData != nullptr;
}

// A channel of a packed pixel: its bit position and width.
struct SChannel
{
    // With shift 5 and bits 6, the word 0x0400 yields (0x0400 >> 5) & 63 = 32.
    unsigned int shift;
    unsigned int bits;
};

// Box-filters an image whose pixels are either bytesPerPixel 8-bit channels (channels empty) or one
// 16-bit word of the given channels.
CImage BoxFilter(const CImage& image, int factor, CImage::EDataPixelFormat format, unsigned int bytesPerPixel,
                 const SChannel* channels, unsigned int channelCount)
{
    // The Resize functions can be called directly, so the format is checked again here: a
    // different one would make bytesPerPixel wrong. Factors below 2, including negative ones, give
    // an empty image.
    if (image.mFormat != format || image.mData == nullptr || factor < 2)
    {
        return CImage();
    }
    const unsigned int f = static_cast<unsigned int>(factor);
    // Rounds down, so pixels that don't fill a whole block at the right and bottom are dropped: 10
    // wide by factor 4 gives 2, and the last two columns are not read. A side smaller than the
    // factor becomes 0 and AllocPixels then refuses it.
    const unsigned int width = image.mWidth / f;
    const unsigned int height = image.mHeight / f;
    unsigned char* out = AllocPixels(width, height, bytesPerPixel);
    if (out == nullptr)
    {
        return CImage();
    }
    const bool packed = channelCount != 0;
    const unsigned int count = packed ? channelCount : bytesPerPixel;
    const unsigned long long area = static_cast<unsigned long long>(f) * f;
    const unsigned long long srcStride = static_cast<unsigned long long>(image.mWidth) * bytesPerPixel;
    unsigned char* dst = out;
    for (unsigned int y = 0; y < height; ++y)
    {
        for (unsigned int x = 0; x < width; ++x, dst += bytesPerPixel)
        {
            // Four entries are enough for the widest case, RGBA; 64 bits keep the sums of large
            // blocks from overflowing.
            unsigned long long sums[4] = {0, 0, 0, 0};
            for (unsigned int by = 0; by < f; ++by)
            {
                // Start of row by of the block: y * f + by whole source rows down, then x * f
                // pixels across.
                const unsigned char* src = image.mData +
                                           (static_cast<unsigned long long>(y) * f + by) * srcStride +
                                           static_cast<unsigned long long>(x) * f * bytesPerPixel;
                for (unsigned int bx = 0; bx < f; ++bx, src += bytesPerPixel)
                {
                    if (packed)
                    {
                        const unsigned int word = LoadWord(src);
                        for (unsigned int c = 0; c < count; ++c)
                        {
                            // Channels are summed apart, since adding whole words would carry from
                            // one channel into the next.
                            sums[c] += (word >> channels[c].shift) & ((1u << channels[c].bits) - 1);
                        }
                    }
                    else
                    {
                        for (unsigned int c = 0; c < count; ++c)
                        {
                            sums[c] += src[c];
                        }
                    }
                }
            }
            if (packed)
            {
                unsigned int word = 0;
                for (unsigned int c = 0; c < count; ++c)
                {
                    // An average is never above the largest value summed, so it fits the channel's
                    // bits and can't spill into its neighbour. The division truncates: 10, 11, 11,
                    // 11 sum to 43 and give 10.
                    word |= static_cast<unsigned int>(sums[c] / area) << channels[c].shift;
                }
                StoreWord(dst, word);
            }
            else
            {
                for (unsigned int c = 0; c < count; ++c)
                {
                    dst[c] = static_cast<unsigned char>(sums[c] / area);
                }
            }
        }
    }
    return CImage(out, width, height, format);
}
} // namespace

// Keeps the top 5, 6 and 5 bits of red, green and blue without rounding: (255, 128, 64) becomes
// 0xF800 | 0x0400 | 0x0008 = 0xFC08.
bool ImageUtil::ConvertToRgb565(CImage& image)
{
    if (!CanConvert(image, CImage::RGB888))
    {
        return false;
    }
    return ConvertPixels(image, 3, 2, CImage::RGB565,
                         [](const unsigned char* s, unsigned char* d)
                         { StoreWord(d, ((s[0] << 8) & 0xF800u) | ((s[1] << 3) & 0x07E0u) | (s[2] >> 3)); });
}

// Keeps the high four bits of each channel, red topmost and alpha lowest: (0x12, 0x34, 0x56, 0x78)
// becomes 0x1357.
bool ImageUtil::ConvertToRgba4444(CImage& image)
{
    if (!CanConvert(image, CImage::RGBA8888))
    {
        return false;
    }
    return ConvertPixels(
        image, 4, 2, CImage::RGBA4444,
        [](const unsigned char* s, unsigned char* d)
        { StoreWord(d, ((s[0] << 8) & 0xF000u) | ((s[1] << 4) & 0x0F00u) | (s[2] & 0xF0u) | (s[3] >> 4)); });
}

// Accepts 8-bit grey and RGB888, and both get an opaque alpha. Anything else returns false,
// including an image that is already RGBA8888.
bool ImageUtil::ConvertToRgba8888(CImage& image)
{
    if (CanConvert(image, CImage::GREY_SCALE8))
    {
        return ConvertPixels(image, 1, 4, CImage::RGBA8888,
                             [](const unsigned char* s, unsigned char* d)
                             {
                                 // Equal red, green and blue reproduce the grey level.
                                 d[0] = d[1] = d[2] = s[0];
                                 d[3] = 255;
                             });
    }
    if (CanConvert(image, CImage::RGB888))
    {
        return ConvertPixels(image, 3, 4, CImage::RGBA8888,
                             [](const unsigned char* s, unsigned char* d)
                             {
                                 d[0] = s[0];
                                 d[1] = s[1];
                                 d[2] = s[2];
                                 d[3] = 255;
                             });
    }
    return false;
}

CImage ImageUtil::DownScaleImage(const CImage& image, int factor)
{
    switch (image.mFormat)
    {
    case CImage::RGBA8888:
        return ResizeImage(image, factor);
    case CImage::RGB565:
        return ResizeImage565(image, factor);
    case CImage::RGBA4444:
        return ResizeImage4444(image, factor);
    case CImage::A8:
        return ResizeImageA8(image, factor);
    // Formats with no filter here, such as RGB888 and the compressed ones, give an empty image, so
    // an RGB888 image has to be converted first.
    default:
        return CImage();
    }
}

CImage ImageUtil::ResizeImage(const CImage& image, int factor)
{
    // No channel table means plain byte channels, so alpha is averaged like the colours and
    // independently of them.
    return BoxFilter(image, factor, CImage::RGBA8888, 4, nullptr, 0);
}

CImage ImageUtil::ResizeImage565(const CImage& image, int factor)
{
    // Shift and width from red down to blue; these must agree with the layout ConvertToRgb565
    // packs.
    static const SChannel kChannels[] = {{11, 5}, {5, 6}, {0, 5}};
    return BoxFilter(image, factor, CImage::RGB565, 2, kChannels, 3);
}

CImage ImageUtil::ResizeImage4444(const CImage& image, int factor)
{
    // The same layout as ConvertToRgba4444 writes, red in the top four bits.
    static const SChannel kChannels[] = {{12, 4}, {8, 4}, {4, 4}, {0, 4}};
    return BoxFilter(image, factor, CImage::RGBA4444, 2, kChannels, 4);
}

CImage ImageUtil::ResizeImageA8(const CImage& image, int factor)
{
    return BoxFilter(image, factor, CImage::A8, 1, nullptr, 0);
}

unsigned long long ImageUtil::CalculateDataSize(CImage::EDataPixelFormat format, unsigned int width,
                                                unsigned int height)
{
    // The product is formed in 64 bits, so large sides don't wrap before the format's factor is
    // applied.
    const unsigned long long pixels = static_cast<unsigned long long>(width) * height;
    switch (format)
    {
    case CImage::RGBA8888:
        return pixels * 4;
    case CImage::RGB888:
        return pixels * 3;
    case CImage::RGB565:
    case CImage::GREY_SCALE8A8:
    case CImage::RGBA4444:
    case CImage::RGB5A1:
        return pixels * 2;
    case CImage::A8:
    case CImage::GREY_SCALE8:
        return pixels;
    case CImage::PVR_2BPP_RGB:
    case CImage::PVR_2BPP_RGBA:
        // Two bits per pixel: 64 x 64 takes 1024 bytes.
        return pixels / 4;
    case CImage::PVR_4BPP_RGB:
    case CImage::PVR_4BPP_RGBA:
    case CImage::ETC1:
        // Four bits per pixel: 64 x 64 takes 2048 bytes.
        return pixels / 2;
    default:
        // 0 marks a format whose size is not known here.
        return 0;
    }
}

void ImageUtil::SetMaxImageSize(unsigned int size)
{
    // Affects later checks; images accepted earlier are not looked at again.
    gMaxImageSize = size;
}

unsigned int ImageUtil::GetMaxImageSize()
{
    return gMaxImageSize;
}
