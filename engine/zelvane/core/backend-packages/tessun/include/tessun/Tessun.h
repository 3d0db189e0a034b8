#pragma once

// The root of the game-services library: it listens to the backend client's connection and
// account managers, runs the client version check once, turns connection and account changes into
// the library's events, and initialises the managers it was given.

#include "core/CVector.h"
#include "morvane/AppOstrelApi.h"
#include "morvane/CClientVersionChecker.h"
#include "morvane/IVelkConnectionManager.h"
#include "tessun/IBaseManager.h"
#include "tessun/TessunEvents.h"

namespace Http
{
class IHttpAsyncSender;
}
namespace Morvane
{
class ISignInSourceProvider;
class ISessionProvider;
} // namespace Morvane

namespace Tessun
{
class ITessunListener
{
public:
    virtual ~ITessunListener() = default;
    virtual void OnConnectionStateChanged(EConnectionState state) = 0;
    virtual void OnVersionCheckStarted() = 0;
    virtual void OnVersionCheckFinished(bool newVersionAvailable, bool updateRequired) = 0;
};

struct STessunInitData
{
    ITessunListener* listener = nullptr;
    const Morvane::SApiInitData* apiInitData = nullptr;
    const Morvane::SRpcData* rpcData = nullptr;
    Http::IHttpAsyncSender* asyncSender = nullptr; // carried, not used
};

// Hands the library's connection and version-check events to the embedding application's listener.
class CTessunListenerEventDispatcher
{
public:
    explicit CTessunListenerEventDispatcher(ITessunListener& listener);
    ~CTessunListenerEventDispatcher();
    CTessunListenerEventDispatcher(const CTessunListenerEventDispatcher&) = delete;
    CTessunListenerEventDispatcher& operator=(const CTessunListenerEventDispatcher&) = delete;

    bool OnConnectionStateChanged(EConnectionState state);
    bool OnVersionCheckStarted(bool);
    bool OnVersionCheckFinished(SVersionCheckFinishedContent content);

private:
    ITessunListener& mListener;
};

class ITessun
{
public:
    virtual ~ITessun() = default;
    virtual void Initialize() = 0;
    virtual void Connect() = 0;
    virtual void ConnectToSocialNetwork(Morvane::SignInNetwork network) = 0;
    virtual void DisconnectFromSocialNetwork() = 0;
    virtual void Update() = 0;
};

class CTessun : public ITessun,
                public Morvane::IVelkConnectionManager::IVelkConnectionListener,
                public Morvane::IOstrelAccountChangeListener,
                public Morvane::IClientVersionCheckerListener
{
public:
    // The start-up manager is used only for the install id, so any install-id provider will do. The
    // managers are not owned.
    CTessun(STessunInitData& init, const Morvane::SVelkAppDeviceData& device,
            Morvane::IInstallIdProvider* startup, Morvane::IVelkConnectionManager* connection,
            Morvane::IOstrelAccountManager* accounts, Morvane::ICoreUserIdProvider* coreUserIds,
            Morvane::ISignInSourceProvider* signInSources, Morvane::ISessionProvider* sessions,
            const CVector<IBaseManager*>& managers);
    ~CTessun() override;
    CTessun(const CTessun&) = delete;
    CTessun& operator=(const CTessun&) = delete;

    void Initialize() override;
    void Connect() override;
    void ConnectToSocialNetwork(Morvane::SignInNetwork network) override;
    void DisconnectFromSocialNetwork() override;
    // The first call starts the version check; later calls do nothing.
    void Update() override;

    void OnOstrelAccountChanged(const Morvane::IOstrelAccount& account,
                                const Morvane::IOstrelAccount* previous,
                                Morvane::EOstrelAccountChangeAction action) override;
    void OnConnectionStateChange(EVelkConnectionState state) override;
    void OnConnectDone(SVelkConnectionResult& result) override;
    void OnCheckClientVersionStarted() override;
    void OnCheckClientVersionComplete(SCheckClientVersionResponse& response) override;

    // The library's state for a connection manager state; false for states it does not report.
    static bool MapConnectionState(EVelkConnectionState state, EConnectionState& out);

private:
    const char* InstallId() const;

    Morvane::IInstallIdProvider* mStartup;
    Morvane::IVelkConnectionManager* mConnection;
    Morvane::IOstrelAccountManager* mAccounts;
    Morvane::ICoreUserIdProvider* mCoreUserIds;
    Morvane::ISignInSourceProvider* mSignInSources;
    Morvane::ISessionProvider* mSessions;
    CVector<IBaseManager*> mManagers;
    CTessunListenerEventDispatcher mDispatcher;
    bool mVersionCheckStarted = false;
    Morvane::CClientVersionChecker* mVersionChecker = nullptr;
    Morvane::CCoreUserId mLastCoreUserId = 0;
};
} // namespace Tessun
