/*
 * Asks the backend whether this build of the app is still current, and passes the answer on to an
 * optional listener. CheckClientVersion announces the start and sends the request with itself as
 * receiver; one of the two callbacks then reports completion.
 */
#include "morvane/CClientVersionChecker.h"

namespace Morvane
{
CClientVersionChecker::CClientVersionChecker(IInstallIdProvider& installIdProvider, const SVelkAppDeviceData& deviceData,
                                             const SApiInitData& init, const SRpcData& rpc,
                                             IClientVersionCheckerListener* listener)
    : mInstallIdProvider(installIdProvider), mDeviceData(deviceData), mRpc(rpc), mApi(init), mListener(listener)
{
}

void CClientVersionChecker::CheckClientVersion()
{
    // Without a listener the request is still sent and its answer is dropped.
    if (mListener != nullptr)
    {
        mListener->OnCheckClientVersionStarted();
    }
    mApi.checkVersion(mRpc, mInstallIdProvider.GetInstallId(), mDeviceData.mBuildString.mText, mDeviceData.mLocale.mText,
                      *this);
}

void CClientVersionChecker::onCheckVersionSuccess(int, const ClientVersion& version)
{
    if (mListener != nullptr)
    {
        IClientVersionCheckerListener::SCheckClientVersionResponse response;
        response.mResult = 0;
        response.mNewVersionAvailable = version.IsNewVersionAvailable();
        response.mUpdateRequired = version.IsUpdateRequired();
        mListener->OnCheckClientVersionComplete(response);
    }
}

void CClientVersionChecker::onCheckVersionFailed(int, const SRpcError&)
{
    if (mListener != nullptr)
    {
        // Failure is reported through the same completion call, with the response left at its
        // default values; the error itself is not passed on.
        IClientVersionCheckerListener::SCheckClientVersionResponse response;
        mListener->OnCheckClientVersionComplete(response);
    }
}
} // namespace Morvane
