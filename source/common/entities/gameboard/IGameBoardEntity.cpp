#include "entities/gameboard/IGameBoardEntity.h"

#include "Audio/ComponentAudio.h"
#include "datamodel/ViewPorts.h"
#include "entities/gameboard/component/GameBoardComponentLogic.h"
#include "entities/gameboard/component/GameBoardComponentRender.h"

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
    Engine::Framework::IComponent logic = Engine::Framework::IComponentLogic::Create<GameBoardComponentLogic>(scopeId);
    if (logic.IsAlive())
    {
        entity.AddComponent(logic);
    }
    Engine::Framework::IComponentRender render =
        Engine::Framework::IComponentRender::Create(std::unique_ptr<Engine::Framework::ComponentRender>(
            new (std::nothrow) GameBoardComponentRender(scopeId, "scenes/entities/board/board.xml",
                                                        "scenes/entities/board/board_layout.xml")));
    if (render.IsAlive())
    {
        Engine::Framework::IComponent component = render;
        entity.AddComponent(component);
        render.SetViewPort(Game::ViewPorts::kGameViewPort);
        // Moving the renderable into the viewport lays its scene out again, which shows "Board".
        static_cast<GameBoardComponentRender*>(render.GetRender())->HideBoard();
    }
    Engine::Framework::IComponent audio = Engine::Framework::IComponentAudio::Create(scopeId);
    if (audio.IsAlive())
    {
        entity.AddComponent(audio);
    }
    return entity;
}
