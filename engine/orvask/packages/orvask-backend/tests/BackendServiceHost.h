#pragma once

// What the tests of the store and progression services share: the game-services library's managers
// over an omniverse the test writes with the real social user manager and its friends
// (ServiceTestUtil.h: star levels, collaborations, locks, friends "f1" ...; boosters here), the
// backend client's real HTTP client and JSON-RPC sender against the fake backend on the
// loopback server, the component engine's entities and message managers with the services' message
// bridge, a requesting entity, and recorders of what is broadcast and of what reaches the requester.

#include "BrantisBackend/ListenerProxy/ListenerProxies.h"
#include "Common/Singleton.h"
#include "Framework/Entity.h"
#include "Framework/EntityManager.h"
#include "Framework/IEntity.h"
#include "Framework/MessageManager.h"
#include "ServiceTestUtil.h"
#include "Logic/LogicComponentManager.h"
#include "Orvask/Backend/Messages/BackendMessages.h"
#include "Orvask/Backend/ProgressionService.h"
#include "Orvask/Backend/SorvikMediator.h"
#include "core/IFileSystem.h"
#include "tessun/booster/BoosterManager.h"
#include "tessun/starlevel/GameRounds.h"
#include "tessun/starlevel/UserProgression.h"
#include "testsupport/FakeGameServices.h"
#include "testsupport/MessageRecorder.h"

#include <memory>
#include <string>
#include <vector>

namespace OrvaskServiceTest
{
namespace Msg = Orvask::Backend::Messages;
using Engine::Framework::IEntity;
using Engine::Framework::IMessageManager;

// The home directory is the temporary folder.
class CHome : public IFileSystem
{
public:
    explicit CHome(std::string path) : mPath(std::move(path)) {}
    const char* GetHomeDirectory() override { return mPath.c_str(); }
    const char* GetNonSyncedHomeDirectory() override { return mPath.c_str(); }
    const char* GetCacheDirectory() override { return mPath.c_str(); }

private:
    std::string mPath;
};

// The backend session as the services see it: connected or not, and every connection asked for.
class CConnection : public Morvane::IVelkConnectionManager
{
public:
    void AddConnectionListener(IVelkConnectionListener*) override {}
    void RemoveConnectionListener(IVelkConnectionListener*) override {}
    void SetSocialNetworkConnectTracker(Morvane::ISocialNetworkConnectTracker*) override {}
    void RemoveSocialNetworkConnectTracker() override {}
    void Update() override {}
    void Connect(Morvane::SignInNetwork) override { ++connects; }
    void Connect() override { ++connects; }
    void DisconnectFromSocialNetwork() override {}
    void UnregisterFromSocialNetwork() override {}
    Morvane::SignInNetwork GetSignInNetwork() const override { return Morvane::SignInNetwork_Ostrel; }
    Social::ISession* GetSession() override { return nullptr; }
    bool IsConnected() const override { return connected; }
    bool IsConnecting() const override { return false; }
    void HandleUrl(const char*) override {}
    void HandleGotFocus() override {}
    void HandleLostFocus() override {}
    void HandleWillTerminate() override {}

    bool connected = true;
    int connects = 0;
};

class CServiceHost : public ServiceTest::CServiceTest
{
protected:
    CServiceHost()
    {
        TestSupport::AddTrackingServices(mBackend);
        mBoosterService.Install(mBackend);
        Engine::Common::Singleton<Engine::Framework::IFrameLogicComponentManager*>::Inject(
            new Engine::Framework::LogicComponentManager());
        Engine::Common::Singleton<Engine::Framework::IFrameEntityManager*>::Inject(new Engine::Framework::EntityManager());
        mEntities = Engine::Framework::EntityManager::Get();
        mAppMessages = IMessageManager::Create(true);
        mMediator = std::make_unique<Orvask::Backend::SorvikMediator>(mAppMessages, mEntities);
        mBroadcast = std::make_unique<TestSupport::MessageRecorder>(mAppMessages);
        mRequester = IEntity::Create(0, IEntity());
        mAnswers = std::make_unique<TestSupport::MessageRecorder>(mRequester.GetMessageManager());
        mOther = IEntity::Create(0, IEntity());
        mOtherAnswers = std::make_unique<TestSupport::MessageRecorder>(mOther.GetMessageManager());
        Deliver(); // the entities are listed
    }
    ~CServiceHost() override
    {
        mProgression.reset();
        mUserProgression.reset();
        mGameRounds.reset();
        mOtherAnswers.reset();
        mAnswers.reset();
        mBroadcast.reset();
        mRequester.Destroy();
        mOther.Destroy();
        Deliver();
        mMediator.reset();
        mAppMessages = IMessageManager();
        mBoosters.reset();
        mBoosterProvider.reset();
        Engine::Common::Singleton<Engine::Framework::IFrameEntityManager*>::DestroySingleton();
        Engine::Common::Singleton<Engine::Framework::IFrameLogicComponentManager*>::DestroySingleton();
    }

    // The booster manager comes before the locks, which unlock its boosters.
    void BeforeLocks() override
    {
        mBoosterProvider = std::make_unique<Tessun::CBoosterProvider>(*mOmniverse);
        mBoosters = std::make_unique<Tessun::CBoosterManager>(*mBoosterProvider, mPersistence, mRpc, mInit, mProviders,
                                                              mProviders, mUser, mClock, nullptr, mBoosterProxy);
    }

    // The progression service over the managers Make built, with the game-round and
    // user-progression managers of its own.
    void MakeProgressionService(int lastAvailableLevel)
    {
        mProgression.reset();
        mGameRounds = std::make_unique<Tessun::CStarLevelGameRoundManager>(mRpc, mInit, &mProviders, &mUser,
                                                                           &mProviders, &mFlavour, mClock);
        mUserProgression = std::make_unique<Tessun::CStarLevelUserProgressionManager>(mRpc, mInit, mPersistence, mUser,
                                                                                      mClock, mProgressionProxy);
        Orvask::Backend::ProgressionServiceParts parts;
        parts.mediator = mMediator.get();
        parts.omniverse = mOmniverse.get();
        parts.starLevels = mStarLevels.get();
        parts.gameRounds = mGameRounds.get();
        parts.userProgression = mUserProgression.get();
        parts.locks = mLocks.get();
        parts.collaborations = mCollaborations.get();
        parts.socialUsers = &mUsers;
        parts.lastAvailableLevel = lastAvailableLevel;
        parts.starLevelProxy = &mStarLevelProxy;
        parts.userProgressionProxy = &mProgressionProxy;
        parts.levelUpdatedProxy = &mLevelUpdatedProxy;
        parts.time = &mClock;
        mProgression = std::make_unique<Orvask::Backend::ProgressionService>(parts);
    }
    // The level won with the stars (ten points a star).
    void Stars(int level, int stars) { mStarLevels->UpdateLevel(level, stars * 10, stars); }

    // The message passes of a frame: the bridge's broadcasts and the entities' messages.
    void Deliver()
    {
        for (int pass = 0; pass < 64; ++pass)
        {
            bool busy = mAppMessages.Update();
            busy = mEntities->ProcessNewEntities() || busy;
            busy = mEntities->SendPendingMessages() || busy;
            if (pass > 0 && !busy)
                break;
        }
    }

    // Every broadcast activity state so far, then forgotten.
    std::vector<int> TakeActivity()
    {
        std::vector<int> states;
        for (const Msg::ActivityStateChanged& message : mBroadcast->All<Msg::ActivityStateChanged>())
            states.push_back(message.state);
        mBroadcast->Clear();
        return states;
    }

    BrantisBackend::ListenerProxy::StarLevelUserProgressionManagerListenerProxy mProgressionProxy;
    std::unique_ptr<Tessun::CStarLevelGameRoundManager> mGameRounds;
    std::unique_ptr<Tessun::CStarLevelUserProgressionManager> mUserProgression;
    std::unique_ptr<Orvask::Backend::ProgressionService> mProgression;
    TestSupport::CFakeBoosterService mBoosterService;
    BrantisBackend::ListenerProxy::BoosterManagerListenerProxy mBoosterProxy;
    std::unique_ptr<Tessun::CBoosterProvider> mBoosterProvider;
    std::unique_ptr<Tessun::CBoosterManager> mBoosters;
    Engine::Framework::EntityManager* mEntities = nullptr;
    IMessageManager mAppMessages;
    std::unique_ptr<Orvask::Backend::SorvikMediator> mMediator;
    std::unique_ptr<TestSupport::MessageRecorder> mBroadcast;
    IEntity mRequester;
    std::unique_ptr<TestSupport::MessageRecorder> mAnswers;
    IEntity mOther;
    std::unique_ptr<TestSupport::MessageRecorder> mOtherAnswers;
};
} // namespace OrvaskServiceTest
