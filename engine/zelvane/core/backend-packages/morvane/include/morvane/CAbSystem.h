/*
 * Keeps the player's case in each named A/B test and brings it up to date from the backend.
 * CAbSystem holds the cases and reaches storage, network, clock and user through interfaces:
 * IAbPersistence loads and saves, IAbSynchronisation asks the backend and answers through
 * IAbSynchronisationListener, and IAbSystemListener hears which cases were added, changed or
 * removed. CAbTestManagerContainer keeps these parts together and forwards the IAbTestManager
 * calls to the system.
 */
#pragma once

#include "core/CPair.h"
#include "core/CString.h"
#include "core/CVector.h"
#include "morvane/AppAbTestApi.h"
#include "morvane/CCoreUserId.h"
#include "morvane/RpcData.h"

class IFileSystem;

namespace Morvane
{
class IConnectionState;
class ITimeProvider;
class IInstallIdProvider;
class ISignInSourceProvider;
class IAbTestManagerListener;

class IAbTestManager
{
public:
    // Tells where a case came from. A new CAbCase starts as Default, not Unknown.
    enum EAbTestSource : int
    {
        EAbTestSource_Unknown = 0,
        EAbTestSource_Default = 1,
        EAbTestSource_File = 2,
        EAbTestSource_Server = 3,
    };

    virtual ~IAbTestManager() = default;
    virtual void AddListener(IAbTestManagerListener* listener) = 0;
    virtual void RemoveListener(IAbTestManagerListener* listener) = 0;
    virtual void SetSyncInterval(int seconds) = 0;
    virtual void RequestSync() = 0;
    virtual void Update() = 0;
    virtual bool IsUserInAbCaseGroup(const char* name, int caseNumber) = 0;
    virtual int GetUserAbCaseGroup(const char* name) = 0;
    virtual EAbTestSource GetAbTestSource(const char* name) = 0;
};

// The player's case in one A/B test.
class CAbCase
{
public:
    // A null name is stored as an empty text, so mName can be compared without a null test.
    explicit CAbCase(const char* name) : mName(name != nullptr ? name : "") {}
    CString mName;
    int mCaseNumber = 0;
    int mVersion = -1; // negative: not in the test
    IAbTestManager::EAbTestSource mSource = IAbTestManager::EAbTestSource_Default;
};

class IAbSynchronisationListener
{
public:
    // The pairs carry no test name, so position is the only link to the cases passed to Sync():
    // (2, 5) at index 1 means case number 2, version 5 for the second case.
    virtual void OnSyncComplete(const CVector<CPair<int, int>>& cases) = 0; // (case number, version)
    virtual void OnSyncFailed() = 0;
    virtual ~IAbSynchronisationListener() = default;
};

class IAbTestManagerListener
{
public:
    // Shares its name with the callback of IAbSynchronisationListener but takes no cases: it just
    // tells the game that a sync is over, and the game then asks the manager for its groups.
    virtual void OnSyncComplete() = 0;
    virtual ~IAbTestManagerListener() = default;
};

class IAbSystemListener
{
public:
    virtual void OnChangedCases(const CVector<CAbCase*>& cases) = 0;
    virtual void OnRemovedCases(const CVector<CAbCase*>& cases) = 0;
    virtual void OnAddedCases(const CVector<CAbCase*>& cases) = 0;
    virtual ~IAbSystemListener() = default;
};

class IAbPersistence
{
public:
    virtual bool Load(CVector<CAbCase*>& cases) = 0;
    virtual bool Save(const CVector<CAbCase*>& cases) = 0;
    virtual void Delete() = 0;
    virtual ~IAbPersistence() = default;
};

class IAbSynchronisation
{
public:
    virtual ~IAbSynchronisation() = default;
    virtual void Sync(const CVector<CAbCase*>& cases) = 0;
};

class IAbSynchronisationFactory
{
public:
    virtual IAbSynchronisation* CreateAbSynchronisation(IAbSynchronisationListener& listener) = 0;
    virtual ~IAbSynchronisationFactory() = default;
};

// The current user's cases in "abtestgroups_<user>.dat" of the home folder: version 2, a count
// and per case its number, version and name, all 32-bit little-endian.
class CAbPersistence : public IAbPersistence
{
public:
    // Both references must outlive this object. By the layout above, a file with three cases
    // begins with the bytes 02 00 00 00 03 00 00 00.
    CAbPersistence(IFileSystem& files, ICoreUserIdProvider& user) : mFiles(files), mUser(user) {}
    bool Load(CVector<CAbCase*>& cases) override;
    bool Save(const CVector<CAbCase*>& cases) override;
    void Delete() override;

private:
    // No path is stored, so it follows the current user: after a change of user, the next load,
    // save or delete concerns another file. A false result means that there is no path to use.
    bool Path(CString& out) const;
    IFileSystem& mFiles;
    ICoreUserIdProvider& mUser;
};

// Reports every added, changed and removed case to the backend's tracking.
class CAbSystemTracker : public IAbSystemListener
{
public:
    CAbSystemTracker(const SApiInitData& init, const SRpcData& rpc, ICoreUserIdProvider& user,
                     IInstallIdProvider& install, ISignInSourceProvider& source, ITimeProvider& time);
    void OnChangedCases(const CVector<CAbCase*>& cases) override { Track(cases, 2); }
    void OnRemovedCases(const CVector<CAbCase*>& cases) override { Track(cases, 0); }
    void OnAddedCases(const CVector<CAbCase*>& cases) override { Track(cases, 1); }

private:
    // flag is 0 for removed, 1 for added and 2 for changed cases, as the three callbacks above
    // pass it.
    void Track(const CVector<CAbCase*>& cases, int flag);
    AppAbTestApi mApi;
    // A reference, not a copy, so later changes to the rpc data are seen by the next report.
    const SRpcData& mRpc;
    ICoreUserIdProvider& mUser;
    IInstallIdProvider& mInstall;
    ISignInSourceProvider& mSource;
    ITimeProvider& mTime;
};

// Asks the backend for the cases of the given names and hands the answer to its listener.
class CAbSynchronisation : public IAbSynchronisation, public IAppAbTestApiGetAppUserAbCasesResponseListener
{
public:
    // The object is itself a listener for the backend's answer, which it passes on to mListener,
    // so both must still exist when an answer arrives.
    CAbSynchronisation(const SApiInitData& init, const SRpcData& rpc, IAbSynchronisationListener& listener)
        : mApi(init), mRpc(rpc), mListener(listener)
    {
    }
    void Sync(const CVector<CAbCase*>& cases) override;
    void onGetAppUserAbCasesSuccess(int requestId, const AppUserAbCaseListDto& result) override;
    void onGetAppUserAbCasesFailed(int requestId, const SRpcError& error) override;

private:
    AppAbTestApi mApi;
    const SRpcData& mRpc;
    IAbSynchronisationListener& mListener;
};

class CAbSynchronisationFactory : public IAbSynchronisationFactory
{
public:
    CAbSynchronisationFactory(const SApiInitData& init, const SRpcData& rpc) : mInit(init), mRpc(rpc) {}
    IAbSynchronisation* CreateAbSynchronisation(IAbSynchronisationListener& listener) override
    {
        // Returned as a raw pointer from new, so the caller takes ownership. The product gets the
        // factory's init data and the same rpc reference, and doesn't refer to the factory.
        return new CAbSynchronisation(mInit, mRpc, listener);
    }

private:
    SApiInitData mInit;
    const SRpcData& mRpc;
};

class CAbSystem : public IAbSynchronisationListener, public IAbTestManager
{
public:
    // Persistence, system listener, connection, time and user are kept as references and must
    // outlive the system. The factory isn't kept after construction.
    CAbSystem(const CVector<CString>& names, IAbPersistence& persistence, IAbSystemListener& systemListener,
              IAbSynchronisationFactory& factory, IConnectionState& connection, ITimeProvider& time,
              ICoreUserIdProvider& user);
    ~CAbSystem() override;
    // A synchronisation reports to the one listener it was created with, so a copy sharing
    // mSynchronisation would not get the answers.
    CAbSystem(const CAbSystem&) = delete;
    CAbSystem& operator=(const CAbSystem&) = delete;

    void AddListener(IAbTestManagerListener* listener) override;
    void RemoveListener(IAbTestManagerListener* listener) override;
    void SetSyncInterval(int seconds) override;
    // Sends nothing itself: it resets the due time to its initial value and leaves the sync to a
    // later Update().
    void RequestSync() override { mNextSyncTime = 0; }
    void Update() override;
    bool IsUserInAbCaseGroup(const char* name, int caseNumber) override
    {
        // A user has one case number per test, so at most one number matches: with case 2, asking
        // for 2 gives true and asking for 1 gives false.
        return GetUserAbCaseGroup(name) == caseNumber;
    }
    int GetUserAbCaseGroup(const char* name) override;
    EAbTestSource GetAbTestSource(const char* name) override;

    void OnSyncComplete(const CVector<CPair<int, int>>& cases) override;
    void OnSyncFailed() override;

    int GetSyncInterval() const { return mSyncInterval; }
    long long GetNextSyncTime() const { return mNextSyncTime; }

private:
    CAbCase* Find(const char* name);

    IAbPersistence& mPersistence;
    IAbSystemListener& mSystemListener;
    CVector<IAbTestManagerListener*> mListeners;
    IAbSynchronisation* mSynchronisation;
    IConnectionState& mConnection;
    ITimeProvider& mTime;
    ICoreUserIdProvider& mUser;
    CCoreUserId mLastUser;
    CVector<CAbCase*> mCases;
    // In seconds, as in SetSyncInterval(): 36000 / 3600 = 10 hours.
    int mSyncInterval = 36000;
    long long mNextSyncTime = 0;
};

// The A/B system with the persistence, tracker and synchronisation factory it was built over.
class CAbTestManagerContainer : public IAbTestManager
{
public:
    CAbTestManagerContainer(IAbPersistence* persistence, IAbSynchronisationFactory* factory,
                            IAbSystemListener* tracker, CAbSystem* system)
        : mPersistence(persistence), mFactory(factory), mTracker(tracker), mSystem(system)
    {
    }
    // The system refers to the persistence and the tracker, so it has to be destroyed before them.
    ~CAbTestManagerContainer() override;
    CAbTestManagerContainer(const CAbTestManagerContainer&) = delete;
    CAbTestManagerContainer& operator=(const CAbTestManagerContainer&) = delete;

    // This and the other forwarding calls use mSystem without a test, so the container needs a
    // non-null system.
    void AddListener(IAbTestManagerListener* listener) override { mSystem->AddListener(listener); }
    void RemoveListener(IAbTestManagerListener* listener) override { mSystem->RemoveListener(listener); }
    void SetSyncInterval(int seconds) override { mSystem->SetSyncInterval(seconds); }
    void RequestSync() override { mSystem->RequestSync(); }
    void Update() override { mSystem->Update(); }
    bool IsUserInAbCaseGroup(const char* name, int n) override
    {
        return mSystem->IsUserInAbCaseGroup(name, n);
    }
    int GetUserAbCaseGroup(const char* name) override { return mSystem->GetUserAbCaseGroup(name); }
    EAbTestSource GetAbTestSource(const char* name) override { return mSystem->GetAbTestSource(name); }

private:
    IAbPersistence* mPersistence;
    IAbSynchronisationFactory* mFactory;
    IAbSystemListener* mTracker;
    CAbSystem* mSystem;
};

class CAbTestManagerFactory
{
public:
    // The parts declared above keep references to the files, user, install, source, time and rpc
    // objects, so these must outlive the manager. The result can be deleted through
    // IAbTestManager, whose destructor is virtual.
    static IAbTestManager* CreateAbTestManager(const CVector<CString>& names, IFileSystem& files,
                                               const SApiInitData& init, ICoreUserIdProvider& user,
                                               IInstallIdProvider& install, ISignInSourceProvider& source,
                                               IConnectionState& connection, ITimeProvider& time,
                                               const SRpcData& rpc);
};
} // namespace Morvane
