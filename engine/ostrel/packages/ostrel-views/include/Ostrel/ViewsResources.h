#pragma once

// The account screens' own resources under "ostrel-views/" and "velk-fonts/": their translation
// table, text styles, animation clips and scene loader, and the loading of their shaders, fonts,
// sounds and textures into the game's shared sets. The views root owns one; tests and the asset
// manifest load the screens' scenes through it.

#include "core/CStringId.h"

#include <memory>

class CFonts;
class CLocalizationSystem;
class CMaterialManager;
class CSceneLoader;
class CSceneObjectAnimationSystem;
class CSceneObjectAnimationsLoader;
class CShaders;
class CSounds;
class CTextMeshLoader;
class CTextStyles;
class CTextureManager;
class IFileLocator;

namespace Ostrel
{
namespace VelkFonts
{
// The account-UI fonts: the programs of "velk-fonts/shaders.xml" into the shaders and, only when
// they loaded, both font lists ("velk-fonts/fonts_ja.xml", then "velk-fonts/fonts.xml") for the
// language. True when either list loaded.
bool LoadResources(IFileLocator* locator, const char* language, CFonts* fonts, CShaders* shaders);
} // namespace VelkFonts

class CViewsResources
{
public:
    static constexpr int kTranslations = 1024;
    static constexpr int kAnimations = 128;

    // The shared sets are the game's and are not owned; the material manager may be null.
    CViewsResources(CTextureManager* textures, CShaders* shaders, CFonts* fonts, CMaterialManager* materials,
                    IFileLocator* locator);
    ~CViewsResources();

    CViewsResources(const CViewsResources&) = delete;
    CViewsResources& operator=(const CViewsResources&) = delete;

    // Loads what the locator finds (a missing file is skipped): the shaders, the animation clips,
    // the translations of the language ("en" when null or empty), the fonts, the text styles and
    // the textures (registered the first time, their properties reloaded later).
    void Load(const char* language);
    // The sound effects and music lists, then the sounds themselves.
    void LoadSounds(CSounds* sounds);
    // The translations and fonts of another language, with the text styles.
    void LoadLanguage(const char* language);
    // The language listed after the current one in the translations list (wrapping to the first),
    // with its fonts and the text styles; its code, "" when the list is missing.
    const char* LoadNextLanguage();

    CSceneLoader* GetSceneLoader() const { return mSceneLoader.get(); }
    CLocalizationSystem* GetLocalization() const { return mLocalization.get(); }
    CTextStyles* GetTextStyles() const { return mTextStyles.get(); }
    CSceneObjectAnimationSystem* GetAnimationSystem() const { return mAnimationSystem.get(); }
    IFileLocator* GetFileLocator() const { return mLocator; }
    CFonts* GetFonts() const { return mFonts; }
    CShaders* GetShaders() const { return mShaders; }
    CTextureManager* GetTextureManager() const { return mTextures; }

private:
    bool Found(const char* name) const;

    CTextureManager* mTextures;
    CShaders* mShaders;
    CFonts* mFonts;
    IFileLocator* mLocator;
    bool mTexturesAdded = false;
    std::unique_ptr<CLocalizationSystem> mLocalization;
    std::unique_ptr<CTextStyles> mTextStyles;
    std::unique_ptr<CSceneObjectAnimationSystem> mAnimationSystem;
    std::unique_ptr<CSceneObjectAnimationsLoader> mAnimationsLoader;
    std::unique_ptr<CTextMeshLoader> mTextMeshLoader;
    std::unique_ptr<CSceneLoader> mSceneLoader;
};
} // namespace Ostrel
