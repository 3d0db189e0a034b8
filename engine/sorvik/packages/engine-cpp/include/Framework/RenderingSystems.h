#pragma once

#include "Framework/ApplicationSystems.h"
#include "core/CLanguageCodeFileEndings.h"
#include "core/CMaterial.h"
#include "core/CStringId.h"

class CDefaultShaderMeshRenderer;
class CFrameBufferManager;
class CModelCache;
class CTextStyles;
class CTextMeshLoader;
class CSceneLoader;
class CSceneObjectAnimationsLoader;
class CSceneObjectReferenceLoader;
class CLocalizationSystem;

namespace Engine::Framework
{
// The graphics engine's systems as the component engine uses them: shaders, textures, frame
// buffers, models, text styles, localisation, fonts and scene loading, built at start-up in a fixed
// order from the resource files, together with the render manager, the debug messages and the
// resource manager. Everything it creates it releases in Release.
class RenderingSystems : public IFrameGraphics
{
public:
    // The name id of the default font ("DefaultFont_lrb0uf" in fonts.xml).
    static constexpr unsigned int kDefaultFontId = 0xF4D34E21u;
    // The name id of the particle program ("ParticleFxHudDustRawUnlit" in shaders.xml).
    static constexpr unsigned int kParticleProgramId = 0x0E411544u;

    RenderingSystems();
    ~RenderingSystems() override;
    RenderingSystems(const RenderingSystems&) = delete;
    RenderingSystems& operator=(const RenderingSystems&) = delete;

    void Init(const CAppInitData& data, const Screen& screen, COglContext* context, IFileLocator* locator,
              ISystem* system, int batchableVertexLimit, int batchCapacity) override;
    void Release() override;

    void LoadLocalizationTable(IFileLocator* locator, ISystem* system, const char* language);
    void ReloadLocalizationTable(IFileLocator* locator, ISystem* system, const char* language);
    void LoadFonts(IFileLocator* locator, ISystem* system);
    void CreateSceneLoader(IFileLocator* locator);

    void ReloadShaders(IFileLocator* locator) override;
    void ReloadAnimations(IFileLocator* locator) override;
    void ReloadLocalizationTable(const char* language) override;
    void ClearSceneLoaderCache() override;
    void ClearTextureCache() override;
    void DestroyTextures() override;
    void ReleaseShaders() override;
    void ReloadShaderPrograms() override;
    void RecreateTextures() override;
    void ReloadTextureCache() override;
    void ReloadVolatileFonts() override;

    CShaders* GetShaders() override { return mShaders; }
    CTextureManager* GetTextureManager() override { return mTextureManager; }
    CMaterial* GetOverdrawMaterial() override { return &mOverdrawMaterial; }
    CSceneObjectAnimationSystem* GetAnimationSystem() override { return mAnimationSystem; }
    CMaterialManager* GetMaterialManager() override { return mMaterialManager; }
    CFonts* GetFonts() override { return mFonts; }
    unsigned int GetDefaultFontId() const override { return kDefaultFontId; }

    CDefaultShaderMeshRenderer* GetRenderer() const { return mRenderer; }
    CFrameBufferManager* GetFrameBufferManager() const { return mFrameBufferManager; }
    CModelCache* GetModelCache() const { return mModelCache; }
    CTextStyles* GetTextStyles() const { return mTextStyles; }
    CSceneLoader* GetSceneLoader() const { return mSceneLoader; }
    CLocalizationSystem* GetLocalizationSystem() const { return mLocalization; }
    const CLanguageCodeFileEndings& GetLanguages() const { return mLanguages; }

private:
    const char* FileEnding(const char* language) const;

    CShaders* mShaders = nullptr;
    CMaterial mOverdrawMaterial;
    CDefaultShaderMeshRenderer* mRenderer = nullptr;
    CTextureManager* mTextureManager = nullptr;
    CFrameBufferManager* mFrameBufferManager = nullptr;
    CModelCache* mModelCache = nullptr;
    CFonts* mFonts = nullptr;
    CTextStyles* mTextStyles = nullptr;
    CTextMeshLoader* mTextMeshLoader = nullptr;
    CMaterialManager* mMaterialManager = nullptr;
    CSceneLoader* mSceneLoader = nullptr;
    CSceneObjectAnimationSystem* mAnimationSystem = nullptr;
    CSceneObjectAnimationsLoader* mAnimationsLoader = nullptr;
    CSceneObjectReferenceLoader* mReferenceLoader = nullptr;
    CLocalizationSystem* mLocalization = nullptr;
    CLanguageCodeFileEndings mLanguages;
    // Kept from Init for the reloads that the frame asks for without them.
    IFileLocator* mLocator = nullptr;
    ISystem* mSystem = nullptr;
    CString mLanguage;
};
} // namespace Engine::Framework
