#pragma once

#include "BrantisBackend/IConfigProvider.h"
#include "BrantisBackend/ListenerProxy/ListenerList.h"
#include "BrantisBackend/ListenerProxy/ListenerProxies.h"
#include "BrantisBackend/ListenerProxy/VoidOstrelAccountManagerListener.h"
#include "BrantisBackend/Manager/INetworkManager.h"
#include "morvane/AppOstrelApi.h"
#include "morvane/IVelkConnectionManager.h"
#include "morvane/OstrelAccounts.h"
#include "morvane/TimeProvider.h"
#include "tessun/EConnectionState.h"
#include "tessun/Tessun.h"

namespace BrantisBackend::Service
{
// The one place where the game starts and ends the connection to the backend and a social
// network, and hears of connection states, account switches and the client version check.
class IConnectionService : public Tessun::ITessunListener,
                           public Morvane::IVelkConnectionManager::IVelkConnectionListener
{
public:
    // The busy indicator's state, derived from the connection state.
    enum EActivtityState : int
    {
        ActivityIdle = 0,
        ActivityRequestStarted = 1,
        ActivityFinishedWithSuccess = 2,
        ActivityFinishedWithFailure = 3,
    };

    class IListener
    {
    public:
        virtual ~IListener() = default;
        virtual void OnActivityStateChanged(EActivtityState state) = 0;
        virtual void OnAccountChanged(const Morvane::IOstrelAccount& newAccount,
                                      const Morvane::IOstrelAccount* previous) = 0;
        virtual void OnConnectionStateChanged(Tessun::EConnectionState state) = 0;
        virtual void OnVersionCheckStarted() = 0;
        virtual void OnVersionCheckFinished(bool updateAvailable, bool updateRequired) = 0;
        virtual void OnConnectionStateChange(EVelkConnectionState state) = 0;
        virtual void OnConnectDone(SVelkConnectionResult& result) = 0;
    };

    virtual Tessun::EConnectionState GetConnectionState() = 0;
    virtual void Connect(bool fromGame, Morvane::SignInNetwork network) = 0;
    virtual void Disconnect() = 0;
    virtual void InhibitReconnection(bool inhibit) = 0;
    virtual bool IsPreviouslySocialNetworkConnected() const = 0;
    virtual Manager::INetworkManager& GetNetworkManager() = 0;
    virtual void AddListener(IListener* listener) = 0;
    virtual void RemoveListener(IListener* listener) = 0;
    virtual bool IsUpdateAvailable() = 0;
    virtual bool IsUpdateRequired() = 0;
};

// Drives the game-services core and fans its reports out unchanged, adding the activity states:
// connecting → 1; connected → 2 then 0; failed → 3 then 0. It does not reconnect by itself.
class ConnectionService : public IConnectionService,
                          public Morvane::IOstrelAccountChangeListener,
                          public ListenerProxy::CVoidOstrelAccountManagerListener,
                          public Manager::INetworkManagerListener
{
public:
    // The "connect" element of the automatic GUI, as the connect tracker counts it.
    static constexpr int kConnectGuiElement = 28;

    // None of the arguments is owned; the connect tracker may be null. Joins the four proxies and
    // the network manager and starts connecting with the network the connection manager kept.
    ConnectionService(Manager::INetworkManager& networkManager, Tessun::ITessun& tessun,
                      Morvane::IVelkConnectionManager& connectionManager,
                      const IConfigProvider& configuration, const Morvane::ITimeProvider& time,
                      Morvane::ISocialNetworkConnectTracker* connectTracker,
                      ListenerProxy::IOstrelAccountChangeListenerProxy& accountChangeProxy,
                      ListenerProxy::IOstrelAccountManagerListenerProxy& accountManagerProxy,
                      ListenerProxy::ITessunListenerProxy& tessunProxy,
                      ListenerProxy::IVelkConnectionListenerProxy& connectionProxy);
    ~ConnectionService() override;
    ConnectionService(const ConnectionService&) = delete;
    ConnectionService& operator=(const ConnectionService&) = delete;

    // The game-services core.
    void OnConnectionStateChanged(Tessun::EConnectionState state) override;
    void OnVersionCheckStarted() override;
    void OnVersionCheckFinished(bool updateAvailable, bool updateRequired) override;

    Tessun::EConnectionState GetConnectionState() override { return mConnectionState; }
    // fromGame false: the game's own automatic connect, reported to the connect tracker first.
    void Connect(bool fromGame, Morvane::SignInNetwork network) override;
    void Disconnect() override;
    void InhibitReconnection(bool inhibit) override { mInhibitReconnection = inhibit; }
    bool IsPreviouslySocialNetworkConnected() const override { return mPreviouslyConnected; }
    Manager::INetworkManager& GetNetworkManager() override { return mNetworkManager; }
    void AddListener(IListener* listener) override { mListeners.Add(listener); }
    void RemoveListener(IListener* listener) override { mListeners.Remove(listener); }
    bool IsUpdateAvailable() override { return mUpdateAvailable; }
    bool IsUpdateRequired() override { return mUpdateRequired; }

    // The connection manager.
    void OnConnectionStateChange(EVelkConnectionState state) override;
    void OnConnectDone(SVelkConnectionResult& result) override;

    // Only a switch of the active account (action 0) reaches the listeners.
    void OnOstrelAccountChanged(const Morvane::IOstrelAccount& newAccount,
                                const Morvane::IOstrelAccount* previous,
                                EOstrelAccountChangeAction action) override;

    void OnNetworkReachabilityStateChanged(bool) override {}

    bool IsReconnectionInhibited() const { return mInhibitReconnection; }
    Morvane::SignInNetwork GetRequestedSignInNetwork() const { return mRequestedNetwork; }
    const IConfigProvider& GetConfiguration() const { return mConfiguration; }
    const Morvane::ITimeProvider& GetTimeProvider() const { return mTime; }

private:
    void Activity(EActivtityState state);

    Manager::INetworkManager& mNetworkManager;
    Tessun::ITessun& mTessun;
    Morvane::IVelkConnectionManager& mConnectionManager;
    const IConfigProvider& mConfiguration;
    const Morvane::ITimeProvider& mTime;
    Morvane::ISocialNetworkConnectTracker* mConnectTracker;
    Tessun::EConnectionState mConnectionState = Tessun::Disconnected;
    Morvane::SignInNetwork mRequestedNetwork = Morvane::SignInNetwork_Facebook;
    bool mInhibitReconnection = false;
    ListenerProxy::IOstrelAccountChangeListenerProxy& mAccountChangeProxy;
    ListenerProxy::IOstrelAccountManagerListenerProxy& mAccountManagerProxy;
    ListenerProxy::ITessunListenerProxy& mTessunProxy;
    ListenerProxy::IVelkConnectionListenerProxy& mConnectionProxy;
    bool mPreviouslyConnected = false;
    bool mUpdateAvailable = false;
    bool mUpdateRequired = false;
    ListenerProxy::CListenerList<IListener> mListeners;
};
} // namespace BrantisBackend::Service
