/*
 * Builds a tree of scene nodes from a scene file, hangs it under a viewport's layer and steps its
 * animations. IRenderable is a handle that forwards calls to a Renderable, which owns the root
 * node, the loaded resources and one render object per loaded node. Loading must come first, since
 * the tree, the address-sorted render object list and the list of animated nodes are made there.
 * After that, play and stop calls mark the animations dirty, Update steps those that can change,
 * and events from the animation system come back through OnAnimationEvent. Visibility and enabling
 * work by taking the root out of its layer and putting it back.
 */
#include "Render/Renderable.h"

#include "Common/UniqueId.h"
#include "Framework/Application.h"
#include "Framework/FrameworkStats.h"
#include "Framework/Implementation/ZelvaneWrapper/RenderMng.h"
#include "Framework/Implementation/ZelvaneWrapper/ZVWResourceMng.h"
#include "Framework/Messages/ComponentRenderMessages.h"
#include "Render/ComponentRender.h"
#include "core/CSceneObject.h"
#include "core/CSceneObjectAnimation.h"
#include "core/CSceneObjectAnimationData.h"
#include "core/CSceneObjectAnimationSystem.h"
#include "core/CSceneObjectAnimations.h"
#include "core/CSceneObjectLayouts.h"
#include "core/CSceneLoader.h"
#include "core/CSceneResources.h"

#include <algorithm>
#include <cmath>
#include <functional>

namespace Engine::Framework
{
using Engine::Common::SharedPtr;
using Engine::Common::StringId;
using Engine::Common::WeakPtr;
using ZelvaneWrapper::RenderMng;
using ZelvaneWrapper::ZVWRenderObject;
using ZelvaneWrapper::ZVWResourceMng;

// The cast selects the overload for the base class. Without it the call would resolve to this same
// function and recurse without end. The release function below relies on the same cast.
int intrusiveweak_ptr_add_ref(Renderable* renderable)
{
    return intrusiveweak_ptr_add_ref(static_cast<BaseImplementer<void>*>(renderable));
}

int intrusiveweak_ptr_release(Renderable* renderable)
{
    return intrusiveweak_ptr_release(static_cast<BaseImplementer<void>*>(renderable));
}

namespace
{
constexpr StringId kDefaultLayer("DEFAULT_LAYER");
constexpr CStringId kOnCondition("OnCondition");

WeakPtr<CSceneObject> LayerRootHandle(const StringId& viewport)
{
    const RenderMng* render = RenderMng::Get();
    return render != nullptr ? render->GetRoot(viewport) : WeakPtr<CSceneObject>();
}

// The shared pointer from lock() is gone when this returns, so the result does not keep the layer
// alive. Use it at once, and keep the weak handle from LayerRootHandle when the layer must be
// recognised later.
CSceneObject* LayerRoot(const StringId& viewport)
{
    return LayerRootHandle(viewport).lock().get();
}

CSceneObjectAnimationSystem* AnimationSystem()
{
    const RenderMng* render = RenderMng::Get();
    return render != nullptr ? render->GetAnimationSystem() : nullptr;
}

const CSceneObject* NodeOf(const SharedPtr<IRenderObject>& object)
{
    return static_cast<const ZVWRenderObject*>(object.get())->GetSceneObject();
}

// The first render object whose node is not below node in address order.
Engine::Common::Vector<SharedPtr<IRenderObject>>::const_iterator
LowerBound(const Engine::Common::Vector<SharedPtr<IRenderObject>>& objects, const CSceneObject* node)
{
    // The binary search needs the list sorted by node address with the same std::less, which gives
    // a total order even for pointers to unrelated objects. A node that is absent yields its next
    // higher neighbour or end(), so callers have to check what they got.
    return std::lower_bound(objects.begin(), objects.end(), node,
                            [](const SharedPtr<IRenderObject>& object, const CSceneObject* key)
                            { return std::less<const CSceneObject*>()(NodeOf(object), key); });
}

bool IsTabletSize(const Math::CVector2i& size)
{
    // Only the first test looks at both sides. A width of 2048 matches with any height, and a
    // height of 1536 matches with any width, so 2048 by 1000 counts as a tablet too.
    return (size.x == 1024 && size.y == 768) || size.x == 2048 || size.y == 1536;
}

// Poses one node and then its whole subtree. Each pass starts again from the base transformation,
// so blended clips do not pile up from call to call. A node set to never visible keeps its old
// pose, but its children are still visited.
void ApplyTransformations(CSceneObject* node, CSceneObjectAnimationSystem* system)
{
    CSceneObjectAnimations* animations = node->GetComponent<CSceneObjectAnimations>();
    if (animations != nullptr && node->GetVisibility() != CSceneObject::EVisibility_Never)
    {
        // The node's own transformation is the one its matrices come from; the base pose stays.
        CTransformation& own = node->GetOwnTransformation();
        if (own != animations->GetBaseTransformation())
        {
            own = animations->GetBaseTransformation();
            own.SetDirty(true);
        }
        for (CSceneObjectAnimation* animation : animations->GetAnimations())
        {
            // Weight and fade multiply, so a weight of 0.5 at a fade of 0.5 blends the clip in at
            // 0.25. A product of zero or less is skipped, and without an animation system every
            // clip is skipped, which leaves the node at its base pose.
            const float weight = animation->GetWeight() * animation->GetFade();
            if (weight <= 0.0f || system == nullptr)
            {
                continue;
            }
            if (const CSceneObjectAnimationData* clip = system->GetAnimationData(animation->GetAnimationDataId()))
            {
                clip->ApplyTransformation(own, weight, animation->GetAnimation().GetTime());
            }
        }
    }
    for (CSceneObject* child : node->GetChildren())
    {
        ApplyTransformations(child, system);
    }
}
} // namespace

// The handle.
IRenderable IRenderable::CreateFromScene(const char* scene, const char* layout)
{
    return CreateFromScene(scene, layout, kDefaultLayer);
}

IRenderable IRenderable::CreateFromScene(const char* scene, const char* layout, const StringId& viewport)
{
    // The new handle surely has an implementation, so the next call goes through without the null
    // test that the forwarding methods below make.
    IRenderable handle(new Renderable(viewport));
    handle.GetImplementation()->CreateFromScene(scene, layout);
    return handle;
}

IRenderable IRenderable::CreateFromSceneDeferring(const char* scene, const CVector<CStringId>& deferred)
{
    return CreateFromSceneDeferring(scene, deferred, kDefaultLayer);
}

IRenderable IRenderable::CreateFromSceneDeferring(const char* scene, const CVector<CStringId>& deferred,
                                                  const StringId& viewport)
{
    IRenderable handle(new Renderable(viewport));
    handle.GetImplementation()->CreateFromSceneDeferring(scene, deferred);
    return handle;
}

// Order and duplicates are kept. An empty span gives an empty list, and a renderable created with
// an empty list loads its whole scene at once.
CVector<CStringId> IRenderable::NameIds(std::span<const char* const> names)
{
    CVector<CStringId> ids;
    for (const char* name : names)
    {
        ids.PushBack(CStringId(name));
    }
    return ids;
}

// This and the forwarding methods after it accept a handle without an implementation: commands
// then do nothing, and queries answer false, an empty weak pointer, default bounds or the empty
// name.
bool IRenderable::LoadDeferredObject(const StringId& name)
{
    Renderable* renderable = GetImplementation();
    return renderable != nullptr && renderable->LoadDeferredObject(name);
}

void IRenderable::LoadDeferredObjectsWithAnimation(const StringId& animation)
{
    if (Renderable* renderable = GetImplementation())
    {
        renderable->LoadDeferredObjectsWithAnimation(animation);
    }
}

WeakPtr<IRenderObject> IRenderable::GetRenderObject(const StringId& name) const
{
    const Renderable* renderable = GetImplementation();
    return renderable != nullptr ? renderable->GetRenderObject(name) : WeakPtr<IRenderObject>();
}

WeakPtr<IRenderObject> IRenderable::GetRootRenderObject() const
{
    // The implementation is taken as non-const even though this method is const, because asking
    // for the root object marks the root transform as changed.
    Renderable* renderable = GetImplementation();
    return renderable != nullptr ? renderable->GetRootRenderObject() : WeakPtr<IRenderObject>();
}

bool IRenderable::CheckExistRenderObject(const StringId& name) const
{
    const Renderable* renderable = GetImplementation();
    return renderable != nullptr && renderable->CheckExistRenderObject(name);
}

void IRenderable::SetEnabled(bool enabled)
{
    if (Renderable* renderable = GetImplementation())
    {
        renderable->SetEnabled(enabled);
    }
}

bool IRenderable::IsEnabled() const
{
    const Renderable* renderable = GetImplementation();
    return renderable != nullptr && renderable->IsEnabled();
}

void IRenderable::SetVisible(bool visible)
{
    if (Renderable* renderable = GetImplementation())
    {
        renderable->SetVisible(visible);
    }
}

void IRenderable::SetViewPort(const StringId& viewport)
{
    if (Renderable* renderable = GetImplementation())
    {
        renderable->SetViewPort(viewport);
    }
}

void IRenderable::SetComponentRender(ComponentRender* component)
{
    if (Renderable* renderable = GetImplementation())
    {
        renderable->SetComponentRender(component);
    }
}

bool IRenderable::IsPlayingForChildren(const StringId& animation) const
{
    const Renderable* renderable = GetImplementation();
    return renderable != nullptr && renderable->IsPlayingForChildren(animation);
}

void IRenderable::PlayForChildren(const StringId& animation, float crossFade)
{
    if (Renderable* renderable = GetImplementation())
    {
        renderable->PlayForChildren(animation, crossFade);
    }
}

void IRenderable::StopAllForChildren(float crossFade)
{
    if (Renderable* renderable = GetImplementation())
    {
        renderable->StopAllForChildren(crossFade);
    }
}

void IRenderable::SetAnimatingDirty()
{
    if (Renderable* renderable = GetImplementation())
    {
        renderable->SetAnimatingDirty();
    }
}

void IRenderable::SetVertexColors(const CColorf& color)
{
    if (Renderable* renderable = GetImplementation())
    {
        renderable->SetVertexColors(color);
    }
}

void IRenderable::SetVertexColorAlpha(float alpha)
{
    if (Renderable* renderable = GetImplementation())
    {
        renderable->SetVertexColorAlpha(alpha);
    }
}

CAABB3D IRenderable::GetWorldBounds() const
{
    const Renderable* renderable = GetImplementation();
    return renderable != nullptr ? renderable->GetWorldBounds() : CAABB3D();
}

void IRenderable::SetAnimationEventsCondition(const StringId& condition)
{
    if (Renderable* renderable = GetImplementation())
    {
        renderable->SetAnimationEventsCondition(condition);
    }
}

void IRenderable::UnsetAnimationEventsCondition(const StringId& condition)
{
    if (Renderable* renderable = GetImplementation())
    {
        renderable->UnsetAnimationEventsCondition(condition);
    }
}

StringId IRenderable::GetName() const
{
    const Renderable* renderable = GetImplementation();
    return renderable != nullptr ? renderable->GetName() : StringId::Empty;
}

void IRenderable::SystemReload()
{
    if (Renderable* renderable = GetImplementation())
    {
        renderable->SystemReload();
    }
}

void IRenderable::ScreenSizeChanged()
{
    if (Renderable* renderable = GetImplementation())
    {
        renderable->ScreenSizeChanged();
    }
}

bool IRenderable::IsRootObjectUpdated() const
{
    const Renderable* renderable = GetImplementation();
    return renderable != nullptr && renderable->IsRootObjectUpdated();
}

void IRenderable::UpdateRootTransform(const Math::CVector3f& position, const Math::CVector3f& scale, float angle)
{
    if (Renderable* renderable = GetImplementation())
    {
        renderable->UpdateRootTransform(position, scale, angle);
    }
}

void IRenderable::Update(float delta)
{
    if (Renderable* renderable = GetImplementation())
    {
        renderable->Update(delta);
    }
}

void IRenderable::DumpStatistics(IFrameworkStats& stats) const
{
    if (const Renderable* renderable = GetImplementation())
    {
        renderable->DumpStatistics(stats);
    }
}

// The implementation.
Renderable::Renderable() : Renderable(kDefaultLayer) {}

// Sets only the name and the viewport; there is no root node until one of the create methods has
// run. The unique name is given to the root on each load, so it stays the same across a reload.
Renderable::Renderable(const StringId& viewport) : mName(Engine::Common::CreateUniqueStringId()), mViewport(viewport)
{
}

Renderable::~Renderable()
{
    // A renderable torn down already has released all of this.
    StopListening();
    ReleaseTree();
}

// Gives up the tree while the object itself may live on. Afterwards mRoot is empty, which the
// methods working on the tree test for, and the cleared component can no longer be handed an
// event.
void Renderable::BaseImplementerDestroy()
{
    StopListening();
    ReleaseTree();
    mHasLayout = false;
    mComponent = nullptr;
}

void Renderable::StopListening()
{
    // The remembered system is called only if it is still the current one. If the render manager
    // was replaced, the old pointer may dangle, so it is compared and dropped but not
    // dereferenced.
    if (mListeningTo != nullptr && mListeningTo == AnimationSystem())
    {
        mListeningTo->RemoveAnimationListener(this);
    }
    mListeningTo = nullptr;
}

void Renderable::ReleaseTree()
{
    // Render objects, cached animations and the stepping list refer to nodes and animations by
    // plain pointer, so they are emptied before the resources that own those nodes go away.
    mRenderObjects.clear();
    mCachedAnimations.clear();
    mDeferred = CSceneLoader::SDeferredScene();
    mStepping.clear();
    mEventConditions = CVector<CStringId>();
    mDetachedParent = nullptr;
    // The resources destroy every loaded node, each leaving the tree; then the root leaves its layer.
    mResources.reset();
    mRootRenderObject.reset();
    mRoot.reset();
}

void Renderable::CreateFromScene(const char* scene, const char* layout)
{
    // Forgetting the names matters for SystemReload, which passes this list to Load again: an
    // empty list makes the reload bring in the whole scene.
    mDeferredNames = CVector<CStringId>();
    Load(scene, layout, nullptr);
}

void Renderable::CreateFromSceneDeferring(const char* scene, const CVector<CStringId>& deferred)
{
    // The names are stored in the member, and the member is what Load receives, because a later
    // SystemReload needs them after the caller's list is gone.
    mDeferredNames = deferred;
    Load(scene, nullptr, &mDeferredNames);
}

// Replaces whatever was loaded before: listening stops and the old lists are emptied first, then
// come new resources, a new root, the render objects, the listener, the sort and the layout. With
// no scene loader or a null scene the result is a renderable with just a root node.
void Renderable::Load(const char* scene, const char* layout, const CVector<CStringId>* deferred)
{
    StopListening();
    mRenderObjects.clear();
    mCachedAnimations.clear();
    mDeferred = CSceneLoader::SDeferredScene();
    mStepping.clear();

    mResources.reset(new CSceneResources());
    mSceneFile = scene;
    CSceneLoader* loader = ZVWResourceMng::m_Instance != nullptr ? ZVWResourceMng::m_Instance->GetSceneLoader() : nullptr;
    if (loader != nullptr && scene != nullptr)
    {
        // An empty list takes the plain path, the same as no list. SystemReload depends on this,
        // as it passes its list whether or not anything was deferred.
        if (deferred != nullptr && !deferred->IsEmpty())
        {
            loader->LoadDeferring(*mResources, scene, nullptr, *deferred, mDeferred);
        }
        else
        {
            loader->Load(*mResources, scene, nullptr);
        }
    }

    // The renderable keeps what the load made for its whole life.
    mResources->ShrinkToSize();

    // The root's render object wraps the old root node, so it goes before that node is replaced.
    // The new root starts under its layer, which is why the remembered detached parent is cleared
    // as well.
    mRootRenderObject.reset();
    mRoot.reset(new CSceneObject(LayerRoot(mViewport)));
    mRoot->SetName(mName);
    mDetachedParent = nullptr;
    mRootRenderObject.reset(new ZVWRenderObject(this, mRoot.get(), mResources));
    mVisible = mRoot->GetVisibility() == CSceneObject::EVisibility_Inherit ||
               mRoot->GetVisibility() == CSceneObject::EVisibility_Always;

    // One render object per node: the list is made at its size (the boards keep hundreds of
    // renderables, and doubling leaves a list up to half empty).
    mRenderObjects.reserve(static_cast<std::size_t>(mResources->GetSceneObjects().GetSize()));
    for (CSceneObject* node : mResources->GetSceneObjects())
    {
        // Only the top nodes of the scene lack a parent here. They go under the root, while the
        // others already hang below them and must keep their place.
        if (node->GetParent() == nullptr)
        {
            mRoot->AddSceneObject(node);
        }
        mRenderObjects.push_back(SharedPtr<IRenderObject>(new ZVWRenderObject(this, node, mResources)));
        if (CSceneObjectAnimations* animations = node->GetComponent<CSceneObjectAnimations>())
        {
            mCachedAnimations.push_back(CachedAnimations{node, animations});
        }
        else if (node->GetBoneAnimation() != nullptr)
        {
            // A node with only a bone animation is listed with a null animations pointer. It
            // counts in the statistics, but each loop that steps animations has to skip it.
            mCachedAnimations.push_back(CachedAnimations{node, nullptr});
        }
    }

    if (CSceneObjectAnimationSystem* system = AnimationSystem())
    {
        system->AddAnimationListener(this, mRoot.get());
        mListeningTo = system;
    }

    // Render objects were appended in load order, and the lookups through LowerBound work only
    // once they are sorted by node address. The cached animations were filled before this and keep
    // the load order.
    std::sort(mRenderObjects.begin(), mRenderObjects.end(),
              [](const SharedPtr<IRenderObject>& a, const SharedPtr<IRenderObject>& b)
              { return std::less<const CSceneObject*>()(NodeOf(a), NodeOf(b)); });

    if (layout != nullptr && layout[0] != 0)
    {
        mHasLayout = true;
        mLayoutFile = layout;
        ApplyLayout();
    }
    // Layout comes first, then the animation poses, then the node update, so that the update sees
    // the result of both. ScreenSizeChanged keeps the same order.
    UpdateAnimationsTransformation();
    mRoot->Update(true);
    mAnimatingDirty = true;
}

// Takes the first entry of that name which is not loaded yet. False covers an unknown name, an
// object that is loaded already and a load that failed.
bool Renderable::LoadDeferredObject(const StringId& name)
{
    for (int i = 0; i < mDeferred.GetSize(); ++i)
    {
        if (!mDeferred.IsLoaded(i) && mDeferred.At(i).mName == name)
        {
            return LoadDeferredAt(i);
        }
    }
    return false;
}

void Renderable::LoadDeferredObjectsWithAnimation(const StringId& animation)
{
    for (int i = 0; i < mDeferred.GetSize(); ++i)
    {
        const CSceneLoader::SDeferredObject& object = mDeferred.At(i);
        // Entries without an animation list are passed over. The result of each load is ignored,
        // so one object that fails does not keep the rest from loading.
        if (!mDeferred.IsLoaded(i) && object.mAnimations && object.mAnimations->Find(animation) >= 0)
        {
            LoadDeferredAt(i);
        }
    }
}

int Renderable::GetNumDeferredObjects() const
{
    int count = 0;
    for (int i = 0; i < mDeferred.GetSize(); ++i)
    {
        count += mDeferred.IsLoaded(i) ? 0 : 1;
    }
    return count;
}

bool Renderable::LoadDeferredAt(int index)
{
    CSceneLoader* loader = ZVWResourceMng::m_Instance != nullptr ? ZVWResourceMng::m_Instance->GetSceneLoader() : nullptr;
    if (loader == nullptr || !mResources || !mRoot)
    {
        return false;
    }
    // New nodes are appended behind the existing ones, so the old count marks where they begin.
    // With 10 nodes before and 13 after, indices 10, 11 and 12 get render objects.
    const int before = mResources->GetSceneObjects().GetSize();
    CSceneObject* loaded = loader->LoadDeferred(*mResources, mDeferred, index);
    if (loaded == nullptr)
    {
        return false;
    }
    const CVector<CSceneObject*>& nodes = mResources->GetSceneObjects();
    for (int i = before; i < nodes.GetSize(); ++i)
    {
        // The place is searched again for each node, because every insert shifts the list.
        // Inserting there keeps the address order without another full sort.
        const auto place = LowerBound(mRenderObjects, nodes[i]);
        mRenderObjects.insert(place, SharedPtr<IRenderObject>(new ZVWRenderObject(this, nodes[i], mResources)));
    }
    // The animated nodes in the order a full load lists them: the tree's own nodes, depth first.
    mCachedAnimations.clear();
    std::function<void(CSceneObject*)> collect = [&](CSceneObject* node)
    {
        const auto found = LowerBound(mRenderObjects, node);
        // A node that hangs in the tree but has no render object of this renderable is not listed,
        // yet its children are still searched.
        if (found != mRenderObjects.end() && NodeOf(*found) == node)
        {
            if (CSceneObjectAnimations* animations = node->GetComponent<CSceneObjectAnimations>())
            {
                mCachedAnimations.push_back(CachedAnimations{node, animations});
            }
            else if (node->GetBoneAnimation() != nullptr)
            {
                mCachedAnimations.push_back(CachedAnimations{node, nullptr});
            }
        }
        for (CSceneObject* child : node->GetChildren())
        {
            collect(child);
        }
    };
    for (CSceneObject* child : mRoot->GetChildren())
    {
        collect(child);
    }
    // Only the new subtree needs a pose, the rest keeps its own. The dirty mark then makes the
    // next Update rebuild the stepping list, so that it takes in the new animations.
    ApplyTransformations(loaded, AnimationSystem());
    mRoot->Update(true);
    mAnimatingDirty = true;
    return true;
}

// Lists the matching orientation before the other one, and tablet names before the plain ones. A
// size of 1024 by 768 gives Landscape_iPad, Portrait_iPad, Landscape, Portrait, while 1920 by 1080
// gives Landscape, Portrait. A square size counts as portrait.
CVector<CStringId> Renderable::LayoutConditions(const Math::CVector2i& size)
{
    CVector<CStringId> conditions;
    const bool tablet = IsTabletSize(size);
    const CStringId landscapeTablet("Landscape_iPad");
    const CStringId portraitTablet("Portrait_iPad");
    const CStringId landscape("Landscape");
    const CStringId portrait("Portrait");
    if (size.y < size.x)
    {
        if (tablet)
        {
            conditions.PushBack(landscapeTablet);
            conditions.PushBack(portraitTablet);
        }
        conditions.PushBack(landscape);
        conditions.PushBack(portrait);
    }
    else
    {
        if (tablet)
        {
            conditions.PushBack(portraitTablet);
            conditions.PushBack(landscapeTablet);
        }
        conditions.PushBack(portrait);
        conditions.PushBack(landscape);
    }
    return conditions;
}

void Renderable::ApplyLayout()
{
    if (!mHasLayout || mLayoutFile.GetSize() == 0 || !mRoot)
    {
        return;
    }
    const RenderMng* render = RenderMng::Get();
    // Without a render manager the size falls back to 1 by 1, which is square and therefore puts
    // Portrait first.
    const Math::CVector2i size = render != nullptr ? render->GetProjectionSize(mViewport) : Math::CVector2i(1, 1);
    CSceneObjectLayouts layouts;
    // The layout is requested again on every call. If it cannot be loaded, the tree stays as it
    // was.
    if (ZVWResourceMng::m_Instance == nullptr || !ZVWResourceMng::m_Instance->LoadLayout(&layouts, mLayoutFile.GetText()))
    {
        return;
    }
    layouts.ApplyLayouts(mRoot.get(), Math::CVector2f(static_cast<float>(size.x), static_cast<float>(size.y)),
                         LayoutConditions(size));
}

void Renderable::UpdateAnimationsTransformation()
{
    if (mRoot)
    {
        ApplyTransformations(mRoot.get(), AnimationSystem());
    }
}

// The equality test is needed because the search returns a neighbour for a missing node. With
// nodes at 0x10 and 0x30, a search for 0x20 lands on 0x30 and must give an empty result. The root
// is not in the list, so it also yields an empty result.
WeakPtr<IRenderObject> Renderable::FindRenderObject(const CSceneObject* node) const
{
    const auto found = LowerBound(mRenderObjects, node);
    return found != mRenderObjects.end() && NodeOf(*found) == node ? WeakPtr<IRenderObject>(*found)
                                                                   : WeakPtr<IRenderObject>();
}

WeakPtr<IRenderObject> Renderable::GetRenderObject(const StringId& name) const
{
    CSceneObject* node = mRoot ? mRoot->Find(name) : nullptr;
    if (node == nullptr)
    {
        return WeakPtr<IRenderObject>();
    }
    const auto found = LowerBound(mRenderObjects, node);
    return found != mRenderObjects.end() && (*found)->GetName() == name ? WeakPtr<IRenderObject>(*found)
                                                                        : WeakPtr<IRenderObject>();
}

// Walks the whole list and compares nodes directly, so unlike the lookups above it does not depend
// on the address order, at the price of linear time.
WeakPtr<IRenderObject> Renderable::GetRenderObject(CSceneObject* node) const
{
    for (const SharedPtr<IRenderObject>& object : mRenderObjects)
    {
        if (NodeOf(object) == node)
        {
            return object;
        }
    }
    return WeakPtr<IRenderObject>();
}

WeakPtr<IRenderObject> Renderable::GetRootRenderObject()
{
    // The caller may move the root through the object it receives, so the transform counts as
    // changed from here until UpdateRootTransform clears the flag.
    mRootTransformChanged = true;
    return mRootRenderObject;
}

bool Renderable::CheckExistRenderObject(const StringId& name) const
{
    return !GetRenderObject(name).expired();
}

// A root that is detached stays detached: only the remembered parent and its handle move to the
// new layer, and UpdateAttachment attaches it there later. If the layer does not exist, the root
// stays where it is though mViewport changes. The layout is applied again because its size comes
// from the viewport.
void Renderable::SetViewPort(const StringId& viewport)
{
    mRootTransformChanged = true;
    mViewport = viewport;
    if (CSceneObject* layer = LayerRoot(viewport); layer != nullptr && mRoot)
    {
        if (mDetachedParent != nullptr)
        {
            mDetachedParent = layer;
            mDetachedLayer = LayerRootHandle(viewport);
        }
        else
        {
            layer->AddSceneObject(mRoot.get());
        }
    }
    ApplyLayout();
}

void Renderable::SetEnabled(bool enabled)
{
    mRootTransformChanged = true;
    mEnabled = enabled;
    UpdateAttachment();
}

void Renderable::SetVisible(bool visible)
{
    mRootTransformChanged = true;
    mVisible = visible;
    UpdateAttachment();
}

// The root hangs in its layer only while both flags are true. After SetVisible(false) and
// SetEnabled(false), a SetVisible(true) alone leaves it detached, since mEnabled is still false.
void Renderable::UpdateAttachment()
{
    if (!mRoot)
    {
        return;
    }
    if (mEnabled && mVisible)
    {
        if (mDetachedParent != nullptr)
        {
            // Back under the remembered parent, also when the renderable was meanwhile moved to a
            // layer that does not exist; a layer that is gone (the render manager was replaced)
            // takes nothing.
            const SharedPtr<CSceneObject> layer = mDetachedLayer.lock();
            // The raw parent pointer may dangle by now, so it is used only for comparison and the
            // call goes through the locked handle.
            if (layer != nullptr && layer.get() == mDetachedParent)
            {
                layer->AddSceneObject(mRoot.get());
            }
            mDetachedParent = nullptr;
            mDetachedLayer.reset();
        }
        mRoot->SetVisibility(CSceneObject::EVisibility_Inherit);
    }
    else
    {
        // Only the first change to hidden or disabled records the parent. A second one finds the
        // parent already remembered and must not overwrite it, since the root has no parent at
        // that point.
        if (mDetachedParent == nullptr && mRoot->GetParent() != nullptr)
        {
            mDetachedParent = mRoot->GetParent();
            const WeakPtr<CSceneObject> layer = LayerRootHandle(mViewport);
            // The handle is kept only if the parent is the layer of the current viewport. Under
            // some other parent it stays empty, and the attaching branch above then has nothing to
            // attach to.
            mDetachedLayer = layer.lock().get() == mDetachedParent ? layer : WeakPtr<CSceneObject>();
            mRoot->RemoveFromParent();
        }
        mRoot->SetVisibility(CSceneObject::EVisibility_Never);
    }
}

bool Renderable::IsPlayingForChildren(const StringId& animation) const
{
    return mRoot && CSceneObjectAnimations::IsPlayingForChildren(mRoot.get(), animation);
}

void Renderable::PlayForChildren(const StringId& animation, float crossFade)
{
    if (mRoot)
    {
        CSceneObjectAnimations::PlayForChildren(mRoot.get(), animation, crossFade);
    }
    // Update steps only the instances in its list, and idle ones have been dropped from it.
    // Without this mark an animation started here might not advance.
    mAnimatingDirty = true;
}

void Renderable::StopAllForChildren(float crossFade)
{
    if (mRoot)
    {
        CSceneObjectAnimations::StopAllForChildren(mRoot.get(), crossFade);
    }
    mAnimatingDirty = true;
}

void Renderable::SetVertexColors(const CColorf& color)
{
    if (mRootRenderObject)
    {
        mRootRenderObject->SetVertexColors(color, true);
    }
}

void Renderable::SetVertexColorAlpha(float alpha)
{
    if (mRootRenderObject)
    {
        mRootRenderObject->SetVertexColorAlpha(alpha, true);
    }
}

CAABB3D Renderable::GetWorldBounds() const
{
    return mRootRenderObject ? mRootRenderObject->GetWorldBoundsRecursive() : CAABB3D();
}

void Renderable::SetAnimationEventsCondition(const StringId& condition)
{
    // Each condition is held once however often it is set, so a single unset is enough to remove
    // it.
    if (mEventConditions.Find(condition) < 0)
    {
        mEventConditions.PushBack(condition);
    }
}

void Renderable::UnsetAnimationEventsCondition(const StringId& condition)
{
    const int index = mEventConditions.Find(condition);
    if (index >= 0)
    {
        mEventConditions.RemoveAt(index);
    }
}

// Builds the tree again from the remembered files. Objects that were loaded on demand are deferred
// again, and the event conditions are gone until they are set anew.
void Renderable::SystemReload()
{
    mRenderObjects.clear();
    mCachedAnimations.clear();
    mStepping.clear();
    mDetachedParent = nullptr;
    mEventConditions = CVector<CStringId>();
    if (ZVWResourceMng::m_Instance != nullptr)
    {
        ZVWResourceMng::m_Instance->ClearSceneLoaderCache();
    }
    // Load assigns its arguments to mSceneFile and mLayoutFile. The copies keep the text alive and
    // unchanged while those members are being overwritten.
    const CString scene = mSceneFile;
    const CString layout = mLayoutFile;
    Load(scene.GetText(), mHasLayout ? layout.GetText() : nullptr, &mDeferredNames);
}

void Renderable::ScreenSizeChanged()
{
    if (!mHasLayout || !mRoot)
    {
        return;
    }
    ApplyLayout();
    UpdateAnimationsTransformation();
    mRoot->Update(true);
}

void Renderable::UpdateRootTransform(const Math::CVector3f& position, const Math::CVector3f& scale, float angle)
{
    // The flag is cleared even if there is no root to move.
    mRootTransformChanged = false;
    if (!mRoot)
    {
        return;
    }
    CTransformation& transformation = mRoot->GetTransformation();
    transformation.SetTranslation(position);
    transformation.SetScale(scale);
    // The angle is in radians and turns about the z axis; a quaternion takes half of it. An angle
    // of 0 gives (1, 0, 0, 0), and a half turn of pi gives (0, 0, 0, 1).
    transformation.SetRotation(Math::CQuaternion(std::cos(angle / 2.0f), 0.0f, 0.0f, std::sin(angle / 2.0f)));
    transformation.SetDirty(true);
}

// Keeps two answers apart: the list takes every instance that is not idle, while the result says
// whether any instance is active. If none is active the result is false even with a filled list,
// and Update then steps nothing.
bool Renderable::ListStepping()
{
    bool active = false;
    mStepping.clear();
    for (const CachedAnimations& cached : mCachedAnimations)
    {
        if (cached.animations == nullptr)
        {
            continue;
        }
        for (CSceneObjectAnimation* animation : cached.animations->GetAnimations())
        {
            active = active || animation->IsActive();
            if (!animation->IsIdle())
            {
                mStepping.push_back(animation);
            }
        }
    }
    return active;
}

// A disabled or invisible renderable returns before anything else, so its animations stand still
// and a pending dirty mark waits until it is shown again.
void Renderable::Update(float delta)
{
    if (!mEnabled || !mVisible)
    {
        return;
    }
    if (mAnimatingDirty)
    {
        // Something was played or stopped: list again every instance an update may change. An idle
        // instance only changes when it is played or stopped, which marks the animations dirty.
        mAnimating = ListStepping();
        mAnimatingDirty = false;
    }
    if (!mAnimating)
    {
        return;
    }
    // Positive infinity exceeds the limit and becomes the fixed long-frame step. NaN fails every
    // comparison and negative infinity is not above the limit, so both pass through and are caught
    // by the test below.
    const float step = delta > kLongFrameLimit ? kLongFrameStep : delta;
    if (!std::isfinite(step))
    {
        // A broken step changes even idle fades: every instance takes it.
        for (const CachedAnimations& cached : mCachedAnimations)
        {
            if (cached.animations != nullptr)
            {
                const CVector<CSceneObjectAnimation*> animations = cached.animations->GetAnimations();
                for (CSceneObjectAnimation* animation : animations)
                {
                    animation->Update(step);
                }
            }
        }
        // The steps may have changed which instances are idle, so the list is made again. Its
        // result is not used, and mAnimating stays true.
        ListStepping();
        return;
    }
    // Stepping only reports events, which are handled after every renderable was updated, so the
    // list cannot change under the walk.
    std::size_t kept = 0;
    for (CSceneObjectAnimation* animation : mStepping)
    {
        animation->Update(step);
        if (!animation->IsIdle())
        {
            // Packs the list in place. The write index never passes the read position, so no
            // unread entry is lost: if B turns idle in A, B, C, then C moves to index 1 and the
            // resize to 2 cuts off the rest.
            mStepping[kept++] = animation;
        }
    }
    mStepping.resize(kept);
}

// Every path returns false, also when the event was passed on. The message is emitted before the
// component is told, and both get an empty source if the node has no render object here.
bool Renderable::OnAnimationEvent(const SAnimationEvent& event)
{
    if (event.mEvent == nullptr)
    {
        return false;
    }
    const WeakPtr<IRenderObject> source = FindRenderObject(event.mSceneObject);
    if (const char* condition = event.mEvent->GetParameter(kOnCondition))
    {
        // An event that names a condition is dropped unless that condition is currently set.
        // Events without the parameter go through regardless of the conditions.
        if (mEventConditions.Find(CStringId(condition)) < 0)
        {
            return false;
        }
    }
    ApplicationUtils::EmitMessage(0, Messages::GlovalEventInvokedMessage{*event.mEvent, source});
    if (mComponent != nullptr)
    {
        mComponent->OnAnimationEvent(event, source.lock());
    }
    return false;
}

void Renderable::DumpStatistics(IFrameworkStats& stats) const
{
    stats.Push();
    stats << FormatDepth << "Renderable "
          << "\n";
    stats << FormatDepth << "Name: "
          << "UNKNOWN_STRING_ID"
          << " Scene: " << (mSceneFile.GetSize() > 0 ? mSceneFile.GetText() : "null") << " ViewPort: "
          << "UNKNOWN_STRING_ID"
          << "\n";
    stats << FormatDepth << "Visible: " << (mVisible ? 1 : 0) << " Enabled: " << (mEnabled ? 1 : 0) << "\n";
    // The root node is not counted here, as its render object is kept outside the list. The
    // animation count on the next line includes nodes that have only a bone animation.
    stats << FormatDepth << "NumSceneObjects: " << static_cast<int>(mRenderObjects.size()) << "\n";
    stats << FormatDepth << "NumAnimations: " << static_cast<int>(mCachedAnimations.size()) << "\n";
    stats.Pop();
}
} // namespace Engine::Framework
