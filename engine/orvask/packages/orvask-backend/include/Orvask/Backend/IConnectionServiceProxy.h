#pragma once

#include "BrantisBackend/Manager/INetworkManager.h"
#include "tessun/EConnectionState.h"

namespace Orvask::Backend
{
// The backend's connection as the game reaches it. The running game's proxy sits in the engine's
// singleton slot of IConnectionServiceProxy*.
class IConnectionServiceProxy
{
public:
    virtual ~IConnectionServiceProxy() = default;
    virtual Tessun::EConnectionState GetConnectionState() const = 0;
    // Never null while the proxy exists.
    virtual BrantisBackend::Manager::INetworkManager& GetNetworkManager() = 0;
};
} // namespace Orvask::Backend
