/*
 * Plays a line blast: from one origin cell it sends a missile along each ray, with a stretched
 * storm scene on the ray and an end scene at its far edge. OnSetupLineblast creates the entities,
 * DoUpdate moves the missiles and ends the blast once they are off screen, and DoDestroy releases
 * what was created. mMissiles and mDirections run in parallel, so a change of cell size can lay
 * out each ray again by index. Missile positions are computed from mElapsed and the origin, not
 * accumulated from frame to frame.
 */
#include "entities/lineblast/component/LineblastComponentLogic.h"

#include "Framework/Application.h"
#include "Framework/Entity.h"
#include "datamodel/EntitiesTypes.h"
#include "entities/board_effects/BoardEffects.h"
#include "entities/gameboard/component/GameBoardComponentLogic.h"
#include "factories/EntitiesFactory.h"
#include "scenes/SceneStates.h"

#include <algorithm>
#include <cmath>
#include <numbers>

using Engine::Framework::IEntity;
using Game::Messages::GameBoard::SetupLineblastOneDirection;
using Math::CVector3f;

namespace
{
constexpr const char* kOriginScene = "scenes/entities/lineblast/lineblast_origin.xml";
constexpr const char* kStormScene = "scenes/entities/lineblast/lineblast_storm.xml";
constexpr const char* kEndScene = "scenes/entities/lineblast/lineblast_end.xml";
constexpr float kMissileDepth = 20.0f;
constexpr float kFrontDepth = 120.0f;
constexpr float kStormRise = 50.0f;
constexpr float kMargin = 100.0f;
constexpr int kMissileColour = 2;  // green
constexpr int kMissilePowerUp = 0; // a line-blast power-up

Math::CVector2f GameSize()
{
    if (Engine::Framework::Application::ms_pInstance == nullptr)
    {
        return Math::CVector2f(0.0f, 0.0f);
    }
    const Math::CVector2i& size = Engine::Framework::Application::ms_pInstance->GetGameSize();
    return Math::CVector2f(static_cast<float>(size.x), static_cast<float>(size.y));
}

Math::CVector2f CellSize()
{
    return Math::CVector2f(GameBoardComponentLogic::CellWidth(), GameBoardComponentLogic::CellHeight());
}

float PlaneLength(const CVector3f& v)
{
    return std::sqrt(v.x * v.x + v.y * v.y);
}
} // namespace

// The missile is turned back and disabled, whereas the storm and end scenes are destroyed. Each
// handle is then replaced by an empty one, so the data no longer refers to them.
void LineblastComponentLogic::MissileData::Reset()
{
    if (missile.IsAlive())
    {
        missile.SetRotation(Math::CQuaternion());
        missile.Disable();
    }
    missile = IEntity();
    if (storm.IsAlive())
    {
        storm.Destroy();
    }
    storm = IEntity();
    if (end.IsAlive())
    {
        end.Destroy();
    }
    end = IEntity();
}

LineblastComponentLogic::LineblastComponentLogic(unsigned long scopeId) : ComponentLogic(scopeId, false) {}

LineblastComponentLogic::~LineblastComponentLogic() = default;

void LineblastComponentLogic::DoRegisterMessageHandlers()
{
    using Self = LineblastComponentLogic;
    RegisterOwnerHandler<Self, Game::Messages::GameBoard::SetupLineblast>(this, &Self::OnSetupLineblast);
    if (Engine::Framework::Application::ms_pInstance != nullptr)
    {
        Engine::Framework::IMessageManager manager = Engine::Framework::Application::ms_pInstance->GetMessageManager();
        GetHandlers().RegisterHandler<Self, Game::Messages::GameBoard::BoardCellSizeChanded>(
            manager, this, &Self::OnBoardCellSizeChanded);
        GetHandlers().RegisterHandler<Self, Game::Messages::SceneDirector::WillDisappear>(manager, this,
                                                                                         &Self::OnWillDisappear);
    }
}

// Finds the outer edge of a ray's last cell: its centre plus half a cell along the ray. With a
// centre x of 400, cells 80 wide and dx = 1 the edge is at 440; a dx or dy of 0 keeps that axis
// centred.
CVector3f LineblastComponentLogic::EdgePoint(const SetupLineblastOneDirection& direction)
{
    const CVector3f centre = GameBoardComponentLogic::CellCentre(direction.endColumn, direction.endRow, 0.0f);
    return CVector3f(centre.x + static_cast<float>(direction.dx) * GameBoardComponentLogic::CellWidth() / 2.0f,
                     centre.y + static_cast<float>(direction.dy) * GameBoardComponentLogic::CellHeight() / 2.0f,
                     0.0f);
}

void LineblastComponentLogic::OnSetupLineblast(unsigned long, const Game::Messages::GameBoard::SetupLineblast& message)
{
    mElapsed = 0.0f;
    mOriginCell = message.origin;
    mDirections.assign(message.rays.begin(), message.rays.end());
    mOriginPosition = GameBoardComponentLogic::CellCentre(mOriginCell.x, mOriginCell.y, kMissileDepth);

    mOrigin = BoardEffects::CreateSceneEntity(kOriginScene);
    mOrigin.SetPosition(CVector3f(mOriginPosition.x, mOriginPosition.y, kFrontDepth));

    const Math::CVector2f cellSize = CellSize();
    for (const SetupLineblastOneDirection& direction : mDirections)
    {
        const CVector3f edge = EdgePoint(direction);
        const CVector3f along(edge.x - mOriginPosition.x, edge.y - mOriginPosition.y, 0.0f);
        MissileData data;
        // The storm starts at the origin, turns to face the edge and is stretched in x alone, so a
        // ray twice kStormModelLength long gets an x scale of 2. Its z is 20 + 50 = 70.
        data.storm = BoardEffects::CreateSceneEntity(kStormScene);
        data.storm.SetPosition(mOriginPosition + CVector3f(0.0f, 0.0f, kStormRise));
        data.storm.SetRotation(BoardEffects::RotationZ(std::atan2(along.y, along.x)));
        data.storm.SetScale(CVector3f(PlaneLength(along) / kStormModelLength, 1.0f, 1.0f));

        data.end = BoardEffects::CreateSceneEntity(kEndScene);
        data.end.SetPosition(CVector3f(edge.x, edge.y, kFrontDepth));
        data.end.SetScale(CVector3f(0.5f, 0.5f, 1.0f));
        if (direction.dy != 0)
        {
            data.end.SetRotation(BoardEffects::RotationZ(std::numbers::pi_v<float> / 2.0f));
        }

        CreateMissile(data, cellSize, Pair{direction.dx, direction.dy});
        // Pushed even when CreateMissile made no missile, so that index i keeps matching
        // mDirections[i].
        mMissiles.push_back(data);
    }
}

// Makes the missile from a cell item: creates the entity, aims and places it, then sends it a
// SetupCellItem message with the origin as both its cell and its destination. Without a factory or
// a live entity it returns before any of the setup.
void LineblastComponentLogic::CreateMissile(MissileData& data, const Math::CVector2f& cellSize, const Pair& step)
{
    EntitiesFactory* factory = EntitiesFactory::Get();
    if (factory == nullptr)
    {
        return;
    }
    data.missile = factory->CreateGameEntity(GetScopeId(), Game::Entities::CellItem, IEntity());
    if (!data.missile.IsAlive())
    {
        return;
    }
    SetMissilePosition(data, cellSize, mOriginPosition, step, true);
    Game::Messages::CellItem::SetupCellItem setup;
    setup.colour = kMissileColour;
    setup.powerUp = kMissilePowerUp;
    setup.frozen = false;
    setup.cell = mOriginCell;
    setup.destinationCell = mOriginCell;
    setup.visible = true;
    setup.cellWidth = cellSize.x;
    setup.cellHeight = cellSize.y;
    setup.goldTotem = false;
    Engine::Framework::IMessageManager manager = data.missile.GetMessageManager();
    manager.EmitMessage(GetId(), setup);
}

// Aims the missile and sets its velocity, the distance covered while mElapsed grows by 1. In a
// 1000 by 700 game, reach is 1000 + 100 = 1100; from origin x 300 a ray to the right gets 1400 and
// passes the limit of x = 1100 after 800 / 1400, about 0.57. The y test comes first, so a step
// with y of 1 or more ignores its x.
void LineblastComponentLogic::SetMissilePosition(MissileData& data, const Math::CVector2f& cellSize,
                                                 const CVector3f& origin, const Pair& step, bool initial)
{
    const Math::CVector2f game = GameSize();
    const float reach = std::max(game.x, game.y) + kMargin;
    const float half = std::numbers::pi_v<float> / 2.0f;
    if (step.y >= 1)
    {
        data.missile.SetRotation(BoardEffects::RotationZ(std::numbers::pi_v<float>));
        data.velocity = CVector3f(0.0f, reach, 0.0f);
    }
    else if (step.x <= -1)
    {
        data.missile.SetRotation(BoardEffects::RotationZ(-half));
        data.velocity = CVector3f(-(reach + origin.x), 0.0f, 0.0f);
    }
    else if (step.x >= 1)
    {
        data.missile.SetRotation(BoardEffects::RotationZ(half));
        data.velocity = CVector3f(origin.x + reach, 0.0f, 0.0f);
    }
    else
    {
        // No rotation is set for this direction, so the missile must arrive unturned, which is how
        // Reset leaves it.
        data.velocity = CVector3f(0.0f, -(reach + origin.y), 0.0f);
    }
    // The smaller side of the cell decides: an 80 by 60 cell is scaled from its height, and equal
    // sides use the width.
    const float scale = cellSize.x > cellSize.y
                            ? cellSize.y / GameBoardComponentLogic::kBaseCellHeight *
                                  GameBoardComponentLogic::ITEMS_SCALE_Y_MULTIPLIER
                            : cellSize.x / GameBoardComponentLogic::kBaseCellWidth *
                                  GameBoardComponentLogic::ITEMS_SCALE_X_MULTIPLIER;
    data.missile.SetScale(CVector3f(1.1f * scale, 1.1f * scale, 1.1f));
    // On a resize the position is left to the next DoUpdate, which recomputes it from the new
    // origin.
    if (initial)
    {
        data.missile.SetPosition(CVector3f(origin.x, origin.y, kFrontDepth));
    }
}

void LineblastComponentLogic::DoUpdate(float delta)
{
    mElapsed += delta;
    const Math::CVector2f game = GameSize();
    bool onScreen = false;
    for (MissileData& data : mMissiles)
    {
        // Measuring from the origin means that a changed origin or velocity takes effect at once
        // for the whole path.
        const CVector3f position = mOriginPosition + data.velocity * mElapsed;
        data.missile.SetPosition(position);
        const bool gone = position.x < -kMargin || position.x > game.x + kMargin || position.y < -kMargin ||
                          position.y > game.y + kMargin;
        onScreen = onScreen || !gone;
    }
    // Both conditions must hold: missiles that leave early still wait for kMinimumLifetime, and a
    // blast with no rays ends as soon as that time has passed. With a game width of 1000, a
    // missile counts as gone below x = -100 or above 1100.
    if (!onScreen && mElapsed > kMinimumLifetime)
    {
        BoardEffects::DestroyEntity(mOwner);
    }
}

// Lays the running blast out again for the new cell size without restarting mElapsed. The storm
// gets a new position and length but keeps its rotation, since a straight ray still points the
// same way.
void LineblastComponentLogic::OnBoardCellSizeChanded(unsigned long,
                                                     const Game::Messages::GameBoard::BoardCellSizeChanded&)
{
    mOriginPosition = GameBoardComponentLogic::CellCentre(mOriginCell.x, mOriginCell.y, kMissileDepth);
    if (mOrigin.IsAlive())
    {
        mOrigin.SetPosition(CVector3f(mOriginPosition.x, mOriginPosition.y, kFrontDepth));
    }
    const Math::CVector2f cellSize = CellSize();
    for (std::size_t i = 0; i < mMissiles.size() && i < mDirections.size(); ++i)
    {
        MissileData& data = mMissiles[i];
        const SetupLineblastOneDirection& direction = mDirections[i];
        const CVector3f edge = EdgePoint(direction);
        const CVector3f along(edge.x - mOriginPosition.x, edge.y - mOriginPosition.y, 0.0f);
        if (data.storm.IsAlive())
        {
            data.storm.SetPosition(mOriginPosition + CVector3f(0.0f, 0.0f, kStormRise));
            data.storm.SetScale(CVector3f(PlaneLength(along) / kStormModelLength, 1.0f, 1.0f));
        }
        if (data.end.IsAlive())
        {
            data.end.SetPosition(CVector3f(edge.x, edge.y, 60.0f));
        }
        if (data.missile.IsAlive())
        {
            SetMissilePosition(data, cellSize, mOriginPosition, Pair{direction.dx, direction.dy}, false);
        }
    }
}

void LineblastComponentLogic::OnWillDisappear(unsigned long, const Game::Messages::SceneDirector::WillDisappear& message)
{
    if (message.state == SCENE_GAMEBOARD)
    {
        BoardEffects::DestroyEntity(mOwner);
    }
}

void LineblastComponentLogic::DoDestroy()
{
    // None of these entities was given the owner as parent when created, so they have to be
    // released here along with the blast.
    for (MissileData& data : mMissiles)
    {
        data.Reset();
    }
    mMissiles.clear();
    if (mOrigin.IsAlive())
    {
        mOrigin.Destroy();
    }
    mOrigin = IEntity();
}
