/*
 * Keeps fonts by name and owns them until it is destroyed. The three functions that create fonts
 * all hand them to AddFont, which stores or deletes them; the first font under a name stays and
 * later ones are dropped. Beside the map runs a list of texts that are not owned here: they are
 * reprinted on request and told when this object goes away.
 */
#include "core/CFonts.h"

#include "core/CBMFontPropertiesLoader.h"
#include "core/CBitmapFont.h"
#include "core/CFileCache.h"
#include "core/CFileUtil.h"
#include "core/CSceneObjectText.h"
#include "core/CShaders.h"
#include "core/CSystemFont.h"
#include "core/CTextureManager.h"
#include "core/CUnicodeFont.h"
#include "core/IFont.h"
#include "core/Log.h"

#include <new>

namespace
{
constexpr int kMaxPath = 1024;
// The platform whose font files are copied to a cache folder before they are opened.
constexpr int kFileCachePlatform = 1;
// The FreeType glyph cache of each Unicode font, in bytes.
constexpr int kUnicodeFontCacheBytes = 100000;
}

CFonts::CFonts(CTextureManager* textures, CShaders* shaders, IFileLocator* locator, IFileSystem* fileSystem,
               EPlatform platform)
    : mFonts(5, true), mTextureManager(textures), mShaders(shaders), mLocator(locator)
{
    // AddUnicodeFont takes a null cache as the sign to open font files where they are, which also
    // covers a failed allocation here.
    if (static_cast<int>(platform) == kFileCachePlatform)
    {
        mFileCache = new (std::nothrow) CFileCache(fileSystem);
    }
}

CFonts::~CFonts()
{
    for (int i = 0; i < mFonts.GetSize(); ++i)
    {
        delete mFonts.GetValueAt(i);
    }
    // The map is emptied before the texts are told, so a text that looks up a font from UnsetFonts
    // gets null instead of a deleted font.
    mFonts.Clear();
    for (CSceneObjectText* text : mVolatileTexts)
    {
        text->UnsetFonts(this);
    }
    mVolatileTexts.Clear();
    delete mFileCache;
}

// Takes ownership whatever the result: on false the font is already deleted, or was null, and the
// caller must not touch it again.
bool CFonts::AddFont(const CStringId& name, IFont* font)
{
    if (font == nullptr)
    {
        return false;
    }
    if (mFonts.Contains(name))
    {
        delete font;
        return false;
    }
    IFont*& slot = mFonts[name];
    // Indexing normally inserts the name, so a name still absent here means the slot is not part
    // of the map and a font stored there would be lost.
    if (!mFonts.Contains(name))
    {
        delete font; // out of memory: the map handed out a scratch slot
        return false;
    }
    slot = font;
    return true;
}

void CFonts::AddBitmapFont(const CStringId& name, const char* texture, const char* bmProperties,
                           const CStringId& shader, int, int charHeight, int, int, int lineSpacing,
                           int characterSpacing, const Math::CVector2f& scale, const Math::CVector2f& offset,
                           bool useSdf, unsigned int fallbackCharacter)
{
    // Tested before the texture is loaded, so a repeated name costs no loading.
    if (mFonts.Contains(name) || mShaders == nullptr || mTextureManager == nullptr)
    {
        return;
    }
    CDefaultShaderProgram* program = mShaders->GetShaderProgram(shader);
    if (program == nullptr)
    {
        return;
    }
    const SP<CTexture> glyphs = mTextureManager->LoadTexture(texture);
    // The line height is the sum of both values: a charHeight of 32 and a lineSpacing of 4 give
    // 36.
    CBitmapFont* font = new (std::nothrow) CBitmapFont(glyphs, offset, charHeight + lineSpacing, program, scale,
                                                       characterSpacing, useSdf, fallbackCharacter);
    // The properties may be loaded only after this succeeds, since a refused font no longer
    // exists. An accepted one belongs to the map, but the pointer stays good.
    if (!AddFont(name, font))
    {
        return;
    }
    // The glyph table is read whatever state the page is in: a page that did not load yet is the
    // texture manager's placeholder, which the manager reloads in place, and the font is ready then.
    char path[kMaxPath];
    CFileUtil::LocateOrKeep(mLocator, bmProperties != nullptr ? bmProperties : "", path, sizeof(path));
    CBMFontPropertiesLoader::Load(font, path, lineSpacing);
}

void CFonts::AddUnicodeFont(const CStringId& name, const char* file, const CStringId& shader,
                            const Math::CVector2f& offset, float lineHeight, const Math::CVector2f& scale,
                            unsigned int fallbackCharacter)
{
    if (mFonts.Contains(name) || mShaders == nullptr)
    {
        return;
    }
    CDefaultShaderProgram* program = mShaders->GetShaderProgram(shader);
    if (program == nullptr)
    {
        return;
    }
    char path[kMaxPath];
    CFileUtil::LocateOrKeep(mLocator, file != nullptr ? file : "", path, sizeof(path));
    char cached[kMaxPath];
    const char* used = path;
    if (mFileCache != nullptr)
    {
        mFileCache->CopyFileToCache(path, cached, sizeof(cached));
        used = cached;
    }
    // The file name points into a local buffer and is valid only until this function returns. A
    // failed allocation passes null, which AddFont turns down.
    AddFont(name, new (std::nothrow) CUnicodeFont(mTextureManager, used, program, scale, offset, lineHeight,
                                                  fallbackCharacter, kUnicodeFontCacheBytes));
}

// Unlike the other two kinds, a system font is still created when the shader is unknown; it then
// receives a null program.
void CFonts::AddSystemFont(const CStringId& name, const char* fontName, const CStringId& shader,
                           const Math::CVector2f& offset, const Math::CVector2f& scale)
{
    if (mFonts.Contains(name))
    {
        return;
    }
    CDefaultShaderProgram* program = mShaders != nullptr ? mShaders->GetShaderProgram(shader) : nullptr;
    AddFont(name, new (std::nothrow) CSystemFont(mTextureManager, fontName, program, scale, offset));
}

IFont* CFonts::GetFont(const CStringId& name) const
{
    IFont* const* font = mFonts.Find(name);
    return font != nullptr ? *font : nullptr;
}

bool CFonts::IsFontVolatile(const CStringId& name) const
{
    const IFont* font = GetFont(name);
    return font != nullptr && font->IsVolatile();
}

// Duplicates are not filtered: a text added twice is reprinted twice and has to be removed twice.
void CFonts::AddVolatileText(CSceneObjectText* text)
{
    if (text != nullptr)
    {
        mVolatileTexts.PushBack(text);
    }
}

void CFonts::RemoveVolatileText(CSceneObjectText* text)
{
    const int index = mVolatileTexts.Find(text);
    if (index < 0)
    {
        return;
    }
    // The last entry fills the gap, so nothing shifts but the order changes: removing B from A, B,
    // C, D leaves A, D, C.
    mVolatileTexts[index] = mVolatileTexts.Back();
    mVolatileTexts.PopBack();
}

void CFonts::ReloadVolatileFonts()
{
    // The size is read again on each pass, so a text appended during a Reprint is reached too.
    for (int i = 0; i < mVolatileTexts.GetSize(); ++i)
    {
        mVolatileTexts[i]->Reprint();
    }
}
