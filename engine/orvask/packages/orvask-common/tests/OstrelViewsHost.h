#pragma once

// The account views host over the running application (CGameScreen): the real account manager and
// storage answered by the fake backend on the loopback server, the scripted connection and social
// users of the account screens' tests, and the real views made over the application's services.

#include "AccountStack.h"
#include "GameScreen.h"
#include "ScriptedAccounts.h"

#include "Orvask/scenes/ostrel/OstrelViewSceneLogic.h"
#include "Orvask/scenes/ostrel/OstrelViewsWrapper.h"
#include "Orvask/scenes/ostrel/PureZelvaneScene.h"
#include "Ostrel/Menu.h"
#include "Ostrel/Names.h"
#include "Ostrel/OstrelViews.h"
#include "Ostrel/SceneObjectUtil.h"
#include "Ostrel/Tracker.h"
#include "SceneGraph/SceneManager.h"
#include "core/CReachability.h"
#include "morvane/ClientInfo.h"
#include "morvane/Tracking.h"

#include <memory>

namespace OstrelHost
{
class CInstallIds : public Morvane::IInstallIdProvider
{
public:
    const char* GetInstallId() const override { return "install-1"; }
};

class CCoreUserId : public Morvane::ICoreUserIdProvider
{
public:
    Morvane::CCoreUserId GetCoreUserId() const override { return 40; }
};

class CNoTracking : public Morvane::ITracker
{
public:
    int AddRequest(const JsonRpc::CRequest&, Morvane::ITrackingLog::EPriority) override { return 0; }
    int PublishTracking() override { return 0; }
};

// The backend services of the views: the account stack, the scripted connection and social users,
// and the wrapper made over real views that the test keeps.
class CViewsBackend : public OstrelTest::CAccountStack
{
public:
    static constexpr unsigned kReachable = 2;
    static constexpr unsigned kUnreachable = 0;

    CViewsBackend()
    {
        mInit.mTracker = &mTracking;
        backend.socialUserManager = &users;
        backend.connectionManager = &connection;
        backend.connectionState = &connection;
        backend.accountManager = mManager.get();
        backend.coreUserIdProvider = &coreUserId;
        backend.signInSource = &connection;
        backend.fileDownloader = &downloader;
        backend.installIds = &installIds;
        backend.apiInitData = &mInit;
        backend.rpcData = &mRpc;
        downloader.file = ZV_SOURCE_ROOT "/res/ostrel-views/tex/avatars/atlas_ostrel_views_ostrel.png";
    }
    // Reachable from the first question on (the watcher is set up from the platform first).
    static void StartReachable()
    {
        Network::CReachability::IsInternetReachable();
        Network::CReachability::ApplyFlags(kReachable);
    }

    // The wrapper over real views made for this test (the factory makes one per process).
    void MakeWrapper(const Math::CVector2i& screen)
    {
        wrapper = std::make_unique<Orvask::OstrelViews::OstrelViewsWrapper>(
            backend, [&](CAppTextInput* input) -> std::unique_ptr<Ostrel::IOstrelViews> {
                auto views = std::make_unique<Ostrel::COstrelViews>(
                    Orvask::OstrelViews::OstrelViewsWrapper::MakeServices(backend, input), screen, screen,
                    Orvask::OstrelViews::OstrelViewsWrapper::MakeSettings());
                rootViews = views.get();
                return views;
            });
    }

    CNoTracking mTracking;
    OstrelTest::CScriptedSocialUsers users;
    OstrelTest::CScriptedConnection connection;
    OstrelTest::CImmediateDownloader downloader;
    CCoreUserId coreUserId;
    CInstallIds installIds;
    Orvask::OstrelViews::SBackendServices backend;
    Ostrel::COstrelViews* rootViews = nullptr;
    std::unique_ptr<Orvask::OstrelViews::OstrelViewsWrapper> wrapper;
};

class CViewsHost : public GameAssets::CGameScreen, public CViewsBackend
{
protected:
    CViewsHost() : CGameScreen("ostrel_host") {}
    bool DrawsOffScreen() const override { return true; }
    bool PlaysSound() const override { return false; }

    void SetUp() override
    {
        CGameScreen::SetUp();
        if (HasFatalFailure() || IsSkipped())
        {
            return;
        }
        StartReachable();
    }
    void TearDown() override
    {
        wrapper.reset();
        Network::CReachability::ApplyFlags(kReachable);
        CGameScreen::TearDown();
    }
    void MakeWrapper() { CViewsBackend::MakeWrapper(App().GetScreenSize()); }
    // The hosting scene made by the scene manager with these parameters, loaded in two frames.
    Engine::Framework::IScene OpenHost(const Engine::Common::GenericParameters& parameters)
    {
        Engine::Framework::ISceneManager scenes = Engine::Framework::ApplicationSceneManager::Get();
        const Engine::Common::StringId name("OstrelHostScene");
        scenes.RegisterSceneCreationFunctor(
            name, &Orvask::ZelvaneWrapper::PureZelvaneScene::Create<Orvask::OstrelViews::OstrelViewSceneLogic>);
        const unsigned long id = scenes.AddSceneToLoadingQueue(0, name, &parameters, 0);
        Ticks(2);
        for (const Engine::Framework::IScene& scene : scenes.GetImplementation()->GetLoadedScenes())
        {
            if (scene.GetId() == id)
            {
                return scene;
            }
        }
        return Engine::Framework::IScene();
    }
    static bool Loaded(const Engine::Framework::IScene& scene)
    {
        for (const Engine::Framework::IScene& loaded :
             Engine::Framework::ApplicationSceneManager::Get().GetImplementation()->GetLoadedScenes())
        {
            if (loaded.GetId() == scene.GetId())
            {
                return true;
            }
        }
        return false;
    }
    Ostrel::COstrelErrorDisplay::EState Banner() const
    {
        return rootViews->GetMenuManager()->GetErrorDisplay()->GetState();
    }
};
} // namespace OstrelHost
