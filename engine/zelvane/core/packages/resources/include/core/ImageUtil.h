#pragma once

#include "core/CImage.h"

// Pixel-format conversions, box-filter downscaling and image byte sizes.
//
// Conversions work in place: a converted image gets a new buffer from zvMalloc, and the old one
// is not freed here, because only the image's owner knows whether it may be (an image loader
// frees it when handed the converted image, see CImageLoader::SetImage). Downscaled copies are
// new images whose buffers (zvMalloc) belong to the caller.
class ImageUtil
{
public:
    // RGB888 to RGB565; any other format is left alone. True when the image got a new buffer.
    static bool ConvertToRgb565(CImage& image);
    // RGBA8888 to RGBA4444; any other format is left alone.
    static bool ConvertToRgba4444(CImage& image);
    // GREY_SCALE8 to (g, g, g, 255) and RGB888 to (R, G, B, 255); any other format is left alone.
    static bool ConvertToRgba8888(CImage& image);

    // A copy of width / factor by height / factor pixels (remainders dropped), each the truncated
    // per-channel average of its factor x factor block. RGBA8888, RGB565, RGBA4444 and A8 can be
    // scaled; any other format, a factor below 2, an image without pixels or a result without
    // pixels gives an empty image.
    static CImage DownScaleImage(const CImage& image, int factor);
    static CImage ResizeImage(const CImage& image, int factor);     // RGBA8888 only
    static CImage ResizeImage565(const CImage& image, int factor);  // RGB565 only
    static CImage ResizeImage4444(const CImage& image, int factor); // RGBA4444 only
    static CImage ResizeImageA8(const CImage& image, int factor);   // A8 only

    // Bytes of a tightly packed image: width x height times 4, 3, 2 or 1 for the uncompressed
    // formats, / 4 for 2-bit PVRTC, / 2 for 4-bit PVRTC and ETC1; 0 for any other format. In 64
    // bits, so no size wraps.
    static unsigned long long CalculateDataSize(CImage::EDataPixelFormat format, unsigned int width,
                                                unsigned int height);

    // The largest width or height a decoder accepts: images from outside (downloads) must fit
    // the GL maximum texture size. 4096 until the GL context reports the device's value.
    static void SetMaxImageSize(unsigned int size);
    static unsigned int GetMaxImageSize();
};
