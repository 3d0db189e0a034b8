#pragma once

// The account screens' funnel tracking as the backend client offers it: the funnel ids the screens
// send, the two fire-and-forget calls of the funnel service and the one thing the screens read of
// the account manager. The generated funnel client and the account manager implement these.

#include "morvane/AppOstrelApi.h"
#include "morvane/CCoreUserId.h"
#include "morvane/RpcData.h"

namespace Morvane
{
// Which way through the account screens a funnel follows.
enum OstrelViewsFunnelType : int
{
    OstrelViewsFunnelType_Initial = 1, // the initial flow; also the login flow left with back
    OstrelViewsFunnelType_WeakAccount = 2,
};

// The steps of a funnel.
enum OstrelViewsFunnelCheckpoint : int
{
    OstrelViewsFunnelCheckpoint_InitialShown = 10,
    OstrelViewsFunnelCheckpoint_JoinButton = 15,
    OstrelViewsFunnelCheckpoint_JoinEditing = 20,
    OstrelViewsFunnelCheckpoint_WelcomeShown = 30,
    OstrelViewsFunnelCheckpoint_WeakAccountShown = 100,
    OstrelViewsFunnelCheckpoint_WeakAccountButton = 105,
    OstrelViewsFunnelCheckpoint_WeakAccountEditing = 110,
    OstrelViewsFunnelCheckpoint_ChoosePasswordShown = 120,
    OstrelViewsFunnelCheckpoint_ChoosePasswordEditing = 130,
    OstrelViewsFunnelCheckpoint_AllDoneShown = 140,
    OstrelViewsFunnelCheckpoint_ExistingEmailShown = 150,
    OstrelViewsFunnelCheckpoint_ExistingEmailEditing = 160,
    OstrelViewsFunnelCheckpoint_ExistingEmailRefreshed = 170,
};

// The interface elements whose touches are tracked.
enum OstrelViewsFunnelGuiElement : int
{
    OstrelViewsFunnelGuiElement_TopBar = 2,
};

// Where the account screens were opened from.
enum OstrelViewsFunnelDialogueOpenedFrom : int
{
    OstrelViewsFunnelDialogueOpenedFrom_None = -1,
    OstrelViewsFunnelDialogueOpenedFrom_InGameMenu = 2, // also the default of a funnel started without one
    OstrelViewsFunnelDialogueOpenedFrom_ChangeUsername = 4,
};

// The funnel service's two calls, each queued in the tracking log (priority 1, no answer awaited)
// with its parameters in the backend's order.
class IAppOstrelViewsFunnelTracking
{
public:
    virtual ~IAppOstrelViewsFunnelTracking() = default;
    virtual void trackOstrelViewsGuiFunnel2(const SRpcData& rpcData, int signInSourceId,
                                            CCoreUserId coreUserId, const char* installId,
                                            long long timeSeconds, int funnelTypeId, int checkpointId,
                                            int funnelId, int dialogueOpenedFromId) = 0;
    virtual void trackOstrelViewsGuiInteraction2(const SRpcData& rpcData, int signInSourceId,
                                                 CCoreUserId coreUserId, const char* installId,
                                                 long long timeSeconds, int funnelId, int checkpointId,
                                                 int guiElementId) = 0;
};

ZV_MORVANE_NO_RESULT_METHOD(AppOstrelViewsFunnelTracking, TrackOstrelViewsGuiFunnel)
ZV_MORVANE_NO_RESULT_METHOD(AppOstrelViewsFunnelTracking, TrackOstrelViewsGuiFunnel2)
ZV_MORVANE_NO_RESULT_METHOD(AppOstrelViewsFunnelTracking, TrackOstrelViewsGuiInteraction)
ZV_MORVANE_NO_RESULT_METHOD(AppOstrelViewsFunnelTracking, TrackOstrelViewsGuiInteraction2)

// The funnel service's generated client: both calls go to the tracker with priority 1, so they are
// kept in the tracking log until the backend has them.
class AppOstrelViewsFunnelTracking : public IAppOstrelViewsFunnelTracking
{
public:
    explicit AppOstrelViewsFunnelTracking(const SApiInitData& init);
    ~AppOstrelViewsFunnelTracking() override;
    AppOstrelViewsFunnelTracking(const AppOstrelViewsFunnelTracking&) = delete;
    AppOstrelViewsFunnelTracking& operator=(const AppOstrelViewsFunnelTracking&) = delete;

    void trackOstrelViewsGuiFunnel2(const SRpcData& rpcData, int signInSourceId, CCoreUserId coreUserId,
                                    const char* installId, long long timeSeconds, int funnelTypeId, int checkpointId,
                                    int funnelId, int dialogueOpenedFromId) override;
    void trackOstrelViewsGuiInteraction2(const SRpcData& rpcData, int signInSourceId, CCoreUserId coreUserId,
                                         const char* installId, long long timeSeconds, int funnelId, int checkpointId,
                                         int guiElementId) override;

private:
    SApiInitData mInit;
    AppOstrelViewsFunnelTrackingTrackOstrelViewsGuiFunnelJsonResponseListener* mFunnel;
    AppOstrelViewsFunnelTrackingTrackOstrelViewsGuiFunnel2JsonResponseListener* mFunnel2;
    AppOstrelViewsFunnelTrackingTrackOstrelViewsGuiInteractionJsonResponseListener* mInteraction;
    AppOstrelViewsFunnelTrackingTrackOstrelViewsGuiInteraction2JsonResponseListener* mInteraction2;
};

// The account manager's active account: null when there is none.
class IOstrelActiveAccountProvider
{
public:
    virtual ~IOstrelActiveAccountProvider() = default;
    virtual const IOstrelAccount* GetActiveOstrelAccount() const = 0;
};
} // namespace Morvane
