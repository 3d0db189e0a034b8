#pragma once

#include "Common/GenericParameter.h"
#include "Framework/ApplicationSystems.h"
#include "Logic/ComponentLogic.h"
#include "SceneGraph/Scene.h"
#include "scenes/SceneStates.h"

#include <memory>
#include <span>
#include <vector>

namespace Game::Messages
{
namespace SceneDirector
{
struct WillAppear;
struct WillDisappear;
struct PopupOpened;
struct PopupClosed;
} // namespace SceneDirector
namespace VoyraMap
{
struct EndOfVoyraLevel;
struct RequestPopup;
struct AdvanceVoyraLevel;
} // namespace VoyraMap
namespace GameBoard
{
struct BoardInitialized;
} // namespace GameBoard
} // namespace Game::Messages

// The level map and the popups that end a level while neither is built: invisible scenes that take
// the path a player takes who accepts no offer, so the game goes from level to level offline.
// - "VoyraMapScene": when it is shown and no popup is open it starts the player's current level (or,
//   after a retry, the level last started), records a won level's score with the progression
//   service, stays on the map once the last level is won, and goes back to the title screen when
//   the level's file does not load.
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

// The logic of the map stand-in.
class MapLogic : public Engine::Framework::ComponentLogic
{
public:
    MapLogic(unsigned long scopeId, const Engine::Common::GenericParameters&) : ComponentLogic(scopeId, false) {}

    int GetOpenPopups() const { return mOpenPopups; }
    int GetLevelToStart() const { return mLevelToStart; }

protected:
    void DoUpdate(float dt) override;
    void DoRegisterMessageHandlers() override;

private:
    void OnWillAppear(unsigned long, const Game::Messages::SceneDirector::WillAppear&);
    void OnWillDisappear(unsigned long, const Game::Messages::SceneDirector::WillDisappear&);
    void OnPopupOpened(unsigned long, const Game::Messages::SceneDirector::PopupOpened&);
    void OnPopupClosed(unsigned long, const Game::Messages::SceneDirector::PopupClosed&);
    void OnRequestPopup(unsigned long, const Game::Messages::VoyraMap::RequestPopup&);
    void OnEndOfVoyraLevel(unsigned long, const Game::Messages::VoyraMap::EndOfVoyraLevel&);
    void OnAdvanceVoyraLevel(unsigned long, const Game::Messages::VoyraMap::AdvanceVoyraLevel&);
    void OnBoardInitialized(unsigned long, const Game::Messages::GameBoard::BoardInitialized&);
    void StartLevel(int level);

    bool mShown = false;
    bool mWaitingForBoard = false;
    int mOpenPopups = 0;
    int mLevelToStart = 0; // 0: nothing asked for
    int mLastStarted = 0;
};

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
