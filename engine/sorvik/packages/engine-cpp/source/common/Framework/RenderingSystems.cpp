/*
 * Builds, reloads and tears down the objects that rendering needs: shaders, textures, models,
 * text, fonts, scene loading and the render manager. Init creates them in dependency order, since
 * later constructors take pointers to objects made earlier. The language chosen while loading the
 * localisation table is kept in mLanguage, and LoadFonts uses it to pick a font file. Texture and
 * cache requests go through ZVWResourceMng, which shares the managers created here, while shaders
 * and fonts are reached directly. Release deletes what Init stored in the members and can be
 * repeated.
 */
#include "Framework/RenderingSystems.h"

#include "Common/Config.h"
#include "Common/Singleton.h"
#include "Framework/Implementation/ZelvaneWrapper/DebugMessagesMng.h"
#include "Framework/Implementation/ZelvaneWrapper/RenderMng.h"
#include "Framework/Implementation/ZelvaneWrapper/ZVWLocalizationSystem.h"
#include "Framework/Implementation/ZelvaneWrapper/ZVWResourceMng.h"
#include "Framework/Platform/ISystem.h"
#include "Framework/Screen.h"
#include "SceneGraph/SceneObjectReferenceLoader.h"
#include "core/CDefaultShaderMeshRenderer.h"
#include "core/CFonts.h"
#include "core/CFontsLoader.h"
#include "core/CFrameBufferManager.h"
#include "core/CLanguageCodeFileEndingsLoader.h"
#include "core/CLocalizationParser.h"
#include "core/CLocalizationSystem.h"
#include "core/CMaterialManager.h"
#include "core/CModelCache.h"
#include "core/COglContext.h"
#include "core/CSceneLoader.h"
#include "core/CSceneObjectAnimationSystem.h"
#include "core/CSceneObjectAnimationSystemLoader.h"
#include "core/CSceneObjectAnimationsLoader.h"
#include "core/CShaders.h"
#include "core/CShadersLoader.h"
#include "core/CTextMeshLoader.h"
#include "core/CTextStyles.h"
#include "core/CTextStylesLoader.h"
#include "core/CTextureManager.h"
#include "core/CTokenizer.h"
#include "core/IFileLocator.h"
#include "core/ZvStdLib.h"

#include <cstdio>
#include <new>
#include <string>
#include <vector>

namespace Engine::Framework
{
namespace
{
using Engine::Common::Singleton;

// Used when the configuration names no bundles.
const char* const kDefaultBundles[] = {"bundled", "messages", "mobile",   "obstacles", "brindle",
                                       "popups",  "products", "tasks",    "tooltips"};

// Tells whether a file can be located. A null locator counts as not found, so optional files are
// simply skipped.
bool Found(IFileLocator* locator, const char* name)
{
    char path[1024] = {};
    return locator != nullptr && locator->Locate(name, path, sizeof(path));
}

// Takes the pointer by reference so that the caller's member becomes null. That lets Release run
// by hand and again from the destructor.
template <typename T> void Delete(T*& pointer)
{
    delete pointer;
    pointer = nullptr;
}

// Gives an empty string, not null, when the system, its locale or the language is missing, so
// callers can use the result as text directly.
const char* DeviceLanguage(ISystem* system)
{
    IDeviceLocale* locale = system != nullptr ? system->GetDeviceLocale() : nullptr;
    const char* language = locale != nullptr ? locale->GetLanguage() : nullptr;
    return language != nullptr ? language : "";
}
} // namespace

RenderingSystems::RenderingSystems()
{
    // A value-initialised material's look: back faces, culling off; alpha blending, off; depth
    // test and write on with LESS.
    mOverdrawMaterial.SetCullFace(CMaterial::CullBack);
    mOverdrawMaterial.SetCullEnabled(false);
    mOverdrawMaterial.mBlendState.SetFactors(CBlendState::SrcAlpha, CBlendState::OneMinusSrcAlpha);
    mOverdrawMaterial.mBlendState.SetEnabled(false);
    mOverdrawMaterial.SetDepthFunction(CMaterial::DEPTH_FUNCTION_LESS);
    mOverdrawMaterial.SetDepthWriteEnabled(true);
    mOverdrawMaterial.SetDepthTestEnabled(true);
    mOverdrawMaterial.mColor = CColorf(1.0f, 1.0f, 1.0f, 1.0f);
}

RenderingSystems::~RenderingSystems()
{
    Release();
}

// The locator and system are kept as plain pointers, because ReloadLocalizationTable(language)
// uses them long after this call; both must outlive that use.
void RenderingSystems::Init(const CAppInitData& data, const Screen& screen, COglContext* context,
                            IFileLocator* locator, ISystem* system, int batchableVertexLimit, int batchCapacity)
{
    mLocator = locator;
    mSystem = system;
    const EPlatform platform = data.platform;

    // 1. Shaders, the overdraw look and the default mesh renderer (OpenGL ES 2.0 only).
    if (static_cast<int>(data.glVersion) == 0)
    {
        // If this block is skipped, no shaders or mesh renderer are created, which is why the
        // render manager step tests mShaders before asking for programs.
        mShaders = new CShaders(context, locator, platform, CStringId("TextureColor"));
        if (Found(locator, "shaders.xml"))
        {
            CShadersLoader::Load(*mShaders, "shaders.xml", locator);
        }
        mOverdrawMaterial.mShaderProgram = mShaders->GetShaderProgram(CStringId("Overdraw"));
        // One and One add each layer to what is already there: with 0.1 of red per layer, ten
        // layers add up to 1.0. The depth test is off so that covered layers count too.
        mOverdrawMaterial.mBlendState.SetFactors(CBlendState::One, CBlendState::One);
        mOverdrawMaterial.mBlendState.SetEnabled(true);
        mOverdrawMaterial.mColor = CColorf(0.1f, 0.04f, 0.02f, 0.0f);
        mOverdrawMaterial.SetDepthTestEnabled(false);
        mRenderer = new CDefaultShaderMeshRenderer(mShaders->GetShaderProgram(CStringId("TextureColor")), false);
    }

    // 2. Textures, frame buffers, models.
    mTextureManager = new CTextureManager(
        context, "textures.xml", locator,
        static_cast<CTextureManager::ETextureResolution>(screen.GetTextureResolution()), false);
    mFrameBufferManager = new CFrameBufferManager();
    mModelCache = new CModelCache();

    // 3. Text styles.
    mTextStyles = new CTextStyles();
    CTextStylesLoader::Load(*mTextStyles, "textstyles.xml", locator);

    // 4. Localisation.
    mLocalization = new CLocalizationSystem(2048);
    Singleton<IFrameLocalizationSystem*>::CreateInstance(
        [] { return new (std::nothrow) ZelvaneWrapper::ZVWLocalizationSystem(); });
    // The factory does not throw and may yield null, so the wrapper is tested before it is given
    // the localisation system.
    if (ZelvaneWrapper::ZVWLocalizationSystem* wrapper = ZelvaneWrapper::ZVWLocalizationSystem::Get())
    {
        wrapper->SetLocalizationSystem(mLocalization);
    }
    // A null language means the device's own. This has to come before LoadFonts, which needs both
    // the file endings and mLanguage set here.
    LoadLocalizationTable(locator, system, nullptr);

    // 5. Fonts.
    mFonts = new CFonts(mTextureManager, mShaders, locator, system != nullptr ? system->GetFileSystem() : nullptr,
                        platform);
    LoadFonts(locator, system);

    // 6. Scene loading.
    CreateSceneLoader(locator);

    // 7. The render manager.
    Singleton<IFrameRenderManager*>::CreateInstance([] { return new (std::nothrow) ZelvaneWrapper::RenderMng(); });
    if (ZelvaneWrapper::RenderMng* render = ZelvaneWrapper::RenderMng::Get())
    {
        // Runs after CreateSceneLoader, which is where mAnimationSystem is made.
        render->Init(screen.GetGameSize(), data.size, mRenderer,
                     mShaders != nullptr ? mShaders->GetShaderProgram(CStringId("Color")) : nullptr,
                     mShaders != nullptr ? mShaders->GetShaderProgram(CStringId(kParticleProgramId)) : nullptr,
                     mAnimationSystem, batchableVertexLimit, batchCapacity);
    }

    // 8. The debug messages; 9. the resource manager.
    Singleton<IFrameDebugMessages*>::CreateInstance(
        [] { return new (std::nothrow) ZelvaneWrapper::DebugMessagesMng(); });
    // Comes last because it passes on managers created in the steps above.
    ZelvaneWrapper::ZVWResourceMng::CreateInstance(mTextureManager, mFrameBufferManager, mSceneLoader, mFonts);
}

const char* RenderingSystems::FileEnding(const char* language) const
{
    const char* ending = mLanguages.GetTranslationFileEndingForLocale(language);
    return ending != nullptr ? ending : "";
}

// Chooses the language, works out which bundles to read and refills the table from their CSV
// files. If the file ending for the language were "_xx", the bundle "popups" would be read from
// "localization/popups_xx.csv".
void RenderingSystems::LoadLocalizationTable(IFileLocator* locator, ISystem* system, const char* language)
{
    CLanguageCodeFileEndingsLoader::Load(mLanguages, "languages.xml", locator);
    // Stored before the null check on mLocalization below, so the language changes even if there
    // is no table to fill.
    mLanguage = language != nullptr ? language : DeviceLanguage(system);
    const char* ending = FileEnding(mLanguage.GetText() != nullptr ? mLanguage.GetText() : "");

    std::vector<std::string> bundles;
    const char* configured =
        Engine::Common::Config::pInstance != nullptr ? Engine::Common::Config::pInstance->GetLanguageBundles() : "";
    CTokenizer tokenizer(configured, static_cast<unsigned int>(zvStrLen(configured)));
    for (CTokenizer::SToken token = tokenizer.GetNextToken(); token.mType != CTokenizer::TOKEN_NONE;
         token = tokenizer.GetNextToken())
    {
        // Other token kinds, such as separators between the names, are passed over.
        if (token.mType == CTokenizer::TOKEN_WORD || token.mType == CTokenizer::TOKEN_TEXT)
        {
            bundles.emplace_back(token.mText, token.mLength);
        }
    }
    if (bundles.empty())
    {
        bundles.assign(std::begin(kDefaultBundles), std::end(kDefaultBundles));
    }

    if (mLocalization == nullptr)
    {
        return;
    }
    // Emptied first so that no text of the previous language stays behind. A bundle whose file is
    // not found is skipped, and its texts are then absent from the table.
    mLocalization->Clear();
    for (const std::string& bundle : bundles)
    {
        const std::string name = "localization/" + bundle + ending + ".csv";
        if (Found(locator, name.c_str()))
        {
            CLocalizationParser::ParseCsv(mLocalization, name.c_str(), locator);
        }
    }
}

void RenderingSystems::ReloadLocalizationTable(IFileLocator* locator, ISystem* system, const char* language)
{
    LoadLocalizationTable(locator, system, language);
}

// Uses the locator and system remembered by Init. Like the overload above it refreshes texts but
// not fonts; a language with its own font file also needs LoadFonts.
void RenderingSystems::ReloadLocalizationTable(const char* language)
{
    LoadLocalizationTable(mLocator, mSystem, language);
}

// Prefers the font file of the current language and falls back to the general one. With an ending
// of "_xx" it tries "fonts_xx.xml", then "fonts.xml", and loads nothing if neither is found.
void RenderingSystems::LoadFonts(IFileLocator* locator, ISystem* system)
{
    if (mFonts == nullptr)
    {
        return;
    }
    const std::string localised = std::string("fonts") + FileEnding(mLanguage.GetText() != nullptr ? mLanguage.GetText() : "") + ".xml";
    // May point into the text of localised, which therefore has to stay unchanged until the load
    // is over.
    const char* file = Found(locator, localised.c_str()) ? localised.c_str()
                       : Found(locator, "fonts.xml")     ? "fonts.xml"
                                                         : nullptr;
    if (file != nullptr)
    {
        // The font pages decode side by side while the fonts are read.
        const char* const files[] = {file};
        // The batch number ties this prefetch to the drop after the load, so the prefetched
        // textures are not held beyond the reading of the fonts.
        const unsigned int batch = mTextureManager != nullptr ? mTextureManager->PrefetchTexturesNamedIn(files) : 0;
        CFontsLoader::Load(*mFonts, file, DeviceLanguage(system), locator);
        if (mTextureManager != nullptr)
        {
            mTextureManager->DropPrefetchedTextures(batch);
        }
    }
}

// Needs the fonts, localisation, text styles, textures and model cache, so Init calls it after
// creating those. The animation system comes before the loaders that take it, and the scene loader
// before the reference loader that is registered back into it.
void RenderingSystems::CreateSceneLoader(IFileLocator* locator)
{
    mTextMeshLoader = new CTextMeshLoader(mFonts, CStringId(kDefaultFontId), mLocalization, mTextStyles);
    mAnimationSystem = new CSceneObjectAnimationSystem(128);
    mAnimationsLoader = new CSceneObjectAnimationsLoader(mAnimationSystem);
    mMaterialManager = new CMaterialManager();
    mSceneLoader = new CSceneLoader(mTextureManager, mAnimationSystem, mShaders, nullptr, locator, mModelCache,
                                    mMaterialManager, true);
    // One loader object serves both tags, so there is a single pointer to delete in Release.
    mSceneLoader->AddSceneObjectLoader(CStringId("Animation"), mAnimationsLoader);
    mSceneLoader->AddSceneObjectLoader(CStringId("Animations"), mAnimationsLoader);
    mReferenceLoader = new CSceneObjectReferenceLoader(mSceneLoader);
    mSceneLoader->AddSceneObjectLoader(CSceneObjectReferenceLoader::kTag, mReferenceLoader);
    mSceneLoader->AddMeshLoader(CStringId("Text"), mTextMeshLoader);
    if (Found(locator, "animations.xml"))
    {
        CSceneObjectAnimationSystemLoader::Load(*mAnimationSystem, "animations.xml", locator);
    }
}

// Reads the shader definitions again, if their file is found, before reloading.
// ReloadShaderPrograms does the reload without reading that file.
void RenderingSystems::ReloadShaders(IFileLocator* locator)
{
    if (mShaders == nullptr)
    {
        return;
    }
    if (Found(locator, "shaders.xml"))
    {
        CShadersLoader::Load(*mShaders, "shaders.xml", locator);
    }
    mShaders->Reload();
}

void RenderingSystems::ReloadAnimations(IFileLocator* locator)
{
    if (mAnimationSystem != nullptr && Found(locator, "animations.xml"))
    {
        CSceneObjectAnimationSystemLoader::Load(*mAnimationSystem, "animations.xml", locator);
    }
}

// Goes through the resource manager and not straight to mSceneLoader, so that the stored layout
// files are dropped as well. Does nothing while there is no resource manager, as after Release.
void RenderingSystems::ClearSceneLoaderCache()
{
    if (ZelvaneWrapper::ZVWResourceMng::m_Instance != nullptr)
    {
        ZelvaneWrapper::ZVWResourceMng::m_Instance->ClearSceneLoaderCache();
    }
}

void RenderingSystems::ClearTextureCache()
{
    if (ZelvaneWrapper::ZVWResourceMng::m_Instance != nullptr)
    {
        ZelvaneWrapper::ZVWResourceMng::m_Instance->ClearTextureCache();
    }
}

// The resource manager also invalidates the frame buffers, which a direct call to mTextureManager
// would leave out.
void RenderingSystems::DestroyTextures()
{
    if (ZelvaneWrapper::ZVWResourceMng::m_Instance != nullptr)
    {
        ZelvaneWrapper::ZVWResourceMng::m_Instance->DestroyTextures();
    }
}

// The CShaders object itself stays, so ReloadShaderPrograms can still be called on it; Release()
// is what deletes it.
void RenderingSystems::ReleaseShaders()
{
    if (mShaders != nullptr)
    {
        mShaders->Release();
    }
}

void RenderingSystems::ReloadShaderPrograms()
{
    if (mShaders != nullptr)
    {
        mShaders->Reload();
    }
}

void RenderingSystems::RecreateTextures()
{
    if (ZelvaneWrapper::ZVWResourceMng::m_Instance != nullptr)
    {
        ZelvaneWrapper::ZVWResourceMng::m_Instance->RecreateTextures();
    }
}

// Goes further than RecreateTextures: the frame buffers are recreated too, and a message asks for
// prerendered textures to be drawn again.
void RenderingSystems::ReloadTextureCache()
{
    if (ZelvaneWrapper::ZVWResourceMng::m_Instance != nullptr)
    {
        ZelvaneWrapper::ZVWResourceMng::m_Instance->ReloadTextureCache();
    }
}

void RenderingSystems::ReloadVolatileFonts()
{
    if (mFonts != nullptr)
    {
        mFonts->ReloadVolatileFonts();
    }
}

void RenderingSystems::Release()
{
    // Goes first because it holds plain pointers to managers deleted below. From here on the
    // forwarding methods above find a null instance and do nothing.
    ZelvaneWrapper::ZVWResourceMng::DestroyInstance();
    Delete(mShaders);
    Delete(mRenderer);
    Delete(mTextureManager);
    Delete(mFrameBufferManager);
    Delete(mModelCache);
    Delete(mFonts);
    Delete(mTextMeshLoader);
    Delete(mSceneLoader);
    Delete(mMaterialManager);
    Delete(mAnimationSystem);
    Delete(mAnimationsLoader);
    Delete(mReferenceLoader);
    Delete(mLocalization);
    // The test is needed for the Clear call; Delete by itself accepts null.
    if (mTextStyles != nullptr)
    {
        mTextStyles->Clear();
    }
    Delete(mTextStyles);
}
} // namespace Engine::Framework
