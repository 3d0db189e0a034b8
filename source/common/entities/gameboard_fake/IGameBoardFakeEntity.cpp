#include "entities/gameboard_fake/IGameBoardFakeEntity.h"

#include "datamodel/ViewPorts.h"
#include "entities/gameboard_fake/component/GameBoardFakeComponentLogic.h"
#include "entities/gameboard_fake/component/GameBoardFakeComponentRender.h"

#include <memory>
#include <new>

Engine::Framework::IEntity IGameBoardFakeEntity::Create(unsigned long scopeId, Engine::Framework::IEntity parent,
                                                        const Engine::Common::GenericParameters& parameters)
{
    (void)parameters;
    Engine::Framework::IEntity entity = Engine::Framework::IEntity::Create(scopeId, parent);
    if (!entity.IsAlive())
    {
        return entity;
    }
    Engine::Framework::IComponent logic =
        Engine::Framework::IComponentLogic::Create<GameBoardFakeComponentLogic>(scopeId);
    if (logic.IsAlive())
    {
        entity.AddComponent(logic);
    }
    Engine::Framework::IComponentRender render =
        Engine::Framework::IComponentRender::Create(std::unique_ptr<Engine::Framework::ComponentRender>(
            new (std::nothrow) GameBoardFakeComponentRender(scopeId, kScene, kLayout)));
    if (render.IsAlive())
    {
        Engine::Framework::IComponent component = render;
        entity.AddComponent(component);
        render.SetViewPort(Game::ViewPorts::kGameViewPort);
        // Moving the renderable into the viewport lays its scene out again, which shows it.
        static_cast<GameBoardFakeComponentRender*>(render.GetRender())->HideBoard();
    }
    return entity;
}
