/*
 * Runs the map's pending work in small steps over four channels: level state, avatar state, popup
 * requests and backend requests. QueueActionRequest fills them, and DoUpdate serves the first busy
 * one in that order, so a later channel waits until the earlier ones are idle. The level and
 * avatar states also control the map's input lock and mStateMachineBusy. An open popup, or one
 * requested and not yet reported by PopupOpened, stops the processing until it is closed or the
 * wait times out. DoInitialize attaches the map data that the steps work on.
 */
#include "scenes/voyramap/map/VoyraMapFiniteStateMachine.h"

#include "Framework/Application.h"
#include "Orvask/Backend/Context.h"
#include "Orvask/Backend/ICollaborationServiceProxy.h"
#include "Orvask/Backend/IConnectionServiceProxy.h"
#include "Orvask/Backend/ILevelDataServiceProxy.h"
#include "Orvask/Backend/ILifeServiceProxy.h"
#include "backend/DailyBonusManagerSingleton.h"
#include "backend/IDailyBonusManager.h"
#include "messagesdefinitions/GameMessages.h"
#include "messagesdefinitions/SceneDirectorMessages.h"
#include "scenes/voyramap/map/SVoyraMapData.h"
#include "scenes/voyramap/map/VoyraMapUtils.h"
#include "utils/GameUtils.h"

#include <algorithm>
#include <new>

namespace
{
// Indexed by the state's number, so the order must follow the enumeration. A new state needs its
// entry here and a matching limit in the constants below.
constexpr const char* kLevelNames[] = {
    "Level Idle",       "Level Getting Focus", "Level Processing Level Info", "Level Moving Path Level",
    "Level Moving Path Lock", "Level Waiting Path",  "Level Anim Col Lock",         "Level Anim Col Unlock",
};
constexpr const char* kAvatarNames[] = {"Avatar Idle", "Avatar Teleport", "Avatar Start Moving",
                                        "Avatar Waiting to Stop"};
// A null entry marks a request without a display name; DoUpdate then publishes the idle name
// although the channel is busy.
constexpr const char* kPopupNames[] = {
    nullptr,
    nullptr,
    "Popup Daily Bonus",
    "Popup Booster Unlocked",
    "Popup Rate App",
    "Popup Coll Lock",
    "Popup Start Level",
    "Popup Retry Level",
    "Popup Coming Soon",
    nullptr,
    "Popup Message Center",
    "Popup Invite",
    "Popup Refill Lives",
    "Popup Sales Campaign Shop",
    "Popup Gold Shop",
    "Popup X Promo",
    "Popup Interstitial",
};
constexpr const char* kBackendNames[] = {"Backend Social Network Connect", "Backend Coll Unlock",
                                         "Backend Refresh Level Data", nullptr};

// These limits guard both the name tables and the queue methods, which turn away numbers above
// them.
constexpr int kLastLevelState = VOYRAMAP_LEVEL_ANIM_COL_UNLOCK;
constexpr int kLastAvatarState = VOYRAMAP_AVATAR_WAITING_TO_STOP;
constexpr int kLastPopupRequest = VOYRAMAP_POPUP_INTERSTITIAL;
constexpr int kLastBackendRequest = VOYRAMAP_BACKEND_SOCIAL_USER_CHANGED;

// The popup each plain request opens with its own parameters; SCENE_NONE for the requests served
// by their own steps.
ESceneState PlainPopupOf(EVoyraMapPopupRequest request)
{
    switch (request)
    {
    case VOYRAMAP_POPUP_OSTREL_VIEWS:
        return SCENE_LAUNCH_POPUP_OSTRELVIEWS;
    case VOYRAMAP_POPUP_OSTREL_CHANGE_NAME:
        return SCENE_LAUNCH_POPUP_OSTRELVIEWS_CHANGENAME;
    case VOYRAMAP_POPUP_RATE_APP:
        return SCENE_LAUNCH_POPUP_RATE_THE_APP;
    case VOYRAMAP_POPUP_COMING_SOON:
        return SCENE_LAUNCH_POPUP_COMING_SOON;
    case VOYRAMAP_POPUP_ASK_FOR_UNLOCK:
        return SCENE_LAUNCH_POPUP_ASK_FOR_UNLOCK;
    case VOYRAMAP_POPUP_MESSAGE_CENTER:
        return SCENE_LAUNCH_POPUP_MESSAGE_CENTER;
    case VOYRAMAP_POPUP_INVITE:
        return SCENE_LAUNCH_POPUP_INVITE_FRIENDS;
    case VOYRAMAP_POPUP_SALES_CAMPAIGN:
        return SCENE_LAUNCH_POPUP_SALES_CAMPAIGN;
    case VOYRAMAP_POPUP_X_PROMO:
        return SCENE_LAUNCH_POPUP_CROSS_PROMO;
    case VOYRAMAP_POPUP_INTERSTITIAL:
        return SCENE_LAUNCH_POPUP_INTERSTICIAL;
    default:
        return SCENE_NONE;
    }
}

// The facade's level-data proxy when the facade runs, else the one in the proxy's slot.
Orvask::Backend::ILevelDataServiceProxy* LevelDataService()
{
    if (Orvask::Backend::Context* context = Orvask::Backend::Context::Get())
    {
        if (Orvask::Backend::ILevelDataServiceProxy* proxy = context->GetLevelDataServiceProxy())
        {
            return proxy;
        }
    }
    return Engine::Common::Singleton<Orvask::Backend::ILevelDataServiceProxy*>::Get();
}
} // namespace

// The nothrow form yields null if memory runs out, which is why Publish tests mStateName before
// writing to it.
VoyraMapFiniteStateMachine::VoyraMapFiniteStateMachine() : mStateName(new (std::nothrow) CString()) {}

// The argument is unsigned, so one comparison is enough: a negative number converted to it would
// lie far above the last state.
const char* VoyraMapFiniteStateMachine::LevelStateName(unsigned int state)
{
    return state <= static_cast<unsigned int>(kLastLevelState) ? kLevelNames[state] : nullptr;
}
const char* VoyraMapFiniteStateMachine::AvatarStateName(unsigned int state)
{
    return state <= static_cast<unsigned int>(kLastAvatarState) ? kAvatarNames[state] : nullptr;
}
// Takes a signed number, so both ends have to be checked before the table is read.
const char* VoyraMapFiniteStateMachine::PopupRequestName(int request)
{
    return request >= 0 && request <= kLastPopupRequest ? kPopupNames[request] : nullptr;
}
const char* VoyraMapFiniteStateMachine::BackendRequestName(int request)
{
    return request >= 0 && request <= kLastBackendRequest ? kBackendNames[request] : nullptr;
}

// Attaches the map data and ends what cannot carry on: waiting for focus, waiting for a path and
// any avatar movement. Other level states are kept and go on with the next update, as do the popup
// and backend queues.
void VoyraMapFiniteStateMachine::DoInitialize(SVoyraMapData* mapData)
{
    mMapData = mapData;
    if (mLevelState == VOYRAMAP_LEVEL_GETTING_FOCUS || mLevelState == kNotInitialised)
    {
        mLevelState = VOYRAMAP_LEVEL_IDLE;
    }
    else if (mLevelState == VOYRAMAP_LEVEL_WAITING_PATH)
    {
        if (mMapData != nullptr)
        {
            // Input was locked when the path state was entered. Dropping the wait without this
            // call would leave the map locked, since no avatar movement is going to release it.
            VoyraMapUtils::LockInputForVoyramap(*mMapData, false);
        }
        mLevelState = VOYRAMAP_LEVEL_IDLE;
    }
    if (mMapData != nullptr)
    {
        mMapData->mStateMachineBusy = false;
    }
    mAvatarState = VOYRAMAP_AVATAR_IDLE;
}

// Single entrance for the four channels; the result tells whether the request was accepted. The
// parameters matter to popups and are ignored by the other channels.
bool VoyraMapFiniteStateMachine::QueueActionRequest(EVoyraMapRequestType channel, int type, const Params& params)
{
    // Must come before the casts to unsigned below, which would turn a negative type into a large
    // number.
    if (type < 0)
    {
        return false;
    }
    switch (channel)
    {
    case VOYRAMAP_REQUEST_LEVEL_STATE:
        return QueueLevelState(static_cast<unsigned int>(type));
    case VOYRAMAP_REQUEST_AVATAR_STATE:
        return QueueAvatarState(static_cast<unsigned int>(type));
    case VOYRAMAP_REQUEST_POPUP:
        return type <= kLastPopupRequest && AddPopupRequest(static_cast<EVoyraMapPopupRequest>(type), params);
    case VOYRAMAP_REQUEST_BACKEND:
        return QueueBackendRequest(type);
    }
    return false;
}

// Allows a fixed set of transitions. A usual round is idle, processing level info, moving path
// level, waiting path and idle again; for a lock it is idle, lock animation, moving path lock and
// waiting path. Other requests are refused and change nothing.
bool VoyraMapFiniteStateMachine::QueueLevelState(unsigned int state)
{
    if (state > static_cast<unsigned int>(kLastLevelState))
    {
        return false;
    }
    const unsigned int current = mLevelState;
    // Asking for the present state counts as accepted but skips the side effects, so input is not
    // locked a second time.
    if (state == current)
    {
        return true;
    }
    bool accepted = false;
    switch (state)
    {
    case VOYRAMAP_LEVEL_IDLE:
        // Idle cannot be requested from the processing or animation states; those have to go on
        // through a path state first.
        accepted = current == VOYRAMAP_LEVEL_GETTING_FOCUS || current == VOYRAMAP_LEVEL_WAITING_PATH ||
                   current == kNotInitialised;
        break;
    case VOYRAMAP_LEVEL_GETTING_FOCUS:
    case VOYRAMAP_LEVEL_PROCESSING_LEVEL_INFO:
    case VOYRAMAP_LEVEL_ANIM_COL_LOCK:
        accepted = current == VOYRAMAP_LEVEL_IDLE;
        break;
    case VOYRAMAP_LEVEL_MOVING_PATH_LEVEL:
        accepted = current == VOYRAMAP_LEVEL_PROCESSING_LEVEL_INFO || current == VOYRAMAP_LEVEL_ANIM_COL_UNLOCK;
        break;
    case VOYRAMAP_LEVEL_MOVING_PATH_LOCK:
        accepted = current == VOYRAMAP_LEVEL_ANIM_COL_LOCK;
        break;
    case VOYRAMAP_LEVEL_WAITING_PATH:
        accepted = current == VOYRAMAP_LEVEL_MOVING_PATH_LEVEL || current == VOYRAMAP_LEVEL_MOVING_PATH_LOCK;
        break;
    case VOYRAMAP_LEVEL_ANIM_COL_UNLOCK:
        // The unlock animation may interrupt any state, which is why the release of the input lock
        // below has to consider it.
        accepted = true;
        break;
    default:
        break;
    }
    if (!accepted)
    {
        return false;
    }
    // Idle and the unlock animation are the two ways out of waiting for a path, and both must
    // release the input locked when the path began.
    if (current == VOYRAMAP_LEVEL_WAITING_PATH && mMapData != nullptr &&
        (state == VOYRAMAP_LEVEL_IDLE || state == VOYRAMAP_LEVEL_ANIM_COL_UNLOCK))
    {
        VoyraMapUtils::LockInputForVoyramap(*mMapData, false);
    }
    if (mMapData != nullptr)
    {
        if (state == VOYRAMAP_LEVEL_PROCESSING_LEVEL_INFO)
        {
            // Stays set until the avatar is idle again: QueueAvatarState, the teleport step or
            // DoInitialize clears it.
            mMapData->mStateMachineBusy = true;
        }
        else if (state == VOYRAMAP_LEVEL_MOVING_PATH_LEVEL || state == VOYRAMAP_LEVEL_MOVING_PATH_LOCK)
        {
            VoyraMapUtils::LockInputForVoyramap(*mMapData, true);
        }
    }
    mLevelState = state;
    return true;
}

// Some avatar states depend on the level channel, so accepting one here may also end a level
// state.
bool VoyraMapFiniteStateMachine::QueueAvatarState(unsigned int state)
{
    bool accepted = false;
    switch (state)
    {
    case VOYRAMAP_AVATAR_IDLE:
        accepted = true;
        if (mMapData != nullptr)
        {
            // Cleared even if the avatar was idle already, so a repeated idle request still ends
            // the busy mark.
            mMapData->mStateMachineBusy = false;
        }
        break;
    case VOYRAMAP_AVATAR_TELEPORT:
        // A teleport may replace the wait for a walk's end, but not a walk that is about to start.
        accepted = mAvatarState == VOYRAMAP_AVATAR_IDLE || mAvatarState == VOYRAMAP_AVATAR_WAITING_TO_STOP;
        break;
    case VOYRAMAP_AVATAR_START_MOVING:
        accepted = mLevelState == VOYRAMAP_LEVEL_WAITING_PATH || mLevelState == VOYRAMAP_LEVEL_ANIM_COL_LOCK;
        // The wait for the path ends here because DoUpdate serves the level channel first; while
        // that is busy the avatar would not get its turn. From the lock animation the level state
        // is kept, and the avatar waits until that state has run its course.
        if (accepted && mLevelState == VOYRAMAP_LEVEL_WAITING_PATH)
        {
            if (mMapData != nullptr)
            {
                VoyraMapUtils::LockInputForVoyramap(*mMapData, false);
            }
            mLevelState = VOYRAMAP_LEVEL_IDLE;
        }
        break;
    case VOYRAMAP_AVATAR_WAITING_TO_STOP:
        accepted = mAvatarState == VOYRAMAP_AVATAR_START_MOVING;
        break;
    default:
        break;
    }
    if (accepted)
    {
        mAvatarState = state;
    }
    return accepted;
}

// Holds at most one request per type. A second one is refused even if its parameters differ, and
// the first keeps its own.
bool VoyraMapFiniteStateMachine::AddPopupRequest(EVoyraMapPopupRequest type, const Params& params)
{
    if (static_cast<int>(type) < 0 || static_cast<int>(type) > kLastPopupRequest)
    {
        return false;
    }
    for (const VoyraMapLoadPopupRequest& queued : mPopupRequests)
    {
        if (queued.type == type)
        {
            return false;
        }
    }
    mPopupRequests.push_back(VoyraMapLoadPopupRequest{type, params});
    // Sorted by the request's own comparison, so the front is the next one to serve, whatever the
    // order of arrival.
    std::sort(mPopupRequests.begin(), mPopupRequests.end());
    // Starts the countdown again with each accepted request, so requests arriving close together
    // are sorted before the first is opened.
    mRequestDelay = kRequestDelay;
    return true;
}

// Served in order of arrival and without duplicates. The lower bound is not tested here, as
// QueueActionRequest has already refused negative types.
bool VoyraMapFiniteStateMachine::QueueBackendRequest(int type)
{
    if (type > kLastBackendRequest)
    {
        return false;
    }
    const auto request = static_cast<EVoyraMapBackendRequest>(type);
    if (std::find(mBackendRequests.begin(), mBackendRequests.end(), request) != mBackendRequests.end())
    {
        return false;
    }
    mBackendRequests.push_back(request);
    return true;
}

// The level channel is busy in any state but idle, and that includes kNotInitialised, so the other
// channels wait until DoInitialize has run.
bool VoyraMapFiniteStateMachine::IsBusy(EVoyraMapRequestType channel) const
{
    switch (channel)
    {
    case VOYRAMAP_REQUEST_LEVEL_STATE:
        return mLevelState != VOYRAMAP_LEVEL_IDLE;
    case VOYRAMAP_REQUEST_AVATAR_STATE:
        return mAvatarState != VOYRAMAP_AVATAR_IDLE;
    case VOYRAMAP_REQUEST_POPUP:
        return !mPopupRequests.empty();
    case VOYRAMAP_REQUEST_BACKEND:
        return !mBackendRequests.empty();
    }
    return false;
}

// For the two queues this is the name of the front request, the one to be served next. Null means
// an empty queue or an entry without a name.
const char* VoyraMapFiniteStateMachine::NameOf(EVoyraMapRequestType channel) const
{
    switch (channel)
    {
    case VOYRAMAP_REQUEST_LEVEL_STATE:
        return LevelStateName(mLevelState);
    case VOYRAMAP_REQUEST_AVATAR_STATE:
        return AvatarStateName(mAvatarState);
    case VOYRAMAP_REQUEST_POPUP:
        return mPopupRequests.empty() ? nullptr : PopupRequestName(mPopupRequests.front().type);
    case VOYRAMAP_REQUEST_BACKEND:
        return mBackendRequests.empty() ? nullptr : BackendRequestName(mBackendRequests.front());
    }
    return nullptr;
}

// Without a name the output is left untouched, so a caller that reuses a string will still find
// the old text in it.
void VoyraMapFiniteStateMachine::GetStateName(EVoyraMapRequestType channel, Engine::Common::String& out) const
{
    if (const char* name = NameOf(channel))
    {
        out = name;
    }
}

void VoyraMapFiniteStateMachine::GetLevelStateName(Engine::Common::String& out) const
{
    GetStateName(VOYRAMAP_REQUEST_LEVEL_STATE, out);
}

void VoyraMapFiniteStateMachine::GetPopupRequestName(Engine::Common::String& out) const
{
    GetStateName(VOYRAMAP_REQUEST_POPUP, out);
}

// The names are literals, so an unchanged pointer is an unchanged name and nothing is copied.
void VoyraMapFiniteStateMachine::Publish(const char* name)
{
    if (name == mPublished || !mStateName)
    {
        return;
    }
    mStateName->Set(name);
    mPublished = name;
}

// Publishes the state name, advances the popup wait and performs at most one step of one channel.
// For example, while the level waits for a path, a queued popup stays queued.
void VoyraMapFiniteStateMachine::DoUpdate(float seconds)
{
    constexpr EVoyraMapRequestType kOrder[] = {VOYRAMAP_REQUEST_LEVEL_STATE, VOYRAMAP_REQUEST_AVATAR_STATE,
                                               VOYRAMAP_REQUEST_POPUP, VOYRAMAP_REQUEST_BACKEND};
    const EVoyraMapRequestType* busy = nullptr;
    for (const EVoyraMapRequestType& channel : kOrder)
    {
        if (IsBusy(channel))
        {
            busy = &channel;
            break;
        }
    }
    const char* name = busy != nullptr ? NameOf(*busy) : nullptr;
    // Done before the early return, so the published name stays current while a popup holds the
    // map.
    Publish(name != nullptr ? name : kIdleName);

    if (mWaitingForPopup)
    {
        // A popup the scene director never shows must not hold the map for the rest of the run.
        mWaitingTime += seconds > 0.0f ? seconds : 0.0f;
        // Ending the wait here lets the busy channel be served in this same update.
        if (mWaitingTime >= kPopupTimeout)
        {
            mWaitingForPopup = false;
            mWaitingTime = 0.0f;
        }
    }
    // An open popup holds back all four channels, not just the popup queue.
    if (mOpenPopups > 0 || mWaitingForPopup || busy == nullptr)
    {
        return;
    }
    Process(*busy);
}

void VoyraMapFiniteStateMachine::Process(EVoyraMapRequestType channel)
{
    switch (channel)
    {
    case VOYRAMAP_REQUEST_LEVEL_STATE:
        ProcessLevelState();
        break;
    case VOYRAMAP_REQUEST_AVATAR_STATE:
        ProcessAvatarState();
        break;
    case VOYRAMAP_REQUEST_POPUP:
        ProcessPopupRequest();
        break;
    case VOYRAMAP_REQUEST_BACKEND:
        ProcessBackendRequest();
        break;
    }
}

// A selected level takes precedence: with 7 selected and 12 current the result is 7, with 0
// selected it is 12. Without map data it is 0.
int VoyraMapFiniteStateMachine::ActiveLevel() const
{
    if (mMapData == nullptr)
    {
        return 0;
    }
    return mMapData->mSelectedLevel > 0 ? mMapData->mSelectedLevel : mMapData->mCurrentLevel;
}

// Starts the path and then waits for it, or ends the focus state at once. The waiting, processing
// and animation states do nothing here; they end when another state is queued or the machine is
// initialised again.
void VoyraMapFiniteStateMachine::ProcessLevelState()
{
    if (mLevelState == VOYRAMAP_LEVEL_MOVING_PATH_LEVEL || mLevelState == VOYRAMAP_LEVEL_MOVING_PATH_LOCK)
    {
        if (mMapData != nullptr)
        {
            VoyraMapUtils::UpdateCurrentLevel(*mMapData, ActiveLevel());
        }
        // Tested again because the map data holds a state machine and the call may have changed
        // the state; overwriting that with the wait would lose the change.
        if (mLevelState == VOYRAMAP_LEVEL_MOVING_PATH_LEVEL || mLevelState == VOYRAMAP_LEVEL_MOVING_PATH_LOCK)
        {
            mLevelState = VOYRAMAP_LEVEL_WAITING_PATH;
        }
    }
    else if (mLevelState == VOYRAMAP_LEVEL_GETTING_FOCUS)
    {
        mLevelState = VOYRAMAP_LEVEL_IDLE;
    }
}

// Carries out a walk or a teleport. While waiting for a walk to stop there is nothing to do here,
// as that wait ends through QueueAvatarState.
void VoyraMapFiniteStateMachine::ProcessAvatarState()
{
    if (mAvatarState == VOYRAMAP_AVATAR_START_MOVING)
    {
        const bool walking = mMapData != nullptr && VoyraMapUtils::UpdateAvatarPos(*mMapData, ActiveLevel());
        // The call may have moved the avatar to another state, which must then stand.
        if (mAvatarState != VOYRAMAP_AVATAR_START_MOVING)
        {
            return;
        }
        if (walking)
        {
            mAvatarState = VOYRAMAP_AVATAR_WAITING_TO_STOP;
            return;
        }
        // No walk means no animation-finished message: end the wait as the walk's end would.
        QueueAvatarState(VOYRAMAP_AVATAR_IDLE);
        if (mMapData != nullptr)
        {
            VoyraMapUtils::LockInputForVoyramap(*mMapData, false);
        }
    }
    else if (mAvatarState == VOYRAMAP_AVATAR_TELEPORT)
    {
        if (mMapData != nullptr)
        {
            VoyraMapUtils::UpdateTeleportPending(*mMapData);
            mMapData->mStateMachineBusy = false;
        }
        // Set directly, so mStateMachineBusy is cleared above in the same way as QueueAvatarState
        // does for idle.
        mAvatarState = VOYRAMAP_AVATAR_IDLE;
    }
}

// Serves the front request once the map is visible and no popup is open or awaited. While the map
// is hidden the countdown stands still too, and backend requests wait behind the queued popup.
void VoyraMapFiniteStateMachine::ProcessPopupRequest()
{
    if (mPopupRequests.empty() || mMapData == nullptr || !mMapData->mMapVisible || mOpenPopups > 0 ||
        mWaitingForPopup)
    {
        return;
    }
    // The delay counts calls, not seconds: with a value of 2, two calls count down and the third
    // serves the request.
    if (mRequestDelay > 0)
    {
        --mRequestDelay;
        return;
    }
    // Copied and removed before it is served. Were it still queued, AddPopupRequest would refuse
    // the next booster request of the same type below.
    const VoyraMapLoadPopupRequest request = mPopupRequests.front();
    mPopupRequests.erase(mPopupRequests.begin());
    // Waiting only for a popup that will be reported as opened over the map.
    mWaitingTime = 0.0f;
    mWaitingForPopup = ServePopupRequest(request);
    mRequestDelay = kRequestDelay;
    if (request.type == VOYRAMAP_POPUP_BOOSTER_UNLOCKED && !mMapData->mBoostersToUnlock.empty())
    {
        // One announcement per serving: the next pending booster gets its own turn.
        AddPopupRequest(VOYRAMAP_POPUP_BOOSTER_UNLOCKED, Params());
    }
}

// Returns true if the machine should now wait for PopupOpened, and false if nothing was opened or
// no such report will come. It uses mMapData untested, since ProcessPopupRequest has checked it.
bool VoyraMapFiniteStateMachine::ServePopupRequest(const VoyraMapLoadPopupRequest& request)
{
    const ESceneState plain = PlainPopupOf(request.type);
    if (plain != SCENE_NONE)
    {
        return OpenPopup(plain, request.params);
    }
    switch (request.type)
    {
    case VOYRAMAP_POPUP_DAILY_BONUS:
    {
        IDailyBonusManager* bonus = DailyBonusManagerSingleton::GetInstance();
        // Read before the prize is consumed, because the parameter is built from it: a waiting
        // prize passes false, no prize passes true.
        const bool prize = bonus->PrizeAvailable();
        if (prize)
        {
            bonus->ConsumePrize();
        }
        Params params;
        params.push_back(Engine::Common::MakeGenericParameter<bool>(!prize));
        return OpenPopup(SCENE_LAUNCH_POPUP_DAILY_BONUS, params);
    }
    case VOYRAMAP_POPUP_BOOSTER_UNLOCKED:
        // Waits only if a booster was announced and its popup counts as lying over the map;
        // otherwise the next step can follow without a wait.
        return VoyraMapUtils::TryUnlockBoosters(*mMapData) &&
               GameUtils::IsPopupOverVoyramap(SCENE_LAUNCH_POPUP_UNLOCKED_BOOSTER);
    case VOYRAMAP_POPUP_COLL_LOCK:
        if (mMapData->mCollaborationService == nullptr ||
            mMapData->mCollaborationService->GetCurrentCollaborationLockId() < 1)
        {
            return false;
        }
        return OpenPopup(SCENE_LAUNCH_POPUP_COLLABORATION, request.params);
    case VOYRAMAP_POPUP_START_LEVEL:
        // One parameter names the level to open, and a value that is not an int is refused. With
        // any other number of parameters the current level is offered, but just on a first play
        // and away from a lock.
        if (request.params.size() == 1)
        {
            const auto* level = Engine::Common::GetParameter<int>(request.params, 0);
            if (level == nullptr)
            {
                return false;
            }
            // The result is true whether or not the popup appears. If it does not, the timeout in
            // DoUpdate ends the wait.
            VoyraMapUtils::TryOpenLevelPopup(*mMapData, level->mValue);
            return true;
        }
        if (mMapData->mAtLock || !mMapData->mFirstPlay)
        {
            return false;
        }
        VoyraMapUtils::TryOpenLevelPopup(*mMapData, mMapData->mCurrentLevel);
        return true;
    case VOYRAMAP_POPUP_RETRY_LEVEL:
        // Goes by the selected level, not the current one, so a replayed earlier level is offered
        // again.
        VoyraMapUtils::TryOpenLevelPopup(*mMapData, mMapData->mSelectedLevel);
        return true;
    case VOYRAMAP_POPUP_REFILL_LIVES:
        return LaunchRefillLives();
    case VOYRAMAP_POPUP_GOLD_SHOP:
        return LaunchGoldShop(request.params);
    default:
        return false;
    }
}

// Asks for the popup by message, so it need not be open on return. PopupOpened reports it later
// and ends the wait.
bool VoyraMapFiniteStateMachine::OpenPopup(ESceneState state, const Params& params)
{
    Game::Messages::SceneDirector::OpenPopup open;
    open.popup = state;
    open.parameters = params;
    open.hideCurrent = false;
    Engine::Framework::ApplicationUtils::EmitMessage(0, open);
    // A popup that does not count as over the map is never reported as opened.
    return GameUtils::IsPopupOverVoyramap(state);
}

namespace
{
// A connection service that is null counts as being offline.
bool InternetAvailable(Orvask::Backend::IConnectionServiceProxy* connection)
{
    return connection != nullptr && connection->GetNetworkManager().InternetConnectionAvailable();
}
} // namespace

// With lives at their maximum, say 5 of 5, nothing opens and the request is spent. With 3 of 5 the
// refill popup opens, or the connection notice when offline.
bool VoyraMapFiniteStateMachine::LaunchRefillLives()
{
    const Orvask::Backend::ILifeServiceProxy* lives = mMapData->mLifeService;
    if (lives == nullptr || lives->GetLives() >= lives->GetMaxLives())
    {
        return false;
    }
    if (InternetAvailable(mMapData->mConnectionService))
    {
        return OpenPopup(SCENE_LAUNCH_POPUP_REFILL_LIVES, Params());
    }
    return OpenPopup(SCENE_LAUNCH_POPUP_CONNECTION_NOT_AVAILABLE, Params());
}

// The parameters go to the shop alone; the offline notice is opened without any.
bool VoyraMapFiniteStateMachine::LaunchGoldShop(const Params& params)
{
    if (InternetAvailable(mMapData->mConnectionService))
    {
        return OpenPopup(SCENE_LAUNCH_POPUP_GOLD_SHOP, params);
    }
    return OpenPopup(SCENE_LAUNCH_POPUP_CONNECTION_NOT_AVAILABLE, Params());
}

// Serves one request per turn after the countdown. mRequestDelay is shared with the popups, so a
// popup just served delays the next backend request as well.
void VoyraMapFiniteStateMachine::ProcessBackendRequest()
{
    if (mBackendRequests.empty())
    {
        return;
    }
    if (mRequestDelay > 0)
    {
        --mRequestDelay;
        return;
    }
    const EVoyraMapBackendRequest request = mBackendRequests.front();
    // Removed before it is carried out, so work started by the request can queue the same type
    // again without being refused as a duplicate.
    mBackendRequests.erase(mBackendRequests.begin());
    switch (request)
    {
    case VOYRAMAP_BACKEND_SOCIAL_NETWORK_CONNECT:
    case VOYRAMAP_BACKEND_SOCIAL_USER_CHANGED:
        if (mMapData != nullptr)
        {
            VoyraMapUtils::UpdateWithSocialNetworkInfo(*mMapData);
        }
        // Follows the rule of QueueAvatarState for teleports and leaves a starting walk alone. The
        // avatar channel comes before this one, so the teleport is carried out ahead of any
        // further backend request.
        if (mAvatarState == VOYRAMAP_AVATAR_IDLE || mAvatarState == VOYRAMAP_AVATAR_WAITING_TO_STOP)
        {
            mAvatarState = VOYRAMAP_AVATAR_TELEPORT;
        }
        break;
    case VOYRAMAP_BACKEND_COLL_UNLOCK:
        if (mMapData != nullptr)
        {
            VoyraMapUtils::ProcessCollaborationUnlocked(*mMapData);
        }
        break;
    case VOYRAMAP_BACKEND_REFRESH_LEVEL_DATA:
        // Without the proxy the request is dropped, not kept for another try.
        if (Orvask::Backend::ILevelDataServiceProxy* levelData = LevelDataService())
        {
            levelData->Refresh();
        }
        break;
    }
    mRequestDelay = kRequestDelay;
}

// Counts popups, as they may be stacked: after two openings the map goes on only when both are
// closed. The wait ends with the first report.
void VoyraMapFiniteStateMachine::PopupOpened()
{
    ++mOpenPopups;
    mWaitingForPopup = false;
    mWaitingTime = 0.0f;
}

void VoyraMapFiniteStateMachine::PopupClosed()
{
    // A close without a matching open must not push the count to -1, or the next open would bring
    // it to 0 and the map would run on beneath that popup.
    if (mOpenPopups > 0)
    {
        --mOpenPopups;
    }
}

// Hands over mStateName itself, the object Publish writes to, so later changes of the name need no
// new registration. Without map data the sender id is 0.
void VoyraMapFiniteStateMachine::RegisterTweakParameters()
{
    Game::Messages::VarsTweaker::RegisteredVariable variable;
    variable.name = kTweakName;
    variable.text = mStateName;
    variable.kind = 1;
    Engine::Framework::ApplicationUtils::EmitMessage(mMapData != nullptr ? mMapData->GetId() : 0, variable);
}

void VoyraMapFiniteStateMachine::UnregisterTweakParameters()
{
    Game::Messages::VarsTweaker::Unregister variable;
    // Must be the name used for registering, as it is all this message carries to identify the
    // variable.
    variable.name = kTweakName;
    Engine::Framework::ApplicationUtils::EmitMessage(mMapData != nullptr ? mMapData->GetId() : 0, variable);
}
