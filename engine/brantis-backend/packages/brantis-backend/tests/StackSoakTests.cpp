// The whole backend behind the facade, built by its root with the achievement and deferral options
// on and a clock of the test's own, played for hours of that clock against the fake backend: random
// sign-ins and sign-outs, level results, achievement events, store purchases, soft-currency payouts,
// cross-promotion requests and the player's reactions, all under the backend's seeded faults. A
// settle period without faults follows, after which nothing is busy or in flight, nothing waits to
// be sent, and the server and the device agree; once the root is gone no handler is left on the
// game-services library's static events.
//
// The simulated time is ZV_SOAK_HOURS hours of the test's clock (a fraction is allowed; a short run
// by default, for the test suite), each frame two seconds of it.

#include "BrantisBackend/Context.h"
#include "ContextTestHost.h"
#include "morvane/CTracker.h"
#include "morvane/CTrackingLog.h"
#include "morvane/AppMessageManager.h"
#include "morvane/ProductManager.h"
#include "morvane/TimeProvider.h"
#include "morvane/VirtualCurrencyManager.h"
#include "storetracker/CStoreTracker.h"
#include "tessun/Achievements.h"
#include "tessun/TessunEvents.h"
#include "tessun/achievement/AchievementManager.h"
#include "tessun/crosspromo/CrossPromoManager.h"
#include "tessun/deferral/DeferralManager.h"
#include "tessun/starlevel/StarLevelManager.h"
#include "testsupport/FakeAccountServices.h"
#include "testsupport/FakeAchievementServices.h"
#include "testsupport/FakeProductServices.h"
#include "testsupport/FakePromotionServices.h"
#include "testsupport/FakeSocialServices.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <map>
#include <random>
#include <set>
#include <string>

namespace
{
using BrantisBackend::Context;

constexpr long long kEpochSeconds = 1767000000;
constexpr long long kFrameMs = 2000; // the server clock follows at most two seconds a frame
constexpr int kLevels = 12;
constexpr int kTrigger = 7;
constexpr int kAchievementTarget = 400;
constexpr int kDeferral = 5;
constexpr int kPackage = 8050;

// The device's clocks, moved by the test only.
class CSoakClock final : public Morvane::ITimeProvider
{
public:
    long long GetMs() const override { return mMs.load(); }
    long long GetSecsSince1970() const override { return kEpochSeconds + mMs.load() / 1000; }
    void Advance(long long ms) { mMs += ms; }

private:
    std::atomic<long long> mMs{0};
};

// What the achievement and deferral options are given, and what they report.
class CGameParts final : public Tessun::IAchievementSettings,
                         public Tessun::IAchievementManagerListener,
                         public Tessun::IDeferralManagerListener,
                         public Morvane::IPurchaseListener,
                         public Morvane::IMessageManagerListener
{
public:
    bool CanSynchronize() override { return true; }
    void OnAchievementsRefreshed(bool) override {}
    void OnAchievementDatasRefreshed(bool) override {}
    void OnGetAchievmentDataForUserSuccess(Morvane::CCoreUserId, const CVector<Tessun::CAchievementData>*) override {}
    void OnGetAchievmentDataForUserFailure(Morvane::CCoreUserId) override {}
    void OnAchievementUpdated(const Tessun::CAchievementData&) override { ++updates; }
    void OnAchievementCompleted(const Tessun::CAchievementData&) override {}
    void OnAchievementDataSyncComplete(bool) override {}
    void OnAchievementStartedSuccess() override {}
    void OnAchievementStartedFail() override {}
    void OnDeferralLocked(const Tessun::CDeferral&) override {}
    void OnDeferralElapsed(const Tessun::CDeferral&) override { ++elapsed; }
    void OnDeferralSyncState(int) override {}
    void OnPurchaseComplete(const SPurchaseResult& result) override
    {
        if (result.mStatus == EPurchaseStatus_Success)
            ++completed[result.mTransactionId.GetText() != nullptr ? result.mTransactionId.GetText() : ""];
    }

    void OnMessagesReceived(const CVector<Morvane::CAppMessage>& messages) override
    {
        for (const Morvane::CAppMessage& message : messages)
            ++heard[message.mTime];
    }

    int updates = 0;
    int elapsed = 0;
    std::map<long long, int> heard; // how often each message was heard, by its time
    std::map<std::string, int> completed; // successes per transaction id
};

std::string Omniverse()
{
    std::string levels;
    for (int level = 1; level <= kLevels; ++level)
    {
        if (level > 1)
            levels += ",";
        levels += "\"";
        levels += std::to_string(level);
        levels += "\": [10, 20, 30]";
    }
    // Level 1's first star starts the deferral, which holds level 3 until it has run.
    return "{\"starlevel\": {" + levels + "}, \"deferral\": {\"" + std::to_string(kDeferral) +
           "\": 3600}, \"lock\": {\"7001\": [\"starlock\", {\"stars\": 1}, [{\"starlevel\": 1}], [{\"deferral\": " +
           std::to_string(kDeferral) + "}]], \"7002\": [\"deferrallock\", {}, [{\"deferral\": " +
           std::to_string(kDeferral) + "}], [{\"starlevel\": 3}]]}}";
}

std::string Achievements()
{
    return "[{\"id\":1,\"label\":\"a1\",\"activated\":true,\"fromTimeInSec\":0,\"toTimeInSec\":0,\"completeHours\":0,"
           "\"imageUrl\":\"\",\"type\":1,\"difficulty\":1,\"tasks\":[{\"triggerId\":" +
           std::to_string(kTrigger) + ",\"amount\":" + std::to_string(kAchievementTarget) + ",\"velkAppId\":17}]}]";
}

double SoakHours()
{
    const char* text = std::getenv("ZV_SOAK_HOURS");
    const double hours = text != nullptr ? std::atof(text) : 0.0;
    return hours > 0.0 ? hours : 1.5;
}

class StackSoakTest : public RootTest::ContextTest
{
protected:
    StackSoakTest()
    {
        mAccounts.Install(mBackend);
        mSocialUsers.Install(mBackend);
        mMessages.Install(mBackend);
        mCurrency.secret = "test-secret-0016";
        mCurrency.hard = 50;
        mCurrency.soft = 1000;
        mCurrency.Install(mBackend);
        mProducts.packagesJson = "[{\"productPackageTypeId\":" + std::to_string(kPackage) +
                                 ",\"hardCurrencyPrice\":5,\"displayProducts\":[{\"itemTypeId\":3,\"softCurrencyPrice\":7}]}]";
        mProducts.deliveries[kPackage] = {3};
        mProducts.Install(mBackend);
        mStarLevels.Install(mBackend);
        mAchievements.achievementsJson = Achievements();
        mAchievements.Install(mBackend);
        mDeferrals.Install(mBackend);
        mPromotions.crossPromotionsJson = "{\"crossPromotions\":[]}";
        mPromotions.Install(mBackend);
        mBackend.Handle("AppTimeApi.getServerTime", [this](const TestSupport::SRpcCall&, const Json::CJsonNode&) {
            return TestSupport::SRpcAnswer::Result(std::to_string(kEpochSeconds * 1000 + mClock.GetMs()));
        });
        mFolder.Write("bundle/level-data/omniverse.json", Omniverse());
        // The inbox hands each message out once: a fetch takes them all.
        mBackend.Handle("MessageApi.fetchAndDeleteMessages", [this](const TestSupport::SRpcCall&, const Json::CJsonNode&) {
            std::string list;
            for (long long time : mInbox)
                list += (list.empty() ? "" : ",") + std::string("{\"id\":") + std::to_string(time) +
                        ",\"toUserId\":" + std::to_string(mAchievements.signedInUser) +
                        ",\"fromUserId\":2002,\"time\":" + std::to_string(time) +
                        ",\"type\":\"soakNote\",\"data\":\"\"}";
            mInbox.clear();
            return TestSupport::SRpcAnswer::Result("[" + list + "]");
        });
    }

    // A message from a friend waits in the inbox; its time is its name.
    long long PostMessage()
    {
        const long long time = ++mLastMessage;
        mBackend.Locked([&] {
            mInbox.push_back(time);
            return 0;
        });
        return time;
    }

    BrantisBackend::ContextInitParams SoakParams()
    {
        BrantisBackend::ContextInitParams params = Params();
        params.lifecycleObserver = nullptr;
        params.storeTrackerFunnelPerVisit = true; // each visit of the store its own transaction id
        params.deviceClock = &mClock;
        params.achievementSettings = &mParts;
        params.achievementListener = &mParts;
        params.deferralListener = &mParts;
        return params;
    }

    // One frame of the test's clock; the server's services keep the same time.
    void SoakFrame(Context& context)
    {
        mClock.Advance(kFrameMs);
        const long long now = mClock.GetSecsSince1970();
        mBackend.Locked([&] {
            mAchievements.now = now;
            mDeferrals.now = now;
            return 0;
        });
        mTimer.delta = static_cast<float>(kFrameMs) / 1000.0f;
        mTimer.total += mTimer.delta;
        context.Update(mTimer);
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }

    // Frames until done holds, 60 seconds of real time at most.
    bool SettleUntil(Context& context, const std::function<bool()>& done)
    {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
        while (std::chrono::steady_clock::now() < deadline)
        {
            SoakFrame(context);
            if (done())
                return true;
        }
        return false;
    }

    // Every bundle of the tracking log sent and confirmed.
    static bool TrackingDrained(Context& context)
    {
        Morvane::CTrackingLog* log = context.GetMorvaneSystems()->GetTrackingLog();
        auto* tracker = dynamic_cast<Morvane::CTracker*>(context.GetMorvaneSystems()->GetTracker());
        if (log == nullptr || tracker == nullptr || tracker->GetBundleInFlight() >= 0)
            return false;
        for (int bundle = 0; bundle < log->GetBundleCount(); ++bundle)
        {
            if (log->GetBundleMeta(bundle).mState != Morvane::CTrackingLog::EState_Free)
                return false;
        }
        return true;
    }

    Morvane::CCoreUserId User(Context& context) { return context.GetCoreUserIdProvider()->GetCoreUserId(); }
    bool Connected(Context& context) { return context.GetMorvaneSystems()->GetConnectionState()->IsConnected(); }

    CSoakClock mClock;
    CGameParts mParts;
    TestSupport::CFakeAccountService mAccounts;
    TestSupport::CFakeSocialUserService mSocialUsers;
    TestSupport::CFakeMessageService mMessages;
    TestSupport::CFakeVirtualCurrencyService mCurrency;
    TestSupport::CFakeProductService mProducts;
    TestSupport::CFakeStarLevelService mStarLevels;
    TestSupport::CFakeAchievementService mAchievements;
    TestSupport::CFakeDeferralService mDeferrals;
    TestSupport::CFakePromotionService mPromotions;
    std::vector<long long> mInbox; // under the backend's lock
    long long mLastMessage = 0;
};

TEST_F(StackSoakTest, HoursOfPlayUnderFaultsSettleWithNothingInFlightAndBothSidesAgreeing)
{
    const long long frames = static_cast<long long>(SoakHours() * 3600.0 * 1000.0 / kFrameMs);
    std::mt19937 random(20261229);
    std::uniform_real_distribution<double> chance(0.0, 1.0);
    std::map<int, int> bestStars; // what the player reached, per level
    std::set<std::string> bought;
    int payouts = 0;
    {
        Context context(SoakParams());
        ASSERT_TRUE(context.IsBackendBuilt()) << context.GetMissingSetting();
        ASSERT_NE(context.GetTessunSystems(), nullptr);
        Tessun::CTessunSystems& systems = *context.GetTessunSystems();
        auto* achievements = dynamic_cast<Tessun::CAchievementManager*>(systems.GetAchievementManager());
        auto* deferrals = dynamic_cast<Tessun::CDeferralManager*>(systems.GetDeferralManager());
        auto* starLevels = dynamic_cast<Tessun::CStarLevelManager*>(context.GetStarLevelManager());
        auto* products = dynamic_cast<Morvane::CProductManager*>(context.GetProductManager());
        Morvane::IVirtualCurrencyManager* currency = context.GetVirtualCurrencyManager();
        CrossPromo::CCrossPromoManager* promotions = context.GetCrossPromoManager();
        ASSERT_NE(achievements, nullptr);
        ASSERT_NE(deferrals, nullptr);
        ASSERT_NE(starLevels, nullptr);
        ASSERT_NE(products, nullptr);
        ASSERT_NE(currency, nullptr);
        ASSERT_NE(promotions, nullptr);
        ASSERT_EQ(starLevels->GetLevels().GetSize(), kLevels) << "the omniverse of the bundle";
        ASSERT_NE(deferrals->GetDefinition(kDeferral), nullptr);
        context.GetPurchaseListenerProxy()->AddListener(&mParts);
        context.GetMessageManagerListenerProxy()->AddListener(&mParts);

        // The first start signs in with the device's account.
        ASSERT_TRUE(SettleUntil(context, [&] { return Connected(context) && User(context) != 0; }))
            << "the device account's sign-in";
        const Morvane::CCoreUserId user = User(context);
        mBackend.Locked([&] { return mAchievements.signedInUser = user; });

        TestSupport::SFaultPlan faults;
        faults.seed = 84;
        faults.errorRate = 0.04;
        faults.dropRate = 0.03;
        faults.slowRate = 0.02;
        mBackend.SetFaultPlan("", faults);

        for (long long frame = 0; frame < frames; ++frame)
        {
            const double roll = chance(random);
            if (roll < 0.02)
            {
                const int level = 1 + static_cast<int>(random() % kLevels);
                const int stars = 1 + static_cast<int>(random() % 3);
                starLevels->UpdateLevel(level, stars * 10, stars);
                bestStars[level] = std::max(bestStars[level], stars);
            }
            else if (roll < 0.06)
            {
                Tessun::CGameTriggerEvents::GameTriggerReported.Emit(kTrigger);
            }
            else if (roll < 0.07)
            {
                achievements->SaveAndSync();
            }
            else if (roll < 0.075)
            {
                // As the store screen does: each visit is a funnel of its own with its own
                // transaction id.
                context.GetStoreTracker()->OnStoreOpened(static_cast<Morvane::EGui>(1),
                                                         static_cast<Morvane::EGuiElement>(1));
                const std::string receipt = "receipt-" + std::to_string(bought.size() + 1);
                bought.insert(context.GetStoreTracker()->GetTransactionId());
                products->PurchaseWithAppleAppStoreReceipt(static_cast<Morvane::ProductPackageType>(kPackage), "com.game.gold", 199, "EUR", receipt.c_str(),
                                                           ("ext-" + receipt).c_str(), "shop");
            }
            else if (roll < 0.08)
            {
                currency->PayoutSoftCurrency(5, "soak");
                ++payouts;
            }
            else if (roll < 0.085)
            {
                promotions->SendCrossPromoRequest(static_cast<EPlatform>(4), 1280, 720, "1.2.3");
            }
            else if (roll < 0.09)
            {
                const auto placement = static_cast<CrossPromo::CCrossPromoEntry::EPlacement>(1 + random() % 2);
                if (promotions->SelectCrossPromoForPlacement(placement) != nullptr)
                {
                    promotions->TrackUserSawCallToAction(placement, true, "");
                    if (random() % 2 == 0)
                        promotions->TrackUserClickedCallToAction(placement);
                    else
                        promotions->TrackUserClosedCallToAction(placement, true);
                }
            }
            else if (roll < 0.091)
            {
                PostMessage();
            }
            else if (roll < 0.0915)
            {
                context.GetVelkConnectionManager()->DisconnectFromSocialNetwork();
            }
            else if (roll < 0.093)
            {
                if (!Connected(context))
                    context.GetVelkConnectionManager()->Connect(Morvane::SignInNetwork_Ostrel);
            }
            SoakFrame(context);
        }

        // The run met every kind of fault and did what it set out to do.
        std::set<TestSupport::EFault> met;
        for (const TestSupport::SRpcCall& call : mBackend.Calls())
            met.insert(call.fault);
        EXPECT_EQ(met.size(), 4u) << "none, error elements, dropped connections and slow answers";
        EXPECT_FALSE(bought.empty());
        EXPECT_FALSE(bestStars.empty());
        EXPECT_GT(mParts.updates, 0) << "achievement events counted";

        // The settle period: no faults, signed in, and one more round of everything that sends.
        mBackend.ClearFaultPlans();
        ASSERT_TRUE(SettleUntil(context, [&] {
            if (!Connected(context))
                context.GetVelkConnectionManager()->Connect(Morvane::SignInNetwork_Ostrel);
            return Connected(context);
        })) << "signed in again";
        EXPECT_EQ(User(context), user) << "the same device account";
        deferrals->ForceSyncWithServer();
        achievements->SaveAndSync();
        const bool settled = SettleUntil(context, [&] {
            if (achievements->GetIncreasesInFlight().IsEmpty() && !achievements->GetUnconfirmedIncreases().IsEmpty())
                achievements->SaveAndSync();
            return starLevels->GetPendingSynchronizations().IsEmpty() &&
                   achievements->GetUnconfirmedIncreases().IsEmpty() &&
                   achievements->GetIncreasesInFlight().IsEmpty() &&
                   deferrals->GetPendingSynchronizations().GetSize() == 0 && !products->IsPurchaseInFlight() &&
                   products->GetPendingPurchases().IsEmpty() && !promotions->IsRequestInFlight();
        });
        EXPECT_TRUE(settled) << "levels pending " << starLevels->GetPendingSynchronizations().GetSize()
                             << ", achievement increases " << achievements->GetUnconfirmedIncreases().GetSize()
                             << " and in flight " << achievements->GetIncreasesInFlight().GetSize()
                             << ", deferrals pending " << deferrals->GetPendingSynchronizations().GetSize()
                             << ", purchases pending " << products->GetPendingPurchases().GetSize()
                             << (products->IsPurchaseInFlight() ? ", a purchase in flight" : "")
                             << (promotions->IsRequestInFlight() ? ", a cross-promotion request in flight" : "");

        // The balances as the server has them after every payout.
        currency->RefreshBalance();
        EXPECT_TRUE(SettleUntil(context, [&] {
            const auto server = mBackend.Locked([&] { return std::make_pair(mCurrency.hard, mCurrency.soft); });
            return currency->GetHardCurrencyBalance() == server.first &&
                   currency->GetSoftCurrencyBalance() == server.second;
        })) << "device " << currency->GetHardCurrencyBalance() << "/" << currency->GetSoftCurrencyBalance();

        // The server's levels are the player's: every star reached, nothing more.
        mBackend.Locked([&] {
            for (const auto& [level, stars] : bestStars)
            {
                const auto found = mStarLevels.levels.find(level);
                EXPECT_TRUE(found != mStarLevels.levels.end()) << "level " << level;
                if (found != mStarLevels.levels.end())
                {
                    EXPECT_EQ(found->second.stars, stars) << "level " << level;
                }
                const Tessun::CStarLevel* local = starLevels->GetLevel(level);
                EXPECT_TRUE(local != nullptr && local->stars == stars) << "level " << level;
            }
            return 0;
        });

        // Each purchase delivered exactly once: the server took each receipt once, the device heard
        // of each once.
        const std::set<std::string> accepted = mBackend.Locked([&] { return mProducts.acceptedReceipts; });
        EXPECT_EQ(accepted, bought);
        int completions = 0;
        for (const auto& [transaction, count] : mParts.completed)
            completions += count;
        EXPECT_EQ(completions, static_cast<int>(bought.size())) << "purchases completed on the device";

        // The device's progress on the achievement is the server's.
        const auto server = mBackend.Locked([&] { return mAchievements.users[user][1].counts[kTrigger]; });
        int local = -1;
        for (const auto& entry : achievements->GetUserAchievementDatas())
        {
            if (entry.mFirst != user)
                continue;
            for (const Tessun::CAchievementData& data : entry.mSecond)
            {
                const Tessun::STaskData* task = data.GetId() == 1 ? data.GetTaskData(kTrigger) : nullptr;
                if (task != nullptr)
                    local = task->count;
            }
        }
        // A batch the server took whose answer was lost is sent again (the increases carry no id the
        // server could know them by), so the server may count past the target; the device holds its
        // progress at the target.
        EXPECT_EQ(local, std::min(server, kAchievementTarget));
        EXPECT_GE(server, local);

        // The deferral started by level 1's first star has the server's start.
        if (bestStars.count(1) > 0)
        {
            const long long start = mBackend.Locked([&] { return mDeferrals.starts[kDeferral]; });
            ASSERT_NE(deferrals->GetDeferral(kDeferral), nullptr);
            EXPECT_EQ(deferrals->GetDeferral(kDeferral)->startTime, start);
            EXPECT_NE(start, -1);
        }

        // The tracking log drains.
        EXPECT_TRUE(SettleUntil(context, [&] { return TrackingDrained(context); })) << "the tracking log";
        // Messages: none heard twice (one taken by a fetch whose answer was lost is gone, as the
        // inbox hands it out once), and one posted now arrives.
        const long long last = PostMessage();
        EXPECT_TRUE(SettleUntil(context, [&] { return mParts.heard.count(last) > 0; })) << "a message after the faults";
        for (const auto& [time, count] : mParts.heard)
            EXPECT_EQ(count, 1) << "message " << time;

        context.GetMessageManagerListenerProxy()->RemoveListener(&mParts);
        context.GetPurchaseListenerProxy()->RemoveListener(&mParts);
    }
    EXPECT_EQ(Tessun::CountAllEventHandlers(), 0) << "a handler left on the static events";
    RecordProperty("frames", static_cast<int>(frames));
    RecordProperty("purchases", static_cast<int>(bought.size()));
    RecordProperty("payouts", payouts);
    RecordProperty("messages", static_cast<int>(mLastMessage));
    RecordProperty("messagesHeard", static_cast<int>(mParts.heard.size()));
    RecordProperty("achievementEvents", mParts.updates);
}
} // namespace
