#pragma once

#include "Framework/Entity.h"

namespace Engine::Framework
{
class Scene;

// The behaviour bits of a scene: input or audio goes only to the components of the most recently
// loaded scene that asks for it. Other bits are kept and ignored.
enum ESceneBehaviour : unsigned int
{
    ESceneBehaviour_InputExclusive = 1u << 0,
    ESceneBehaviour_AudioExclusive = 1u << 1,
};

// The handle on a scene.
class IScene : public IEntity
{
public:
    IScene() = default;
    explicit IScene(Scene* scene);

    void LoadContents();
    void UnloadContents();
    void Update(float delta);
    // True while the scene holds the scene manager's request queue.
    bool GetBlockingLoadingQueue();
    unsigned int GetBehaviourMask() const;

    Scene* GetScene() const;
};

class BaseScene : public Entity
{
public:
    BaseScene(unsigned long scopeId, unsigned long sceneId) : Entity(scopeId, sceneId, IEntity()) {}
};

// A screen or popup: an entity without a parent, created by its registered creation function,
// loaded and unloaded by the scene manager and updated every frame while it is loaded and enabled.
// The game's scenes fill the hooks.
class Scene : public BaseScene
{
public:
    Scene(unsigned long scopeId, unsigned long sceneId, unsigned int behaviour);

    virtual void LoadContents() {}
    virtual void UnloadContents() {}
    virtual void Play() {}
    virtual void Stop() {}
    virtual void Show() {}
    virtual void Hide() {}
    virtual void StopAndUnloadContents();
    // Seconds the scene has been updated while enabled.
    virtual float GetRunningTime() const { return mRunningTime; }

    // Nothing while the scene entity is disabled.
    void Update(float delta);
    bool GetBlockingLoadingQueue() { return DoGetBlockingLoadingQueue(); }
    void UnblockLoadingQueue() { DoUnblockLoadingQueue(); }
    unsigned int GetBehaviourMask() const { return mBehaviour; }

protected:
    virtual void DoUpdate(float delta) { (void)delta; }
    virtual bool DoGetBlockingLoadingQueue() { return false; }
    virtual void DoUnblockLoadingQueue() {}
    void DoDestroy() override {}

private:
    float mRunningTime = 0.0f;
    unsigned int mBehaviour;
};

// A scene that holds the request queue once loaded: the requests after it wait until its
// DoGetBlockingLoadingQueue answers false.
class SceneTransition : public Scene
{
public:
    using Scene::Scene;
};
} // namespace Engine::Framework
