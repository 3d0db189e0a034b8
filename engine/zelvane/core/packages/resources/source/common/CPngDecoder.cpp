#include "core/CPngDecoder.h"

#include "core/ImageUtil.h"
#include "core/Log.h"
#include "core/ZvStdLib.h"

#include <csetjmp>
#include <cstdint>
#include <png.h>

namespace
{
const unsigned int kSignatureSize = 8;

// The memory buffer libpng reads from, kept with the read structure (so decodes never share it).
struct SPngSource
{
    const unsigned char* data;
    unsigned int size;
    unsigned int position;
};

// Everything a decode creates, kept outside the function that sets the long-jump target so that
// it stays valid after libpng jumps back.
struct SPngDecode
{
    SPngSource source = {nullptr, 0, 0};
    png_structp png = nullptr;
    png_infop info = nullptr;
    png_infop endInfo = nullptr;
    unsigned char* pixels = nullptr;
    png_bytep* rows = nullptr;
    unsigned int width = 0;
    unsigned int height = 0;
    CImage::EDataPixelFormat format = CImage::RGBA8888;
};

void* AllocPng(unsigned long long size)
{
    if (size == 0 || size > SIZE_MAX)
    {
        return nullptr;
    }
    return zvMalloc(static_cast<unsigned long>(size));
}

void DeallocPng(void* pointer)
{
    zvFree(pointer);
}

// libpng's reason goes to the log, then the decode resumes at its setjmp and reports the failure.
void PngError(png_structp png, png_const_charp message)
{
    ZV_LOG_WARNING("image", "PNG: %s", message != nullptr ? message : "");
    png_longjmp(png, 1);
}

// Warnings (damaged ancillary chunks, colour profiles) do not stop the decode.
void PngWarning(png_structp png, png_const_charp message)
{
    (void)png;
    ZV_LOG_DEBUG("image", "PNG: %s", message != nullptr ? message : "");
}

// Copies the next length bytes of the buffer. Data that ends early is an error: libpng must never
// see bytes that are not in the file.
void read_png_data(png_structp png, png_bytep out, png_size_t length)
{
    SPngSource* source = static_cast<SPngSource*>(png_get_io_ptr(png));
    if (length > source->size - source->position)
    {
        png_error(png, "PNG data ends early");
    }
    zvMemCpy(out, source->data + source->position, length);
    source->position += static_cast<unsigned int>(length);
}

// Reads the image into state; false when it is rejected. libpng errors jump back to the setjmp
// here and also give false.
bool ReadPng(SPngDecode& state)
{
    if (setjmp(png_jmpbuf(state.png)))
    {
        return false;
    }
    png_structp png = state.png;
    png_infop info = state.info;
    const png_uint_32 limit = ImageUtil::GetMaxImageSize();
    png_set_user_limits(png, limit, limit);
    png_set_read_fn(png, &state.source, read_png_data);
    png_set_sig_bytes(png, static_cast<int>(kSignatureSize));
    png_read_info(png, info);

    png_uint_32 width = 0;
    png_uint_32 height = 0;
    int bitDepth = 0;
    int colourType = 0;
    png_get_IHDR(png, info, &width, &height, &bitDepth, &colourType, nullptr, nullptr, nullptr);
    (void)colourType;

    // Palettes to RGB, low-bit grey to 8 bits, transparency chunks to an alpha channel, 16-bit
    // channels to 8 bits, interlaced passes combined.
    png_set_expand(png);
    if (bitDepth == 16)
    {
        png_set_strip_16(png);
    }
    png_set_interlace_handling(png);
    png_read_update_info(png, info);

    const unsigned int channels = png_get_channels(png, info);
    const unsigned long long rowBytes = png_get_rowbytes(png, info);
    if (png_get_bit_depth(png, info) != 8 || width == 0 || height == 0 || width > limit || height > limit ||
        rowBytes != static_cast<unsigned long long>(width) * channels)
    {
        return false;
    }
    switch (channels)
    {
    case 4:
        state.format = CImage::RGBA8888;
        break;
    case 3:
        state.format = CImage::RGB888;
        break;
    case 2:
        state.format = CImage::GREY_SCALE8A8;
        break;
    case 1:
        state.format = CImage::A8;
        break;
    default:
        return false;
    }

    state.pixels = static_cast<unsigned char*>(AllocPng(rowBytes * height));
    state.rows =
        static_cast<png_bytep*>(AllocPng(static_cast<unsigned long long>(height) * sizeof(png_bytep)));
    if (state.pixels == nullptr || state.rows == nullptr)
    {
        return false;
    }
    for (png_uint_32 y = 0; y < height; ++y)
    {
        state.rows[y] = state.pixels + rowBytes * y;
    }
    png_read_image(png, state.rows);
    state.width = width;
    state.height = height;
    return true;
}

// Decodes a PNG held in memory; a default image on any failure.
CImage decode_png(const unsigned char* data, unsigned int size)
{
    if (!CPngDecoder::IsValid(data, size))
    {
        ZV_LOG_ERROR("image", "Unable to decode image, error: not a PNG!");
        return CImage();
    }
    SPngDecode state;
    state.source = {data, size, kSignatureSize};
    state.png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, PngError, PngWarning);
    if (state.png != nullptr)
    {
        state.info = png_create_info_struct(state.png);
        state.endInfo = png_create_info_struct(state.png);
    }
    const bool read = state.info != nullptr && state.endInfo != nullptr && ReadPng(state);
    png_destroy_read_struct(&state.png, &state.info, &state.endInfo);
    DeallocPng(state.rows);
    if (!read)
    {
        DeallocPng(state.pixels);
        ZV_LOG_ERROR("image", "Unable to decode PNG!");
        return CImage();
    }
    return CImage(state.pixels, state.width, state.height, state.format);
}
} // namespace

CImage CPngDecoder::Decode(const unsigned char* data, unsigned int size)
{
    return decode_png(data, size);
}

bool CPngDecoder::IsValid(const unsigned char* data, unsigned int size)
{
    return data != nullptr && size >= kSignatureSize && png_sig_cmp(data, 0, kSignatureSize) == 0;
}
