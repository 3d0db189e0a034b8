/*
 * Tells which group of an A/B case the player is in, and whether a sync has completed. The service
 * is itself the listener for both the A/B-test manager's events and the connection's. It keeps the
 * proxy for each by reference, so both must outlive it.
 */
#pragma once

#include "BrantisBackend/ListenerProxy/ListenerProxies.h"
#include "morvane/CAbSystem.h"
#include "morvane/IVelkConnectionManager.h"

namespace BrantisBackend::Service
{
class IAbTestService
{
public:
    virtual ~IAbTestService() = default;
    virtual void SetSyncInterval(int seconds) = 0;
    virtual bool IsUserInAbCaseGroup(const char* caseName, int group) = 0;
    virtual int GetUserAbCaseGroup(const char* caseName) = 0;
    virtual bool IsAbTestsSyncComplete() = 0;
};

// The player's A/B-test groups; a connection through the social network asks for a sync. Without
// an A/B-test manager every answer is "not in the group" (0).
class AbTestService : public IAbTestService,
                      public Morvane::IAbTestManagerListener,
                      public Morvane::IVelkConnectionManager::IVelkConnectionListener
{
public:
    AbTestService(Morvane::IAbTestManager* manager, ListenerProxy::IAbTestManagerListenerProxy& abProxy,
                  ListenerProxy::IVelkConnectionListenerProxy& connectionProxy);
    ~AbTestService() override;
    AbTestService(const AbTestService&) = delete;
    AbTestService& operator=(const AbTestService&) = delete;

    void SetSyncInterval(int seconds) override;
    void Update();
    bool IsUserInAbCaseGroup(const char* caseName, int group) override;
    int GetUserAbCaseGroup(const char* caseName) override;
    bool IsAbTestsSyncComplete() override { return mSyncComplete; }

    // Only records the event and calls nobody back; callers learn of it by polling
    // IsAbTestsSyncComplete.
    void OnSyncComplete() override { mSyncComplete = true; }
    void OnConnectionStateChange(EVelkConnectionState state) override;
    // The result of a connect attempt is ignored; of the two connection callbacks only
    // OnConnectionStateChange can act.
    void OnConnectDone(SVelkConnectionResult&) override {}

private:
    Morvane::IAbTestManager* mManager;
    ListenerProxy::IAbTestManagerListenerProxy& mAbProxy;
    ListenerProxy::IVelkConnectionListenerProxy& mConnectionProxy;
    // False from construction until OnSyncComplete arrives, even when group questions are asked
    // before that.
    bool mSyncComplete = false;
};
} // namespace BrantisBackend::Service
