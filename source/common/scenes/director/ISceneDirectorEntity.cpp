/*
 * Creates the entity that hosts the scene director; the component is added if it could be created,
 * and the entity is returned either way, even when it is not alive, so callers have to check.
 */
#include "scenes/director/ISceneDirectorEntity.h"

#include "scenes/director/SceneDirectorComponentLogic.h"

Engine::Framework::IEntity ISceneDirectorEntity::Create(unsigned long scopeId, Engine::Framework::IEntity parent,
                                                        const Engine::Common::GenericParameters&)
{
    Engine::Framework::IEntity entity = Engine::Framework::IEntity::Create(scopeId, parent);
    if (!entity.IsAlive())
    {
        return entity;
    }
    Engine::Framework::IComponentLogic director =
        Engine::Framework::IComponentLogic::Create<SceneDirectorComponentLogic>(scopeId);
    if (director.IsAlive())
    {
        entity.AddComponent(director);
    }
    return entity;
}
