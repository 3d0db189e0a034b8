#pragma once

#include "Logic/ComponentLogic.h"
#include "core/CParticleEffectHandle.h"
#include "core/CVector3f.h"
#include "messagesdefinitions/MessagesCatalogue.h"

// The sparkle trail of a counted move: smoke and stars that fly along a bent, accelerating path
// from the move's cell to the orb's HUD anchor. It waits until the HUD stands still, asks for the
// anchor (NeedHudPosition 13), flies for its duration, reports OrbTrailAnimationFinished on arrival
// and destroys its entity once its particles have died out.
class OrbSparkleComponentLogic : public Engine::Framework::ComponentLogic
{
public:
    enum State : int
    {
        WaitingForSetup = 0,
        TargetBeforeSetup = 1,
        WaitingForTarget = 2,
        TargetKnown = 3,
        Flying = 4,
        Arrived = 5,
    };
    static constexpr int kOrbAnchor = 13;

    explicit OrbSparkleComponentLogic(unsigned long scopeId);
    ~OrbSparkleComponentLogic() override;

    int GetState() const { return mState; }
    float GetDuration() const { return mDuration; }
    const Math::CVector3f& GetStart() const { return mStart; }
    const Math::CVector3f& GetTarget() const { return mTarget; }
    const Math::CVector3f& GetCurrent() const { return mCurrent; }
    const Math::CVector3f& GetBend() const { return mBend; }
    const CParticleEffectHandle& GetSmoke() const { return mSmoke; }
    const CParticleEffectHandle& GetStars() const { return mStars; }

    // The bend of a flight by delta from start on a screen of width w and height h, for a random
    // share f in [0, 0.25): perpendicular to delta, to one side or the other by where it starts.
    static Math::CVector3f Bend(const Math::CVector3f& start, const Math::CVector3f& delta, float f, float w, float h);
    // The smoke and stars effects of the orb's booster.
    static void EffectNames(int booster, const char*& smoke, const char*& stars);

protected:
    void DoUpdate(float delta) override;
    void DoRegisterMessageHandlers() override;
    void DoDestroy() override;

private:
    void OnSetupOrbSparkle(unsigned long, const Game::Messages::GameBoard::SetupOrbSparkle& message);
    void OnBonusPositionMessage(unsigned long, const Game::Messages::GameBoard::BonusPositionMessage& message);
    void OnHudMovementState(unsigned long, const Game::Messages::GameBoard::HudMovementState& message);
    void CreateOrbSparkle(const Math::CVector3f& start, const Math::CVector3f& target);

    CParticleEffectHandle mSmoke;
    CParticleEffectHandle mStars;
    float mElapsed = 0.0f;
    float mDuration = 3.0f;
    Math::CVector3f mStart{0.0f, 0.0f, 0.0f};
    Math::CVector3f mCurrent{0.0f, 0.0f, 0.0f};
    Math::CVector3f mDelta{0.0f, 0.0f, 0.0f};
    Math::CVector3f mBend{0.0f, 0.0f, 0.0f};
    int mState = WaitingForSetup;
    Math::CVector3f mTarget{0.0f, 0.0f, 0.0f};
    int mBooster;
};
