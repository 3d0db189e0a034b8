#include "BrantisBackend/Service/ConnectionService.h"

namespace BrantisBackend::Service
{
ConnectionService::ConnectionService(Manager::INetworkManager& networkManager, Tessun::ITessun& tessun,
                                     Morvane::IVelkConnectionManager& connectionManager,
                                     const IConfigProvider& configuration, const Morvane::ITimeProvider& time,
                                     Morvane::ISocialNetworkConnectTracker* connectTracker,
                                     ListenerProxy::IOstrelAccountChangeListenerProxy& accountChangeProxy,
                                     ListenerProxy::IOstrelAccountManagerListenerProxy& accountManagerProxy,
                                     ListenerProxy::ITessunListenerProxy& tessunProxy,
                                     ListenerProxy::IVelkConnectionListenerProxy& connectionProxy)
    : mNetworkManager(networkManager), mTessun(tessun), mConnectionManager(connectionManager),
      mConfiguration(configuration), mTime(time), mConnectTracker(connectTracker),
      mAccountChangeProxy(accountChangeProxy), mAccountManagerProxy(accountManagerProxy),
      mTessunProxy(tessunProxy), mConnectionProxy(connectionProxy)
{
    mAccountChangeProxy.AddListener(this);
    mAccountManagerProxy.AddListener(this);
    mTessunProxy.AddListener(this);
    mConnectionProxy.AddListener(this);
    mNetworkManager.AddListener(this);
    mPreviouslyConnected = mConnectionManager.GetSignInNetwork() == Morvane::SignInNetwork_Facebook;
    mConnectionManager.Connect();
}

ConnectionService::~ConnectionService()
{
    mNetworkManager.RemoveListener(this);
    mConnectionProxy.RemoveListener(this);
    mTessunProxy.RemoveListener(this);
    mAccountManagerProxy.RemoveListener(this);
    mAccountChangeProxy.RemoveListener(this);
}

void ConnectionService::OnConnectionStateChanged(Tessun::EConnectionState state)
{
    mConnectionState = state;
    mListeners.Dispatch([state](IListener& l) { l.OnConnectionStateChanged(state); });
    switch (state)
    {
    case Tessun::ConnectingSocialNetwork:
    case Tessun::ConnectingWithoutSocialNetwork:
        Activity(ActivityRequestStarted);
        break;
    case Tessun::ConnectedSocialNetwork:
    case Tessun::ConnectedWithoutSocialNetwork:
        Activity(ActivityFinishedWithSuccess);
        Activity(ActivityIdle);
        break;
    case Tessun::Failed:
    case Tessun::FailedConnectorStatus6:
    case Tessun::FailedWithoutSocialNetwork:
        Activity(ActivityFinishedWithFailure);
        Activity(ActivityIdle);
        break;
    default:
        break;
    }
}

void ConnectionService::Activity(EActivtityState state)
{
    mListeners.Dispatch([state](IListener& l) { l.OnActivityStateChanged(state); });
}

void ConnectionService::OnVersionCheckStarted()
{
    mListeners.Dispatch([](IListener& l) { l.OnVersionCheckStarted(); });
}

void ConnectionService::OnVersionCheckFinished(bool updateAvailable, bool updateRequired)
{
    mUpdateAvailable = updateAvailable;
    mUpdateRequired = updateRequired;
    mListeners.Dispatch([&](IListener& l) { l.OnVersionCheckFinished(updateAvailable, updateRequired); });
}

void ConnectionService::Connect(bool fromGame, Morvane::SignInNetwork network)
{
    mRequestedNetwork = network;
    if (!fromGame && mConnectTracker != nullptr)
    {
        mConnectTracker->OnConnectTriggeredFromGame(
            Morvane::ISocialNetworkConnectTracker::EGui_Automatic,
            static_cast<Morvane::ISocialNetworkConnectTracker::EGuiElement>(kConnectGuiElement),
            static_cast<Morvane::ISocialNetworkConnectTracker::EConnectReason>(0));
    }
    mTessun.ConnectToSocialNetwork(network);
}

void ConnectionService::Disconnect()
{
    mTessun.DisconnectFromSocialNetwork();
    mPreviouslyConnected = false;
}

void ConnectionService::OnConnectionStateChange(EVelkConnectionState state)
{
    mListeners.Dispatch([state](IListener& l) { l.OnConnectionStateChange(state); });
}

void ConnectionService::OnConnectDone(SVelkConnectionResult& result)
{
    mListeners.Dispatch([&result](IListener& l) { l.OnConnectDone(result); });
}

void ConnectionService::OnOstrelAccountChanged(const Morvane::IOstrelAccount& newAccount,
                                               const Morvane::IOstrelAccount* previous,
                                               EOstrelAccountChangeAction action)
{
    if (action != EOstrelAccountChangeAction_ActiveAccountChanged)
    {
        return;
    }
    mListeners.Dispatch([&](IListener& l) { l.OnAccountChanged(newAccount, previous); });
}
} // namespace BrantisBackend::Service
