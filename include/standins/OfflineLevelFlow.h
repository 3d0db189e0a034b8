#pragma once

#include "Common/GenericParameter.h"
#include "Framework/ApplicationSystems.h"
#include "Logic/ComponentLogic.h"
#include "SceneGraph/Scene.h"
#include "scenes/SceneStates.h"

#include <span>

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

// The level map and the win and lose popups while they are not built: invisible scenes that take
// the path a player takes who accepts no offer, so the game goes from level to level offline.
// - "VoyraMapScene": when it is shown and no popup is open it starts the player's current level (or,
//   after a retry, the level last started), records a won level's score with the progression
//   service, stays on the map once the last level is won, and goes back to the title screen when
//   the level's file does not load.
// - "WinPopupScene": closes, asks the map for the next level and lets the map advance.
// - "LoosePopupScene": retries when a life is left.
namespace Standins::OfflineLevelFlow
{
struct SSceneRow
{
    const char* name;
    Engine::Framework::SceneCreationFunction create;
};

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

// The logic of the win and lose popups' stand-ins: each acts once, on its first update or after its delay.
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

} // namespace Standins::OfflineLevelFlow
