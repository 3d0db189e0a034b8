#pragma once

// What the tests of the store and progression services share: the game-services library's managers
// over an omniverse the test writes (LockTestUtil.h: star levels, collaborations, locks; boosters
// here), the backend client's real HTTP client and JSON-RPC sender against the fake backend on the
// loopback server, the component engine's entities and message managers with the services' message
// bridge, a requesting entity, and recorders of what is broadcast and of what reaches the requester.

#include "BrantisBackend/ListenerProxy/ListenerProxies.h"
#include "Common/Singleton.h"
#include "Framework/Entity.h"
#include "Framework/EntityManager.h"
#include "Framework/IEntity.h"
#include "Framework/MessageManager.h"
#include "LockTestUtil.h"
#include "Logic/LogicComponentManager.h"
#include "Orvask/Backend/Messages/BackendMessages.h"
#include "Orvask/Backend/SorvikMediator.h"
#include "core/IFileSystem.h"
#include "tessun/booster/BoosterManager.h"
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

class CServiceHost : public TessunTest::CLockTest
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
