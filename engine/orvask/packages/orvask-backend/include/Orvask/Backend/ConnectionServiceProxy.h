#pragma once

#include "BrantisBackend/Service/ConnectionService.h"
#include "Orvask/Backend/IConnectionServiceProxy.h"
#include "Orvask/Backend/SorvikMediator.h"

namespace Orvask::Backend
{
// The game's view of the backend's connection service: every call goes to the service, and every
// report of the service is broadcast as a message with the proxy's sender id. Neither the service
// nor the bridge is owned; both outlive the proxy.
class ConnectionServiceProxy final : public IConnectionServiceProxy,
                                     public BrantisBackend::Service::IConnectionService::IListener
{
public:
    using EActivtityState = BrantisBackend::Service::IConnectionService::EActivtityState;
    using EVelkConnectionState = Morvane::IVelkConnectionManager::IVelkConnectionListener::EVelkConnectionState;
    using SVelkConnectionResult = Morvane::IVelkConnectionManager::IVelkConnectionListener::SVelkConnectionResult;

    ConnectionServiceProxy(SorvikMediator& mediator, BrantisBackend::Service::IConnectionService& service);
    ~ConnectionServiceProxy() override;
    ConnectionServiceProxy(const ConnectionServiceProxy&) = delete;
    ConnectionServiceProxy& operator=(const ConnectionServiceProxy&) = delete;

    Tessun::EConnectionState GetConnectionState() const override { return mService.GetConnectionState(); }
    void Connect(bool fromGame, Morvane::SignInNetwork network) override { mService.Connect(fromGame, network); }
    // Broadcasts ProgressionUpdated {1} afterwards, connected before or not.
    void Disconnect() override;
    void InhibitReconnection(bool inhibit) override { mService.InhibitReconnection(inhibit); }
    bool IsPreviouslySocialNetworkConnected() const override { return mService.IsPreviouslySocialNetworkConnected(); }
    BrantisBackend::Service::IConnectionService* GetConnectionService() const override { return &mService; }
    BrantisBackend::Manager::INetworkManager& GetNetworkManager() override { return mService.GetNetworkManager(); }

    void OnActivityStateChanged(EActivtityState state) override;
    void OnAccountChanged(const Morvane::IOstrelAccount& account, const Morvane::IOstrelAccount* previous) override;
    void OnConnectionStateChanged(Tessun::EConnectionState state) override;
    void OnVersionCheckStarted() override {}
    void OnVersionCheckFinished(bool updateAvailable, bool updateRequired) override;
    void OnConnectionStateChange(EVelkConnectionState state) override;
    void OnConnectDone(SVelkConnectionResult& result) override;

    unsigned long GetSenderId() const { return mSenderId; }

private:
    unsigned long mSenderId;
    SorvikMediator& mMediator;
    BrantisBackend::Service::IConnectionService& mService;
};
} // namespace Orvask::Backend
