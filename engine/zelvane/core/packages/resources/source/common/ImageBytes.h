#pragma once

#include "core/ImageUtil.h"

// Byte-order reads and size checks shared by the container decoders. Callers check the bounds.
namespace ImageBytes
{
inline unsigned int ReadLE32(const unsigned char* p)
{
    return static_cast<unsigned int>(p[0]) | (static_cast<unsigned int>(p[1]) << 8) |
           (static_cast<unsigned int>(p[2]) << 16) | (static_cast<unsigned int>(p[3]) << 24);
}

inline unsigned int ReadBE16(const unsigned char* p)
{
    return (static_cast<unsigned int>(p[0]) << 8) | p[1];
}

// Both sides non-zero and within the GL maximum texture size.
inline bool IsSizeAccepted(unsigned long long width, unsigned long long height)
{
    const unsigned long long limit = ImageUtil::GetMaxImageSize();
    return width != 0 && height != 0 && width <= limit && height <= limit;
}
} // namespace ImageBytes
