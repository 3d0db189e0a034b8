#pragma once

#include "BrantisBackend/ListenerProxy/ListenerList.h"
#include "BrantisBackend/Manager/INetworkManager.h"
#include "Framework/MessageManager.h"
#include "morvane/TimeProvider.h"

namespace BrantisBackend::Manager
{
// Where the network manager reads reachability; by default the platform's.
class IReachabilitySource
{
public:
    virtual ~IReachabilitySource() = default;
    virtual bool IsInternetReachable() const = 0;
};

class CPlatformReachabilitySource : public IReachabilitySource
{
public:
    bool IsInternetReachable() const override;
};

// Watches reachability at most once every 2 seconds (whole seconds of the device clock) and reports
// each change as Engine::Framework::Messages::NetworkReachabilityStateChanged on the application's
// message manager and to its listeners. Construction always reports the state once, on the
// message manager only.
class NetworkManager : public INetworkManager
{
public:
    static constexpr long long kPollIntervalSeconds = 2;

    // Without a source or time provider, the platform's reachability and the device clock.
    NetworkManager(Engine::Framework::IMessageManager applicationMessages, const IReachabilitySource* source = nullptr,
                   const Morvane::ITimeProvider* time = nullptr);

    void Update() override;
    bool InternetConnectionAvailable() const override { return mReachable; }
    void AddListener(INetworkManagerListener* listener) override { mListeners.Add(listener); }
    void RemoveListener(INetworkManagerListener* listener) override { mListeners.Remove(listener); }

private:
    void Emit();

    CPlatformReachabilitySource mPlatformSource;
    Morvane::CTimeProvider mDeviceClock;
    Engine::Framework::IMessageManager mMessages;
    const IReachabilitySource& mSource;
    const Morvane::ITimeProvider& mTime;
    bool mReachable;
    long long mLastCheck;
    ListenerProxy::CListenerList<INetworkManagerListener> mListeners;
};
} // namespace BrantisBackend::Manager
