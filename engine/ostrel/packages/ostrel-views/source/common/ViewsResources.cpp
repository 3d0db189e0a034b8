/*
 * Sets up the loaders that scene files need and fills the shared shaders, fonts and textures along
 * with its own translations, text styles and animations. Load does the full pass and goes through
 * LoadLanguage for the parts that depend on the language; LoadNextLanguage repeats those parts for
 * the translation that follows the present one. Files are probed through the locator first, and a
 * missing one is skipped while the rest still load. The managers handed to the constructor are
 * used by later calls, so they must stay alive as long as this object is in use.
 */
#include "Ostrel/ViewsResources.h"

#include "Ostrel/Names.h"
#include "core/CFonts.h"
#include "core/CFontsLoader.h"
#include "core/CLocalizationSystem.h"
#include "core/CString.h"
#include "core/CSceneLoader.h"
#include "core/CSceneObjectAnimationSystem.h"
#include "core/CSceneObjectAnimationSystemLoader.h"
#include "core/CSceneObjectAnimationsLoader.h"
#include "core/CShaders.h"
#include "core/CShadersLoader.h"
#include "core/CSounds.h"
#include "core/CSoundsLoader.h"
#include "core/CTextMeshLoader.h"
#include "core/CTextStyles.h"
#include "core/CTextStylesLoader.h"
#include "core/CTextureManager.h"
#include "core/CTranslationSystemLoader.h"
#include "core/IFileLocator.h"

namespace Ostrel
{
namespace
{
// False for a null locator as well as for a missing file. The located path is dropped afterwards;
// the loaders are given the name and the locator instead.
bool Locatable(IFileLocator* locator, const char* name)
{
    char path[1024] = {};
    return locator != nullptr && locator->Locate(name, path, sizeof(path));
}

// Null and "" both give "en", while "de" comes back unchanged.
const char* LanguageOrEnglish(const char* language)
{
    return language != nullptr && language[0] != '\0' ? language : "en";
}
} // namespace

// The font shaders are required: without them no font file is tried and the result is false. After
// that, one loaded font file is enough for true.
bool VelkFonts::LoadResources(IFileLocator* locator, const char* language, CFonts* fonts, CShaders* shaders)
{
    if (fonts == nullptr || shaders == nullptr || !Locatable(locator, Resources::fontShadersFilename) ||
        !CShadersLoader::Load(*shaders, Resources::fontShadersFilename, locator))
    {
        return false;
    }
    const char* used = LanguageOrEnglish(language);
    bool loaded = false;
    if (Locatable(locator, Resources::fontsJapaneseFilename))
    {
        loaded = CFontsLoader::Load(*fonts, Resources::fontsJapaneseFilename, used, locator) || loaded;
    }
    if (Locatable(locator, Resources::fontsFilename))
    {
        // Load stands to the left of ||, so it runs whatever the flag already holds. Swapped
        // round, a loaded Japanese file would keep this one from loading.
        loaded = CFontsLoader::Load(*fonts, Resources::fontsFilename, used, locator) || loaded;
    }
    return loaded;
}

// The text mesh, animation and scene loaders take raw pointers out of other members, so the class
// has to declare mLocalization, mTextStyles and mAnimationSystem ahead of them.
CViewsResources::CViewsResources(CTextureManager* textures, CShaders* shaders, CFonts* fonts,
                                 CMaterialManager* materials, IFileLocator* locator)
    : mTextures(textures), mShaders(shaders), mFonts(fonts), mLocator(locator),
      mLocalization(std::make_unique<CLocalizationSystem>(kTranslations)),
      mTextStyles(std::make_unique<CTextStyles>()),
      mAnimationSystem(std::make_unique<CSceneObjectAnimationSystem>(kAnimations)),
      mAnimationsLoader(std::make_unique<CSceneObjectAnimationsLoader>(mAnimationSystem.get())),
      mTextMeshLoader(std::make_unique<CTextMeshLoader>(fonts, Resources::defaultFont, mLocalization.get(),
                                                        mTextStyles.get())),
      mSceneLoader(std::make_unique<CSceneLoader>(textures, mAnimationSystem.get(), shaders, nullptr, locator,
                                                  nullptr, materials, true))
{
    mSceneLoader->AddMeshLoader(CStringId("Text"), mTextMeshLoader.get());
    // Both the singular and the plural id lead to the same loader, which this object owns and the
    // scene loader reaches through a plain pointer.
    mSceneLoader->AddSceneObjectLoader(CStringId("Animation"), mAnimationsLoader.get());
    mSceneLoader->AddSceneObjectLoader(CStringId("Animations"), mAnimationsLoader.get());
    mSceneLoader->SetDefaultShader(Resources::textureColorShader);
    mAnimationSystem->GetOrAddAnimationData(AnimationNames::Idle);
}

CViewsResources::~CViewsResources() = default;

bool CViewsResources::Found(const char* name) const
{
    return Locatable(mLocator, name);
}

void CViewsResources::Load(const char* language)
{
    if (mShaders != nullptr && Found(Resources::shadersFilename))
    {
        CShadersLoader::Load(*mShaders, Resources::shadersFilename, mLocator);
    }
    if (Found(Resources::animationsFilename))
    {
        CSceneObjectAnimationSystemLoader::Load(*mAnimationSystem, Resources::animationsFilename, mLocator);
    }
    LoadLanguage(language);
    if (mTextures != nullptr && Found(Resources::texturesFilename))
    {
        // The properties file is added once and reloaded on later calls. The flag changes only
        // when the file was found, so a first call without it leaves the adding to a later one.
        if (!mTexturesAdded)
        {
            mTextures->AddTexturePropertiesFile(Resources::texturesFilename);
            mTexturesAdded = true;
        }
        else
        {
            mTextures->ReloadTextureProperties();
        }
    }
}

void CViewsResources::LoadLanguage(const char* language)
{
    const char* used = LanguageOrEnglish(language);
    // Cleared before loading so that no text of the previous language remains; if the translations
    // file is missing, the table stays empty.
    mLocalization->Clear();
    if (Found(Resources::translationsFilename))
    {
        CTranslationSystemLoader::Load(*mLocalization, Resources::translationsFilename, used, mLocator);
    }
    VelkFonts::LoadResources(mLocator, used, mFonts, mShaders);
    if (Found(Resources::textStylesFilename))
    {
        CTextStylesLoader::Load(*mTextStyles, Resources::textStylesFilename, mLocator);
    }
}

const char* CViewsResources::LoadNextLanguage()
{
    // Without a translations file the present code is returned, and nothing is cleared or
    // reloaded.
    if (!Found(Resources::translationsFilename))
    {
        return mLocalization->GetLocaleCode();
    }
    // The table starts empty, from the code of the language shown now.
    const CString current(mLocalization->GetLocaleCode());
    mLocalization->Clear();
    mLocalization->SetLocaleCode(current.GetText());
    CTranslationSystemLoader::LoadNextTranslation(*mLocalization, Resources::translationsFilename, mLocator);
    // This has to follow the translation step, because the fonts are loaded for the new locale
    // code.
    VelkFonts::LoadResources(mLocator, LanguageOrEnglish(mLocalization->GetLocaleCode()), mFonts, mShaders);
    if (Found(Resources::textStylesFilename))
    {
        CTextStylesLoader::Load(*mTextStyles, Resources::textStylesFilename, mLocator);
    }
    return mLocalization->GetLocaleCode();
}

void CViewsResources::LoadSounds(CSounds* sounds)
{
    if (sounds == nullptr)
    {
        return;
    }
    if (Found(Resources::soundsFilename))
    {
        CSoundsLoader::LoadSound(*sounds, Resources::soundsFilename, mLocator);
    }
    if (Found(Resources::musicFilename))
    {
        CSoundsLoader::LoadMusic(*sounds, Resources::musicFilename, mLocator);
    }
    // Runs even if neither list was found, and comes last so that both have been read by then.
    sounds->LoadSounds();
}
} // namespace Ostrel
