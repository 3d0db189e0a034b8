#pragma once

#include "BrantisBackend/Manager/INetworkManager.h"
#include "morvane/IVelkConnectionManager.h"
#include "tessun/EConnectionState.h"

namespace BrantisBackend::Service
{
class IConnectionService;
}

namespace Orvask::Backend
{
// The backend's connection as the game reaches it: its state, connecting to a social network and
// leaving it. The running game's proxy sits in the engine's singleton slot of
// IConnectionServiceProxy*. The bodies given here are those of a backend that never connects.
class IConnectionServiceProxy
{
public:
    virtual ~IConnectionServiceProxy() = default;
    virtual Tessun::EConnectionState GetConnectionState() const = 0;
    // fromGame false: the player asked for it (the connect button), which the connect tracker counts.
    virtual void Connect(bool fromGame, Morvane::SignInNetwork network)
    {
        (void)fromGame;
        (void)network;
    }
    // Leaves the social network; the game hears ProgressionUpdated {1} afterwards.
    virtual void Disconnect() {}
    virtual void InhibitReconnection(bool inhibit) { (void)inhibit; }
    virtual bool IsPreviouslySocialNetworkConnected() const { return false; }
    // The backend's connection service itself; null without one.
    virtual BrantisBackend::Service::IConnectionService* GetConnectionService() const { return nullptr; }
    // Never null while the proxy exists.
    virtual BrantisBackend::Manager::INetworkManager& GetNetworkManager() = 0;
};
} // namespace Orvask::Backend
