/*
 * Lays out UTF-8 text with FreeType and draws it into an A8 texture shown on one quad. Print
 * prepares the material and scaled properties; GenerateText then fits the size if asked, walks the
 * lines while adding glyphs to mPixels, enlarges the texture and starts over when the text
 * outgrows it, uploads the pixels and builds the quad. Walk and Fits both break lines through
 * MeasureLine, so a change there affects measuring, fitting and drawing alike. Calls share the
 * last selected size in mFreeType, the pixel buffer and mFitLineHeight, which is set just while a
 * fit is tested.
 */
#include "core/CUnicodeFont.h"

#include "core/CFile.h"
#include "core/CFontUtil.h"
#include "core/CImage.h"
#include "core/CMaterial.h"
#include "core/CMesh.h"
#include "core/CMeshData.h"
#include "core/COglContext.h"
#include "core/CQuadFactory.h"
#include "core/CSceneObject.h"
#include "core/CSceneObjectTextUtil.h"
#include "core/CTextureManager.h"
#include "core/CTextureResource.h"
#include "core/CUtf8StringHelper.h"
#include "core/Math.h"
#include "core/SFontTextProperties.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_CACHE_H
#include FT_GLYPH_H
#include FT_OUTLINE_H

#include <cstring>
#include <new>

// The FreeType objects of one font and the file they read.
struct SUnicodeFontFreeType
{
    // The manager is built on the library and both caches on the manager. FTC_Manager_Done frees
    // the caches, which is why they have no release of their own.
    FT_Library library = nullptr;
    FTC_Manager manager = nullptr;
    FTC_SBitCache bitmaps = nullptr;
    // The glyphs' outlines, whose size tells before rendering whether the bitmap cache can keep one.
    FTC_ImageCache outlines = nullptr;
    // Kept in this struct rather than in FaceRequester's frame because an open face goes on
    // reading through the stream.
    FT_StreamRec stream;
    FT_Open_Args arguments;
    CFile* file = nullptr;
    // Borrowed from CUnicodeFont::mPath, which has to stay unchanged while the face can still be
    // requested.
    const char* path = nullptr;
    // The size selected last.
    int width = 0;
    int height = 0;
    int ascender = 0;
    int faceLineHeight = 0;
    // True after a successful lookup for width and height; the two metrics above are usable just
    // then.
    bool sizeValid = false;
};

namespace
{
constexpr unsigned int kLineFeed = 10;
constexpr unsigned int kCarriageReturn = 13;
constexpr unsigned int kSpace = 32;
// The small-bitmap cache keeps glyphs of up to 255 pixels a side.
constexpr int kMaxPixelSize = 255;
// Applies when the texture has no context or the context reports no positive size.
constexpr int kDefaultMaxTextureSize = 1024;
// A text needs at most one growth step per doubling of either side.
constexpr int kMaxLayoutAttempts = 32;

// Cuts a size to whole pixels from 1 to 255: 0.5 gives 1, 17.9 gives 17 and 300 gives 255. The
// negated comparison also sends a value that is not a number to 1.
int PixelSize(float value)
{
    if (!(value >= 1.0f))
    {
        return 1;
    }
    return value < static_cast<float>(kMaxPixelSize) ? static_cast<int>(value) : kMaxPixelSize;
}

struct SBox
{
    int minX;
    int minY;
    int maxX;
    int maxY;

    // The corners only move outwards, so the box has to start at a point that belongs to it.
    void Add(int x, int y)
    {
        minX = x < minX ? x : minX;
        minY = y < minY ? y : minY;
        maxX = x > maxX ? x : maxX;
        maxY = y > maxY ? y : maxY;
    }
};

// The integer part of factor x pixel size y; a factor beyond any sensible line (or not a number)
// gives 0, so it cannot overflow the conversion.
int ScaledLineHeight(float factor, const SFontTextProperties& p)
{
    const float height = factor * static_cast<float>(PixelSize(p.mSize.y));
    return height > -65536.0f && height < 65536.0f ? static_cast<int>(height) : 0;
}

// Line start x: left 1, right textureWidth - w - 1, centred textureWidth / 2 - w / 2 or 0.
int LineStartX(int alignment, int textureWidth, int lineWidth)
{
    if (alignment == SFontTextProperties::EAlignment_Right)
    {
        // Not clamped at 0: when GenerateTexture measures with a texture width of 0, a line of 50
        // starts at -51 and the box grows to the left.
        return textureWidth - lineWidth - 1;
    }
    if (alignment == SFontTextProperties::EAlignment_Center)
    {
        // A line of 50 in a texture of 128 starts at 64 - 25 = 39; in a texture of 40 it would
        // start at -5 and is put at 0.
        const int x = textureWidth / 2 - lineWidth / 2;
        return x > 0 ? x : 0;
    }
    return 1;
}

// FreeType's read callback. A count of 0 is a plain seek, where any result but 0 means failure;
// otherwise the result is the number of bytes read and 0 is the failure.
unsigned long StreamRead(FT_Stream stream, unsigned long offset, unsigned char* buffer, unsigned long count)
{
    CFile* file = static_cast<CFile*>(stream->descriptor.pointer);
    if (file == nullptr || offset > 0x7FFFFFFFul || !file->Seek(static_cast<int>(offset)))
    {
        return count == 0 ? 1 : 0;
    }
    if (count == 0)
    {
        return 0;
    }
    return file->Read(buffer, static_cast<unsigned int>(count < 0x7FFFFFFFul ? count : 0x7FFFFFFFul));
}

// Closes the file but keeps the CFile object, which the font's destructor deletes.
void StreamClose(FT_Stream stream)
{
    if (CFile* file = static_cast<CFile*>(stream->descriptor.pointer))
    {
        file->Close();
    }
}

// Called by the cache manager when it needs the face. requestData is the struct handed to
// FTC_Manager_New, and a result other than 0 tells the manager that there is no face.
FT_Error FaceRequester(FTC_FaceID, FT_Library library, FT_Pointer requestData, FT_Face* face)
{
    SUnicodeFontFreeType* freeType = static_cast<SUnicodeFontFreeType*>(requestData);
    if (freeType->file == nullptr)
    {
        freeType->file = new (std::nothrow) CFile(freeType->path, CFile::EFileMode_Read);
    }
    if (freeType->file == nullptr || !freeType->file->IsOpen())
    {
        return 1;
    }
    // FreeType needs the stream's length up front, so an empty file or one of unknown size is
    // refused here.
    const int size = freeType->file->GetSize();
    if (size <= 0)
    {
        return 1;
    }
    // Cleared on every request so that nothing from an earlier open remains in the record.
    std::memset(&freeType->stream, 0, sizeof(freeType->stream));
    freeType->stream.size = static_cast<unsigned long>(size);
    freeType->stream.pos = 0;
    freeType->stream.descriptor.pointer = freeType->file;
    freeType->stream.read = &StreamRead;
    freeType->stream.close = &StreamClose;
    std::memset(&freeType->arguments, 0, sizeof(freeType->arguments));
    freeType->arguments.flags = FT_OPEN_STREAM;
    freeType->arguments.stream = &freeType->stream;
    return FT_Open_Face(library, &freeType->arguments, 0, face) == 0 ? 0 : 1;
}

bool IsTooLargeToKeep(FTC_Manager manager, FTC_ImageCache outlines, const FTC_ImageTypeRec& type, FT_UInt index)
{
    // The bitmap cache keeps no glyph of more than 255 pixels a side: it renders the glyph, finds it
    // too large and answers one without pixels. A damaged font's outline can be thousands of pixels
    // a side, and rendering it at every size a fit search tries took seconds and hundreds of
    // megabytes per glyph; its outline's box tells the same without rendering.
    const FT_Int32 flags = FT_LOAD_NO_BITMAP | FT_LOAD_NO_HINTING;
    // Face and size stay the caller's; the flags alone change, so that an outline is loaded and
    // not an embedded bitmap.
    FTC_ImageTypeRec outlineType = type;
    outlineType.flags = flags;
    // Stays the cache's property: no node is requested in the lookup, so the glyph is not released
    // here and must not be used after a further cache call.
    FT_Glyph outline = nullptr;
    FT_BBox box;
    if (outlines != nullptr && FTC_ImageCache_Lookup(outlines, &outlineType, index, &outline, nullptr) == 0 &&
        outline != nullptr)
    {
        if (outline->format != FT_GLYPH_FORMAT_OUTLINE)
        {
            return false; // a bitmap font's glyph: the bitmap cache answers
        }
        FT_Glyph_Get_CBox(outline, FT_GLYPH_BBOX_PIXELS, &box);
    }
    else
    {
        // The outline cache does not take every outline: the glyph is loaded once more, unrendered.
        FTC_ScalerRec scaler;
        scaler.face_id = type.face_id;
        scaler.width = type.width;
        scaler.height = type.height;
        // With pixel set, width and height count as whole pixels and the resolutions play no part.
        scaler.pixel = 1;
        scaler.x_res = 0;
        scaler.y_res = 0;
        FT_Size size = nullptr;
        if (manager == nullptr || FTC_Manager_LookupSize(manager, &scaler, &size) != 0 || size == nullptr ||
            FT_Load_Glyph(size->face, index, flags) != 0 || size->face->glyph->format != FT_GLYPH_FORMAT_OUTLINE)
        {
            return false; // no outline: the bitmap cache answers
        }
        FT_Outline_Get_CBox(&size->face->glyph->outline, &box);
        // From 26.6 units to whole pixels, outwards.
        box.xMin >>= 6;
        // Shifting rounds down, and adding 63 first rounds up: from 26.6 units, -70 becomes -2 and
        // 130 becomes 3, which makes a width of 5 pixels.
        box.yMin >>= 6;
        box.xMax = (box.xMax + 63) >> 6;
        box.yMax = (box.yMax + 63) >> 6;
    }
    // Widened before subtracting, so that the extreme coordinates of a broken outline cannot
    // overflow the difference.
    const long long width = static_cast<long long>(box.xMax) - box.xMin;
    const long long height = static_cast<long long>(box.yMax) - box.yMin;
    // One pixel of slack for the outward rounding: a box 256 wide is still left to the bitmap
    // cache, 257 counts as too large.
    return width > kMaxPixelSize + 1 || height > kMaxPixelSize + 1;
}

// The face id of the font's only face; any pointer other than null serves.
FTC_FaceID FaceId(SUnicodeFontFreeType* freeType)
{
    // FaceRequester ignores the id and finds its data through requestData, so the id just has to
    // be the same in every lookup.
    return static_cast<FTC_FaceID>(freeType);
}
} // namespace

CUnicodeFont::CUnicodeFont(CTextureManager* textures, const char* file, CDefaultShaderProgram* program,
                           const Math::CVector2f& scale, const Math::CVector2f& offset, float lineHeight,
                           unsigned int fallbackCharacter, int cacheBytes)
    : mPath(file != nullptr ? file : ""), mTextureManager(textures), mScale(scale), mOffset(offset),
      mProgram(program), mLineHeight(lineHeight), mFallbackCharacter(fallbackCharacter)
{
    // Exists from here to the destructor even if FreeType fails to start; the other methods read
    // it without a check and test the pointers inside it instead.
    mFreeType = new SUnicodeFontFreeType();
    mFreeType->path = mPath.GetText() != nullptr ? mPath.GetText() : "";
    if (FT_Init_FreeType(&mFreeType->library) != 0)
    {
        mFreeType->library = nullptr;
        return;
    }
    // Zeros ask FreeType for its default limits on faces, sizes and bytes; a negative cacheBytes
    // is treated as 0.
    if (FTC_Manager_New(mFreeType->library, 0, 0, static_cast<FT_ULong>(cacheBytes > 0 ? cacheBytes : 0),
                        &FaceRequester, mFreeType, &mFreeType->manager) != 0)
    {
        mFreeType->manager = nullptr;
        return;
    }
    if (FTC_SBitCache_New(mFreeType->manager, &mFreeType->bitmaps) != 0)
    {
        mFreeType->bitmaps = nullptr;
    }
    // The font works without this cache, as IsTooLargeToKeep then loads outlines through the face.
    // Without the bitmap cache above, LookUpGlyph finds nothing.
    if (FTC_ImageCache_New(mFreeType->manager, &mFreeType->outlines) != 0)
    {
        mFreeType->outlines = nullptr;
    }
}

CUnicodeFont::~CUnicodeFont()
{
    // The manager goes first: closing its faces still needs the library and, through StreamClose,
    // the file. The CFile and the struct that holds the stream are therefore deleted after both.
    if (mFreeType->manager != nullptr)
    {
        FTC_Manager_Done(mFreeType->manager);
    }
    if (mFreeType->library != nullptr)
    {
        FT_Done_FreeType(mFreeType->library);
    }
    delete mFreeType->file;
    delete mFreeType;
    delete[] mPixels;
}

void CUnicodeFont::Decode(const char* text, SText& out) const
{
    // Makes room for the largest text, decodes into it and then cuts the array to the real count.
    // If the room cannot be had, the text counts as empty; null text does too.
    out.codes.Resize(MAX_CHARACTERS);
    const int count = out.codes.GetSize() == MAX_CHARACTERS
                          ? CUtf8StringHelper::DecodeForDisplay(text != nullptr ? text : "", out.codes.GetData(),
                                                                MAX_CHARACTERS)
                          : 0;
    out.codes.Resize(count);
}

// Loads ascender and line height for the pixel size of p and remembers them, so repeated calls at
// one size skip the lookup. Code that reads mFreeType->ascender directly has to call this first.
bool CUnicodeFont::SelectSize(const SFontTextProperties& p)
{
    SUnicodeFontFreeType& ft = *mFreeType;
    const int width = PixelSize(p.mSize.x);
    const int height = PixelSize(p.mSize.y);
    if (ft.sizeValid && ft.width == width && ft.height == height)
    {
        return true;
    }
    // Invalid until the lookup succeeds, so a failure leaves both metrics at 0 and the next call
    // tries again.
    ft.sizeValid = false;
    ft.width = width;
    ft.height = height;
    ft.ascender = 0;
    ft.faceLineHeight = 0;
    if (ft.manager == nullptr)
    {
        return false;
    }
    FTC_ScalerRec scaler;
    scaler.face_id = FaceId(mFreeType);
    scaler.width = static_cast<FT_UInt>(width);
    scaler.height = static_cast<FT_UInt>(height);
    scaler.pixel = 1;
    scaler.x_res = 0;
    scaler.y_res = 0;
    FT_Size size = nullptr;
    if (FTC_Manager_LookupSize(ft.manager, &scaler, &size) != 0 || size == nullptr)
    {
        return false;
    }
    // FreeType gives these in 26.6 units: 1250 >> 6 is 19 whole pixels.
    ft.ascender = static_cast<int>(size->metrics.ascender >> 6);
    ft.faceLineHeight = static_cast<int>(size->metrics.height >> 6);
    ft.sizeValid = true;
    return true;
}

// Fills glyph for one character at the size of p, without needing SelectSize. Callers here ignore
// the result, which works because the glyph is reset first and a failed lookup then adds no
// advance.
bool CUnicodeFont::LookUpGlyph(unsigned int code, const SFontTextProperties& p, SGlyph& glyph)
{
    glyph = SGlyph();
    SUnicodeFontFreeType& ft = *mFreeType;
    if (ft.manager == nullptr || ft.bitmaps == nullptr)
    {
        return false;
    }
    FT_Face face = nullptr;
    if (FTC_Manager_LookupFace(ft.manager, FaceId(mFreeType), &face) != 0 || face == nullptr)
    {
        return false;
    }
    FT_UInt index = FT_Get_Char_Index(face, code);
    // Index 0 means the face lacks the character. If the fallback is missing too, index 0 stays
    // and the face's own missing-glyph shape is used.
    if (index == 0)
    {
        index = FT_Get_Char_Index(face, mFallbackCharacter);
    }
    FTC_ImageTypeRec type;
    type.face_id = FaceId(mFreeType);
    type.width = static_cast<FT_UInt>(PixelSize(p.mSize.x));
    type.height = static_cast<FT_UInt>(PixelSize(p.mSize.y));
    type.flags = FT_LOAD_DEFAULT | FT_LOAD_NO_HINTING;
    if (IsTooLargeToKeep(ft.manager, ft.outlines, type, index))
    {
        return true; // as the bitmap cache answers for it: no pixels, no advance
    }
    FTC_SBit bitmap = nullptr;
    if (FTC_SBitCache_Lookup(ft.bitmaps, &type, index, &bitmap, nullptr) != 0 || bitmap == nullptr)
    {
        return false;
    }
    glyph.width = bitmap->width;
    glyph.height = bitmap->height;
    glyph.left = bitmap->left;
    glyph.top = bitmap->top;
    glyph.advance = bitmap->xadvance;
    glyph.pitch = bitmap->pitch;
    // Points into FreeType's cache, so the pixels have to be used before the next lookup can evict
    // them.
    glyph.buffer = bitmap->buffer;
    // Only 8-bit coverage is blitted; other formats still advance.
    if (glyph.buffer == nullptr || bitmap->format != FT_PIXEL_MODE_GRAY || glyph.pitch < glyph.width)
    {
        glyph.width = 0;
        glyph.height = 0;
        glyph.buffer = nullptr;
    }
    return true;
}

int CUnicodeFont::LineHeight(const SFontTextProperties& p)
{
    // Holds a line height while ScaleToFit tests a factor and is -1 again afterwards.
    if (mFitLineHeight >= 0)
    {
        return mFitLineHeight;
    }
    const int height = ScaledLineHeight(mLineHeight, p);
    // Exactly -1 after cutting to an integer selects the face's own line height: a factor of -0.1
    // at size 15 gives -1.5, cut to -1.
    if (height == -1)
    {
        return GetFaceLineHeight(p);
    }
    return height;
}

int CUnicodeFont::GetFaceLineHeight(const SFontTextProperties& p)
{
    return SelectSize(p) ? mFreeType->faceLineHeight : 0;
}

int CUnicodeFont::GetAscender(const SFontTextProperties& p)
{
    return SelectSize(p) ? mFreeType->ascender : 0;
}

// Measures one line from first up to a line feed, a wrap or the end. width stops at the last break
// point, count is the number of characters taken, and widest is the largest running width,
// trailing spaces included.
CUnicodeFont::SLine CUnicodeFont::MeasureLine(const SText& text, int first, const SFontTextProperties& p)
{
    SLine line;
    const int count = text.codes.GetSize();
    int running = 0;
    int breakWidth = 0;
    int breakEnd = first;
    int end = count;
    SGlyph glyph;
    SGlyph next;
    for (int i = first; i < count; ++i)
    {
        const unsigned int c = text.codes[i];
        if (c == kCarriageReturn)
        {
            // Adds no width, but is still part of count, which comes from the indices.
            continue;
        }
        if (c == kLineFeed)
        {
            // A line feed ends the line at the running width.
            line.width = running;
            // The line feed itself is not counted; the caller steps over it.
            line.count = i - first;
            return line;
        }
        LookUpGlyph(c, p, glyph);
        running += glyph.advance;
        line.widest = static_cast<float>(running) > line.widest ? static_cast<float>(running) : line.widest;
        const bool last = i + 1 >= count;
        const unsigned int d = last ? 0u : text.codes[i + 1];
        // A break point is noted after a visible character and never after a space, so the spaces
        // at the end of a line do not add to its width.
        if ((last || CSceneObjectTextUtil::CanBreakLineBetween(c, d)) &&
            !CSceneObjectTextUtil::IsBreakableSpaceCharacter(c))
        {
            breakWidth = running;
            breakEnd = i + 1;
        }
        // Looks one character ahead to wrap before the limit is passed. The first character is
        // exempt, so a line is not left empty by a limit narrower than one glyph.
        if (p.mMaxWidth > 0 && i != first && p.mAllowWordWrapping && !last)
        {
            LookUpGlyph(d, p, next);
            if (running + next.advance > p.mMaxWidth)
            {
                // With a limit of 100, a running width of 95 and a next advance of 8, the line
                // ends here. If the last break point was at 60 the line is 60 wide and ends there;
                // with no break point the word is cut after this character.
                end = breakWidth > 0 ? breakEnd : i + 1;
                line.width = breakWidth > 0 ? breakWidth : running;
                line.count = end - first;
                return line;
            }
        }
    }
    // For a text ending in spaces the width stops at the last visible character, while count still
    // covers the spaces.
    line.width = breakWidth > 0 ? breakWidth : running;
    line.count = end - first;
    return line;
}

// Measures the first line and ignores the rest of the text. widest can exceed the result by the
// spaces at the end of the line, or by a word that wrapping moves to the next one.
int CUnicodeFont::GetLineWidth(const char* text, const SFontTextProperties& properties, float* widest)
{
    SText decoded;
    Decode(text, decoded);
    SelectSize(properties);
    const SLine line = MeasureLine(decoded, 0, properties);
    if (widest != nullptr)
    {
        *widest = line.widest;
    }
    return line.width;
}

// Finds how far glyphs before the first line feed or carriage return rise above the ascender, as a
// number of 0 or less: ascender 20 and a glyph top of 23 give -3. Wrapping is not considered.
int CUnicodeFont::CalculateMaxNegativeYOffset(const SText& text, int ascender, const SFontTextProperties& p)
{
    int smallest = 0;
    SGlyph glyph;
    for (int i = 0; i < text.codes.GetSize(); ++i)
    {
        const unsigned int c = text.codes[i];
        if (c == kLineFeed || c == kCarriageReturn)
        {
            break;
        }
        LookUpGlyph(c, p, glyph);
        const int offset = ascender - glyph.top;
        smallest = offset < smallest ? offset : smallest;
    }
    return smallest;
}

// Steps through all lines and hands out positions: lineStart gets each line's x, glyphAt gets each
// glyph with its pen x and the line's top y. glyphAt returns false to stop the walk.
// GenerateTexture measures with it and GenerateText draws with it, so both see the same line
// breaks. The result is the y at which the walk ended.
template <typename LineStart, typename Glyph>
int CUnicodeFont::Walk(const SText& text, const SFontTextProperties& p, int textureWidth, int lineHeight,
                       LineStart lineStart, Glyph glyphAt, float* firstLineWidest)
{
    const int count = text.codes.GetSize();
    SLine line = MeasureLine(text, 0, p);
    if (firstLineWidest != nullptr)
    {
        *firstLineWidest = line.widest;
    }
    // An index into the text, not a length; the first line starts at 0, so here the two are equal.
    int lineEnd = line.count;
    int x0 = LineStartX(p.mAlignment, textureWidth, line.width);
    lineStart(x0);
    int y = 0;
    int pen = 0;
    SGlyph glyph;
    for (int i = 0; i < count;)
    {
        const unsigned int c = text.codes[i];
        if (c == kCarriageReturn)
        {
            ++i;
            continue;
        }
        if (i >= lineEnd || c == kLineFeed)
        {
            y += lineHeight;
            // A line whose top reaches the limit is left out: with lines of 20 and a mMaxHeight of
            // 40, lines start at 0 and 20 and the one at 40 is dropped. A negative mMaxHeight sets
            // no limit.
            if (p.mMaxHeight >= 0 && y >= p.mMaxHeight)
            {
                break;
            }
            // The space or line feed at the break is used up; any other character opens the next
            // line. Just one space is skipped, so a second one starts the new line.
            const int next = c == kSpace || c == kLineFeed ? i + 1 : i;
            line = MeasureLine(text, next, p);
            lineEnd = next + line.count;
            // Every line takes at least one character, so the walk always ends.
            if (lineEnd <= next && next < count && text.codes[next] != kLineFeed)
            {
                lineEnd = next + 1;
            }
            x0 = LineStartX(p.mAlignment, textureWidth, line.width);
            lineStart(x0);
            pen = 0;
            i = next;
            continue;
        }
        LookUpGlyph(c, p, glyph);
        if (!glyphAt(glyph, x0 + pen, y))
        {
            break;
        }
        pen += glyph.advance;
        ++i;
    }
    return y;
}

int CUnicodeFont::MaxTextureSize(const SP<CTexture>& texture) const
{
    const CTextureResource* resource = texture ? texture->GetResource() : nullptr;
    const COglContext* context = resource != nullptr ? resource->GetContext() : nullptr;
    const int size = context != nullptr ? context->GetMaxTextureSize() : kDefaultMaxTextureSize;
    return size > 0 ? size : kDefaultMaxTextureSize;
}

bool CUnicodeFont::GrowBuffer(int bytes)
{
    if (bytes <= mPixelCapacity)
    {
        return true;
    }
    unsigned char* grown = new (std::nothrow) unsigned char[static_cast<size_t>(bytes)];
    // On failure the old buffer and its capacity stay as they were.
    if (grown == nullptr)
    {
        return false;
    }
    // The old pixels are not copied over, since both callers clear the part they use right after
    // growing. The buffer never shrinks and is kept for later texts.
    delete[] mPixels;
    mPixels = grown;
    mPixelCapacity = bytes;
    return true;
}

// Gives the texture a size that should hold the text and fills it with zeros; no glyph is drawn
// here. minWidth and minHeight carry what GenerateText found to be needed when its last attempt
// ran out of room.
void CUnicodeFont::GenerateTexture(const char* text, const SFontTextProperties& properties,
                                   const SP<CTexture>& texture, int minWidth, int minHeight)
{
    if (!texture || mTextureManager == nullptr)
    {
        return;
    }
    SText decoded;
    Decode(text, decoded);
    SelectSize(properties);
    const int lineHeight = LineHeight(properties);
    const int ascender = mFreeType->ascender;
    SBox box{0, 0, 0, 0};
    // A texture width of 0 makes the alignment irrelevant to the measure: lines extend to the left
    // or right of 0 and the box takes in both.
    Walk(
        decoded, properties, 0, lineHeight, [&box](int x) { box.Add(x, 0); },
        [&box, ascender](const SGlyph& glyph, int x, int y) {
            // An estimate of the bottom edge. With ascender 20, top 15 and height 18 on the first
            // line it gives 18 + 10 = 28, where the glyph is drawn down to 23; a box that proves
            // too small is made up for by GenerateText's next attempt.
            box.Add(x + glyph.left + glyph.width, y + glyph.height + 2 * (ascender - glyph.top));
            return true;
        },
        nullptr);
    int width = box.maxX + 2 - box.minX;
    int height = box.maxY + 2 - box.minY;
    width = width > minWidth ? width : minWidth;
    height = height > minHeight ? height : minHeight;

    const CTextureResource* resource = texture->GetResource();
    const bool exists = resource != nullptr && resource->GetTextureId() != 0;
    const int currentWidth = exists ? resource->GetWidth() : 0;
    const int currentHeight = exists ? resource->GetHeight() : 0;
    const int cap = MaxTextureSize(texture);
    // A side grows to a power of two or stays: with 128 at present, a need of 130 gives 256 and a
    // need of 90 keeps 128.
    width = width > currentWidth ? static_cast<int>(Math::NextPowerOfTwo(static_cast<unsigned int>(width)))
                                 : currentWidth;
    height = height > currentHeight ? static_cast<int>(Math::NextPowerOfTwo(static_cast<unsigned int>(height)))
                                    : currentHeight;
    // The limit is applied after rounding, so a side is at least 1 and at most the largest texture
    // size.
    width = width < cap ? (width > 0 ? width : 1) : cap;
    height = height < cap ? (height > 0 ? height : 1) : cap;
    if (!GrowBuffer(width * height))
    {
        return;
    }
    std::memset(mPixels, 0, static_cast<size_t>(width) * static_cast<size_t>(height));
    mTextureManager->SetTextureImageData(*texture,
                                         CImage(mPixels, static_cast<unsigned int>(width),
                                                static_cast<unsigned int>(height), CImage::A8),
                                         CTextureManager::EImageResolution_Normal, false, true, false);
}

// Draws the text into the texture and sets the mesh's quad to show it. On an early return width is
// left untouched, so the caller has to set it beforehand.
void CUnicodeFont::GenerateText(CMesh* mesh, const SP<CTexture>& texture, const SFontTextProperties& properties,
                                const char* text, float* width)
{
    if (!texture || mTextureManager == nullptr)
    {
        return;
    }
    // A copy, because ScaleToFit rewrites size and pivot and everything after it has to use the
    // fitted values.
    SFontTextProperties p = properties;
    if (p.mMaxHeight >= 0 && p.mOverflowBehaviour == SFontTextProperties::EOverflowBehaviour_Fit)
    {
        ScaleToFit(p, text);
    }
    const CTextureResource* resource = texture->GetResource();
    if (resource == nullptr)
    {
        return;
    }
    // A texture without an image has no size to lay out in, so it gets one before the first
    // attempt.
    if (resource->GetTextureId() == 0 || resource->GetMemorySize() < 1)
    {
        GenerateTexture(text, p, texture);
    }
    SText decoded;
    Decode(text, decoded);
    const int cap = MaxTextureSize(texture);

    // Print; a text that does not fit grows the texture and prints again, up to the largest
    // texture, where what does not fit is clipped.
    SBox box{0, 0, 0, 0};
    int textureWidth = 0;
    int textureHeight = 0;
    int lastLineY = 0;
    int negativeOffset = 0;
    float widest = 0.0f;
    for (int attempt = 0; attempt < kMaxLayoutAttempts; ++attempt)
    {
        // Read again on every attempt, since GenerateTexture may have changed the size.
        textureWidth = resource->GetWidth();
        textureHeight = resource->GetHeight();
        if (textureWidth < 1 || textureHeight < 1 || !GrowBuffer(textureWidth * textureHeight))
        {
            return;
        }
        SelectSize(p);
        const int lineHeight = LineHeight(p);
        std::memset(mPixels, 0, static_cast<size_t>(textureWidth) * static_cast<size_t>(textureHeight));
        const int anchor = p.mAlignment == SFontTextProperties::EAlignment_Center
                               ? textureWidth / 2
                               : (p.mAlignment == SFontTextProperties::EAlignment_Right ? textureWidth : 0);
        // Starts as a single point at the alignment's edge or centre; each line start and each
        // glyph then extends it.
        box = SBox{anchor, 0, anchor, 0};
        const int ascender = mFreeType->ascender;
        negativeOffset = CalculateMaxNegativeYOffset(decoded, ascender, p);
        // Lowers the baseline by whatever rises above the ascender: with ascender 20 and an offset
        // of -3 it is 23, so a glyph with top 23 begins in row 0. moveY takes the shift back on
        // the quad.
        const int baseline = ascender - negativeOffset;
        const bool canGrowX = textureWidth < cap;
        const bool canGrowY = textureHeight < cap;
        bool tooSmall = false;
        unsigned char* pixels = mPixels;
        const int W = textureWidth;
        const int H = textureHeight;
        lastLineY = Walk(
            decoded, p, W, lineHeight, [&box](int x) { box.Add(x, 0); },
            [&](const SGlyph& glyph, int x, int y) {
                const int left = x + glyph.left;
                const int top = y + baseline - glyph.top;
                // Glyphs without pixels, such as spaces, move the pen but do not extend the box.
                if (glyph.width > 0 && glyph.height > 0)
                {
                    box.Add(left + glyph.width, top + glyph.height);
                    box.Add(left, top);
                }
                // Two pixels are kept spare: a box 127 wide needs 129 and so is too wide for a
                // texture of 128.
                const bool wide = box.maxX - box.minX + 2 > W;
                const bool tall = box.maxY - box.minY + 2 > H;
                // A side already at the largest size cannot grow, so drawing goes on and the loops
                // below clip it. The test comes before any pixel is written, as a failed attempt
                // is drawn anew from a cleared buffer.
                if ((wide && canGrowX) || (tall && canGrowY))
                {
                    tooSmall = true;
                    return false;
                }
                for (int row = 0; row < glyph.height; ++row)
                {
                    const int ty = top + row;
                    if (ty < 0 || ty >= H)
                    {
                        continue;
                    }
                    const unsigned char* from = glyph.buffer + row * glyph.pitch;
                    unsigned char* to = pixels + static_cast<long>(ty) * W;
                    for (int column = 0; column < glyph.width; ++column)
                    {
                        const int tx = left + column;
                        if (from[column] == 0 || tx < 0 || tx >= W)
                        {
                            continue;
                        }
                        // Where glyphs overlap their coverage adds up and stops at 255: 200 and
                        // 100 give 255 instead of wrapping to 44.
                        const int sum = to[tx] + from[column];
                        to[tx] = static_cast<unsigned char>(sum < 255 ? sum : 255);
                    }
                }
                return true;
            },
            &widest);
        if (!tooSmall)
        {
            break;
        }
        // The box reaches just to the glyph that failed, so a long text can need several rounds;
        // each one passes the size known so far as the minimum.
        GenerateTexture(text, p, texture, box.maxX - box.minX + 2, box.maxY - box.minY + 2);
    }
    if (width != nullptr)
    {
        *width = widest;
    }

    // Uploads the whole buffer, cleared parts included, so nothing of an earlier, longer text
    // remains in the texture.
    mTextureManager->SetSubTextureImageData(*texture,
                                            CImage(mPixels, static_cast<unsigned int>(textureWidth),
                                                   static_cast<unsigned int>(textureHeight), CImage::A8),
                                            CTextureManager::EImageResolution_Normal, 0, 0, textureWidth,
                                            textureHeight, true);

    // Clipped glyphs (at the largest texture) are not shown beyond the texture's edges.
    box.minX = box.minX > 0 ? box.minX : 0;
    box.minY = box.minY > 0 ? box.minY : 0;
    box.maxX = box.maxX < textureWidth ? box.maxX : textureWidth;
    box.maxY = box.maxY < textureHeight ? box.maxY : textureHeight;

    // The quad: the box moved by the alignment, then by the pivot and the vertical alignment.
    SRectangle rectangle{static_cast<float>(box.minX), static_cast<float>(box.minY), static_cast<float>(box.maxX),
                         static_cast<float>(box.maxY)};
    // Left moves the box by -1. Centred, a box from 39 to 89 moves by -64 and spans -25 to 25. On
    // the right, an edge at 127 moves by -126 and ends at 1.
    float shiftX = -1.0f;
    if (p.mAlignment == SFontTextProperties::EAlignment_Center)
    {
        shiftX = -(rectangle.min.x + (rectangle.max.x - rectangle.min.x) * 0.5f);
    }
    else if (p.mAlignment == SFontTextProperties::EAlignment_Right)
    {
        shiftX = 1.0f - rectangle.max.x;
    }
    SRectangle quad{rectangle.min.x + shiftX, rectangle.min.y - 1.0f, rectangle.max.x + shiftX,
                    rectangle.max.y - 1.0f};
    // Visual centring ignores the vertical pivot; the horizontal one still applies below.
    const float pivotY = p.mVerticalAlignment == ETextVerticalAlignment_VisualCenter ? 0.0f : p.mPivot.y;
    const float moveY = static_cast<float>(negativeOffset) +
                        CFontUtil::AlignVertically(p.mVerticalAlignment, quad, static_cast<float>(lastLineY)) +
                        pivotY;
    quad = SRectangle{quad.min.x + p.mPivot.x, quad.min.y + moveY, quad.max.x + p.mPivot.x, quad.max.y + moveY};
    const float w = static_cast<float>(textureWidth);
    const float h = static_cast<float>(textureHeight);
    // Taken from the box before any shift, as the glyphs stay where they were drawn: 32 to 96 in a
    // texture of 128 gives 0.25 to 0.75.
    const SRectangle uvs{rectangle.min.x / w, rectangle.min.y / h, rectangle.max.x / w, rectangle.max.y / h};
    GenerateMesh(mesh, p, quad, uvs);
}

void CUnicodeFont::GenerateMesh(CMesh* mesh, const SFontTextProperties& p, const SRectangle& rectangle,
                                const SRectangle& uvRectangle)
{
    CMeshData* meshData = CFontUtil::SetTextQuad(mesh, p, rectangle, uvRectangle);
    if (meshData == nullptr)
    {
        return;
    }
    // The shadow is added once the text quad is set, and the bounding box is updated after both.
    if (p.mShadowEnabled)
    {
        CFontUtil::AddShadow(meshData, p.mShadowColor, p.mShadowOffset);
    }
    meshData->UpdateBoundingBox();
}

// Adds up advances between break points and returns the widest run in pixels. ScaleToFit uses it
// to judge whether whole words can fit the width.
float CUnicodeFont::MaxWordWidth(const SText& text, const SFontTextProperties& p)
{
    float widest = 0.0f;
    float word = 0.0f;
    SGlyph glyph;
    const int count = text.codes.GetSize();
    for (int i = 0; i < count; ++i)
    {
        const unsigned int c = text.codes[i];
        LookUpGlyph(c, p, glyph);
        word += static_cast<float>(glyph.advance);
        const bool last = i + 1 >= count;
        if (last || CSceneObjectTextUtil::CanBreakLineBetween(c, text.codes[i + 1]))
        {
            widest = word > widest ? word : widest;
            word = 0.0f;
            // Spaces after a break belong to no word, so the next one starts at width 0.
            while (i + 1 < count && CSceneObjectTextUtil::IsBreakableSpaceCharacter(text.codes[i + 1]))
            {
                ++i;
            }
        }
    }
    return widest;
}

float CUnicodeFont::GetMaxWordWidth(const SFontTextProperties& properties, const char* text)
{
    SText decoded;
    Decode(text, decoded);
    return MaxWordWidth(decoded, properties);
}

// Repeats Walk's line stepping without drawing and answers whether the text stays inside mMaxWidth
// and mMaxHeight. A change to how Walk breaks lines has to be made here as well.
bool CUnicodeFont::Fits(const SText& text, const SFontTextProperties& p, float maxWordWidth)
{
    // MeasureLine would cut such a word in two, so when that is not allowed the size is refused
    // before any line is measured.
    if (!p.mCanBreakWords && p.mMaxWidth >= 1 && maxWordWidth > static_cast<float>(p.mMaxWidth))
    {
        return false;
    }
    SelectSize(p);
    const int lineHeight = LineHeight(p);
    SLine line = MeasureLine(text, 0, p);
    // Width is tested just without wrapping, as wrapping shortens the lines itself. Reaching the
    // limit already fails: 100 in a box of 100 does not fit.
    if (p.mMaxWidth >= 0 && line.width >= p.mMaxWidth && !p.mAllowWordWrapping)
    {
        return false;
    }
    // One line is already taller than a box it does not fit in.
    int height = lineHeight;
    // Stricter than Walk: with lines of 20 and a limit of 40, a second line brings the height to
    // 40 and fails, although Walk would still draw it.
    if (p.mMaxHeight >= 0 && height >= p.mMaxHeight)
    {
        return false;
    }
    const int count = text.codes.GetSize();
    int lineEnd = line.count;
    for (int i = 0; i < count;)
    {
        const unsigned int c = text.codes[i];
        if (c == kCarriageReturn)
        {
            ++i;
            continue;
        }
        if (i >= lineEnd || c == kLineFeed)
        {
            height += lineHeight;
            const int next = c == kSpace || c == kLineFeed ? i + 1 : i;
            line = MeasureLine(text, next, p);
            // As in Walk, a line that came back empty takes one character, unless it is at the end
            // or at a line feed; otherwise the loop would stay on the same index.
            lineEnd = next + (line.count > 0 || next >= count || text.codes[next] == kLineFeed ? line.count : 1);
            if (p.mMaxHeight >= 0 && height >= p.mMaxHeight)
            {
                return false;
            }
            if (p.mMaxWidth >= 0 && line.width >= p.mMaxWidth && !p.mAllowWordWrapping)
            {
                return false;
            }
            i = next;
            continue;
        }
        ++i;
    }
    return true;
}

// Searches for a factor at which the text fits and leaves size and pivot in p scaled by it.
void CUnicodeFont::ScaleToFit(SFontTextProperties& p, const char* text)
{
    SText decoded;
    Decode(text, decoded);
    // Each factor is applied to these originals, so the rounding of one trial does not carry over
    // to the next.
    const Math::CVector2f size0 = p.mSize;
    const Math::CVector2f pivot0 = p.mPivot;
    const float seed = CFontUtil::FitSeed(p, MaxWordWidth(decoded, p));
    // Read before the search changes p, since the trials scale this value by their factor.
    const int baseLineHeight = LineHeight(p);
    // Sizes are whole pixels.
    const auto apply = [&](float factor)
    {
        // Size 30 at a factor of 0.75 is 22.5 and becomes 22, while the pivot keeps its fraction.
        p.mSize = Math::CVector2f(static_cast<float>(static_cast<int>(size0.x * factor)),
                                  static_cast<float>(static_cast<int>(size0.y * factor)));
        p.mPivot = Math::CVector2f(pivot0.x * factor, pivot0.y * factor);
    };
    const float best = CFontUtil::FindFitFactor(seed,
                                                [&](float factor)
                                                {
                                                    apply(factor);
                                                    // The line height follows the factor unless the
                                                    // face's own is used.
                                                    mFitLineHeight = -1;
                                                    if (ScaledLineHeight(mLineHeight, p) != -1)
                                                    {
                                                        // Rounds to the nearest pixel: a base of 25 at a
                                                        // factor of 0.5 gives 12.5 + 0.5 = 13.
                                                        mFitLineHeight = static_cast<int>(
                                                            static_cast<float>(baseLineHeight) * factor + 0.5f);
                                                    }
                                                    const bool fits = Fits(decoded, p, MaxWordWidth(decoded, p));
                                                    // Cleared after every trial, or LineHeight would go
                                                    // on returning this trial's value when the text is
                                                    // drawn.
                                                    mFitLineHeight = -1;
                                                    return fits;
                                                });
    // The search may end on a different factor than the one it returns, so the chosen one is
    // applied once more.
    apply(best);
}

// Returns the widest running width of the first line in pixels, or -1 when there is no object,
// material or means to make a texture. If GenerateText gives up early, the result is 0.
float CUnicodeFont::Print(CSceneObject* object, const char* text, const SFontTextProperties& properties)
{
    if (object == nullptr)
    {
        return -1.0f;
    }
    CMaterial* material = object->GetMaterialToChange(0);
    if (material == nullptr)
    {
        return -1.0f;
    }
    // An existing first texture is drawn into again; a new one is created just for a material
    // without textures.
    if (material->mTextures.IsEmpty())
    {
        if (mTextureManager == nullptr)
        {
            return -1.0f;
        }
        material->mTextures.PushBack(CMaterialTexture{mTextureManager->CreateTexture(CStringId()), CStringId(),
                                                      CTextureFilters()});
    }
    material->mShaderProgram = mProgram;
    CMaterialUtil::SetBlend(material, true, false);
    SFontTextProperties p = properties;
    p.mSize = Math::CVector2f(p.mSize.x * mScale.x, p.mSize.y * mScale.y);
    // The offset is a fraction of the size scaled on the line before: offset 0.1 at a scaled size
    // of 30 moves the pivot by 3.
    p.mPivot = Math::CVector2f(p.mPivot.x + mOffset.x * p.mSize.x, p.mPivot.y + mOffset.y * p.mSize.y);
    float width = 0.0f;
    GenerateText(object->GetMesh(), material->mTextures[0].mTexture, p, text, &width);
    return width;
}
