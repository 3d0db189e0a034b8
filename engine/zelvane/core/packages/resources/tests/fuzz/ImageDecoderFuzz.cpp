// Feeds arbitrary bytes to every image decoder. The first byte picks the decoder, the rest is the
// file; the decoders get a copy of exactly that size so that any read past it is caught.
#include "core/CDdsDecoder.h"
#include "core/CEtcDecoder.h"
#include "core/CJpegDecoder.h"
#include "core/CPngDecoder.h"
#include "core/CPvrDecoder.h"
#include "core/ImageUtil.h"
#include "core/Log.h"
#include "core/ZvStdLib.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace
{
// Touches every byte the image claims, as the GL upload would.
unsigned int Touch(const CImage& image)
{
    if (image.mData == nullptr)
    {
        return 0;
    }
    unsigned long long bytes = ImageUtil::CalculateDataSize(image.mFormat, image.mWidth, image.mHeight);
    if (image.mFormat == CImage::DXT1 || image.mFormat == CImage::DXT5)
    {
        bytes = ((image.mWidth + 3ull) / 4) * ((image.mHeight + 3ull) / 4) *
                (image.mFormat == CImage::DXT1 ? 8 : 16);
    }
    unsigned int sum = 0;
    for (unsigned long long i = 0; i < bytes; ++i)
    {
        sum += image.mData[i];
    }
    return sum;
}

// Exercises the conversions and the box filter on a decoded image, then frees what they made.
void Convert(CImage image)
{
    CImage scaled = ImageUtil::DownScaleImage(image, 2);
    zvFree(scaled.mData);
    CImage converted = image;
    if (ImageUtil::ConvertToRgba8888(converted) || ImageUtil::ConvertToRgb565(converted))
    {
        scaled = ImageUtil::DownScaleImage(converted, 3);
        zvFree(scaled.mData);
        zvFree(converted.mData);
    }
}
} // namespace

// The decoders log every rejected input; the lines are dropped so that they do not slow the run.
extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    Log::SetSink([](Log::ELevel, const char*, const char*, void*) {}, nullptr);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 1 || size > (1u << 24))
    {
        return 0;
    }
    // Smaller images keep each run fast; the checks are the same at any limit.
    ImageUtil::SetMaxImageSize(1024);
    const std::vector<unsigned char> file(data + 1, data + size);
    const unsigned char* bytes = file.empty() ? nullptr : file.data();
    const unsigned int length = static_cast<unsigned int>(file.size());
    volatile unsigned int sink = 0;
    switch (data[0] % 5)
    {
    case 0:
    {
        const CImage image = CPngDecoder::Decode(bytes, length);
        sink = sink + Touch(image);
        Convert(image);
        zvFree(image.mData);
        break;
    }
    case 1:
    {
        const CImage image = CJpegDecoder::Decode(bytes, length);
        sink = sink + Touch(image);
        Convert(image);
        zvFree(image.mData);
        break;
    }
    case 2:
        sink = sink + CPvrDecoder::IsValid(bytes, length);
        sink = sink + Touch(CPvrDecoder::Decode(bytes, length));
        Convert(CPvrDecoder::Decode(bytes, length));
        break;
    case 3:
        sink = sink + Touch(CEtcDecoder::Decode(bytes, length));
        break;
    default:
        sink = sink + Touch(CDdsDecoder::Decode(bytes, length));
        break;
    }
    (void)sink;
    return 0;
}
