#pragma once

#include "core/CImage.h"

// PNG through libpng. Palettes, low-bit grey and transparency chunks are expanded and 16-bit
// channels stripped to 8 bits; the format follows the resulting channel count: 4 RGBA8888,
// 3 RGB888, 2 GREY_SCALE8A8, 1 A8 (an 8-bit grey PNG is an alpha image). The pixel buffer comes
// from zvMalloc and belongs to the caller.
class CPngDecoder
{
public:
    // A default image (no pixels) when the data is not a PNG, is damaged, or is larger than
    // ImageUtil::GetMaxImageSize() in either direction.
    static CImage Decode(const unsigned char* data, unsigned int size);
    // At least 8 bytes and the PNG signature.
    static bool IsValid(const unsigned char* data, unsigned int size);
};
