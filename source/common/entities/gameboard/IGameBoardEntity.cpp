/*
 * Puts the board entity together from GameBoardComponentLogic, GameBoardComponentRender in the
 * game viewport, and audio. The logic measures the board through the owner's render component, so
 * it depends on the render part being attached to the same entity. The board is hidden again after
 * attaching, provided a render component was obtained. If the entity cannot be created, its dead
 * handle is returned at once.
 */
#include "entities/gameboard/IGameBoardEntity.h"

#include "datamodel/ViewPorts.h"
#include "entities/gameboard/component/GameBoardComponentLogic.h"
#include "entities/gameboard/component/GameBoardComponentRender.h"
#include "factories/SceneEntity.h"

#include <memory>
#include <new>

Engine::Framework::IEntity IGameBoardEntity::Create(unsigned long scopeId, Engine::Framework::IEntity parent,
                                                    const Engine::Common::GenericParameters& parameters)
{
    (void)parameters;
    Engine::Framework::IEntity entity = Engine::Framework::IEntity::Create(scopeId, parent);
    if (!entity.IsAlive())
    {
        return entity;
    }
    Game::AddLogicComponent<GameBoardComponentLogic>(entity, scopeId);
    if (auto* render = Game::AddRenderComponent(
            entity,
            std::unique_ptr<GameBoardComponentRender>(new (std::nothrow) GameBoardComponentRender(
                scopeId, IGameBoardEntity::kSceneFile, "scenes/entities/board/board_layout.xml")),
            Game::ViewPorts::kGameViewPort))
    {
        // Moving the renderable into the viewport lays its scene out again, which shows "Board".
        render->HideBoard();
    }
    Game::AddAudioComponent(entity, scopeId);
    return entity;
}
