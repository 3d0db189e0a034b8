#pragma once

#include "Common/SharedPtr.h"
#include "Common/String.h"
#include "Framework/ApplicationSystems.h"
#include "Framework/ComponentManager.h"
#include "UserInterface/IScreenBoxObject.h"
#include "core/CAABB3D.h"
#include "core/CCameraProjection.h"
#include "core/CParticleEffectHandle.h"
#include "core/CRenderStats.h"
#include "core/IRenderer.h"
#include "core/CVector2f.h"
#include "core/CVector2i.h"
#include "core/CVector3f.h"

#include <memory>
#include <vector>

class CDefaultShaderProgram;
class CMesh;
class CParticleEffects;
class CParticleSystem;
class CScene;
class CSceneCamera;
class CSceneObject;
class CSceneObjectAnimationSystem;
class CSceneResources;
template <typename T> class IRenderer;

namespace Engine::Framework
{
class IRenderObject;
}

namespace Engine::Framework::ZelvaneWrapper
{
using Engine::Framework::ScreenRect;


// The application's one render manager: the viewport layers (each a camera, an orthographic
// projection and a root scene object that renderables hang their trees under), the scene that draws
// them in creation order after the default layer, the particle system and the named particle
// effects, and the conversions between screen pixels and a layer's world space. It is also the
// component manager of the render components.
class RenderMng : public ComponentManager, public IFrameRenderManager
{
public:
    // The name id of the scene objects that hold the particle effects made here.
    static constexpr unsigned int kParticleHolderId = 0x489B7851u;

    struct RenderLayer
    {
        Engine::Common::StringId name;
        CCameraProjection projection;
        Engine::Common::SharedPtr<CSceneCamera> camera;
        Engine::Common::SharedPtr<CSceneObject> root;
        Math::CVector2i contentSize;
    };

    using PostRenderHook = void (*)(IRenderer<CMesh>*, const CSceneStats*);

    RenderMng();
    ~RenderMng() override;
    RenderMng(const RenderMng&) = delete;
    RenderMng& operator=(const RenderMng&) = delete;

    // The application's render manager, or null.
    static RenderMng* Get();

    void Init(const Math::CVector2i& gameSize, const Math::CVector2i& screenSize, IRenderer<CMesh>* renderer,
              CDefaultShaderProgram* sceneProgram, CDefaultShaderProgram* particleProgram,
              CSceneObjectAnimationSystem* animations, int vertexLimit, int batchCapacity);

    // IFrameRenderManager.
    void DoPreUpdate(const CTimer& timer) override { ComponentManager::DoPreUpdate(timer); }
    void DoUpdate(const CTimer& timer) override;
    void Render() override;
    void UpdateProjection(const Math::CVector2i& gameSize, const Math::CVector2i& screenSize) override;
    void SetViewport(const Engine::Common::StringId& name, const Math::CVector3f& cameraTranslation,
                     const Math::CVector2i& size, const Math::CVector2i& position,
                     const Math::CVector2i& contentSize) override;
    void InvalidateRendererCache() override;
    void DumpSceneGraphToFile() override;
    void ToggleRenderDebugPivots() override;
    void ToggleRenderOverdraw() override;
    void ToggleRenderDebugBoxes() override;
    void ReloadParticleEffects() override;

    void SetViewport(const Engine::Common::StringId& name, const Math::CVector2i& size,
                     const Math::CVector2i& position, const Math::CVector2i& contentSize);
    void ApplyZoom(const Engine::Common::StringId& name, float zoom);

    Engine::Common::WeakPtr<CSceneCamera> GetCamera(const Engine::Common::StringId& name) const;
    Engine::Common::WeakPtr<CSceneObject> GetRoot(const Engine::Common::StringId& name) const;
    int GetViewportLayerDepth(const Engine::Common::StringId& name) const;
    void SetCameraTranslation(const Engine::Common::StringId& name, const Math::CVector3f& translation);
    Math::CVector3f GetCameraTranslation(const Engine::Common::StringId& name) const;
    Math::CVector2i GetProjectionSize(const Engine::Common::StringId& name) const;
    ScreenRect GetViewportRect(const Engine::Common::StringId& name) const;
    CAABB3D GetViewportContentBox(const Engine::Common::StringId& name) const;
    Math::CVector3f GetViewportContentSize(const Engine::Common::StringId& name) const;
    Math::CVector2i WorldToScreen(const Math::CVector3f& point, const Engine::Common::StringId& name) const;
    Math::CVector3f ScreenToWorld(const Math::CVector2i& point, const Engine::Common::StringId& name) const;

    // The effect in a holder child of object (made once, owned by resources), so it moves with it.
    CParticleEffectHandle CreateParticleEffect(const Engine::Common::StringId& effect, const Math::CVector2f& position,
                                               CSceneObject* object, CSceneResources* resources, float depth,
                                               int extra);
    // The same on a render object's node, held by its renderable's scene resources.
    CParticleEffectHandle CreateParticleEffect(const Engine::Common::StringId& effect, const Math::CVector2f& position,
                                               const Engine::Common::SharedPtr<IRenderObject>& object, float depth,
                                               int extra);
    // The effect in a new holder under the layer's root; the holder goes once its effect has died.
    CParticleEffectHandle CreateParticleEffectWorld(const Engine::Common::StringId& effect,
                                                    const Math::CVector2f& position,
                                                    const Engine::Common::StringId& viewport, float depth, int extra);

    // Draws the trees once with the camera; the roots are left in no layer.
    void RenderToTexture(const std::vector<CSceneObject*>& roots, CSceneCamera* camera);

    void SetPostRenderHook(PostRenderHook hook) { mPostRenderHook = hook; }
    // Frames are drawn only where they differ from the frame before (on by default); off, every
    // frame is drawn whole.
    void SetPartialFrames(bool partial) { mPartialFrames = partial; }
    // Frames rendered so far that were unchanged (not drawn), changed in part, and drawn whole.
    int GetFrameCount(EFrameChange change) const { return mFrameCounts[static_cast<int>(change)]; }
    const CSceneStats& GetStats() const { return mStats; }
    CScene* GetScene() const { return mScene; }
    CParticleEffects* GetParticleEffects() const { return mParticleEffects; }
    CParticleSystem* GetParticleSystem() const { return mParticleSystem; }
    CSceneObjectAnimationSystem* GetAnimationSystem() const { return mAnimations; }
    float GetSceneTime() const { return mSceneTime; }
    int GetNumLayers() const { return static_cast<int>(mLayers.size()); }
    int GetNumWorldHolders() const { return static_cast<int>(mWorldHolders.size()); }

private:
    RenderLayer* FindLayer(const Engine::Common::StringId& name) const;
    void ResetLayer(RenderLayer& layer);
    Math::CMatrix4f ViewProjection(const RenderLayer& layer) const;
    void ReclaimWorldHolders();
    void RenderLayers(CSceneStats* stats);

    std::vector<Engine::Common::SharedPtr<RenderLayer>> mLayers;
    Engine::Common::SharedPtr<RenderLayer> mDefaultLayer;
    CScene* mScene = nullptr;
    IRenderer<CMesh>* mRenderer = nullptr;
    CDefaultShaderProgram* mSceneProgram = nullptr;
    CSceneObjectAnimationSystem* mAnimations = nullptr;
    Math::CVector2i mGameSize;
    Math::CVector2i mScreenSize;
    CSceneStats mStats;
    CParticleSystem* mParticleSystem = nullptr;
    CParticleEffects* mParticleEffects = nullptr;
    float mSceneTime = 0.0f;
    PostRenderHook mPostRenderHook = nullptr;
    bool mPartialFrames = true;
    int mFrameCounts[3] = {0, 0, 0};
    // Holders made by CreateParticleEffectWorld; each is deleted once its effect has died.
    std::vector<std::unique_ptr<CSceneObject>> mWorldHolders;
};
} // namespace Engine::Framework::ZelvaneWrapper
