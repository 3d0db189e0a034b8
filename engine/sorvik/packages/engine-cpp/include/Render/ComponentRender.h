#pragma once

#include "Common/SharedPtr.h"
#include "Common/String.h"
#include "Common/Vector.h"
#include "Framework/Component.h"
#include "Framework/Messages/ComponentRenderMessages.h"
#include "Framework/Messages/SystemMessages.h"
#include "Framework/RenderObjectFinder.h"
#include "Render/Renderable.h"
#include "core/CParticleEffectHandle.h"
#include "core/CVector2i.h"
#include "core/CVector3f.h"
#include "core/ISceneObjectAnimationEventListener.h"

#include <memory>
#include <vector>

namespace Engine::Framework
{
class ComponentRender;

// The handle on a render component (or a subclass). Operations on an empty handle, or on one over
// another kind of component, do nothing and answer empty values.
class IComponentRender : public IComponent
{
public:
    IComponentRender() = default;
    explicit IComponentRender(Component* component) : IComponent(component) {}
    // The same component as the handle (an entity's render component, for example).
    explicit IComponentRender(const IComponent& component) : IComponent(component) {}

    // Adopts a newly built render component or subclass; an empty handle for null.
    static IComponentRender Create(std::unique_ptr<ComponentRender> component);
    // A plain render component showing one renderable of the scene (and layout, which may be null).
    static IComponentRender CreateFromXmlFile(unsigned long scopeId, const char* scene, const char* layout);
    // The same, moved into the viewport.
    static IComponentRender CreateFromXmlFile(unsigned long scopeId, const char* scene,
                                              const Engine::Common::StringId& viewport, const char* layout);

    // Null when the handle holds no render component.
    ComponentRender* GetRender() const;

    void SetViewPort(const Engine::Common::StringId& viewport);
    Engine::Common::StringId GetViewPort() const;
    void AddRenderable(const IRenderable& renderable);
    void RemoveRenderable(const IRenderable& renderable);
    Engine::Common::Vector<IRenderable> GetRenderables() const;
    IRenderable GetRenderableByName(const Engine::Common::StringId& name) const;
    void SetVisible(bool visible);
    void PlayAnimationForChildren(const Engine::Common::StringId& animation, RenderObjectFinder& finder,
                                  float crossFade);
    void PlayAnimationForChildren(const Engine::Common::StringId& animation,
                                  const Engine::Common::WeakPtr<IRenderObject>& object,
                                  const Engine::Common::StringId& child, float crossFade);
    // Kills the particle effects.
    void StopParticleEffects();
};

// The component that gives an entity its look: renderables in one viewport layer that follow the
// entity's world transform, animations played and stopped on request with a report when they have
// finished, and the particle effects its animation events spawn. The game derives from it and fills
// the Do hooks; it is driven mostly by messages on its entity.
class ComponentRender : public Component
{
public:
    // A finish report still owed for an animation started through the component: target is the
    // object the animation was played on (empty when it was played on whole renderables).
    struct AnimationFinishedForRenderObject
    {
        Engine::Common::WeakPtr<IRenderObject> target;
        Messages::RenderAnimationFinishedMessage message;
    };

    // On the default layer; registers itself with the render manager.
    ComponentRender(unsigned long scopeId, bool canPreUpdate);
    ~ComponentRender() override;

    // A plain component with one renderable of the scene (and layout, which may be null).
    static ComponentRender* CreateFromXml(unsigned long scopeId, const char* scene, const char* layout);

    void AddRenderable(const IRenderable& renderable);
    // Drops every handle on the renderable; the others keep their order.
    void RemoveRenderable(const IRenderable& renderable);
    void SetViewPort(const Engine::Common::StringId& viewport);
    const Engine::Common::StringId& GetViewPort() const { return mViewport; }
    const Engine::Common::Vector<IRenderable>& GetRenderables() const { return mRenderables; }
    // The first renderable of that name; an empty handle when none.
    IRenderable GetRenderableByName(const Engine::Common::StringId& name) const;

    // Shows or hides every renderable; the particle effects stop either way.
    void SetVisible(bool visible) override;
    bool IsRenderComponent() const override { return true; }

    void PlayAnimation(const Engine::Common::StringId& animation, const Engine::Common::WeakPtr<IRenderObject>& object,
                       const Engine::Common::StringId& child, float crossFade);
    void PlayAnimationForChildren(const Engine::Common::StringId& animation,
                                  const Engine::Common::WeakPtr<IRenderObject>& object,
                                  const Engine::Common::StringId& child, float crossFade);
    void PlayAnimationForChildren(const Engine::Common::StringId& animation, RenderObjectFinder& finder,
                                  float crossFade);
    // Also while disabled. dropWatches forgets every finish report still owed, of every object.
    void StopAllAnimationsForChildren(const Engine::Common::WeakPtr<IRenderObject>& object,
                                      const Engine::Common::StringId& child, float crossFade, bool dropWatches);
    void SetRenderObjectVisibility(const RenderObjectFinder& finder, bool visible);

    // Kills or stops every particle effect; both lists are emptied.
    void StopParticleEffects(bool kill);
    // The owner entity goes: through its parent when it has one.
    void DestroyEntity();
    // An animation event of one of its renderables, as a message on the owner entity.
    void OnAnimationEvent(const ISceneObjectAnimationEventListener::SAnimationEvent& event,
                          const Engine::Common::SharedPtr<IRenderObject>& source);

    void CheckAnimationFinishedMessagesToSend();
    bool IsAnimationFinished(const Messages::RenderAnimationFinishedMessage& message);
    // A watch for the same animation on the same target is reported as superseded and replaced.
    void AddAnimationToFinishMessage(const Engine::Common::StringId& animation, const Engine::Common::StringId& child,
                                     const Engine::Common::WeakPtr<IRenderObject>& object, bool forChildren,
                                     const Engine::Common::WeakPtr<IRenderObject>& target);
    // Forgets every watch without reporting.
    void RemoveAnimationToFinishMessage() { mFinishWatches.clear(); }

    const std::vector<CParticleEffectHandle>& GetParticleEffects() const { return mParticleEffects; }
    const std::vector<CParticleEffectHandle>& GetAttachedParticleEffects() const { return mAttachedParticleEffects; }
    const std::vector<AnimationFinishedForRenderObject>& GetFinishWatches() const { return mFinishWatches; }
    bool IsDestroyEntityRequested() const { return mDestroyEntity; }

    void DumpStatistics(IFrameworkStats& stats) const override;

protected:
    void InternalInitialise() override { DoInitialise(); }
    void InternalDestroy() override;
    void InternalPreUpdate(float delta) override { DoPreUpdate(delta); }
    void InternalUpdate(float delta) override;
    void InternalEnable() override;
    void InternalDisable() override;
    void InternalRegisterMessageHandlers() override;

    virtual void DoInitialise() {}
    virtual void DoPreUpdate(float delta) { (void)delta; }
    virtual void DoUpdate(float delta) { (void)delta; }
    virtual void DoEnable() {}
    virtual void DoDisable() {}
    virtual void DoDestroy() {}
    virtual void DoRegisterMessageHandlers() {}
    virtual void DoOnScreenChange(const Math::CVector2i& gameSize, const Math::CVector2i& screenSize)
    {
        (void)gameSize;
        (void)screenSize;
    }

    // Emits on the owner entity's own manager.
    template <typename M> void EmitOnOwner(unsigned long senderId, const M& message)
    {
        IMessageManager manager = mOwner.GetMessageManager();
        manager.EmitMessage(senderId, message);
    }

    Engine::Common::Vector<IRenderable> mRenderables;
    std::vector<CParticleEffectHandle> mParticleEffects;
    std::vector<CParticleEffectHandle> mAttachedParticleEffects;
    Engine::Common::StringId mViewport;
    std::vector<AnimationFinishedForRenderObject> mFinishWatches;
    bool mDestroyEntity = false;
    Math::CVector3f mLastPosition{0.0f, 0.0f, 0.0f};
    float mLastAngle = 0.0f;
    Math::CVector3f mLastScale{0.0f, 0.0f, 0.0f};

private:
    void OnMessage(unsigned long senderId, const Messages::EntityRenderEnable& message);
    void OnMessage(unsigned long senderId, const Messages::EntityRenderDisable& message);
    void OnMessage(unsigned long senderId, const Messages::RenderPlayAnimationForChildrenMessage& message);
    void OnMessage(unsigned long senderId, const Messages::RenderPlayAnimationMessage& message);
    void OnMessage(unsigned long senderId, const Messages::RenderStopAllAnimationsForChildrenMessage& message);
    void OnMessage(unsigned long senderId, const Messages::RenderKillParticles& message);
    void OnMessage(unsigned long senderId, const Messages::EventInvokedMessage& message);
    void OnMessage(unsigned long senderId, const Messages::SetAnimationEventsCondition& message);
    void OnMessage(unsigned long senderId, const Messages::UnsetAnimationEventsCondition& message);
    void OnMessage(unsigned long senderId, const Messages::SetTextForRenderObject& message);
    void OnMessage(unsigned long senderId, const Messages::SetLocalizedTextForRenderObject& message);
    void OnMessage(unsigned long senderId, const Messages::SetLocalizedTextParametersForRenderObject& message);
    void OnMessage(unsigned long senderId, const Messages::StopParticleEffects& message);
    void OnMessage(unsigned long senderId, const Messages::SetRenderObjectVisibility& message);
    void OnMessage(unsigned long senderId, const Messages::SetRenderObjectVertexColor& message);
    void OnMessage(unsigned long senderId, const Messages::SetRenderObjectVertexColorAlpha& message);
    void OnMessage(unsigned long senderId, const Messages::SetVertexColor& message);
    void OnMessage(unsigned long senderId, const Messages::SetVertexColorAlpha& message);
    void OnMessage(unsigned long senderId, const Messages::SetMaterialColor& message);
    void OnMessage(unsigned long senderId, const Messages::SetURLTexture& message);
    void OnMessage(unsigned long senderId, const Messages::URLTextureDownloaded& message);
    void OnMessage(unsigned long senderId, const Messages::SystemReload& message);
    void OnMessage(unsigned long senderId, const Messages::SystemScreenSizeChange& message);

    void SetRenderablesEnabled(bool enabled);
    // What a play or stop request acts on: with a live object, the object (for the empty child) or
    // its live child of that name; without one, every renderable's render object of that name, or
    // with wholeRenderables and the empty child every renderable itself. Returns the last object
    // acted on (empty when only whole renderables were).
    template <typename OnObject, typename OnRenderable = void (*)(IRenderable&)>
    Engine::Common::WeakPtr<IRenderObject> ForTargets(const Engine::Common::WeakPtr<IRenderObject>& object,
                                                      const Engine::Common::StringId& child, bool wholeRenderables,
                                                      OnObject onObject, OnRenderable onRenderable = nullptr)
    {
        Engine::Common::WeakPtr<IRenderObject> target;
        if (const Engine::Common::SharedPtr<IRenderObject> alive = object.lock())
        {
            const Engine::Common::SharedPtr<IRenderObject> chosen =
                child == Engine::Common::StringId::Empty ? alive : alive->GetChildObject(child).lock();
            if (chosen != nullptr)
            {
                onObject(*chosen);
                target = chosen;
            }
            return target;
        }
        for (IRenderable& renderable : mRenderables)
        {
            if (wholeRenderables && child == Engine::Common::StringId::Empty)
            {
                onRenderable(renderable);
            }
            else if (const Engine::Common::SharedPtr<IRenderObject> found = renderable.GetRenderObject(child).lock())
            {
                onObject(*found);
                target = found;
            }
        }
        return target;
    }
    void DispatchAnimationEvent(const Messages::EventInvokedMessage& message,
                                const Engine::Common::SharedPtr<IRenderObject>& source);
    void SpawnParticleSystem(const CSceneObjectAnimationData::CEventData& event,
                             const Engine::Common::SharedPtr<IRenderObject>& source);
    Engine::Common::SharedPtr<IRenderObject> Find(const RenderObjectFinder& finder) const;
};
} // namespace Engine::Framework
