#pragma once

// Decoded pixels of one image, ready for upload: rows tightly packed, top row first. The image
// does not own its pixels; whoever decoded them does. A default image has no pixels.
class CImage
{
public:
    enum EDataPixelFormat
    {
        NONE = 0,          // an unsupported compressed format
        RGBA8888 = 1,      // 4 bytes R, G, B, A
        RGB888 = 2,        // 3 bytes R, G, B
        RGB565 = 3,        // 16-bit word: R 15-11, G 10-5, B 4-0
        A8 = 4,            // 1 byte alpha
        GREY_SCALE8 = 5,   // 1 byte grey
        GREY_SCALE8A8 = 6, // 2 bytes grey, alpha
        RGBA4444 = 7,      // 16-bit word: R 15-12, G 11-8, B 7-4, A 3-0
        RGB5A1 = 8,        // 16-bit word
        PVR_2BPP_RGB = 9,
        PVR_2BPP_RGBA = 10,
        PVR_4BPP_RGB = 11,
        PVR_4BPP_RGBA = 12,
        ETC1 = 13,
        DXT1 = 14,
        DXT5 = 15
    };

    CImage() = default;
    CImage(unsigned char* data, unsigned int width, unsigned int height, EDataPixelFormat format)
        : mData(data), mWidth(width), mHeight(height), mFormat(format)
    {
    }

    unsigned char* mData = nullptr;
    unsigned int mWidth = 0;
    unsigned int mHeight = 0;
    EDataPixelFormat mFormat = RGBA8888;
};
