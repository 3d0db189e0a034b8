#pragma once

#include "Common/GenericParameter.h"
#include "Framework/ApplicationSystems.h"
#include "Logic/ComponentLogic.h"
#include "SceneGraph/Scene.h"
#include "scenes/SceneStates.h"

#include <memory>
#include <span>
#include <vector>

// The popups that end a level while they are not built: invisible scenes that take the path a
// player takes who accepts no offer, so the game goes from level to level offline.
// - "Swipe" (level banner): closes itself after kBannerSeconds; the won banner then asks for the map
//   and opens the win popup.
// - "BonusModeScene": casts one firework per move left over the screen (BonusModeLogic), then ends
//   with the final score (score + moves left x firework score) and opens the won banner.
// - "EndLevelPopup": gives up (no play-on).
// - "WinPopupScene": closes, asks the map for the next level and lets the map advance.
// - "LoosePopupScene": retries when a life is left.
namespace Standins::OfflineLevelFlow
{
struct SSceneRow
{
    const char* name;
    Engine::Framework::SceneCreationFunction create;
};

inline constexpr float kBannerSeconds = 0.5f;
inline constexpr const char* kFireworkScoreKey = "bonus_mode_firework_score";
inline constexpr int kDefaultFireworkScore = 2000;
// All of the bonus mode's fireworks are cast within this time, whatever the moves left.
inline constexpr float kFireworksSeconds = 4.0f;
// The flight of a firework, and the longest the bonus mode waits for the last one to burst and go
// after casting it (its smoke takes a little over a second).
inline constexpr float kFireworkFlightSeconds = 0.5f;
inline constexpr float kLastFireworkSeconds = 3.0f;

// The scene-registry rows these stand-ins fill, by registered name.
std::span<const SSceneRow> Scenes();

// The logic of each popup stand-in: it acts once, on its first update or after its delay.
class PopupLogic : public Engine::Framework::ComponentLogic
{
public:
    PopupLogic(unsigned long scopeId, ESceneState state, Engine::Common::GenericParameters parameters, float delay)
        : ComponentLogic(scopeId, false), mState(state), mParameters(std::move(parameters)), mDelay(delay)
    {
    }

protected:
    void DoUpdate(float dt) override;

private:
    void Finish();

    ESceneState mState;
    Engine::Common::GenericParameters mParameters;
    float mDelay;
    float mElapsed = 0.0f;
    bool mDone = false;
};

// The logic of the bonus mode's stand-in: every move left at the win becomes a firework, cast at
// even intervals from the bottom edge of the screen and flying up over the board; each burst makes
// the rules add its points and take one move, so the HUD counts them. Once the last firework has
// burst and gone it closes, reports the final score and opens the won banner with its first three
// parameters.
class BonusModeLogic : public Engine::Framework::ComponentLogic
{
public:
    // parameters: [mode, level, figure, moves left, score at the win].
    BonusModeLogic(unsigned long scopeId, const Engine::Common::GenericParameters& parameters);

    int GetFinalScore() const { return mFinalScore; }
    unsigned int GetFireworksLeft() const { return mMovesLeft; }
    bool IsDone() const { return mDone; }

protected:
    void DoUpdate(float dt) override;

private:
    void CastFirework();
    bool AllFireworksGone() const;
    void Finish();

    Engine::Common::GenericParameters mBanner; // the won banner's parameters
    unsigned int mMovesLeft = 0;             // fireworks still to cast
    int mFinalScore = 0;
    int mLevel = 0;
    float mAccumulator = 0.0f;
    float mInterval = 0.0f;
    float mSinceLastCast = 0.0f;
    std::vector<Engine::Framework::IEntity> mFireworks;
    bool mDone = false;
};
} // namespace Standins::OfflineLevelFlow
