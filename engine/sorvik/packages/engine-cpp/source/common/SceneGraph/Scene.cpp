/*
 * IScene is a handle that forwards each call to its Scene and, when it holds none, does nothing or
 * answers false or 0, so callers need no null check.
 */
#include "SceneGraph/Scene.h"

namespace Engine::Framework
{
IScene::IScene(Scene* scene) : IEntity(scene) {}

Scene* IScene::GetScene() const
{
    // The cast is unchecked and relies on the handle holding a Scene, as the constructor's
    // parameter type requires.
    return static_cast<Scene*>(GetImplementation());
}

void IScene::LoadContents()
{
    if (Scene* scene = GetScene())
    {
        scene->LoadContents();
    }
}

void IScene::UnloadContents()
{
    if (Scene* scene = GetScene())
    {
        scene->UnloadContents();
    }
}

void IScene::Update(float delta)
{
    if (Scene* scene = GetScene())
    {
        scene->Update(delta);
    }
}

bool IScene::GetBlockingLoadingQueue()
{
    Scene* scene = GetScene();
    return scene != nullptr && scene->GetBlockingLoadingQueue();
}

unsigned int IScene::GetBehaviourMask() const
{
    const Scene* scene = GetScene();
    return scene != nullptr ? scene->GetBehaviourMask() : 0;
}

Scene::Scene(unsigned long scopeId, unsigned long sceneId, unsigned int behaviour)
    : BaseScene(scopeId, sceneId), mBehaviour(behaviour)
{
}

void Scene::StopAndUnloadContents()
{
    Stop();
    UnloadContents();
}

void Scene::Update(float delta)
{
    // While disabled, a scene gains no running time; when enabled, mRunningTime already includes
    // this delta once DoUpdate runs.
    if (!IsEnabled())
    {
        return;
    }
    mRunningTime += delta;
    DoUpdate(delta);
}
} // namespace Engine::Framework
