#pragma once

#include "morvane/AppFacebookApi.h"
#include "morvane/SocialSession.h"

namespace Morvane
{
// Tells the backend the Facebook session's new token; the waiting listener hears when the call is
// over, whether it succeeded or not.
class CPermissionUpdaterFacebook : public Social::IPermissionUpdater,
                                   public IAppFacebookApiUpdateAccessTokenResponseListener
{
public:
    CPermissionUpdaterFacebook(const SApiInitData& init, const SRpcData& rpc);

    // Replaces any listener that still waits.
    void UpdatePermissions(const Social::IAccessInfo* accessInfo, bool enforceRefresh,
                           Social::IPermissionUpdaterListener* listener) override;

    void onUpdateAccessTokenSuccess(int requestId, const UpdateResponse& response) override;
    void onUpdateAccessTokenFailed(int requestId, const SRpcError& error) override;

private:
    void Answer();

    AppFacebookApi mApi;
    const SRpcData& mRpc;
    Social::IPermissionUpdaterListener* mListener = nullptr;
};
} // namespace Morvane
