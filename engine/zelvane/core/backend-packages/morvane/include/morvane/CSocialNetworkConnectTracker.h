#pragma once

// Reports the funnel of a social-network or account-network connection: what triggered it, that
// it started, its result, the social SDK's version and failed token requests. One funnel id runs
// from one trigger to the next.

#include "core/CString.h"
#include "morvane/AppOstrelApi.h"
#include "morvane/RpcData.h"

namespace Morvane
{
class AppApi;
class ICoreUserIdProvider;
class IInstallIdProvider;
class ISignInSourceProvider;
class ITimeProvider;

class CSocialNetworkConnectTracker : public ISocialNetworkConnectTracker
{
public:
    static const char* const mConnectReasonUserClickedConnect;
    static const char* const mConnectReasonUserAutomaticOnStartup;
    static const char* const mConnectReasonUserReconnectAfterFailure;
    static const char* const mConnectReasonUserReconnectNoSession;
    static const char* const mConnectReasonUserConnectPrefferedNetwork;
    static const char* const mConnectReasonUserReconnectOnFocus;
    static const char* const mConnectReasonUserConnectFallback;
    static const char* const mConnectResultTypeVelk;
    static const char* const mConnectResultTypeSocialNetwork;

    CSocialNetworkConnectTracker(ICoreUserIdProvider& coreUserIdProvider, IInstallIdProvider& installIdProvider,
                                 ISignInSourceProvider& signInSourceProvider, ITimeProvider& timeProvider,
                                 AppApi& api, const SRpcData& rpc);

    void OnConnectTriggeredFromGame(EGui gui, EGuiElement element, EConnectReason reason) override;
    void OnConnectStarted(SignInNetwork network) override;
    void OnSocialNetworkConnectResult(EConnectResult result, int code, const char* message,
                                      const char* moduleName, const char* moduleVersion) override;
    void OnVelkConnectResult(EConnectResult result, int code, const char* message) override;

    // The text a reason is reported by; "unknown" for a value outside the table.
    static const char* GetConnectReasonText(int reason);
    const CString& GetFunnelId() const { return mFunnelId; }

private:
    void StartFunnel();
    void TrackResult(const char* checkPoint, EConnectResult result, int code, const char* message);

    ICoreUserIdProvider& mCoreUserIdProvider;
    IInstallIdProvider& mInstallIdProvider;
    ISignInSourceProvider& mSignInSourceProvider;
    ITimeProvider& mTimeProvider;
    AppApi& mApi;
    const SRpcData& mRpc;
    CString mFunnelId;
    SignInNetwork mDesiredNetwork = SignInNetwork_None;
};
} // namespace Morvane
