#pragma once

// The scrollers' test screen: the application over the game's resources with the map's, the
// board's and the popup list's viewports over the whole screen, a recorder on the application's
// manager, and entities made in the test and destroyed with it. Touches go to an entity's own
// manager and arrive with the next frame.

#include "GameScreen.h"

#include "Framework/Messages/InputMessages.h"
#include "Logic/ComponentLogic.h"
#include "Render/ComponentRender.h"
#include "datamodel/ViewPorts.h"
#include "testsupport/MessageRecorder.h"

#include <memory>
#include <vector>

namespace ScrollerTests
{
using Engine::Framework::IEntity;
using Engine::Input::TouchData;

class ScrollerScreen : public GameAssets::CGameScreen
{
protected:
    explicit ScrollerScreen(const char* folder) : CGameScreen(folder) {}

    void SetUp() override
    {
        CGameScreen::SetUp();
        if (HasFatalFailure() || IsSkipped())
        {
            return;
        }
        PlaceViewports({Game::ViewPorts::kVoyraMapViewPort, Game::ViewPorts::kPopupScrollViewPort});
        app = std::make_unique<TestSupport::MessageRecorder>(App().GetMessageManager());
    }
    void TearDown() override
    {
        for (IEntity& entity : entities)
        {
            if (entity.IsAlive())
            {
                entity.Destroy();
            }
        }
        entities.clear();
        if (host)
        {
            Tick();
        }
        app.reset();
        CGameScreen::TearDown();
    }

    // A root entity, with a render component of the scene (and layout) in the viewport when a scene
    // is given.
    IEntity MakeEntity(const char* scene = nullptr, const char* layout = nullptr,
                       const Engine::Common::StringId& viewport = Game::ViewPorts::kVoyraMapViewPort)
    {
        IEntity entity = IEntity::Create(0, IEntity());
        entities.push_back(entity);
        if (scene != nullptr)
        {
            Engine::Framework::IComponentRender render =
                Engine::Framework::IComponentRender::CreateFromXmlFile(0, scene, viewport, layout);
            Engine::Framework::IComponent component = render;
            entity.AddComponent(component);
        }
        return entity;
    }

    // Adds a logic component made by new; the component, or null.
    template <typename C> C* AddLogic(IEntity& entity, C* made)
    {
        Engine::Framework::IComponent logic =
            Engine::Framework::IComponentLogic::Create(std::unique_ptr<Engine::Framework::ComponentLogic>(made));
        entity.AddComponent(logic);
        return made;
    }

    static TouchData MakeTouch(int id, int phase, Math::CVector2f position, Math::CVector2f start)
    {
        TouchData touch;
        touch.id = id;
        touch.phase = phase;
        touch.position = position;
        touch.previousPosition = position;
        touch.startPosition = start;
        return touch;
    }
    // Posts the touch to the entity; it arrives with the next frame.
    static void PostTouch(const IEntity& entity, int id, int phase, Math::CVector2f position, Math::CVector2f start)
    {
        Engine::Framework::IMessageManager manager = entity.GetMessageManager();
        manager.EmitMessage(0, Engine::Framework::Messages::Touch{MakeTouch(id, phase, position, start)});
    }

    std::unique_ptr<TestSupport::MessageRecorder> app;
    std::vector<IEntity> entities;
};
} // namespace ScrollerTests
