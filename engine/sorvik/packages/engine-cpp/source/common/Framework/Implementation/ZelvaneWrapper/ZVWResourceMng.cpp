/*
 * Stands between the framework and the texture manager, frame buffer manager and scene loader,
 * which it reaches through pointers handed to CreateInstance. Calls are passed on when the object
 * behind them is there; otherwise they do nothing or give back an empty result. Two paths do more:
 * LoadLayout keeps layout files it has read, so a second request for a name needs no file access,
 * and RenderToTexture collects scene trees, has InitRenderToTexture build a camera aimed at a
 * named texture, and hands both to the render manager. Its methods are const, so the layout cache
 * changes inside const calls.
 */
#include "Framework/Implementation/ZelvaneWrapper/ZVWResourceMng.h"

#include "Framework/Application.h"
#include "Framework/Implementation/ZelvaneWrapper/RenderMng.h"
#include "Framework/Implementation/ZelvaneWrapper/ZVWRenderObject.h"
#include "Framework/Messages/RenderMessages.h"
#include "Render/Renderable.h"
#include "SceneGraph/SceneObjectLayoutLoader.h"
#include "core/CFrameBufferManager.h"
#include "core/CSceneCamera.h"
#include "core/CSceneLoader.h"
#include "core/CTextureManager.h"
#include "core/CTextureResource.h"

#include <algorithm>
#include <new>
#include <utility>

namespace Engine::Framework::ZelvaneWrapper
{
ZVWResourceMng* ZVWResourceMng::m_Instance = nullptr;

// Replaces the current instance, so a pointer taken from m_Instance earlier is dead after a second
// call. The allocation does not throw: when it fails, m_Instance is null, and users have to test
// it.
void ZVWResourceMng::CreateInstance(CTextureManager* textures, CFrameBufferManager* frameBuffers,
                                    CSceneLoader* loader, CFonts* fonts)
{
    delete m_Instance;
    m_Instance = new (std::nothrow) ZVWResourceMng(textures, frameBuffers, loader, fonts);
}

void ZVWResourceMng::DestroyInstance()
{
    delete m_Instance;
    m_Instance = nullptr;
}

SP<CTexture> ZVWResourceMng::GetTexture(const char* name) const
{
    return mTextures != nullptr ? mTextures->LoadTexture(name) : SP<CTexture>();
}

void ZVWResourceMng::CreateDynamicAtlas(const Engine::Common::StringId& atlas, const Math::CVector2i& size,
                                        int padding) const
{
    if (mTextures != nullptr)
    {
        mTextures->CreateDynamicAtlas(atlas, size, padding);
    }
}

void ZVWResourceMng::ClearDynamicAtlas(const Engine::Common::StringId& atlas) const
{
    if (mTextures != nullptr)
    {
        mTextures->ClearDynamicAtlas(atlas);
    }
}

// The texture counts only if the manager leaves the result at Loaded. With any other result the
// caller gets an empty pointer, even if the manager returned a texture.
SP<CTexture> ZVWResourceMng::GetTextureFromDynamicAtlas(const char* name, const Engine::Common::StringId& atlas) const
{
    if (mTextures == nullptr)
    {
        return SP<CTexture>();
    }
    CTextureManager::ELoadTextureResult result = CTextureManager::ELoadTextureResult_Loaded;
    SP<CTexture> texture = mTextures->LoadTextureToDynamicAtlas(name, atlas, &result);
    return result == CTextureManager::ELoadTextureResult_Loaded ? texture : SP<CTexture>();
}

SP<CTexture> ZVWResourceMng::CreateRenderTarget(const Engine::Common::StringId& name, unsigned int width,
                                                unsigned int height) const
{
    return mTextures != nullptr ? mTextures->CreateRenderTarget(name, width, height) : SP<CTexture>();
}

void ZVWResourceMng::ClearTextureCache() const
{
    if (mTextures != nullptr)
    {
        mTextures->ClearTextureCache(CStringId());
    }
}

// The layouts go even when there is no scene loader. The next LoadLayout for any name then reads
// its file again, which is how a changed file gets picked up.
void ZVWResourceMng::ClearSceneLoaderCache() const
{
    mLayouts.clear();
    if (mLoader != nullptr)
    {
        mLoader->ClearCache();
    }
}

void ZVWResourceMng::LoadScene(CSceneResources& resources, const char* name, CSceneObject* parent) const
{
    if (mLoader != nullptr)
    {
        mLoader->Load(resources, name, parent);
    }
}

// Adds the layouts of the named file to the caller's collection. The first successful call for a
// name reads the file and stores it in mLayouts; later ones start from the stored copy until
// ClearSceneLoaderCache. Returns false for a null argument or a file that cannot be read.
bool ZVWResourceMng::LoadLayout(CSceneObjectLayouts* layouts, const char* name) const
{
    using Engine::Common::ZelvaneWrapper::SceneObjectLayoutLoader;
    if (layouts == nullptr || name == nullptr)
    {
        return false;
    }
    auto found = mLayouts.find(name);
    if (found == mLayouts.end())
    {
        SceneObjectLayoutLoader::SFile file;
        // A file that does not load is asked for again next time: it may be there by then.
        if (!SceneObjectLayoutLoader::ReadLayouts(file, name))
        {
            return false;
        }
        found = mLayouts.emplace(name, std::move(file)).first;
    }
    SceneObjectLayoutLoader::AddLayouts(layouts, found->second);
    return true;
}

void ZVWResourceMng::DestroyTextures() const
{
    if (mTextures != nullptr)
    {
        mTextures->DestroyTextures();
    }
    // Frame buffers are invalidated along with the textures. ReloadTextureCache is the method here
    // that recreates them; RecreateTextures deals with textures alone.
    if (mFrameBuffers != nullptr)
    {
        mFrameBuffers->InvalidateFrameBuffers();
    }
}

void ZVWResourceMng::RecreateTextures() const
{
    if (mTextures != nullptr)
    {
        mTextures->RecreateTextures();
    }
}

void ZVWResourceMng::ReloadTextureCache() const
{
    if (mTextures != nullptr)
    {
        mTextures->ReloadTextureCache();
    }
    if (mFrameBuffers != nullptr)
    {
        mFrameBuffers->RecreateFrameBuffers();
        // Sent last, when the textures and frame buffers have both been through their reload, so a
        // handler that draws its texture again does not run ahead of them.
        ApplicationUtils::EmitMessage(0, Messages::RecreatePrerenderedTextures{});
    }
}

// A camera comes back even if the texture or the frame buffer manager is missing; without a
// texture resource its viewport is 0 by 0.
Engine::Common::SharedPtr<CSceneCamera> ZVWResourceMng::InitRenderToTexture(const char* name,
                                                                           const CColorf& clear) const
{
    SP<CTexture> texture = GetTexture(name);
    if (texture && mTextures != nullptr)
    {
        // A render target gets its storage when it is first drawn into.
        mTextures->PrepareRenderTarget(texture);
    }
    const CStringId id(name);
    CFrameBufferHandle handle;
    if (mFrameBuffers != nullptr)
    {
        handle = mFrameBuffers->CreateFrameBufferHandle(id);
        // The texture is attached just once, when the frame buffer for this name is first created.
        // If the handle already finds one, it is reused as it stands.
        if (!handle.Exists() && mFrameBuffers->CreateFrameBuffer(id) != nullptr && texture)
        {
            handle.AttachRenderTarget(texture);
        }
    }
    Engine::Common::SharedPtr<CSceneCamera> camera(new CSceneCamera());
    camera->GetClearData().mClearColor = true;
    camera->GetClearData().mColor = clear;
    const CTextureResource* resource = texture ? texture->GetResource() : nullptr;
    camera->GetViewport() = CViewport{0, 0, resource != nullptr ? resource->GetWidth() : 0,
                                      resource != nullptr ? resource->GetHeight() : 0};
    camera->SetFrameBuffer(handle);
    Math::CVector2i game(0, 0);
    if (Application::ms_pInstance != nullptr)
    {
        game = Application::ms_pInstance->GetGameSize();
    }
    CCameraProjection projection;
    // The shorter side is passed first and the longer second, whatever the orientation: game sizes
    // 1920x1080 and 1080x1920 both give 1080 and 1920. Without an Application both are 0.
    projection.SetOrtho(0.0f, static_cast<float>(std::min(game.x, game.y)), static_cast<float>(std::max(game.x, game.y)),
                        0.0f, 1000.0f, -1000.0f);
    projection.SetRotation(0.0f);
    projection.SetDirty(true);
    projection.UpdateProjectionMatrix();
    camera->SetProjectionMatrix(projection.GetProjectionMatrix());
    camera->UpdateFrustum();
    return camera;
}

void ZVWResourceMng::RenderToTexture(const std::vector<IRenderable>& renderables, const char* name,
                                     const CColorf& clear) const
{
    // The render manager draws scene trees: each renderable gives the tree under its root.
    std::vector<CSceneObject*> roots;
    roots.reserve(renderables.size());
    for (const IRenderable& renderable : renderables)
    {
        // An expired root locks to null, the cast of null is null, and the renderable is skipped,
        // as is one whose root is another kind of object. The list keeps plain pointers and this
        // lock ends with each pass, so the scene objects must be kept alive elsewhere until the
        // drawing is done.
        const Engine::Common::SharedPtr<IRenderObject> root = renderable.GetRootRenderObject().lock();
        if (const auto* wrapped = dynamic_cast<const ZVWRenderObject*>(root.get()))
        {
            roots.push_back(wrapped->GetSceneObject());
        }
    }
    // The camera is owned here and merely lent to the render manager for the call.
    Engine::Common::SharedPtr<CSceneCamera> camera = InitRenderToTexture(name, clear);
    if (RenderMng* render = RenderMng::Get())
    {
        render->RenderToTexture(roots, camera.get());
    }
}
} // namespace Engine::Framework::ZelvaneWrapper
