#pragma once

// The scenery on a screen: the board elements' screen (the application over a copy of the game's
// resources, drawn off screen, the real gates) with the scenery's kinds registered, the background's
// and the popups' viewports placed on the screen too, and the application's messages recorded.

#include "ElementScreen.h"

#include "core/CMesh.h"
#include "core/CMeshData.h"
#include "entities/scenery/SceneryEntities.h"
#include "testsupport/MessageRecorder.h"

#include <memory>

namespace SceneryTest
{
using namespace ElementTest;

class SceneryScreen : public ElementScreen
{
protected:
    void SetUp() override
    {
        ElementScreen::SetUp();
        if (IsSkipped() || HasFatalFailure())
        {
            return;
        }
        PlaceViewports({Game::ViewPorts::kBackgroundViewportLayer, Game::ViewPorts::kPopupViewPort});
        Scenery::RegisterEntities(*factory);
        factory->RegisterEntity(Game::Entities::GateFake, &IGateEntity::Create, false, 0);
        recorder = std::make_unique<TestSupport::MessageRecorder>(App().GetMessageManager());
    }
    void TearDown() override
    {
        recorder.reset();
        DestroyMade();
        ElementScreen::TearDown();
    }

    IEntity Make(Game::Entities::Types kind)
    {
        IEntity entity = factory->CreateGameEntity(3, kind, IEntity());
        made.push_back(entity);
        Tick();
        return entity;
    }

    // A door of the kind at the point, set up as the board sends it (sides: 0 top, 1 bottom, 2 right,
    // 3 left), sitting at the point itself.
    IEntity MakeDoor(int kind, int side, const CVector3f& at)
    {
        IEntity door = factory->CreateGameEntity(3, Game::Entities::GateFake, IEntity(), kind);
        made.push_back(door);
        Tick();
        GameBoard::SetupGates setup;
        setup.position = at;
        setup.rotation = side == 0 ? 1.5707964f : side == 1 ? -1.5707964f : side == 2 ? -3.1415927f : 0.0f;
        setup.scale = 1.0f;
        setup.side = side;
        setup.gateKind = kind;
        setup.lockColour = Game::kNone;
        setup.lockReason = Game::kNone;
        setup.open = true;
        SendTo(door, setup);
        door.SetPosition(at);
        Tick();
        return door;
    }

    // The running effects of that name that the effects manager lists.
    static std::size_t Effects(const char* name)
    {
        const auto* list = EffectsManager::Get()->GetParticleEffects(StringId(name));
        return list != nullptr ? list->GetSize() : 0;
    }

    // The alpha of the first vertex colour of the object's mesh; -1 without one.
    static float VertexAlpha(const SharedPtr<IRenderObject>& object)
    {
        const CSceneObject* node = GameAssets::SceneNode(object);
        CMesh* mesh = node != nullptr ? node->GetMesh() : nullptr;
        CMeshData* data = mesh != nullptr ? mesh->GetMeshData().Get() : nullptr;
        CVertexBuffer* colours = data != nullptr ? data->GetVertexBuffer(CStringId("Colors")) : nullptr;
        return colours != nullptr && colours->GetFloatData() != nullptr ? colours->GetFloatData()[3] : -1.0f;
    }

    std::unique_ptr<TestSupport::MessageRecorder> recorder;
};
} // namespace SceneryTest
