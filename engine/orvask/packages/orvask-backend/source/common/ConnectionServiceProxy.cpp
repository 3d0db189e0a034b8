/*
 * Listens to the backend connection service and rebroadcasts its callbacks as mediator messages
 * under one sender id. Registration lasts from constructor to destructor, so the service and the
 * mediator must outlive the proxy.
 */
#include "Orvask/Backend/ConnectionServiceProxy.h"

#include "Common/UniqueId.h"
#include "Orvask/Backend/Messages/BackendMessages.h"

namespace Orvask::Backend
{
namespace Msg = Messages;

ConnectionServiceProxy::ConnectionServiceProxy(SorvikMediator& mediator,
                                               BrantisBackend::Service::IConnectionService& service)
    : mSenderId(Engine::Common::CreateUniqueId()), mMediator(mediator), mService(service)
{
    mService.AddListener(this);
}

ConnectionServiceProxy::~ConnectionServiceProxy() { mService.RemoveListener(this); }

// Besides disconnecting, tells listeners that progression changed, so they can refresh what they
// show. The message follows the service call, so handlers run after the disconnect was requested.
void ConnectionServiceProxy::Disconnect()
{
    mService.Disconnect();
    mMediator.EmitMessage(mSenderId, Msg::ProgressionUpdated{1});
}

void ConnectionServiceProxy::OnActivityStateChanged(EActivtityState state)
{
    // States outside the range from idle to finished with failure are not passed on.
    if (state >= BrantisBackend::Service::IConnectionService::ActivityIdle &&
        state <= BrantisBackend::Service::IConnectionService::ActivityFinishedWithFailure)
    {
        mMediator.EmitMessage(mSenderId, Msg::ActivityStateChanged{static_cast<int>(state)});
    }
}

void ConnectionServiceProxy::OnAccountChanged(const Morvane::IOstrelAccount& account,
                                              const Morvane::IOstrelAccount* previous)
{
    // Carries the previous user id first and the new one second. Without a previous account the
    // first is 0, so a first sign-in as user 42 arrives as 0, 42.
    mMediator.EmitMessage(mSenderId, Msg::AccountChanged{previous != nullptr ? previous->GetCoreUserId() : 0,
                                                         account.GetCoreUserId()});
}

void ConnectionServiceProxy::OnConnectionStateChanged(Tessun::EConnectionState state)
{
    mMediator.EmitMessage(mSenderId, Msg::ConnectionStateChanged{state});
}

void ConnectionServiceProxy::OnVersionCheckFinished(bool updateAvailable, bool updateRequired)
{
    mMediator.EmitMessage(mSenderId, Msg::ClientVersionCheck{updateAvailable, updateRequired});
}

// A different callback from OnConnectionStateChanged, with another state type. It has its own
// message type, so listeners cannot mix up the two sets of values.
void ConnectionServiceProxy::OnConnectionStateChange(EVelkConnectionState state)
{
    mMediator.EmitMessage(mSenderId, Msg::ConnectionStateChangedFromMorvane{state});
}

void ConnectionServiceProxy::OnConnectDone(SVelkConnectionResult& result)
{
    mMediator.EmitMessage(mSenderId, Msg::ConnectionDone{result});
}
} // namespace Orvask::Backend
