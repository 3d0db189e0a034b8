#pragma once

#include "core/CString.h"
#include "core/CTexture.h"
#include "core/CVector2f.h"
#include "core/IFont.h"
#include "core/SP.h"

class CDefaultShaderProgram;
class CMesh;
class CTextureManager;
struct SFontTextProperties;

// Draws a text with one of the platform's installed fonts into a grey bitmap that becomes the
// text's texture, shown on one quad (two with a drop shadow). Wraps at the maximum width when it
// lies in 1 to 1024 pixels, else at 1024.
class CSystemFontPlatform
{
public:
    class CSystemFontImplementation;

    CSystemFontPlatform(CTextureManager* textures, const char* fontName);
    ~CSystemFontPlatform();

    CSystemFontPlatform(const CSystemFontPlatform&) = delete;
    CSystemFontPlatform& operator=(const CSystemFontPlatform&) = delete;

    void GenerateText(CMesh* mesh, const SP<CTexture>& texture, const SFontTextProperties& properties,
                      const char* text);

private:
    CSystemFontImplementation* mImplementation;
};

// A font of the platform by name (volatile: its texts are printed again after the GL context
// was lost).
class CSystemFont : public IFont
{
public:
    CSystemFont(CTextureManager* textures, const char* fontName, CDefaultShaderProgram* program,
                const Math::CVector2f& scale, const Math::CVector2f& offset);
    ~CSystemFont() override;

    CSystemFont(const CSystemFont&) = delete;
    CSystemFont& operator=(const CSystemFont&) = delete;

    // Always -1.
    float Print(CSceneObject* object, const char* text, const SFontTextProperties& properties) override;
    bool IsVolatile() const override { return true; }

private:
    CSystemFontPlatform* mPlatform;
    Math::CVector2f mScale;
    Math::CVector2f mOffset;
    CDefaultShaderProgram* mProgram;
    CTextureManager* mTextureManager;
};
