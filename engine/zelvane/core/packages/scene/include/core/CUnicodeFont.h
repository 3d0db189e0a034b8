#pragma once

#include "core/CString.h"
#include "core/CTexture.h"
#include "core/CVector.h"
#include "core/CVector2f.h"
#include "core/IFont.h"
#include "core/SP.h"
#include "core/SRectangleTemplate.h"

class CDefaultShaderProgram;
class CMesh;
class CTextureManager;
struct SFontTextProperties;
struct SUnicodeFontFreeType;

// A TrueType or OpenType font read through FreeType and its cache: a text is laid out into lines
// and its glyph bitmaps are blitted into one 8-bit coverage texture of its own, shown on one quad
// (two with a drop shadow). The text is outside input: invalid UTF-8 prints U+FFFD (or the
// fallback), and at most MAX_CHARACTERS characters are laid out.
class CUnicodeFont : public IFont
{
public:
    using SRectangle = MathInternal::SRectangleTemplate<float, Math::CVector2f>;
    static constexpr int MAX_CHARACTERS = 4096;

    CUnicodeFont(CTextureManager* textures, const char* file, CDefaultShaderProgram* program,
                 const Math::CVector2f& scale, const Math::CVector2f& offset, float lineHeight,
                 unsigned int fallbackCharacter, int cacheBytes);
    ~CUnicodeFont() override;

    CUnicodeFont(const CUnicodeFont&) = delete;
    CUnicodeFont& operator=(const CUnicodeFont&) = delete;

    // The widest running width of the first line in pixels; -1 without a scene object.
    float Print(CSceneObject* object, const char* text, const SFontTextProperties& properties) override;
    bool IsVolatile() const override { return true; }

    // Lays the text out into the texture (growing it in power-of-two steps up to the largest GL
    // texture; glyphs beyond that are clipped) and builds the quad.
    void GenerateText(CMesh* mesh, const SP<CTexture>& texture, const SFontTextProperties& properties,
                      const char* text, float* width);
    // Sizes the texture for the text (never smaller than it is, nor than minWidth by minHeight).
    void GenerateTexture(const char* text, const SFontTextProperties& properties, const SP<CTexture>& texture,
                         int minWidth = 0, int minHeight = 0);
    void GenerateMesh(CMesh* mesh, const SFontTextProperties& properties, const SRectangle& rectangle,
                      const SRectangle& uvRectangle);
    // Shrinks (or grows) size and pivot by bisection until the text fits the limits.
    void ScaleToFit(SFontTextProperties& properties, const char* text);
    // The width of the first line (to its last break), in pixels; widest, when given, gets the
    // largest running width seen.
    int GetLineWidth(const char* text, const SFontTextProperties& properties, float* widest);
    float GetMaxWordWidth(const SFontTextProperties& properties, const char* text);

    // The face's own line height and ascender at the size, in pixels; 0 when the face cannot be read.
    int GetFaceLineHeight(const SFontTextProperties& properties);
    int GetAscender(const SFontTextProperties& properties);
    const char* GetPath() const { return mPath.GetText(); }

    // Decoded text: code points and their count.
    struct SText
    {
        CVector<unsigned int> codes;
    };

private:
    struct SGlyph
    {
        int width = 0;
        int height = 0;
        int left = 0;
        int top = 0;
        int advance = 0;
        int pitch = 0;
        const unsigned char* buffer = nullptr;
    };
    struct SLine
    {
        int width = 0;     // the measured width (to the last break)
        int count = 0;     // characters on the line
        float widest = 0;  // the largest running width
    };

    void Decode(const char* text, SText& out) const;
    // Walks the glyphs line by line as they are placed in a texture of that width: lineStart(x)
    // at every line start, glyph(glyph, x, y) for every drawn character (false stops the walk).
    // Returns the offset y of the last line.
    template <typename LineStart, typename Glyph>
    int Walk(const SText& text, const SFontTextProperties& p, int textureWidth, int lineHeight, LineStart lineStart,
             Glyph glyph, float* firstLineWidest);
    bool SelectSize(const SFontTextProperties& p);
    bool LookUpGlyph(unsigned int code, const SFontTextProperties& p, SGlyph& glyph);
    SLine MeasureLine(const SText& text, int first, const SFontTextProperties& p);
    int LineHeight(const SFontTextProperties& p);
    int CalculateMaxNegativeYOffset(const SText& text, int ascender, const SFontTextProperties& p);
    float MaxWordWidth(const SText& text, const SFontTextProperties& p);
    bool Fits(const SText& text, const SFontTextProperties& p, float maxWordWidth);
    int MaxTextureSize(const SP<CTexture>& texture) const;
    bool GrowBuffer(int bytes);

    CString mPath;
    CTextureManager* mTextureManager;
    unsigned char* mPixels = nullptr;
    int mPixelCapacity = 0;
    SUnicodeFontFreeType* mFreeType = nullptr;
    Math::CVector2f mScale;
    Math::CVector2f mOffset;
    CDefaultShaderProgram* mProgram;
    float mLineHeight;
    unsigned int mFallbackCharacter;
    // The line height of the attempt being measured while scaling to fit; -1 otherwise.
    int mFitLineHeight = -1;
};
