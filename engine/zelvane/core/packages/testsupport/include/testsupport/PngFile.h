#pragma once

// Image files and pixels for the tests that draw: RGBA colours, texel tables and PNG files.

#include <png.h>

#include <cstdio>
#include <string>
#include <vector>

struct SRgba
{
    unsigned char r, g, b, a;
};

// Fills a w x h RGBA texture, first row first (v = 0), from a function of the texel.
template <typename F> std::vector<unsigned char> Texels(int w, int h, F colour)
{
    // Sized once and written in place: g++ -O3 takes an insert of four bytes at the end for a
    // write past it (stringop-overflow).
    std::vector<unsigned char> texels(static_cast<std::size_t>(w > 0 ? w : 0) * static_cast<std::size_t>(h > 0 ? h : 0) * 4);
    std::size_t at = 0;
    for (int y = 0; y < h; ++y)
    {
        for (int x = 0; x < w; ++x)
        {
            const SRgba c = colour(x, y);
            texels[at++] = c.r;
            texels[at++] = c.g;
            texels[at++] = c.b;
            texels[at++] = c.a;
        }
    }
    return texels;
}

// Writes an 8-bit RGBA PNG file, first row first.
inline bool WritePngFile(const std::string& path, int w, int h, const std::vector<unsigned char>& texels)
{
    FILE* file = std::fopen(path.c_str(), "wb");
    if (file == nullptr)
    {
        return false;
    }
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png != nullptr ? png_create_info_struct(png) : nullptr;
    if (info == nullptr || setjmp(png_jmpbuf(png)))
    {
        png_destroy_write_struct(&png, &info);
        std::fclose(file);
        return false;
    }
    png_init_io(png, file);
    png_set_IHDR(png, info, w, h, 8, PNG_COLOR_TYPE_RGBA, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
                 PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    for (int row = 0; row < h; ++row)
    {
        png_write_row(png, texels.data() + row * w * 4);
    }
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return std::fclose(file) == 0;
}

// Reads a PNG file as 8-bit RGBA, first row first; false (texels empty) when it cannot be read.
inline bool ReadPngFile(const std::string& path, int& w, int& h, std::vector<unsigned char>& texels)
{
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    texels.clear();
    if (png_image_begin_read_from_file(&image, path.c_str()) == 0)
    {
        return false;
    }
    image.format = PNG_FORMAT_RGBA;
    texels.assign(PNG_IMAGE_SIZE(image), 0);
    if (png_image_finish_read(&image, nullptr, texels.data(), 0, nullptr) == 0)
    {
        png_image_free(&image);
        texels.clear();
        return false;
    }
    w = static_cast<int>(image.width);
    h = static_cast<int>(image.height);
    return true;
}
