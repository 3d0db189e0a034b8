#pragma once

#include "core/CImage.h"

// JPEG through libjpeg: greyscale files give GREY_SCALE8, colour files RGB888. The pixel buffer
// comes from zvMalloc and belongs to the caller.
class CJpegDecoder
{
public:
    // A default image when the data is damaged, is not greyscale or YCbCr/RGB (CMYK is not
    // taken), or is larger than ImageUtil::GetMaxImageSize() in either direction. Data that ends
    // early is finished as if an end-of-image marker followed (libjpeg warns).
    static CImage Decode(const unsigned char* data, unsigned int size);
    // More than one byte and the start-of-image marker 0xFF 0xD8.
    static bool IsValid(const unsigned char* data, unsigned int size);
};
