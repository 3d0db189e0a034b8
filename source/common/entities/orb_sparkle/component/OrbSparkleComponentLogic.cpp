/*
 * Flies a pair of particle trails from a board position to the orb anchor on the HUD, then
 * destroys its own entity. A setup message gives the start, duration and booster; the HUD is asked
 * whether it is moving, and once it stands still it is asked for the anchor's position. DoUpdate
 * acts on the state these handlers leave: it creates the effects when the target is known, moves
 * them along a bent path, and after arrival waits for both to die.
 */
#include "entities/orb_sparkle/component/OrbSparkleComponentLogic.h"

#include "Framework/Application.h"
#include "Render/ComponentRender.h"
#include "core/CRand.h"
#include "core/CVector2f.h"
#include "datamodel/BoosterConstants.h"
#include "entities/board_effects/BoardEffects.h"
#include "factories/EffectsManager.h"

#include <cmath>
#include <numbers>

using namespace Game::Messages;
using Math::CVector3f;

OrbSparkleComponentLogic::OrbSparkleComponentLogic(unsigned long scopeId)
    : ComponentLogic(scopeId, false), mBooster(Game::BoosterConstants::BOOSTER_NONE)
{
}

OrbSparkleComponentLogic::~OrbSparkleComponentLogic() = default;

// Turns the flight direction by 90 degrees and scales it by f, so the path bows sideways. The
// start's half of the screen picks the side: left or right in portrait, top or bottom otherwise.
// With w 640, h 960, start.x 500, delta (-100, 200) and f 0.2, 500 is above 320 and the result is
// (-40, -20). Equal sizes, such as the 0 by 0 used without an application, take the start.y test.
CVector3f OrbSparkleComponentLogic::Bend(const CVector3f& start, const CVector3f& delta, float f, float w, float h)
{
    const bool firstSide = w < h ? start.x > w / 2.0f : start.y < h / 2.0f;
    return firstSide ? CVector3f(-f * delta.y, f * delta.x, 0.0f) : CVector3f(f * delta.y, -f * delta.x, 0.0f);
}

void OrbSparkleComponentLogic::EffectNames(int booster, const char*& smoke, const char*& stars)
{
    switch (booster)
    {
    case Game::BoosterConstants::BOOSTER_DYNAMITE:
        smoke = "OrbTrailSmokePurple";
        stars = "OrbTrailStarsPurple";
        break;
    case Game::BoosterConstants::BOOSTER_FOUR_WAY_LINE_BLAST:
        smoke = "OrbTrailSmokeGreen";
        stars = "OrbTrailStarsGreen";
        break;
    default:
        smoke = "OrbTrailSmoke";
        stars = "OrbTrailStars";
        break;
    }
}

void OrbSparkleComponentLogic::DoRegisterMessageHandlers()
{
    using Self = OrbSparkleComponentLogic;
    RegisterOwnerHandler<Self, GameBoard::SetupOrbSparkle>(this, &Self::OnSetupOrbSparkle);
    if (Engine::Framework::Application::ms_pInstance != nullptr)
    {
        Engine::Framework::IMessageManager manager = Engine::Framework::Application::ms_pInstance->GetMessageManager();
        GetHandlers().RegisterHandler<Self, GameBoard::BonusPositionMessage>(manager, this,
                                                                             &Self::OnBonusPositionMessage);
        GetHandlers().RegisterHandler<Self, GameBoard::HudMovementState>(manager, this, &Self::OnHudMovementState);
    }
}

void OrbSparkleComponentLogic::OnSetupOrbSparkle(unsigned long, const GameBoard::SetupOrbSparkle& message)
{
    mOwner.SetVisible(false);
    mStart = message.position;
    mDuration = message.duration;
    mBooster = message.booster;
    if (mState == WaitingForSetup)
    {
        // The state changes before the message goes out, so an answer delivered during the emit
        // already finds WaitingForTarget and can move it on to TargetKnown.
        mState = WaitingForTarget;
        Engine::Framework::ApplicationUtils::EmitMessage(GetId(), GameBoard::GetHudMovementState());
    }
}

void OrbSparkleComponentLogic::OnHudMovementState(unsigned long, const GameBoard::HudMovementState& message)
{
    // A moving HUD would give a position that is soon stale, so the request waits for a message
    // with moving false. Later states ignore it.
    if (!message.moving && (mState == WaitingForSetup || mState == WaitingForTarget))
    {
        Engine::Framework::ApplicationUtils::EmitMessage(
            GetId(), GameBoard::NeedHudPosition{static_cast<int>(GetId()), kOrbAnchor});
    }
}

void OrbSparkleComponentLogic::OnBonusPositionMessage(unsigned long, const GameBoard::BonusPositionMessage& message)
{
    // Positions are sent through the application's manager and reach each orb in flight, so the
    // receiver id and the anchor kind pick out this orb's own answer.
    if (message.receiverId != static_cast<int>(GetId()) || message.kind != kOrbAnchor)
    {
        return;
    }
    mTarget = message.position;
    if (mState == WaitingForTarget)
    {
        mState = TargetKnown;
    }
    else if (mState == WaitingForSetup)
    {
        mState = TargetBeforeSetup;
    }
}

void OrbSparkleComponentLogic::CreateOrbSparkle(const CVector3f& start, const CVector3f& target)
{
    // The flight uses this difference from here on; a target that arrives later changes mTarget
    // but not the path.
    mDelta = CVector3f(target.x - start.x, target.y - start.y, target.z - start.z);
    mCurrent = start;
    const float f = CRand::RandFloat() * 0.25f;
    float w = 0.0f;
    float h = 0.0f;
    if (Engine::Framework::Application::ms_pInstance != nullptr)
    {
        const Math::CVector2i& screen = Engine::Framework::Application::ms_pInstance->GetScreenSize();
        w = static_cast<float>(screen.x);
        h = static_cast<float>(screen.y);
    }
    mBend = Bend(start, mDelta, f, w, h);
    const char* smoke = nullptr;
    const char* stars = nullptr;
    EffectNames(mBooster, smoke, stars);
    EffectsManager* effects = EffectsManager::Get();
    Engine::Framework::IComponentRender render(mOwner.GetComponentRender());
    Engine::Common::SharedPtr<Engine::Framework::IRenderObject> root;
    if (render.IsAlive())
    {
        const Engine::Common::Vector<Engine::Framework::IRenderable> renderables = render.GetRenderables();
        if (!renderables.empty() && renderables[0].IsAlive())
        {
            root = renderables[0].GetRootRenderObject().lock();
        }
    }
    if (effects != nullptr)
    {
        mSmoke = effects->CreateParticleEffect(Engine::Common::String(smoke), Math::CVector2f(0.0f, 0.0f), root, 200.0f,
                                               -1, 0);
        mStars = effects->CreateParticleEffect(Engine::Common::String(stars), Math::CVector2f(0.0f, 0.0f), root, 200.0f,
                                               -1, 0);
    }
}

void OrbSparkleComponentLogic::DoUpdate(float dt)
{
    if (mState == TargetKnown)
    {
        // The effects are created before the first step, and the Flying branch below runs in the
        // same update, so the trails get a position on the path at once.
        CreateOrbSparkle(mStart, mTarget);
        mState = Flying;
        mOwner.SetVisible(true);
    }
    if (mState == Flying)
    {
        mElapsed += dt;
        // A duration of zero or less counts as finished, which also avoids the division.
        const float t = mDuration > 0.0f ? mElapsed / mDuration : 1.0f;
        if (t >= 1.0f)
        {
            mState = Arrived;
            // Stopping does not end the entity: it stays in Arrived until both effects report
            // dead, so the tails are not cut off. The finished message goes out now, without
            // waiting for them.
            mStars.Stop();
            mSmoke.Stop();
            Engine::Framework::ApplicationUtils::EmitMessage(GetId(), GameBoard::OrbTrailAnimationFinished());
            return;
        }
        // The cube makes the start slow and the end fast, while the sine adds the bend and takes
        // it away again. At t = 0.5 the orb has covered 0.125 of the way and the bend is at its
        // full size; at t = 1 the sine is back to about 0, so the path ends on the target.
        const float cube = t * t * t;
        const float swing = std::sin(std::numbers::pi_v<float> * t);
        const CVector3f path(mStart.x + mDelta.x * cube + swing * mBend.x, mStart.y + mDelta.y * cube + swing * mBend.y,
                             mStart.z + mDelta.z * cube + swing * mBend.z);
        // Blends in a little of the last position, weighted by the frame time: at dt 0.02 the new
        // point is 98% path and 2% previous point.
        mCurrent = CVector3f((1.0f - dt) * path.x + dt * mCurrent.x, (1.0f - dt) * path.y + dt * mCurrent.y,
                             (1.0f - dt) * path.z + dt * mCurrent.z);
        const Math::CVector2f at(mCurrent.x, mCurrent.y);
        mSmoke.SetPosition(at);
        mStars.SetPosition(at);
        return;
    }
    if (mState == Arrived && mStars.IsDead() && mSmoke.IsDead())
    {
        BoardEffects::DestroyEntity(mOwner);
    }
}

void OrbSparkleComponentLogic::DoDestroy()
{
    if (EffectsManager* effects = EffectsManager::Get())
    {
        effects->DestroyParticleEffect(mSmoke);
        effects->DestroyParticleEffect(mStars);
    }
}
