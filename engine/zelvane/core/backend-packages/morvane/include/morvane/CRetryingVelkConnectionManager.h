#pragma once

#include "morvane/IVelkConnectionManager.h"

namespace Morvane
{
class IPersistenceManager;
class ITimeProvider;

// Lets the game switch the automatic reconnections on and off and ask whether the player is
// signed in through another network than the one they chose.
class IConnectionRetryHelper
{
public:
    virtual void EnableRetries(bool enable) = 0;
    virtual bool IsFallbackConnected() const = 0;

protected:
    ~IConnectionRetryHelper() = default;
};

// Decides when an automatic reconnection is due.
class IConnectionRetryStrategy
{
public:
    virtual ~IConnectionRetryStrategy() = default;
    virtual void SetEnabled(bool enabled) = 0;
    virtual bool IsEnabled() = 0;
    virtual bool ShouldRetryConnectIfNoSession() = 0;
    virtual bool ShouldReconnectToPreferedNetwork() = 0;
    virtual bool ShouldReconnectOnAppGotFocus() = 0;
};

// Reconnects without a session every 30 s, back to the preferred network every 600 s and on a
// focus gain at most every 1800 s while connected; each question that answers true restarts its
// own interval.
class CDefaultConnectionRetryStrategy : public IConnectionRetryStrategy
{
public:
    CDefaultConnectionRetryStrategy(IVelkConnectionManager& manager, IConnectionRetryHelper& helper,
                                    ITimeProvider& time);

    void SetEnabled(bool enabled) override { mEnabled = enabled; }
    bool IsEnabled() override { return mEnabled; }
    bool ShouldRetryConnectIfNoSession() override;
    bool ShouldReconnectToPreferedNetwork() override;
    bool ShouldReconnectOnAppGotFocus() override;

    static constexpr long long kNoSessionIntervalSecs = 30;
    static constexpr long long kFocusIntervalSecs = 1800;
    static constexpr long long kPreferredNetworkIntervalSecs = 600;

private:
    IVelkConnectionManager& mManager;
    IConnectionRetryHelper& mHelper;
    ITimeProvider& mTime;
    bool mEnabled = true;
    long long mLastNoSessionRetry;
    long long mLastFocusReconnect;
    long long mLastPreferredReconnect;
};

// The connection manager the game sees: the plain one, plus the automatic reconnections and the
// player's preferred network, kept in "prefered-network-data.dat".
class CRetryingVelkConnectionManager : public IVelkConnectionManager,
                                       public IConnectionRetryHelper,
                                       public IVelkConnectionManager::IVelkConnectionListener
{
public:
    CRetryingVelkConnectionManager(IVelkConnectionManager& inner, ITimeProvider& time,
                                   IPersistenceManager& persistence);
    ~CRetryingVelkConnectionManager() override;
    CRetryingVelkConnectionManager(const CRetryingVelkConnectionManager&) = delete;
    CRetryingVelkConnectionManager& operator=(const CRetryingVelkConnectionManager&) = delete;

    static const char* const mPreferedNetworkDataFilename;

    // IVelkConnectionManager
    void AddConnectionListener(IVelkConnectionManager::IVelkConnectionListener* listener) override
    {
        mInner.AddConnectionListener(listener);
    }
    void RemoveConnectionListener(IVelkConnectionManager::IVelkConnectionListener* listener) override
    {
        mInner.RemoveConnectionListener(listener);
    }
    void SetSocialNetworkConnectTracker(ISocialNetworkConnectTracker* tracker) override;
    void RemoveSocialNetworkConnectTracker() override;
    void Update() override;
    void Connect(SignInNetwork network) override;
    void Connect() override;
    void DisconnectFromSocialNetwork() override;
    void UnregisterFromSocialNetwork() override { mInner.UnregisterFromSocialNetwork(); }
    SignInNetwork GetSignInNetwork() const override { return mInner.GetSignInNetwork(); }
    Social::ISession* GetSession() override { return mInner.GetSession(); }
    bool IsConnected() const override { return mInner.IsConnected(); }
    bool IsConnecting() const override { return mInner.IsConnecting(); }
    void HandleUrl(const char* url) override { mInner.HandleUrl(url); }
    void HandleGotFocus() override;
    void HandleLostFocus() override { mInner.HandleLostFocus(); }
    void HandleWillTerminate() override { mInner.HandleWillTerminate(); }

    // IConnectionRetryHelper
    void EnableRetries(bool enable) override;
    bool IsFallbackConnected() const override;

    // IVelkConnectionListener
    void OnConnectionStateChange(EVelkConnectionState) override {}
    void OnConnectDone(SVelkConnectionResult& result) override;

    SignInNetwork GetPreferredNetwork() const { return mPreferedNetwork; }

private:
    void Track(int reason);
    void LoadFile();
    void SaveFile();

    SignInNetwork mPreferedNetwork = SignInNetwork_Ostrel;
    IVelkConnectionManager& mInner;
    IPersistenceManager& mPersistence;
    CDefaultConnectionRetryStrategy* mStrategy;
    ISocialNetworkConnectTracker* mTracker = nullptr;
};
} // namespace Morvane
