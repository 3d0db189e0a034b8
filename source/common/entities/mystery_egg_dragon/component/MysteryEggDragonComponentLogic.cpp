/*
 * Flies a dragon from an egg's cell to a destination and reports the prize it carried.
 * OnSetupMysteryEggDragon either starts a flight between two board cells at once or, given a HUD
 * anchor, asks for a position and waits for BonusPositionMessage. DoUpdate then drives mState:
 * landing spawns the explosion, the next update announces the arrival, and the one after that
 * destroys the entity. InitializeTrajectory turns mStart and mEnd into the path that UpdateFlying
 * samples, so it has to run again whenever an end point moves.
 */
#include "entities/mystery_egg_dragon/component/MysteryEggDragonComponentLogic.h"

#include "Framework/Application.h"
#include "Framework/Entity.h"
#include "Framework/Messages/ComponentRenderMessages.h"
#include "Render/ComponentRender.h"
#include "core/CRand.h"
#include "datamodel/EntitiesTypes.h"
#include "datamodel/ViewPorts.h"
#include "entities/gameboard/component/GameBoardComponentLogic.h"
#include "factories/EntitiesFactory.h"
#include "scenes/SceneStates.h"
#include "utils/GameUtils.h"

#include <algorithm>
#include <cmath>
#include <numbers>

using Math::CVector3f;

namespace
{
// The prize for which only the dragon's own group is mirrored, while the entity as a whole keeps
// its orientation.
constexpr int kGift = Game::DataModel::PRISE_EXTRA_MOVES;
constexpr const char* kExplosionScene = "scenes/entities/mystery_egg_explosion/mystery_egg_explosion.xml";
const Engine::Common::StringId kDragonGroup("dragon_group");

// A fresh draw in [0, 1).
float Random()
{
    return static_cast<float>(CRand::Rand()) / 2147483648.0f;
}

// The tint of an item colour, pink to red; false for any other colour.
bool TintOf(int colour, CColorf& tint)
{
    static constexpr unsigned char kTints[5][3] = {
        {232, 90, 216}, {0, 82, 252}, {73, 174, 30}, {255, 210, 0}, {227, 0, 0}};
    // Keeps the index inside the five rows of kTints; for other colours the caller's tint stays
    // untouched.
    if (colour < 0 || colour > 4)
    {
        return false;
    }
    tint = CColorf(static_cast<float>(kTints[colour][0]) / 255.0f, static_cast<float>(kTints[colour][1]) / 255.0f,
                   static_cast<float>(kTints[colour][2]) / 255.0f, 1.0f);
    return true;
}
} // namespace

MysteryEggDragonComponentLogic::MysteryEggDragonComponentLogic(unsigned long scopeId) : ComponentLogic(scopeId, false)
{
}

MysteryEggDragonComponentLogic::~MysteryEggDragonComponentLogic() = default;

const char* MysteryEggDragonComponentLogic::PrizeObject(int prize, bool& tinted)
{
    tinted = false;
    // The range test relies on the enum order: each value from PRISE_HORIZONTAL to PRISE_DOWN
    // shares the missile object, so a prize inserted between them would be drawn as a missile too.
    if (prize >= Game::DataModel::PRISE_HORIZONTAL && prize <= Game::DataModel::PRISE_DOWN)
    {
        tinted = true;
        return "lineblast_missile";
    }
    switch (prize)
    {
    case Game::DataModel::PRISE_ORB:
        return "orb_charge";
    case Game::DataModel::PRISE_COLOR:
        tinted = true;
        return "color_bomb";
    case Game::DataModel::PRISE_SCORE:
        return "mystery_treasure";
    case Game::DataModel::PRISE_EXTRA_MOVES:
        return "mistery_gift";
    default:
        return nullptr;
    }
}

void MysteryEggDragonComponentLogic::DoRegisterMessageHandlers()
{
    using Self = MysteryEggDragonComponentLogic;
    // The setup message is addressed to this entity's owner; the others go through the
    // application's message manager and therefore reach each live dragon.
    RegisterOwnerHandler<Self, Game::Messages::GameBoard::SetupMysteryEggDragon>(this, &Self::OnSetupMysteryEggDragon);
    if (Engine::Framework::Application::ms_pInstance != nullptr)
    {
        Engine::Framework::IMessageManager manager = Engine::Framework::Application::ms_pInstance->GetMessageManager();
        GetHandlers().RegisterHandler<Self, Game::Messages::GameBoard::BoardCellSizeChanded>(
            manager, this, &Self::OnBoardCellSizeChanded);
        GetHandlers().RegisterHandler<Self, Game::Messages::GameBoard::BonusPositionMessage>(
            manager, this, &Self::OnBonusPositionMessage);
        GetHandlers().RegisterHandler<Self, Game::Messages::SceneDirector::WillDisappear>(manager, this,
                                                                                         &Self::OnWillDisappear);
    }
}

void MysteryEggDragonComponentLogic::DoInitialise()
{
    // The scene stays hidden until a start position is known, otherwise it would show at its
    // default place.
    mOwner.SetVisible(false);
}

void MysteryEggDragonComponentLogic::DoDisable()
{
    // Back to the resting values. The duration here is a placeholder, since setup draws a new one
    // for each flight.
    mState = EState::Inactive;
    mElapsed = 0.0f;
    mDuration = 3.0f;
}

void MysteryEggDragonComponentLogic::RequestHudPosition()
{
    // The owner's id travels with the request, and OnBonusPositionMessage compares it with the
    // receiver id of the answer.
    Engine::Framework::ApplicationUtils::EmitMessage(
        GetId(), Game::Messages::GameBoard::NeedHudPosition{static_cast<int>(mOwner.GetId()), mHudAnchor});
}

void MysteryEggDragonComponentLogic::OnSetupMysteryEggDragon(
    unsigned long, const Game::Messages::GameBoard::SetupMysteryEggDragon& message)
{
    mEggCell = Pair{message.eggColumn, message.eggRow};
    mDestinationCell = Pair{message.destinationColumn, message.destinationRow};
    // Flights last between 1.2 and 1.5, so dragons released together do not land in step; a draw
    // of 0.5 gives 1.35.
    mDuration = 1.2f + 0.29999995f * Random();
    mAwaitingStart = true;
    mHudAnchor = message.hudAnchor;
    // Without an anchor both ends are board cells and can be computed here. With one, the end
    // point has to come from the HUD, so the dragon stays hidden until the answer arrives.
    if (mHudAnchor == kNoHudAnchor)
    {
        mState = EState::Flying;
        mOwner.SetVisible(true);
        CalculateWorldPosition(true);
        mViewport = Game::ViewPorts::kGameViewPort;
    }
    else
    {
        mViewport = Game::ViewPorts::kHUDViewPort;
        RequestHudPosition();
        mState = EState::WaitingForPosition;
    }
    Engine::Framework::IComponentRender render(mOwner.GetComponentRender());
    if (render.IsAlive())
    {
        render.SetViewPort(mViewport);
    }
    SetupPrizeTexture(message.prize, message.destinationColour);
    GameUtils::PlaySound("egg_dragon", 1);
}

void MysteryEggDragonComponentLogic::CalculateWorldPosition(bool position)
{
    mStart = GameBoardComponentLogic::CellCentre(mEggCell.x, mEggCell.y, kDepth);
    mEnd = GameBoardComponentLogic::CellCentre(mDestinationCell.x, mDestinationCell.y, kDepth);
    if (position)
    {
        mOwner.SetPosition(mStart);
    }
    InitializeTrajectory(mStart, mEnd);
}

void MysteryEggDragonComponentLogic::OnBonusPositionMessage(
    unsigned long, const Game::Messages::GameBoard::BonusPositionMessage& message)
{
    // Answers are broadcast, so those meant for another dragon are dropped here.
    if (message.receiverId != static_cast<int>(mOwner.GetId()))
    {
        return;
    }
    // The egg's cell takes the depth of the answer, which makes the z part of the path zero and
    // keeps the flight in one plane.
    mStart = GameBoardComponentLogic::CellCentre(mEggCell.x, mEggCell.y, message.position.z);
    mEnd = message.position;
    // Only the first answer starts the clock and reveals the dragon. Later ones, requested after a
    // cell size change, just rebuild the path under a running flight.
    if (mAwaitingStart)
    {
        mState = EState::Flying;
        mAwaitingStart = false;
        mElapsed = 0.0f;
        mOwner.SetVisible(true);
        mOwner.SetPosition(mStart);
    }
    InitializeTrajectory(mStart, mEnd);
}

void MysteryEggDragonComponentLogic::InitializeTrajectory(const CVector3f& start, const CVector3f& end)
{
    mDelta = end - start;
    mCurrent = start;
    // A flight to the right mirrors the dragon with -1; one to the left or straight up or down
    // keeps 1.
    mFacing = mDelta.x > 0.0f ? -1.0f : 1.0f;
    const CVector3f facing(mFacing, 1.0f, 1.0f);
    // Mirroring the whole owner would also mirror the gift, so for that prize the flip is applied
    // to dragon_group alone, in the first renderable that has it.
    if (mPrize == kGift)
    {
        Engine::Framework::IComponentRender render(mOwner.GetComponentRender());
        if (render.IsAlive())
        {
            for (const Engine::Framework::IRenderable& renderable : render.GetRenderables())
            {
                if (auto group = renderable.GetRenderObject(kDragonGroup).lock())
                {
                    group->SetScale(facing);
                    break;
                }
            }
        }
    }
    else
    {
        mOwner.SetScale(facing);
    }
    // The factor lies between 0.125 and 0.2 and scales the sideways bulge of the path; a draw of 0
    // gives 0.125, a draw of 0.5 gives 0.1625.
    const float v = (0.3f * Random() + 0.5f) * 0.25f;
    float screenWidth = 0.0f;
    float screenHeight = 0.0f;
    if (Engine::Framework::Application::ms_pInstance != nullptr)
    {
        const Math::CVector2i& screen = Engine::Framework::Application::ms_pInstance->GetScreenSize();
        screenWidth = static_cast<float>(screen.x);
        screenHeight = static_cast<float>(screen.y);
    }
    // Each axis swings by the distance along the other axis, so the bulge is roughly across the
    // flight. With a delta of (300, -400) and a factor of 0.125 the swing is 50 in x and 37.5 in
    // y, before the signs are chosen.
    mSwing.x = v * std::fabs(mDelta.y);
    // A start in the half with larger coordinates swings towards smaller ones, which bends the
    // path to the middle of the screen; the same holds for y below.
    if (start.x >= screenWidth / 2.0f)
    {
        mSwing.x = -mSwing.x;
    }
    mSwing.y = v * std::fabs(mDelta.x);
    if (start.y >= screenHeight / 2.0f)
    {
        mSwing.y = -mSwing.y;
    }
    mSwing.z = 0.0f;
}

void MysteryEggDragonComponentLogic::DoUpdate(float delta)
{
    switch (mState)
    {
    case EState::Flying:
        UpdateFlying(delta);
        break;
    case EState::Arrived:
        // The prize is announced here, one update after the explosion was spawned, and before the
        // state that destroys the owner.
        Engine::Framework::ApplicationUtils::EmitMessage(
            GetId(), Game::Messages::GameBoard::MysteryEggDragonArrivedDestination{mPrize, mEggCell, mDestinationCell});
        mState = EState::Done;
        break;
    case EState::Done:
        // A dragon is made for one egg and not pooled: once it has arrived it goes.
        mOwner.Destroy();
        break;
    case EState::Inactive:
    case EState::WaitingForPosition:
        break;
    }
}

void MysteryEggDragonComponentLogic::UpdateFlying(float delta)
{
    mElapsed += delta;
    // Progress of the flight, 0 at the start and 1 on landing. A duration of zero counts as landed
    // and avoids the division.
    const float b = mDuration > 0.0f ? mElapsed / mDuration : 1.0f;
    // Over the last tenth the dragon shrinks: progress 0.9 gives full size, 0.92 gives 0.8, and
    // from 0.93 on it stays at 0.7.
    if (b >= 0.9f)
    {
        const float e = std::max((1.0f - b) / 0.1f, 0.7f);
        // SetScale replaces the owner's whole scale, so the facing has to be multiplied in again;
        // the gift has its facing on the inner group and needs none here.
        const float k = mPrize == kGift ? 1.0f : mFacing;
        mOwner.SetScale(CVector3f(k * e, e, 1.0f));
    }
    if (b >= 1.0f)
    {
        // The explosion is placed from mEnd, not from the dragon, whose position is not updated on
        // this last step.
        CreateExplosionEffect();
        mState = EState::Arrived;
        return;
    }
    // The cube makes the flight start slowly and speed up, while the sine is zero at both ends, so
    // the swing does not shift the start or the landing. At half way the dragon has covered 0.125
    // of the delta and carries the full swing.
    const CVector3f path = mStart + mDelta * (b * b * b) + mSwing * std::sin(std::numbers::pi_v<float> * b);
    // Blends in a little of the previous position: with a delta of 0.02 the new point counts 98
    // percent and the old one 2 percent.
    mCurrent = path * (1.0f - delta) + mCurrent * delta;
    mOwner.SetPosition(mCurrent);
}

void MysteryEggDragonComponentLogic::CreateExplosionEffect()
{
    EntitiesFactory* factory = EntitiesFactory::Get();
    if (factory == nullptr)
    {
        return;
    }
    Engine::Framework::IEntity explosion = factory->CreateGameEntity(
        GetScopeId(), Game::Entities::AutoDestructibleExplosion, Engine::Framework::IEntity(), kExplosionScene, "");
    // Without an explosion the flight still ends normally, because the caller moves on to Arrived
    // either way.
    if (!explosion.IsAlive())
    {
        return;
    }
    Engine::Framework::IMessageManager manager = explosion.GetMessageManager();
    manager.EmitMessage(GetId(), Game::Messages::GameBoard::SetupAutoDestructibleExplosion{
                                     mDestinationCell, mHudAnchor, CVector3f(mEnd.x, mEnd.y, mEnd.z + 55.0f)});
}

void MysteryEggDragonComponentLogic::SetupPrizeTexture(int prize, int colour)
{
    // Stored before the look-up, so a prize without a scene object is still reported on arrival,
    // though nothing is shown for it.
    mPrize = prize;
    bool tinted = false;
    const char* object = PrizeObject(prize, tinted);
    if (object == nullptr)
    {
        return;
    }
    GameUtils::SetObjectVisible1(mOwner, object, true);
    CColorf tint;
    // A colour without a tint leaves the prize in its own colours.
    if (tinted && TintOf(colour, tint))
    {
        Engine::Framework::IMessageManager manager = mOwner.GetMessageManager();
        manager.EmitMessage(GetId(), Engine::Framework::Messages::SetMaterialColor{
                                         Engine::Framework::RenderObjectFinder::CreateRenderableAgnostic(
                                             Engine::Common::StringId(object)),
                                         tint});
    }
}

void MysteryEggDragonComponentLogic::OnBoardCellSizeChanded(unsigned long,
                                                            const Game::Messages::GameBoard::BoardCellSizeChanded&)
{
    // A board flight can recompute both ends itself. The elapsed time is kept, so the dragon goes
    // on at the same fraction of the new path.
    if (mHudAnchor == kNoHudAnchor)
    {
        mStart = GameBoardComponentLogic::CellCentre(mEggCell.x, mEggCell.y, kDepth);
        mEnd = GameBoardComponentLogic::CellCentre(mDestinationCell.x, mDestinationCell.y, kDepth);
        InitializeTrajectory(mStart, mEnd);
        return;
    }
    // A dragon still waiting for its first position keeps waiting for the answer to start it.
    RequestHudPosition();
}

void MysteryEggDragonComponentLogic::OnWillDisappear(unsigned long,
                                                     const Game::Messages::SceneDirector::WillDisappear& message)
{
    // When the board scene goes, the dragon skips Arrived: the next update destroys it without an
    // explosion or an arrival message.
    if (message.state == SCENE_GAMEBOARD)
    {
        mState = EState::Done;
    }
}
