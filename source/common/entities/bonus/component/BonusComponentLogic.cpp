/*
 * Drives a bonus from its appearance on the board to its target in the HUD. A BonusMessage selects
 * the overlay and asks for the HUD position; the reply sets the flight path and usually starts an
 * animation, whose end lets the flight begin. DoUpdate advances mState: 0 waits for the reply, 1
 * plays an intro, 2 flies, 3 reports the arrival and 4 disables the owner. When the board is
 * resized, start and target are renewed without restarting the flight.
 */
#include "entities/bonus/component/BonusComponentLogic.h"

#include "Framework/Application.h"
#include "core/CRand.h"
#include "utils/GameUtils.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <numbers>

using Math::CVector3f;
namespace GameBoard = Game::Messages::GameBoard;

// Indexed by overlay number, so the order is fixed by the code below: 3 to 5 are the treasures, 6
// to 8 the collectables, 9 the extra moves, 10 the rescue and 17 the star.
const char* const BonusComponentLogic::BONUS_NAMES[BONUS_NAMES_SIZE] = {
    "BonusText",          "BonusText",         "BonusText",        "treasure_small",   "treasure_medium",
    "treasure_large",     "collectable_type1", "collectable_type2", "collectable_type3", "moves_layout",
    "rescue_type1",       "booster_moves_endgame", "depth_level",  "treasure_room",    "PassInFewMoves",
    "ScoreReached",       "LotOfCollectables", "StarReached",      "totem"};

namespace
{
// Matches message kind 12, since OnBonusMessage maps kinds 7 to 12 to overlay kind + 5.
constexpr int kStarOverlay = 17;
const Engine::Common::StringId kPlayExtraMovement("PlayExtraMovement");
const Engine::Common::StringId kPlayCollectable("PlayCollectable");
const Engine::Common::StringId kPlayMinemapStar("PlayMinemapStar");
const Engine::Common::StringId kPlayTreasure("PlayTreasure");
const Engine::Common::StringId kPlayRescueBorn("PlayRescueBorn");
const Engine::Common::StringId kStarGlow("Star2_Glow");

// Chooses the overlays that swell in mid-flight, and also those whose flight start follows the
// cell when the board is resized.
bool Shrinking(int overlay)
{
    return overlay == 6 || overlay == 7 || overlay == 8 || overlay == 10;
}
} // namespace

BonusComponentLogic::BonusComponentLogic(unsigned long scopeId) : ComponentLogic(scopeId, false)
{
}

BonusComponentLogic::~BonusComponentLogic() = default;

int BonusComponentLogic::OverlayForSubKind(int subKind)
{
    // For example, 4 gives treasure overlay 3 and 8 gives rescue overlay 10. Entry 2, like any
    // value outside 0 to 8, gives kNone.
    static constexpr int kTable[9] = {0, 0, Game::kNone, 0, 3, 4, 5, 6, 10};
    return subKind >= 0 && subKind <= 8 ? kTable[subKind] : Game::kNone;
}

// Null means there is nothing to show; the callers test for it before playing or hiding an
// overlay.
const char* BonusComponentLogic::OverlayName(int overlay)
{
    return overlay >= 0 && overlay < BONUS_NAMES_SIZE ? BONUS_NAMES[overlay] : nullptr;
}

// Takes both the seconds since the start and the progress t from 0 to 1: the shrinking follows the
// seconds, the swelling follows t. An overlay 7 at 0.5 s and t = 0.5 gets 1 - 0.1875 + 0.75 =
// 1.5625.
float BonusComponentLogic::FlightSize(int overlay, float timer, float t)
{
    if (overlay == 11)
    {
        return 1.4f - 0.9f * t * t;
    }
    float s = Shrinking(overlay)
                  ? std::max(0.7f, 1.0f - 0.75f * timer * timer + 0.75f * std::sin(std::numbers::pi_v<float> * t))
                  : std::max(0.7f, 1.3f - 0.75f * timer * timer);
    // Applied after the lower limit of 0.7, so treasures can go down to 0.42 and the extra moves
    // to 0.28.
    if (overlay >= 3 && overlay <= 5)
    {
        s *= 0.6f;
    }
    else if (overlay == 9)
    {
        s *= 0.4f;
    }
    return s;
}

// Gives a sideways offset at right angles to the path, f times as long as it. With delta (100, 0)
// and f = 0.25 it is 25 units along y. On a portrait screen the half in which the flight starts
// picks the side; otherwise the vertical direction of the path does.
CVector3f BonusComponentLogic::Swing(const CVector3f& start, const CVector3f& delta, float f,
                                     const Math::CVector2i& screen)
{
    const float width = static_cast<float>(screen.x);
    const float height = static_cast<float>(screen.y);
    const CVector3f one(f * delta.y, -f * delta.x, 0.0f);
    const CVector3f other(-f * delta.y, f * delta.x, 0.0f);
    if (width < height)
    {
        return start.x > width / 2.0f ? one : other;
    }
    return delta.y < 0.0f ? other : one;
}

Math::CVector2i BonusComponentLogic::ScreenSize()
{
    if (Engine::Framework::Application::ms_pInstance != nullptr)
    {
        return Engine::Framework::Application::ms_pInstance->GetScreenSize();
    }
    return Math::CVector2i(0, 0);
}

void BonusComponentLogic::DoRegisterMessageHandlers()
{
    using Self = BonusComponentLogic;
    // These two messages come through the owner, so they concern this bonus alone. The three below
    // come from the application's manager and reach every bonus, which is why the position reply
    // carries a receiver id.
    RegisterOwnerHandler<Self, GameBoard::BonusMessage>(this, &Self::OnBonusMessage);
    RegisterOwnerHandler<Self, Engine::Framework::Messages::RenderAnimationFinishedMessage>(
        this, &Self::OnRenderAnimationFinishedMessage);
    if (Engine::Framework::Application::ms_pInstance != nullptr)
    {
        Engine::Framework::IMessageManager manager = Engine::Framework::Application::ms_pInstance->GetMessageManager();
        GetHandlers().RegisterHandler<Self, GameBoard::BonusPositionMessage>(manager, this,
                                                                            &Self::OnBonusPositionMessage);
        GetHandlers().RegisterHandler<Self, GameBoard::BoardCellSizeChanded>(manager, this,
                                                                            &Self::OnBoardCellSizeChanded);
        GetHandlers().RegisterHandler<Self, GameBoard::BoardOffsetChange>(manager, this, &Self::OnBoardOffsetChange);
    }
}

void BonusComponentLogic::DoInitialise()
{
    // The scale factors in OnBonusMessage and SetupBonusAnimation start from this stored value, so
    // they do not pile up when the entity is reused.
    mBaseScale = mOwner.GetScale();
    mState = kIdle;
}

void BonusComponentLogic::DoDisable()
{
    mState = kIdle;
    mOverlay = Game::kNone;
    mKind = Game::kNone;
    mTimer = 0.0f;
    mDuration = 0.0f;
    // If this stayed set, the first position reply after reuse would count as a mere retarget and
    // never start the bonus.
    mRequery = false;
}

void BonusComponentLogic::RequestHudPosition()
{
    // The component's id travels along so that OnBonusPositionMessage can recognise its own reply.
    Engine::Framework::ApplicationUtils::EmitMessage(
        GetId(), GameBoard::NeedHudPosition{static_cast<int>(GetId()), mKind});
}

void BonusComponentLogic::PlayOnOverlay(const char* animation)
{
    if (const char* name = OverlayName(mOverlay))
    {
        GameUtils::PlayAnimationForChildren1(mOwner, animation, name);
    }
}

void BonusComponentLogic::OnBonusMessage(unsigned long, const GameBoard::BonusMessage& message)
{
    mState = 0;
    mScale = mBaseScale;
    mKind = message.kind;
    RequestHudPosition();
    // For kinds without a position of their own in the message: the bonus starts from wherever the
    // owner currently is.
    const auto restartHere = [this] {
        mTimer = 0.0f;
        mStart = mOwner.GetWorldPosition();
        mOwner.SetScale(mBaseScale);
    };
    switch (message.kind)
    {
    case 0:
        mOverlay = message.value == 3 ? 1 : 0;
        restartHere();
        break;
    case 1:
        mOverlay = 9;
        mOwner.SetScale(mBaseScale * 1.3f);
        GameUtils::PlaySound("MultiplierFound", 1);
        break;
    case 2:
        mOverlay = 11;
        restartHere();
        break;
    case 3:
    {
        mOverlay = OverlayForSubKind(message.value);
        mOwner.SetPosition(message.position);
        const float height = static_cast<float>(ScreenSize().y);
        // Scales with the screen height relative to 768, so a height of 1536 doubles the size.
        mOwner.SetScale(mBaseScale * (height / 768.0f));
        GameUtils::PlaySound("TreasureFound", 1);
        PlayOnOverlay("PlayTreasure");
        // Treasures skip the flight: the end of PlayTreasure leads straight to state 4.
        mState = 1;
        break;
    }
    case 4:
        // Picks one of the three collectable overlays, 6, 7 or 8, at random.
        mOverlay = 6 + std::rand() % 3;
        mOwner.SetPosition(message.position);
        mOwner.SetScale(mBaseScale);
        GameUtils::PlaySound("CollectableCreation", 1);
        break;
    case 5:
        mOverlay = OverlayForSubKind(message.value);
        mOwner.SetPosition(message.position);
        mOwner.SetScale(mBaseScale);
        break;
    case 6:
        mOverlay = OverlayForSubKind(message.value);
        mOwner.SetPosition(message.position);
        mTimer = 0.0f;
        // Goes to state 2 without waiting for a HUD position. If the overlay is kNone, DoUpdate
        // just lets the 2 seconds pass and then reports the end.
        mState = 2;
        mDuration = 2.0f;
        mOwner.SetScale(mBaseScale);
        GameUtils::PlaySound("DoorOpen", 1);
        break;
    default:
        if (message.kind >= 7 && message.kind <= 12)
        {
            mOverlay = message.kind + 5;
            restartHere();
        }
        break;
    }
    // Kept so that the cell's centre can be worked out again when the board changes size.
    mCell = message.cell;
    Engine::Framework::IMessageManager own = mOwner.GetMessageManager();
    // Passes the request on to the owner's own components, now with the overlay chosen above.
    own.EmitMessage(GetId(), GameBoard::SetupBonusMessage{message.kind, message.value, message.position,
                                                          message.amount, message.cell, mOverlay});
}

void BonusComponentLogic::OnBonusPositionMessage(unsigned long, const GameBoard::BonusPositionMessage& message)
{
    if (message.receiverId != static_cast<int>(GetId()))
    {
        return;
    }
    mTarget = message.position;
    // Only the first reply restarts the timer and takes the owner's position as start; a reply
    // after a resize keeps the running flight.
    if (!mRequery)
    {
        mTimer = 0.0f;
        mStart = mOwner.GetWorldPosition();
        mCurrent = mStart;
    }
    // Computed for both sorts of reply, so a flight under way bends towards the new target.
    mDelta = mTarget - mStart;
    if (mRequery)
    {
        mRequery = false;
        return;
    }
    const Math::CVector2i screen = ScreenSize();
    switch (message.kind)
    {
    case 1:
    {
        // Drawn into two variables to fix the order of the random numbers, as the evaluation order
        // of call arguments is unspecified. The duration ends up between 0.25 and 0.5 s.
        const float r1 = CRand::RandFloat();
        const float r2 = CRand::RandFloat();
        SetupBonusAnimation(0.4f, 0.25f + 0.25f * r1, 0.25f * r2, "PlayExtraMovement", screen);
        break;
    }
    case 2:
        SetupBonusAnimation(1.4f, 1.0f, 0.25f * CRand::RandFloat(), "PlayExtraMovement", screen);
        break;
    case 4:
    {
        const float r1 = CRand::RandFloat();
        const float r2 = CRand::RandFloat();
        SetupBonusAnimation(1.0f, 0.5f + 0.5f * r1, 0.25f * r2, "PlayCollectable", screen);
        break;
    }
    case 12:
        SetupBonusAnimation(1.0f, 0.57f, 0.25f * CRand::RandFloat(), "Star2_Glow", screen);
        break;
    case 5:
        // The rescue first plays its birth animation; its flight is set up when that animation
        // finishes.
        mState = 1;
        GameUtils::PlayAnimationForChildren(mOwner, "PlayRescueBorn");
        break;
    default:
        break;
    }
}

// Needs mStart and mDelta to be set already, because the swing is derived from them. With an
// animation the bonus waits in state 1 for it to finish; without one it flies at once.
void BonusComponentLogic::SetupBonusAnimation(float scaleFactor, float duration, float swingFactor,
                                              const char* animation, const Math::CVector2i& screen)
{
    mScale = mBaseScale * scaleFactor;
    mOwner.SetScale(mScale * 1.3f);
    mDuration = duration;
    mSwing = Swing(mStart, mDelta, swingFactor, screen);
    if (animation != nullptr)
    {
        mState = 1;
        PlayOnOverlay(animation);
    }
    else
    {
        mState = 2;
    }
}

void BonusComponentLogic::OnRenderAnimationFinishedMessage(
    unsigned long, const Engine::Framework::Messages::RenderAnimationFinishedMessage& message)
{
    const Engine::Common::StringId& name = message.animation;
    if (name == kPlayExtraMovement || name == kPlayCollectable || name == kPlayMinemapStar)
    {
        mState = 2;
    }
    else if (name == kPlayTreasure)
    {
        mState = 4;
    }
    else if (name == kPlayRescueBorn)
    {
        const float r1 = CRand::RandFloat();
        const float r2 = CRand::RandFloat();
        // The factor cancels the 1.3 in SetupBonusAnimation: 0.7692308 * 1.3 is 1, so the rescue
        // starts at its base scale.
        SetupBonusAnimation(0.7692308f, 0.5f + 0.5f * r1, 0.25f * r2, "PlayRescueFly", ScreenSize());
        GameUtils::PlayAnimationForChildren(mOwner, "PlayRescueSound");
        // Replaces the state 1 just set by SetupBonusAnimation, so the bonus flies while
        // PlayRescueFly is running.
        mState = 2;
    }
    else if (name == kStarGlow && mState == 2)
    {
        mState = 4;
        Engine::Framework::ApplicationUtils::EmitMessage(GetId(), GameBoard::BonusStateFinished{mOverlay});
    }
}

void BonusComponentLogic::DoUpdate(float delta)
{
    switch (mState)
    {
    case 0:
    case 1:
        // The star leaves its waiting phase by time, not by an animation's end. The timer is set
        // back to 0 because the flight uses the same duration again.
        if (mOverlay == kStarOverlay)
        {
            mTimer += delta;
            if (mDuration <= 0.0f || mTimer / mDuration >= 1.0f)
            {
                mTimer = 0.0f;
                mState = 2;
            }
        }
        break;
    case 2:
        // Without an overlay nothing moves; the state serves only as a delay.
        if (mOverlay == Game::kNone)
        {
            mTimer += delta;
            if (mDuration <= 0.0f || mTimer / mDuration >= 1.0f)
            {
                mState = 3;
                Engine::Framework::ApplicationUtils::EmitMessage(GetId(), GameBoard::BonusStateFinished{Game::kNone});
            }
        }
        else if ((mOverlay >= 3 && mOverlay <= 11) || mOverlay == kStarOverlay)
        {
            UpdateFlight(delta);
        }
        break;
    case 3:
        // Hides the overlay before reporting the arrival. Without a name both steps are left out
        // and the bonus simply goes on to state 4.
        if (const char* name = OverlayName(mOverlay))
        {
            Engine::Framework::IMessageManager own = mOwner.GetMessageManager();
            own.EmitMessage(mOwner.GetId(),
                            Engine::Framework::Messages::SetRenderObjectVisibility(
                                Engine::Framework::RenderObjectFinder::CreateRenderableAgnostic(
                                    Engine::Common::StringId(name)),
                                false));
            Engine::Framework::ApplicationUtils::EmitMessage(GetId(),
                                                             GameBoard::BonusCollectedAnimationComplete{mOverlay, 1});
        }
        mState = 4;
        break;
    case 4:
        // Disabling the owner marks it as free for a pool such as IBonusPool.
        mOwner.Disable();
        break;
    default:
        break;
    }
}

void BonusComponentLogic::UpdateFlight(float delta)
{
    mTimer += delta;
    // A zero duration arrives at once instead of dividing by zero.
    float t = mDuration > 0.0f ? mTimer / mDuration : 1.0f;
    if (t >= 1.0f)
    {
        mState = 3;
        Engine::Framework::ApplicationUtils::EmitMessage(GetId(), GameBoard::BonusStateFinished{mOverlay});
        // Limits the progress so that an overlong last frame cannot carry the curve past the
        // target.
        t = 1.0f;
    }
    // The cube makes the flight start slowly: at t = 0.5 only an eighth of the way is done, while
    // the swing is at its widest. The sine is 0 at both ends, so the swing does not shift start or
    // target.
    const CVector3f p = mStart + mDelta * (t * t * t) + mSwing * std::sin(std::numbers::pi_v<float> * t);
    // Blends in a little of the previous position, weighted by the frame time: at 0.016 s it is
    // 1.6 percent old and 98.4 percent new.
    mCurrent = mCurrent * delta + p * (1.0f - delta);
    mOwner.SetPosition(mCurrent);
    const float s = FlightSize(mOverlay, mTimer, t);
    // From here on the size is absolute and no longer a multiple of mBaseScale.
    mScale = CVector3f(s, s, 1.0f);
    mOwner.SetScale(mScale);
}

void BonusComponentLogic::OnBoardOffsetChange(unsigned long, const GameBoard::BoardOffsetChange& message)
{
    // Only stored; it takes effect with the next cell size message, so the offset has to arrive
    // before that one.
    mOrigin[0] = message.x;
    mOrigin[1] = message.y;
}

void BonusComponentLogic::OnBoardCellSizeChanded(unsigned long, const GameBoard::BoardCellSizeChanded& message)
{
    if (!IsEnabled())
    {
        return;
    }
    mCellSize[0] = message.width;
    mCellSize[1] = message.height;
    // The centre of the cell: with an origin of 10, cell 2 and a width of 40 it is 10 + 80 + 20 =
    // 110.
    const float cx = mOrigin[0] + static_cast<float>(mCell.x) * message.width + message.width / 2.0f;
    const float cy = mOrigin[1] + static_cast<float>(mCell.y) * message.height + message.height / 2.0f;
    const float z = mOwner.GetWorldPosition().z;
    if (mOverlay == 1 || (mOverlay >= 3 && mOverlay <= 5))
    {
        mOwner.SetPosition(CVector3f(cx, cy, z));
    }
    else if (Shrinking(mOverlay))
    {
        // Moves the start of the path. The owner itself is moved only in state 1, since in state 2
        // UpdateFlight derives its position from mStart on the next frame.
        mStart = CVector3f(cx, cy, z);
        if (mState == 1)
        {
            mOwner.SetPosition(mStart);
        }
    }
    // Set before the request goes out, so that the reply is treated as a retarget even if it
    // arrives during the call.
    mRequery = true;
    RequestHudPosition();
}
