#pragma once

#include "Common/SharedPtr.h"
#include "Common/String.h"
#include "Common/Vector.h"
#include "Framework/BaseImplementer.h"
#include "Framework/BaseInterface.h"
#include "Framework/IRenderObject.h"
#include "Framework/Implementation/ZelvaneWrapper/ZVWRenderObject.h"
#include "core/CAABB3D.h"
#include "core/CColorf.h"
#include "core/CSceneLoader.h"
#include "core/CString.h"
#include "core/CVector.h"
#include "core/CVector2i.h"
#include "core/CVector3f.h"
#include "core/ISceneObjectAnimationEventListener.h"

#include <memory>
#include <span>

class CSceneObject;
class CSceneObjectAnimation;
class CSceneObjectAnimations;
class CSceneObjectAnimationSystem;
class CSceneResources;

namespace Engine::Framework
{
class ComponentRender;
class IFrameworkStats;
class Renderable;

int intrusiveweak_ptr_add_ref(Renderable* renderable);
int intrusiveweak_ptr_release(Renderable* renderable);

// The value handle on a renderable; copies share it. Operations on an empty handle do nothing and
// answer false, empty pointers or zero.
class IRenderable : public BaseInterface<Renderable>
{
public:
    IRenderable() = default;
    explicit IRenderable(Renderable* renderable) : BaseInterface<Renderable>(renderable) {}

    // A new renderable loaded from the scene file (and the layout file, which may be null) on the
    // default layer, or on the given one.
    static IRenderable CreateFromScene(const char* scene, const char* layout);
    static IRenderable CreateFromScene(const char* scene, const char* layout, const Engine::Common::StringId& viewport);
    // A new renderable of the scene on the default layer (or on the given one), without layout,
    // that leaves out the objects of those names (see Renderable::CreateFromSceneDeferring).
    static IRenderable CreateFromSceneDeferring(const char* scene, const CVector<CStringId>& deferred);
    static IRenderable CreateFromSceneDeferring(const char* scene, const CVector<CStringId>& deferred,
                                                const Engine::Common::StringId& viewport);
    // The name ids of these object names, in order: the list a deferring load leaves out.
    static CVector<CStringId> NameIds(std::span<const char* const> names);

    Engine::Common::WeakPtr<IRenderObject> GetRenderObject(const Engine::Common::StringId& name) const;
    Engine::Common::WeakPtr<IRenderObject> GetRootRenderObject() const;
    bool CheckExistRenderObject(const Engine::Common::StringId& name) const;
    bool LoadDeferredObject(const Engine::Common::StringId& name);
    void LoadDeferredObjectsWithAnimation(const Engine::Common::StringId& animation);

    void SetEnabled(bool enabled);
    bool IsEnabled() const;
    void SetVisible(bool visible);
    void SetViewPort(const Engine::Common::StringId& viewport);
    void SetComponentRender(ComponentRender* component);

    bool IsPlayingForChildren(const Engine::Common::StringId& animation) const;
    void PlayForChildren(const Engine::Common::StringId& animation, float crossFade);
    void StopAllForChildren(float crossFade);
    void SetAnimatingDirty();

    void SetVertexColors(const CColorf& color);
    void SetVertexColorAlpha(float alpha);
    CAABB3D GetWorldBounds() const;

    void SetAnimationEventsCondition(const Engine::Common::StringId& condition);
    void UnsetAnimationEventsCondition(const Engine::Common::StringId& condition);

    // The empty id for an empty handle.
    Engine::Common::StringId GetName() const;
    void SystemReload();
    void ScreenSizeChanged();
    bool IsRootObjectUpdated() const;
    void UpdateRootTransform(const Math::CVector3f& position, const Math::CVector3f& scale, float angle);
    void Update(float delta);
    void DumpStatistics(IFrameworkStats& stats) const;

    Renderable* GetRenderable() const { return GetImplementation(); }
};

// One scene file (and optionally its layout file) loaded under a root node in a viewport layer:
// every loaded node is wrapped in a render object, the nodes with animations are stepped each
// frame while something plays, the layout is applied again when the screen changes, and the
// animation events of the tree become messages. While disabled or hidden the root is taken out of
// its layer.
class Renderable : public BaseImplementer<void>,
                   public ISceneObjectAnimationEventListener,
                   public ZelvaneWrapper::IRenderObjectOwner
{
public:
    // A frame longer than this (seconds) advances the animations by kLongFrameStep only.
    static constexpr float kLongFrameLimit = 0.1f;
    static constexpr float kLongFrameStep = 0.03f;

    struct CachedAnimations
    {
        CSceneObject* node = nullptr;
        // Null for a node that only has a bone animation.
        CSceneObjectAnimations* animations = nullptr;
    };

    Renderable();
    explicit Renderable(const Engine::Common::StringId& viewport);
    ~Renderable() override;

    // Loads the scene (and the layout, which may be null) into new resources under a new root.
    void CreateFromScene(const char* scene, const char* layout);
    // Loads the scene without layout, leaving out the objects of the given names (with their
    // subtrees) until they are asked for: hidden parts that only some copies of a scene ever show
    // then cost nothing in the others. Once loaded, an object and everything about the tree is as
    // a full load makes it: its place among its siblings, its render objects, its animations.
    void CreateFromSceneDeferring(const char* scene, const CVector<CStringId>& deferred);
    // Loads the left-out object of that name; false when there is none still left out.
    bool LoadDeferredObject(const Engine::Common::StringId& name);
    // Loads every left-out object whose subtree has an animation of that name, so that playing it
    // over the whole tree reaches all the objects a full load would have.
    void LoadDeferredObjectsWithAnimation(const Engine::Common::StringId& animation);
    int GetNumDeferredObjects() const;

    // The layout conditions for a layer of that projection size, the first one preferred.
    static CVector<CStringId> LayoutConditions(const Math::CVector2i& size);

    // IRenderObjectOwner.
    void MarkAnimationsDirty() override { mAnimatingDirty = true; }
    void UpdateAnimationsTransformation() override;
    void ApplyLayout() override;
    Engine::Common::StringId GetViewportName() const override { return mViewport; }
    Engine::Common::WeakPtr<IRenderObject> FindRenderObject(const CSceneObject* node) const override;

    // ISceneObjectAnimationEventListener. False: the event is handled here and goes no further up.
    bool OnAnimationEvent(const SAnimationEvent& event) override;

    // The render object of the first node of that name in the tree (the root included); empty
    // when none.
    Engine::Common::WeakPtr<IRenderObject> GetRenderObject(const Engine::Common::StringId& name) const;
    // The render object that wraps the node (a linear search); empty when none.
    Engine::Common::WeakPtr<IRenderObject> GetRenderObject(CSceneObject* node) const;
    // Marks the root as touched: whoever asks may move it.
    Engine::Common::WeakPtr<IRenderObject> GetRootRenderObject();
    bool CheckExistRenderObject(const Engine::Common::StringId& name) const;

    void SetEnabled(bool enabled);
    bool IsEnabled() const { return mEnabled; }
    void SetVisible(bool visible);
    bool IsVisible() const { return mVisible; }
    void SetViewPort(const Engine::Common::StringId& viewport);
    void SetComponentRender(ComponentRender* component) { mComponent = component; }
    ComponentRender* GetComponentRender() const { return mComponent; }

    bool IsPlayingForChildren(const Engine::Common::StringId& animation) const;
    void PlayForChildren(const Engine::Common::StringId& animation, float crossFade);
    void StopAllForChildren(float crossFade);
    void SetAnimatingDirty() { mAnimatingDirty = true; }
    bool IsAnimating() const { return mAnimating; }

    void SetVertexColors(const CColorf& color);
    void SetVertexColorAlpha(float alpha);
    CAABB3D GetWorldBounds() const;

    void SetAnimationEventsCondition(const Engine::Common::StringId& condition);
    void UnsetAnimationEventsCondition(const Engine::Common::StringId& condition);
    const CVector<CStringId>& GetAnimationEventsConditions() const { return mEventConditions; }

    const Engine::Common::StringId& GetName() const { return mName; }
    void SystemReload();
    void ScreenSizeChanged();
    bool IsRootObjectUpdated() const { return mRootTransformChanged; }
    void UpdateRootTransform(const Math::CVector3f& position, const Math::CVector3f& scale, float angle);
    // Steps the playing animations (nothing while disabled, hidden or idle).
    void Update(float delta);
    void DumpStatistics(IFrameworkStats& stats) const;

    CSceneObject* GetRoot() const { return mRoot.get(); }
    bool IsDetached() const { return mDetachedParent != nullptr; }
    int GetNumRenderObjects() const { return static_cast<int>(mRenderObjects.size()); }
    int GetNumCachedAnimations() const { return static_cast<int>(mCachedAnimations.size()); }
    const Engine::Common::Vector<CachedAnimations>& GetCachedAnimations() const { return mCachedAnimations; }
    const Engine::Common::Vector<Engine::Common::SharedPtr<IRenderObject>>& GetRenderObjects() const
    {
        return mRenderObjects;
    }

protected:
    void BaseImplementerDestroy() override;

private:
    void ReleaseTree();
    void StopListening();
    void Load(const char* scene, const char* layout, const CVector<CStringId>* deferred);
    bool LoadDeferredAt(int index);
    void UpdateAttachment();
    // Lists the instances an update may change; true when one of them plays or waits.
    bool ListStepping();

    std::unique_ptr<CSceneObject> mRoot;
    Engine::Common::SharedPtr<IRenderObject> mRootRenderObject;
    Engine::Common::SharedPtr<CSceneResources> mResources;
    Engine::Common::StringId mName;
    // Sorted by the address of the wrapped scene object.
    Engine::Common::Vector<Engine::Common::SharedPtr<IRenderObject>> mRenderObjects;
    CString mLayoutFile;
    CString mSceneFile;
    // The names a deferring load leaves out, and what it left out.
    CVector<CStringId> mDeferredNames;
    CSceneLoader::SDeferredScene mDeferred;
    ComponentRender* mComponent = nullptr;
    Engine::Common::Vector<CachedAnimations> mCachedAnimations;
    // The instances of the cached nodes that an update may change, in the order of the nodes and of
    // their instances (the order their events are reported in); rebuilt whenever the animations were
    // marked dirty, and an instance leaves once it is idle.
    Engine::Common::Vector<CSceneObjectAnimation*> mStepping;
    Engine::Common::StringId mViewport;
    CVector<CStringId> mEventConditions;
    CSceneObject* mDetachedParent = nullptr;
    // The layer root that the detached parent is (empty when it is none): the root goes back under
    // the parent only while that layer lives.
    Engine::Common::WeakPtr<CSceneObject> mDetachedLayer;
    // The animation system the tree's listener is registered with.
    CSceneObjectAnimationSystem* mListeningTo = nullptr;
    bool mHasLayout = false;
    bool mVisible = true;
    bool mEnabled = true;
    bool mRootTransformChanged = true;
    bool mAnimatingDirty = true;
    bool mAnimating = false;
};
} // namespace Engine::Framework
