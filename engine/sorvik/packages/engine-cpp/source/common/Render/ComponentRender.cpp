/*
 * Ties a list of renderables to an entity: moves them with the owner, plays animations on them,
 * reports when those end and keeps the particle effects they start. Requests mostly arrive as
 * messages on the owner's message manager, and a handler picks its target by a RenderObjectFinder,
 * a weak object reference or an index. Played animations are noted in mFinishWatches, which
 * InternalUpdate polls to send the finished messages. Animation events are first emitted as
 * messages and then turned by DispatchAnimationEvent into further messages or direct actions.
 * InternalDestroy must detach the renderables, because others may still hold them.
 */
#include "Render/ComponentRender.h"

#include "Common/Singleton.h"
#include "Framework/Application.h"
#include "Framework/ApplicationSystems.h"
#include "Framework/ComponentManager.h"
#include "Framework/ContentManager.h"
#include "Framework/Entity.h"
#include "Framework/FrameworkStats.h"
#include "Framework/Implementation/ZelvaneWrapper/RenderMng.h"
#include "Framework/Implementation/ZelvaneWrapper/ZVWLocalizationSystem.h"
#include "Framework/Implementation/ZelvaneWrapper/ZVWRenderObject.h"
#include "core/CSceneObject.h"
#include "core/CSceneObjectText.h"
#include "core/CTextureManager.h"
#include "core/Log.h"
#include "core/ZvStdLib.h"

#include <algorithm>
#include <cmath>
#include <new>
#include <string>

namespace Engine::Framework
{
using Engine::Common::SharedPtr;
using Engine::Common::StringId;
using Engine::Common::WeakPtr;
using ZelvaneWrapper::RenderMng;

namespace
{
constexpr StringId kDefaultLayer("DEFAULT_LAYER");

// Animation events and their parameters.
constexpr CStringId kDestroyEntity("DestroyEntity");
constexpr CStringId kPlayAnimation("PlayAnimation");
constexpr CStringId kPlayAnimationForChildren("PlayAnimationForChildren");
constexpr CStringId kStopAllAnimationsForChildren("StopAllAnimationsForChildren");
constexpr CStringId kSet("Set");
constexpr CStringId kSpawnParticleSystem("SpawnParticleSystem");
constexpr CStringId kSendGlobalMessage("SendGlobalMessage");
constexpr CStringId kSendEntityMessage("SendEntityMessage");
constexpr CStringId kAnimation("Animation");
constexpr CStringId kRenderObject("RenderObject");
constexpr CStringId kCrossFadeTime("CrossFadeTime");
constexpr CStringId kVisible("Visible");
constexpr CStringId kText("Text");
constexpr CStringId kName("Name");
constexpr CStringId kAttach("Attach");
constexpr CStringId kDepth("Depth");
constexpr CStringId kOffsetX("OffsetX");
constexpr CStringId kOffsetY("OffsetY");
constexpr CStringId kPositionSubobject("PositionSubobject");
constexpr CStringId kMessage("Message");

// Render components are stepped by the render manager.
ComponentManager* RenderComponents()
{
    // A cast across two base types, so the result is null both without a render manager and with
    // one that is not a ComponentManager. The component then runs unregistered.
    return dynamic_cast<ComponentManager*>(Engine::Common::Singleton<IFrameRenderManager*>::Get());
}

using Event = CSceneObjectAnimationData::CEventData;

StringId NameParameter(const Event& event, const CStringId& name)
{
    // A missing parameter becomes the empty id, which the animation code reads as no particular
    // child.
    const char* text = event.GetParameter(name);
    return text != nullptr ? StringId(text) : StringId::Empty;
}

float NumberParameter(const Event& event, const CStringId& name)
{
    // A missing number counts as 0, so an event without a CrossFadeTime has no cross-fade and one
    // without offsets stays at its base position.
    const char* text = event.GetParameter(name);
    return text != nullptr ? zvAtof(text) : 0.0f;
}

// "true" in any letter case.
bool SwitchParameter(const Event& event, const CStringId& name)
{
    const char* text = event.GetParameter(name);
    return text != nullptr && zvStrCmpI(text, "true") == 0;
}

// The alive child of that name below object, else object itself.
SharedPtr<IRenderObject> ChildOrSelf(const SharedPtr<IRenderObject>& object, const char* childName)
{
    // The object itself must not be null. An unknown child name quietly falls back to it, so a
    // mistyped name in an event acts on the source.
    if (childName != nullptr)
    {
        if (SharedPtr<IRenderObject> child = object->GetChildObject(StringId(childName)).lock())
        {
            return child;
        }
    }
    return object;
}

bool SameTarget(const WeakPtr<IRenderObject>& a, const WeakPtr<IRenderObject>& b)
{
    // Compares which control block the pointers share, not the objects, so it still tells targets
    // apart after they have expired. Two empty pointers count as the same target.
    return !a.owner_before(b) && !b.owner_before(a);
}

// The renderables a renderable index names: every one for a negative index, the one at the index,
// none past the end.
template <typename F> void ForIndexedRenderables(Engine::Common::Vector<IRenderable>& renderables, int index, F f)
{
    // With three renderables, -1 reaches all of them, 2 the last one and 3 none.
    if (index < 0)
    {
        for (IRenderable& renderable : renderables)
        {
            f(renderable);
        }
    }
    else if (index < static_cast<int>(renderables.size()))
    {
        f(renderables[static_cast<std::size_t>(index)]);
    }
}

IMessageManager ApplicationManager()
{
    // Without an application the handle is empty, so callers test IsAlive before they use it.
    return Application::ms_pInstance != nullptr ? Application::ms_pInstance->GetMessageManager() : IMessageManager();
}

std::string CacheFolder()
{
    const Application* application = Application::ms_pInstance;
    ISystem* system = application != nullptr ? application->GetSystem() : nullptr;
    IFileSystem* files = system != nullptr ? system->GetFileSystem() : nullptr;
    const char* folder = files != nullptr ? files->GetCacheDirectory() : nullptr;
    std::string path = folder != nullptr ? folder : "";
    // The closing slash lets callers append a name directly. It also makes the prefix test in
    // LocalTexturePath exact: "/data/cache/" does not match "/data/cache2/a.png". An empty result
    // means there is no cache folder.
    if (!path.empty() && path.back() != '/')
    {
        path += '/';
    }
    return path;
}

// A local url without a scheme, a backslash or a ".." step.
bool IsPlainLocalPath(const std::string& text)
{
    // Refusing every colon covers url schemes and drive letters alike.
    if (text.find(':') != std::string::npos || text.find('\\') != std::string::npos)
    {
        return false;
    }
    // Each part between slashes is compared as a whole: "a/../b" is refused, while "a..b" passes.
    // The last part ends at the text's size, which sets start one past it and ends the loop.
    for (std::size_t start = 0; start <= text.size();)
    {
        std::size_t end = text.find('/', start);
        if (end == std::string::npos)
        {
            end = text.size();
        }
        if (text.compare(start, end - start, "..") == 0)
        {
            return false;
        }
        start = end + 1;
    }
    return true;
}

// The texture a local url names: one of the game's own images (an atlas sprite or a packaged file,
// by its relative name) as it stands, else a file of the image cache folder (a name inside it, or a
// path that starts with it). Anything with a scheme or a ".." step is refused.
bool LocalTexturePath(const char* url, std::string& path)
{
    const std::string text(url);
    if (!IsPlainLocalPath(text))
    {
        return false;
    }
    const Application* application = Application::ms_pInstance;
    const CTextureManager* textures = application != nullptr ? application->GetTextureManager() : nullptr;
    // A path that starts with a slash is never looked up among the packaged images; it can only be
    // a cache file.
    if (text[0] != '/' && textures != nullptr && textures->IsPackagedTexture(text.c_str()))
    {
        path = text;
        return true;
    }
    const std::string folder = CacheFolder();
    if (folder.empty())
    {
        return false;
    }
    if (text[0] == '/')
    {
        // The path must be longer than the folder, since the folder itself is no texture.
        if (text.size() <= folder.size() || text.compare(0, folder.size(), folder) != 0)
        {
            return false;
        }
        path = text;
        return true;
    }
    // A folder of "/data/cache/" and the name "a/b.png" give "/data/cache/a/b.png". Whether that
    // file exists is not tested here.
    path = folder + text;
    return true;
}
} // namespace

// The handle.
IComponentRender IComponentRender::Create(std::unique_ptr<ComponentRender> component)
{
    if (component == nullptr)
    {
        return IComponentRender();
    }
    // The handle takes the component over; release() keeps the unique_ptr from deleting it on
    // return.
    return IComponentRender(component.release());
}

IComponentRender IComponentRender::CreateFromXmlFile(unsigned long scopeId, const char* scene, const char* layout)
{
    return IComponentRender(ComponentRender::CreateFromXml(scopeId, scene, layout));
}

IComponentRender IComponentRender::CreateFromXmlFile(unsigned long scopeId, const char* scene,
                                                     const StringId& viewport, const char* layout)
{
    IComponentRender component = CreateFromXmlFile(scopeId, scene, layout);
    // The scene's renderable was added under the default layer, and SetViewPort moves it to the
    // requested one. On an empty handle, left by a failed creation, the call does nothing.
    component.SetViewPort(viewport);
    return component;
}

ComponentRender* IComponentRender::GetRender() const
{
    // Gives null for an empty handle and for one that holds another kind of component. The
    // handle's methods rely on this: they then do nothing or return an empty value.
    return dynamic_cast<ComponentRender*>(GetImplementation());
}

void IComponentRender::SetViewPort(const StringId& viewport)
{
    if (ComponentRender* component = GetRender())
    {
        component->SetViewPort(viewport);
    }
}

StringId IComponentRender::GetViewPort() const
{
    const ComponentRender* component = GetRender();
    return component != nullptr ? component->GetViewPort() : StringId::Empty;
}

void IComponentRender::AddRenderable(const IRenderable& renderable)
{
    if (ComponentRender* component = GetRender())
    {
        component->AddRenderable(renderable);
    }
}

void IComponentRender::RemoveRenderable(const IRenderable& renderable)
{
    if (ComponentRender* component = GetRender())
    {
        component->RemoveRenderable(renderable);
    }
}

Engine::Common::Vector<IRenderable> IComponentRender::GetRenderables() const
{
    const ComponentRender* component = GetRender();
    // The caller gets a copy of the list, so adding to it or removing from it does not change the
    // component.
    return component != nullptr ? component->GetRenderables() : Engine::Common::Vector<IRenderable>();
}

IRenderable IComponentRender::GetRenderableByName(const StringId& name) const
{
    const ComponentRender* component = GetRender();
    return component != nullptr ? component->GetRenderableByName(name) : IRenderable();
}

void IComponentRender::SetVisible(bool visible)
{
    if (ComponentRender* component = GetRender())
    {
        component->SetVisible(visible);
    }
}

void IComponentRender::PlayAnimationForChildren(const StringId& animation, RenderObjectFinder& finder,
                                                float crossFade)
{
    if (ComponentRender* component = GetRender())
    {
        component->PlayAnimationForChildren(animation, finder, crossFade);
    }
}

void IComponentRender::PlayAnimationForChildren(const StringId& animation, const WeakPtr<IRenderObject>& object,
                                                const StringId& child, float crossFade)
{
    if (ComponentRender* component = GetRender())
    {
        component->PlayAnimationForChildren(animation, object, child, crossFade);
    }
}

void IComponentRender::StopParticleEffects()
{
    if (ComponentRender* component = GetRender())
    {
        component->StopParticleEffects(true);
    }
}

// The finder.
WeakPtr<IRenderObject> RenderObjectFinder::FindRenderObject(const IComponentRender& component) const
{
    const ComponentRender* render = component.GetRender();
    if (render == nullptr)
    {
        return WeakPtr<IRenderObject>();
    }
    const Engine::Common::Vector<IRenderable>& renderables = render->GetRenderables();
    // Asking by name with an empty name is treated like a search through every renderable. The
    // first renderable with a match wins, so their order in the list matters.
    if (mRenderableIndex == kSearchEveryRenderable ||
        (mRenderableIndex == kFindRenderableByName && mRenderableName == StringId::Empty))
    {
        for (const IRenderable& renderable : renderables)
        {
            WeakPtr<IRenderObject> found = FindRenderObjectInRenderable(renderable);
            if (!found.expired())
            {
                return found;
            }
        }
        return WeakPtr<IRenderObject>();
    }
    if (mRenderableIndex == kFindRenderableByName)
    {
        const IRenderable renderable = render->GetRenderableByName(mRenderableName);
        // If two renderables share the name, only the first is searched, even when the object is
        // in the second.
        return renderable.IsAlive() ? FindRenderObjectInRenderable(renderable) : WeakPtr<IRenderObject>();
    }
    // An index past the end (or any other negative value) finds nothing.
    if (mRenderableIndex < 0 || mRenderableIndex >= static_cast<int>(renderables.size()))
    {
        return WeakPtr<IRenderObject>();
    }
    return FindRenderObjectInRenderable(renderables[static_cast<std::size_t>(mRenderableIndex)]);
}

WeakPtr<IRenderObject> RenderObjectFinder::FindRenderObjectInRenderable(const IRenderable& renderable) const
{
    // An empty path finds nothing; it does not stand for the root of the renderable.
    if (mPath.empty() || !renderable.IsAlive())
    {
        return WeakPtr<IRenderObject>();
    }
    // The first name is looked up in the renderable and each later one below the object found so
    // far: a path of "panel", "title" finds panel, then title under it. One missing step ends the
    // loop with null.
    SharedPtr<IRenderObject> object = renderable.GetRenderObject(mPath[0]).lock();
    for (std::size_t i = 1; object != nullptr && i < mPath.size(); ++i)
    {
        object = object->GetChildObject(mPath[i]).lock();
    }
    return object;
}

// The component.
ComponentRender::ComponentRender(unsigned long scopeId, bool canPreUpdate)
    : Component(scopeId, RenderComponents(), canPreUpdate), mViewport(kDefaultLayer)
{
    if (mManager != nullptr)
    {
        mManager->RegisterComponent(IComponent(this));
    }
}

ComponentRender::~ComponentRender()
{
    for (IRenderable& renderable : mRenderables)
    {
        // A renderable may have been handed to another component in the meantime, so the back
        // pointer is cleared only if it still points here.
        if (renderable.GetRenderable() != nullptr && renderable.GetRenderable()->GetComponentRender() == this)
        {
            renderable.SetComponentRender(nullptr);
        }
    }
}

ComponentRender* ComponentRender::CreateFromXml(unsigned long scopeId, const char* scene, const char* layout)
{
    // If memory runs out this gives null, which the caller wraps in an empty handle.
    ComponentRender* component = new (std::nothrow) ComponentRender(scopeId, false);
    if (component != nullptr)
    {
        component->AddRenderable(IRenderable::CreateFromScene(scene, layout));
    }
    return component;
}

void ComponentRender::AddRenderable(const IRenderable& renderable)
{
    IRenderable copy = renderable;
    copy.SetComponentRender(this);
    // A renderable added later takes the current viewport, so SetViewPort may be called before or
    // after AddRenderable.
    copy.SetViewPort(mViewport);
    // Duplicates are not filtered: a renderable added twice is updated twice per frame, and
    // RemoveRenderable takes out both entries.
    mRenderables.push_back(copy);
}

void ComponentRender::RemoveRenderable(const IRenderable& renderable)
{
    // The argument may refer to an entry of mRenderables itself. The copy keeps the comparison
    // stable while erase_if shifts entries, and keeps the renderable alive until the end.
    const IRenderable keep = renderable;
    // A renderable that somebody else still holds must not call back into this component.
    if (keep.GetRenderable() != nullptr && keep.GetRenderable()->GetComponentRender() == this &&
        std::find(mRenderables.begin(), mRenderables.end(), keep) != mRenderables.end())
    {
        keep.GetRenderable()->SetComponentRender(nullptr);
    }
    std::erase_if(mRenderables, [&keep](const IRenderable& entry) { return entry == keep; });
}

void ComponentRender::SetViewPort(const StringId& viewport)
{
    mViewport = viewport;
    for (IRenderable& renderable : mRenderables)
    {
        renderable.SetViewPort(viewport);
    }
}

IRenderable ComponentRender::GetRenderableByName(const StringId& name) const
{
    for (const IRenderable& renderable : mRenderables)
    {
        // The first match wins, and an unknown name gives an empty handle.
        if (renderable.GetName() == name)
        {
            return renderable;
        }
    }
    return IRenderable();
}

void ComponentRender::SetVisible(bool visible)
{
    for (IRenderable& renderable : mRenderables)
    {
        renderable.SetVisible(visible);
    }
    for (std::vector<CParticleEffectHandle>* list : {&mParticleEffects, &mAttachedParticleEffects})
    {
        for (CParticleEffectHandle& effect : *list)
        {
            effect.Stop();
        }
    }
}

void ComponentRender::SetRenderablesEnabled(bool enabled)
{
    for (IRenderable& renderable : mRenderables)
    {
        renderable.SetEnabled(enabled);
    }
    for (std::vector<CParticleEffectHandle>* list : {&mParticleEffects, &mAttachedParticleEffects})
    {
        for (CParticleEffectHandle& effect : *list)
        {
            // Effects are paused rather than stopped, so they go on from the same state when the
            // component is enabled again.
            effect.SetUpdatePaused(!enabled);
        }
    }
}

void ComponentRender::InternalEnable()
{
    // The renderables are switched before the derived hook runs, so DoEnable finds them already
    // enabled.
    SetRenderablesEnabled(true);
    DoEnable();
}

void ComponentRender::InternalDisable()
{
    SetRenderablesEnabled(false);
    DoDisable();
}

void ComponentRender::InternalDestroy()
{
    // The derived hook runs first, while the renderables, the effects and the registration are all
    // still in place.
    DoDestroy();
    if (mManager != nullptr)
    {
        mManager->UnregisterComponent(mId);
    }
    StopParticleEffects(true);
    // A renderable that somebody else still holds must not call back into this component.
    while (!mRenderables.empty())
    {
        IRenderable& last = mRenderables.back();
        if (last.GetRenderable() != nullptr && last.GetRenderable()->GetComponentRender() == this)
        {
            last.SetComponentRender(nullptr);
        }
        mRenderables.pop_back();
    }
}

void ComponentRender::InternalUpdate(float delta)
{
    const Math::CVector3f p = mOwner.GetWorldPosition();
    const Math::CQuaternion q = mOwner.GetWorldRotation();
    const Math::CVector3f s = mOwner.GetWorldScale();

    // Runs before the renderables advance, so an animation that ends in this frame's update is
    // reported in the next one.
    CheckAnimationFinishedMessagesToSend();

    const double qw = q.w;
    const double qx = q.x;
    const double qy = q.y;
    const double qz = q.z;
    // Takes only the turn about the z axis from the quaternion. For w = z = 0.7071 and x = y = 0
    // this is atan2(1, 0), a quarter turn.
    const float angle =
        static_cast<float>(std::atan2(2.0 * (qw * qz + qx * qy), 1.0 - 2.0 * (qy * qy + qz * qz)));

    // The z of the scale does not move a flat renderable: it is not compared.
    const bool changed = p.x != mLastPosition.x || p.y != mLastPosition.y || p.z != mLastPosition.z ||
                         angle != mLastAngle || s.x != mLastScale.x || s.y != mLastScale.y;
    // A handler called from an update may change the list: walk a copy.
    const Engine::Common::Vector<IRenderable> renderables = mRenderables;
    for (IRenderable renderable : renderables)
    {
        // While the owner stands still the root transform is not pushed again, except for a
        // renderable that reports its root object as updated.
        if (changed || renderable.IsRootObjectUpdated())
        {
            renderable.UpdateRootTransform(p, s, angle);
        }
        renderable.Update(delta);
    }
    // Stored only after the loop, so that every renderable is judged against the same previous
    // transform.
    mLastPosition = p;
    mLastAngle = angle;
    mLastScale = s;

    // Dead effects leave the lists first, so positions are set only on effects still running and
    // the lists do not grow without end.
    std::erase_if(mParticleEffects, [](const CParticleEffectHandle& effect) { return effect.IsDead(); });
    std::erase_if(mAttachedParticleEffects, [](const CParticleEffectHandle& effect) { return effect.IsDead(); });
    for (CParticleEffectHandle& effect : mAttachedParticleEffects)
    {
        effect.SetPosition(Math::CVector2f(p.x, p.y));
    }

    DoUpdate(delta);

    // The DestroyEntity event only sets a flag, because it can arrive while the renderables are
    // being updated. The destruction comes last, as this component may not survive it.
    if (mDestroyEntity)
    {
        DestroyEntity();
    }
}

void ComponentRender::PlayAnimation(const StringId& animation, const WeakPtr<IRenderObject>& object,
                                    const StringId& child, float crossFade)
{
    // A disabled component plays nothing and records no watch, so the sender gets no finished
    // message for this request.
    if (IsEnabled())
    {
        const WeakPtr<IRenderObject> target =
            ForTargets(object, child, false, [&](IRenderObject& played) { played.Play(animation, crossFade); });
        // The watch keeps the object and child as the caller gave them, for the finished message,
        // and the resolved target, to recognise a repeated play.
        AddAnimationToFinishMessage(animation, child, object, false, target);
    }
}

void ComponentRender::PlayAnimationForChildren(const StringId& animation, const WeakPtr<IRenderObject>& object,
                                               const StringId& child, float crossFade)
{
    if (IsEnabled())
    {
        // The second action serves a whole renderable, for a request that is not aimed at a single
        // object.
        const WeakPtr<IRenderObject> target = ForTargets(
            object, child, true, [&](IRenderObject& played) { played.PlayForChildren(animation, crossFade); },
            [&](IRenderable& renderable) { renderable.PlayForChildren(animation, crossFade); });
        AddAnimationToFinishMessage(animation, child, object, true, target);
    }
}

void ComponentRender::PlayAnimationForChildren(const StringId& animation, RenderObjectFinder& finder,
                                               float crossFade)
{
    if (!IsEnabled())
    {
        return;
    }
    SharedPtr<IRenderObject> object = Find(finder);
    if (!object && !finder.GetPath().empty())
    {
        // An object a renderable left out until it is needed is loaded when an animation is played
        // on it by name, as a full load would have had it there.
        bool loaded = false;
        for (IRenderable& renderable : mRenderables)
        {
            // LoadDeferredObject must stand left of the ||. The other way round, the first success
            // would short-circuit the rest and later renderables would never be asked.
            loaded = renderable.LoadDeferredObject(finder.GetPath()[0]) || loaded;
        }
        if (loaded)
        {
            // The deferred object exists only now, so the full path is searched again. If it is
            // still not found, nothing is played or watched.
            object = Find(finder);
        }
    }
    if (object)
    {
        object->PlayForChildren(animation, crossFade);
        // The finder has already resolved the child, so the child name stays empty and the object
        // serves as its own target.
        AddAnimationToFinishMessage(animation, StringId::Empty, object, true, object);
    }
}

void ComponentRender::StopAllAnimationsForChildren(const WeakPtr<IRenderObject>& object, const StringId& child,
                                                   float crossFade, bool dropWatches)
{
    // Unlike playing, stopping also works while the component is disabled.
    ForTargets(
        object, child, true, [crossFade](IRenderObject& stopped) { stopped.StopAllForChildren(crossFade); },
        [crossFade](IRenderable& renderable) { renderable.StopAllForChildren(crossFade); });
    // If the watches are kept, the next checks see that the animation no longer plays and send the
    // finished message. Dropping them makes the stop silent.
    if (dropWatches)
    {
        RemoveAnimationToFinishMessage();
    }
}

void ComponentRender::SetRenderObjectVisibility(const RenderObjectFinder& finder, bool visible)
{
    if (const SharedPtr<IRenderObject> object = Find(finder))
    {
        object->SetVisible(visible);
    }
}

SharedPtr<IRenderObject> ComponentRender::Find(const RenderObjectFinder& finder) const
{
    // A handle needs a non-const pointer, but the finder only reads through it, so the const
    // promise of this method holds.
    return finder.FindRenderObject(IComponentRender(const_cast<ComponentRender*>(this))).lock();
}

void ComponentRender::AddAnimationToFinishMessage(const StringId& animation, const StringId& child,
                                                  const WeakPtr<IRenderObject>& object, bool forChildren,
                                                  const WeakPtr<IRenderObject>& target)
{
    for (auto watch = mFinishWatches.begin(); watch != mFinishWatches.end(); ++watch)
    {
        // Playing the same animation again on the same target replaces the old watch, so that one
        // playback does not answer for two requests.
        if (watch->message.animation == animation && SameTarget(watch->target, target))
        {
            // The watch is copied and erased before the message goes out, because a handler may
            // start another animation and change mFinishWatches. The iterator is invalid after
            // that, hence the break.
            const AnimationFinishedForRenderObject superseded = *watch;
            mFinishWatches.erase(watch);
            EmitOnOwner(mId, superseded);
            break;
        }
    }
    // Both references are weak, so a watch never keeps a removed object alive.
    mFinishWatches.push_back(
        AnimationFinishedForRenderObject{target, Messages::RenderAnimationFinishedMessage{child, animation, forChildren, object}});
}

void ComponentRender::CheckAnimationFinishedMessagesToSend()
{
    // An index is used because a handler may add watches while the loop runs, which would
    // invalidate an iterator.
    for (std::size_t i = 0; i < mFinishWatches.size();)
    {
        if (IsAnimationFinished(mFinishWatches[i].message))
        {
            const Messages::RenderAnimationFinishedMessage finished = mFinishWatches[i].message;
            // Erasing moves the next watch into place i, so i stays: with A, B and C, removing A
            // at 0 puts B at 0 and it is checked next. The message was copied first because the
            // entry is gone when it is sent.
            mFinishWatches.erase(mFinishWatches.begin() + static_cast<std::ptrdiff_t>(i));
            EmitOnOwner(mId, finished);
        }
        else
        {
            ++i;
        }
    }
}

bool ComponentRender::IsAnimationFinished(const Messages::RenderAnimationFinishedMessage& message)
{
    // While the object lives, it or its named child is asked directly. If it is gone or was never
    // given, the search below covers all renderables, and with none left the animation counts as
    // finished.
    if (const SharedPtr<IRenderObject> object = message.renderObject.lock())
    {
        SharedPtr<IRenderObject> checked = object;
        if (message.renderObjectName != StringId::Empty)
        {
            // A missing child falls back to the object itself, the same choice ChildOrSelf makes
            // for events.
            if (const SharedPtr<IRenderObject> child = object->GetChildObject(message.renderObjectName).lock())
            {
                checked = child;
            }
        }
        return !(message.forChildren ? checked->IsPlayingForChildren(message.animation)
                                     : checked->IsPlaying(message.animation));
    }
    bool playing = false;
    for (IRenderable& renderable : mRenderables)
    {
        bool asked = false;
        bool renderablePlaying = false;
        // Without a name the request was for the whole renderable, so its children are asked
        // whatever forChildren says.
        if (message.renderObjectName == StringId::Empty)
        {
            asked = true;
            renderablePlaying = renderable.IsPlayingForChildren(message.animation);
        }
        else if (const SharedPtr<IRenderObject> found = renderable.GetRenderObject(message.renderObjectName).lock())
        {
            asked = true;
            renderablePlaying = message.forChildren ? found->IsPlayingForChildren(message.animation)
                                                    : found->IsPlaying(message.animation);
        }
        // Renderables that don't contain the named object were not asked and stay untouched; those
        // that were asked and are idle get marked.
        if (asked && !renderablePlaying)
        {
            renderable.SetAnimatingDirty();
        }
        // The loop does not stop at the first one still playing, because the others may still need
        // their mark. The animation is finished only when none plays it.
        playing = playing || renderablePlaying;
    }
    return !playing;
}

void ComponentRender::StopParticleEffects(bool kill)
{
    for (std::vector<CParticleEffectHandle>* list : {&mParticleEffects, &mAttachedParticleEffects})
    {
        for (CParticleEffectHandle& effect : *list)
        {
            if (kill)
            {
                effect.Kill();
            }
            else
            {
                effect.Stop();
            }
        }
        // The handles are dropped in both cases. A stopped effect may still fade out, but this
        // component no longer moves or pauses it.
        list->clear();
    }
}

void ComponentRender::DestroyEntity()
{
    if (!mOwner.IsAlive())
    {
        return;
    }
    // The owner is held in a local handle because destroying the entity can destroy this component
    // and mOwner with it.
    IEntity owner = mOwner;
    IEntity parent = owner.GetParent();
    if (parent.IsAlive())
    {
        // A child is destroyed through its parent; only an entity without a living parent destroys
        // itself.
        parent.DestroyChild(owner);
    }
    else
    {
        owner.Destroy();
    }
}

void ComponentRender::OnAnimationEvent(const ISceneObjectAnimationEventListener::SAnimationEvent& event,
                                       const SharedPtr<IRenderObject>& source)
{
    if (event.mEvent != nullptr)
    {
        // The event goes out on the owner's message manager instead of being handled here, so
        // other handlers on the entity can react to it too. This component gets it back in its
        // EventInvokedMessage handler.
        EmitOnOwner(mId, Messages::EventInvokedMessage{*event.mEvent, source});
    }
}

void ComponentRender::DumpStatistics(IFrameworkStats& stats) const
{
    // Push and Pop must stay paired, otherwise everything printed after this component would have
    // the wrong depth.
    stats.Push();
    stats << FormatDepth << "ComponentRender "
          << "\n";
    stats << FormatDepth << "Num renderables: " << static_cast<int>(mRenderables.size()) << "\n";
    stats << FormatDepth << "Num ParticleEffects: " << static_cast<int>(mParticleEffects.size()) << "\n";
    stats << FormatDepth << "Num AttachedParticleEffects: " << static_cast<int>(mAttachedParticleEffects.size())
          << "\n";
    for (const IRenderable& renderable : mRenderables)
    {
        renderable.DumpStatistics(stats);
    }
    stats.Pop();
}

// Messages.
void ComponentRender::InternalRegisterMessageHandlers()
{
    using namespace Messages;
    IMessageManager entity = mOwner.GetMessageManager();
    using C = ComponentRender;
    // OnMessage is overloaded, and the message type in the template argument picks the overload.
    // Each new message therefore needs both an overload and a line here.
    mHandlers.RegisterHandler<C, EntityRenderEnable>(entity, this, &C::OnMessage);
    mHandlers.RegisterHandler<C, EntityRenderDisable>(entity, this, &C::OnMessage);
    mHandlers.RegisterHandler<C, RenderPlayAnimationForChildrenMessage>(entity, this, &C::OnMessage);
    mHandlers.RegisterHandler<C, RenderPlayAnimationMessage>(entity, this, &C::OnMessage);
    mHandlers.RegisterHandler<C, RenderStopAllAnimationsForChildrenMessage>(entity, this, &C::OnMessage);
    mHandlers.RegisterHandler<C, RenderKillParticles>(entity, this, &C::OnMessage);
    mHandlers.RegisterHandler<C, EventInvokedMessage>(entity, this, &C::OnMessage);
    mHandlers.RegisterHandler<C, SetAnimationEventsCondition>(entity, this, &C::OnMessage);
    mHandlers.RegisterHandler<C, UnsetAnimationEventsCondition>(entity, this, &C::OnMessage);
    mHandlers.RegisterHandler<C, SetTextForRenderObject>(entity, this, &C::OnMessage);
    mHandlers.RegisterHandler<C, SetLocalizedTextForRenderObject>(entity, this, &C::OnMessage);
    mHandlers.RegisterHandler<C, SetLocalizedTextParametersForRenderObject>(entity, this, &C::OnMessage);
    // The namespace is spelled out because StopParticleEffects is also a method of this class, and
    // inside the class that name hides the message type.
    mHandlers.RegisterHandler<C, Messages::StopParticleEffects>(entity, this, &C::OnMessage);
    // Animation events can send this one by name.
    if (DynamicMessageCreator* creator = mOwner.GetDynamicMessageCreator())
    {
        const StringId name("SetRenderObjectVisibility");
        // Other render components may have added the name already, so it is added only when the
        // creator does not know it yet.
        if (!creator->HasMessage(name))
        {
            creator->AddMessage(name, &DynamicMessageCreator::MessageSendingFunction<Messages::SetRenderObjectVisibility>);
        }
    }
    mHandlers.RegisterHandler<C, Messages::SetRenderObjectVisibility>(entity, this, &C::OnMessage);
    mHandlers.RegisterHandler<C, SetRenderObjectVertexColor>(entity, this, &C::OnMessage);
    mHandlers.RegisterHandler<C, SetRenderObjectVertexColorAlpha>(entity, this, &C::OnMessage);
    mHandlers.RegisterHandler<C, SetVertexColor>(entity, this, &C::OnMessage);
    mHandlers.RegisterHandler<C, SetVertexColorAlpha>(entity, this, &C::OnMessage);
    mHandlers.RegisterHandler<C, SetMaterialColor>(entity, this, &C::OnMessage);
    mHandlers.RegisterHandler<C, SetURLTexture>(entity, this, &C::OnMessage);
    mHandlers.RegisterHandler<C, URLTextureDownloaded>(entity, this, &C::OnMessage);
    // Reload and screen size messages come from the application, not the entity. Without a living
    // application manager they are simply not subscribed to.
    IMessageManager application = ApplicationManager();
    if (application.IsAlive())
    {
        mHandlers.RegisterHandler<C, SystemReload>(application, this, &C::OnMessage);
        mHandlers.RegisterHandler<C, SystemScreenSizeChange>(application, this, &C::OnMessage);
    }
    DoRegisterMessageHandlers();
}

void ComponentRender::OnMessage(unsigned long, const Messages::EntityRenderEnable&)
{
    Enable();
}

void ComponentRender::OnMessage(unsigned long, const Messages::EntityRenderDisable&)
{
    Disable();
}

void ComponentRender::OnMessage(unsigned long, const Messages::RenderPlayAnimationForChildrenMessage& message)
{
    // The flag decides which half of the message counts: either the object and child name, or the
    // finder.
    if (message.useObject)
    {
        PlayAnimationForChildren(message.animation, message.renderObject, message.renderObjectName,
                                 message.crossFadeTime);
    }
    else
    {
        // The play method takes a non-const finder and the message is const, so it works on a
        // copy.
        RenderObjectFinder finder = message.finder;
        PlayAnimationForChildren(message.animation, finder, message.crossFadeTime);
    }
}

void ComponentRender::OnMessage(unsigned long, const Messages::RenderPlayAnimationMessage& message)
{
    PlayAnimation(message.animation, message.renderObject, message.renderObjectName, message.crossFadeTime);
}

void ComponentRender::OnMessage(unsigned long, const Messages::RenderStopAllAnimationsForChildrenMessage& message)
{
    // The watches are kept, so whoever asked for the animation still gets a finished message once
    // it no longer plays.
    StopAllAnimationsForChildren(message.renderObject, message.renderObjectName, message.crossFadeTime, false);
}

void ComponentRender::OnMessage(unsigned long, const Messages::RenderKillParticles&)
{
    StopParticleEffects(true);
}

void ComponentRender::OnMessage(unsigned long, const Messages::EventInvokedMessage& message)
{
    // The source stays alive while the event is dispatched.
    if (const SharedPtr<IRenderObject> source = message.renderObject.lock())
    {
        DispatchAnimationEvent(message, source);
    }
}

void ComponentRender::DispatchAnimationEvent(const Messages::EventInvokedMessage& message,
                                             const SharedPtr<IRenderObject>& source)
{
    const Event& event = message.event;
    const CStringId& name = event.GetName();
    // Names are tried one after another and an unknown one has no effect here, which leaves it
    // free for other handlers on the entity.
    if (name == kDestroyEntity)
    {
        mDestroyEntity = true;
    }
    else if (name == kPlayAnimation)
    {
        // The request is sent as a message rather than called directly, so other components on the
        // entity hear it as well; this one answers it in its own handler.
        EmitOnOwner(mId, Messages::RenderPlayAnimationMessage{NameParameter(event, kRenderObject),
                                                              NameParameter(event, kAnimation),
                                                              NumberParameter(event, kCrossFadeTime), source});
    }
    else if (name == kPlayAnimationForChildren)
    {
        // The final true selects the object and child name, so the empty finder is never
        // consulted.
        EmitOnOwner(mId, Messages::RenderPlayAnimationForChildrenMessage{
                             RenderObjectFinder(), NameParameter(event, kRenderObject), source,
                             NameParameter(event, kAnimation), NumberParameter(event, kCrossFadeTime), true});
    }
    else if (name == kStopAllAnimationsForChildren)
    {
        EmitOnOwner(mId, Messages::RenderStopAllAnimationsForChildrenMessage{
                             NameParameter(event, kRenderObject), NumberParameter(event, kCrossFadeTime), source});
    }
    else if (name == kSet)
    {
        const SharedPtr<IRenderObject> target = ChildOrSelf(source, event.GetParameter(kRenderObject));
        // Visibility and text change only if their parameter is present. Once Visible is given,
        // anything other than "true" hides the target, so "1" hides it as well.
        if (event.GetParameter(kVisible) != nullptr)
        {
            target->SetVisible(SwitchParameter(event, kVisible));
        }
        if (const char* text = event.GetParameter(kText))
        {
            target->SetText(text);
        }
    }
    else if (name == kSpawnParticleSystem)
    {
        SpawnParticleSystem(event, source);
    }
    else if (name == kSendGlobalMessage)
    {
        const char* text = event.GetParameter(kMessage);
        DynamicMessageCreator* creator = mOwner.GetDynamicMessageCreator();
        IMessageManager application = ApplicationManager();
        // The message is built from its name at run time, so the name, the creator and a living
        // application manager are all needed; if one is missing the event is dropped.
        if (text != nullptr && creator != nullptr && application.IsAlive())
        {
            creator->SendDynamicMessage(mOwner.GetId(), application, StringId(text), event, source);
        }
    }
    else if (name == kSendEntityMessage)
    {
        if (const char* text = event.GetParameter(kMessage))
        {
            IEntity owner = mOwner;
            // Goes to the owning entity only, while SendGlobalMessage reaches the application's
            // listeners.
            owner.SendDynamicInternalMessage(owner.GetId(), StringId(text), event, source);
        }
    }
}

void ComponentRender::SpawnParticleSystem(const Event& event, const SharedPtr<IRenderObject>& source)
{
    RenderMng* render = RenderMng::Get();
    if (render == nullptr)
    {
        return;
    }
    const StringId effect = NameParameter(event, kName);
    const SharedPtr<IRenderObject> base = ChildOrSelf(source, event.GetParameter(kRenderObject));
    const float depth = NumberParameter(event, kDepth);
    const Math::CVector2f offset(NumberParameter(event, kOffsetX), NumberParameter(event, kOffsetY));
    // An attached effect is placed in world space and follows the owner in InternalUpdate. Any
    // other effect is created relative to a render object and is not moved from here.
    if (SwitchParameter(event, kAttach))
    {
        const Math::CVector3f world = mOwner.GetWorldPosition();
        // With the owner at (100, 50) and offsets of 5 and -10 the effect starts at (105, 40). The
        // base object supplies only the viewport here.
        const CParticleEffectHandle handle = render->CreateParticleEffectWorld(
            effect, Math::CVector2f(world.x + offset.x, world.y + offset.y), base->GetViewportName(), depth, -1);
        // A failed creation leaves an invalid handle, which is kept out of the list.
        if (handle.IsValid())
        {
            mAttachedParticleEffects.push_back(handle);
        }
        return;
    }
    Math::CVector2f start(0.0f, 0.0f);
    if (const char* subobject = event.GetParameter(kPositionSubobject))
    {
        // If the subobject is not found, the start stays at (0, 0) of the base object and only the
        // offset counts.
        if (const SharedPtr<IRenderObject> child = base->GetChildObject(StringId(subobject)).lock())
        {
            const Math::CVector3f& local = child->GetLocalPosition();
            start = Math::CVector2f(local.x, local.y);
        }
    }
    // A subobject at (20, 30) with offsets of 5 and -10 gives a start of (25, 20), passed along
    // with the base object.
    const CParticleEffectHandle handle = render->CreateParticleEffect(
        effect, Math::CVector2f(start.x + offset.x, start.y + offset.y), base, depth, -1);
    if (handle.IsValid())
    {
        mParticleEffects.push_back(handle);
    }
}

void ComponentRender::OnMessage(unsigned long, const Messages::SetAnimationEventsCondition& message)
{
    // Reaches only the renderables present now; AddRenderable does not pass earlier conditions on
    // to later ones.
    for (IRenderable& renderable : mRenderables)
    {
        renderable.SetAnimationEventsCondition(message.condition);
    }
}

void ComponentRender::OnMessage(unsigned long, const Messages::UnsetAnimationEventsCondition& message)
{
    for (IRenderable& renderable : mRenderables)
    {
        renderable.UnsetAnimationEventsCondition(message.condition);
    }
}

void ComponentRender::OnMessage(unsigned long, const Messages::SetTextForRenderObject& message)
{
    // A finder that matches nothing makes the message have no effect; the other handlers that use
    // Find behave the same way.
    if (const SharedPtr<IRenderObject> object = Find(message.finder))
    {
        object->SetText(message.text.GetText());
    }
}

void ComponentRender::OnMessage(unsigned long, const Messages::SetLocalizedTextForRenderObject& message)
{
    const ZelvaneWrapper::ZVWLocalizationSystem* localization = ZelvaneWrapper::ZVWLocalizationSystem::Get();
    if (const SharedPtr<IRenderObject> object = Find(message.finder); object != nullptr && localization != nullptr)
    {
        Engine::Common::LocalizationParameters parameters;
        parameters.assign(message.parameters.begin(), message.parameters.end());
        localization->SetText(WeakPtr<IRenderObject>(object), message.textKey, parameters);
    }
}

void ComponentRender::OnMessage(unsigned long, const Messages::SetLocalizedTextParametersForRenderObject& message)
{
    const ZelvaneWrapper::ZVWLocalizationSystem* localization = ZelvaneWrapper::ZVWLocalizationSystem::Get();
    const SharedPtr<IRenderObject> object = Find(message.finder);
    // Each step may give null: no object found, an object of another wrapper type, no scene node,
    // or a node without text. The test below then skips the update.
    const auto* wrapped = dynamic_cast<const ZelvaneWrapper::ZVWRenderObject*>(object.get());
    CSceneObject* node = wrapped != nullptr ? wrapped->GetSceneObject() : nullptr;
    const CSceneObjectText* text = node != nullptr ? node->GetComponent<CSceneObjectText>() : nullptr;
    if (text != nullptr && localization != nullptr)
    {
        Engine::Common::LocalizationParameters parameters;
        parameters.assign(message.parameters.begin(), message.parameters.end());
        // The message carries only parameters, so the text key is taken from the node and the same
        // text is filled in anew.
        localization->SetText(WeakPtr<IRenderObject>(object), StringId(text->GetKeyId()), parameters);
    }
}

void ComponentRender::OnMessage(unsigned long, const Messages::StopParticleEffects&)
{
    StopParticleEffects(true);
}

void ComponentRender::OnMessage(unsigned long, const Messages::SetRenderObjectVisibility& message)
{
    SetRenderObjectVisibility(message.finder, message.visible);
}

void ComponentRender::OnMessage(unsigned long, const Messages::SetRenderObjectVertexColor& message)
{
    if (const SharedPtr<IRenderObject> object = Find(message.finder))
    {
        object->SetVertexColors(message.color, message.recursive);
    }
}

void ComponentRender::OnMessage(unsigned long, const Messages::SetRenderObjectVertexColorAlpha& message)
{
    if (const SharedPtr<IRenderObject> object = Find(message.finder))
    {
        object->SetVertexColorAlpha(message.alpha, message.recursive);
    }
}

void ComponentRender::OnMessage(unsigned long, const Messages::SetVertexColor& message)
{
    // A negative renderableIndex colours every renderable, and an index past the end colours none.
    ForIndexedRenderables(mRenderables, message.renderableIndex,
                          [&message](IRenderable& renderable) { renderable.SetVertexColors(message.color); });
}

void ComponentRender::OnMessage(unsigned long, const Messages::SetVertexColorAlpha& message)
{
    ForIndexedRenderables(mRenderables, message.renderableIndex,
                          [&message](IRenderable& renderable) { renderable.SetVertexColorAlpha(message.alpha); });
}

void ComponentRender::OnMessage(unsigned long, const Messages::SetMaterialColor& message)
{
    if (const SharedPtr<IRenderObject> object = Find(message.finder))
    {
        object->SetMaterialColor(message.color);
    }
}

void ComponentRender::OnMessage(unsigned long, const Messages::SetURLTexture& message)
{
    const char* url = message.url.GetText();
    if (url == nullptr || url[0] == 0)
    {
        return;
    }
    // Comparing four characters catches both "http" and "https" urls. Everything else is treated
    // as a local name and must pass LocalTexturePath.
    if (zvStrnCmp(url, "http", 4) != 0)
    {
        std::string path;
        if (!LocalTexturePath(url, path))
        {
            ZV_LOG_WARNING("render", "URL texture refused, not in the image cache: %s", url);
            return;
        }
        // A local image needs no download, so the handler for a finished download is called
        // directly. It ignores its first argument, so 0 will do.
        OnMessage(0, Messages::URLTextureDownloaded(message, Engine::Common::String(path.c_str())));
        return;
    }
    Engine::Content::ContentManager* content = Engine::Common::Singleton<Engine::Content::ContentManager*>::Get();
    // Without a content manager or a remote provider the request is dropped and the texture stays
    // as it is.
    if (content != nullptr && content->HasRemoteProvider())
    {
        content->DownloadTexture(message, mOwner);
    }
}

void ComponentRender::OnMessage(unsigned long, const Messages::URLTextureDownloaded& message)
{
    // An empty path means there is no image to show, so the current texture is kept.
    if (message.localPath.GetSize() == 0)
    {
        return;
    }
    // The object is resolved again when the texture is ready, since it may have disappeared during
    // the download. The direct reference is tried first, then the finder, then the plain name.
    SharedPtr<IRenderObject> target = message.renderObject.lock();
    if (target == nullptr)
    {
        target = Find(message.finder);
    }
    if (target == nullptr)
    {
        for (IRenderable& renderable : mRenderables)
        {
            if (SharedPtr<IRenderObject> found = renderable.GetRenderObject(message.renderObjectName).lock())
            {
                // The loop goes on after a match, so if several renderables contain the name, the
                // last one gets the texture.
                target = found;
            }
        }
    }
    if (target != nullptr)
    {
        target->SetTexture(message.localPath);
    }
}

void ComponentRender::OnMessage(unsigned long, const Messages::SystemReload&)
{
    for (IRenderable& renderable : mRenderables)
    {
        renderable.SystemReload();
    }
}

void ComponentRender::OnMessage(unsigned long, const Messages::SystemScreenSizeChange& message)
{
    for (IRenderable& renderable : mRenderables)
    {
        // The renderables adapt first, so the derived hook can work with their new state.
        renderable.ScreenSizeChanged();
    }
    DoOnScreenChange(message.gameSize, message.screenSize);
}
} // namespace Engine::Framework
