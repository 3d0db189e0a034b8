#pragma once

#include "core/CImage.h"

// PVR containers, version 3 (checked first) and the legacy version 2. The decoded image points
// into the given data, which must outlive it.
class CPvrDecoder
{
public:
    // A default image on a bad header, an unsupported format, more than one surface, face or mip
    // level, a data size that does not match the file, or a side above ImageUtil::GetMaxImageSize().
    static CImage Decode(const unsigned char* data, unsigned int size);
    // The version 2 header checks (except the format byte), else the version 3 header checks.
    static bool IsValid(const unsigned char* data, unsigned int size);
    // The format of a version 3 header (its pixel-format words at offsets 8 and 12; the header must
    // hold at least 16 bytes); NONE when unsupported.
    static CImage::EDataPixelFormat GetPixelFormatFromPVR2(const unsigned char* header);
};
