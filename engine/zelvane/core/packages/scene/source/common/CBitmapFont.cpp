/*
 * Lays out UTF-8 text as one textured quad per visible glyph and writes the quads into a mesh.
 * Print prepares the object's material and passes the text to SetText, which reuses or creates
 * mesh data and then places the glyphs line by line. GetLineWidth measures one line at a time and
 * also tells how many characters belong to it, and both the layout and Fits break lines by that
 * count. For text that must fit a box, ScaleToFit first searches for a size, with Fits as its
 * test. All of them read the same glyph table, and y grows downwards from line to line.
 */
#include "core/CBitmapFont.h"

#include "core/CFontUtil.h"
#include "core/CMaterial.h"
#include "core/CMesh.h"
#include "core/CMeshData.h"
#include "core/CQuadFactory.h"
#include "core/CSceneObject.h"
#include "core/CSceneObjectTextUtil.h"
#include "core/CTextureResource.h"
#include "core/CUtf8StringHelper.h"
#include "core/CVertexBufferUtil.h"
#include "core/SFontTextProperties.h"

#include <cmath>
#include <new>

namespace
{
constexpr unsigned int kSpace = 32;
constexpr unsigned int kNoBreakSpace = 160;
constexpr unsigned int kLineFeed = 10;
constexpr unsigned int kCarriageReturn = 13;

// The next pointer leads into the text being walked, so it is valid only as long as that text.
struct SChar
{
    unsigned int code;
    const char* next;
};

// The character at p (never a length below one byte, so walks always advance).
SChar Decode(const char* p)
{
    const CUtf8StringHelper::SCharCode c = CUtf8StringHelper::GetCharCode(p);
    return {c.first, p + (c.second > 0 ? c.second : 1)};
}

// Centred lines start half their width, truncated to whole pixels, left of the pivot.
float HalfWidthTruncated(float width)
{
    // Converting a NaN to an integer is undefined, so it is caught before the cast below.
    if (std::isnan(width))
    {
        return 0.0f;
    }
    const double whole = std::trunc(static_cast<double>(width));
    // The limit keeps the value well inside the range of the integer it is cast to, infinities
    // included.
    const double limited = whole > 2.0e9 ? 2.0e9 : (whole < -2.0e9 ? -2.0e9 : whole);
    // The division is an integer one: a width of 101.7 becomes 101 and then 50, which keeps
    // centred glyphs on whole pixels when the pivot is.
    return static_cast<float>(static_cast<long long>(limited) / 2);
}

// Gives the x at which a line of this width starts. With the pivot at 200 and a width of 150, a
// right-aligned line starts at 50 and a centred one at 125. Any other alignment starts at 0 and
// does not use the pivot.
float PenX(const SFontTextProperties& p, float width)
{
    switch (p.mAlignment)
    {
    case SFontTextProperties::EAlignment_Center:
        return p.mPivot.x - HalfWidthTruncated(width);
    case SFontTextProperties::EAlignment_Right:
        return p.mPivot.x - width;
    default:
        return 0.0f;
    }
}

// A float stream of the mesh data with exactly that many components and room for the vertices.
float* Stream(CMeshData* meshData, const CStringId& name, int components, int vertices)
{
    CVertexBuffer* buffer = meshData->GetVertexBuffer(name);
    // Callers write through the raw pointer without further checks, so a stream of another layout
    // or one that is too short counts as missing.
    if (buffer == nullptr || buffer->GetNumComponents() != components || buffer->GetVertexCount() < vertices)
    {
        return nullptr;
    }
    return buffer->GetFloatData();
}

void SetColour(float* colours, int vertex, const CColorf& colour)
{
    float* c = colours + vertex * 4;
    c[0] = colour.r;
    c[1] = colour.g;
    c[2] = colour.b;
    c[3] = colour.a;
}
} // namespace

const CStringId CBitmapFont::mTextScaleBufferName(0x12B2C214u);

CBitmapFont::CBitmapFont(SP<CTexture> texture, const Math::CVector2f& offset, int lineHeight,
                         CDefaultShaderProgram* program, const Math::CVector2f& scale, int characterSpacing,
                         bool useSdf, unsigned int fallbackCharacter)
    : mCharacters(&HashFunction, 500, true), mTexture(texture), mLineHeight(lineHeight), mOffset(offset),
      mShaderProgram(program), mScale(scale), mCharacterSpacing(characterSpacing), mSignedDistanceField(useSdf),
      mFallbackCharacter(fallbackCharacter)
{
    // Both line end characters get an entry without width or advance. Otherwise LookUp would
    // measure a carriage return as the fallback character.
    for (unsigned long code : {static_cast<unsigned long>(kCarriageReturn), static_cast<unsigned long>(kLineFeed)})
    {
        SCharData& entry = mCharacters[code];
        entry.width = 0;
        entry.advance = 0.0f;
    }
}

// Looks a character up without the fallback. A no-break space may still borrow the entry of the
// space.
const CBitmapFont::SCharData* CBitmapFont::LookUpOwn(unsigned int code) const
{
    if (const SCharData* entry = mCharacters.Find(code))
    {
        return entry;
    }
    return code == kNoBreakSpace ? mCharacters.Find(kSpace) : nullptr;
}

// Line feeds and no-break spaces are never replaced by the fallback glyph here. A null entry with
// advances set means a no-break space the font lacks, for which the caller moves the pen by the
// width of a space.
const CBitmapFont::SCharData* CBitmapFont::LookUpToDraw(unsigned int code, bool& advances) const
{
    const SCharData* entry =
        code == kLineFeed || code == kNoBreakSpace ? mCharacters.Find(code) : LookUp(code);
    advances = entry != nullptr || (code == kNoBreakSpace && mCharacters.Find(kSpace) != nullptr);
    return entry;
}

// Finds the entry to measure a character with, going from its own entry to the fallback character.
// measuredAs receives the code whose entry was used, so that line break rules apply to what is
// shown. A no-break space measured as a space still reports its own code and so keeps its own
// break rules. The result is null when the fallback has no entry either.
const CBitmapFont::SCharData* CBitmapFont::LookUp(unsigned int code, unsigned int* measuredAs) const
{
    if (measuredAs != nullptr)
    {
        *measuredAs = code;
    }
    if (const SCharData* entry = mCharacters.Find(code))
    {
        return entry;
    }
    if (code == kNoBreakSpace)
    {
        return mCharacters.Find(kSpace);
    }
    if (code == kLineFeed)
    {
        return nullptr;
    }
    if (measuredAs != nullptr)
    {
        *measuredAs = mFallbackCharacter;
    }
    return mCharacters.Find(mFallbackCharacter);
}

// Returns what SetText returns, or -1 without an object. The material is set up before the text,
// so it changes even when the text cannot be set.
float CBitmapFont::Print(CSceneObject* object, const char* text, const SFontTextProperties& properties)
{
    if (object == nullptr)
    {
        return -1.0f;
    }
    if (CMaterial* material = object->GetMaterialToChange(0))
    {
        // Only the first texture slot belongs to the font, and further textures of the material
        // are kept.
        if (material->mTextures.IsEmpty())
        {
            material->mTextures.PushBack(CMaterialTexture{mTexture, CStringId(), CTextureFilters()});
        }
        else
        {
            material->mTextures[0].mTexture = mTexture;
        }
        // The blend mode has to match the texture: colours already multiplied by alpha must not be
        // multiplied again when blending.
        const bool premultiplied = mTexture && mTexture->GetResource() != nullptr &&
                                   mTexture->GetResource()->IsPremultipliedAlpha();
        CMaterialUtil::SetBlend(material, true, premultiplied);
        material->mShaderProgram = mShaderProgram;
    }
    return SetText(object->GetMesh(), properties, text);
}

// Makes sure the mesh has room for the text and then lays it out. Returns the rightmost pen
// position, or -1 when an argument is null or the mesh data cannot be made or set.
float CBitmapFont::SetText(CMesh* mesh, const SFontTextProperties& properties, const char* text) const
{
    if (text == nullptr || mesh == nullptr)
    {
        return -1.0f;
    }
    // A shadow needs a second quad for each character, so it halves the number of characters that
    // fit into MAX_QUADS.
    const int perCharacter = properties.mShadowEnabled ? 2 : 1;
    int characters = CUtf8StringHelper::CountNumCharacters(text);
    if (characters > MAX_QUADS / perCharacter)
    {
        characters = MAX_QUADS / perCharacter;
    }
    const int quads = characters * perCharacter;

    CMeshData* meshData = mesh->GetMeshData().Get();
    // Existing data is kept when it is large enough and has a colour and an outline stream exactly
    // when the properties ask for them. A shorter text then only lowers the counts, while a longer
    // one may need new data.
    const bool reusable =
        meshData != nullptr && meshData->GetVertexCapacity() >= 4 * quads &&
        meshData->GetIndexCapacity() >= 6 * quads &&
        (meshData->GetVertexBuffer(CMeshData::mColorsBufferName) != nullptr) == properties.mUseVertexColors &&
        (meshData->GetVertexBuffer(CMeshData::mColors2BufferName) != nullptr) == properties.mOutlineEnabled;
    if (!reusable)
    {
        meshData = new (std::nothrow)
            CMeshData(4 * quads, 6 * quads, CMeshData::ERenderMode_Triangles,
                      {.mPositionComponents = 2, .mColors = properties.mUseVertexColors, .mUvs = true});
        if (meshData == nullptr)
        {
            return -1.0f;
        }
        if (properties.mOutlineEnabled)
        {
            meshData->AddVertexBuffer(CMeshData::mColors2BufferName, 4, CVertexBuffer::EDataType_Float,
                                      CVertexBuffer::EContentType_Data, false);
        }
        if (mSignedDistanceField)
        {
            meshData->AddVertexBuffer(mTextScaleBufferName, 3, CVertexBuffer::EDataType_Float,
                                      CVertexBuffer::EContentType_Data, false);
        }
        // The shared pointer takes over the new data. If the mesh refuses it, it is freed on
        // return. Otherwise the mesh keeps it alive for the raw pointer used below.
        const SP<CMeshData> owned(meshData);
        if (!mesh->SetMeshData(owned))
        {
            return -1.0f;
        }
    }
    return SetText(meshData, properties, text);
}

// Walks the text with a pen and adds a quad for each visible glyph. Line breaks come from
// GetLineWidth, called again at the start of each line. Quads beyond the capacity of the mesh data
// are not written.
float CBitmapFont::SetText(CMeshData* meshData, const SFontTextProperties& properties, const char* text) const
{
    if (text == nullptr || meshData == nullptr)
    {
        return -1.0f;
    }
    // Fitting changes the size and pivot, so it works on a copy and the caller's properties stay
    // as they are.
    SFontTextProperties p = properties;
    if (p.mMaxHeight >= 0 && p.mOverflowBehaviour == SFontTextProperties::EOverflowBehaviour_Fit)
    {
        ScaleToFit(p, text);
    }
    // This scale turns font units into mesh units. At size 2 and font scale 0.5, an advance of 10
    // stays 10.
    const Math::CVector2f g(p.mSize.x * mScale.x, p.mSize.y * mScale.y);
    const float lineAdvance = static_cast<float>(mLineHeight) * g.y;
    const CColorf& bottomColour = p.mGradientEnabled ? p.mGradientColor : p.mColor;
    const SCharData* space = mCharacters.Find(kSpace);

    int lineCount = 0;
    float width = GetLineWidth(text, p, lineCount);
    float penX = PenX(p, width);
    // Glyph tops are measured from the top of the line, so the pen starts one base height above
    // the pivot. With a base of 20, scale 1 and the pivot at 100, it starts at 80, and a glyph
    // with top 5 begins at 85.
    float penY = p.mPivot.y - static_cast<float>(mBase) * g.y;
    float height = 0.0f;
    float widest = 0.0f;
    int quad = 0;
    int onLine = 0;

    const int total = CUtf8StringHelper::CountNumCharacters(text);
    const char* cursor = text;
    for (int index = 0; *cursor != 0 && index < total; ++index)
    {
        const SChar c = Decode(cursor);
        if (c.code == kCarriageReturn)
        {
            cursor = c.next;
            continue;
        }
        bool advances = false;
        const SCharData* entry = LookUpToDraw(c.code, advances);
        // Only a character with an entry of its own starts the next line: a no-break space the font
        // lacks stays at the end of the line it follows.
        if (c.code == kLineFeed || (onLine >= lineCount && entry != nullptr))
        {
            const bool breakable = CSceneObjectTextUtil::IsBreakableSpaceCharacter(c.code);
            // A breakable space is used up by the break, so the new line is measured from the
            // character after it. Another character moves down and becomes the first of the new
            // line.
            width = GetLineWidth(breakable ? c.next : cursor, p, lineCount);
            penX = PenX(p, width);
            penY += lineAdvance;
            height += lineAdvance;
            // Lines that would start at or beyond the limit are dropped. With a limit of 60 and a
            // line advance of 30, the second line passes with height 30 and the third stops the
            // layout at 60.
            if (p.mMaxHeight >= 0 && height >= static_cast<float>(p.mMaxHeight) &&
                p.mOverflowBehaviour == SFontTextProperties::EOverflowBehaviour_None)
            {
                break;
            }
            onLine = 0;
            if (breakable)
            {
                cursor = c.next;
                continue;
            }
        }
        if (entry == nullptr)
        {
            // When advances is set without an entry, the font is known to have a space, so the
            // space pointer used below is not null.
            if (!advances)
            {
                cursor = c.next;
                continue;
            }
            // A no-break space the font lacks advances like a space.
            penX += g.x * (space->advance + static_cast<float>(mCharacterSpacing));
        }
        else if (c.code == kSpace)
        {
            penX += g.x * (entry->advance + static_cast<float>(mCharacterSpacing));
        }
        else if (AddChar(meshData, *entry, quad, Math::CVector2f(penX, penY), g, p.mColor, bottomColour,
                         p.mOutlineEnabled, p.mOutlineColor))
        {
            // Only written quads are counted, so a glyph that is skipped leaves no hole in the
            // buffers.
            ++quad;
            penX += g.x * (entry->advance + static_cast<float>(mCharacterSpacing));
        }
        // This tracks the rightmost pen position, not the width of a line. It starts at 0, so text
        // that ends left of the origin gives 0.
        if (penX > widest)
        {
            widest = penX;
        }
        // This must count the same characters as GetLineWidth, or lines would break in the wrong
        // place. Carriage returns and characters without any entry are left out by both.
        ++onLine;
        cursor = c.next;
    }

    meshData->SetIndexCount(6 * quad);
    meshData->SetVertexCount(4 * quad);
    // The height passed on is the sum of the steps between lines: 0 for one line, two line
    // advances for three. Alignment comes before the shadow, so the shadow is made from quads
    // already in their final place.
    CFontUtil::AlignVertically(meshData, p.mVerticalAlignment, height);
    if (p.mShadowEnabled)
    {
        CFontUtil::AddShadow(meshData, p.mShadowColor, p.mShadowOffset);
    }
    if (CVertexBuffer* scale = meshData->GetVertexBuffer(mTextScaleBufferName))
    {
        CVertexBufferUtil::SetData(scale, Math::CVector4f(g.x, g.y, 1.0f, 0.0f));
    }
    meshData->UpdateBoundingBox();
    return widest;
}

// Measures the line that starts at text and sets characterCount to the number of characters on it,
// including spaces at its end that the width leaves out. The line ends at a line feed, at the end
// of the text or, with wrapping, at the last break that fits.
float CBitmapFont::GetLineWidth(const char* text, const SFontTextProperties& p, int& characterCount) const
{
    characterCount = 0;
    if (text == nullptr)
    {
        return 0.0f;
    }
    const float s = mScale.x * p.mSize.x;
    const float spacing = static_cast<float>(mCharacterSpacing);
    // w and n are the width and count so far, b and k those at the last place where the line may
    // break. Take "ab cd" with advances of 10, no spacing and a limit of 35, where breaks are
    // allowed on both sides of the space. After the space w is 30 and "c" would make 40, so the
    // result is b = 20 with k = 3.
    float w = 0.0f;
    float b = 0.0f;
    int n = 0;
    int k = 0;
    for (const char* cursor = text; *cursor != 0;)
    {
        const SChar c = Decode(cursor);
        const bool last = *c.next == 0;
        const unsigned int d = last ? 0u : Decode(c.next).code;
        if (c.code == kCarriageReturn)
        {
            cursor = c.next;
            continue;
        }
        if (c.code == kLineFeed)
        {
            b = w;
            k = n;
            break;
        }
        unsigned int measured = c.code;
        const SCharData* entry = LookUp(c.code, &measured);
        if (entry == nullptr)
        {
            cursor = c.next;
            continue;
        }
        // Spacing goes between characters, so the first one adds none: two advances of 10 with
        // spacing 2 make 22 at scale 1.
        w += s * (entry->advance + (w != 0.0f ? spacing : 0.0f));
        ++n;
        if (last || CSceneObjectTextUtil::CanBreakLineBetween(measured, d))
        {
            // A breakable space joins the count but not the width, so that it does not shift
            // centred or right-aligned lines.
            if (!CSceneObjectTextUtil::IsBreakableSpaceCharacter(measured))
            {
                b = w;
            }
            k = n;
        }
        // This looks one character ahead and stops before one that would pass the limit. The first
        // character is exempt, so the limit never cuts a line before its second character.
        if (p.mMaxWidth >= 1 && cursor != text && p.mAllowWordWrapping)
        {
            const SCharData* following = last ? nullptr : LookUpOwn(d);
            const float u = following != nullptr ? s * (following->advance + spacing) : 0.0f;
            if (w + u > static_cast<float>(p.mMaxWidth))
            {
                break;
            }
        }
        cursor = c.next;
    }
    // Without a break inside the limit the line is cut within the word. Four letters of 10 with a
    // limit of 30 give a width of 30 and a count of 3.
    if (b > 0.0f)
    {
        characterCount = k;
        return b;
    }
    characterCount = n;
    return w;
}

// Gives the width of the widest unbreakable run in font units. Size and scale are left out on
// purpose, because ScaleToFit computes this once and Fits multiplies it by each size it tries.
float CBitmapFont::GetMaxWordWidth(const char* text) const
{
    if (text == nullptr)
    {
        return 0.0f;
    }
    const float spacing = static_cast<float>(mCharacterSpacing);
    float widest = 0.0f;
    float word = 0.0f;
    bool first = true;
    for (const char* cursor = text; *cursor != 0;)
    {
        const SChar c = Decode(cursor);
        unsigned int measured = c.code;
        if (const SCharData* entry = LookUp(c.code, &measured))
        {
            word += entry->advance + (first ? 0.0f : spacing);
            first = false;
        }
        cursor = c.next;
        const bool last = *cursor == 0;
        if (last || CSceneObjectTextUtil::CanBreakLineBetween(measured, Decode(cursor).code))
        {
            widest = word > widest ? word : widest;
            word = 0.0f;
            first = true;
            // Spaces after a break belong to no word, so they are skipped before the next one is
            // measured.
            while (*cursor != 0 && CSceneObjectTextUtil::IsBreakableSpaceCharacter(Decode(cursor).code))
            {
                cursor = Decode(cursor).next;
            }
        }
    }
    return widest;
}

// Tells whether the text stays inside the box at the size in p. It breaks lines the way SetText
// does but writes nothing, so a change to the line breaking in one has to be made in the other
// too. Negative limits mean no limit.
bool CBitmapFont::Fits(const SFontTextProperties& p, const char* text, float maxWordWidth) const
{
    const bool limitWidth = p.mMaxWidth >= 0;
    const bool limitHeight = p.mMaxHeight >= 0;
    const float maxWidth = static_cast<float>(p.mMaxWidth);
    const float maxHeight = static_cast<float>(p.mMaxHeight);
    int lineCount = 0;
    float width = GetLineWidth(text, p, lineCount);
    if (limitWidth && width >= maxWidth && !p.mAllowWordWrapping)
    {
        return false;
    }
    // If words must stay whole, the widest one has to fit at this size, or GetLineWidth would cut
    // it.
    if (!p.mCanBreakWords && p.mMaxWidth >= 1 && maxWidth < maxWordWidth * p.mSize.x * mScale.x)
    {
        return false;
    }
    const float lineAdvance = static_cast<float>(mLineHeight) * p.mSize.y * mScale.y;
    // The height starts with one full line and must stay below the limit. With a line advance of
    // 30, a limit of 60 holds one line and a limit of 61 holds two.
    float height = lineAdvance;
    if (limitHeight && height >= maxHeight)
    {
        return false;
    }
    int onLine = 0;
    for (const char* cursor = text; *cursor != 0;)
    {
        const SChar c = Decode(cursor);
        if (c.code == kCarriageReturn)
        {
            cursor = c.next;
            continue;
        }
        bool advances = false;
        const SCharData* entry = LookUpToDraw(c.code, advances);
        if (c.code == kLineFeed || (onLine >= lineCount && entry != nullptr && p.mAllowWordWrapping))
        {
            const bool breakable = CSceneObjectTextUtil::IsBreakableSpaceCharacter(c.code);
            width = GetLineWidth(breakable ? c.next : cursor, p, lineCount);
            height += lineAdvance;
            if ((limitHeight && height >= maxHeight) || (limitWidth && width >= maxWidth && !p.mAllowWordWrapping))
            {
                return false;
            }
            onLine = 0;
            if (breakable)
            {
                cursor = c.next;
                continue;
            }
        }
        if (advances)
        {
            ++onLine;
        }
        cursor = c.next;
    }
    return true;
}

// Replaces the size in p by the original size times the best factor found, then moves the pivot by
// the font's offset at that size. Only fitted text gets this pivot shift.
void CBitmapFont::ScaleToFit(SFontTextProperties& p, const char* text) const
{
    if (text == nullptr)
    {
        return;
    }
    // Every trial factor applies to the original size, since p.mSize is overwritten during the
    // search.
    const Math::CVector2f size0 = p.mSize;
    const float maxWordWidth = GetMaxWordWidth(text);
    const float seed = CFontUtil::FitSeed(p, maxWordWidth * size0.x * mScale.x);
    const float best = CFontUtil::FindFitFactor(seed,
                                                [&](float factor)
                                                {
                                                    p.mSize = Math::CVector2f(size0.x * factor, size0.y * factor);
                                                    return Fits(p, text, maxWordWidth);
                                                });
    // The last size tried need not be the best one, so the size is set again after the search.
    p.mSize = Math::CVector2f(size0.x * best, size0.y * best);
    p.mPivot = Math::CVector2f(p.mPivot.x + mOffset.x * p.mSize.x, p.mPivot.y + mOffset.y * p.mSize.y);
}

// Writes one glyph as four vertices and six indices at the place of quadIndex. All the checks come
// before the first write, so a result of false means that nothing was changed.
bool CBitmapFont::AddChar(CMeshData* meshData, const SCharData& glyph, int quadIndex, const Math::CVector2f& position,
                          const Math::CVector2f& scale, const CColorf& topColour, const CColorf& bottomColour,
                          bool outline, const CColorf& outlineColour) const
{
    if (meshData == nullptr || glyph.width <= 0 || glyph.bottom - glyph.top <= 0.0f || quadIndex < 0 ||
        quadIndex >= MAX_QUADS)
    {
        return false;
    }
    const int vertex = quadIndex * 4;
    const int index = quadIndex * 6;
    if (vertex + 4 > meshData->GetVertexCapacity() || index + 6 > meshData->GetIndexCapacity())
    {
        return false;
    }
    // The glyph's box is scaled about the pen position: at y 80 with scale 2, top 5 and bottom 25
    // give 90 and 130.
    const float left = position.x + glyph.leftOffset * scale.x;
    const float right = left + static_cast<float>(glyph.width) * scale.x;
    const float top = position.y + glyph.top * scale.y;
    const float bottom = position.y + glyph.bottom * scale.y;

    CVertexBuffer* positions = meshData->GetVertexBuffer(CMeshData::mPositionsBufferName);
    float* uvs = Stream(meshData, CMeshData::mUvsBufferName, 2, vertex + 4);
    // Positions and texture coordinates are required, while the colour streams below are filled
    // only when present.
    if (positions == nullptr || positions->GetFloatData() == nullptr || positions->GetVertexCount() < vertex + 4 ||
        uvs == nullptr)
    {
        return false;
    }
    if (positions->GetNumComponents() == 3)
    {
        CQuadFactory::SetVerts(positions->GetFloatData() + vertex * 3, left, top, right, bottom, 0.0f);
    }
    else if (positions->GetNumComponents() == 2)
    {
        CQuadFactory::SetVerts2D(positions->GetFloatData() + vertex * 2, left, top, right, bottom);
    }
    else
    {
        return false;
    }
    // A glyph table may hold a rectangle that leaves its page: only the page is sampled.
    const auto onPage = [](float c) { return c < 0.0f ? 0.0f : (c > 1.0f ? 1.0f : c); };
    CQuadFactory::SetTextureCoords(uvs + vertex * 2, onPage(glyph.u0), onPage(glyph.v0), onPage(glyph.u1),
                                   onPage(glyph.v1));
    if (float* colours = Stream(meshData, CMeshData::mColorsBufferName, 4, vertex + 4))
    {
        // Vertices 0 and 2 are the top corners, 1 and 3 the bottom ones, which gives a vertical
        // gradient when the two colours differ.
        SetColour(colours, vertex + 0, topColour);
        SetColour(colours, vertex + 1, bottomColour);
        SetColour(colours, vertex + 2, topColour);
        SetColour(colours, vertex + 3, bottomColour);
    }
    if (outline)
    {
        if (float* colours = Stream(meshData, CMeshData::mColors2BufferName, 4, vertex + 4))
        {
            for (int i = 0; i < 4; ++i)
            {
                SetColour(colours, vertex + i, outlineColour);
            }
        }
    }
    unsigned short* indices = meshData->GetIndices() + index;
    // Indices have 16 bits and each quad takes four vertices, so MAX_QUADS must not exceed 16384.
    // Quad 2 uses vertices 8 to 11 and gets the indices 8, 9, 10 and 9, 11, 10.
    const unsigned short first = static_cast<unsigned short>(vertex);
    indices[0] = first;
    indices[1] = static_cast<unsigned short>(first + 1);
    indices[2] = static_cast<unsigned short>(first + 2);
    indices[3] = static_cast<unsigned short>(first + 1);
    indices[4] = static_cast<unsigned short>(first + 3);
    indices[5] = static_cast<unsigned short>(first + 2);
    return true;
}
