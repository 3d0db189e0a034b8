/*
 * Decides when a tutorial may open and holds back wins while one is running. A board tutorial
 * needs two signals in either order, the start request and the end of the water movement, and then
 * waits for the level banner to go. Every launch ends in mLaunchPending, which DoUpdate turns into
 * a popup once no counted popup is open. End-of-game checks pass through here on their way to the
 * level manager; blocked wins are queued in mHeld, with their data in mPool, until ReleaseHeld
 * sends or drops them.
 */
#include "component/TutorialFlowComponentLogic.h"

#include "Framework/Application.h"
#include "messagesdefinitions/GameBoardMessages.h"
#include "messagesdefinitions/LevelFlowMessages.h"
#include "messagesdefinitions/SceneDirectorMessages.h"
#include "tutorial/TutorialManager.h"

#include <utility>

using namespace Game::Messages;

namespace
{
constexpr int kWin = END_CHECK_WON;
} // namespace

TutorialFlowComponentLogic::TutorialFlowComponentLogic(unsigned long scopeId) : ComponentLogic(scopeId, false) {}

TutorialManager* TutorialFlowComponentLogic::Manager()
{
    return TutorialManager::Get();
}

template <typename M>
void TutorialFlowComponentLogic::Register(void (TutorialFlowComponentLogic::*handler)(unsigned long, const M&))
{
    // Without an application no handler is registered, and the flow stays idle.
    if (Engine::Framework::Application::ms_pInstance == nullptr)
    {
        return;
    }
    Engine::Framework::IMessageManager manager = Engine::Framework::Application::ms_pInstance->GetMessageManager();
    GetHandlers().RegisterHandler<TutorialFlowComponentLogic, M>(manager, this, handler);
}

void TutorialFlowComponentLogic::DoRegisterMessageHandlers()
{
    using Self = TutorialFlowComponentLogic;
    Register(&Self::OnSetupGameRules);
    Register(&Self::OnTryStartTutorial);
    Register(&Self::OnWaterFinishedMoving);
    Register(&Self::OnTutorialExit);
    Register(&Self::OnTryReactiveNoScore);
    Register(&Self::OnTryReactiveScoreReached);
    Register(&Self::OnTryReactiveLowMoves);
    Register(&Self::OnTryReactiveOrbFull);
    Register(&Self::OnDispatchBlockedMessages);
    Register(&Self::OnBlockProxyMessages);
    Register(&Self::OnWillAppear);
    Register(&Self::OnWillDisapear);
    Register(&Self::OnPopupOpened);
    Register(&Self::OnPopupClosed);
    Register(&Self::OnEndGameRound);
    Register(&Self::OnCheckTargetEndOfGame);
    Register(&Self::OnStartLevel);
}

void TutorialFlowComponentLogic::DoInitialise()
{
    mLaunchState = LAUNCH_IDLE;
}

// The launch waits here across updates until the popup count is zero. Clearing the flag afterwards
// makes one request open one popup.
void TutorialFlowComponentLogic::DoUpdate(float)
{
    if (!mLaunchPending || mOpenPopups != 0)
    {
        return;
    }
    SceneDirector::OpenPopup open;
    open.popup = SCENE_LAUNCH_TUTORIAL;
    open.hideCurrent = false;
    Engine::Framework::ApplicationUtils::EmitMessage(GetId(), open);
    mLaunchState = LAUNCH_REQUESTED;
    mLaunchPending = false;
}

// Called when the second of the two signals arrives. While the banner shows, the launch is parked
// in LAUNCH_WAIT_BANNER and OnWillDisapear picks it up.
void TutorialFlowComponentLogic::BothReady()
{
    if (mBannerShowing)
    {
        mLaunchState = LAUNCH_WAIT_BANNER;
    }
    else
    {
        mLaunchPending = true;
    }
}

void TutorialFlowComponentLogic::OnTryStartTutorial(unsigned long, const Tutorial::TryStartTutorial& message)
{
    TutorialManager* manager = Manager();
    if (manager == nullptr || !manager->IsTutorialForScene(message.scene))
    {
        return;
    }
    // Other scenes have no water or banner to wait for, so their tutorial is requested at once.
    if (message.scene != SCENE_GAMEBOARD)
    {
        mLaunchPending = true;
        return;
    }
    // The first signal records which half is ready and blocks the manager; only the other signal
    // then completes the pair. The same signal repeated changes nothing.
    if (mLaunchState == LAUNCH_IDLE)
    {
        mLaunchState = LAUNCH_BOARD_READY;
        manager->SetBlocked(true);
    }
    else if (mLaunchState == LAUNCH_WATER_READY)
    {
        BothReady();
    }
}

void TutorialFlowComponentLogic::OnWaterFinishedMoving(unsigned long, const GameBoard::WaterFinishedMoving&)
{
    TutorialManager* manager = Manager();
    if (manager == nullptr || !manager->IsTutorialForScene(SCENE_GAMEBOARD))
    {
        return;
    }
    // Mirror image of OnTryStartTutorial: here the water may come first and the board second. Both
    // handlers must keep matching states, or one order of arrival would never launch.
    if (mLaunchState == LAUNCH_IDLE)
    {
        mLaunchState = LAUNCH_WATER_READY;
        manager->SetBlocked(true);
    }
    else if (mLaunchState == LAUNCH_BOARD_READY)
    {
        BothReady();
    }
}

void TutorialFlowComponentLogic::OnWillAppear(unsigned long, const SceneDirector::WillAppear& message)
{
    if (message.state == SCENE_LAUNCH_SWIPE_START_LEVEL)
    {
        mBannerShowing = true;
    }
}

void TutorialFlowComponentLogic::OnWillDisapear(unsigned long, const SceneDirector::WillDisappear& message)
{
    if (message.state != SCENE_LAUNCH_SWIPE_START_LEVEL)
    {
        return;
    }
    mBannerShowing = false;
    // A banner that closes before both signals are in starts nothing; BothReady will then find it
    // gone and request the launch itself.
    if (mLaunchState == LAUNCH_WAIT_BANNER)
    {
        mLaunchPending = true;
    }
}

// Reactive tutorials arise in the middle of play, so they skip the two-signal wait and the banner
// check. The kind is handed to the manager before it is asked whether the board has a tutorial.
void TutorialFlowComponentLogic::TryReactive(int kind)
{
    TutorialManager* manager = Manager();
    if (manager == nullptr)
    {
        return;
    }
    manager->SetReactive(kind);
    if (manager->IsTutorialForScene(SCENE_GAMEBOARD))
    {
        mLaunchPending = true;
    }
}

void TutorialFlowComponentLogic::OnTryReactiveNoScore(unsigned long, const Tutorial::TryReactiveNoScore& message)
{
    TryReactive(message.flooded ? 0 : 1);
}
void TutorialFlowComponentLogic::OnTryReactiveScoreReached(unsigned long, const Tutorial::TryReactiveScoreReached&)
{
    TryReactive(2);
}
void TutorialFlowComponentLogic::OnTryReactiveLowMoves(unsigned long, const Tutorial::TryReactiveLowMoves&)
{
    TryReactive(3);
}
void TutorialFlowComponentLogic::OnTryReactiveOrbFull(unsigned long, const Tutorial::TryReactiveOrbFull&)
{
    TryReactive(4);
}

void TutorialFlowComponentLogic::OnPopupOpened(unsigned long, const SceneDirector::PopupOpened& message)
{
    // The start-level popup is left out of the count and so does not delay a launch. OnPopupClosed
    // must leave out the same one, or the count would drift.
    if (message.state != SCENE_LAUNCH_POPUP_START_LEVEL)
    {
        ++mOpenPopups;
    }
}

void TutorialFlowComponentLogic::OnPopupClosed(unsigned long, const SceneDirector::PopupClosed& message)
{
    // The check against zero absorbs a close without a matching open; a negative count would keep
    // DoUpdate from launching.
    if (message.state != SCENE_LAUNCH_POPUP_START_LEVEL && mOpenPopups > 0)
    {
        --mOpenPopups;
    }
}

void TutorialFlowComponentLogic::OnSetupGameRules(unsigned long, const SetupGameRules& message)
{
    TutorialManager* manager = Manager();
    // Rules count depth from 0 and the manager from 1: depth 0 becomes 1, and the last one
    // accepted becomes kMaxDepth. Deeper rooms leave the manager's depth as it was.
    if (manager != nullptr && message.depth < TutorialManager::kMaxDepth)
    {
        manager->SetCurrentDepth(message.depth + 1);
    }
}

void TutorialFlowComponentLogic::OnTutorialExit(unsigned long, const Tutorial::TutorialExit&)
{
    mLaunchState = LAUNCH_IDLE;
    if (TutorialManager* manager = Manager())
    {
        manager->CancelCurrentTutorial();
    }
    // The tutorial that held the wins is over; nothing would ever release them later.
    ReleaseHeld(true);
}

void TutorialFlowComponentLogic::OnEndGameRound(unsigned long, const GameRound::EndGameRound&)
{
    // Wins held back in the round that ended belong to nobody any more.
    ReleaseHeld(false);
    // Sent after the held wins are dropped, because the exit handler dispatches whatever is still
    // held and would otherwise deliver a win from the finished round.
    Engine::Framework::ApplicationUtils::EmitMessage(0, Tutorial::TutorialExit());
}

void TutorialFlowComponentLogic::OnStartLevel(unsigned long, const LevelManager::StartLevel&)
{
    // Also clears the blocked types, so a new level begins with wins passing straight through.
    ReleaseHeld(false);
}

void TutorialFlowComponentLogic::OnBlockProxyMessages(unsigned long, const Tutorial::BlockProxyMessages& message)
{
    // Repeated types do no harm: the list is only searched for a match and is cleared as a whole.
    mBlockedTypes.PushBack(message.type);
}

void TutorialFlowComponentLogic::OnCheckTargetEndOfGame(unsigned long sender,
                                                        const Tutorial::CheckTargetEndOfGame& message)
{
    bool winBlocked = false;
    for (Held::ProxyMessageType type : mBlockedTypes)
    {
        winBlocked = winBlocked || type == Held::EndOfGameCheck;
    }
    // The check is handled and sent on as the plain game message, the type the level manager
    // listens for, not the tutorial type received here.
    const Game::Messages::CheckTargetEndOfGame& check = message;
    // Only wins are held. A loss or a change of room goes on at once even while the type is
    // blocked.
    if (winBlocked && check.result == kWin)
    {
        const int handle = mPool.Get();
        Held& held = mPool[handle];
        held.sender = sender;
        held.type = Held::EndOfGameCheck;
        // The queue outlives this call, so it keeps its own copy of the check, along with the
        // sender under whose id it is later emitted.
        held.endOfGameCheck = std::make_unique<Game::Messages::CheckTargetEndOfGame>(check);
        mHeld.push_back(handle);
        return;
    }
    Engine::Framework::ApplicationUtils::EmitMessage(sender, check);
}

void TutorialFlowComponentLogic::OnDispatchBlockedMessages(unsigned long, const Tutorial::DispatchBlockedMessages&)
{
    ReleaseHeld(true);
}

// Empties the queue in order of arrival, either sending each check or discarding it. In both cases
// the blocked types are cleared, so later wins are no longer held.
void TutorialFlowComponentLogic::ReleaseHeld(bool dispatch)
{
    while (!mHeld.empty())
    {
        const int handle = mHeld.front();
        Held& held = mPool[handle];
        if (dispatch && held.type == Held::EndOfGameCheck && held.endOfGameCheck != nullptr)
        {
            Engine::Framework::ApplicationUtils::EmitMessage(held.sender, *held.endOfGameCheck);
        }
        // The copy is freed before the slot returns to the pool, so a reused slot does not start
        // with an old check.
        held.endOfGameCheck.reset();
        mPool.Release(handle);
        mHeld.pop_front();
    }
    mBlockedTypes.Clear();
}
