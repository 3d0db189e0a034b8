/*
 * Checks a DDS file held in memory and describes its first level as a DXT1 or DXT5 image; other
 * formats give an empty image.
 */
#include "core/CDdsDecoder.h"

#include "ImageBytes.h"
#include "core/ZvStdLib.h"

using ImageBytes::ReadLE32;

namespace
{
const unsigned int kHeaderSize = 128;
} // namespace

CImage CDdsDecoder::Decode(const unsigned char* data, unsigned int size)
{
    if (data == nullptr || size < kHeaderSize)
    {
        return CImage();
    }
    CImage::EDataPixelFormat format;
    unsigned long long blockBytes;
    if (zvMemCmp(data + 84, "DXT1", 4) == 0)
    {
        format = CImage::DXT1;
        blockBytes = 8;
    }
    else if (zvMemCmp(data + 84, "DXT5", 4) == 0)
    {
        format = CImage::DXT5;
        blockBytes = 16;
    }
    else
    {
        return CImage();
    }
    const unsigned int height = ReadLE32(data + 12);
    const unsigned int width = ReadLE32(data + 16);
    if (!ImageBytes::IsSizeAccepted(width, height))
    {
        return CImage();
    }
    // The first level is stored in 4 by 4 blocks; the file must hold all of them.
    const unsigned long long blocks = ((width + 3ull) / 4) * ((height + 3ull) / 4);
    // A 5 by 5 image needs 2 by 2 blocks, so 32 bytes as DXT1 or 64 as DXT5.
    if (blocks * blockBytes > size - kHeaderSize)
    {
        return CImage();
    }
    // The pixels stay inside data, so the caller must keep that buffer alive as long as the image.
    return CImage(const_cast<unsigned char*>(data) + kHeaderSize, width, height, format);
}
