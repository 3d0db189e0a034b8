#include "core/CPvrDecoder.h"

#include "ImageBytes.h"
#include "core/ImageUtil.h"

using ImageBytes::ReadLE32;

namespace
{
const unsigned int kHeaderSize = 52;
const unsigned int kVersion3 = 0x03525650;    // "PVR\3"
const unsigned int kVersion2Tag = 0x21525650; // "PVR!"

// A header that passed its checks: where the pixels start and what they are.
struct SPvrImage
{
    unsigned int offset = 0;
    unsigned int width = 0;
    unsigned int height = 0;
    CImage::EDataPixelFormat format = CImage::NONE;
};

bool IsPvrtc(CImage::EDataPixelFormat format)
{
    return format >= CImage::PVR_2BPP_RGB && format <= CImage::PVR_4BPP_RGBA;
}

// PVRTC uploads always hand GL at least 32 bytes (the smallest block set), so smaller images
// would be read past their end.
bool HasEnoughPvrtcData(CImage::EDataPixelFormat format, unsigned long long bytes)
{
    return !IsPvrtc(format) || bytes >= 32;
}

// The version 3 checks; out gets the image on success.
bool CheckVersion3(const unsigned char* data, unsigned int size, SPvrImage& out)
{
    if (size < kHeaderSize || ReadLE32(data) != kVersion3)
    {
        return false;
    }
    // One 2D surface without mip maps, linear colour space.
    if (ReadLE32(data + 16) != 0 || ReadLE32(data + 32) != 1 || ReadLE32(data + 36) != 1 ||
        ReadLE32(data + 40) != 1 || ReadLE32(data + 44) != 1)
    {
        return false;
    }
    const CImage::EDataPixelFormat format = CPvrDecoder::GetPixelFormatFromPVR2(data);
    const unsigned int height = ReadLE32(data + 24);
    const unsigned int width = ReadLE32(data + 28);
    const unsigned int metaSize = ReadLE32(data + 48);
    if (format == CImage::NONE || !ImageBytes::IsSizeAccepted(width, height) || metaSize > size - kHeaderSize)
    {
        return false;
    }
    const unsigned long long bytes = ImageUtil::CalculateDataSize(format, width, height);
    if (bytes == 0 || !HasEnoughPvrtcData(format, bytes) || size - kHeaderSize - metaSize != bytes)
    {
        return false;
    }
    out.offset = kHeaderSize + metaSize;
    out.width = width;
    out.height = height;
    out.format = format;
    return true;
}

// The format of a version 2 header's format byte; NONE when unsupported.
CImage::EDataPixelFormat Version2Format(const unsigned char* data)
{
    const bool alpha = ReadLE32(data + 40) != 0;
    switch (ReadLE32(data + 16) & 0xFF)
    {
    case 24:
        return alpha ? CImage::PVR_2BPP_RGBA : CImage::PVR_2BPP_RGB;
    case 25:
        return alpha ? CImage::PVR_4BPP_RGBA : CImage::PVR_4BPP_RGB;
    case 54:
        return CImage::ETC1;
    default:
        return CImage::NONE;
    }
}

// The version 2 checks; the format byte only when checkFormat. out gets the image on success.
bool CheckVersion2(const unsigned char* data, unsigned int size, bool checkFormat, SPvrImage& out)
{
    if (size < kHeaderSize || ReadLE32(data) != kHeaderSize || ReadLE32(data + 44) != kVersion2Tag)
    {
        return false;
    }
    const unsigned int height = ReadLE32(data + 4);
    const unsigned int width = ReadLE32(data + 8);
    const unsigned int dataSize = ReadLE32(data + 20);
    const unsigned int bitsPerPixel = ReadLE32(data + 24);
    const bool powerOfTwo = width != 0 && (width & (width - 1)) == 0;
    if (height != width || !powerOfTwo || !ImageBytes::IsSizeAccepted(width, height) ||
        (bitsPerPixel != 2 && bitsPerPixel != 4) || dataSize != size - kHeaderSize ||
        dataSize != static_cast<unsigned long long>(bitsPerPixel) * width * height / 8)
    {
        return false;
    }
    const CImage::EDataPixelFormat format = Version2Format(data);
    if (checkFormat)
    {
        // The format's own size must match too: a 4-bit format with a 2-bit size would be uploaded
        // from twice the bytes the file holds.
        if (format == CImage::NONE || ImageUtil::CalculateDataSize(format, width, height) != dataSize ||
            !HasEnoughPvrtcData(format, dataSize))
        {
            return false;
        }
    }
    out.offset = kHeaderSize;
    out.width = width;
    out.height = height;
    out.format = format;
    return true;
}
} // namespace

CImage CPvrDecoder::Decode(const unsigned char* data, unsigned int size)
{
    if (data == nullptr)
    {
        return CImage();
    }
    SPvrImage image;
    if (!CheckVersion3(data, size, image) && !CheckVersion2(data, size, true, image))
    {
        return CImage();
    }
    return CImage(const_cast<unsigned char*>(data) + image.offset, image.width, image.height, image.format);
}

bool CPvrDecoder::IsValid(const unsigned char* data, unsigned int size)
{
    if (data == nullptr)
    {
        return false;
    }
    SPvrImage image;
    return CheckVersion2(data, size, false, image) || CheckVersion3(data, size, image);
}

CImage::EDataPixelFormat CPvrDecoder::GetPixelFormatFromPVR2(const unsigned char* header)
{
    const unsigned int low = ReadLE32(header + 8);
    const unsigned int high = ReadLE32(header + 12);
    if (high == 0)
    {
        switch (low)
        {
        case 0:
            return CImage::PVR_2BPP_RGB;
        case 1:
            return CImage::PVR_2BPP_RGBA;
        case 2:
            return CImage::PVR_4BPP_RGB;
        case 3:
            return CImage::PVR_4BPP_RGBA;
        case 6:
            return CImage::ETC1;
        default:
            return CImage::NONE;
        }
    }
    // Four channel letters in the low word and their bit counts in the high word, byte by byte;
    // unused channels are zero.
    struct SLayout
    {
        char letters[4];
        unsigned char bits[4];
        CImage::EDataPixelFormat format;
    };
    static const SLayout kLayouts[] = {
        {{'r', 'g', 'b', 'a'}, {8, 8, 8, 8}, CImage::RGBA8888},
        {{'r', 'g', 'b', 'a'}, {4, 4, 4, 4}, CImage::RGBA4444},
        {{'r', 'g', 'b', 'a'}, {5, 5, 5, 1}, CImage::RGB5A1},
        {{'r', 'g', 'b', 0}, {8, 8, 8, 0}, CImage::RGB888},
        {{'r', 'g', 'b', 0}, {5, 6, 5, 0}, CImage::RGB565},
        {{'l', 'a', 0, 0}, {8, 8, 0, 0}, CImage::GREY_SCALE8A8},
        {{'a', 0, 0, 0}, {8, 0, 0, 0}, CImage::A8},
        {{'l', 0, 0, 0}, {8, 0, 0, 0}, CImage::GREY_SCALE8},
    };
    for (const SLayout& layout : kLayouts)
    {
        bool match = true;
        for (int i = 0; i < 4 && match; ++i)
        {
            match = header[8 + i] == static_cast<unsigned char>(layout.letters[i]) &&
                    header[12 + i] == layout.bits[i];
        }
        if (match)
        {
            return layout.format;
        }
    }
    return CImage::NONE;
}
