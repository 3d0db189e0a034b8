#pragma once

#include "Common/GenericParameter.h"
#include "Common/SharedPtr.h"
#include "Common/String.h"
#include "Common/Vector.h"
#include "core/CString.h"
#include "scenes/SceneStates.h"

struct SVoyraMapData;

// The channels of the level map's requests.
enum EVoyraMapRequestType : int
{
    VOYRAMAP_REQUEST_LEVEL_STATE = 0,
    VOYRAMAP_REQUEST_AVATAR_STATE = 1,
    VOYRAMAP_REQUEST_POPUP = 2,
    VOYRAMAP_REQUEST_BACKEND = 3,
};

// What the map does with a level or a lock animation.
enum EVoyraMapLevelState : unsigned int
{
    VOYRAMAP_LEVEL_IDLE = 0,
    VOYRAMAP_LEVEL_GETTING_FOCUS = 1,
    VOYRAMAP_LEVEL_PROCESSING_LEVEL_INFO = 2,
    VOYRAMAP_LEVEL_MOVING_PATH_LEVEL = 3,
    VOYRAMAP_LEVEL_MOVING_PATH_LOCK = 4,
    VOYRAMAP_LEVEL_WAITING_PATH = 5,
    VOYRAMAP_LEVEL_ANIM_COL_LOCK = 6,
    VOYRAMAP_LEVEL_ANIM_COL_UNLOCK = 7,
};

// What the player's avatar does.
enum EVoyraMapAvatarState : unsigned int
{
    VOYRAMAP_AVATAR_IDLE = 0,
    VOYRAMAP_AVATAR_TELEPORT = 1,
    VOYRAMAP_AVATAR_START_MOVING = 2,
    VOYRAMAP_AVATAR_WAITING_TO_STOP = 3,
};

// The popups asked of the map; the lower the value, the earlier a queued one is served.
enum EVoyraMapPopupRequest : int
{
    VOYRAMAP_POPUP_OSTREL_VIEWS = 0,
    VOYRAMAP_POPUP_OSTREL_CHANGE_NAME = 1,
    VOYRAMAP_POPUP_DAILY_BONUS = 2,
    VOYRAMAP_POPUP_BOOSTER_UNLOCKED = 3,
    VOYRAMAP_POPUP_RATE_APP = 4,
    VOYRAMAP_POPUP_COLL_LOCK = 5,
    VOYRAMAP_POPUP_START_LEVEL = 6,
    VOYRAMAP_POPUP_RETRY_LEVEL = 7,
    VOYRAMAP_POPUP_COMING_SOON = 8,
    VOYRAMAP_POPUP_ASK_FOR_UNLOCK = 9,
    VOYRAMAP_POPUP_MESSAGE_CENTER = 10,
    VOYRAMAP_POPUP_INVITE = 11,
    VOYRAMAP_POPUP_REFILL_LIVES = 12,
    VOYRAMAP_POPUP_SALES_CAMPAIGN = 13,
    VOYRAMAP_POPUP_GOLD_SHOP = 14,
    VOYRAMAP_POPUP_X_PROMO = 15,
    VOYRAMAP_POPUP_INTERSTITIAL = 16,
};

// The backend refreshes that redraw the map, served oldest first.
enum EVoyraMapBackendRequest : int
{
    VOYRAMAP_BACKEND_SOCIAL_NETWORK_CONNECT = 0,
    VOYRAMAP_BACKEND_COLL_UNLOCK = 1,
    VOYRAMAP_BACKEND_REFRESH_LEVEL_DATA = 2,
    VOYRAMAP_BACKEND_SOCIAL_USER_CHANGED = 3,
};

// Lets one change of the level map run at a time: a level or lock animation (level channel), the
// player's avatar (avatar channel), a popup over the map (popup queue, by priority) and a backend
// refresh (backend queue, oldest first). Requests are accepted or refused by fixed transition
// rules; once a frame DoUpdate serves the first busy channel, only while no popup is over the map
// and no served popup is still on its way. A served popup that does not appear within
// kPopupTimeout seconds of frame time, or that opens a popup not counted as over the map, no
// longer holds the queue. Owned by value by the map model.
class VoyraMapFiniteStateMachine
{
public:
    using Params = Engine::Common::GenericParameters;

    struct VoyraMapLoadPopupRequest
    {
        EVoyraMapPopupRequest type = VOYRAMAP_POPUP_OSTREL_VIEWS;
        Params params;

        bool operator<(const VoyraMapLoadPopupRequest& other) const
        {
            return static_cast<int>(type) < static_cast<int>(other.type);
        }
    };

    static constexpr unsigned int kNotInitialised = 0xFFFFFF;
    static constexpr int kRequestDelay = 4;
    static constexpr float kPopupTimeout = 2.0f;
    static constexpr const char* kTweakName = "voyramap_flow_state";
    static constexpr const char* kIdleName = "Idle";

    VoyraMapFiniteStateMachine();

    // Binds the machine to its model and brings both channels to rest.
    void DoInitialize(SVoyraMapData* mapData);

    // True when the request was accepted (for the level channel also when the state is current).
    bool QueueActionRequest(EVoyraMapRequestType channel, int type, const Params& params);
    bool AddPopupRequest(EVoyraMapPopupRequest type, const Params& params);

    // Once a frame, with the frame's seconds.
    void DoUpdate(float seconds);

    // A popup over the map will appear / disappear.
    void PopupOpened();
    void PopupClosed();

    void RegisterTweakParameters();
    void UnregisterTweakParameters();

    // Write the published name of a channel's state; a state without a name leaves the text.
    void GetStateName(EVoyraMapRequestType channel, Engine::Common::String& out) const;
    void GetLevelStateName(Engine::Common::String& out) const;
    void GetPopupRequestName(Engine::Common::String& out) const;

    unsigned int GetLevelState() const { return mLevelState; }
    unsigned int GetAvatarState() const { return mAvatarState; }
    int GetOpenPopups() const { return mOpenPopups; }
    bool IsWaitingForPopup() const { return mWaitingForPopup; }
    int GetRequestDelay() const { return mRequestDelay; }
    const Engine::Common::Vector<EVoyraMapBackendRequest>& GetBackendRequests() const { return mBackendRequests; }
    const Engine::Common::Vector<VoyraMapLoadPopupRequest>& GetPopupRequests() const { return mPopupRequests; }
    // The name published last ("Idle" when no channel was busy); empty before the first DoUpdate.
    const CString& GetPublishedStateName() const { return *mStateName; }

    // The published names; null for a state without one.
    static const char* LevelStateName(unsigned int state);
    static const char* AvatarStateName(unsigned int state);
    static const char* PopupRequestName(int request);
    static const char* BackendRequestName(int request);

private:
    bool QueueLevelState(unsigned int state);
    bool QueueAvatarState(unsigned int state);
    bool QueueBackendRequest(int type);
    bool IsBusy(EVoyraMapRequestType channel) const;
    const char* NameOf(EVoyraMapRequestType channel) const;
    void Publish(const char* name);

    void Process(EVoyraMapRequestType channel);
    void ProcessLevelState();
    void ProcessAvatarState();
    void ProcessPopupRequest();
    void ProcessBackendRequest();
    // Each answers whether it opened a popup that counts as over the map.
    bool ServePopupRequest(const VoyraMapLoadPopupRequest& request);
    bool LaunchRefillLives();
    bool LaunchGoldShop(const Params& params);
    static bool OpenPopup(ESceneState state, const Params& params);
    // The level the level and avatar steps act on: the selected one, else the current one.
    int ActiveLevel() const;

    unsigned int mLevelState = kNotInitialised;
    unsigned int mAvatarState = kNotInitialised;
    int mOpenPopups = 0;
    bool mWaitingForPopup = false;
    int mRequestDelay = 0;
    Engine::Common::Vector<EVoyraMapBackendRequest> mBackendRequests;
    Engine::Common::Vector<VoyraMapLoadPopupRequest> mPopupRequests;
    SVoyraMapData* mMapData = nullptr;
    // Shared so that the debug viewer can hold it weakly.
    Engine::Common::SharedPtr<CString> mStateName;
    // The literal last written into mStateName, so that an unchanged name is not copied again.
    const char* mPublished = nullptr;
    // Frame time spent waiting for a served popup.
    float mWaitingTime = 0.0f;
};
