#pragma once

namespace BrantisBackend::Manager
{
class INetworkManagerListener
{
public:
    virtual ~INetworkManagerListener() = default;
    virtual void OnNetworkReachabilityStateChanged(bool reachable) = 0;
};

// The backend's view of the network.
class INetworkManager
{
public:
    virtual ~INetworkManager() = default;
    // Reads reachability again when enough time has passed and reports a change.
    virtual void Update() = 0;
    // The last reachability state.
    virtual bool InternetConnectionAvailable() const = 0;
    virtual void AddListener(INetworkManagerListener* listener) = 0;
    virtual void RemoveListener(INetworkManagerListener* listener) = 0;
};
} // namespace BrantisBackend::Manager
