#pragma once

// The orb on a screen: the cell items' screen (the application over copies of the game's resources,
// drawn off-screen, 1024 by 768) with "HUDViewPort" placed over the whole
// screen, the orb's entities registered through their own creation functions and level 1 in the
// level model (its orb booster and threshold set by each test).

#include "CellItemScreen.h"
#include "OrbHarness.h"

#include "Framework/Implementation/ZelvaneWrapper/ZVWRenderObject.h"
#include "core/CMesh.h"
#include "core/CVertexBuffer.h"
#include "debug/DebugParameters.h"
#include "entities/orb/IOrbEntity.h"
#include "entities/orb/OrbEntities.h"
#include "entities/orb/component/OrbComponentRender.h"
#include "entities/orb_sparkle/component/OrbSparkleComponentLogic.h"
#include "entities/sparkles/component/SparkleComponentLogic.h"
#include "utils/MaterialHelpers.h"

namespace OrbTest
{
using GameAssets::FindComponent;
using Engine::Common::SharedPtr;
using Engine::Common::StringId;
using Engine::Framework::IRenderObject;
using Math::CVector3f;
using Engine::Framework::Renderable;

class OrbScreen : public CellItemTest::ItemScreen
{
protected:
    void SetUp() override
    {
        ItemScreen::SetUp();
        if (IsSkipped() || HasFatalFailure())
        {
            return;
        }
        PlaceViewports({Game::ViewPorts::kHUDViewPort});
        OrbEntities::RegisterEntities(*factory);
        Engine::Common::Singleton<Game::DataModel::DataModelManager*>::Inject(
            new Game::DataModel::DataModelManager(nullptr));
        OrbComponentLogic::SetThreshold(0);
        recorder = std::make_unique<TestSupport::MessageRecorder>(App().GetMessageManager());
        recorder->Watch<GameBoard::BoosterActivationApproval>("BoosterActivationApproval");
        recorder->Watch<GameBoard::GetHudMovementState>("GetHudMovementState");
        recorder->Watch<GameBoard::NeedHudPosition>("NeedHudPosition");
        recorder->Watch<GameBoard::OrbTrailAnimationFinished>("OrbTrailAnimationFinished");
    }

    void TearDown() override
    {
        recorder.reset();
        DestroyMade();
        Engine::Common::Singleton<Game::DataModel::DataModelManager*>::DestroySingleton();
        OrbComponentLogic::SetThreshold(0);
        ItemScreen::TearDown();
    }

    // An orb made by its kind, as the HUD makes it, at a point of the HUD, in the level's begin room.
    IEntity MakeOrb(const char* orbType, int threshold, const CVector3f& at = CVector3f(512.0f, 384.0f, 300.0f))
    {
        LoadLevel(orbType, threshold);
        IEntity orb = factory->CreateGameEntity(3, Game::Entities::OrbSphere, IEntity());
        made.push_back(orb);
        Tick(0.0f);
        orb.SetPosition(at);
        SetupGameRules rules;
        rules.level = 1;
        Send(rules, 0);
        return orb;
    }
    static OrbComponentRender* Render(const IEntity& orb) { return FindComponent<OrbComponentRender>(orb); }
    static OrbComponentLogic* Logic(const IEntity& orb) { return FindComponent<OrbComponentLogic>(orb); }
    static SharedPtr<IRenderObject> Object(const IEntity& orb, const char* name)
    {
        return GameAssets::Object<OrbComponentRender>(orb, name);
    }
    static bool Shown(const IEntity& orb, const char* name)
    {
        const SharedPtr<IRenderObject> object = Object(orb, name);
        return object && object->IsVisible();
    }
    // Whether the orb's scene shows (the entity's visibility reaches its renderables).
    static bool OrbShown(const IEntity& orb)
    {
        OrbComponentRender* render = Render(orb);
        const Renderable* renderable = render != nullptr && !render->GetRenderables().empty()
                                           ? render->GetRenderables()[0].GetRenderable()
                                           : nullptr;
        return renderable != nullptr && renderable->IsVisible();
    }
    // The texture window of the masked liquid, from its "Colors2" stream; empty without one.
    static std::vector<float> Window(const SharedPtr<IRenderObject>& object)
    {
        CMesh* mesh = MaterialHelpers::GetMesh(object);
        CVertexBuffer* buffer = mesh != nullptr ? mesh->GetVertexBuffer(CMeshData::mColors2BufferName) : nullptr;
        if (buffer == nullptr || buffer->GetFloatData() == nullptr)
        {
            return {};
        }
        const float* data = buffer->GetFloatData();
        return std::vector<float>(data, data + 4);
    }

    std::unique_ptr<TestSupport::MessageRecorder> recorder;
};
} // namespace OrbTest
