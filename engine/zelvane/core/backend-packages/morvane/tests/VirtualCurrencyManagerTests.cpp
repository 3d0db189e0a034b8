// The virtual currency manager over the fake backend: balances, payouts, the reports of changes
// made on the device with their checksums, and its file.

#include "BackendTestUtil.h"

#include "morvane/AppProductApi.h"
#include "morvane/CSDPersistenceManager.h"
#include "morvane/ClientInfo.h"
#include "morvane/VirtualCurrencyManager.h"
#include "testsupport/FakeBackendServices.h"
#include "testsupport/FakeProductServices.h"

#include <memory>
#include <string>
#include <vector>

using namespace Morvane;

namespace
{
// The fake service and Make's default share this secret, so checksums agree unless a test passes
// Make another one.
const char* const kSecret = "qa-secret-16char";

// Keeps the callbacks as text in the order they arrive, so a test can check both which ones came
// and how many. Nothing clears the list, so counts run on through a whole test, even across a new
// manager.
class CCurrencyEvents : public IVirtualCurrencyManagerListener
{
public:
    void OnRefreshBalanceSuccess(int hardCurrency, int softCurrency) override
    {
        events.push_back("refreshed " + std::to_string(hardCurrency) + " " + std::to_string(softCurrency));
    }
    void OnRefreshBalanceFailed() override { events.push_back("refresh failed"); }
    void OnPayoutSoftCurrencyComplete() override { events.push_back("payout"); }
    std::vector<std::string> events;
};

// The fixed source 3 has to come back as signInSourceId in the reports.
class CSignInSource : public ISignInSourceProvider
{
public:
    SignInSource GetSignInSource() const override { return static_cast<SignInSource>(3); }
};

// Puts the manager between a fake backend and a real file in the test's folder. The fixture makes
// no manager itself: a test first prepares the file, the user id or the backend's balances, then
// calls Make.
class VirtualCurrencyManagerTest : public BackendTest::CTrackingTest
{
protected:
    VirtualCurrencyManagerTest()
    {
        TestSupport::AddTrackingServices(mBackend);
        mCurrency.secret = kSecret;
        mCurrency.Install(mBackend);
    }

    // Acts as a restart of the app: the file and the recorded events stay, the balances in memory
    // go. The reset comes first because the assignment alone would build the new manager while the
    // old one was still alive over the same file and listener.
    void Make(const char* secret = kSecret)
    {
        mManager.reset();
        mManager = std::make_unique<CVirtualCurrencyManager>(&mEvents, mUser, mSource, mRpc, mInit, mPersistence,
                                                             secret);
    }
    // The null check matters because building a std::string from a null pointer is undefined.
    std::string File() const
    {
        CString text;
        return mPersistence.LoadText("virtual-currency.dat", text, 0) && text.GetText() != nullptr ? text.GetText()
                                                                                                   : "(missing)";
    }
    // The count is the total since the test began, not the number of new events: after one event,
    // waiting for the next takes 2.
    bool WaitForEvents(size_t count)
    {
        return PumpUntil([&] { return mEvents.events.size() >= count; });
    }
    // Copies the list under the backend's lock, so the caller can read it without holding the
    // lock.
    std::vector<TestSupport::CFakeVirtualCurrencyService::SReport> Reports() const
    {
        return mBackend.Locked([&] { return mCurrency.reports; });
    }

    TestSupport::CFakeVirtualCurrencyService mCurrency;
    CSDPersistenceManager mPersistence{mFolder.Path().c_str(), false};
    CCurrencyEvents mEvents;
    CSignInSource mSource;
    // Declared last so that it is destroyed first, while the listener, source and persistence it
    // was given still exist.
    std::unique_ptr<CVirtualCurrencyManager> mManager;
};

TEST(VirtualCurrencyCheckSum, IsTheMd5DigitsOfAmountDetailsAndSecret)
{
    // A digest written out here pins the format itself; comparing with the fake alone would still
    // pass if both sides changed alike.
    EXPECT_EQ(std::string(CVirtualCurrencyManager::MakeCheckSum(-5, "ZV_CORE_VIRTUALCURRENCYMANAGER", kSecret).GetText()),
              "08a241103b165621446c9f29c7099e09");
    // The backend's own computation agrees, an absent details text counting as the empty one.
    EXPECT_EQ(std::string(CVirtualCurrencyManager::MakeCheckSum(120, nullptr, kSecret).GetText()),
              TestSupport::CFakeVirtualCurrencyService::CheckSum(120, "", kSecret));
}

TEST_F(VirtualCurrencyManagerTest, ASoftDeltaWithoutAUserIsReportedBeforeTheNextOneMadeWithAUser)
{
    mRpc.mSessionKey = "key-1001"; // the tracker sends its bundles without it all the same
    Make();
    // Without a user the change moves the balance and the pending delta together, 0 - 5 = -5 for
    // each, and both are saved.
    mManager->AddSoftCurrencyOfflineDelta(-5, "shop", TransactionType_OfflineSoftPurchase, 8002);
    EXPECT_EQ(mManager->GetSoftCurrencyOfflineDelta(), -5);
    EXPECT_EQ(File(), "{\"fileVersion\":1,\"hardCurrencyAmount\":0,\"softCurrencyAmount\":-5,"
                      "\"softCurrencyOfflineDelta\":-5}");
    // A priority 1 call made first; the currency reports (priority 2) still leave first.
    AppProductApi products(mInit);
    products.trackStoreOpen(mRpc, 3, 1001, 1700000000, "txn", "inst", 1, 2);
    mUser.mId = 1001;
    // With a user the pending -5 is queued first, then this -3. The balance becomes -5 - 3 = -8,
    // and the pending delta is already 0 before anything is published.
    mManager->AddSoftCurrencyOfflineDelta(-3, "level", TransactionType_OfflineSoftPurchase, 8003);
    EXPECT_EQ(mManager->GetSoftCurrencyBalance(), -8);
    EXPECT_EQ(mManager->GetSoftCurrencyOfflineDelta(), 0);
    EXPECT_EQ(File(), "{\"fileVersion\":1,\"hardCurrencyAmount\":0,\"softCurrencyAmount\":-8,"
                      "\"softCurrencyOfflineDelta\":0}");

    EXPECT_EQ(PublishAndWait(), 2);
    const std::vector<TestSupport::CFakeVirtualCurrencyService::SReport> reports = Reports();
    ASSERT_EQ(reports.size(), 2u);
    // Only the sum of pending changes is kept, so "shop" and 8002 from the first call are gone:
    // the report carries a general details text, its own type and subtype 0.
    EXPECT_EQ(reports[0].amount, -5);
    EXPECT_EQ(reports[0].details, "ZV_CORE_VIRTUALCURRENCYMANAGER");
    EXPECT_EQ(reports[0].transactionType, 13003);
    EXPECT_EQ(reports[0].transactionSubType, 0);
    EXPECT_EQ(reports[1].amount, -3);
    EXPECT_EQ(reports[1].details, "level");
    EXPECT_EQ(reports[1].transactionType, 101);
    EXPECT_EQ(reports[1].transactionSubType, 8003);
    // The first change was made without a user, yet its report carries the id known when it was
    // queued.
    for (const auto& report : reports)
    {
        EXPECT_EQ(report.coreUserId, 1001);
        EXPECT_EQ(report.signInSourceId, 3);
    }
    for (const TestSupport::SRpcCall& call : mBackend.Calls())
        EXPECT_EQ(call.query, "") << call.method;
    EXPECT_EQ(mBackend.Calls("AppProductApi.trackStoreOpen").size(), 0u) << "the priority 1 bundle waits";
    // A wrong checksum would be counted here, so 0 means the backend accepted both reports.
    EXPECT_EQ(mBackend.Locked([&] { return mCurrency.refused; }), 0);
}

TEST_F(VirtualCurrencyManagerTest, AHardSpendAboveTheBalanceLeavesZeroAndReportsTheWholeAmount)
{
    ASSERT_TRUE(mPersistence.SaveText("virtual-currency.dat",
                                      "{\"fileVersion\":1,\"hardCurrencyAmount\":3,\"softCurrencyAmount\":40}", 0, 0));
    Make();
    EXPECT_EQ(mManager->GetHardCurrencyBalance(), 3);
    EXPECT_EQ(mManager->GetSoftCurrencyOfflineDelta(), 0) << "a missing key leaves 0";
    // The balance stops at 0 instead of going to 3 - 10 = -7, while the report keeps the full 10.
    mManager->AddHardCurrencyOfflineSpend(10, "booster", "ref-9", TransactionType_BoosterUsed, 5);
    EXPECT_EQ(mManager->GetHardCurrencyBalance(), 0);
    EXPECT_EQ(File(), "{\"fileVersion\":1,\"hardCurrencyAmount\":0,\"softCurrencyAmount\":40,"
                      "\"softCurrencyOfflineDelta\":0}");
    Drain();
    const std::vector<TestSupport::CFakeVirtualCurrencyService::SReport> reports = Reports();
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_EQ(reports[0].method, "applyHardCurrencyOfflineSpend");
    EXPECT_EQ(reports[0].amount, 10);
    EXPECT_EQ(reports[0].details, "booster");
    EXPECT_EQ(reports[0].txnRef, "ref-9");
    EXPECT_EQ(reports[0].transactionType, 10214);
    EXPECT_EQ(reports[0].transactionSubType, 5);
    // A soft change waits for a user; a hard spend goes out at once with id 0.
    EXPECT_EQ(reports[0].coreUserId, 0) << "sent whatever the user id";
}

TEST_F(VirtualCurrencyManagerTest, APayoutTakesTheBackendsBalancesInMemoryOnlyAndBlocksARefresh)
{
    ASSERT_TRUE(mPersistence.SaveText("virtual-currency.dat",
                                      "{\"fileVersion\":1,\"hardCurrencyAmount\":7,\"softCurrencyAmount\":30,"
                                      "\"softCurrencyOfflineDelta\":0}",
                                      0, 0));
    // These balances differ from the file's 7 and 30, so the checks below can tell which source
    // was used.
    mBackend.Locked(
        [&]
        {
            mCurrency.hard = 9;
            mCurrency.soft = 100;
        });
    Make();
    // This payout is still unanswered when the next two calls are made, and both of those are
    // dropped.
    mManager->PayoutSoftCurrency(25, "daily bonus");
    mManager->RefreshBalance();
    mManager->PayoutSoftCurrency(99, "twice");
    ASSERT_TRUE(WaitForEvents(1));
    // Gives a request that should not exist the chance to show up before the calls are counted.
    PumpRequests(1);
    EXPECT_EQ(mEvents.events, std::vector<std::string>{"payout"});
    EXPECT_EQ(mBackend.Calls("AppVirtualCurrencyApi.getBalance").size(), 0u) << "the refresh was dropped";
    EXPECT_EQ(mBackend.Calls("AppVirtualCurrencyApi.payoutSoftCurrency").size(), 1u);
    EXPECT_EQ(mBackend.Calls("AppVirtualCurrencyApi.payoutSoftCurrency")[0].Params()[0],
              "{\"softCurrencyDelta\":25,\"details\":\"daily bonus\",\"transactionType\":13000,"
              "\"transactionSubType\":0}");
    EXPECT_EQ(mManager->GetHardCurrencyBalance(), 9);
    // The backend's 100 plus 25, not the file's 30 plus 25.
    EXPECT_EQ(mManager->GetSoftCurrencyBalance(), 125);
    // The file still holds the last written balances, and a restart uses them.
    Make();
    EXPECT_EQ(mManager->GetHardCurrencyBalance(), 7);
    EXPECT_EQ(mManager->GetSoftCurrencyBalance(), 30);
    // A refresh writes them.
    mManager->RefreshBalance();
    ASSERT_TRUE(WaitForEvents(2));
    EXPECT_EQ(mEvents.events[1], "refreshed 9 125");
    EXPECT_EQ(File(), "{\"fileVersion\":1,\"hardCurrencyAmount\":9,\"softCurrencyAmount\":125,"
                      "\"softCurrencyOfflineDelta\":0}");
}

TEST_F(VirtualCurrencyManagerTest, AFailedPayoutIsCreditedLocallyAndReportedAndTheNextBalanceReplacesIt)
{
    // A wrong checksum (another secret) and a failing call: both credit the payout here.
    Make("wrong-secret-16c");
    // With a user id set, the local credit is queued as a report instead of being added to the
    // pending delta.
    mUser.mId = 1001;
    mManager->PayoutSoftCurrency(40, "gift");
    ASSERT_TRUE(WaitForEvents(1));
    EXPECT_EQ(mBackend.Locked([&] { return mCurrency.refused; }), 1);
    // The refused payout still ends in a "payout" event, and the credit is made here: 0 + 40.
    EXPECT_EQ(mManager->GetSoftCurrencyBalance(), 40);

    Make();
    TestSupport::SFaultPlan plan;
    plan.scripted = {TestSupport::EFault::Drop};
    // The fault is set for the payout method alone, so the report that follows the local credit
    // still gets through.
    mBackend.SetFaultPlan("AppVirtualCurrencyApi.payoutSoftCurrency", plan);
    mManager->PayoutSoftCurrency(15, "gift 2");
    ASSERT_TRUE(WaitForEvents(2));
    EXPECT_EQ(mEvents.events, (std::vector<std::string>{"payout", "payout"}));
    // The new manager read 40 from the file and adds 15. Unlike a payout the backend accepts, a
    // local credit is saved at once.
    EXPECT_EQ(mManager->GetSoftCurrencyBalance(), 55);
    EXPECT_EQ(File(), "{\"fileVersion\":1,\"hardCurrencyAmount\":0,\"softCurrencyAmount\":55,"
                      "\"softCurrencyOfflineDelta\":0}");

    // The right-secret manager's local credit is accepted as a report; the refused manager's is
    // refused again (its checksum is wrong).
    Drain();
    std::vector<TestSupport::CFakeVirtualCurrencyService::SReport> reports = Reports();
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_EQ(reports[0].amount, 15);
    EXPECT_EQ(reports[0].details, "gift 2");
    EXPECT_EQ(reports[0].transactionType, 13000);

    mBackend.Locked(
        [&]
        {
            mCurrency.soft = 5;
            mCurrency.withoutHard = true;
        });
    mManager->RefreshBalance();
    ASSERT_TRUE(WaitForEvents(3));
    // The answer has no hard amount and the event gives 0 for it; the soft 5 replaces the local 55
    // and is not added to it.
    EXPECT_EQ(mEvents.events[2], "refreshed 0 5");
    EXPECT_EQ(mManager->GetSoftCurrencyBalance(), 5);
}

TEST_F(VirtualCurrencyManagerTest, AFileOfAnotherVersionOrDamagedLeavesZeroBalances)
{
    const struct
    {
        const char* text;
        int hard;
        int soft;
        // True where the text is cut short or is not a JSON object: such a file is kept under the
        // ".damaged" name. An object with a wrong version or a wrong field type is not set aside.
        bool setAside;
    } cases[] = {
        {"{\"fileVersion\":2,\"hardCurrencyAmount\":5,\"softCurrencyAmount\":6}", 0, 0, false},
        {"{\"hardCurrencyAmount\":5,\"softCurrencyAmount\":6}", 0, 0, false},
        {"{\"fileVersion\":\"1\",\"hardCurrencyAmount\":5}", 0, 0, false},
        {"{\"fileVersion\":1,\"hardCurrencyAmount\":\"5\",\"softCurrencyAmount\":6}", 0, 6, false},
        {"{\"fileVersion\":1,\"hardCurrencyAmount\":5,", 0, 0, true},
        {"[1]", 0, 0, true},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.text);
        // Removes the copy an earlier case may have left, so the check below speaks for this case
        // only.
        mPersistence.Remove("virtual-currency.dat.damaged", 0);
        ASSERT_TRUE(mPersistence.SaveText("virtual-currency.dat", c.text, 0, 0));
        Make();
        // Fields are read one by one: in the fourth case the text "5" gives 0 for hard, while the
        // soft 6 beside it is still taken.
        EXPECT_EQ(mManager->GetHardCurrencyBalance(), c.hard);
        EXPECT_EQ(mManager->GetSoftCurrencyBalance(), c.soft);
        CString aside;
        EXPECT_EQ(mPersistence.LoadText("virtual-currency.dat.damaged", aside, 0), c.setAside);
    }
    // A failed refresh keeps the balances.
    TestSupport::SFaultPlan plan;
    plan.scripted = {TestSupport::EFault::ErrorElement};
    mBackend.SetFaultPlan("AppVirtualCurrencyApi.getBalance", plan);
    // The manager is the one from the last case, with zero balances, so this makes 0 + 4 = 4, the
    // amount the failed refresh must leave alone.
    mManager->AddSoftCurrencyOfflineDelta(4, "x", TransactionType_SoftCurrencyPayout, 0);
    mManager->RefreshBalance();
    ASSERT_TRUE(WaitForEvents(1));
    EXPECT_EQ(mEvents.events[0], "refresh failed");
    EXPECT_EQ(mManager->GetSoftCurrencyBalance(), 4);
}
} // namespace
