// The product manager over the fake backend: the store and backend purchase queue with its retries
// and its file, offline completion, and the package lists with their file.

#include "BackendTestUtil.h"

#include "morvane/CSDPersistenceManager.h"
#include "morvane/ClientInfo.h"
#include "morvane/ProductManager.h"
#include "morvane/TransactionIdProvider.h"
#include "testsupport/FakeBackendServices.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

using namespace Morvane;

namespace
{
using Result = IPurchaseListener::SPurchaseResult;

// Keeps the answers in the order they are announced, so tests can check both how many came and
// which came first.
class CPurchases : public IPurchaseListener
{
public:
    void OnPurchaseComplete(const SPurchaseResult& result) override
    {
        results.push_back(result);
        if (then)
            then(result);
    }
    std::vector<SPurchaseResult> results;
    std::function<void(const SPurchaseResult&)> then;
};

// The result is stored before the hook runs, so a hook that calls back into the manager finds its
// own refresh already counted.
class CRefreshes : public IProductListRefreshListener
{
public:
    void OnProductListRefreshComplete(bool success) override
    {
        results.push_back(success);
        if (then)
            then();
    }
    std::vector<bool> results;
    std::function<void()> then;
};

class COfflineCharges : public IVirtualCurrencyOfflineTransactionHandler
{
public:
    struct SCharge
    {
        int delta;
        std::string details;
        int type;
        int subType;
    };
    void AddSoftCurrencyOfflineDelta(int delta, const char* details, TransactionType type, int subType) override
    {
        // An absent text is recorded as "(none)", because building a std::string from a null
        // pointer is undefined; it also stays distinct from an empty text.
        charges.push_back({delta, details != nullptr ? details : "(none)", type, subType});
    }
    void AddHardCurrencyOfflineSpend(int, const char*, const char*, TransactionType, TransactionSubType) override
    {
        ++hardSpends;
    }
    std::vector<SCharge> charges;
    int hardSpends = 0;
};

// Fixed ids make the expected parameters and file texts exact. GetTransactionId hands out a
// pointer into transactionId, which is valid only until a test assigns that string again.
class CIdentity : public IInstallIdProvider, public ISignInSourceProvider, public ITransactionIdProvider
{
public:
    const char* GetInstallId() const override { return "inst-7"; }
    SignInSource GetSignInSource() const override { return static_cast<SignInSource>(3); }
    const char* GetTransactionId() override { return transactionId.c_str(); }
    std::string transactionId = "txn-1";
};

std::vector<long long> Items(const Result& result)
{
    std::vector<long long> out;
    for (int i = 0; i < result.mItemTypes.GetSize(); ++i)
        out.push_back(result.mItemTypes[i]);
    return out;
}

// Keeps absent and empty apart: a refused purchase carries an empty transaction id, while a record
// without placement has no text at all.
std::string TextOf(const CString& text)
{
    return text.GetText() != nullptr ? text.GetText() : "(none)";
}

// The numbers are what the backend and the files see, for example "8001" as the first parameter of
// a store report for kGold.
constexpr auto kGold = static_cast<ProductPackageType>(8001);
constexpr auto kLives = static_cast<ProductPackageType>(8002);
constexpr auto kBooster = static_cast<ProductPackageType>(8003);

// Connects a real product manager to the fake backend. A purchase goes into the manager's queue
// and its file, Update turns due records into requests or announcements, and the pump brings
// answers back, which end up in mPurchases, mRefreshes and mOffline. Tests start signed out, and
// time moves only when they change mClock.
class ProductManagerTest : public BackendTest::CTrackingTest
{
protected:
    ProductManagerTest()
    {
        TestSupport::AddTrackingServices(mBackend);
        mProducts.Install(mBackend);
        // The fake is used by the backend while it answers, so tests touch its data under the
        // backend's lock. Statuses set this way are used up by one handled call after another;
        // once none is left, purchases are accepted.
        mBackend.Locked(
            [&]
            {
                mProducts.deliveries[kGold] = {9001};
                mProducts.deliveries[kLives] = {9100, 9101};
                mProducts.deliveries[kBooster] = {9200};
            });
        mApi = std::make_unique<AppProductApi>(mInit);
    }
    // The manager was given a raw pointer to the api, so it has to go first.
    ~ProductManagerTest() override
    {
        mManager.reset();
        mApi.reset();
    }

    // Called again, this plays a restart. The new manager is constructed before the assignment
    // destroys the old one, so it can only find what the old one had already saved. Listeners,
    // clock and persistence stay, so results add up across managers.
    void Make(const std::vector<CProductPackage>& builtIn = {})
    {
        CVector<CProductPackage> packages;
        for (const CProductPackage& package : builtIn)
            packages.PushBack(package);
        mManager = std::make_unique<CProductManager>(&mRefreshes, &mPurchases, mOffline, packages, mApi.get(), mRpc,
                                                     mPersistence, mIdentity, mUser, mIdentity, mClock, mIdentity,
                                                     false);
    }
    // Both parts are needed: the session key goes into the query of the backend calls, and the
    // user id into the tracking reports.
    void SignIn()
    {
        mRpc.mSessionKey = "key-1001";
        mUser.mId = 1001;
    }
    // Frames of the manager and the pump until done, or false after a while.
    bool Frames(const std::function<bool()>& done)
    {
        // The condition is tested before Update, so once it holds the manager gets no further
        // update. Otherwise the next due record could be sent before the test has looked at the
        // queue.
        return PumpUntil(
            [&]
            {
                if (done())
                    return true;
                mManager->Update();
                return false;
            });
    }
    // A few frames, for what must not happen.
    void IdleFrames()
    {
        // About 80 milliseconds of real time, enough for a wrongly sent request to show up, while
        // mClock stands still and so no waiting record becomes due.
        for (int i = 0; i < 40; ++i)
        {
            mManager->Update();
            Pump();
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
    }
    size_t Calls(const char* method) const { return mBackend.Calls(method).size(); }
    // Frames until the backend saw count store reports and the last answer is in.
    bool StoreReports(size_t count)
    {
        // The backend counts a call before the client has read its answer, so the count alone
        // would let a test check results too early. The count is the total since the test began,
        // including reports of an earlier manager.
        return Frames([&] { return Calls("AppProductApi.purchasedInStore3") >= count && !mManager->IsPurchaseInFlight(); });
    }
    // Reads the file of user 0 even after SignIn, since the queue and the package list are kept
    // under that id whoever is signed in. An empty file also gives "(missing)".
    std::string File(const char* name) const
    {
        CString text;
        return mPersistence.LoadText(name, text, 0) && text.GetText() != nullptr ? text.GetText() : "(missing)";
    }
    void BuyWithReceipt(ProductPackageType type, const char* receipt)
    {
        mManager->PurchaseWithAppleAppStoreReceipt(type, "com.game.gold", 199, "EUR", receipt, "ext-1", "shop");
    }
    // The soft price is the one charged when a purchase is completed offline; the remaining prices
    // are fillers that differ from it.
    static CProductPackage Package(ProductPackageType type, long long soft, std::vector<int> items)
    {
        CProductPackage package(type, 5, soft, 6, soft + 1);
        for (int item : items)
            package.AddProduct(CProductPackage::CProduct(static_cast<ItemType>(item), 0, 0, 0, 0));
        return package;
    }

    TestSupport::CFakeProductService mProducts;
    std::unique_ptr<AppProductApi> mApi;
    CSDPersistenceManager mPersistence{mFolder.Path().c_str(), false};
    CPurchases mPurchases;
    CRefreshes mRefreshes;
    COfflineCharges mOffline;
    CIdentity mIdentity;
    std::unique_ptr<CProductManager> mManager;
};

TEST(ProductManagerStatus, AnswerTextsGiveStatuses)
{
    // The comparison is exact, so another letter case or a trailing blank is a failure. A text the
    // manager does not know also counts as failed, which keeps a store receipt in the queue
    // instead of dropping it.
    const struct
    {
        const char* text;
        IPurchaseListener::EPurchaseStatus status;
    } cases[] = {
        {nullptr, IPurchaseListener::EPurchaseStatus_Failed},
        {"", IPurchaseListener::EPurchaseStatus_Failed},
        {"ok", IPurchaseListener::EPurchaseStatus_Success},
        {"not_enough_money", IPurchaseListener::EPurchaseStatus_NotEnoughMoney},
        {"OK", IPurchaseListener::EPurchaseStatus_Failed},
        {"ok ", IPurchaseListener::EPurchaseStatus_Failed},
        {"declined", IPurchaseListener::EPurchaseStatus_Failed},
    };
    for (const auto& c : cases)
        EXPECT_EQ(CProductManager::StatusFromText(c.text), c.status) << (c.text != nullptr ? c.text : "(absent)");
}

TEST_F(ProductManagerTest, AStorePurchaseMadeSignedOutIsDeferredAndSentOnceSignedIn)
{
    Make();
    BuyWithReceipt(kGold, "receipt-A");
    EXPECT_TRUE(mManager->HasPendingStorePurchase());
    EXPECT_TRUE(mPurchases.results.empty()) << "announced at the next update, not at once";
    // Purchase calls only note their outcome; the listener is called from Update, so a caller is
    // not called back in the middle of its own purchase call.
    mManager->Update();
    ASSERT_EQ(mPurchases.results.size(), 1u);
    EXPECT_EQ(mPurchases.results[0].mStatus, IPurchaseListener::EPurchaseStatus_Deferred);
    EXPECT_EQ(mPurchases.results[0].mProductPackageType, kGold);
    // A deferral lists no items, because nothing has been delivered yet. They come with the later
    // success under the same transaction id, which is how the two announcements can be matched.
    EXPECT_TRUE(Items(mPurchases.results[0]).empty());
    EXPECT_EQ(TextOf(mPurchases.results[0].mTransactionId), "txn-1");
    // A deferral for want of a session is not marked as delayed. One that follows a failed report
    // is, as the next test shows.
    EXPECT_FALSE(mPurchases.results[0].mDelayed);

    IdleFrames();
    EXPECT_EQ(Calls("AppProductApi.purchasedInStore3"), 0u) << "nothing is sent without a session";
    ASSERT_EQ(mPurchases.results.size(), 1u);

    SignIn();
    ASSERT_TRUE(Frames([&] { return mPurchases.results.size() == 2; }));
    const Result& done = mPurchases.results[1];
    EXPECT_EQ(done.mStatus, IPurchaseListener::EPurchaseStatus_Success);
    EXPECT_EQ(Items(done), std::vector<long long>{9001});
    EXPECT_EQ(TextOf(done.mTransactionId), "txn-1");
    EXPECT_TRUE(done.mDelayed);
    const TestSupport::SRpcCall call = mBackend.Calls("AppProductApi.purchasedInStore3")[0];
    EXPECT_EQ(call.query, "_session=key-1001");
    EXPECT_EQ(call.Params(),
              (std::vector<std::string>{"8001",
                                        "{\"receiptData\":\"receipt-A\",\"amazonUserId\":\"\",\"productId\":"
                                        "\"com.game.gold\",\"googleReceiptSignature\":\"\",\"cents\":199,"
                                        "\"currency\":\"EUR\"}",
                                        "\"txn-1\"", "\"ext-1\"", "\"shop\"", "\"inst-7\"", "false"}));
    // Success removes the record and rewrites the file at once, so a restart after this point
    // would not report the receipt again.
    EXPECT_FALSE(mManager->HasPendingStorePurchase());
    EXPECT_EQ(File("pendingpurchases.dat"), "{\"version\":\"1\",\"pendingPurchases\":[]}");
}

TEST_F(ProductManagerTest, AFailingStoreReportIsRetriedAfterGrowingDelaysAndAnnouncedOnce)
{
    SignIn();
    Make();
    // Refused, an unknown status, a server error, no status at all, then accepted.
    mBackend.Locked([&] { mProducts.statuses = {"not_enough_money", "declined", "", "ok"}; });
    // The plan and the statuses interleave. Reports 1 and 2 reach the handler and get the first
    // two statuses, report 3 fails before the handler and uses up none, report 4 gets the empty
    // status, and report 5 gets "ok".
    TestSupport::SFaultPlan plan;
    plan.scripted = {TestSupport::EFault::None, TestSupport::EFault::None, TestSupport::EFault::ErrorElement};
    mBackend.SetFaultPlan("AppProductApi.purchasedInStore3", plan);
    BuyWithReceipt(kGold, "receipt-B");

    ASSERT_TRUE(StoreReports(1));
    ASSERT_EQ(mPurchases.results.size(), 1u);
    EXPECT_EQ(mPurchases.results[0].mStatus, IPurchaseListener::EPurchaseStatus_Deferred);
    EXPECT_TRUE(mPurchases.results[0].mDelayed);
    EXPECT_EQ(TextOf(mPurchases.results[0].mTransactionId), "txn-1");

    // After the n-th failure the next report waits more than 5 x n seconds.
    for (int failure = 1; failure <= 4; ++failure)
    {
        SCOPED_TRACE(failure);
        // The wait has to be exceeded, not just reached. After the first failure 5 seconds send
        // nothing and the sixth does; after the fourth it takes 21. With this the five reports
        // span 6 + 11 + 16 + 21 = 54 seconds on the clock.
        mClock.mSecs += 5 * failure;
        IdleFrames();
        EXPECT_EQ(Calls("AppProductApi.purchasedInStore3"), static_cast<size_t>(failure)) << "not yet due";
        mClock.mSecs += 1;
        ASSERT_TRUE(StoreReports(static_cast<size_t>(failure) + 1));
        EXPECT_EQ(mManager->HasPendingStorePurchase(), failure < 4);
    }
    ASSERT_EQ(mPurchases.results.size(), 2u) << "the retries are silent";
    EXPECT_EQ(mPurchases.results[1].mStatus, IPurchaseListener::EPurchaseStatus_Success);
    EXPECT_TRUE(mPurchases.results[1].mDelayed);
    EXPECT_EQ(Items(mPurchases.results[1]), std::vector<long long>{9001});
    EXPECT_FALSE(mManager->HasPendingStorePurchase());
    // Handled calls are counted here whether accepted or refused: five reports less the one server
    // error.
    EXPECT_EQ(mBackend.Locked([&] { return mProducts.purchased.size(); }), 4u) << "the server error reached no handler";
}

TEST_F(ProductManagerTest, BackendPurchasesAnswerOnceAndAreRefusedWhenQueuedTwiceOrImpossibleOffline)
{
    Make();
    // Signed out, with nothing built in: not possible.
    mManager->PurchaseFromVelk(kGold, VirtualCurrency_Hard, "shop", 1001);
    // A purchase refused up front does not enter the queue. Its answer waits for the next Update,
    // like the others, and has an empty transaction id because no record was made.
    EXPECT_TRUE(mManager->GetPendingPurchases().IsEmpty());
    mManager->Update();
    ASSERT_EQ(mPurchases.results.size(), 1u);
    EXPECT_EQ(mPurchases.results[0].mStatus, IPurchaseListener::EPurchaseStatus_NotPossibleOffline);
    EXPECT_EQ(mPurchases.results[0].mProductPackageType, kGold);
    EXPECT_EQ(TextOf(mPurchases.results[0].mTransactionId), "");
    EXPECT_FALSE(mPurchases.results[0].mDelayed);

    // Signed in: the same package twice gives "already pending" for the second.
    SignIn();
    // The same status keeps a store receipt queued for a retry, but for a backend purchase it is
    // the final answer: no money has been paid yet, so the record can go.
    mBackend.Locked([&] { mProducts.statuses = {"not_enough_money"}; });
    mManager->PurchaseFromVelk(kLives, VirtualCurrency_Hard, "map", 1001);
    mManager->PurchaseFromVelk(kLives, VirtualCurrency_Hard, "map", 1001);
    EXPECT_EQ(mManager->GetPendingPurchases().GetSize(), 1);
    // The id has to be read while the record is still queued, because the answer removes it. The
    // later checks compare it with both the announcement and the request.
    const std::string transactionId = TextOf(mManager->GetPendingPurchases()[0].mVelk->mTransactionId);
    EXPECT_EQ(transactionId, "inst-71700000000") << "the install id directly followed by the seconds";
    ASSERT_TRUE(Frames([&] { return mPurchases.results.size() == 3; }));
    // The refusal of the second request needs no backend, so it is announced before the answer to
    // the first, although that was queued earlier.
    EXPECT_EQ(mPurchases.results[1].mStatus, IPurchaseListener::EPurchaseStatus_AlreadyPending);
    EXPECT_EQ(TextOf(mPurchases.results[1].mTransactionId), "");
    // The one backend purchase gets its single answer and is dropped.
    EXPECT_EQ(mPurchases.results[2].mStatus, IPurchaseListener::EPurchaseStatus_NotEnoughMoney);
    EXPECT_EQ(TextOf(mPurchases.results[2].mTransactionId), transactionId);
    EXPECT_FALSE(mPurchases.results[2].mDelayed);
    EXPECT_TRUE(mManager->GetPendingPurchases().IsEmpty());
    const TestSupport::SRpcCall call = mBackend.Calls("AppProductApi.purchaseFromVelk3")[0];
    EXPECT_EQ(call.Params(), (std::vector<std::string>{"8002", "\"VHC\"", "\"map\"", "1001", "\"inst-7\"",
                                                       "\"" + transactionId + "\""}));
    EXPECT_EQ(Calls("AppProductApi.purchaseFromVelk3"), 1u);
    IdleFrames();
    EXPECT_EQ(mPurchases.results.size(), 3u);
    EXPECT_EQ(Calls("AppProductApi.purchaseFromVelk3"), 1u);
}

TEST_F(ProductManagerTest, BuiltInPackagesAreCompletedOfflineAgainstTheSoftPrice)
{
    // The prices are chosen for the rounding. The charge is the negated soft price divided by 100:
    // 250 gives -2, and -199 gives 1, where rounding down would have given 2.
    Make({Package(kLives, 250, {9100, 9101}), Package(kBooster, -199, {9200})});
    // Signed out: queued, then completed at the next update, whatever currency it names.
    mManager->PurchaseFromVelk(kLives, VirtualCurrency_Hard, "map", 0);
    ASSERT_EQ(mManager->GetPendingPurchases().GetSize(), 1);
    mManager->Update();
    ASSERT_EQ(mPurchases.results.size(), 1u);
    EXPECT_EQ(mPurchases.results[0].mStatus, IPurchaseListener::EPurchaseStatus_Success);
    EXPECT_EQ(Items(mPurchases.results[0]), (std::vector<long long>{9100, 9101}));
    EXPECT_EQ(TextOf(mPurchases.results[0].mTransactionId), "inst-71700000000");
    EXPECT_FALSE(mPurchases.results[0].mDelayed);
    EXPECT_TRUE(mManager->GetPendingPurchases().IsEmpty());

    // Signed in, the backend call fails: completed offline as well; the division truncates
    // towards zero.
    SignIn();
    // With an error rate of 1 every call to this method fails, so the purchase can only be
    // completed from the built-in package.
    TestSupport::SFaultPlan plan;
    plan.errorRate = 1.0;
    mBackend.SetFaultPlan("AppProductApi.purchaseFromVelk3", plan);
    // Moves the clock so that the second purchase gets its own time, 1700000003, in its
    // transaction id and its tracking report.
    mClock.mSecs += 3;
    mManager->PurchaseFromVelk(kBooster, VirtualCurrency_Soft, "level", 1001);
    ASSERT_TRUE(Frames([&] { return mPurchases.results.size() == 2; }));
    EXPECT_EQ(mPurchases.results[1].mStatus, IPurchaseListener::EPurchaseStatus_Success);
    EXPECT_EQ(Items(mPurchases.results[1]), std::vector<long long>{9200});
    EXPECT_EQ(Calls("AppProductApi.purchaseFromVelk3"), 1u);

    ASSERT_EQ(mOffline.charges.size(), 2u);
    EXPECT_EQ(mOffline.charges[0].delta, -2);
    EXPECT_EQ(mOffline.charges[0].details, "map");
    EXPECT_EQ(mOffline.charges[0].type, TransactionType_OfflineSoftPurchase);
    // The sub type of the charge carries the package number, so an offline charge can be traced
    // back to what was bought.
    EXPECT_EQ(mOffline.charges[0].subType, kLives);
    EXPECT_EQ(mOffline.charges[1].delta, 1);
    EXPECT_EQ(mOffline.charges[1].subType, kBooster);

    // The tracking reports reach the backend through the tracker, without the session.
    Drain();
    const std::vector<TestSupport::SRpcCall> tracked = mBackend.Calls("AppProductApi.trackAppOfflineSoftCurrencyPurchase");
    ASSERT_EQ(tracked.size(), 2u);
    // The second parameter is the user id at the time of the purchase: 0 while signed out, 1001
    // after SignIn. The last one is the price with its sign kept, so it is the opposite of the
    // delta given to the offline handler.
    EXPECT_EQ(tracked[0].Params(), (std::vector<std::string>{"3", "0", "\"inst-7\"", "1700000000", "8002", "101", "0",
                                                             "\"map\"", "2"}));
    EXPECT_EQ(tracked[1].Params(), (std::vector<std::string>{"3", "1001", "\"inst-7\"", "1700000003", "8003", "101",
                                                             "0", "\"level\"", "-1"}));
    EXPECT_EQ(tracked[1].query, "");
}

TEST_F(ProductManagerTest, TheLatestDueRecordGoesFirstAndARemovalMovesTheLastIntoItsPlace)
{
    Make();
    for (ProductPackageType type : {kGold, kLives, kBooster})
    {
        // Gives each record an id of its own, such as "txn-8003", so the final announcement can be
        // tied to the right purchase.
        mIdentity.transactionId = "txn-" + std::to_string(type);
        BuyWithReceipt(type, "receipt");
    }
    mManager->Update();
    ASSERT_EQ(mPurchases.results.size(), 3u) << "three deferrals while signed out";
    // The clock has not moved since the deferrals, yet the three records can be sent right away: a
    // deferral without a request counts as an attempt but starts no waiting time.
    SignIn();
    // The newest (kBooster) goes first and fails; kLives comes next and is accepted.
    mBackend.Locked([&] { mProducts.statuses = {"declined", "ok"}; });
    ASSERT_TRUE(StoreReports(2));
    const std::vector<TestSupport::SRpcCall> calls = mBackend.Calls("AppProductApi.purchasedInStore3");
    EXPECT_EQ(calls[0].Params()[0], "8003");
    EXPECT_EQ(calls[1].Params()[0], "8002");
    // This refers to the manager's own queue, not to a copy. It started as gold, lives, booster;
    // removing index 1 moved booster from index 2 to index 1, so positions must not be kept across
    // an answer.
    const CVector<CProductManager::SPendingPurchase>& queue = mManager->GetPendingPurchases();
    ASSERT_EQ(queue.GetSize(), 2);
    EXPECT_EQ(queue[0].mProductPackageType, kGold);
    EXPECT_EQ(queue[1].mProductPackageType, kBooster) << "the last record took the removed one's place";
    // kBooster is not due yet, so kGold goes next.
    ASSERT_TRUE(StoreReports(3));
    EXPECT_EQ(mBackend.Calls("AppProductApi.purchasedInStore3")[2].Params()[0], "8001");
    // Its deferral while signed out counted as its first attempt: it waits more than 10 seconds.
    mClock.mSecs += 10;
    IdleFrames();
    EXPECT_EQ(Calls("AppProductApi.purchasedInStore3"), 3u);
    mClock.mSecs += 1;
    ASSERT_TRUE(StoreReports(4));
    EXPECT_TRUE(mManager->GetPendingPurchases().IsEmpty());
    // Three deferrals and three successes. The failed report of kBooster adds nothing, since its
    // deferral had already been announced.
    ASSERT_EQ(mPurchases.results.size(), 6u);
    EXPECT_EQ(mPurchases.results[3].mProductPackageType, kLives);
    EXPECT_EQ(mPurchases.results[4].mProductPackageType, kGold);
    EXPECT_EQ(mPurchases.results[5].mProductPackageType, kBooster);
    EXPECT_EQ(TextOf(mPurchases.results[5].mTransactionId), "txn-8003");
}

TEST_F(ProductManagerTest, TheQueueFileKeepsItsKeyOrderAndARestoredRecordIsNotAnnouncedAgain)
{
    SignIn();
    Make();
    mManager->PurchaseWithGooglePlayReceipt(kGold, "com.game.gold", "receipt-G", "sig", nullptr, nullptr);
    // The backend purchase takes its time stamp and its transaction id from this value, while the
    // store record above has no time stamp in the file.
    mClock.mSecs = 1700000042;
    mManager->PurchaseFromVelk(kLives, VirtualCurrency_Soft, "map", 77);
    // The kind decides which part is written: 0 comes with "store", 1 with "velk". Optional texts
    // differ: without a placement the key is left out, while a missing external transaction id or
    // currency is written as an empty text. The file is already complete here, before any Update,
    // so a purchase outlives an early exit.
    EXPECT_EQ(File("pendingpurchases.dat"),
              "{\"version\":\"1\",\"pendingPurchases\":["
              "{\"itemType\":8001,\"pendingPurchaseType\":0,\"store\":{\"receiptData\":\"receipt-G\","
              "\"amazonUserId\":\"\",\"productId\":\"com.game.gold\",\"googleReceiptSignature\":\"sig\","
              "\"priceCents\":0,\"currency\":\"\",\"transactionId\":\"txn-1\",\"externalStoreTransactionId\":\"\"}},"
              "{\"itemType\":8002,\"placement\":\"map\",\"pendingPurchaseType\":1,\"velk\":{\"receiverCoreUserId\":77,"
              "\"timeStamp\":1700000042,\"virtualCurrency\":2,\"transactionId\":\"inst-71700000042\"}}]}");

    // Read back: both records with attempts 2 and nothing announced.
    Make();
    // Attempts are not in the file. Starting at 2 places a restored record after its first
    // attempt, the one whose failure would be announced, so a restart does not repeat the
    // deferral.
    ASSERT_EQ(mManager->GetPendingPurchases().GetSize(), 2);
    EXPECT_EQ(mManager->GetPendingPurchases()[0].mAttempts, 2);
    EXPECT_EQ(mManager->GetPendingPurchases()[1].mAttempts, 2);
    EXPECT_EQ(TextOf(mManager->GetPendingPurchases()[0].mPlacement), "(none)");
    // Both purchase methods draw on one list. The last record goes first, so the backend purchase
    // gets the first "ok", the store report gets "declined", and its retry gets the second "ok".
    mBackend.Locked([&] { mProducts.statuses = {"ok", "declined", "ok"}; });
    ASSERT_TRUE(Frames([&] { return Calls("AppProductApi.purchasedInStore3") == 1 && !mManager->IsPurchaseInFlight(); }));
    ASSERT_EQ(mPurchases.results.size(), 1u);
    EXPECT_EQ(mPurchases.results[0].mProductPackageType, kLives);
    EXPECT_TRUE(mPurchases.results[0].mDelayed) << "a restored backend purchase";
    EXPECT_EQ(mPurchases.results.size(), 1u) << "a restored store purchase's failure is not announced";
    // Moves the clock far enough for the retry to be due.
    mClock.mSecs += 20;
    ASSERT_TRUE(StoreReports(2));
    ASSERT_EQ(mPurchases.results.size(), 2u);
    EXPECT_EQ(mPurchases.results[1].mStatus, IPurchaseListener::EPurchaseStatus_Success);
    EXPECT_TRUE(mPurchases.results[1].mDelayed);
}

TEST_F(ProductManagerTest, RecordsOfAnUnknownKindAreKeptAndNeverSent)
{
    // Written by hand: a store record without its "store" object, then one of an unknown kind.
    ASSERT_TRUE(mPersistence.SaveText("pendingpurchases.dat",
                                      "{\"pendingPurchases\":[{\"itemType\":8001,\"pendingPurchaseType\":0},"
                                      "{\"itemType\":8003,\"pendingPurchaseType\":7,\"placement\":5}]}",
                                      0, 0));
    // The hand-written file has no "version" and is still read; the version appears once the
    // manager writes the file again.
    SignIn();
    Make();
    ASSERT_EQ(mManager->GetPendingPurchases().GetSize(), 2);
    EXPECT_EQ(mManager->GetPendingPurchases()[1].mKind, 7);
    EXPECT_EQ(mManager->GetPendingPurchases()[1].mStore, nullptr);
    // Code that walks the queue has to look at the kind before using a part, because a record of
    // another kind has neither.
    EXPECT_EQ(mManager->GetPendingPurchases()[1].mVelk, nullptr);
    ASSERT_NE(mManager->GetPendingPurchases()[0].mStore, nullptr) << "the part exists though the file had none";
    ASSERT_TRUE(StoreReports(1));
    EXPECT_EQ(mBackend.Calls("AppProductApi.purchasedInStore3")[0].Params()[0], "8001");
    ASSERT_EQ(mPurchases.results.size(), 1u);
    IdleFrames();
    EXPECT_EQ(Calls("AppProductApi.purchasedInStore3"), 1u);
    EXPECT_EQ(Calls("AppProductApi.purchaseFromVelk3"), 0u);
    // Removing the accepted store record rewrites the file, and the unknown record survives it
    // with its number and kind. Its placement was the number 5 rather than a text, so it is not
    // carried over.
    EXPECT_EQ(File("pendingpurchases.dat"),
              "{\"version\":\"1\",\"pendingPurchases\":[{\"itemType\":8003,\"pendingPurchaseType\":7}]}");
}

TEST_F(ProductManagerTest, AReceiptWhoseAnswerWasLostIsSentAgainAfterARestartAndDeliveredOnce)
{
    SignIn();
    Make();
    BuyWithReceipt(kGold, "receipt-R");
    // The report leaves, the backend takes it, and the game ends before the answer is read.
    mManager->Update();
    // Sends the request without the pump, which would also hand back the answer. The loop below
    // gives the backend up to 5000 x 3 milliseconds, about 15 seconds, to take it.
    mSender->SendAll(false);
    // Waits without polling the client, so that no answer is handed back.
    for (int i = 0; i < 5000 && Calls("AppProductApi.purchasedInStore3") == 0; ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(3));
    ASSERT_EQ(Calls("AppProductApi.purchasedInStore3"), 1u);
    mManager.reset();
    mApi.reset();
    EXPECT_TRUE(mPurchases.results.empty());

    mApi = std::make_unique<AppProductApi>(mInit);
    Make();
    // The record was saved when the purchase was made and goes away only with an accepted answer,
    // so the new manager finds it although the backend has already handled the receipt.
    ASSERT_EQ(mManager->GetPendingPurchases().GetSize(), 1);
    ASSERT_TRUE(StoreReports(2));
    IdleFrames();
    ASSERT_EQ(mPurchases.results.size(), 1u);
    EXPECT_EQ(mPurchases.results[0].mStatus, IPurchaseListener::EPurchaseStatus_Success);
    EXPECT_TRUE(mPurchases.results[0].mDelayed);
    EXPECT_EQ(Items(mPurchases.results[0]), std::vector<long long>{9001});
    // The backend recognises the receipt: the second report counts as a repeat and adds no
    // purchase, yet its answer still lists the items. This lets the manager repeat a report whose
    // answer it did not see.
    EXPECT_EQ(mBackend.Locked([&] { return mProducts.repeatedReceipts; }), 1);
    EXPECT_EQ(mBackend.Locked([&] { return mProducts.purchased.size(); }), 1u);
    EXPECT_EQ(File("pendingpurchases.dat"), "{\"version\":\"1\",\"pendingPurchases\":[]}");
}

TEST_F(ProductManagerTest, AnswersToAManagerThatWentReachNobodyAndTheNextManagerOverTheSameApiDeliversOnce)
{
    SignIn();
    Make();
    BuyWithReceipt(kGold, "receipt-R");
    // Puts a second kind of request in flight, so that the refresh listener is checked as well
    // once the manager is gone.
    mManager->RefreshProductList();
    mManager->Update();
    mSender->SendAll(false);
    for (int i = 0; i < 5000 && Calls("AppProductApi.purchasedInStore3") == 0; ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(3));
    ASSERT_EQ(Calls("AppProductApi.purchasedInStore3"), 1u);
    // The manager goes with its report and its refresh in flight; the api stays, and their answers
    // come in before the next manager asks anything.
    struct CAnswers : JsonRpc::IRpcStatisticsListener
    {
        void OnRequestComplete(SJsonRpcStatisticsData&) override { ++count; }
        int count = 0;
    } answers;
    // Counts completed requests at the sender, which works without a manager. It is the only sign
    // that answers came in, as the listeners are expected to stay silent.
    mSender->SetRpcStatisticsListener(&answers);
    mManager.reset();
    // Frames cannot be used here, because it calls Update on the manager that was just destroyed.
    ASSERT_TRUE(PumpUntil([&] { return answers.count > 0; }));
    // The listener is a local object, so the sender must let go of it before the test ends.
    mSender->SetRpcStatisticsListener(nullptr);
    EXPECT_TRUE(mPurchases.results.empty());
    EXPECT_TRUE(mRefreshes.results.empty());

    Make();
    ASSERT_TRUE(StoreReports(2));
    IdleFrames();
    ASSERT_EQ(mPurchases.results.size(), 1u);
    EXPECT_EQ(mPurchases.results[0].mStatus, IPurchaseListener::EPurchaseStatus_Success);
    EXPECT_EQ(mBackend.Locked([&] { return mProducts.purchased.size(); }), 1u);
}

TEST_F(ProductManagerTest, TheRefreshedListIsKeptInItsFileAndTheBuiltInListServesWhenItIsEmpty)
{
    Make({Package(kLives, 250, {9100})});
    ASSERT_EQ(mManager->GetProductPackages().GetSize(), 1);
    mBackend.Locked(
        [&]
        {
            // The item number is 4294967296 + 9001, so keeping the low 32 bits leaves 9001. The
            // backend's key names also differ from those in the file: "displayProducts" becomes
            // "products" and "itemTypeId" becomes "itemType".
            mProducts.packagesJson =
                "[{\"productPackageTypeId\":8001,\"hardCurrencyPrice\":10,\"softCurrencyPrice\":1000,"
                "\"listHardCurrencyPrice\":12,\"listSoftCurrencyPrice\":1200,\"displayProducts\":[{\"itemTypeId\":"
                "4294976297,\"hardCurrencyPrice\":1,\"softCurrencyPrice\":2,\"listHardCurrencyPrice\":3,"
                "\"listSoftCurrencyPrice\":4}]}]";
        });
    // A second refresh while one runs, and one from inside the listener, are ignored.
    mRefreshes.then = [&] { mManager->RefreshProductList(); };
    mManager->RefreshProductList();
    mManager->RefreshProductList();
    ASSERT_TRUE(Frames([&] { return mRefreshes.results.size() == 1; }));
    IdleFrames();
    // One call for three requests: the second came while the first was running, and the third came
    // from the listener before the first had fully ended.
    EXPECT_EQ(Calls("AppProductApi.getAllProductPackages"), 1u);
    EXPECT_EQ(mRefreshes.results, std::vector<bool>{true});
    ASSERT_EQ(mManager->GetProductPackages().GetSize(), 1);
    const CProductPackage* gold = mManager->GetProductPackage(kGold);
    ASSERT_NE(gold, nullptr);
    EXPECT_EQ(mManager->GetProductPackage(kLives), nullptr) << "the refreshed list replaces the built-in one";
    ASSERT_EQ(gold->mProducts.GetSize(), 1);
    EXPECT_EQ(gold->mProducts[0].mItemType, 9001) << "the low 32 bits of the item id";
    EXPECT_EQ(File("products.dat"),
              "[{\"productPackageType\":8001,\"hardCurrencyPrice\":10,\"softCurrencyPrice\":1000,"
              "\"listHardCurrencyPrice\":12,\"listSoftCurrencyPrice\":1200,\"products\":[{\"itemType\":9001,"
              "\"hardCurrencyPrice\":1,\"softCurrencyPrice\":2,\"listHardCurrencyPrice\":3,"
              "\"listSoftCurrencyPrice\":4}]}]");

    // Read back by the next manager.
    mRefreshes.then = nullptr;
    // The built-in list is passed again, but the saved list wins as long as it holds packages.
    Make({Package(kLives, 250, {9100})});
    ASSERT_NE(mManager->GetProductPackage(kGold), nullptr);
    EXPECT_EQ(mManager->GetProductPackage(kGold)->mProducts[0].mListSoftCurrencyPrice, 4);

    // A failed refresh keeps the list; an empty one brings the built-in list back.
    TestSupport::SFaultPlan fail;
    // Only the next call fails; the refresh after it is answered normally.
    fail.scripted = {TestSupport::EFault::ErrorElement};
    mBackend.SetFaultPlan("AppProductApi.getAllProductPackages", fail);
    mManager->RefreshProductList();
    ASSERT_TRUE(Frames([&] { return mRefreshes.results.size() == 2; }));
    EXPECT_FALSE(mRefreshes.results[1]);
    EXPECT_NE(mManager->GetProductPackage(kGold), nullptr);
    mBackend.Locked([&] { mProducts.packagesJson = "[]"; });
    mManager->RefreshProductList();
    ASSERT_TRUE(Frames([&] { return mRefreshes.results.size() == 3; }));
    // An empty list is still a successful refresh, so the listener's answer does not tell whether
    // the packages came from the backend or are the built-in ones.
    EXPECT_TRUE(mRefreshes.results[2]);
    EXPECT_EQ(mManager->GetProductPackage(kGold), nullptr);
    EXPECT_NE(mManager->GetProductPackage(kLives), nullptr);
}

TEST_F(ProductManagerTest, OutdatedOrDamagedFilesLeaveTheDefaultsAndDamagedOnesAreSetAside)
{
    // The flag describes the pending file. An object without its "pendingPurchases" list, a text
    // cut off in the middle and an array in place of the object count as damaged; an empty list
    // does not.
    const struct
    {
        const char* products;
        const char* pending;
        bool damaged;
    } cases[] = {
        // Packages of the old layout without list prices: the whole list is dropped.
        {"[{\"productPackageType\":8001,\"listHardCurrencyPrice\":1,\"listSoftCurrencyPrice\":2},"
         "{\"productPackageType\":8003}]",
         "{\"version\":\"1\"}", true},
        {"[]", "{\"version\":\"1\",\"pendingPurchases\":[]}", false},
        {"[{\"productPackageType\":8001,", "{\"pendingPurchases\":[{\"itemType\":", true},
        {"{\"productPackageType\":8001}", "[]", true},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.products);
        // The persistence files are shared by the cases, so without this the copy set aside in the
        // first case would still be there in the second, which expects none.
        mPersistence.Remove("pendingpurchases.dat.damaged", 0);
        // Saved through the persistence manager, so the product manager reads back exactly this
        // text. Writing the plain bytes to disk would damage every case, as loading applies the
        // key to them.
        ASSERT_TRUE(mPersistence.SaveText("products.dat", c.products, 0, 0));
        ASSERT_TRUE(mPersistence.SaveText("pendingpurchases.dat", c.pending, 0, 0));
        Make({Package(kLives, 250, {9100})});
        ASSERT_EQ(mManager->GetProductPackages().GetSize(), 1);
        EXPECT_EQ(mManager->GetProductPackages()[0]->mType, kLives) << "the built-in list";
        EXPECT_TRUE(mManager->GetPendingPurchases().IsEmpty());
        EXPECT_EQ(File("pendingpurchases.dat.damaged"), c.damaged ? c.pending : "(missing)");
        // Setting aside copies the damaged text and leaves the file as it is, until a purchase or
        // an answer changes the queue.
        EXPECT_EQ(File("pendingpurchases.dat"), c.pending) << "nothing is rewritten before a change";
    }
}
} // namespace
