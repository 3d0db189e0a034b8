/*
 * Assembles a fake board entity from a logic and a render component, the latter added to the game
 * viewport with its board object hidden. An entity that is not alive is returned as it is, without
 * components, so a caller has to check IsAlive.
 */
#include "entities/gameboard_fake/IGameBoardFakeEntity.h"

#include "datamodel/ViewPorts.h"
#include "entities/gameboard_fake/component/GameBoardFakeComponentLogic.h"
#include "entities/gameboard_fake/component/GameBoardFakeComponentRender.h"
#include "factories/SceneEntity.h"

#include <memory>
#include <new>

Engine::Framework::IEntity IGameBoardFakeEntity::Create(unsigned long scopeId,
                                                        Engine::Framework::IEntity parent,
                                                        const Engine::Common::GenericParameters& parameters)
{
    (void)parameters;
    Engine::Framework::IEntity entity = Engine::Framework::IEntity::Create(scopeId, parent);
    if (!entity.IsAlive())
    {
        return entity;
    }
    Game::AddLogicComponent<GameBoardFakeComponentLogic>(entity, scopeId);
    // The nothrow form yields null when memory runs out instead of throwing, and render is tested
    // before use.
    if (auto* render = Game::AddRenderComponent(
            entity,
            std::unique_ptr<GameBoardFakeComponentRender>(
                new (std::nothrow) GameBoardFakeComponentRender(scopeId, kScene, kLayout)),
            Game::ViewPorts::kGameViewPort))
    {
        // Moving the renderable into the viewport lays its scene out again, which shows it.
        render->HideBoard();
    }
    return entity;
}
