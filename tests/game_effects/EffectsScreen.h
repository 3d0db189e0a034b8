#pragma once

// The board effects on a screen: the cell items' screen (the application over copies of the game's
// resources, drawn off-screen, 1024 by 768) with the effects registered through
// their own creation functions, a board geometry of 76 by 68 cells from (170, 80), and a recorder
// in place of the explosion kind that is not built yet.

#include "CellItemScreen.h"

#include "entities/board_effects/BoardEffects.h"
#include "entities/color_bomb_ray_effect/component/ColorBombRayEffectComponentLogic.h"
#include "entities/dynamite/component/DynamiteComponentRender.h"
#include "entities/earth_quake/component/EarthQuakeComponentLogic.h"
#include "entities/earth_quake_rock/component/EarthQuakeRockComponentRender.h"
#include "entities/gameboard/component/GameBoardComponentLogic.h"
#include "entities/lineblast/component/LineblastComponentLogic.h"
#include "entities/mystery_egg_dragon/component/MysteryEggDragonComponentLogic.h"
#include "scenes/SceneStates.h"

#include <cmath>
#include <vector>

namespace EffectsTest
{
using namespace Game::Messages;
using GameAssets::FindComponent;
using Engine::Framework::IEntity;
using Math::CVector3f;

// Every explosion set-up the stand-in explosions received, in order.
inline std::vector<GameBoard::SetupAutoDestructibleExplosion>& Explosions()
{
    static std::vector<GameBoard::SetupAutoDestructibleExplosion> explosions;
    return explosions;
}

class ExplosionRecorder : public Engine::Framework::ComponentLogic
{
public:
    explicit ExplosionRecorder(unsigned long scope) : ComponentLogic(scope, false) {}

protected:
    void DoRegisterMessageHandlers() override
    {
        RegisterOwnerHandler<ExplosionRecorder, GameBoard::SetupAutoDestructibleExplosion>(this,
                                                                                         &ExplosionRecorder::On);
    }

private:
    void On(unsigned long, const GameBoard::SetupAutoDestructibleExplosion& message)
    {
        Explosions().push_back(message);
    }
};

inline IEntity MakeExplosionRecorder(unsigned long scope, IEntity parent, const Engine::Common::GenericParameters&)
{
    IEntity entity = IEntity::Create(scope, parent);
    Engine::Framework::IComponent component = Engine::Framework::IComponentLogic::Create<ExplosionRecorder>(scope);
    entity.AddComponent(component);
    return entity;
}

class EffectsScreen : public CellItemTest::ItemScreen
{
protected:
    static constexpr float kOriginX = CellItemTest::kOriginX;
    static constexpr float kOriginY = CellItemTest::kOriginY;
    static constexpr float kCellW = 76.0f;
    static constexpr float kCellH = 68.0f;

    void SetUp() override
    {
        ItemScreen::SetUp();
        if (IsSkipped() || HasFatalFailure())
        {
            return;
        }
        SetGeometry(kOriginX, kOriginY, kCellW, kCellH);
        BoardEffects::RegisterEntities(*factory);
        factory->RegisterEntity(Game::Entities::AutoDestructibleExplosion, &MakeExplosionRecorder, false, 0);
        Explosions().clear();
    }

    void TearDown() override
    {
        DestroyMade();
        Explosions().clear();
        ItemScreen::TearDown();
    }

    static void SetGeometry(float x, float y, float w, float h)
    {
        GameBoardComponentLogic::m_Dimensions[0] = x;
        GameBoardComponentLogic::m_Dimensions[1] = y;
        GameBoardComponentLogic::m_Dimensions[2] = w;
        GameBoardComponentLogic::m_Dimensions[3] = h;
    }

    static CVector3f CellCentre(int c, int r, float z)
    {
        return CVector3f(kOriginX + (static_cast<float>(c) + 0.5f) * kCellW,
                         kOriginY + (static_cast<float>(r) + 0.5f) * kCellH, z);
    }

    // As the board makes an effect: its set-up follows before its first update unless ticked.
    IEntity Make(Game::Entities::Types kind, bool tick = true)
    {
        IEntity entity = factory->CreateGameEntity(3, kind, IEntity());
        if (tick)
        {
            Tick(0.0f);
        }
        made.push_back(entity);
        return entity;
    }

};

inline void ExpectNear(const CVector3f& actual, const CVector3f& expected, float tolerance = 0.01f)
{
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

// The angle about z of a rotation about z alone.
inline float AngleZ(const Math::CQuaternion& q)
{
    return 2.0f * std::atan2(q.z, q.w);
}
} // namespace EffectsTest
