#pragma once

#include "core/CImage.h"

// DirectDraw Surface files with DXT1 or DXT5 pixels; only the first mip level is used. The
// decoded image points into the given data, which must outlive it.
class CDdsDecoder
{
public:
    // A default image for files below 128 bytes, other four-character codes, a zero side or one
    // above ImageUtil::GetMaxImageSize(), or fewer pixel bytes than the first level's blocks need.
    static CImage Decode(const unsigned char* data, unsigned int size);
};
