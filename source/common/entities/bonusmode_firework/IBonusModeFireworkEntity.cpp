/*
 * Builds a firework entity under the given parent and attaches logic, rendering and audio in that
 * order. An entity that is not alive is returned with nothing attached, so callers must check the
 * result.
 */
#include "entities/bonusmode_firework/IBonusModeFireworkEntity.h"

#include "datamodel/ViewPorts.h"
#include "entities/bonusmode_firework/component/BonusModeFireworkComponentLogic.h"
#include "entities/bonusmode_firework/component/BonusModeFireworkComponentRender.h"
#include "factories/SceneEntity.h"

#include <memory>
#include <new>

Engine::Framework::IEntity
IBonusModeFireworkEntity::Create(unsigned long scopeId, Engine::Framework::IEntity parent,
                                 const Engine::Common::GenericParameters& parameters)
{
    (void)parameters;
    Engine::Framework::IEntity entity = Engine::Framework::IEntity::Create(scopeId, parent);
    if (!entity.IsAlive())
    {
        return entity;
    }
    Game::AddLogicComponent<BonusModeFireworkComponentLogic>(entity, scopeId);
    // The nothrow allocation gives a null pointer instead of an exception, and the result is
    // tested, so creation carries on to the audio component even without a renderer.
    if (auto* render =
            Game::AddRenderComponent(entity,
                                     std::unique_ptr<BonusModeFireworkComponentRender>(new (
                                         std::nothrow) BonusModeFireworkComponentRender(scopeId, kScene)),
                                     Game::ViewPorts::kPopupViewPort))
    {
        render->HideObjects();
    }
    Game::AddAudioComponent(entity, scopeId);
    return entity;
}
