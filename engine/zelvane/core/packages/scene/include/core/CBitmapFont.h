#pragma once

#include "core/CColorf.h"
#include "core/CHashMap.h"
#include "core/CStringId.h"
#include "core/CTexture.h"
#include "core/CVector2f.h"
#include "core/IFont.h"
#include "core/SP.h"

class CDefaultShaderProgram;
class CMesh;
class CMeshData;

// A font of pre-rendered glyphs in one texture, with the glyph table of a BMFont file: texts are
// laid out into lines and drawn as one textured quad per visible character. The texture is shared
// by all texts, so the font is not volatile.
class CBitmapFont : public IFont
{
public:
    struct SCharData
    {
        int width = 16;
        float top = 0.0f;
        float bottom = 16.0f;
        float advance = 16.0f;
        float leftOffset = 0.0f;
        float u0 = 0.0f;
        float v0 = 0.0f;
        float u1 = 0.0f;
        float v1 = 0.0f;
    };

    // The per-vertex glyph scale stream of signed-distance-field fonts (3 floats).
    static const CStringId mTextScaleBufferName;
    // The most quads one text draws (16-bit indices address 65536 vertices).
    static constexpr int MAX_QUADS = 16384;

    static unsigned long HashFunction(unsigned long code) { return code; }

    CBitmapFont(SP<CTexture> texture, const Math::CVector2f& offset, int lineHeight, CDefaultShaderProgram* program,
                const Math::CVector2f& scale, int characterSpacing, bool useSdf, unsigned int fallbackCharacter);

    // Binds the font's texture and program to the object's first material and lays the text out into
    // its mesh. The pen position right of the widest line; -1 without an object, a mesh or a text.
    float Print(CSceneObject* object, const char* text, const SFontTextProperties& properties) override;
    bool IsVolatile() const override { return false; }

    float SetText(CMesh* mesh, const SFontTextProperties& properties, const char* text) const;
    float SetText(CMeshData* meshData, const SFontTextProperties& properties, const char* text) const;
    // Shrinks properties.mSize by bisection until the text fits the width and height limits.
    void ScaleToFit(SFontTextProperties& properties, const char* text) const;
    // The width of the line that starts at text and, in characterCount, the characters it holds.
    float GetLineWidth(const char* text, const SFontTextProperties& properties, int& characterCount) const;
    // The widest word in unscaled glyph units.
    float GetMaxWordWidth(const char* text) const;
    bool AddChar(CMeshData* meshData, const SCharData& glyph, int quadIndex, const Math::CVector2f& position,
                 const Math::CVector2f& scale, const CColorf& topColour, const CColorf& bottomColour, bool outline,
                 const CColorf& outlineColour) const;

    // The glyph of a code point as the layout uses it: its own, the space's for a missing no-break
    // space, else the fallback character's (measuredAs receives the code point it stands for);
    // null when the character is skipped.
    const SCharData* LookUp(unsigned int code, unsigned int* measuredAs = nullptr) const;

    // The glyph table, filled by the BMFont reader.
    CHashMap<unsigned long, SCharData>& GetCharacters() { return mCharacters; }
    const CHashMap<unsigned long, SCharData>& GetCharacters() const { return mCharacters; }
    int GetLineHeight() const { return mLineHeight; }
    void SetLineHeight(int lineHeight) { mLineHeight = lineHeight; }
    int GetBase() const { return mBase; }
    void SetBase(int base) { mBase = base; }
    const SP<CTexture>& GetTexture() const { return mTexture; }
    CDefaultShaderProgram* GetShaderProgram() const { return mShaderProgram; }

private:
    // Whether the text, laid out at properties.mSize, stays within the limits.
    bool Fits(const SFontTextProperties& properties, const char* text, float maxWordWidth) const;
    // The glyph a character is drawn with: line feed and no-break space only by their own entries,
    // others as LookUp gives them; advances tells whether the character takes room (a no-break space
    // the font lacks advances like the space).
    const SCharData* LookUpToDraw(unsigned int code, bool& advances) const;
    // The glyph of d for the wrap look-ahead: its own entry (the space's for a no-break space).
    const SCharData* LookUpOwn(unsigned int code) const;

    CHashMap<unsigned long, SCharData> mCharacters;
    SP<CTexture> mTexture;
    int mLineHeight;
    int mBase = 0;
    Math::CVector2f mOffset;
    CDefaultShaderProgram* mShaderProgram;
    Math::CVector2f mScale;
    int mCharacterSpacing;
    bool mSignedDistanceField;
    unsigned int mFallbackCharacter;
};
