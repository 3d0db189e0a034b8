// The running game on the real backend facade, pointed by its backend setting at the fake backend on
// the loopback server and played by the scripted player: the first start makes the device's account
// and signs in with it, a lost level costs a life through the backend's life service, the tracked
// calls go out in batches without the session, and a restart keeps the lives. The same run again
// with the fake backend's seeded faults (error elements, dropped connections, answers later than the
// client waits) and a settle period without them ends with nothing in flight and the tracking log
// drained.

#include "RecordedRun.h"
#include "ScriptedPlayer.h"

#include "BrantisBackend/Context.h"
#include "Common/Singleton.h"
#include "Orvask/Backend/BackendContext.h"
#include "Orvask/Backend/ILifeServiceProxy.h"
#include "application/QRAApplication.h"
#include "messagesdefinitions/MessagesCatalogue.h"
#include "morvane/CMorvaneSystems.h"
#include "morvane/CTracker.h"
#include "morvane/CTrackingLog.h"
#include "testsupport/CFakeBackend.h"
#include "testsupport/CLoopbackHttpServer.h"
#include "testsupport/CTempFolder.h"
#include "testsupport/FakeAccountServices.h"
#include "testsupport/FakeBackendServices.h"
#include "testsupport/FakeGameServices.h"
#include "testsupport/FakeProductServices.h"
#include "testsupport/FakePromotionServices.h"
#include "testsupport/FakeSocialServices.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <vector>

#ifndef NDEBUG
namespace
{
namespace SD = Game::Messages::SceneDirector;
namespace LM = Game::Messages::LevelManager;

using E2E::Joined;

constexpr int kLevel = 31; // the first level without a tutorial

Orvask::Backend::BackendContext* Facade()
{
    auto* facade = dynamic_cast<Orvask::Backend::BackendContext*>(Orvask::Backend::Context::Get());
    return facade != nullptr && facade->IsBackendBuilt() ? facade : nullptr;
}

BrantisBackend::Context* Root()
{
    Orvask::Backend::BackendContext* facade = Facade();
    return facade != nullptr ? facade->GetBrantisBackendContext() : nullptr;
}

int Lives()
{
    auto* lives = Engine::Common::Singleton<Orvask::Backend::ILifeServiceProxy*>::Get();
    return lives != nullptr ? lives->GetLives() : -1;
}

bool SignedIn()
{
    BrantisBackend::Context* root = Root();
    return root != nullptr && root->GetMorvaneSystems()->GetConnectionState()->IsConnected() &&
           root->GetCoreUserIdProvider()->GetCoreUserId() != 0;
}

// Every bundle of the tracking log sent and confirmed.
bool TrackingDrained()
{
    BrantisBackend::Context* root = Root();
    if (root == nullptr)
        return false;
    Morvane::CTrackingLog* log = root->GetMorvaneSystems()->GetTrackingLog();
    auto* tracker = dynamic_cast<Morvane::CTracker*>(root->GetMorvaneSystems()->GetTracker());
    if (log == nullptr || tracker == nullptr || tracker->GetBundleInFlight() >= 0)
        return false;
    for (int bundle = 0; bundle < log->GetBundleCount(); ++bundle)
    {
        if (log->GetBundleMeta(bundle).mState != Morvane::CTrackingLog::EState_Free)
            return false;
    }
    return true;
}

// The fake backend the game talks to: every family the game's start and a level reach.
class BackendFakeRun : public ::testing::Test
{
protected:
    BackendFakeRun()
    {
        TestSupport::AddTrackingServices(mBackend);
        mBackend.Accept(TestSupport::CFakeStarLevelService::kGameRoundMethods);
        mBackend.Handle("AppTimeApi.getServerTime", [](const TestSupport::SRpcCall&, const Json::CJsonNode&) {
            return TestSupport::SRpcAnswer::Result("1767000000000");
        });
        mAccounts.Install(mBackend);
        mSocialUsers.Install(mBackend);
        mMessages.Install(mBackend);
        mCurrency.Install(mBackend);
        mProducts.Install(mBackend);
        mStarLevels.Install(mBackend);
        mBoosters.Install(mBackend);
        mCollaborations.Install(mBackend);
        mPromotions.Install(mBackend);
        QRAApplication::SetBackendEndpoint(("http://127.0.0.1:" + std::to_string(mServer.Port())).c_str());
    }
    ~BackendFakeRun() override { QRAApplication::SetBackendEndpoint(nullptr); }

    // Plays the level from the map and gives it up at the play-on offer; the lives before and after.
    void LoseALevel(E2E::CScriptedPlayer& player, E2E::CRecordedRun& run, int& before, int& after)
    {
        run.Watch<LM::StartLevel>("StartLevel").Watch<SD::WillAppear>("WillAppear").Watch<SD::WillDisappear>("WillDisappear");
        player.WaitForScene("SCENE_MAIN_SCREEN")
            .WaitUntil("signed in with the device's account", [](E2E::CScriptedPlayer&) { return SignedIn(); }, 1800)
            .Do("lives before", [&before](E2E::CScriptedPlayer&) { before = Lives(); })
            .Tap("btn_play1_layout")
            .PlayCurrentLevelFromMap()
            .WaitUntil("the level's board",
                       [&run](E2E::CScriptedPlayer&)
                       {
                           return run.Messages().Count<LM::StartLevel>() >= 1 &&
                                  run.Announcements<SD::WillAppear>(SCENE_GAMEBOARD) >= 1;
                       })
            .WaitUntil("the level's banner closes", run.Disappeared(SCENE_LAUNCH_SWIPE_START_LEVEL), 1800)
            .Do("lose", [](E2E::CScriptedPlayer& p)
                { p.App()->GetMessageManager().EmitMessage(0, Game::Messages::Settings::CheatLoose{}); })
            .WaitUntil("the play-on offer appears", run.Appeared(SCENE_LAUNCH_POPUP_END_LEVEL), 1800)
            .WaitFrames(30)
            .Tap("close_btn")
            .WaitUntil("the lose popup", run.Appeared(SCENE_LAUNCH_POPUP_LOSE), 1800)
            .Do("lives after", [&after](E2E::CScriptedPlayer&) { after = Lives(); });
    }

    // Tracked calls go out without the session, at most 25 messages to a request.
    void ExpectTrackingBatches()
    {
        const std::set<std::string> tracking(TestSupport::kTrackingMethods.begin(), TestSupport::kTrackingMethods.end());
        std::map<int, int> perRequest;
        int tracked = 0;
        for (const TestSupport::SRpcCall& call : mBackend.Calls())
        {
            ++perRequest[call.httpIndex];
            if (tracking.count(call.method) == 0)
                continue;
            ++tracked;
            EXPECT_EQ(call.query.find("_session="), std::string::npos) << call.method;
        }
        EXPECT_GT(tracked, 0);
        for (const auto& [request, messages] : perRequest)
            EXPECT_LE(messages, 25) << "request " << request;
    }

    TestSupport::CLoopbackHttpServer mServer;
    TestSupport::CFakeBackend mBackend{mServer, "/rpc/ClientApi"};
    TestSupport::CFakeAccountService mAccounts;
    TestSupport::CFakeSocialUserService mSocialUsers;
    TestSupport::CFakeMessageService mMessages;
    TestSupport::CFakeVirtualCurrencyService mCurrency;
    TestSupport::CFakeProductService mProducts;
    TestSupport::CFakeStarLevelService mStarLevels;
    TestSupport::CFakeBoosterService mBoosters;
    TestSupport::CFakeCollaborationService mCollaborations;
    TestSupport::CFakePromotionService mPromotions;
};
} // namespace

TEST_F(BackendFakeRun, AFirstStartSignsInALossCostsALifeAndARestartKeepsIt)
{
    TestSupport::CTempFolder folder("e2e_fake_backend");
    folder.Write("state/home/progress.json", E2E::ProgressBefore(kLevel));
    int before = -1;
    int after = -1;
    {
        E2E::CScriptedPlayer player(folder.Path() + "state");
        E2E::CRecordedRun run(player);
        LoseALevel(player, run, before, after);
        player.WaitUntil("the tracking log drains", [](E2E::CScriptedPlayer&) { return TrackingDrained(); }, 1800);
        EXPECT_TRUE(player.Run()) << Joined(player.Failures());
    }
    EXPECT_EQ(before, 5);
    EXPECT_EQ(after, 4);
    // One account made on the device, signed in with.
    EXPECT_GE(mBackend.Calls("AppOstrelApi.connect").size(), 1u);
    EXPECT_EQ(mBackend.Locked([&] { return mAccounts.users.size(); }), 1u);
    ExpectTrackingBatches();

    // The next start signs in with the same account and keeps the lost life.
    const size_t users = mBackend.Locked([&] { return mAccounts.users.size(); });
    int lives = -1;
    {
        E2E::CScriptedPlayer player(folder.Path() + "state");
        player.WaitForScene("SCENE_MAIN_SCREEN")
            .WaitUntil("signed in again", [](E2E::CScriptedPlayer&) { return SignedIn(); }, 1800)
            .Do("lives", [&lives](E2E::CScriptedPlayer&) { lives = Lives(); });
        EXPECT_TRUE(player.Run()) << Joined(player.Failures());
    }
    EXPECT_EQ(lives, 4);
    EXPECT_EQ(mBackend.Locked([&] { return mAccounts.users.size(); }), users) << "no second account";
}

TEST_F(BackendFakeRun, UnderFaultsAndASettlePeriodAfterThemNothingStaysInFlight)
{
    TestSupport::CTempFolder folder("e2e_fake_backend_faults");
    folder.Write("state/home/progress.json", E2E::ProgressBefore(kLevel));
    TestSupport::SFaultPlan faults;
    faults.seed = 84;
    faults.errorRate = 0.05;
    faults.dropRate = 0.03;
    faults.slowRate = 0.08;
    faults.slowMs = 21000; // past the client's time-out of 20 s
    // The first messages meet one fault of each kind; the rest draw.
    faults.scripted = {TestSupport::EFault::ErrorElement, TestSupport::EFault::Drop, TestSupport::EFault::Slow};
    int before = -1;
    int after = -1;
    {
        E2E::CScriptedPlayer player(folder.Path() + "state");
        E2E::CRecordedRun run(player);
        // The faults begin once the first start has signed in.
        player.WaitUntil("signed in", [](E2E::CScriptedPlayer&) { return SignedIn(); }, 1800)
            .Do("the faults begin", [this, &faults](E2E::CScriptedPlayer&) { mBackend.SetFaultPlan("", faults); });
        LoseALevel(player, run, before, after);
        player.Do("the faults end", [this](E2E::CScriptedPlayer&) { mBackend.ClearFaultPlans(); })
            .WaitUntil("the tracking log drains", [](E2E::CScriptedPlayer&) { return TrackingDrained(); }, 20000);
        EXPECT_TRUE(player.Run()) << Joined(player.Failures());
    }
    EXPECT_EQ(before, 5);
    EXPECT_EQ(after, 4);
    std::set<TestSupport::EFault> met;
    for (const TestSupport::SRpcCall& call : mBackend.Calls())
        met.insert(call.fault);
    EXPECT_EQ(met.count(TestSupport::EFault::ErrorElement), 1u) << "the run met error elements";
    EXPECT_EQ(met.count(TestSupport::EFault::Drop), 1u) << "the run met dropped connections";
    EXPECT_EQ(met.count(TestSupport::EFault::Slow), 1u) << "the run met late answers";
}
#endif
