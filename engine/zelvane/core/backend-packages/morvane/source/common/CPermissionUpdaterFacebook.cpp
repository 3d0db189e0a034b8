/*
 * Sends an access token to the service and reports back to a single listener, in the same way
 * whether the call succeeded or failed.
 */
#include "morvane/CPermissionUpdaterFacebook.h"

namespace Morvane
{
CPermissionUpdaterFacebook::CPermissionUpdaterFacebook(const SApiInitData& init, const SRpcData& rpc)
    : mApi(init), mRpc(rpc)
{
}

void CPermissionUpdaterFacebook::UpdatePermissions(const Social::IAccessInfo* accessInfo, bool enforceRefresh,
                                                   Social::IPermissionUpdaterListener* listener)
{
    mListener = listener;
    const char* token = accessInfo != nullptr ? accessInfo->GetAccessToken() : nullptr;
    mApi.updateAccessToken(mRpc, token, enforceRefresh, *this);
}

void CPermissionUpdaterFacebook::onUpdateAccessTokenSuccess(int, const UpdateResponse&) { Answer(); }

void CPermissionUpdaterFacebook::onUpdateAccessTokenFailed(int, const SRpcError&) { Answer(); }

void CPermissionUpdaterFacebook::Answer()
{
    // The listener is taken out before it is called, so it can start another UpdatePermissions
    // from its callback without the new listener being cleared afterwards.
    Social::IPermissionUpdaterListener* listener = mListener;
    mListener = nullptr;
    if (listener != nullptr)
        listener->OnPermissionsUpdated();
}
} // namespace Morvane
