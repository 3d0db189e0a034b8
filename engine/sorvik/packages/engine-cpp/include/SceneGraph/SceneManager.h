#pragma once

#include "Common/GenericParameter.h"
#include "Common/String.h"
#include "Common/Vector.h"
#include "Framework/ApplicationSystems.h"
#include "Framework/BaseInterface.h"
#include "SceneGraph/Scene.h"
#include "SceneGraph/SceneLoadingRequest.h"

#include <map>

namespace Engine::Framework
{
// Keeps the scene creation functions by name, a queue of load and unload requests worked off once
// per frame (or at once when asked), the loaded scenes in load order, and the behaviour rule that
// gives input or audio only to the components of the most recently loaded scene asking for it.
// Every load and unload is announced on the application's message manager.
class SceneManager : public BaseImplementer<void>
{
public:
    SceneManager();

    // The first registration under a name stays; a null function is not registered.
    void RegisterSceneCreationFunctor(const Engine::Common::StringId& name, SceneCreationFunction creator);
    // The new scene's id, or 0 (nothing queued) when no creation function has that name.
    unsigned long AddSceneToLoadingQueue(unsigned long scopeId, const Engine::Common::StringId& name,
                                         const Engine::Common::GenericParameters* parameters,
                                         unsigned int behaviour);
    // A scene still waiting to be loaded is taken out of the queue and never created.
    void AddSceneToUnloadingQueue(unsigned long sceneId);
    void ProcessLoadingRequests();
    void Update(const CTimer& timer);

    const Engine::Common::Vector<IScene>& GetLoadedScenes() const { return mLoadedScenes; }
    const Engine::Common::Vector<SceneLoadingRequest>& GetRequestQueue() const { return mQueue; }
    const Engine::Common::Vector<IScene>& GetBlockingScenes() const { return mBlockingScenes; }
    unsigned int GetAppliedBehaviour() const { return mAppliedBehaviour; }
    unsigned int GetSenderId() const { return mSenderId; }

protected:
    void BaseImplementerDestroy() override;

private:
    void LoadScene(const SceneLoadingRequest& request);
    void UnloadScene(unsigned long sceneId);
    void UpdateScenesBehaviour();

    unsigned int mSenderId;
    std::map<unsigned int, SceneCreationFunction> mCreators;
    Engine::Common::Vector<IScene> mLoadedScenes;
    std::map<unsigned int, Engine::Common::StringId> mSceneNames;
    Engine::Common::Vector<SceneLoadingRequest> mQueue;
    Engine::Common::Vector<IScene> mBlockingScenes;
    unsigned int mAppliedBehaviour = 0;
};

// The handle on a scene manager.
class ISceneManager : public BaseInterface<SceneManager>
{
public:
    ISceneManager() = default;
    explicit ISceneManager(SceneManager* manager) : BaseInterface<SceneManager>(manager) {}

    // A new scene manager (an empty handle when memory ran out).
    static ISceneManager Create();

    void RegisterSceneCreationFunctor(const Engine::Common::StringId& name, SceneCreationFunction creator);
    unsigned long AddSceneToLoadingQueue(unsigned long scopeId, const Engine::Common::StringId& name,
                                         const Engine::Common::GenericParameters* parameters,
                                         unsigned int behaviour);
    void AddSceneToUnloadingQueue(unsigned long sceneId);
    void ProcessLoadingRequests();
    void Update(const CTimer& timer);
};

// The application's scene-manager slot: the frame's calls on one scene manager handle.
class ApplicationSceneManager : public IFrameSceneManager
{
public:
    ApplicationSceneManager() : mManager(ISceneManager::Create()) {}
    ~ApplicationSceneManager() override { mManager.Destroy(); }

    // The application's scene manager, or an empty handle when there is none (or the slot holds
    // another kind).
    static ISceneManager Get();

    void RegisterSceneCreationFunctor(const Engine::Common::StringId& name, SceneCreationFunction creator) override
    {
        mManager.RegisterSceneCreationFunctor(name, creator);
    }
    unsigned long AddSceneToLoadingQueue(unsigned long scopeId, const Engine::Common::StringId& name,
                                         const Engine::Common::GenericParameters* parameters,
                                         unsigned int behaviour) override
    {
        return mManager.AddSceneToLoadingQueue(scopeId, name, parameters, behaviour);
    }
    void ProcessLoadingRequests() override { mManager.ProcessLoadingRequests(); }
    void Update(const CTimer& timer) override { mManager.Update(timer); }
    void Destroy() override { mManager.Destroy(); }

    const ISceneManager& GetManager() const { return mManager; }

private:
    ISceneManager mManager;
};
} // namespace Engine::Framework
