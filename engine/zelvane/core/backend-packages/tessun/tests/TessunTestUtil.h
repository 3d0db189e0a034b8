/*
 * Gives game-services tests a ready environment in which the code under test meets real storage
 * and a fake backend. The fixture builds the parts, then puts their addresses into one systems
 * object, so code that takes the whole root and code that takes single services work on the same
 * instances. Derived fixtures build their managers on these members, change the public fields of
 * the fakes to play a situation, and pump until the outcome shows. They must take their event
 * handlers back before the base destructor runs.
 */
#pragma once

// What the game-services tests share: the backend client's fixture (loopback server, HTTP client,
// JSON-RPC sender and tracker over a tracking log) with the fake backend's star-level family, the
// real persistence manager and static-resource provider in the temporary folder, small fakes of the
// providers, and a backend-client root that hands all of them out. Every test starts and ends with
// no handler on the static events.

#include "BackendTestUtil.h"
#include "core/CVector.h"
#include "morvane/CClientVersionChecker.h"
#include "morvane/CSDPersistenceManager.h"
#include "morvane/CStaticFileManager.h"
#include "morvane/CVelkConnectionManager.h"
#include "morvane/IMorvaneSystems.h"
#include "tessun/Omniverse.h"
#include "tessun/TessunEvents.h"
#include "testsupport/FakeBackendServices.h"

#include <string>

namespace TessunTest
{
// One object answers for four interfaces from public fields, so a test can change the situation
// midway. Setting mConnected to false plays an offline player for everything that holds this
// object, without rebuilding the managers.
class CProviders : public Morvane::ISignInSourceProvider,
                   public Morvane::IInstallIdProvider,
                   public Morvane::IConnectionState,
                   public Morvane::ISessionProvider
{
public:
    Morvane::SignInSource GetSignInSource() const override { return mSource; }
    // The pointer leads into mInstallId and stops being valid when that string is changed.
    const char* GetInstallId() const override { return mInstallId.c_str(); }
    bool IsConnected() const override { return mConnected; }
    Social::ISession* GetSession() override { return mSession; }

    Morvane::SignInSource mSource = static_cast<Morvane::SignInSource>(7); // the account network
    std::string mInstallId = "install-1";
    bool mConnected = true;
    Social::ISession* mSession = nullptr;
};

class COmniversePaths : public Tessun::IOmniverseManager::IOmniverseFilePathProvider
{
public:
    const char* GetLocalPath() override { return mLocal; }
    const char* GetRemotePath() override { return mRemote; }
    // The name is used twice, by WriteOmniverse to save the document and by the omniverse manager
    // to find it, so both must go through this field.
    const char* mLocal = "omniverse.json";
    const char* mRemote = "";
};

// The backend client's root over the fixture's services; the rest answer null.
class CMorvaneSystems : public Morvane::IMorvaneSystems
{
public:
    // Stepping the root does nothing; tests have to update the parts they use themselves.
    void Update() override {}
    void AppLostFocus() override {}
    void AppGotFocus() override {}
    void HandleWillTerminate() override {}
    void HandleUrl(const char*) override {}

    Http::IHttpAsyncSender* GetHttpAsyncSender() override { return mHttp; }
    const Morvane::SApiInitData* GetApiInitData() override { return mInit; }
    const Morvane::SRpcData* GetRpcData() override { return mRpc; }
    const Morvane::SVelkAppDeviceData* GetVelkAppDeviceData() override { return &mDevice; }
    Morvane::IPersistenceManager* GetPersistenceManager() override { return mPersistence; }
    Morvane::IStaticResourceProvider* GetStaticResourceProvider() override { return mResources; }
    Morvane::IFileDownloader* GetFileDownloader() override { return nullptr; }
    Morvane::ITimeManager* GetTimeManager() override { return mTimeManager; }
    Morvane::ITimeProvider* GetTimeProvider() override { return mTime; }
    Morvane::IInstallIdProvider* GetInstallIdProvider() override { return mProviders; }
    Morvane::IOstrelAccountManager* GetOstrelAccountManager() override { return nullptr; }
    Morvane::IVelkConnectionManager* GetVelkConnectionManager() override { return nullptr; }
    Morvane::IConnectionState* GetConnectionState() override { return mProviders; }
    Morvane::ISignInSourceProvider* GetSignInSourceProvider() override { return mProviders; }
    Morvane::ISignInNetworkProvider* GetSignInNetworkProvider() override { return nullptr; }
    Morvane::CClientFlavourProvider* GetClientFlavourProvider() override { return mFlavour; }
    Morvane::ICoreUserIdProvider* GetCoreUserIdProvider() override { return mUser; }
    Morvane::CVelkAppStartupManager* GetVelkAppStartupManager() override { return nullptr; }
    Morvane::ISocialMessageHelperFactory* GetSocialMessageHelperFactory() override { return nullptr; }
    Morvane::IAppSocialUserManager* GetAppSocialUserManager() override { return mSocialUsers; }
    Morvane::IAppMessageManager* GetAppMessageManager() override { return nullptr; }
    Morvane::IAppMessageServiceManager* GetAppMessageServiceManager() override { return mMessageServices; }
    Morvane::IAppInviteServiceManager* GetAppInviteServiceManager() override { return nullptr; }
    Morvane::IVirtualCurrencyManager* GetVirtualCurrencyManager() override { return nullptr; }
    Morvane::IProductManager* GetProductManager() override { return nullptr; }
    Morvane::CStoreTracker* GetStoreTracker() override { return nullptr; }
    Morvane::ISocialNetworkConnectTracker* GetSocialNetworkConnectTracker() override { return nullptr; }
    Morvane::INetworkStatisticsProvider* GetNetworkStatisticsProvider() override { return nullptr; }
    Morvane::IFriendingManager* GetFriendingManager() override { return nullptr; }
    Morvane::ISessionProvider* GetSessionProvider() override { return mProviders; }
    Morvane::ITracker* GetTracker() override { return mTracker; }
    JsonRpc::ISender* GetJsonRpcSender() override { return mSender; }
    Morvane::AppApi* GetAppApi() override { return nullptr; }
    Morvane::AppTimeApi* GetAppTimeApi() override { return nullptr; }
    Morvane::CIdGenerator* GetIdGenerator() override { return mIds; }
    AdIdentifiers::IAdIdentifiersProvider* GetAdIdentifiersProvider() override { return nullptr; }
    Morvane::IVelkAppDb* GetVelkAppDb() override { return nullptr; }
    Morvane::AppProductApi* GetAppProductApi() override { return nullptr; }
    Morvane::IConnectionRetryHelper* GetConnectionRetryHelper() override { return nullptr; }

    // These are borrowed pointers, and the getters pass them on as they are. They stay null until
    // assigned, and their owners must outlive any use made of them through this root.
    Http::IHttpAsyncSender* mHttp = nullptr;
    const Morvane::SApiInitData* mInit = nullptr;
    const Morvane::SRpcData* mRpc = nullptr;
    Morvane::SVelkAppDeviceData mDevice;
    // This pointer, mMessageServices and mTimeManager are not filled by the fixture's constructor.
    // A test whose code asks for them must set them first, or the getters return null.
    Morvane::IAppSocialUserManager* mSocialUsers = nullptr;
    Morvane::IAppMessageServiceManager* mMessageServices = nullptr;
    Morvane::IPersistenceManager* mPersistence = nullptr;
    Morvane::IStaticResourceProvider* mResources = nullptr;
    Morvane::ITimeProvider* mTime = nullptr;
    Morvane::ITimeManager* mTimeManager = nullptr;
    // Four getters return this one object: install id, connection state, sign-in source and
    // session. A change made to it is therefore seen through each of them.
    CProviders* mProviders = nullptr;
    Morvane::CClientFlavourProvider* mFlavour = nullptr;
    Morvane::ICoreUserIdProvider* mUser = nullptr;
    Morvane::ITracker* mTracker = nullptr;
    JsonRpc::ISender* mSender = nullptr;
    Morvane::CIdGenerator* mIds = nullptr;
};

class CTessunTest : public BackendTest::CTrackingTest
{
protected:
    CTessunTest()
    {
        // The base constructor runs before any derived fixture creates its managers, so this reset
        // can clear leftovers without dropping handlers that the test itself needs.
        Tessun::ResetAllEventsForTests();
        mStarLevels.Install(mBackend);
        mSystems.mHttp = mClient;
        mSystems.mInit = &mInit;
        mSystems.mRpc = &mRpc;
        mSystems.mPersistence = &mPersistence;
        mSystems.mResources = &mResources;
        mSystems.mTime = &mClock;
        mSystems.mProviders = &mProviders;
        mSystems.mFlavour = &mFlavour;
        mSystems.mUser = &mUser;
        mSystems.mTracker = mTracker.get();
        mSystems.mSender = mSender;
        mSystems.mIds = &mIds;
        // Stored files are kept per user id, and the tests read and write theirs under 1000.
        // Changing this id during a test has to be followed by the matching event, or the manager
        // goes on with the former user's levels.
        mUser.mId = 1000;
    }
    ~CTessunTest() override
    {
        // By this point the derived destructor has run and its members are gone, so a count above
        // 0 means that one of them left a handler behind. The reset that follows keeps such a
        // handler from being called in the next test.
        EXPECT_EQ(Tessun::CountAllEventHandlers(), 0) << "a handler outlived its owner";
        Tessun::ResetAllEventsForTests();
    }

    // The omniverse document the static-resource provider answers from its fallback file.
    void WriteOmniverse(const std::string& json)
    {
        // The last argument is the user id. The document is saved under 0 and not under the
        // player's 1000, since it does not belong to one player. A failed save ends this helper
        // but not the test that called it.
        ASSERT_TRUE(mPersistence.SaveText(mPaths.mLocal, json.c_str(), 0, 0));
    }
    // A persistence file of the current user.
    std::string ReadUserFile(const char* name, Morvane::CCoreUserId id) const
    {
        CString text;
        if (!mPersistence.LoadText(name, text, id) || text.mText == nullptr)
            return "";
        return text.mText;
    }
    // Pumps until done() or the time-out; a failure names what was waited for.
    void Await(const std::function<bool()>& done, const char* what) { EXPECT_TRUE(PumpUntil(done)) << what; }

    TestSupport::CFakeStarLevelService mStarLevels;
    // The order matters: mResources takes mPersistence by reference and mFlavour takes mProviders,
    // so each must be declared after the object it uses.
    Morvane::CSDPersistenceManager mPersistence{mFolder.Path().c_str(), false};
    Morvane::CStaticResourceProvider mResources{mPersistence, mRpc, nullptr, mInit};
    COmniversePaths mPaths;
    CProviders mProviders;
    Morvane::CClientFlavourProvider mFlavour{mProviders, 42};
    CMorvaneSystems mSystems;
};
} // namespace TessunTest
