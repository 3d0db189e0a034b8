#pragma once

#include "Logic/ComponentLogic.h"
#include "messagesdefinitions/MessagesCatalogue.h"

#include <cstdint>

// The orb's charge: turns the rules' running orb counter into a fill between 0 and 1, tells the
// render what to show (OrbChanged on the orb's own manager), launches a sparkle trail from the
// board to the orb for a counted move, and reports a full orb to the rules and the tutorial
// (OrbReady, TryReactiveOrbFull). Everything happens in message handlers; it has no frame work.
class OrbComponentLogic : public Engine::Framework::ComponentLogic
{
public:
    // The trail's flight time.
    static constexpr float kTrailDuration = 0.7f;
    // The counter counts this many times while the fast orb is on.
    static constexpr std::uint32_t kFastOrbFactor = 3;

    explicit OrbComponentLogic(unsigned long scopeId);
    ~OrbComponentLogic() override;

    float GetCharge() const { return mCharge; }
    bool IsFastOrb() const { return mFastOrb; }
    bool IsFullPower() const { return mFullPower; }
    bool IsDisabled() const { return mDisabled; }
    bool IsResetPending() const { return mResetPending; }
    std::uint32_t GetBase() const { return mBase; }
    int GetOrbBooster() const { return mOrbBooster; }

    // Shared by every orb: the counter that fills the orb once, and the "force_orb_full" switch.
    static std::uint32_t GetThreshold() { return sThreshold; }
    static void SetThreshold(std::uint32_t threshold) { sThreshold = threshold; }
    static bool IsForceFull() { return sForceFull; }

    // The charge of a counter that has grown by `grown` since the filling started: 1 when the
    // threshold is 0 (nothing to fill), else grown / threshold up to 1.
    static float ChargeOf(std::uint32_t grown, std::uint32_t threshold);

protected:
    void DoRegisterMessageHandlers() override;

private:
    void OnOrbStateUpdate(unsigned long, const Game::Messages::GameBoard::OrbStateUpdate& message);
    void OnTriggerOrbBooster(unsigned long, const Game::Messages::GameBoard::TriggerOrbBooster& message);
    void OnSetOrbFullPower(unsigned long, const Game::Messages::GameBoard::SetOrbFullPower& message);
    void OnOrbTrailAnimationFinished(unsigned long, const Game::Messages::GameBoard::OrbTrailAnimationFinished& message);
    void OnBoosterFastOrbActive(unsigned long, const Game::Messages::GameBoard::BoosterFastOrbActive& message);
    void OnSetupGameRules(unsigned long, const Game::Messages::SetupGameRules& message);
    void OnOrbForceDisable(unsigned long, const Game::Messages::GameBoard::OrbForceDisable& message);
    void OnOrbSetVisible(unsigned long, const Game::Messages::GameBoard::OrbSetVisible& message);
    void OnSetupOrbDummyState(unsigned long, const Game::Messages::GameBoard::SetupOrbDummyState& message);

    void SendChanged(float charge);
    void LaunchTrail(const Math::CVector3f& position);

    static bool sForceFull;
    static std::uint32_t sThreshold;

    int mOrbBooster;
    bool mFastOrb = false;
    bool mResetPending = false;
    bool mFullPower = false;
    std::uint32_t mBase = 0;
    float mCharge = 0.0f;
    bool mDisabled = false;
};
