/*
 * Runs the manager over the Google Play and Amazon stores, with platform objects that only write
 * down the requests they get. No answer comes by itself: a test plays the billing service by
 * calling the store's On...Finished methods, and then checks the calls made and the events
 * reported. In the Google Play fixture, starting again with the same folder imitates a restart,
 * since the purchase file and the saved state remain there.
 */
#include "StoreTestUtil.h"
#include "core/CAmazonStore.h"
#include "core/CGooglePlayStore.h"
#include "core/CPurchaseStorage.h"
#include "core/CStoreManager.h"
#include "testsupport/CTempFolder.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

namespace
{
using StoreTest::CRecordingListener;
using TestSupport::CTempFolder;

// Product ids that live as long as the test: "sku.0", "sku.1", ...
class CDefinitions
{
public:
    explicit CDefinitions(int count)
    {
        for (int i = 0; i < count; ++i)
            mIds.push_back("sku." + std::to_string(i));
        // A second loop, because c_str pointers may be taken only once mIds is complete: growth of
        // the vector can move the strings and leave earlier pointers dangling.
        for (const std::string& id : mIds)
        {
            SProductDefinition definition;
            definition.mProductId = id.c_str();
            definition.mConsumable = true;
            list.PushBack(definition);
        }
    }
    CVector<SProductDefinition> list;

private:
    std::vector<std::string> mIds;
};

// Writes down what the store asks the billing service for.
class CRecordingGooglePlayPlatform : public CGooglePlayStorePlatform
{
public:
    // The calls go into the fixture's vector, not into this object, so they can still be read
    // after the store and its platform are gone.
    explicit CRecordingGooglePlayPlatform(std::vector<std::string>& calls) : CGooglePlayStorePlatform(nullptr, "key"), mCalls(calls) {}
    void QuerySkuDetails(const CVector<const char*>& ids) override { mCalls.push_back("details " + std::to_string(ids.GetSize())); }
    void QueryPurchases() override { mCalls.push_back("owned"); }
    void Purchase(const char* id, const char*) override { mCalls.push_back(std::string("buy ") + id); }
    void Consume(const CGooglePlayPurchase& purchase) override { mCalls.push_back("consume " + std::string(purchase.mOrderId.mText)); }

private:
    std::vector<std::string>& mCalls;
};

// The formatted price is a fixed text that need not match the number. The numeric price comes from
// micros, millionths of a unit: 4490000 gives 4.49.
CGooglePlaySkuDetails Details(const char* id, long long micros)
{
    CGooglePlaySkuDetails details;
    details.mProductId.Set(id);
    details.mPrice.Set("€1,99");
    details.mTitle.Set("title");
    details.mPriceMicros = micros;
    details.mCurrencyCode.Set("EUR");
    return details;
}

CGooglePlayPurchase Purchase(const char* id, const char* order)
{
    CGooglePlayPurchase purchase;
    purchase.mProductId.Set(id);
    purchase.mOrderId.Set(order);
    // The token is derived from the order id, so purchases with different orders also have
    // different tokens, while the purchase data and signature are the same for all of them.
    purchase.mToken.Set((std::string("token-") + order).c_str());
    purchase.mPurchaseData.Set("{\"orderId\":\"x\"}");
    purchase.mSignature.Set("sig");
    return purchase;
}

class GooglePlayTest : public ::testing::Test
{
protected:
    void Start(int products = 2)
    {
        // The old chain goes first, because it was built on the definitions that are replaced
        // below.
        mManager.reset();
        mCalls.clear();
        mListener = CRecordingListener();
        mDefinitions = std::make_unique<CDefinitions>(products);
        // The store goes to the adapter and the adapter to the manager; mStore and mAdapter are
        // only for looking in and are stale once mManager is reset.
        mStore = new CGooglePlayStore("key", new CRecordingGooglePlayPlatform(mCalls));
        mAdapter = new CGooglePlayStoreAdapter(mStore, mDefinitions->list, mFolder.Path().c_str());
        mManager = std::make_unique<CStoreManager>(new CPurchaseStorage((mFolder.Path() + "purchases.dat").c_str()),
                                                   mAdapter, &mListener);
    }
    // Set-up, then one details answer for every product.
    void StartVerified(int products = 2)
    {
        // Start brings a new listener, and the "verified" event caused below stays in its list;
        // tests that want only later events clear it themselves.
        Start(products);
        // The end of the set-up sends the first details query by itself, without a request from
        // the manager.
        mStore->OnSetupFinished(GooglePlay::RESULT_OK, 0);
        CVector<CGooglePlaySkuDetails> details;
        for (int i = 0; i < products; ++i)
            details.PushBack(Details(("sku." + std::to_string(i)).c_str(), 1990000));
        // One answer is enough for up to 20 products, which fit in a single batch. With more, the
        // query would still be waiting for the next batch.
        mStore->OnQuerySkuDetailsFinished(GooglePlay::RESULT_OK, &details);
    }

    CTempFolder mFolder{"googleplay"};
    std::vector<std::string> mCalls;
    CRecordingListener mListener;
    std::unique_ptr<CDefinitions> mDefinitions;
    CGooglePlayStore* mStore = nullptr;
    CGooglePlayStoreAdapter* mAdapter = nullptr;
    std::unique_ptr<CStoreManager> mManager;
};

TEST_F(GooglePlayTest, DetailsAreAskedForInBatchesOfTwentyAndReportedTogether)
{
    // 45 products need three batches, 20 + 20 + 5, and each answer sends the next query.
    Start(45);
    mStore->OnSetupFinished(GooglePlay::RESULT_OK, 0);
    EXPECT_EQ(mCalls, std::vector<std::string>{"details 20"});
    CVector<CGooglePlaySkuDetails> first;
    first.PushBack(Details("sku.0", 990000));
    mStore->OnQuerySkuDetailsFinished(GooglePlay::RESULT_OK, &first);
    CVector<CGooglePlaySkuDetails> second;
    second.PushBack(Details("sku.44", 4490000));
    mStore->OnQuerySkuDetailsFinished(GooglePlay::RESULT_OK, &second);
    EXPECT_TRUE(mListener.events.empty()) << "one report for all batches";
    // A successful answer without a list counts as an empty batch; it still completes the query.
    mStore->OnQuerySkuDetailsFinished(GooglePlay::RESULT_OK, nullptr);
    EXPECT_EQ(mCalls, (std::vector<std::string>{"details 20", "details 20", "details 5"}));
    EXPECT_EQ(mListener.events, std::vector<std::string>{"verified"});
    EXPECT_FLOAT_EQ(mManager->GetProductById("sku.44")->mPrice, 4.49f);
    EXPECT_TRUE(mManager->GetProductById("sku.0")->mVerified);
    // No batch mentioned sku.1, so it stays unverified and the adapter does not call the list
    // complete, although the listeners were told "verified".
    EXPECT_FALSE(mManager->GetProductById("sku.1")->mVerified);
    EXPECT_FALSE(mAdapter->IsProductListVerified());
    EXPECT_EQ(mStore->GetState(), CGooglePlayStore::STATE_IDLE);

    // A failed batch ends the query with its result.
    mManager->RequestOnlineProductList();
    // One answer ends this query although 45 products would need three: after a failure the
    // remaining batches are not asked for, and the result code is passed on as the error.
    mStore->OnQuerySkuDetailsFinished(GooglePlay::RESULT_SERVICE_UNAVAILABLE, nullptr);
    EXPECT_EQ(mListener.events.back(), "verify failed 2");
}

TEST_F(GooglePlayTest, AnAlreadyOwnedItemIsFoundAmongTheOwnedPurchases)
{
    struct SCase
    {
        bool owned;
        // The owned items are of use only if their own query succeeded: in the last case sku.1 is
        // in the list, but the error result makes the purchase fail with the original code 6.
        GooglePlay::ERequestResult ownedResult;
        const char* event;
    } cases[] = {
        {true, GooglePlay::RESULT_OK, "completed sku.1 A1"},
        {false, GooglePlay::RESULT_OK, "failed sku.1 6"},
        {true, GooglePlay::RESULT_ERROR, "failed sku.1 6"},
    };
    for (const SCase& c : cases)
    {
        SCOPED_TRACE(c.event);
        StartVerified();
        mListener.events.clear();
        ASSERT_TRUE(mManager->BuyProduct("sku.1", 1));
        mStore->OnPurchaseFinished(GooglePlay::RESULT_ITEM_ALREADY_OWNED, nullptr);
        EXPECT_EQ(mCalls.back(), "owned");
        CVector<CGooglePlayPurchase> owned;
        // Another owned item is always present, to show that the store looks for the product being
        // bought and does not take the first entry.
        owned.PushBack(Purchase("sku.0", "A0"));
        if (c.owned)
            owned.PushBack(Purchase("sku.1", "A1"));
        mStore->OnQueryPurchasesFinished(c.ownedResult, &owned);
        EXPECT_EQ(mListener.events, (std::vector<std::string>{"start sku.1", c.event}));
        EXPECT_FALSE(mAdapter->GetSavedState().mIsSet);
        mManager.reset();
        // The first case leaves a delivered purchase on disk. Removing the file, after the manager
        // has let go of it, lets each case begin without records.
        std::remove((mFolder.Path() + "purchases.dat").c_str());
    }
}

TEST_F(GooglePlayTest, APurchaseInFlightAcrossARestartIsFoundAgainThroughTheSavedState)
{
    StartVerified();
    ASSERT_TRUE(mManager->BuyProduct("sku.1", 1));
    EXPECT_EQ(mCalls.back(), "buy sku.1");
    // The saved state in full: flag 1 in four bytes, length 5 in four bytes, then the five letters
    // of the id, 4 + 4 + 5 = 13. The length is given explicitly because the literal contains zero
    // bytes, at which the string would otherwise end.
    EXPECT_EQ(CTempFolder::Read(mFolder.Path() + "storestate.dat"), std::string("\x01\x00\x00\x00\x05\x00\x00\x00sku.1", 13));

    // The application stops before the answer; at the next start the owned purchases are asked for
    // once the list is verified.
    StartVerified();
    EXPECT_EQ(mCalls.back(), "owned");
    CVector<CGooglePlayPurchase> owned;
    owned.PushBack(Purchase("sku.0", "A0"));
    owned.PushBack(Purchase("sku.1", "A1"));
    mStore->OnQueryPurchasesFinished(GooglePlay::RESULT_OK, &owned);
    // Only sku.1 was in flight according to the saved state, so it is reported as completed; sku.0
    // is merely owned and comes back as restored. The end of the restore is reported last.
    EXPECT_EQ(mListener.events, (std::vector<std::string>{"verified", "restored sku.0 A0", "completed sku.1 A1",
                                                          "restore finished"}));
    // The saved state is cleared once the purchase is found; otherwise the owned purchases would
    // be asked for again at each later start.
    EXPECT_FALSE(mAdapter->GetSavedState().mIsSet);
    EXPECT_STREQ(mListener.completed[0].mReceiptSignature.mText, "sig");
    EXPECT_STREQ(mListener.completed[0].mReceipt.mText, "{\"orderId\":\"x\"}");
}

TEST_F(GooglePlayTest, AConsumablePurchaseIsConsumedOnceAndLeavesTheQueueOnSuccess)
{
    StartVerified();
    ASSERT_TRUE(mManager->BuyProduct("sku.0", 1));
    const CGooglePlayPurchase purchase = Purchase("sku.0", "A0");
    // The purchase is reported and also queued for consumption; the consume request itself waits
    // for an Update.
    mStore->OnPurchaseFinished(GooglePlay::RESULT_OK, &purchase);
    // The same purchase again, among the owned ones of a restore: not queued a second time.
    mManager->RestorePurchases();
    CVector<CGooglePlayPurchase> owned;
    owned.PushBack(purchase);
    mStore->OnQueryPurchasesFinished(GooglePlay::RESULT_OK, &owned);
    // The same purchase was reported by the buy and again by the restore, yet it takes one place
    // in the queue.
    EXPECT_EQ(mAdapter->GetQueue().GetSize(), 1);
    mManager->Update();
    EXPECT_EQ(mCalls.back(), "consume A0");
    mManager->Update(); // consuming: nothing more
    mStore->OnConsumeFinished(GooglePlay::RESULT_ERROR, &purchase);
    EXPECT_EQ(mAdapter->GetQueue().GetSize(), 1) << "kept for another try";
    // The error ended the running attempt, so this Update sends the same purchase a second time.
    mManager->Update();
    mStore->OnConsumeFinished(GooglePlay::RESULT_OK, &purchase);
    EXPECT_EQ(mAdapter->GetQueue().GetSize(), 0);
    int consumptions = 0;
    for (const std::string& call : mCalls)
        consumptions += call == "consume A0" ? 1 : 0;
    // One request for the failed attempt and one for the successful one; the Update in between,
    // while the first was pending, added none.
    EXPECT_EQ(consumptions, 2);
}

TEST_F(GooglePlayTest, PurchaseResultsOtherThanSuccessAreCancelOrError)
{
    struct SCase
    {
        GooglePlay::ERequestResult result;
        const char* event;
    } cases[] = {{GooglePlay::RESULT_USER_CANCELED, "canceled sku.0"}, {GooglePlay::RESULT_ITEM_UNAVAILABLE, "failed sku.0 4"}};
    for (const SCase& c : cases)
    {
        StartVerified();
        mListener.events.clear();
        ASSERT_TRUE(mManager->BuyProduct("sku.0", 1));
        // A result other than success may come without a purchase, so the product named in the
        // event is the one the store remembers from the buy.
        mStore->OnPurchaseFinished(c.result, nullptr);
        EXPECT_EQ(mListener.events, (std::vector<std::string>{"start sku.0", c.event}));
        // Cancelling and failing both clear the saved state, so the next start does not look for
        // this purchase.
        EXPECT_FALSE(mAdapter->GetSavedState().mIsSet);
    }
}

class CRecordingAmazonPlatform : public CAmazonStorePlatform
{
public:
    explicit CRecordingAmazonPlatform(std::vector<std::string>& calls) : CAmazonStorePlatform(nullptr), mCalls(calls) {}
    void QuerySkuDetails(const CVector<const char*>& ids) override { mCalls.push_back("details " + std::to_string(ids.GetSize())); }
    void Purchase(const char* id) override { mCalls.push_back(std::string("buy ") + id); }

private:
    std::vector<std::string>& mCalls;
};

class AmazonTest : public ::testing::Test
{
protected:
    // The default argument gives the fixture the constructor without arguments that TEST_F needs;
    // Make then replaces these definitions with the number a test wants.
    explicit AmazonTest(int products = 2) : mDefinitions(products) {}
    void Make(int products)
    {
        // Assigning from a temporary moves the vector of strings and hands over its buffer, so the
        // c_str pointers already in the list stay valid. A copy would leave them pointing into the
        // destroyed temporary.
        mDefinitions = CDefinitions(products);
        mStore = new CAmazonStore(mDefinitions.list, new CRecordingAmazonPlatform(mCalls));
        mManager = std::make_unique<CStoreManager>(new CPurchaseStorage((mFolder.Path() + "purchases.dat").c_str()),
                                                   new CAmazonStoreAdapter(mStore), &mListener);
    }

    CTempFolder mFolder{"amazon"};
    std::vector<std::string> mCalls;
    CRecordingListener mListener;
    CDefinitions mDefinitions;
    CAmazonStore* mStore = nullptr;
    std::unique_ptr<CStoreManager> mManager;
};

TEST_F(AmazonTest, DetailsAreAskedForInBatchesOfAHundred)
{
    // 230 products are asked for as 100 + 100 + 30. Unlike the Google Play tests, the query begins
    // only when the manager requests the list.
    Make(230);
    mManager->RequestOnlineProductList();
    CVector<SAmazonProductDetails> details;
    SAmazonProductDetails one;
    one.mProductId.Set("sku.7");
    one.mPrice.Set("$0.99");
    details.PushBack(one);
    mStore->OnQuerySkuDetailsFinished(Amazon::REQUEST_SUCCESSFUL, details);
    // A partial result is accepted like a success: the next batch is sent and the query does not
    // fail.
    mStore->OnQuerySkuDetailsFinished(Amazon::REQUEST_PARTIAL, CVector<SAmazonProductDetails>());
    EXPECT_TRUE(mListener.events.empty());
    mStore->OnQuerySkuDetailsFinished(Amazon::REQUEST_SUCCESSFUL, CVector<SAmazonProductDetails>());
    EXPECT_EQ(mCalls, (std::vector<std::string>{"details 100", "details 100", "details 30"}));
    EXPECT_EQ(mListener.events, std::vector<std::string>{"verified"});
    const CProduct* product = mManager->GetProductById("sku.7");
    EXPECT_TRUE(product->mVerified);
    EXPECT_STREQ(product->mFormattedPrice.mText, "$0.99");
    // The details carry the price only as text, so the currency code is a fixed word.
    EXPECT_STREQ(product->mCurrencyCode.mText, "unknown");
    EXPECT_EQ(mStore->GetState(), CAmazonStore::STATE_IDLE);
}

TEST_F(AmazonTest, PurchaseResultsMapToCompletionOrErrorZero)
{
    Make(2);
    mManager->RequestOnlineProductList();
    CVector<SAmazonProductDetails> details;
    SAmazonProductDetails one;
    one.mProductId.Set("sku.1");
    details.PushBack(one);
    mStore->OnQuerySkuDetailsFinished(Amazon::REQUEST_SUCCESSFUL, details);
    struct SCase
    {
        int result;
        // Results 0 and 3 both complete the purchase. The others fail with error 0 whatever their
        // own number, so 1, 2 and 9 look the same to a listener.
        const char* event;
    } cases[] = {{0, "completed sku.1 -"}, {3, "completed sku.1 -"}, {1, "failed sku.1 0"},
                 {2, "failed sku.1 0"},    {9, "failed sku.1 0"}};
    int n = 0;
    for (const SCase& c : cases)
    {
        SCOPED_TRACE(c.result);
        mListener.events.clear();
        mCalls.clear();
        EXPECT_TRUE(mManager->BuyProduct("sku.1", 1));
        EXPECT_EQ(mCalls, std::vector<std::string>{"buy sku.1"});
        CAmazonPurchase purchase;
        purchase.mProductId.Set("sku.1");
        // Each round has its own token, token0, token1 and so on. The purchase file is kept
        // through the loop, and the manager reports a purchase it has already delivered as failed,
        // which would spoil the second completion.
        purchase.mToken.Set(("token" + std::to_string(n++)).c_str());
        purchase.mUserId.Set("user");
        mStore->OnPurchaseFinished(c.result, purchase);
        EXPECT_EQ(mListener.events, (std::vector<std::string>{"start sku.1", c.event}));
        // This late answer would be a success, but no purchase is open any more; the count staying
        // at 2 shows that neither a completion nor a failure was reported.
        mStore->OnPurchaseFinished(0, purchase); // idle now: ignored
        EXPECT_EQ(mListener.events.size(), 2u);
    }
}
} // namespace
