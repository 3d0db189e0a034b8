#pragma once

#include "Common/PoolFactory.h"
#include "Logic/ComponentLogic.h"
#include "core/CVector.h"
#include "messagesdefinitions/TutorialMessages.h"

#include <deque>

namespace Game::Messages
{
struct SetupGameRules;
namespace LevelManager
{
struct StartLevel;
}
namespace GameBoard
{
struct WaterFinishedMoving;
}
namespace GameRound
{
struct EndGameRound;
}
namespace SceneDirector
{
struct WillAppear;
struct WillDisappear;
struct PopupOpened;
struct PopupClosed;
} // namespace SceneDirector
} // namespace Game::Messages

class TutorialManager;

// Decides when a level's tutorial scene opens, and stands between the board's end-of-game checks and
// the level manager so that a running tutorial can hold a win back until it has finished.
//
// On the board the tutorial opens once both the board scene is ready and the water has settled (in
// either order), and not while the start-of-level banner shows; reactive and map tutorials open as
// soon as no other popup than the start-level popup is open.
class TutorialFlowComponentLogic : public Engine::Framework::ComponentLogic
{
public:
    enum ELaunchState : int
    {
        LAUNCH_IDLE = 0,
        LAUNCH_WATER_READY = 1, // the water settled first; waiting for the board scene
        LAUNCH_BOARD_READY = 2, // the board scene asked first; waiting for the water
        LAUNCH_WAIT_BANNER = 3, // both ready; waiting for the start banner to go
        LAUNCH_REQUESTED = 4,   // the tutorial scene was asked for
        LAUNCH_CONSTRUCTED = 6, // not initialised yet
    };

    // Free slots of held messages made up front.
    static constexpr int kPoolSlots = 10;

    explicit TutorialFlowComponentLogic(unsigned long scopeId);

    int GetLaunchState() const { return mLaunchState; }
    bool IsLaunchPending() const { return mLaunchPending; }
    bool IsBannerShowing() const { return mBannerShowing; }
    int GetOpenPopups() const { return mOpenPopups; }
    int GetHeldCount() const { return static_cast<int>(mHeld.size()); }
    const CVector<Game::Messages::Tutorial::ProxyMessage::ProxyMessageType>& GetBlockedTypes() const
    {
        return mBlockedTypes;
    }

protected:
    void DoInitialise() override;
    void DoUpdate(float delta) override;
    void DoRegisterMessageHandlers() override;

private:
    using Held = Game::Messages::Tutorial::ProxyMessage;

    void OnSetupGameRules(unsigned long sender, const Game::Messages::SetupGameRules& message);
    void OnTryStartTutorial(unsigned long sender, const Game::Messages::Tutorial::TryStartTutorial& message);
    void OnWaterFinishedMoving(unsigned long sender, const Game::Messages::GameBoard::WaterFinishedMoving& message);
    void OnTutorialExit(unsigned long sender, const Game::Messages::Tutorial::TutorialExit& message);
    void OnTryReactiveNoScore(unsigned long sender, const Game::Messages::Tutorial::TryReactiveNoScore& message);
    void OnTryReactiveScoreReached(unsigned long sender,
                                   const Game::Messages::Tutorial::TryReactiveScoreReached& message);
    void OnTryReactiveLowMoves(unsigned long sender, const Game::Messages::Tutorial::TryReactiveLowMoves& message);
    void OnTryReactiveOrbFull(unsigned long sender, const Game::Messages::Tutorial::TryReactiveOrbFull& message);
    void OnDispatchBlockedMessages(unsigned long sender,
                                   const Game::Messages::Tutorial::DispatchBlockedMessages& message);
    void OnBlockProxyMessages(unsigned long sender, const Game::Messages::Tutorial::BlockProxyMessages& message);
    void OnWillAppear(unsigned long sender, const Game::Messages::SceneDirector::WillAppear& message);
    void OnWillDisapear(unsigned long sender, const Game::Messages::SceneDirector::WillDisappear& message);
    void OnPopupOpened(unsigned long sender, const Game::Messages::SceneDirector::PopupOpened& message);
    void OnPopupClosed(unsigned long sender, const Game::Messages::SceneDirector::PopupClosed& message);
    void OnEndGameRound(unsigned long sender, const Game::Messages::GameRound::EndGameRound& message);
    void OnCheckTargetEndOfGame(unsigned long sender, const Game::Messages::Tutorial::CheckTargetEndOfGame& message);
    void OnStartLevel(unsigned long sender, const Game::Messages::LevelManager::StartLevel& message);

    // A reactive kind was reported; the tutorial opens when its state can start on the board.
    void TryReactive(int kind);
    // The board is ready on both counts: open now, or once the start banner has gone.
    void BothReady();
    // Forwards (dispatch true) or drops the held messages, then stops holding any kind.
    void ReleaseHeld(bool dispatch);

    template <typename M> void Register(void (TutorialFlowComponentLogic::*handler)(unsigned long, const M&));
    static TutorialManager* Manager();

    int mLaunchState = LAUNCH_CONSTRUCTED;
    bool mBannerShowing = false;
    std::deque<int> mHeld;
    Engine::Common::PoolFactory<Held> mPool{kPoolSlots};
    CVector<Held::ProxyMessageType> mBlockedTypes;
    int mOpenPopups = 0;
    bool mLaunchPending = false;
};
