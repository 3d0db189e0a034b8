/*
 * Drives what happens on the map without a tap: the steps after a finished level, the avatar's
 * moves and the popups that open by themselves. Each handler turns a message into a request queued
 * on the shared map data, and the answer to that request decides whether the handler goes on. A
 * finished level passes through a chain of messages, from the score to the path or lock animation,
 * then the glow, then the avatar's walk, with each "finished" message starting the next step.
 * DoUpdate steps the state machine that lives in the same map data. Flags for the popups keep them
 * from being queued again and again.
 */
#include "scenes/voyramap/map/component/VoyraMapAutomaticFlowComponentLogic.h"

#include "BrantisBackend/Context.h"
#include "Framework/Application.h"
#include "Framework/Messages/SystemMessages.h"
#include "Orvask/Backend/Context.h"
#include "Orvask/Backend/ICollaborationServiceProxy.h"
#include "Orvask/Backend/IProgressionService.h"
#include "Orvask/Backend/Messages/BackendMessages.h"
#include "Orvask/Common/NetworkUtils.h"
#include "Orvask/Messages/OrvaskMessages.h"
#include "Orvask/scenes/popups/SocialMessagesPopup/SocialMessagesPopup.h"
#include "backend/DailyBonusManagerSingleton.h"
#include "backend/IDailyBonusManager.h"
#include "messagesdefinitions/BackendMessages.h"
#include "messagesdefinitions/LevelFlowMessages.h"
#include "messagesdefinitions/SceneDirectorMessages.h"
#include "messagesdefinitions/VoyraMapMessages.h"
#include "morvane/CCoreUserId.h"
#include "morvane/OstrelAccounts.h"
#include "scenes/voyramap/map/SVoyraMapData.h"
#include "scenes/voyramap/map/VoyraMapUtils.h"
#include "utils/GameUtils.h"

namespace
{
namespace M = Game::Messages;
namespace BM = Orvask::Backend::Messages;
using Engine::Framework::ApplicationUtils::EmitMessage;
const Engine::Common::GenericParameters kNoParameters;
} // namespace

VoyraMapAutomaticFlowComponentLogic::VoyraMapAutomaticFlowComponentLogic(unsigned long ownerId,
                                                                         SVoyraMapData& mapData)
    : ComponentLogic(ownerId, false), mMapData(mapData)
{
}

VoyraMapAutomaticFlowComponentLogic::~VoyraMapAutomaticFlowComponentLogic() = default;

// The glow message of a level is listened for on the owner entity, the others on the application.
// Without an application instance only the owner handler is registered.
void VoyraMapAutomaticFlowComponentLogic::DoRegisterMessageHandlers()
{
    using Self = VoyraMapAutomaticFlowComponentLogic;
    RegisterOwnerHandler<Self, M::VoyraMap::LevelGlowUpFinished>(this, &Self::OnLevelGlowUpFinished);
    if (Engine::Framework::Application::ms_pInstance == nullptr)
    {
        return;
    }
    Engine::Framework::IMessageManager app = Engine::Framework::Application::ms_pInstance->GetMessageManager();
    auto& handlers = GetHandlers();
    handlers.RegisterHandler<Self, M::SceneDirector::WillAppear>(app, this, &Self::OnWillAppear);
    handlers.RegisterHandler<Self, M::SceneDirector::WillDisappear>(app, this, &Self::OnWillDisappear);
    handlers.RegisterHandler<Self, Engine::Framework::Messages::SystemScreenSizeChange>(app, this,
                                                                                        &Self::OnResolutionChanged);
    handlers.RegisterHandler<Self, M::VoyraMap::RequestPopup>(app, this, &Self::OnRequestPopup);
    handlers.RegisterHandler<Self, M::VoyraMap::AdvanceVoyraLevel>(app, this, &Self::OnAdvanceVoyraLevel);
    handlers.RegisterHandler<Self, M::VoyraMap::EndOfVoyraLevel>(app, this, &Self::OnEndOfVoyraLevel);
    handlers.RegisterHandler<Self, Orvask::AvatarAnimationFinishedMessage>(app, this,
                                                                           &Self::OnAvatarAnimationFinishedMessage);
    handlers.RegisterHandler<Self, M::CollaborationLockMessages::LockGlowUpFinished>(app, this,
                                                                                     &Self::OnLockGlowUpFinished);
    handlers.RegisterHandler<Self, M::CollaborationLockMessages::UnlockGlowUpFinished>(app, this,
                                                                                       &Self::OnUnlockGlowUpFinished);
    handlers.RegisterHandler<Self, BM::CollaborationUnlocked>(app, this, &Self::OnCollaborationUnlocked);
    handlers.RegisterHandler<Self, BM::ProgressionUpdated>(app, this, &Self::OnProgressionUpdated);
    handlers.RegisterHandler<Self, BM::LevelUnlocked>(app, this, &Self::OnLevelUnlocked);
    handlers.RegisterHandler<Self, BM::ConnectionStateChanged>(app, this, &Self::OnConnectionStateChanged);
}

// Returns the answer of QueueActionRequest. Callers read true as accepted and use it to set their
// flags.
bool VoyraMapAutomaticFlowComponentLogic::QueuePopup(int request)
{
    return mMapData.QueueActionRequest(VOYRAMAP_REQUEST_POPUP, request, kNoParameters);
}

bool VoyraMapAutomaticFlowComponentLogic::RequestLevelState(unsigned int state)
{
    return mMapData.QueueActionRequest(VOYRAMAP_REQUEST_LEVEL_STATE, static_cast<int>(state), kNoParameters);
}

bool VoyraMapAutomaticFlowComponentLogic::RequestAvatarState(unsigned int state)
{
    return mMapData.QueueActionRequest(VOYRAMAP_REQUEST_AVATAR_STATE, static_cast<int>(state), kNoParameters);
}

// The daily bonus is polled on every update because a prize can become available while the map is
// already open; mDailyBonusRequested stops the polling once a popup has been queued.
void VoyraMapAutomaticFlowComponentLogic::DoUpdate(float dt)
{
    mMapData.mStateMachine.DoUpdate(dt);
    OpenDailyBonusPopup();
}

void VoyraMapAutomaticFlowComponentLogic::OnWillAppear(unsigned long, const M::SceneDirector::WillAppear& message)
{
    if (message.state == SCENE_VOYRA_MAP)
    {
        // The marker is shown only if the focus request is accepted, and not at a lock, where the
        // avatar does not stand on a level.
        if (RequestLevelState(VOYRAMAP_LEVEL_GETTING_FOCUS) && !mMapData.mAtLock)
        {
            mMapData.ShowYouAreHere();
        }
        mMapData.QueueActionRequest(VOYRAMAP_REQUEST_BACKEND, VOYRAMAP_BACKEND_REFRESH_LEVEL_DATA, kNoParameters);
        // Each of these calls checks its own conditions, so several popups can be queued on the
        // same appearance, in this order.
        OpenRateTheAppPopup();
        OpenIntersticialPopup();
        OpenDailyBonusPopup();
        OpenSalesCampaignPopup();
        mMapData.mStateMachine.RegisterTweakParameters();
    }
    else if (GameUtils::IsPopupOverVoyramap(message.state))
    {
        // Paired with PopupClosed in OnWillDisappear. Both use the same IsPopupOverVoyramap test,
        // so the state machine sees an opening and a closing for the same set of popups.
        mMapData.mStateMachine.PopupOpened();
    }
    if (message.state == SCENE_MAIN_SCREEN)
    {
        // Going back to the main screen rearms both popups, so each can be queued once more on a
        // later visit to the map.
        mInterstitialRequested = false;
        mSalesCampaignRequested = false;
    }
}

void VoyraMapAutomaticFlowComponentLogic::OnWillDisappear(unsigned long,
                                                          const M::SceneDirector::WillDisappear& message)
{
    if (message.state == SCENE_VOYRA_MAP)
    {
        mMapData.mStateMachine.UnregisterTweakParameters();
    }
    else if (GameUtils::IsPopupOverVoyramap(message.state))
    {
        mMapData.mStateMachine.PopupClosed();
    }
    if (message.state == SCENE_LAUNCH_POPUP_DAILY_BONUS)
    {
        // Once the popup closes, DoUpdate may ask again, and will queue another one if a prize is
        // still available.
        mDailyBonusRequested = false;
    }
}

// Positions depend on the screen size, so the avatar is teleported instead of finishing a walk
// along old points. If the teleport is refused, the locks stay as they are. The HUD is released in
// any case after that, the settings exit only while the map is visible.
void VoyraMapAutomaticFlowComponentLogic::OnResolutionChanged(unsigned long,
                                                              const Engine::Framework::Messages::SystemScreenSizeChange&)
{
    if (!RequestAvatarState(VOYRAMAP_AVATAR_TELEPORT))
    {
        return;
    }
    if (mMapData.mMapVisible)
    {
        EmitMessage(GetOwnerEntityId(), M::LockSettingsExit{false});
    }
    EmitMessage(GetOwnerEntityId(), M::VoyraMap::LockHudActions{false});
}

void VoyraMapAutomaticFlowComponentLogic::OnRequestPopup(unsigned long, const M::VoyraMap::RequestPopup& message)
{
    // The request number comes from the sender, so unknown ones are dropped before they reach the
    // queue.
    if (!message.IsKnownRequest())
    {
        return;
    }
    mMapData.QueueActionRequest(VOYRAMAP_REQUEST_POPUP, message.request, message.parameters);
}

bool VoyraMapAutomaticFlowComponentLogic::ShouldRemindOfAccountName(int level) const
{
    const int repeat = mMapData.mLevelRepeatForChangeUser;
    // With a repeat of 10 and mLevelForChangeUser at 3, levels 3, 13 and 23 qualify, provided the
    // level is also the current one. A repeat of 0 turns the reminder off, and testing it first
    // avoids a division by zero.
    if (repeat == 0 || level % repeat != mMapData.mLevelForChangeUser || level != mMapData.mCurrentLevel)
    {
        return false;
    }
    if (!Orvask::Common::NetworkUtils::HasOstrelConnectivity(true) || !Orvask::Common::NetworkUtils::IsOstrelEnabled())
    {
        return false;
    }
    // Any link in this chain may be null, for instance when the backend is not set up; the answer
    // is then simply no reminder.
    Orvask::Backend::Context* facade = Orvask::Backend::Context::Get();
    BrantisBackend::Context* root = facade != nullptr ? facade->GetBrantisBackendContext() : nullptr;
    if (root == nullptr)
    {
        return false;
    }
    Morvane::ICoreUserIdProvider* ids = root->GetCoreUserIdProvider();
    Morvane::IOstrelAccountManager* accounts = root->GetOstrelAccountManager();
    if (ids == nullptr || accounts == nullptr)
    {
        return false;
    }
    const Morvane::IOstrelAccount* account = accounts->GetOstrelAccountForCoreUserId(ids->GetCoreUserId());
    return account != nullptr && account->GetAccountType() == 0;
}

// The level is taken from mSelectedLevel, since the message is used only for its score. A
// selection below 1 or beyond the current level is ignored, so no score is recorded for it.
void VoyraMapAutomaticFlowComponentLogic::OnEndOfVoyraLevel(unsigned long, const M::VoyraMap::EndOfVoyraLevel& message)
{
    const int level = mMapData.mSelectedLevel;
    if (level > mMapData.mCurrentLevel || level < 1)
    {
        return;
    }
    if (mMapData.mProgressionService != nullptr)
    {
        // Must come before the star update below, which reads the stars back from the progression
        // service.
        mMapData.mProgressionService->UpdateLevel(level, message.score);
    }
    mMapData.mLastScore = message.score;
    VoyraMapUtils::UpdateLevelStarsExceptForCurrent(mMapData);
    // The first time the level in front of a lock is finished, the lock takes over. On a map of 40
    // levels, finishing 40 announces that more is to come, while finishing an earlier one queues
    // the lock animation and then its popup. The return keeps the account reminder from being
    // added on top.
    if (level == mMapData.mNearestLockedLevel && mMapData.mFirstPlay)
    {
        if (level == GameUtils::GetNumLevels())
        {
            QueuePopup(VOYRAMAP_POPUP_COMING_SOON);
        }
        else
        {
            RequestLevelState(VOYRAMAP_LEVEL_ANIM_COL_LOCK);
            QueuePopup(VOYRAMAP_POPUP_COLL_LOCK);
        }
        return;
    }
    if (ShouldRemindOfAccountName(level))
    {
        QueuePopup(VOYRAMAP_POPUP_OSTREL_CHANGE_NAME);
    }
}

// Uses mTargetLevel for the number, position and game mode, so the target must be set before the
// call; OnLevelUnlocked does this.
void VoyraMapAutomaticFlowComponentLogic::EmitParticlesToTarget()
{
    M::VoyraMap::ParticlesToLevel particles;
    particles.level = mMapData.mTargetLevel;
    particles.position = mMapData.GetLevelButtonLocalPos(mMapData.mTargetLevel);
    particles.gameMode = mMapData.GetGameMode(mMapData.mTargetLevel);
    Engine::Framework::IEntity owner = mMapData.GetOwnerEntity();
    if (owner.IsAlive())
    {
        owner.GetMessageManager().EmitMessage(GetOwnerEntityId(), particles);
    }
}

void VoyraMapAutomaticFlowComponentLogic::OnAdvanceVoyraLevel(unsigned long, const M::VoyraMap::AdvanceVoyraLevel&)
{
    const int last = GameUtils::GetNumLevels();
    // There is no next level to walk to, so the last level is redrawn with its stars animated and
    // the marker stays on it.
    if (mMapData.mCurrentLevel >= last)
    {
        VoyraMapUtils::UpdateCurrentLevel(mMapData, last);
        mMapData.ShowYouAreHere();
        return;
    }
    // The two path requests are alternatives, with the lock tried first. The level path is
    // requested only if the lock path is refused, so the queue's answer decides which way the
    // avatar will go.
    if (RequestLevelState(VOYRAMAP_LEVEL_MOVING_PATH_LOCK))
    {
        mMapData.mAtLock = true;
        // Lock ids count from 1 and the list from 0: id 1 uses entry 0. An id of 0 gives -1 and is
        // skipped, as is an id beyond the end of the list.
        const int index = mMapData.mCurrentLockId - 1;
        if (index >= 0 && index < static_cast<int>(mMapData.mLockEntities.size()) &&
            mMapData.mLockEntities[static_cast<std::size_t>(index)].IsAlive())
        {
            mMapData.mLockEntities[static_cast<std::size_t>(index)].GetMessageManager().EmitMessage(
                GetOwnerEntityId(), M::CollaborationLockMessages::ShowLocked{});
        }
    }
    else if (RequestLevelState(VOYRAMAP_LEVEL_MOVING_PATH_LEVEL))
    {
        EmitParticlesToTarget();
    }
    if (mOwner.IsAlive())
    {
        // The marker is hidden whichever path was chosen; OnLevelGlowUpFinished brings it back.
        GameUtils::SetObjectVisible1(mOwner, SVoyraMapData::kYouAreHere, false);
    }
}

void VoyraMapAutomaticFlowComponentLogic::OnLevelUnlocked(unsigned long, const BM::LevelUnlocked& message)
{
    if (!RequestLevelState(VOYRAMAP_LEVEL_PROCESSING_LEVEL_INFO))
    {
        return;
    }
    // The target changes only after the request is accepted, so a refused message cannot redirect
    // a walk in progress. With the current level at 7 and level 8 unlocked, the target becomes 8
    // while the message below reports 7 as completed.
    mMapData.mTargetLevel = message.level;
    EmitMessage(GetOwnerEntityId(), M::Backend::OGPublishLevelCompleted{mMapData.mCurrentLevel});
}

void VoyraMapAutomaticFlowComponentLogic::OnLevelGlowUpFinished(unsigned long, const M::VoyraMap::LevelGlowUpFinished&)
{
    // The new level has not been played, so it is drawn with 0 stars, and its glow is left on.
    // Drawing comes before the avatar is asked to move, so the button is ready when it arrives.
    VoyraMapUtils::UpdateLevelAssets(mMapData, mMapData.mTargetLevel, 0, false, false);
    mMapData.ShowYouAreHere();
    RequestAvatarState(VOYRAMAP_AVATAR_START_MOVING);
}

void VoyraMapAutomaticFlowComponentLogic::OnLockGlowUpFinished(unsigned long,
                                                               const M::CollaborationLockMessages::LockGlowUpFinished&)
{
    // OnAdvanceVoyraLevel has already set mAtLock, which makes VoyraMapUtils::UpdateAvatarPos head
    // for the lock instead of a level.
    RequestAvatarState(VOYRAMAP_AVATAR_START_MOVING);
}

void VoyraMapAutomaticFlowComponentLogic::OnUnlockGlowUpFinished(
    unsigned long, const M::CollaborationLockMessages::UnlockGlowUpFinished&)
{
    if (RequestLevelState(VOYRAMAP_LEVEL_MOVING_PATH_LEVEL))
    {
        EmitParticlesToTarget();
        // Makes VoyraMapUtils::UpdateAvatarPos ask for a path without the points in between, as
        // the walk starts at the lock. TryOpenLevelPopup clears the flag again.
        mMapData.mAvatarFromLock = true;
    }
}

void VoyraMapAutomaticFlowComponentLogic::OnAvatarAnimationFinishedMessage(unsigned long,
                                                                           const Orvask::AvatarAnimationFinishedMessage&)
{
    RequestAvatarState(VOYRAMAP_AVATAR_IDLE);
    // Input is released even if the idle request is refused; otherwise the player could be left
    // with a locked map.
    VoyraMapUtils::LockInputForVoyramap(mMapData, false);
}

void VoyraMapAutomaticFlowComponentLogic::OnCollaborationUnlocked(unsigned long, const BM::CollaborationUnlocked&)
{
    mMapData.QueueActionRequest(VOYRAMAP_REQUEST_BACKEND, VOYRAMAP_BACKEND_COLL_UNLOCK, kNoParameters);
}

void VoyraMapAutomaticFlowComponentLogic::OnProgressionUpdated(unsigned long, const BM::ProgressionUpdated& message)
{
    if (message.event != 1 || mMapData.mProgressionService == nullptr)
    {
        return;
    }
    const int progression = mMapData.mProgressionService->GetCurrentLevel();
    const int current = mMapData.mCurrentLevel;
    const int levels = GameUtils::GetNumLevels();
    // Progress beyond the last level does not count as a move once the map is at its end: with 40
    // levels, progression 41 and current 40 need no refresh.
    const bool moved = progression != current && !(progression > levels && current == levels);
    // Catches the case where progress still names the current level although it already has stars,
    // for instance both at 7 with 2 stars on level 7. The last level is left out, as nothing
    // follows it.
    const bool starredCurrent = progression == current && current < levels && mMapData.GetStars(current) > 0;
    if (moved || starredCurrent)
    {
        mMapData.QueueActionRequest(VOYRAMAP_REQUEST_BACKEND, VOYRAMAP_BACKEND_SOCIAL_NETWORK_CONNECT, kNoParameters);
    }
}

void VoyraMapAutomaticFlowComponentLogic::OnConnectionStateChanged(unsigned long,
                                                                   const BM::ConnectionStateChanged& message)
{
    if (static_cast<int>(message.state) == 3)
    {
        // Another chance for a popup that could not be shown when the map appeared. The checks
        // inside still apply, so it is not queued twice.
        OpenIntersticialPopup();
    }
}

void VoyraMapAutomaticFlowComponentLogic::OpenRateTheAppPopup()
{
    const int level = mMapData.mSelectedLevel;
    // Asks only after a first successful play of a rateable level. The test for a level above 0
    // comes before GetStars, because mSelectedLevel may not name a level yet.
    if (!GameUtils::HasUserRatedApp() && level > 0 && GameUtils::IsRateableLevel(level) &&
        mMapData.GetStars(level) > 0 && mMapData.mFirstPlay)
    {
        QueuePopup(VOYRAMAP_POPUP_RATE_APP);
    }
}

void VoyraMapAutomaticFlowComponentLogic::OpenIntersticialPopup()
{
    if (mMapData.mMapVisible && Orvask::SocialMessagesPopup::CanShowInterstitial() && !mInterstitialRequested &&
        mMapData.mFriendsProgressionRequested)
    {
        // Keeps the queue's answer, so a refused request leaves the flag false and a later call
        // can try again.
        mInterstitialRequested = QueuePopup(VOYRAMAP_POPUP_INTERSTITIAL);
    }
}

void VoyraMapAutomaticFlowComponentLogic::OpenDailyBonusPopup()
{
    if (!mMapData.mMapVisible || mDailyBonusRequested)
    {
        return;
    }
    IDailyBonusManager* bonus = DailyBonusManagerSingleton::GetInstance();
    if (bonus == nullptr)
    {
        return;
    }
    // The force flag is used up by the first refresh; later updates pass false unless it is set
    // again.
    bonus->Refresh(mForceDailyBonusRefresh);
    mForceDailyBonusRefresh = false;
    if (bonus->HasAvailableCalendar() && bonus->PrizeAvailable())
    {
        // Set at once so that the next DoUpdate does not queue the same popup again.
        // OnWillDisappear clears it.
        mDailyBonusRequested = true;
        QueuePopup(VOYRAMAP_POPUP_DAILY_BONUS);
    }
}

void VoyraMapAutomaticFlowComponentLogic::OpenSalesCampaignPopup()
{
    if (mMapData.mMapVisible && GameUtils::IsSalesCampaignAvailable() && !mSalesCampaignRequested)
    {
        // Like the interstitial, a refused request can be repeated the next time the map appears.
        mSalesCampaignRequested = QueuePopup(VOYRAMAP_POPUP_SALES_CAMPAIGN);
    }
}
