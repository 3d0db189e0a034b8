/*
 * Reports the course of a social network sign-in as a series of tracking events sent through the
 * API object. A trigger from the game opens a funnel, the start of the connection records the
 * wanted network, and the results that follow repeat both, so the events of one attempt can be
 * joined by their funnel id. The funnel id and the network are the state shared between the calls,
 * which makes the order trigger, start, result matter. User, install id, sign-in source and time
 * are asked for anew with each event.
 */
#include "morvane/CSocialNetworkConnectTracker.h"

#include "morvane/AppApi.h"
#include "morvane/CCoreUserId.h"
#include "morvane/ClientInfo.h"
#include "morvane/TimeProvider.h"

#include <cstdio>

namespace Morvane
{
// The texts, not the constant names, are what is sent. The first seven are reasons picked by
// GetConnectReasonText, so editing one changes the reported data.
const char* const CSocialNetworkConnectTracker::mConnectReasonUserClickedConnect = "user_clicked_connect";
const char* const CSocialNetworkConnectTracker::mConnectReasonUserAutomaticOnStartup = "automatic_on_startup";
const char* const CSocialNetworkConnectTracker::mConnectReasonUserReconnectAfterFailure = "reconnect_after_failure";
const char* const CSocialNetworkConnectTracker::mConnectReasonUserReconnectNoSession = "user_reconnect_no_session";
const char* const CSocialNetworkConnectTracker::mConnectReasonUserConnectPrefferedNetwork =
    "user_connect_preferred_network";
const char* const CSocialNetworkConnectTracker::mConnectReasonUserReconnectOnFocus = "user_reconnect_on_focus";
const char* const CSocialNetworkConnectTracker::mConnectReasonUserConnectFallback = "user_connect_fallback";
// These two are checkpoints rather than reasons: they tell which stage a result passed to
// TrackResult belongs to.
const char* const CSocialNetworkConnectTracker::mConnectResultTypeVelk = "result_velk";
const char* const CSocialNetworkConnectTracker::mConnectResultTypeSocialNetwork = "result_socialnetwork";

CSocialNetworkConnectTracker::CSocialNetworkConnectTracker(ICoreUserIdProvider& coreUserIdProvider,
                                                           IInstallIdProvider& installIdProvider,
                                                           ISignInSourceProvider& signInSourceProvider,
                                                           ITimeProvider& timeProvider, AppApi& api,
                                                           const SRpcData& rpc)
    : mCoreUserIdProvider(coreUserIdProvider), mInstallIdProvider(installIdProvider),
      mSignInSourceProvider(signInSourceProvider), mTimeProvider(timeProvider), mApi(api), mRpc(rpc)
{
    // Opens a funnel at once, so that a start or result reported before any trigger still carries
    // an id.
    StartFunnel();
}

// Takes a plain int, so the case numbers have to stay in step with the values of EConnectReason.
// For example 4 gives "user_connect_preferred_network", while 7 or a negative number gives
// "unknown"; the answer is never null.
const char* CSocialNetworkConnectTracker::GetConnectReasonText(int reason)
{
    switch (reason)
    {
    case 0:
        return mConnectReasonUserClickedConnect;
    case 1:
        return mConnectReasonUserAutomaticOnStartup;
    case 2:
        return mConnectReasonUserReconnectAfterFailure;
    case 3:
        return mConnectReasonUserReconnectNoSession;
    case 4:
        return mConnectReasonUserConnectPrefferedNetwork;
    case 5:
        return mConnectReasonUserReconnectOnFocus;
    case 6:
        return mConnectReasonUserConnectFallback;
    default:
        return "unknown";
    }
}

// Builds the funnel id from the install id followed by the current seconds: "abc" at 1000 gives
// "abc1000". Two funnels opened within the same second get the same id, and a null install id
// leaves just the seconds.
void CSocialNetworkConnectTracker::StartFunnel()
{
    const char* installId = mInstallIdProvider.GetInstallId();
    char buffer[256];
    std::snprintf(buffer, sizeof(buffer), "%s%lld", installId != nullptr ? installId : "",
                  mTimeProvider.GetSecsSince1970());
    mFunnelId = buffer;
    // Without this reset, a result that comes before the next OnConnectStarted would be reported
    // with the network of the previous attempt.
    mDesiredNetwork = SignInNetwork_None;
}

void CSocialNetworkConnectTracker::OnConnectTriggeredFromGame(EGui gui, EGuiElement element, EConnectReason reason)
{
    // Has to come before the event is sent, so that the trigger is already filed under the new
    // funnel id.
    StartFunnel();
    mApi.trackSocialNetworkConnectionTriggeredFromGame(
        mRpc, mSignInSourceProvider.GetSignInSource(), mCoreUserIdProvider.GetCoreUserId(),
        mInstallIdProvider.GetInstallId(), mTimeProvider.GetSecsSince1970(), mFunnelId.GetText(),
        GetConnectReasonText(reason), static_cast<int>(gui), static_cast<int>(element));
}

void CSocialNetworkConnectTracker::OnConnectStarted(SignInNetwork network)
{
    // Kept because the result callbacks are not told the network; TrackResult reads it from here.
    mDesiredNetwork = network;
    mApi.trackSocialNetworkConnectionStarted2(mRpc, mSignInSourceProvider.GetSignInSource(),
                                              mCoreUserIdProvider.GetCoreUserId(), mInstallIdProvider.GetInstallId(),
                                              mTimeProvider.GetSecsSince1970(), "internal",
                                              static_cast<int>(network), mFunnelId.GetText());
}

// Shared by both result callbacks, which differ in the checkpoint they pass. It leaves the funnel
// id and network as they are, so several results can be reported within one attempt.
void CSocialNetworkConnectTracker::TrackResult(const char* checkPoint, EConnectResult result, int code,
                                               const char* message)
{
    mApi.trackSocialNetworkConnectionResult2(mRpc, mSignInSourceProvider.GetSignInSource(),
                                             mCoreUserIdProvider.GetCoreUserId(), mInstallIdProvider.GetInstallId(),
                                             mTimeProvider.GetSecsSince1970(), static_cast<int>(mDesiredNetwork),
                                             mFunnelId.GetText(), checkPoint, static_cast<int>(result), code,
                                             message != nullptr ? message : "");
}

// Sends one to three events: the result, then the module version if both its name and version are
// given, then the token failure. A failure with a named module sends all three, a success without
// one sends only the first.
void CSocialNetworkConnectTracker::OnSocialNetworkConnectResult(EConnectResult result, int code,
                                                                const char* message, const char* moduleName,
                                                                const char* moduleVersion)
{
    TrackResult(mConnectResultTypeSocialNetwork, result, code, message);
    if (moduleName != nullptr && moduleVersion != nullptr)
    {
        mApi.trackClientModuleVersion(mRpc, mSignInSourceProvider.GetSignInSource(),
                                      mCoreUserIdProvider.GetCoreUserId(), mInstallIdProvider.GetInstallId(),
                                      mTimeProvider.GetSecsSince1970(), moduleName, moduleVersion);
    }
    // Any result other than EConnectResult_Failure adds no further event.
    if (result == EConnectResult_Failure)
    {
        mApi.trackRequestAuthTokenFailed(mRpc, mSignInSourceProvider.GetSignInSource(),
                                         mCoreUserIdProvider.GetCoreUserId(), mInstallIdProvider.GetInstallId(),
                                         mTimeProvider.GetSecsSince1970(), code, message != nullptr ? message : "");
    }
}

// Sends the result event alone, even for a failure; the token failure event belongs to the social
// network stage.
void CSocialNetworkConnectTracker::OnVelkConnectResult(EConnectResult result, int code, const char* message)
{
    TrackResult(mConnectResultTypeVelk, result, code, message);
}
} // namespace Morvane
