/*
 * Drives the store tracker with a fixed user, install id, sign-in source and clock, and compares
 * the calls that reach a fake backend. The fixture owns the services and providers, and each test
 * makes a tracker over them, with one funnel per visit or per purchase. Parameters are compared by
 * position as JSON text, so strings appear with their quotes. Received calls pile up during a
 * test, which is why some tests count them before and after a step.
 */
#include "BackendTestUtil.h"
#include "core/CProduct.h"
#include "core/CPurchaseInfo.h"
#include "morvane/AppApi.h"
#include "morvane/AppProductApi.h"
#include "morvane/ClientInfo.h"
#include "morvane/ProductDefinitionsProvider.h"
#include "storetracker/CStoreTracker.h"
#include "testsupport/FakeBackendServices.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace
{
using namespace Morvane;

class CInstall : public IInstallIdProvider
{
public:
    const char* GetInstallId() const override { return mId.c_str(); }
    std::string mId = "abc";
};

// The default, 2, is not one of the application store's sources, so a failure gives no extra error
// event unless a test changes it.
class CSource : public ISignInSourceProvider
{
public:
    SignInSource GetSignInSource() const override { return static_cast<SignInSource>(mSource); }
    int mSource = 2;
};

// Knows one product, "gold.1". Its 11 and 22 come back as the third and fourth parameters of the
// transaction events; any other id stands for a product without a definition.
class CDefinitions : public IProductDefinitionsProvider
{
public:
    CDefinitions()
    {
        Morvane::SProductDefinition gold;
        gold.mProductId = "gold.1";
        gold.mProductPackageType = 100;
        gold.mValue1 = 11;
        gold.mValue2 = 22;
        mList.PushBack(gold);
    }
    const CVector<Morvane::SProductDefinition>& GetProductDefinitions() const override { return mList; }
    CVector<Morvane::SProductDefinition> mList;
};

// The definition here is the global type that CProduct is built from. The leading colons are
// needed because Morvane has a type of the same name, and the using directive above would make the
// plain name ambiguous.
CProduct Product(const char* id, float price)
{
    ::SProductDefinition definition;
    definition.mProductId = id;
    CProduct product(definition);
    product.mPrice = price;
    product.mCurrencyCode.Set("EUR");
    return product;
}

class StoreTrackerTest : public BackendTest::CTrackingTest
{
protected:
    // User 77 and second 42 are the values that the expected parameters below repeat.
    StoreTrackerTest()
    {
        TestSupport::AddTrackingServices(mBackend);
        mUser.mId = 77;
        mClock.mSecs = 42;
    }

    // The tracker points at members of the fixture, so it must not outlive the test. The closing
    // true marks test transactions and shows up as the last parameter of the begin event.
    std::unique_ptr<CStoreTracker> Make(bool funnelPerStoreVisit)
    {
        return std::make_unique<CStoreTracker>(&mDefinitions, &mUser, &mInstall, &mSource, &mProductApi, &mApi, mRpc,
                                               mClock, funnelPerStoreVisit, true);
    }
    // Every call the backend received, in the order made.
    std::vector<std::pair<std::string, std::vector<std::string>>> Sent()
    {
        // The events wait in the tracking log, so they are drained before the received calls are
        // read.
        Drain();
        return DeliveredCalls();
    }
    // Covers the calls since the test began, not just the latest ones; callers take the last entry
    // or subtract an earlier count.
    std::vector<std::vector<std::string>> Params(const std::string& method)
    {
        std::vector<std::vector<std::string>> out;
        for (const auto& call : Sent())
            if (call.first == method)
                out.push_back(call.second);
        return out;
    }

    AppApi mApi{mInit};
    AppProductApi mProductApi{mInit};
    CInstall mInstall;
    CSource mSource;
    CDefinitions mDefinitions;
};

TEST_F(StoreTrackerTest, TheTransactionIdIsTheInstallIdAndTheSecondsUntilItIsCleared)
{
    std::unique_ptr<CStoreTracker> tracker = Make(true);
    EXPECT_STREQ(tracker->GetTransactionId(), "abc42");
    mClock.mSecs = 50;
    EXPECT_STREQ(tracker->GetTransactionId(), "abc42");
    // Opening the shop clears the id, and its own store-open event makes the next one, at second
    // 50.
    tracker->OnStoreOpened(static_cast<EGui>(3), static_cast<EGuiElement>(4)); // a new visit
    EXPECT_STREQ(tracker->GetTransactionId(), "abc50");
}

TEST_F(StoreTrackerTest, PricesAreSentInCentsRoundedToTheNearest)
{
    // The last case sits on the border: 0.005 is half a cent, and adding another half gives
    // exactly 1.
    const std::pair<float, long long> cases[] = {{0.99f, 99}, {4.49f, 449}, {19.99f, 1999}, {0.0f, 0}, {0.005f, 1}};
    for (const auto& [price, cents] : cases)
    {
        SCOPED_TRACE(price);
        EXPECT_EQ(CStoreTracker::PriceInCents(Product("gold.1", price)), cents);
    }
    std::unique_ptr<CStoreTracker> tracker = Make(false);
    const CProduct product = Product("gold.1", 4.49f);
    tracker->OnPurchaseStart(&product);
    const auto begins = Params("AppProductApi.trackStoreTransactionBegin2");
    ASSERT_EQ(begins.size(), 1u);
    // In order: source, user, the definition's two values, the payload, the time, the transaction
    // id, the install id and the test flag.
    EXPECT_EQ(begins[0], (std::vector<std::string>{
                             "2", "77", "11", "22",
                             R"({"receiptData":"","amazonUserId":"","productId":"gold.1","googleReceiptSignature":"","cents":449,"currency":"EUR"})",
                             "42", "\"abc42\"", "\"abc\"", "true"}));
}

TEST_F(StoreTrackerTest, FunnelAndTransactionIdsBelongToAShopVisitOrToEachPurchase)
{
    for (bool perVisit : {true, false})
    {
        SCOPED_TRACE(perVisit);
        std::unique_ptr<CStoreTracker> tracker = Make(perVisit);
        // Both rounds of the loop report to the same backend, so the second must leave out the
        // begin events of the first.
        const size_t before = Params("AppProductApi.trackStoreTransactionBegin2").size();
        const CProduct product = Product("gold.1", 0.99f);
        tracker->OnStoreOpened(static_cast<EGui>(1), static_cast<EGuiElement>(2));
        tracker->OnPurchaseStart(&product);
        const std::string firstFunnel = tracker->GetFunnelId();
        // The transaction id has a resolution of one second, so the clock has to move for a
        // renewed id to look different. In the second round the starts give "abc52" and "abc62";
        // in the first both carry "abc42".
        mClock.mSecs += 10;
        tracker->OnPurchaseStart(&product);
        const std::string secondFunnel = tracker->GetFunnelId();
        EXPECT_EQ(firstFunnel.size(), 36u);
        EXPECT_EQ(firstFunnel == secondFunnel, perVisit);
        const auto begins = Params("AppProductApi.trackStoreTransactionBegin2");
        ASSERT_EQ(begins.size(), before + 2);
        // Parameter 6 of the begin event is the transaction id. It must stay the same within a
        // visit and change between purchases, just like the funnel id.
        EXPECT_EQ(begins[before][6] == begins[before + 1][6], perVisit) << begins[before][6];
        // The funnel events of the second start carry the second funnel id.
        const auto funnels = Params("AppApi.trackAppCustomFunnel2");
        ASSERT_FALSE(funnels.empty());
        EXPECT_EQ(funnels.back(), (std::vector<std::string>{"2", "77", "\"abc\"", std::to_string(mClock.mSecs),
                                                            "\"purchase\"", "\"started\"", "\"" + secondFunnel + "\""}));
    }
}

TEST_F(StoreTrackerTest, AFailureReachesTheApplicationStoreErrorOnlyForItsSignInSources)
{
    // Each pair is a sign-in source and the number of application store errors one failure adds.
    // The running total therefore goes 0, 1, 2.
    const std::pair<int, size_t> cases[] = {{2, 0}, {1, 1}, {35, 1}};
    size_t apple = 0;
    for (const auto& [source, expected] : cases)
    {
        SCOPED_TRACE(source);
        mSource.mSource = source;
        std::unique_ptr<CStoreTracker> tracker = Make(true);
        const CProduct product = Product("gold.1", 0.99f);
        const size_t errors = Params("AppProductApi.trackExternalStoreError").size();
        tracker->OnPurchaseFailedWithError(&product, 5);
        const auto external = Params("AppProductApi.trackExternalStoreError");
        ASSERT_EQ(external.size(), errors + 1);
        // Parameter 5 is the store's error code, passed on unchanged; the text after it is always
        // empty.
        EXPECT_EQ(external.back()[5], "5");
        EXPECT_EQ(external.back()[6], "\"\"");
        apple += expected;
        EXPECT_EQ(Params("AppApi.trackAppAppleStoreError").size(), apple);
        EXPECT_EQ(Params("AppApi.trackAppCustomFunnel2").back()[5], "\"failed\"");
    }
}

// Walks through one visit with a known and an unknown product, then checks the order of the
// checkpoints, the order of all calls and the parameters of four of them.
TEST_F(StoreTrackerTest, EveryStepOfAVisitReachesTheBackendThroughTheTrackingLog)
{
    std::unique_ptr<CStoreTracker> tracker = Make(true);
    const CProduct known = Product("gold.1", 0.99f);
    const CProduct unknown = Product("gold.9", 0.99f);
    CPurchaseInfo deferred;
    deferred.mTransactionId.Set("T-1");
    tracker->OnStoreOpened(static_cast<EGui>(3), static_cast<EGuiElement>(4));
    tracker->OnPurchaseStart(&known);
    tracker->OnPurchaseDeferred(&known, &deferred);
    tracker->OnPurchaseCompleted(&known, nullptr);
    tracker->OnPurchaseCanceled(&known);
    tracker->OnPurchaseRestored(&known, nullptr);
    tracker->OnPurchaseStart(&unknown);     // no definition: nothing at all
    // A completion does not look for a definition before its checkpoint, so this adds the second
    // "completed" but no done event.
    tracker->OnPurchaseCompleted(&unknown, nullptr); // the funnel only
    tracker->OnProductListVerifyFailedWithError(7);
    // This and the next call have empty handlers and must leave no trace in the lists below.
    tracker->OnProductListVerified();
    tracker->OnRestoreFinished();
    tracker->GetStoreCallback().OnPurchaseCanceled(&known); // the older callback form
    tracker->OnStoreClosed(static_cast<EGuiElement>(9));

    std::vector<std::string> methods;
    std::vector<std::string> checkpoints;
    for (const auto& call : Sent())
    {
        methods.push_back(call.first);
        if (call.first == "AppApi.trackAppCustomFunnel2")
            checkpoints.push_back(call.second[5]);
        // The deferred event is the one with the install id before the transaction id; the store's
        // own id, "T-1", comes last.
        const std::map<std::string, std::vector<std::string>> expected = {
            {"AppProductApi.trackStoreOpen", {"2", "77", "42", "\"abc42\"", "\"abc\"", "3", "4"}},
            {"AppProductApi.trackExternalStoreDeferredPurchase", {"2", "77", "42", "\"abc\"", "\"abc42\"", "\"T-1\""}},
            {"AppProductApi.trackExternalStoreProductListVerificationError",
             {"2", "77", "42", "\"abc42\"", "\"abc\"", "7", "\"\""}},
            {"AppProductApi.trackStoreClosed", {"2", "77", "42", "\"abc42\"", "\"abc\"", "9"}},
        };
        // Calls not in the table are passed over. One that never arrived would go unnoticed here,
        // but the full list of methods at the end catches it.
        const auto found = expected.find(call.first);
        if (found != expected.end())
        {
            EXPECT_EQ(call.second, found->second) << call.first;
        }
    }
    EXPECT_EQ(checkpoints, (std::vector<std::string>{"\"gui_opened\"", "\"started\"", "\"deferred\"", "\"completed\"",
                                                     "\"canceled\"", "\"restored\"", "\"completed\"", "\"canceled\"",
                                                     "\"gui_closed\""}));
    // The 17 calls are nine checkpoints and eight product service events. Two checkpoints stand
    // without an event of their own: the restored purchase and the completion of the unknown
    // product.
    EXPECT_EQ(methods, (std::vector<std::string>{
                           "AppApi.trackAppCustomFunnel2", "AppProductApi.trackStoreOpen",
                           "AppApi.trackAppCustomFunnel2", "AppProductApi.trackStoreTransactionBegin2",
                           "AppApi.trackAppCustomFunnel2", "AppProductApi.trackExternalStoreDeferredPurchase",
                           "AppApi.trackAppCustomFunnel2", "AppProductApi.trackStoreTransactionDone2",
                           "AppApi.trackAppCustomFunnel2", "AppProductApi.trackExternalStorePurchaseCanceled",
                           "AppApi.trackAppCustomFunnel2", "AppApi.trackAppCustomFunnel2",
                           "AppProductApi.trackExternalStoreProductListVerificationError",
                           "AppApi.trackAppCustomFunnel2", "AppProductApi.trackExternalStorePurchaseCanceled",
                           "AppApi.trackAppCustomFunnel2", "AppProductApi.trackStoreClosed"}));
}
} // namespace
