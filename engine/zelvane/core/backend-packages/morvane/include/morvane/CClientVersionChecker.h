#pragma once

#include "morvane/ClientInfo.h"
#include "morvane/ClientVersionCheck.h"

namespace Morvane
{
// The client's flavour: one number from the current sign-in source and the app id.
class CClientFlavourProvider
{
public:
    CClientFlavourProvider(ISignInSourceProvider& signInSourceProvider, VelkApp appId)
        : mSignInSourceProvider(signInSourceProvider), mAppId(appId)
    {
    }
    int GetClientFlavour() const { return static_cast<int>(mSignInSourceProvider.GetSignInSource()) * 10000 + mAppId; }

private:
    ISignInSourceProvider& mSignInSourceProvider;
    VelkApp mAppId;
};

class IClientVersionCheckerListener
{
public:
    struct SCheckClientVersionResponse
    {
        int mResult = 1; // 0 the check succeeded, 1 it failed
        bool mNewVersionAvailable = false;
        bool mUpdateRequired = false;
    };

    virtual ~IClientVersionCheckerListener() = default;
    virtual void OnCheckClientVersionStarted() = 0;
    virtual void OnCheckClientVersionComplete(SCheckClientVersionResponse& response) = 0;
};

// Asks the backend whether a newer build exists or an update is required.
class CClientVersionChecker : public IClientVersionCheckCheckVersionResponseListener
{
public:
    CClientVersionChecker(IInstallIdProvider& installIdProvider, const SVelkAppDeviceData& deviceData,
                          const SApiInitData& init, const SRpcData& rpc, IClientVersionCheckerListener* listener);

    void CheckClientVersion();

    void onCheckVersionSuccess(int requestId, const ClientVersion& version) override;
    void onCheckVersionFailed(int requestId, const SRpcError& error) override;

private:
    IInstallIdProvider& mInstallIdProvider;
    const SVelkAppDeviceData& mDeviceData;
    const SRpcData& mRpc;
    ClientVersionCheck mApi;
    IClientVersionCheckerListener* mListener;
};
} // namespace Morvane
