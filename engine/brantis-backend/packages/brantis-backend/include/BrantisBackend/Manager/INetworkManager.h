#pragma once

namespace BrantisBackend::Manager
{
// The backend's view of the network.
class INetworkManager
{
public:
    virtual ~INetworkManager() = default;
    // The last reachability state.
    virtual bool InternetConnectionAvailable() const = 0;
};
} // namespace BrantisBackend::Manager
