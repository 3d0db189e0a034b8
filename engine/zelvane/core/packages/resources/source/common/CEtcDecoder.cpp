/*
 * Accepts ETC1 images in a PKM container. Decode and IsValid share one header check, so whatever
 * IsValid accepts Decode also turns into an image.
 */
#include "core/CEtcDecoder.h"

#include "ImageBytes.h"
#include "core/ImageUtil.h"
#include "core/ZvStdLib.h"

using ImageBytes::ReadBE16;

namespace
{
const unsigned int kHeaderSize = 16;

bool CheckHeader(const unsigned char* data, unsigned int size, unsigned int& width, unsigned int& height)
{
    if (data == nullptr || size < kHeaderSize || zvMemCmp(data, "PKM ", 4) != 0 ||
        zvMemCmp(data + 4, "10", 2) != 0 || ReadBE16(data + 6) != 0)
    {
        return false;
    }
    const unsigned int paddedWidth = ReadBE16(data + 8);
    const unsigned int paddedHeight = ReadBE16(data + 10);
    width = ReadBE16(data + 12);
    height = ReadBE16(data + 14);
    // The padding rounds up to the 4 by 4 blocks, so it adds at most three pixels per side.
    if (paddedWidth < width || paddedWidth > width + 3 || paddedHeight < height ||
        paddedHeight > height + 3 || !ImageBytes::IsSizeAccepted(width, height))
    {
        return false;
    }
    // The size must match exactly, counted from the padded sides because whole blocks are stored.
    // The subtraction cannot wrap, as shorter data was rejected above.
    return size - kHeaderSize == ImageUtil::CalculateDataSize(CImage::ETC1, paddedWidth, paddedHeight);
}
} // namespace

CImage CEtcDecoder::Decode(const unsigned char* data, unsigned int size)
{
    unsigned int width = 0;
    unsigned int height = 0;
    if (!CheckHeader(data, size, width, height))
    {
        return CImage();
    }
    // The image gets the unpadded size and points into data, which must therefore outlive it.
    return CImage(const_cast<unsigned char*>(data) + kHeaderSize, width, height, CImage::ETC1);
}

bool CEtcDecoder::IsValid(const unsigned char* data, unsigned int size)
{
    unsigned int width = 0;
    unsigned int height = 0;
    return CheckHeader(data, size, width, height);
}
