#pragma once

#include "core/CStringId.h"
#include "core/CStringIdHashMap.h"
#include "core/CVector.h"
#include "core/CVector2f.h"
#include "core/EPlatform.h"

class CFileCache;
class CSceneObjectText;
class CShaders;
class CTextureManager;
class IFileLocator;
class IFileSystem;
class IFont;

// Every font of the system by name id, and the texts printed with volatile fonts (so they can be
// printed again after the GL context was lost).
class CFonts
{
public:
    CFonts(CTextureManager* textures, CShaders* shaders, IFileLocator* locator, IFileSystem* fileSystem,
           EPlatform platform);
    // Deletes the fonts and makes every registered text forget the registry.
    ~CFonts();

    CFonts(const CFonts&) = delete;
    CFonts& operator=(const CFonts&) = delete;

    // The first definition of a name wins. Nothing is added when the shader is unknown. The glyph
    // table is read from bmProperties; a texture that fails to load (the placeholder) leaves the
    // font without glyphs.
    void AddBitmapFont(const CStringId& name, const char* texture, const char* bmProperties, const CStringId& shader,
                       int charWidth, int charHeight, int mapWidth, int mapHeight, int lineSpacing,
                       int characterSpacing, const Math::CVector2f& scale, const Math::CVector2f& offset, bool useSdf,
                       unsigned int fallbackCharacter);
    // A TrueType or OpenType font file through FreeType (copied to the font file cache first when
    // there is one). Nothing is added when the shader is unknown.
    void AddUnicodeFont(const CStringId& name, const char* file, const CStringId& shader, const Math::CVector2f& offset,
                        float lineHeight, const Math::CVector2f& scale, unsigned int fallbackCharacter);
    // One of the platform's fonts by name; added even without a shader program.
    void AddSystemFont(const CStringId& name, const char* fontName, const CStringId& shader,
                       const Math::CVector2f& offset, const Math::CVector2f& scale);
    // Takes the font under the name unless the name is taken (then the font is deleted); false
    // when it was not added.
    bool AddFont(const CStringId& name, IFont* font);

    IFont* GetFont(const CStringId& name) const;
    bool IsFontVolatile(const CStringId& name) const;

    void AddVolatileText(CSceneObjectText* text);
    // Removes the first entry of the text (the last entry takes its place).
    void RemoveVolatileText(CSceneObjectText* text);
    // Prints every registered text again, in order.
    void ReloadVolatileFonts();
    const CVector<CSceneObjectText*>& GetVolatileTexts() const { return mVolatileTexts; }

    int GetNumFonts() const { return mFonts.GetSize(); }
    // Present only on the platform that copies font files before opening them.
    CFileCache* GetFileCache() const { return mFileCache; }

private:
    CStringIdHashMap<IFont*> mFonts;
    CVector<CSceneObjectText*> mVolatileTexts;
    CTextureManager* mTextureManager;
    CShaders* mShaders;
    IFileLocator* mLocator;
    CFileCache* mFileCache = nullptr;
};
