// Rasterises the glyphs of a TrueType font through FreeType into one PNG page and writes the glyph
// table beside it as a BMFont XML file, for the engine's bitmap fonts.
//
//   bmfontgen <font.ttf> <pixel size> <outline pixels> <out dir> <name>
//
// The page is a grey PNG with alpha, which the engine uploads as luminance-alpha (two bytes a texel
// instead of four). Glyphs are white; the alpha is their coverage. With an outline of n > 0 pixels
// the alpha is the coverage grown by n pixels and the grey holds the share of the fill in it (1
// inside the glyph, 0 in the outline ring), which the outline text shader reads as red and mixes
// between the fill colour and the outline colour. Characters: printable ASCII, Latin-1 from U+00A0 and a few
// typographic marks; glyphs without pixels other than the space are left out.
#include <ft2build.h>
#include FT_FREETYPE_H
#include <png.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace
{
struct SGlyph
{
    unsigned int code = 0;
    int width = 0;
    int height = 0;
    int left = 0;
    int top = 0;
    int advance = 0;
    std::vector<float> fill;  // width x height coverage of the glyph itself
    std::vector<float> alpha; // the same grown by the outline
    int x = 0;
    int y = 0;
};

std::vector<unsigned int> CharacterSet()
{
    std::vector<unsigned int> codes;
    for (unsigned int c = 32; c < 127; ++c)
    {
        codes.push_back(c);
    }
    for (unsigned int c = 0xA0; c <= 0xFF; ++c)
    {
        codes.push_back(c);
    }
    for (unsigned int c : {0x2013u, 0x2014u, 0x2018u, 0x2019u, 0x201Cu, 0x201Du, 0x2022u, 0x2026u, 0x20ACu})
    {
        codes.push_back(c);
    }
    return codes;
}

// The coverage grown by radius pixels: each pixel takes the largest coverage within the disc.
std::vector<float> Grow(const std::vector<float>& source, int width, int height, int radius, int outWidth,
                        int outHeight)
{
    std::vector<float> out(static_cast<size_t>(outWidth * outHeight), 0.0f);
    for (int y = 0; y < outHeight; ++y)
    {
        for (int x = 0; x < outWidth; ++x)
        {
            float best = 0.0f;
            for (int dy = -radius; dy <= radius; ++dy)
            {
                for (int dx = -radius; dx <= radius; ++dx)
                {
                    const float distance = std::sqrt(static_cast<float>(dx * dx + dy * dy));
                    if (distance > radius + 0.5f)
                    {
                        continue;
                    }
                    const int sx = x - radius + dx;
                    const int sy = y - radius + dy;
                    if (sx < 0 || sy < 0 || sx >= width || sy >= height)
                    {
                        continue;
                    }
                    // Soft edge on the last half pixel of the disc.
                    const float edge = std::min(1.0f, radius + 0.5f - distance + 0.5f);
                    best = std::max(best, source[static_cast<size_t>(sy * width + sx)] * edge);
                }
            }
            out[static_cast<size_t>(y * outWidth + x)] = best;
        }
    }
    return out;
}

bool WritePng(const std::string& path, int width, int height, const std::vector<unsigned char>& greyAlpha)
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
    png_set_IHDR(png, info, static_cast<png_uint_32>(width), static_cast<png_uint_32>(height), 8,
                 PNG_COLOR_TYPE_GRAY_ALPHA, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_set_compression_level(png, 9);
    png_write_info(png, info);
    for (int y = 0; y < height; ++y)
    {
        png_write_row(png, greyAlpha.data() + static_cast<size_t>(y) * static_cast<size_t>(width) * 2);
    }
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return std::fclose(file) == 0;
}

// Shelf packing into a page of the given size; false when the glyphs do not fit.
// Shelf packing, tallest glyphs first (then by code), so that each shelf holds glyphs of nearly
// one height and little of the page stays empty; the glyph table keeps its code order.
bool Pack(std::vector<SGlyph>& glyphs, int pageWidth, int pageHeight, int padding)
{
    std::vector<SGlyph*> order;
    for (SGlyph& glyph : glyphs)
    {
        order.push_back(&glyph);
    }
    std::stable_sort(order.begin(), order.end(),
                     [](const SGlyph* a, const SGlyph* b) { return a->height > b->height; });
    int x = padding;
    int y = padding;
    int shelf = 0;
    for (SGlyph* entry : order)
    {
        SGlyph& glyph = *entry;
        if (glyph.width == 0 || glyph.height == 0)
        {
            glyph.x = 0;
            glyph.y = 0;
            continue;
        }
        if (x + glyph.width + padding > pageWidth)
        {
            x = padding;
            y += shelf + padding;
            shelf = 0;
        }
        if (y + glyph.height + padding > pageHeight)
        {
            return false;
        }
        glyph.x = x;
        glyph.y = y;
        x += glyph.width + padding;
        shelf = std::max(shelf, glyph.height);
    }
    return true;
}

std::string XmlEscape(const std::string& text)
{
    std::string out;
    for (char c : text)
    {
        out += c == '"' ? std::string("&quot;") : c == '&' ? std::string("&amp;") : std::string(1, c);
    }
    return out;
}
} // namespace

int main(int argc, char** argv)
{
    if (argc != 6)
    {
        std::fprintf(stderr, "usage: %s <font.ttf> <pixel size> <outline pixels> <out dir> <name>\n", argv[0]);
        return 2;
    }
    const std::string fontPath = argv[1];
    const int size = std::atoi(argv[2]);
    const int outline = std::atoi(argv[3]);
    const std::string outDir = argv[4];
    const std::string name = argv[5];
    if (size < 4 || size > 256 || outline < 0 || outline > 16)
    {
        std::fprintf(stderr, "pixel size 4 to 256 and outline 0 to 16 expected\n");
        return 2;
    }

    FT_Library library;
    FT_Face face;
    if (FT_Init_FreeType(&library) != 0 || FT_New_Face(library, fontPath.c_str(), 0, &face) != 0 ||
        FT_Set_Pixel_Sizes(face, 0, static_cast<FT_UInt>(size)) != 0)
    {
        std::fprintf(stderr, "cannot open %s at %d pixels\n", fontPath.c_str(), size);
        return 1;
    }
    const int ascender = static_cast<int>((face->size->metrics.ascender + 63) >> 6);
    const int lineHeight = static_cast<int>((face->size->metrics.height + 63) >> 6);

    std::vector<SGlyph> glyphs;
    for (unsigned int code : CharacterSet())
    {
        if (FT_Get_Char_Index(face, code) == 0 || FT_Load_Char(face, code, FT_LOAD_RENDER) != 0)
        {
            continue;
        }
        const FT_GlyphSlot slot = face->glyph;
        const FT_Bitmap& bitmap = slot->bitmap;
        SGlyph glyph;
        glyph.code = code;
        glyph.advance = static_cast<int>((slot->advance.x + 32) >> 6);
        const int width = static_cast<int>(bitmap.width);
        const int height = static_cast<int>(bitmap.rows);
        // Only the space may be empty: the layout neither draws nor advances other empty glyphs, and
        // a missing no-break space already advances like the space.
        if ((width == 0 || height == 0) && code != 32)
        {
            continue;
        }
        std::vector<float> coverage(static_cast<size_t>(width * height));
        for (int y = 0; y < height; ++y)
        {
            for (int x = 0; x < width; ++x)
            {
                coverage[static_cast<size_t>(y * width + x)] = bitmap.buffer[y * bitmap.pitch + x] / 255.0f;
            }
        }
        if (width > 0 && height > 0)
        {
            glyph.width = width + 2 * outline;
            glyph.height = height + 2 * outline;
            glyph.left = slot->bitmap_left - outline;
            glyph.top = slot->bitmap_top + outline;
            glyph.fill = Grow(coverage, width, height, 0, glyph.width, glyph.height);
            // Grow with radius 0 only places the glyph; the outline grows it.
            if (outline > 0)
            {
                std::vector<float> placed(glyph.fill.size(), 0.0f);
                for (int y = 0; y < height; ++y)
                {
                    for (int x = 0; x < width; ++x)
                    {
                        placed[static_cast<size_t>((y + outline) * glyph.width + x + outline)] =
                            coverage[static_cast<size_t>(y * width + x)];
                    }
                }
                glyph.fill = placed;
                glyph.alpha = Grow(coverage, width, height, outline, glyph.width, glyph.height);
            }
            else
            {
                glyph.alpha = glyph.fill;
            }
        }
        glyphs.push_back(glyph);
    }

    const int padding = 2;
    int pageWidth = 128;
    int pageHeight = 128;
    while (!Pack(glyphs, pageWidth, pageHeight, padding))
    {
        if (pageWidth == pageHeight)
        {
            pageWidth *= 2;
        }
        else
        {
            pageHeight *= 2;
        }
        if (pageWidth > 4096)
        {
            std::fprintf(stderr, "the glyphs do not fit a 4096 page\n");
            return 1;
        }
    }
    // The page ends below its lowest glyph (a multiple of 4 high): the rows under it would be
    // texture memory for nothing, and the page is drawn clamped, so its height need not be a
    // power of two.
    int usedHeight = 0;
    for (const SGlyph& glyph : glyphs)
    {
        usedHeight = std::max(usedHeight, glyph.y + glyph.height + padding);
    }
    pageHeight = std::min(pageHeight, (usedHeight + 3) / 4 * 4);

    std::vector<unsigned char> greyAlpha(static_cast<size_t>(pageWidth * pageHeight * 2), 0);
    for (const SGlyph& glyph : glyphs)
    {
        for (int y = 0; y < glyph.height; ++y)
        {
            for (int x = 0; x < glyph.width; ++x)
            {
                const float a = glyph.alpha[static_cast<size_t>(y * glyph.width + x)];
                const float f = glyph.fill[static_cast<size_t>(y * glyph.width + x)];
                const float share = outline > 0 ? (a > 0.0f ? std::min(1.0f, f / a) : 0.0f) : 1.0f;
                unsigned char* pixel =
                    &greyAlpha[static_cast<size_t>(((glyph.y + y) * pageWidth + glyph.x + x) * 2)];
                pixel[0] = static_cast<unsigned char>(std::lround(share * 255.0f));
                pixel[1] = static_cast<unsigned char>(std::lround(a * 255.0f));
            }
        }
    }
    const std::string pngName = name + ".png";
    if (!WritePng(outDir + "/" + pngName, pageWidth, pageHeight, greyAlpha))
    {
        std::fprintf(stderr, "cannot write %s\n", pngName.c_str());
        return 1;
    }

    const std::string xmlPath = outDir + "/" + name + ".xml";
    FILE* xml = std::fopen(xmlPath.c_str(), "w");
    if (xml == nullptr)
    {
        std::fprintf(stderr, "cannot write %s\n", xmlPath.c_str());
        return 1;
    }
    std::fprintf(xml, "<?xml version=\"1.0\"?>\n<font>\n");
    std::fprintf(xml, "  <info face=\"%s\" size=\"%d\" bold=\"%d\" italic=\"0\" charset=\"\" unicode=\"1\" "
                      "stretchH=\"100\" smooth=\"1\" aa=\"1\" padding=\"0,0,0,0\" spacing=\"%d,%d\" outline=\"%d\"/>\n",
                 XmlEscape(std::string(face->family_name) + " " + face->style_name).c_str(), size,
                 (face->style_flags & FT_STYLE_FLAG_BOLD) ? 1 : 0, padding, padding, outline);
    std::fprintf(xml, "  <common lineHeight=\"%d\" base=\"%d\" scaleW=\"%d\" scaleH=\"%d\" pages=\"1\" packed=\"0\"/>\n",
                 lineHeight, ascender, pageWidth, pageHeight);
    std::fprintf(xml, "  <pages>\n    <page id=\"0\" file=\"%s\"/>\n  </pages>\n", pngName.c_str());
    std::fprintf(xml, "  <chars count=\"%zu\">\n", glyphs.size());
    for (const SGlyph& glyph : glyphs)
    {
        std::fprintf(xml,
                     "    <char id=\"%u\" x=\"%d\" y=\"%d\" width=\"%d\" height=\"%d\" xoffset=\"%d\" yoffset=\"%d\" "
                     "xadvance=\"%d\" page=\"0\" chnl=\"15\"/>\n",
                     glyph.code, glyph.x, glyph.y, glyph.width, glyph.height, glyph.left, ascender - glyph.top,
                     glyph.advance);
    }
    std::fprintf(xml, "  </chars>\n</font>\n");
    const bool closed = std::fclose(xml) == 0;
    FT_Done_Face(face);
    FT_Done_FreeType(library);
    return closed ? 0 : 1;
}
