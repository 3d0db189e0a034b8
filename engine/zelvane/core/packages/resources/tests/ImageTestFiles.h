/*
 * Each builder turns a small options struct, or a few arguments, into a complete file held in a
 * byte vector. The PNG and JPEG paths feed caller-owned pixel rows to libpng and libjpeg. The
 * container builders size a zeroed vector first and then poke fields in at fixed offsets, so a
 * field they skip reads as zero. Header values and the real payload size are set separately, which
 * lets a test describe a file whose header disagrees with its bytes.
 */
#pragma once

// Builds image files in memory for the decoder tests: PNG and JPEG through the libraries' own
// encoders, the PVR, PKM and DDS headers byte by byte.

#include <cstdio>
#include <jpeglib.h>
#include <png.h>

#include <cstdint>
#include <string>
#include <vector>

namespace ImageTestFiles
{
using Bytes = std::vector<unsigned char>;

struct SPngOptions
{
    int colourType = PNG_COLOR_TYPE_RGBA;
    int bitDepth = 8;
    bool interlaced = false;
    Bytes palette;      // RGB triples, for palette images
    Bytes transparency; // the tRNS chunk's bytes as png_set_tRNS takes them (alpha per entry, or one grey
                        // value)
    int transparentGrey = -1;
};

// libpng calls this for each piece of output. The io pointer is the vector given to
// png_set_write_fn, so appending in call order yields the finished file.
inline void AppendPng(png_structp png, png_bytep data, png_size_t length)
{
    Bytes* out = static_cast<Bytes*>(png_get_io_ptr(png));
    out->insert(out->end(), data, data + length);
}

// Memory needs no flushing, but the function must exist: given a null flush, libpng uses its
// default, which treats the io pointer as a FILE*.
inline void FlushPng(png_structp) {}

// rows: height rows of packed samples in the PNG's own layout (16-bit samples big-endian).
inline Bytes EncodePng(unsigned int width, unsigned int height, const Bytes& pixels,
                       const SPngOptions& options = {})
{
    Bytes out;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    // libpng reports an error by jumping back to this point, so a failed encode comes out as an
    // empty vector.
    if (setjmp(png_jmpbuf(png)))
    {
        png_destroy_write_struct(&png, &info);
        return {};
    }
    png_set_write_fn(png, &out, AppendPng, FlushPng);
    png_set_IHDR(png, info, width, height, options.bitDepth, options.colourType,
                 options.interlaced ? PNG_INTERLACE_ADAM7 : PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
                 PNG_FILTER_TYPE_DEFAULT);
    std::vector<png_color> palette;
    // Only whole triples count: 7 palette bytes give two entries, and the odd byte is dropped.
    for (size_t i = 0; i + 2 < options.palette.size(); i += 3)
    {
        palette.push_back({options.palette[i], options.palette[i + 1], options.palette[i + 2]});
    }
    if (!palette.empty())
    {
        png_set_PLTE(png, info, palette.data(), static_cast<int>(palette.size()));
    }
    if (!options.transparency.empty())
    {
        png_set_tRNS(png, info, options.transparency.data(), static_cast<int>(options.transparency.size()),
                     nullptr);
    }
    // Grey 0 is a valid transparent value, so "none" is a negative number rather than zero.
    if (options.transparentGrey >= 0)
    {
        png_color_16 grey = {};
        grey.gray = static_cast<png_uint_16>(options.transparentGrey);
        png_set_tRNS(png, info, nullptr, 0, &grey);
    }
    png_write_info(png, info);
    // The row size follows from the header fields set above and is rounded up to whole bytes: 10
    // pixels of 1-bit grey take 2 bytes.
    const size_t rowBytes = png_get_rowbytes(png, info);
    std::vector<png_bytep> rows(height);
    for (unsigned int y = 0; y < height; ++y)
    {
        // The rows point into the caller's pixels, which must hold height * rowBytes bytes. The
        // cast is there because libpng takes non-const row pointers.
        rows[y] = const_cast<png_bytep>(pixels.data() + rowBytes * y);
    }
    // Writing the image as a whole lets libpng make the seven Adam7 passes itself when interlacing
    // is on.
    png_write_image(png, rows.data());
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return out;
}

// components 1 (grey), 3 (RGB) or 4 (CMYK).
inline Bytes EncodeJpeg(unsigned int width, unsigned int height, int components, const Bytes& pixels,
                        int quality = 95, bool progressive = false)
{
    jpeg_compress_struct info;
    jpeg_error_mgr error;
    // The error manager must be in place before the compressor is created. The standard one ends
    // the process on a fatal error, so this function has no failure result.
    info.err = jpeg_std_error(&error);
    jpeg_create_compress(&info);
    unsigned char* buffer = nullptr;
    unsigned long size = 0;
    // Starting from a null buffer and size 0, libjpeg allocates and grows the memory itself; the
    // caller has to free it.
    jpeg_mem_dest(&info, &buffer, &size);
    info.image_width = width;
    info.image_height = height;
    info.input_components = components;
    info.in_color_space = components == 1 ? JCS_GRAYSCALE : components == 3 ? JCS_RGB : JCS_CMYK;
    // The defaults depend on in_color_space, so that is set first; quality and progression adjust
    // the defaults and so come after.
    jpeg_set_defaults(&info);
    jpeg_set_quality(&info, quality, TRUE);
    if (progressive)
    {
        jpeg_simple_progression(&info);
    }
    jpeg_start_compress(&info, TRUE);
    // jpeg_write_scanlines advances next_scanline, which ends the loop. For 4 pixels of RGB, row 2
    // starts at byte 2 * 4 * 3 = 24.
    while (info.next_scanline < info.image_height)
    {
        JSAMPROW row = const_cast<JSAMPROW>(pixels.data() +
                                            static_cast<size_t>(info.next_scanline) * width * components);
        jpeg_write_scanlines(&info, &row, 1);
    }
    jpeg_finish_compress(&info);
    jpeg_destroy_compress(&info);
    // buffer and size are final only once compression has finished, and the copy must be made
    // before the free.
    Bytes out(buffer, buffer + size);
    free(buffer);
    return out;
}

// Lowest byte first: 0x03525650 is stored as 50 56 52 03. The vector must already reach offset +
// 3, as nothing is grown here.
inline void PutLE32(Bytes& bytes, size_t offset, uint32_t value)
{
    for (int i = 0; i < 4; ++i)
    {
        bytes[offset + i] = static_cast<unsigned char>(value >> (8 * i));
    }
}

// Highest byte first: 0x0106 is stored as 01 06. Bits above the lower 16 are lost.
inline void PutBE16(Bytes& bytes, size_t offset, unsigned int value)
{
    bytes[offset] = static_cast<unsigned char>(value >> 8);
    bytes[offset + 1] = static_cast<unsigned char>(value);
}

// A PVR version 3 file: the two pixel-format words, the size, meta data and pixel bytes.
struct SPvr3
{
    uint32_t formatLow = 2; // PVRTC 4-bit RGB
    uint32_t formatHigh = 0;
    uint32_t colourSpace = 0;
    uint32_t width = 8;
    uint32_t height = 8;
    uint32_t depth = 1;
    uint32_t surfaces = 1;
    uint32_t faces = 1;
    uint32_t mipMaps = 1;
    uint32_t metaSize = 0;
    uint32_t metaSizeField = UINT32_MAX; // the header's value when not metaSize
    size_t pixelBytes = 32;
};

inline Bytes MakePvr3(const SPvr3& pvr)
{
    // 52 header bytes, then the meta data, then the pixels; the default settings give 52 + 0 + 32
    // = 84 bytes.
    Bytes bytes(52 + pvr.metaSize + pvr.pixelBytes, 0);
    PutLE32(bytes, 0, 0x03525650);
    PutLE32(bytes, 8, pvr.formatLow);
    PutLE32(bytes, 12, pvr.formatHigh);
    PutLE32(bytes, 16, pvr.colourSpace);
    // Height comes before width in this header, and in the version 2 and DDS ones below.
    PutLE32(bytes, 24, pvr.height);
    PutLE32(bytes, 28, pvr.width);
    PutLE32(bytes, 32, pvr.depth);
    PutLE32(bytes, 36, pvr.surfaces);
    PutLE32(bytes, 40, pvr.faces);
    PutLE32(bytes, 44, pvr.mipMaps);
    // Only the header field changes here. The buffer is still laid out by metaSize, so the field
    // can claim more or less meta data than the file has.
    PutLE32(bytes, 48, pvr.metaSizeField != UINT32_MAX ? pvr.metaSizeField : pvr.metaSize);
    for (size_t i = 0; i < pvr.pixelBytes; ++i)
    {
        // A recognisable pattern of 1, 8, 15 and so on, wrapping at 256, so pixels read from a
        // wrong offset differ from the expected ones.
        bytes[52 + pvr.metaSize + i] = static_cast<unsigned char>(i * 7 + 1);
    }
    return bytes;
}

// The pixel-format words of a channel layout: letters in the low word, bit counts in the high one.
inline void SetChannels(SPvr3& pvr, const char* letters, const unsigned char (&bits)[4])
{
    pvr.formatLow = 0;
    pvr.formatHigh = 0;
    for (int i = 0; i < 4 && letters[i] != 0; ++i)
    {
        // "rgba" gives 0x61626772, the first letter in the lowest byte. A shorter string leaves
        // the upper bytes zero, while all four bit counts are still taken.
        pvr.formatLow |= static_cast<uint32_t>(static_cast<unsigned char>(letters[i])) << (8 * i);
    }
    for (int i = 0; i < 4; ++i)
    {
        pvr.formatHigh |= static_cast<uint32_t>(bits[i]) << (8 * i);
    }
}

struct SPvr2
{
    uint32_t headerSize = 52;
    uint32_t width = 16;
    uint32_t height = 16;
    uint32_t formatFlags = 25; // PVRTC 4-bit
    uint32_t bitsPerPixel = 4;
    uint32_t alphaMask = 0;
    uint32_t tag = 0x21525650;
    // 64 bits wide so that any 32-bit header value can be asked for while -1 stays free as the
    // marker.
    int64_t dataSize = -1; // the header's value; -1 for the pixel bytes' size
    size_t pixelBytes = 128;
};

inline Bytes MakePvr2(const SPvr2& pvr)
{
    Bytes bytes(52 + pvr.pixelBytes, 0);
    PutLE32(bytes, 0, pvr.headerSize);
    PutLE32(bytes, 4, pvr.height);
    PutLE32(bytes, 8, pvr.width);
    PutLE32(bytes, 16, pvr.formatFlags);
    PutLE32(bytes, 20,
            pvr.dataSize >= 0 ? static_cast<uint32_t>(pvr.dataSize) : static_cast<uint32_t>(pvr.pixelBytes));
    PutLE32(bytes, 24, pvr.bitsPerPixel);
    PutLE32(bytes, 40, pvr.alphaMask);
    PutLE32(bytes, 44, pvr.tag);
    return bytes;
}

// The defaults agree with each other: 6 x 7 pixels pad to 8 x 8, which is four 4 x 4 blocks of 8
// bytes, so 32.
struct SPkm
{
    unsigned int paddedWidth = 8;
    unsigned int paddedHeight = 8;
    unsigned int width = 6;
    unsigned int height = 7;
    unsigned int dataType = 0;
    size_t pixelBytes = 32;
};

// A 16-byte header, with numbers stored big-endian unlike the other containers here, followed by
// zeroed pixel bytes. The magic is copied without its terminator.
inline Bytes MakePkm(const SPkm& pkm)
{
    Bytes bytes(16 + pkm.pixelBytes, 0);
    const char magic[] = "PKM 10";
    for (int i = 0; i < 6; ++i)
    {
        bytes[i] = static_cast<unsigned char>(magic[i]);
    }
    PutBE16(bytes, 6, pkm.dataType);
    PutBE16(bytes, 8, pkm.paddedWidth);
    PutBE16(bytes, 10, pkm.paddedHeight);
    PutBE16(bytes, 12, pkm.width);
    PutBE16(bytes, 14, pkm.height);
    return bytes;
}

// 128 bytes come before the pixels: the 4-byte magic and a 124-byte header. fourCC must have at
// least four readable characters.
inline Bytes MakeDds(const char* fourCC, uint32_t width, uint32_t height, size_t pixelBytes)
{
    Bytes bytes(128 + pixelBytes, 0);
    const char magic[] = "DDS ";
    for (int i = 0; i < 4; ++i)
    {
        bytes[i] = static_cast<unsigned char>(magic[i]);
        bytes[84 + i] = static_cast<unsigned char>(fourCC[i]);
    }
    PutLE32(bytes, 4, 124);
    PutLE32(bytes, 12, height);
    PutLE32(bytes, 16, width);
    return bytes;
}
} // namespace ImageTestFiles
