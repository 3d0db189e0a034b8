#pragma once

#include "core/CImage.h"

// PKM files (ETC1 without mip maps). The decoded image points into the given data, which must
// outlive it.
class CEtcDecoder
{
public:
    // A default image on a bad header, a padded size that does not fit the size, a data size that
    // does not match the file, or a side above ImageUtil::GetMaxImageSize().
    static CImage Decode(const unsigned char* data, unsigned int size);
    // Whether Decode accepts the data.
    static bool IsValid(const unsigned char* data, unsigned int size);
};
