/*
 * Lays out UTF-8 text and renders it to coverage bytes through FreeType. The constructor opens
 * those listed faces that load, in order, and takes the line metrics from the first one. Measure
 * and Draw both decode the text and pass it through Wrap, so equal limits give equal line breaks.
 * Loading a glyph overwrites the slot held by its face, even from const methods, so calls on one
 * font must not overlap between threads.
 */
#include "platform/CPlatformTextFont.h"

#include "core/CUtf8StringHelper.h"
#include "core/Log.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <cstring>
#include <vector>

namespace Platform
{
namespace
{
constexpr int kMinPixels = 1;
constexpr int kMaxPixels = 512;

// Order is priority: a later file serves only characters that the earlier opened ones lack. Both
// lists must stay the same length, because GetFontFiles counts this one for either.
const char* const kRegularFiles[] = {
    "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf",
    "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc",
    "/usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc",
};
const char* const kBoldFiles[] = {
    "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf",
    "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc",
    "/usr/share/fonts/opentype/noto/NotoSansCJK-Bold.ttc",
};

// U+3000 also lies in the IsIdeographic range, so Wrap has to test for spaces first.
bool IsSpace(unsigned int c)
{
    return c == 0x20 || c == 0x09 || c == 0x3000;
}

// Ideographs and kana break anywhere, as the host's word wrapping does for them.
bool IsIdeographic(unsigned int c)
{
    return (c >= 0x2E80 && c <= 0x9FFF) || (c >= 0xAC00 && c <= 0xD7AF) || (c >= 0xF900 && c <= 0xFAFF) ||
           (c >= 0xFF00 && c <= 0xFFEF) || (c >= 0x20000 && c <= 0x3FFFF);
}

// One wrapped line. Its end excludes the newline and any trailing spaces, so Draw never meets
// them.
struct SLine
{
    int first = 0; // character indices [first, end)
    int end = 0;
    int width = 0;
};
} // namespace

struct CPlatformTextFont::SImplementation
{
    FT_Library library = nullptr;
    std::vector<FT_Face> faces;
    int pixels = kMinPixels;
    int ascender = 0;
    // Must stay above zero, since Measure and Draw divide by it.
    int lineHeight = 1;

    ~SImplementation()
    {
        // Faces go before the library: FT_Done_FreeType destroys the faces still open, and
        // releasing one after that would touch freed memory.
        for (FT_Face face : faces)
        {
            FT_Done_Face(face);
        }
        if (library != nullptr)
        {
            FT_Done_FreeType(library);
        }
    }

    // The face holding the character (the first face's missing-glyph shape when none has it) and
    // its glyph index.
    FT_Face FaceFor(unsigned int c, FT_UInt& index) const
    {
        for (FT_Face face : faces)
        {
            index = FT_Get_Char_Index(face, c);
            if (index != 0)
            {
                return face;
            }
        }
        index = 0;
        return faces.empty() ? nullptr : faces[0];
    }

    // A glyph that fails to load counts as 0 wide, matching Draw, which skips it without moving
    // the pen.
    int Advance(unsigned int c) const
    {
        FT_UInt index = 0;
        FT_Face face = FaceFor(c, index);
        if (face == nullptr || FT_Load_Glyph(face, index, FT_LOAD_DEFAULT) != 0)
        {
            return 0;
        }
        // Advances come in 64ths of a pixel, and adding 32 rounds to the nearest: 620 (about 9.7
        // pixels) becomes 652 >> 6 = 10.
        return static_cast<int>((face->glyph->advance.x + 32) >> 6);
    }

    // Lines of the text wrapped within width; at most maxLines.
    std::vector<SLine> Wrap(const std::vector<unsigned int>& text, int width, int maxLines) const
    {
        std::vector<int> advances(text.size());
        for (size_t i = 0; i < text.size(); ++i)
        {
            advances[i] = text[i] == '\n' || text[i] == '\r' ? 0 : Advance(text[i]);
        }
        std::vector<SLine> lines;
        const int count = static_cast<int>(text.size());
        int start = 0;
        while (start < count && static_cast<int>(lines.size()) < maxLines)
        {
            SLine line;
            line.first = start;
            int pen = 0;
            int lastBreak = -1; // the end of the line when it breaks at the last opportunity
            int breakWidth = 0;
            int i = start;
            for (; i < count; ++i)
            {
                const unsigned int c = text[i];
                if (c == '\n')
                {
                    break;
                }
                if (IsSpace(c))
                {
                    // A space never triggers a wrap itself. It may push the pen past the width,
                    // because spaces that end a line are trimmed below.
                    lastBreak = i;
                    breakWidth = pen;
                    pen += advances[i];
                    continue;
                }
                // Done before the width test, so an ideograph that does not fit can itself begin
                // the next line.
                if (i > start && IsIdeographic(c))
                {
                    lastBreak = i;
                    breakWidth = pen;
                }
                // The first character is accepted however wide it is; without that, a narrow width
                // would give empty lines and start would never move on.
                if (pen + advances[i] > width && i > start)
                {
                    break;
                }
                pen += advances[i];
            }
            if (i < count && text[i] == '\n')
            {
                line.end = i;
                line.width = pen;
                // Steps over the newline, so two in a row give an empty line, while one at the
                // very end of the text adds no line.
                start = i + 1;
            }
            else if (i < count && lastBreak > start)
            {
                // Goes back to the last opportunity. With width 70 and 10 pixels per character,
                // "Hello world" overflows at the "o" of "world"; the line ends at index 5 with
                // width 50, and the next starts at 6, past the space.
                line.end = lastBreak;
                line.width = breakWidth;
                start = lastBreak;
                while (start < count && IsSpace(text[start]))
                {
                    ++start;
                }
            }
            else
            {
                // Either the text ran out or no break lies beyond the line's first character, in
                // which case an overlong word is split right here.
                line.end = i;
                line.width = pen;
                start = i;
            }
            // Trailing spaces take no room.
            while (line.end > line.first && IsSpace(text[line.end - 1]))
            {
                // In a run of spaces the break is the last one, so breakWidth still holds the
                // earlier ones. For "ab  cd" at 10 pixels each and width 40, the line arrives with
                // end 3 and width 30, and leaves with 2 and 20.
                line.width -= advances[line.end - 1];
                --line.end;
            }
            // Takes effect when a single character is wider than the limit, so the reported width
            // never exceeds it.
            line.width = line.width < width ? line.width : width;
            lines.push_back(line);
        }
        return lines;
    }
};

CPlatformTextFont::CPlatformTextFont(const char* fontName, float pointSize)
    : mImplementation(std::make_unique<SImplementation>())
{
    SImplementation& impl = *mImplementation;
    if (FT_Init_FreeType(&impl.library) != 0)
    {
        // Null tells the destructor that there is no library to release.
        impl.library = nullptr;
        ZV_LOG_ERROR("text", "FreeType could not be initialised");
        return;
    }
    // NaN is the one value unequal to itself; it becomes 0 and so ends up at kMinPixels.
    const float wanted = pointSize == pointSize ? pointSize : 0.0f;
    // Clamped before the cast, which would be undefined for a float outside the int range.
    // Fractions are dropped: 20.7 gives 20, 0.5 gives 1 and 600 gives 512.
    impl.pixels = wanted < kMinPixels ? kMinPixels : (wanted > kMaxPixels ? kMaxPixels : static_cast<int>(wanted));
    const bool bold = fontName != nullptr && std::strstr(fontName, "Bold") != nullptr;
    int count = 0;
    const char* const* files = GetFontFiles(bold, count);
    for (int i = 0; i < count; ++i)
    {
        FT_Face face = nullptr;
        // A file that is absent or unreadable is skipped; the font stays usable as long as one
        // face opens.
        if (FT_New_Face(impl.library, files[i], 0, &face) != 0)
        {
            continue;
        }
        if (FT_Set_Pixel_Sizes(face, 0, static_cast<FT_UInt>(impl.pixels)) != 0)
        {
            FT_Done_Face(face);
            continue;
        }
        impl.faces.push_back(face);
    }
    if (impl.faces.empty())
    {
        ZV_LOG_ERROR("text", "no installed font for \"%s\"", fontName != nullptr ? fontName : "");
        return;
    }
    const FT_Size_Metrics& metrics = impl.faces[0]->size->metrics;
    // Metrics are in 64ths too, but rounded up so that tall glyphs keep their room: 1185 (about
    // 18.5 pixels) gives 19.
    impl.ascender = static_cast<int>((metrics.ascender + 63) >> 6);
    const int height = static_cast<int>((metrics.height + 63) >> 6);
    impl.lineHeight = height > 0 ? height : impl.pixels;
}

// Defined here because unique_ptr needs the complete SImplementation to delete it, and the header
// only declares that type.
CPlatformTextFont::~CPlatformTextFont() = default;

bool CPlatformTextFont::IsValid() const
{
    return !mImplementation->faces.empty();
}

const char* const* CPlatformTextFont::GetFontFiles(bool bold, int& count)
{
    count = static_cast<int>(sizeof(kRegularFiles) / sizeof(kRegularFiles[0]));
    return bold ? kBoldFiles : kRegularFiles;
}

namespace
{
std::vector<unsigned int> Decode(const char* text)
{
    // Sized to the limit first because the decoder writes straight into the buffer; its result
    // then sets the real length.
    std::vector<unsigned int> codes(CPlatformTextFont::MAX_CHARACTERS);
    codes.resize(static_cast<size_t>(
        CUtf8StringHelper::DecodeForDisplay(text, codes.data(), CPlatformTextFont::MAX_CHARACTERS)));
    return codes;
}
} // namespace

CPlatformTextFont::SSize CPlatformTextFont::Measure(const char* text, int constraintWidth, int constraintHeight) const
{
    const SImplementation& impl = *mImplementation;
    SSize size;
    if (!IsValid() || constraintWidth < 1 || constraintHeight < 1)
    {
        return size;
    }
    const std::vector<unsigned int> codes = Decode(text);
    // Only whole lines count, but at least one is kept: with a line height of 24, a height of 60
    // allows 2 lines and a height of 10 still allows 1.
    const int maxLines = constraintHeight / impl.lineHeight > 0 ? constraintHeight / impl.lineHeight : 1;
    const std::vector<SLine> lines = impl.Wrap(codes, constraintWidth, maxLines);
    for (const SLine& line : lines)
    {
        size.width = line.width > size.width ? line.width : size.width;
    }
    const int height = static_cast<int>(lines.size()) * impl.lineHeight;
    // Matters when that one guaranteed line is taller than the constraint.
    size.height = height < constraintHeight ? height : constraintHeight;
    return size;
}

void CPlatformTextFont::Draw(const char* text, int width, int height, unsigned char* bitmap, int bitmapWidth,
                             int bitmapHeight) const
{
    const SImplementation& impl = *mImplementation;
    if (!IsValid() || bitmap == nullptr || width < 1 || height < 1 || bitmapWidth < 1 || bitmapHeight < 1)
    {
        return;
    }
    const std::vector<unsigned int> codes = Decode(text);
    const int maxLines = height / impl.lineHeight > 0 ? height / impl.lineHeight : 1;
    const std::vector<SLine> lines = impl.Wrap(codes, width, maxLines);
    int baseline = impl.ascender;
    for (const SLine& line : lines)
    {
        int pen = 0;
        for (int i = line.first; i < line.end; ++i)
        {
            FT_UInt index = 0;
            FT_Face face = impl.FaceFor(codes[static_cast<size_t>(i)], index);
            // A carriage return neither draws nor moves the pen, as Wrap gave it zero width.
            if (codes[static_cast<size_t>(i)] == '\r' || face == nullptr ||
                FT_Load_Glyph(face, index, FT_LOAD_RENDER) != 0)
            {
                continue;
            }
            const FT_GlyphSlot glyph = face->glyph;
            const FT_Bitmap& source = glyph->bitmap;
            // Glyphs in another pixel format are not drawn, but still advance the pen below.
            if (source.pixel_mode == FT_PIXEL_MODE_GRAY)
            {
                const int left = pen + glyph->bitmap_left;
                // bitmap_top counts upwards from the baseline while rows count downwards, hence
                // the subtraction. The result can be negative, so each row and column is checked.
                const int top = baseline - glyph->bitmap_top;
                for (unsigned int row = 0; row < source.rows; ++row)
                {
                    const int y = top + static_cast<int>(row);
                    if (y < 0 || y >= bitmapHeight || y >= height)
                    {
                        continue;
                    }
                    const unsigned char* from = source.buffer + static_cast<long>(row) * source.pitch;
                    for (unsigned int column = 0; column < source.width; ++column)
                    {
                        const int x = left + static_cast<int>(column);
                        if (x < 0 || x >= bitmapWidth || x >= width || from[column] == 0)
                        {
                            continue;
                        }
                        unsigned char& to = bitmap[static_cast<long>(y) * bitmapWidth + x];
                        const int sum = to + from[column];
                        // Adding keeps what overlapping glyphs or the caller already put there;
                        // 200 plus 100 is stored as 255 instead of wrapping to 44.
                        to = static_cast<unsigned char>(sum < 255 ? sum : 255);
                    }
                }
            }
            // Same rounding as Advance, so the drawn line takes the width that Wrap calculated.
            pen += static_cast<int>((glyph->advance.x + 32) >> 6);
        }
        baseline += impl.lineHeight;
    }
}
} // namespace Platform
