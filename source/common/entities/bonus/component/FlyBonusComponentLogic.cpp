/*
 * Flies a bubble from one board cell to another along a bent path and reports its arrival.
 * OnSetupFlyBonus stores the cells and starts the state machine in DoUpdate: 1 waits one update, 2
 * flies, 3 emits FlyBonusFinished and plays "Destroy", 4 waits for that animation, 5 disables the
 * owner. A changed cell size recomputes the path in mid-flight without touching the timer.
 * DoDisable resets state and timer for the next setup.
 */
#include "entities/bonus/component/FlyBonusComponentLogic.h"

#include "Framework/Application.h"
#include "core/CRand.h"
#include "entities/gameboard/component/GameBoardComponentLogic.h"
#include "utils/GameUtils.h"

#include <cmath>
#include <numbers>

using Math::CVector3f;
namespace GameBoard = Game::Messages::GameBoard;

namespace
{
constexpr const char* kBubble = "toy_bubble";
const Engine::Common::StringId kDestroy("Destroy");
const Engine::Common::StringId kStart("Start");

// Dividing by 2 to the power of 31 maps a non-negative 31-bit value to the range 0 to 1.
float Random()
{
    return static_cast<float>(CRand::Rand()) / 2147483648.0f;
}
} // namespace

FlyBonusComponentLogic::FlyBonusComponentLogic(unsigned long scopeId) : ComponentLogic(scopeId, false)
{
}

FlyBonusComponentLogic::~FlyBonusComponentLogic() = default;

// Returns a sideways offset at right angles to the flight, its length f times the distance. A
// delta of (100, 200) with f = 0.25 gives (50, -25) or the opposite (-50, 25). The half of the
// screen the flight starts in picks the side: left or right on a portrait screen, upper or lower y
// otherwise, a square one included.
CVector3f FlyBonusComponentLogic::Swing(const CVector3f& start, const CVector3f& delta, float f,
                                        const Math::CVector2i& screen)
{
    const float width = static_cast<float>(screen.x);
    const float height = static_cast<float>(screen.y);
    const CVector3f one(f * delta.y, -f * delta.x, 0.0f);
    const CVector3f other(-f * delta.y, f * delta.x, 0.0f);
    if (width < height)
    {
        return start.x <= width / 2.0f ? one : other;
    }
    return start.y >= height / 2.0f ? one : other;
}

void FlyBonusComponentLogic::DoRegisterMessageHandlers()
{
    using Self = FlyBonusComponentLogic;
    RegisterOwnerHandler<Self, GameBoard::SetupFlyBonus>(this, &Self::OnSetupFlyBonus);
    RegisterOwnerHandler<Self, Engine::Framework::Messages::RenderAnimationFinishedMessage>(
        this, &Self::OnRenderAnimationFinishedMessage);
    if (Engine::Framework::Application::ms_pInstance != nullptr)
    {
        // The cell size message is received from the application's manager, unlike the two above,
        // which are registered on the owner.
        Engine::Framework::IMessageManager manager = Engine::Framework::Application::ms_pInstance->GetMessageManager();
        GetHandlers().RegisterHandler<Self, GameBoard::BoardCellSizeChanded>(manager, this,
                                                                            &Self::OnBoardCellSizeChanded);
    }
}

void FlyBonusComponentLogic::DoInitialise()
{
    mOwner.SetVisible(false);
}

void FlyBonusComponentLogic::DoDisable()
{
    mState = 0;
    // OnSetupFlyBonus does not reset the timer, so a reused bonus relies on this to start its
    // flight at zero.
    mTimer = 0.0f;
    mDuration = 3.0f;
}

// Converts the stored cells to positions. InitializeTrajectory has to follow, as the delta and
// swing are derived from these ends.
void FlyBonusComponentLogic::PlaceEnds()
{
    mStart = GameBoardComponentLogic::CellCentre(mSource.x, mSource.y, kDepth);
    mEnd = GameBoardComponentLogic::CellCentre(mDestination.x, mDestination.y, kDepth);
}

void FlyBonusComponentLogic::InitializeTrajectory(const CVector3f& start, const CVector3f& end)
{
    mDelta = end - start;
    // Restarts the smoothed position only; mTimer keeps running, so a recomputed flight goes on at
    // the same fraction of its path.
    mCurrent = start;
    const float f = 0.25f * Random();
    Math::CVector2i screen(0, 0);
    if (Engine::Framework::Application::ms_pInstance != nullptr)
    {
        screen = Engine::Framework::Application::ms_pInstance->GetScreenSize();
    }
    mSwing = Swing(start, mDelta, f, screen);
}

void FlyBonusComponentLogic::OnSetupFlyBonus(unsigned long, const GameBoard::SetupFlyBonus& message)
{
    mSource = message.from;
    mDestination = message.to;
    mDuration = 0.8f + 0.7f * Random();
    if (message.name.IsEmpty())
    {
        mState = 2;
        mOwner.SetVisible(true);
    }
    else
    {
        // With a name the bubble stays hidden until the next update, which shows it and moves on
        // to state 2.
        mState = 1;
    }
    GameUtils::SetObjectVisible1(mOwner, kBubble, true);
    GameUtils::PlayAnimationForChildren1(mOwner, "Start", kBubble);
    PlaceEnds();
    mOwner.SetPosition(mStart);
    InitializeTrajectory(mStart, mEnd);
    mSoundDelay = message.delay;
    mSound = message.spriteName;
}

void FlyBonusComponentLogic::DoUpdate(float delta)
{
    switch (mState)
    {
    case 1:
        InitializeTrajectory(mStart, mEnd);
        mState = 2;
        mOwner.SetVisible(true);
        break;
    case 2:
    {
        mTimer += delta;
        // A duration that is not positive counts as finished instead of being divided by.
        const float t = mDuration > 0.0f ? mTimer / mDuration : 1.0f;
        if (t >= 1.0f)
        {
            mState = 3;
            break;
        }
        // The cube makes the flight start slowly and speed up; the sine bends it most halfway and
        // not at all at the ends. At t = 0.5 the bubble has covered 0.125 of the delta and has the
        // full swing added.
        const CVector3f p = mStart + mDelta * (t * t * t) + mSwing * std::sin(std::numbers::pi_v<float> * t);
        // Blends in a little of the last position: with a delta of 0.02, 2 percent old and 98
        // percent new.
        mCurrent = mCurrent * delta + p * (1.0f - delta);
        mOwner.SetPosition(mCurrent);
        break;
    }
    case 3:
        Engine::Framework::ApplicationUtils::EmitMessage(GetId(), GameBoard::FlyBonusFinished{mDestination});
        GameUtils::PlayAnimationForChildren1(mOwner, "Destroy", kBubble);
        mState = 4;
        break;
    case 5:
        mOwner.Disable();
        break;
    default:
        break;
    }
    // The sound counts down beside the flight, whatever the state. The string is cleared only
    // after PlaySound, because the pointer is taken from it, and clearing makes the sound play
    // once.
    const char* sound = mSound.GetText();
    if (sound != nullptr && sound[0] != '\0')
    {
        mSoundDelay -= delta;
        if (mSoundDelay <= 0.0f)
        {
            GameUtils::PlaySound(sound, 1);
            mSound = Engine::Common::String();
        }
    }
}

void FlyBonusComponentLogic::OnRenderAnimationFinishedMessage(
    unsigned long, const Engine::Framework::Messages::RenderAnimationFinishedMessage& message)
{
    if (message.animation == kDestroy)
    {
        // The owner is disabled by the next DoUpdate, not while this message is being handled.
        mState = 5;
    }
    else if (message.animation == kStart)
    {
        GameUtils::PlayAnimationForChildren1(mOwner, "Idle", kBubble);
    }
}

void FlyBonusComponentLogic::OnBoardCellSizeChanded(unsigned long, const GameBoard::BoardCellSizeChanded&)
{
    PlaceEnds();
    InitializeTrajectory(mStart, mEnd);
}
