/*
 * Creates, updates and destroys scenes on request, with loads and unloads queued first and carried
 * out later by ProcessLoadingRequests. A load request gets its scene id when queued; processing
 * then calls the creation function registered under the scene's name and appends the result to
 * mLoadedScenes, whose order runs from oldest to newest. That order decides which scene gets
 * exclusive input or audio, worked out again after each round that handled requests. A loaded
 * SceneTransition stops the round and holds back the rest of the queue until it no longer blocks.
 * ISceneManager forwards to the manager and tolerates an empty handle.
 */
#include "SceneGraph/SceneManager.h"

#include "Common/Singleton.h"
#include "Common/UniqueId.h"
#include "Framework/Application.h"
#include "Framework/ComponentManager.h"
#include "Framework/Messages/SceneMessages.h"
#include "core/ZvStdLib.h"

#include <algorithm>
#include <new>

namespace Engine::Framework
{
namespace
{
using Engine::Common::Singleton;

// The component managers the behaviour rule steers, when their slots hold component managers.
ComponentManager* InputComponents()
{
    // An empty slot or a manager of another type both give null here, so callers test the result
    // before using it.
    return dynamic_cast<ComponentManager*>(Singleton<IFrameInputComponentManager*>::Get());
}

ComponentManager* AudioComponents()
{
    return dynamic_cast<ComponentManager*>(Singleton<IFrameAudioComponentManager*>::Get());
}
} // namespace

SceneManager::SceneManager() : mSenderId(Engine::Common::CreateUniqueId())
{
    mLoadedScenes.reserve(16);
    mQueue.reserve(16);
    mBlockingScenes.reserve(16);
}

void SceneManager::RegisterSceneCreationFunctor(const Engine::Common::StringId& name, SceneCreationFunction creator)
{
    // A null function is not stored, so its name stays unknown and load requests for it return 0.
    // For a name already registered, emplace keeps the first function.
    if (creator != nullptr)
    {
        mCreators.emplace(name.GetId(), creator);
    }
}

unsigned long SceneManager::AddSceneToLoadingQueue(unsigned long scopeId, const Engine::Common::StringId& name,
                                                   const Engine::Common::GenericParameters* parameters,
                                                   unsigned int behaviour)
{
    // Unknown names are refused at once, so 0 tells the caller that nothing was queued.
    if (mCreators.find(name.GetId()) == mCreators.end())
    {
        return 0;
    }
    SceneLoadingRequest request;
    request.scopeId = static_cast<unsigned int>(scopeId);
    // The id is made now rather than at load time, so the caller can pass it to
    // AddSceneToUnloadingQueue while the load is still waiting.
    request.sceneId = Engine::Common::CreateUniqueId();
    request.sceneName = name;
    request.kind = SceneLoadingRequest::EKind_Load;
    if (parameters != nullptr)
    {
        // The parameters are copied into the request, as the load happens in a later step and the
        // caller's object may be gone by then.
        request.parameters = *parameters;
    }
    request.behaviour = behaviour;
    mQueue.push_back(request);
    return request.sceneId;
}

void SceneManager::AddSceneToUnloadingQueue(unsigned long sceneId)
{
    // A loaded scene gets an unload request; the loop returns on a match, so the code after it
    // deals only with ids that are not loaded.
    for (auto scene = mLoadedScenes.rbegin(); scene != mLoadedScenes.rend(); ++scene)
    {
        if (scene->GetId() != sceneId)
        {
            continue;
        }
        IMessageManager manager = scene->GetMessageManager();
        // The message goes out on each call, even for a scene already queued. Because it precedes
        // the duplicate check, an unload that a listener queues for the same scene is noticed and
        // not added twice.
        manager.EmitMessage(sceneId, Messages::SceneAddedToUnloadQueue());
        const bool queued = std::any_of(mQueue.begin(), mQueue.end(), [sceneId](const SceneLoadingRequest& r)
                                        { return r.kind == SceneLoadingRequest::EKind_Unload && r.sceneId == sceneId; });
        if (!queued)
        {
            SceneLoadingRequest request;
            request.sceneId = static_cast<unsigned int>(sceneId);
            request.kind = SceneLoadingRequest::EKind_Unload;
            mQueue.push_back(request);
        }
        return;
    }
    // The scene is not loaded yet, so unloading it means cancelling its waiting load request; an
    // id found in neither place is ignored.
    auto pending = std::find_if(mQueue.begin(), mQueue.end(), [sceneId](const SceneLoadingRequest& r)
                                { return r.kind == SceneLoadingRequest::EKind_Load && r.sceneId == sceneId; });
    if (pending != mQueue.end())
    {
        mQueue.erase(pending);
    }
}

void SceneManager::ProcessLoadingRequests()
{
    // Scenes that stopped blocking are dropped first. A handle without a scene answers false and
    // so leaves too, and cannot hold up the queue forever.
    mBlockingScenes.erase(std::remove_if(mBlockingScenes.begin(), mBlockingScenes.end(),
                                         [](IScene& scene) { return !scene.GetBlockingLoadingQueue(); }),
                          mBlockingScenes.end());
    if (!mBlockingScenes.empty() || mQueue.empty())
    {
        return;
    }

    // Requests placed by the scenes' own hooks while this runs join the end of the queue and are
    // handled in this round too.
    std::size_t handled = 0;
    while (handled < mQueue.size())
    {
        // This must be a copy: hooks run by the load or unload may append to mQueue, and growth
        // would invalidate a reference into it.
        const SceneLoadingRequest request = mQueue[handled];
        ++handled;
        if (request.kind == SceneLoadingRequest::EKind_Load)
        {
            LoadScene(request);
            const IScene& loaded = mLoadedScenes.empty() ? IScene() : mLoadedScenes.back();
            // LoadScene may add nothing, in which case the last entry is an older scene; comparing
            // ids keeps that one from being taken for the new scene.
            if (loaded.GetId() == request.sceneId &&
                dynamic_cast<SceneTransition*>(loaded.GetImplementation()) != nullptr)
            {
                mBlockingScenes.push_back(loaded);
                // Only the handled requests are removed. With unload A, load transition T, load B
                // queued, handled is 2 after T, so B stays for a later call, once T stops
                // blocking. SceneRequestsProcessed is not sent for this partial round.
                mQueue.erase(mQueue.begin(), mQueue.begin() + static_cast<std::ptrdiff_t>(handled));
                UpdateScenesBehaviour();
                return;
            }
        }
        else
        {
            UnloadScene(request.sceneId);
        }
    }

    Messages::SceneRequestsProcessed processed;
    // Swapping moves the handled requests into the message without copying them.
    processed.requests.swap(mQueue);
    ApplicationUtils::EmitMessage(0, processed);
    mQueue.clear();
    UpdateScenesBehaviour();
}

void SceneManager::LoadScene(const SceneLoadingRequest& request)
{
    auto creator = mCreators.find(request.sceneName.GetId());
    if (creator == mCreators.end())
    {
        return;
    }
    IScene scene = creator->second(request.scopeId, request.sceneId, request.behaviour, request.parameters);
    if (!scene.IsAlive())
    {
        return; // the creation function made nothing
    }
    // The scene joins the list before its contents load, so an unload request made from
    // LoadContents finds it and is queued instead of being lost.
    mLoadedScenes.push_back(scene);
    mSceneNames[static_cast<unsigned int>(scene.GetId())] = request.sceneName;
    scene.LoadContents();
    // SceneLoaded is sent after LoadContents has returned, so listeners see the scene with that
    // step done.
    Messages::SceneLoaded loaded;
    loaded.sceneId = static_cast<unsigned int>(scene.GetId());
    loaded.scopeId = static_cast<unsigned int>(scene.GetScopeId());
    loaded.sceneName = request.sceneName;
    ApplicationUtils::EmitMessage(mSenderId, loaded);
}

void SceneManager::UnloadScene(unsigned long sceneId)
{
    auto place = std::find_if(mLoadedScenes.begin(), mLoadedScenes.end(),
                              [sceneId](const IScene& scene) { return scene.GetId() == sceneId; });
    // An id that is no longer loaded, for example from a second unload request, is ignored.
    if (place == mLoadedScenes.end())
    {
        return;
    }
    // The handle is copied because erasing the list entry below invalidates place, while the scene
    // is still needed for unloading and destruction.
    IScene scene = *place;
    Messages::SceneUnloaded unloaded;
    unloaded.sceneId = static_cast<unsigned int>(sceneId);
    unloaded.scopeId = static_cast<unsigned int>(scene.GetScopeId());
    auto name = mSceneNames.find(static_cast<unsigned int>(sceneId));
    if (name != mSceneNames.end())
    {
        unloaded.sceneName = name->second;
        mSceneNames.erase(name);
    }
    // Listeners are told while the scene still exists and is still listed; its contents are
    // unloaded only afterwards.
    ApplicationUtils::EmitMessage(mSenderId, unloaded);
    mLoadedScenes.erase(place);
    scene.UnloadContents();
    scene.Destroy();
    if (IFrameGraphics* graphics = Singleton<IFrameGraphics*>::Get())
    {
        graphics->ClearTextureCache();
    }
    // The scene's objects, meshes and texture copies were freed: their pages go back to the system
    // now, while the scene change hides the cost, rather than staying resident.
    zvReleaseFreedMemory();
}

void SceneManager::UpdateScenesBehaviour()
{
    constexpr unsigned int kInput = ESceneBehaviour_InputExclusive;
    constexpr unsigned int kAudio = ESceneBehaviour_AudioExclusive;
    unsigned int taken = 0;
    // Walks from newest to oldest, so the newest scene asking for a bit wins it, and input and
    // audio are settled separately. If older A asks for both and newer B for input only, B gives
    // fresh = input; A is then left with audio, so input follows B's scope and audio A's.
    for (auto scene = mLoadedScenes.rbegin(); scene != mLoadedScenes.rend(); ++scene)
    {
        const unsigned int fresh = scene->GetBehaviourMask() & ~taken & (kInput | kAudio);
        if ((fresh & kInput) != 0)
        {
            if (ComponentManager* input = InputComponents())
            {
                input->EnableComponentsOnlyFromScope(scene->GetScopeId());
            }
        }
        if ((fresh & kAudio) != 0)
        {
            if (ComponentManager* audio = AudioComponents())
            {
                audio->EnableComponentsOnlyFromScope(scene->GetScopeId());
            }
        }
        taken |= fresh;
    }
    // Everything is enabled again only when the last call had an exclusive owner and this one has
    // none. Otherwise the components are left alone, so other code's enabling choices are not
    // overwritten on each call.
    if ((mAppliedBehaviour & kInput) != 0 && (taken & kInput) == 0)
    {
        if (ComponentManager* input = InputComponents())
        {
            input->EnableAllComponents();
        }
    }
    if ((mAppliedBehaviour & kAudio) != 0 && (taken & kAudio) == 0)
    {
        if (ComponentManager* audio = AudioComponents())
        {
            audio->EnableAllComponents();
        }
    }
    mAppliedBehaviour = taken;
}

void SceneManager::Update(const CTimer& timer)
{
    // By index: a scene's update may queue requests, which never change this list.
    for (std::size_t i = 0; i < mLoadedScenes.size(); ++i)
    {
        IScene scene = mLoadedScenes[i];
        scene.Update(timer.delta);
    }
}

void SceneManager::BaseImplementerDestroy()
{
    // Creators and queue are emptied first, so a load requested from an unload hook below is
    // refused.
    mCreators.clear();
    mQueue.clear();
    Engine::Common::Vector<IScene> scenes;
    // With the list swapped out, hooks that ask to unload a scene find none loaded and the loop's
    // own list cannot change under it. No SceneUnloaded messages are sent on this path.
    scenes.swap(mLoadedScenes);
    for (IScene& scene : scenes)
    {
        scene.UnloadContents();
        scene.Destroy();
    }
    for (IScene& scene : mBlockingScenes)
    {
        // Blocking scenes were also in the loaded list, so most are already destroyed; the check
        // prevents destroying one twice.
        if (scene.IsAlive())
        {
            scene.Destroy();
        }
    }
    mBlockingScenes.clear();
    mSceneNames.clear();
}

ISceneManager ISceneManager::Create()
{
    // A failed allocation gives a handle around null, and the forwarding methods below then do
    // nothing or return 0.
    return ISceneManager(new (std::nothrow) SceneManager());
}

void ISceneManager::RegisterSceneCreationFunctor(const Engine::Common::StringId& name, SceneCreationFunction creator)
{
    if (SceneManager* manager = GetImplementation())
    {
        manager->RegisterSceneCreationFunctor(name, creator);
    }
}

unsigned long ISceneManager::AddSceneToLoadingQueue(unsigned long scopeId, const Engine::Common::StringId& name,
                                                    const Engine::Common::GenericParameters* parameters,
                                                    unsigned int behaviour)
{
    SceneManager* manager = GetImplementation();
    return manager != nullptr ? manager->AddSceneToLoadingQueue(scopeId, name, parameters, behaviour) : 0;
}

void ISceneManager::AddSceneToUnloadingQueue(unsigned long sceneId)
{
    if (SceneManager* manager = GetImplementation())
    {
        manager->AddSceneToUnloadingQueue(sceneId);
    }
}

void ISceneManager::ProcessLoadingRequests()
{
    if (SceneManager* manager = GetImplementation())
    {
        manager->ProcessLoadingRequests();
    }
}

void ISceneManager::Update(const CTimer& timer)
{
    if (SceneManager* manager = GetImplementation())
    {
        manager->Update(timer);
    }
}

ISceneManager ApplicationSceneManager::Get()
{
    // An empty slot, or one holding another kind of manager, gives an empty handle rather than an
    // error.
    const auto* slot = dynamic_cast<ApplicationSceneManager*>(Singleton<IFrameSceneManager*>::Get());
    return slot != nullptr ? slot->GetManager() : ISceneManager();
}
} // namespace Engine::Framework
