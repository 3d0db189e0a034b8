#pragma once

#include "Common/SharedPtr.h"
#include "Common/String.h"
#include "SceneGraph/SceneObjectLayoutLoader.h"
#include "core/CColorf.h"
#include "core/CTexture.h"
#include "core/CVector2i.h"
#include "core/SP.h"

#include <string>
#include <unordered_map>
#include <vector>

class CFonts;
class CFrameBufferManager;
class CSceneCamera;
class CSceneLoader;
class CSceneObject;
class CSceneObjectLayouts;
class CSceneResources;
class CTextureManager;

namespace Engine::Framework
{
class IRenderable;
}

namespace Engine::Framework::ZelvaneWrapper
{
// The component engine's access to textures, dynamic atlases, render targets, scene and layout
// loading, and the texture steps of a GL-context rebuild. One instance, made by the rendering
// systems; none of the managers is owned.
class ZVWResourceMng
{
public:
    static ZVWResourceMng* m_Instance;

    static void CreateInstance(CTextureManager* textures, CFrameBufferManager* frameBuffers, CSceneLoader* loader,
                               CFonts* fonts);
    static void DestroyInstance();

    SP<CTexture> GetTexture(const char* name) const;
    void CreateDynamicAtlas(const Engine::Common::StringId& atlas, const Math::CVector2i& size, int padding) const;
    void ClearDynamicAtlas(const Engine::Common::StringId& atlas) const;
    // Null when the image gives no pixels or the atlas has no room for it.
    SP<CTexture> GetTextureFromDynamicAtlas(const char* name, const Engine::Common::StringId& atlas) const;
    SP<CTexture> CreateRenderTarget(const Engine::Common::StringId& name, unsigned int width,
                                    unsigned int height) const;
    void ClearTextureCache() const;
    // Also forgets the layout files read so far.
    void ClearSceneLoaderCache() const;
    void LoadScene(CSceneResources& resources, const char* name, CSceneObject* parent = nullptr) const;
    // A layout file is read once; later loads of the same name lay out what it said.
    bool LoadLayout(CSceneObjectLayouts* layouts, const char* name) const;

    void DestroyTextures() const;
    void RecreateTextures() const;
    void ReloadTextureCache() const;

    // A camera that draws into the named render target's frame buffer, clearing it first.
    Engine::Common::SharedPtr<CSceneCamera> InitRenderToTexture(const char* name, const CColorf& clear) const;
    // Draws the renderables, in order, into the named render target after clearing it; they are in
    // no layer afterwards.
    void RenderToTexture(const std::vector<IRenderable>& renderables, const char* name, const CColorf& clear) const;

    CTextureManager* GetTextureManager() const { return mTextures; }
    CFonts* GetFonts() const { return mFonts; }
    CSceneLoader* GetSceneLoader() const { return mLoader; }

private:
    ZVWResourceMng(CTextureManager* textures, CFrameBufferManager* frameBuffers, CSceneLoader* loader, CFonts* fonts)
        : mTextures(textures), mLoader(loader), mFonts(fonts), mFrameBuffers(frameBuffers)
    {
    }

    CTextureManager* mTextures;
    CSceneLoader* mLoader;
    CFonts* mFonts;
    CFrameBufferManager* mFrameBuffers;
    // The layout files read, by the name they were asked for with.
    mutable std::unordered_map<std::string, Engine::Common::ZelvaneWrapper::SceneObjectLayoutLoader::SFile> mLayouts;
};
} // namespace Engine::Framework::ZelvaneWrapper
