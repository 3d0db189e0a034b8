/*
 * Drives the StoreKit purchase chain from the manager down to a fake store control and checks the
 * events that reach a recording listener, the purchase file and the fake's transaction queue.
 * Nothing moves by itself: a test makes a request and then runs frames, each of which is one
 * Update of the manager. Calling Start again imitates a new launch, because the purchase file and
 * the queue file stay in the temporary folder. The last tests check receipt encoding and the
 * detection of test purchases without the chain.
 */
#include "StoreTestUtil.h"
#include "core/CIosStoreAdapter.h"
#include "core/CLogCapture.h"
#include "core/CPurchaseStorage.h"
#include "core/CStoreManager.h"
#include "platform/CFakeStoreControl.h"
#include "platform/CPlatformFolders.h"
#include "platform/StoreHandler.h"
#include "testsupport/CTempFolder.h"

#include <gtest/gtest.h>

#include <sys/resource.h>

#include <csignal>
#include <memory>
#include <string>
#include <vector>

namespace
{
using StoreTest::CRecordingListener;
using TestSupport::CTempFolder;

// The same ids as in the fixture's catalogue; tests that need a product the store does not know
// replace the catalogue, not this list.
const char* const kIds[] = {"gold.1", "gold.2", "gold.3"};

// The whole StoreKit chain over the platform's store stand-in: manager, purchase file, adapter,
// store, platform face, handler; the folders point into a temporary folder.
class IosStoreChainTest : public ::testing::Test
{
protected:
    IosStoreChainTest()
    {
        CFakeStoreControl::Reset();
        CPlatformFolders::SetHomeFolder(mFolder.Path().c_str());
        StoreHandler::SetLocale("en_US");
        StoreHandler::SetCatalogue({{"gold.1", "Pouch", "10 gold", 0.99},
                                    {"gold.2", "Sack", "32 gold", 2.99},
                                    {"gold.3", "Chest", "113 gold", 9.99}});
    }
    ~IosStoreChainTest() override
    {
        // The chain is taken down before the fake and the folders are reset, so the store never
        // runs against the default folders.
        mManager.reset();
        CFakeStoreControl::Reset();
        CPlatformFolders::ResetToDefaults();
    }

    void Start()
    {
        // The old chain is destroyed before the new one opens the same files. This also deletes
        // the old adapter, so mAdapter dangles until it is assigned below.
        mManager.reset();
        mListener = CRecordingListener();
        CVector<SProductDefinition> definitions;
        for (const char* id : kIds)
        {
            SProductDefinition definition;
            definition.mProductId = id;
            definition.mConsumable = true;
            definitions.PushBack(definition);
        }
        // The manager deletes the adapter, so this raw pointer is good only until mManager is
        // reset.
        mAdapter = new CIosStoreAdapter(new CIosStore(definitions));
        mManager = std::make_unique<CStoreManager>(new CPurchaseStorage(PurchasesPath().c_str()), mAdapter, &mListener);
    }
    void Frames(int count)
    {
        for (int i = 0; i < count; ++i)
            mManager->Update();
    }
    void StartVerified()
    {
        Start();
        mManager->RequestOnlineProductList();
        Frames(5);
        // Clears the "verified" event, so that later checks can compare the whole event list with
        // what the test itself caused.
        mListener.events.clear();
    }
    std::string PurchasesPath() const { return mFolder.Path() + "purchases.dat"; }
    std::string QueueText() const { return CTempFolder::Read(mFolder.Path() + "ZVNoSync/fakestore-queue.json"); }
    // Counts the key in the raw JSON instead of parsing it, so an unreadable or empty file simply
    // counts as 0.
    int QueuedTransactions() const
    {
        const std::string text = QueueText();
        int count = 0;
        for (size_t at = text.find("\"transactionId\""); at != std::string::npos; at = text.find("\"transactionId\"", at + 1))
            ++count;
        return count;
    }
    CIosStore& Store() { return mAdapter->GetIosStore(); }

    CTempFolder mFolder{"iosstore"};
    CRecordingListener mListener;
    CIosStoreAdapter* mAdapter = nullptr;
    std::unique_ptr<CStoreManager> mManager;
};

TEST_F(IosStoreChainTest, APaidPurchaseIsKeptAsASandboxPurchaseAndOnlyThenFinished)
{
    Start();
    mManager->RequestOnlineProductList();
    Frames(3);
    EXPECT_EQ(mListener.events, std::vector<std::string>{"verified"});
    EXPECT_TRUE(mAdapter->IsProductListVerified());
    const CProduct* product = mManager->GetProductById("gold.1");
    EXPECT_STREQ(product->mFormattedPrice.mText, "$0.99");
    EXPECT_STREQ(product->mCurrencyCode.mText, "USD");
    EXPECT_STREQ(product->mTitle.mText, "Pouch");
    EXPECT_FLOAT_EQ(product->mPrice, 0.99f);

    ASSERT_TRUE(mManager->BuyProduct("gold.1", 1));
    // The transaction is queued as soon as the payment is made, before a frame has run; the frames
    // then carry it to the listeners.
    EXPECT_EQ(QueuedTransactions(), 1);
    Frames(4);
    ASSERT_EQ(mListener.completed.size(), 1u);
    EXPECT_EQ(mListener.events, (std::vector<std::string>{"verified", "start gold.1",
                                                          "completed gold.1 " + std::string(mListener.completed[0].mTransactionId.mText)}));
    EXPECT_TRUE(mListener.completed[0].mIsTestMode) << "the stand-in's receipts are never real money";
    EXPECT_EQ(QueuedTransactions(), 0);
    // A second storage object reads the file from scratch, which proves that the purchase is on
    // disk and not only in the manager's memory.
    CPurchaseStorage onDisk(PurchasesPath().c_str());
    ASSERT_EQ(onDisk.GetRecords().GetSize(), 1);
    EXPECT_TRUE(onDisk.GetRecords()[0].isDelivered);
    EXPECT_TRUE(onDisk.GetRecords()[0].info == mListener.completed[0]);
    EXPECT_EQ(Store().GetPurchaseState(), CIosStore::PURCHASE_COMPLETED);
}

TEST_F(IosStoreChainTest, ASecondBuyWhileOneIsInFlightFailsWithErrorZeroAndSendsNothing)
{
    StartVerified();
    ASSERT_TRUE(mManager->BuyProduct("gold.1", 1));
    // The manager still returns true, since gold.2 is verified and the request was handed on. The
    // refusal is made below it and shows only as an event.
    ASSERT_TRUE(mManager->BuyProduct("gold.2", 1));
    EXPECT_EQ(mListener.events, (std::vector<std::string>{"start gold.1", "failed gold.2 0"}));
    EXPECT_EQ(QueuedTransactions(), 1);
}

TEST_F(IosStoreChainTest, PaymentsNotAllowedFailWithErrorZero)
{
    StartVerified();
    StoreHandler::SetCanMakePayments(false);
    ASSERT_TRUE(mManager->BuyProduct("gold.1", 1));
    // There is no "start" event: permission is checked before the purchase begins.
    EXPECT_EQ(mListener.events, std::vector<std::string>{"failed gold.1 0"});
    EXPECT_EQ(QueuedTransactions(), 0);
}

TEST_F(IosStoreChainTest, AProductTheLastAnswerLackedFailsWithErrorOneBeforeItsStart)
{
    StartVerified();
    StoreHandler::SetCatalogue({{"gold.1", "Pouch", "10 gold", 0.99}, {"gold.3", "Chest", "113 gold", 9.99}});
    mManager->RequestOnlineProductList();
    Frames(3);
    EXPECT_TRUE(mManager->GetProductById("gold.2")->mVerified) << "an earlier answer stays";
    mListener.events.clear();
    // Still verified from the first answer, gold.2 passes the manager's check; the store, which
    // goes by its last answer, is what refuses it with error 1.
    ASSERT_TRUE(mManager->BuyProduct("gold.2", 1));
    EXPECT_EQ(mListener.events, (std::vector<std::string>{"failed gold.2 1", "start gold.2"}));
    // The failure ended the purchase: the next buy goes ahead.
    ASSERT_TRUE(mManager->BuyProduct("gold.1", 1));
    EXPECT_EQ(mListener.events.back(), "start gold.1");
}

TEST_F(IosStoreChainTest, AnAnswerLackingOneIdStillVerifiesTheListButThatProductCannotBeBought)
{
    StoreHandler::SetCatalogue({{"gold.1", "Pouch", "10 gold", 0.99}, {"gold.3", "Chest", "113 gold", 9.99}});
    Start();
    mManager->RequestOnlineProductList();
    Frames(3);
    EXPECT_EQ(mListener.events, std::vector<std::string>{"verified"});
    EXPECT_EQ(Store().GetProductListState(), CIosStore::PRODUCT_LIST_NONE);
    // Listeners are told "verified" although the adapter does not regard the list as complete.
    // What can be bought is decided for each product by its own mVerified.
    EXPECT_FALSE(mAdapter->IsProductListVerified());
    EXPECT_FALSE(mManager->GetProductById("gold.2")->mVerified);
    // Refused by the manager itself, hence false instead of a true result followed by a failure
    // event.
    EXPECT_FALSE(mManager->BuyProduct("gold.2", 1));
    EXPECT_TRUE(mManager->BuyProduct("gold.3", 1));
}

TEST_F(IosStoreChainTest, EachOutcomeOfAPaymentReachesTheListeners)
{
    struct SCase
    {
        // Lambdas without captures convert to plain function pointers, so each case can carry its
        // own way of steering the next payment.
        void (*steer)();
        const char* event;
        bool kept;
    } cases[] = {
        {[] { CFakeStoreControl::NextPaymentCancelled(); }, "canceled gold.1", false},
        {[] { CFakeStoreControl::NextPaymentFails(5); }, "failed gold.1 5", false},
        {[] { CFakeStoreControl::NextPaymentDeferred(); }, "deferred gold.1 amount 0", false},
    };
    for (const SCase& c : cases)
    {
        SCOPED_TRACE(c.event);
        // A fresh home folder for each case keeps a transaction still queued by one case, as a
        // deferred one is, out of the next.
        CTempFolder folder("iosstore");
        CPlatformFolders::SetHomeFolder(folder.Path().c_str());
        StartVerified();
        c.steer();
        ASSERT_TRUE(mManager->BuyProduct("gold.1", 1));
        Frames(4);
        EXPECT_EQ(mListener.events, (std::vector<std::string>{"start gold.1", c.event}));
        EXPECT_EQ(mManager->GetStorage().GetRecords().GetSize(), 0) << "nothing stored";
        // The chain must go before the folder it writes to is removed at the end of the loop body.
        mManager.reset();
    }
}

TEST_F(IosStoreChainTest, ADeferredPaymentStaysOpenUntilItIsDecided)
{
    StartVerified();
    CFakeStoreControl::NextPaymentDeferred();
    ASSERT_TRUE(mManager->BuyProduct("gold.1", 1));
    Frames(4);
    // A deferred payment frees the store for other purchases while its own transaction remains in
    // the queue.
    EXPECT_EQ(Store().GetPurchaseState(), CIosStore::PURCHASE_IDLE);
    EXPECT_EQ(QueuedTransactions(), 1);
    ASSERT_TRUE(CFakeStoreControl::DecideDeferred(*mAdapter->GetIosStore().GetPlatformHandler(), true, 0));
    Frames(1);
    ASSERT_EQ(mListener.events.size(), 3u);
    // The transaction id is made up at run time, so only the start of the text is compared; rfind
    // from position 0 returns 0 exactly when the text begins with the prefix.
    EXPECT_EQ(mListener.events[2].rfind("completed gold.1 ", 0), 0u);
    EXPECT_EQ(QueuedTransactions(), 0);
}

TEST_F(IosStoreChainTest, TheObserverIsRegisteredAgainEverySixSecondsOnlyOnSystemFive)
{
    struct SCase
    {
        const char* version;
        // For 5.1 the count is one registration at the start plus one in each of the three steps,
        // 1 + 3 = 4. The other versions keep the first one.
        int registrations;
    } cases[] = {{"5.1", 4}, {"6.0", 1}, {"7.1", 1}, {"4.3", 1}};
    for (const SCase& c : cases)
    {
        SCOPED_TRACE(c.version);
        CFakeStoreControl::Reset();
        CFakeStoreControl::SetSystemVersion(c.version);
        Start();
        for (int step = 0; step < 3; ++step)
        {
            Frames(2);
            CFakeStoreControl::AdvanceClock(5.0);
            Frames(1); // five seconds: not yet
            // The clock has now moved 5.0 + 1.5 = 6.5 seconds in this step, past the six-second
            // limit that the frame before fell short of.
            CFakeStoreControl::AdvanceClock(1.5);
            Frames(1);
        }
        EXPECT_EQ(CFakeStoreControl::GetObserverRegistrations(), c.registrations);
        mManager.reset();
    }
}

TEST_F(IosStoreChainTest, APurchaseKeptButNotFinishedBeforeTheProcessStopsIsDeliveredOnce)
{
    StartVerified();
    CFakeStoreControl::SetFinishTransactions(false); // the process stops right after the record is written
    ASSERT_TRUE(mManager->BuyProduct("gold.1", 1));
    Frames(4);
    ASSERT_EQ(mListener.events.size(), 2u);
    EXPECT_EQ(mListener.events[1].rfind("completed gold.1", 0), 0u);
    EXPECT_EQ(QueuedTransactions(), 1);

    CFakeStoreControl::SetFinishTransactions(true);
    Start(); // the next start: the queue reports the transaction again
    Frames(2);
    // No product list is requested in this run, yet the purchase is settled: the check for an
    // already delivered record comes before the product's verification matters. The manager
    // answers true, which lets the transaction be finished.
    EXPECT_EQ(mListener.events, std::vector<std::string>{"failed gold.1 0"}) << "not credited twice";
    EXPECT_EQ(QueuedTransactions(), 0) << "finished now";
    EXPECT_EQ(mManager->GetStorage().GetRecords().GetSize(), 1);
}

TEST_F(IosStoreChainTest, APurchaseThatCannotBeWrittenIsNotFinishedAndDeliveredAtTheNextStart)
{
    StartVerified();
    ASSERT_TRUE(mManager->BuyProduct("gold.1", 1));
    // Only two of the frames a purchase needs run here, so the payment is under way but its
    // completion falls inside the limited block below.
    Frames(2);
    {
        // Every file stops growing: the purchase record cannot be written.
        std::signal(SIGXFSZ, SIG_IGN);
        rlimit previous{};
        getrlimit(RLIMIT_FSIZE, &previous);
        rlimit limit = previous;
        // Only the soft limit is lowered to 16 bytes; the hard limit stays, so the old value can
        // be put back without special rights.
        limit.rlim_cur = 16;
        ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &limit), 0);
        CLogCapture log;
        Frames(2);
        setrlimit(RLIMIT_FSIZE, &previous);
    }
    EXPECT_EQ(mListener.events, std::vector<std::string>{"start gold.1"}) << "nobody hears of an unkept purchase";
    EXPECT_EQ(QueuedTransactions(), 1);

    // The transaction was never finished, so the queue still holds it for the new chain. No record
    // exists yet, so this is a normal first delivery.
    Start();
    mManager->RequestOnlineProductList();
    Frames(6);
    EXPECT_EQ(mListener.completed.size(), 1u);
    EXPECT_EQ(mListener.events.size(), 2u);
    EXPECT_EQ(QueuedTransactions(), 0);
    EXPECT_EQ(CPurchaseStorage(PurchasesPath().c_str()).GetRecords().GetSize(), 1);
}

TEST_F(IosStoreChainTest, ANewerProductsRequestSupersedesAnOlderOneAndFailuresCarryTheirCode)
{
    Start();
    mManager->RequestOnlineProductList();
    Frames(1);
    mManager->RequestOnlineProductList();
    Frames(5);
    // Two overlapping requests give a single "verified": the answer to the older one is dropped.
    EXPECT_EQ(mListener.events, std::vector<std::string>{"verified"});
    CFakeStoreControl::NextProductsRequestFails(5002);
    mManager->RequestOnlineProductList();
    Frames(3);
    EXPECT_EQ(mListener.events.back(), "verify failed 5002");
    EXPECT_TRUE(mManager->GetProductById("gold.1")->mVerified) << "earlier answers stay";
}

TEST_F(IosStoreChainTest, ARestoreFindsNothingToRestore)
{
    StartVerified();
    mManager->RestorePurchases();
    EXPECT_EQ(Store().GetRestoreState(), CIosStore::RESTORE_RUNNING);
    // A second restore is turned down while the first is still running.
    EXPECT_FALSE(Store().RestorePurchasedProducts(nullptr));
    Frames(1);
    EXPECT_EQ(mListener.events, std::vector<std::string>{"restore finished"});
    EXPECT_EQ(Store().GetRestoreState(), CIosStore::RESTORE_FINISHED);
}

TEST_F(IosStoreChainTest, PricesAreFormattedInTheLocale)
{
    StoreHandler::SetLocale("de_DE");
    Start();
    mManager->RequestOnlineProductList();
    Frames(3);
    // The expected text is UTF-8: a decimal comma, then a no-break space and the euro sign.
    // Currency code and format both follow the locale, while the catalogue's 0.99 is unchanged.
    EXPECT_STREQ(mManager->GetProductById("gold.1")->mFormattedPrice.mText, "0,99\xC2\xA0\xE2\x82\xAC");
    EXPECT_STREQ(mManager->GetProductById("gold.1")->mCurrencyCode.mText, "EUR");
}

TEST_F(IosStoreChainTest, ADamagedQueueFileGivesAnEmptyQueueAndTheStoreGoesOn)
{
    // The JSON breaks off in the middle of an entry. It has to be written before the chain starts,
    // and the log capture must be in place by then too.
    mFolder.Write("ZVNoSync/fakestore-queue.json", "{\"transactions\":[{\"transactionId\":");
    CLogCapture log;
    StartVerified();
    bool logged = false;
    for (const CLogCapture::SLine& line : log.Lines())
        logged = logged || line.message.find("fakestore-queue.json is damaged") != std::string::npos;
    EXPECT_TRUE(logged);
    ASSERT_TRUE(mManager->BuyProduct("gold.1", 1));
    Frames(4);
    EXPECT_EQ(mListener.events.size(), 2u);
}

TEST(IosReceiptTest, Base64PadsToWholeGroups)
{
    // Three bytes fill one group of four characters exactly. The fourth byte starts a new group,
    // which needs two padding signs: "YWJj" and then "ZA==".
    const unsigned char bytes[] = {'a', 'b', 'c', 'd'};
    EXPECT_EQ(StoreHandler::encode_base64(bytes, 3), "YWJj");
    EXPECT_EQ(StoreHandler::encode_base64(bytes, 4), "YWJjZA==");
    EXPECT_EQ(StoreHandler::encode_base64(bytes, 0), "");
}

TEST(IosReceiptTest, OnlyTheSandboxEnvironmentIsATestPurchase)
{
    auto encoded = [](const std::string& text) {
        return StoreHandler::encode_base64(reinterpret_cast<const unsigned char*>(text.data()),
                                           static_cast<unsigned>(text.size()));
    };
    // 17,000 spaces are more than the part of a receipt that is examined, so their place before or
    // after the key decides the result.
    const std::string padding(17000, ' ');
    struct SCase
    {
        std::string receipt;
        bool test;
    } cases[] = {
        {"{\n\t\"environment\" = \"Sandbox\";\n}", true},
        {"{\n\t\"environment\" = \"Production\";\n}", false},
        {"{\n\t\"pod\" = \"100\";\n}", false},
        {"\"environment\" = \"\";", false},
        {"\"environment\" = \"Sandbox", false},
        {"\"environment\" = \"" + std::string(127, 'x') + "\";", false},
        {"\"environment\" = \"" + std::string(128, 'S') + "\";", false},
        {"\"environment\" = \"Sandbox\";" + padding, true},
        {padding + "\"environment\" = \"Sandbox\";", false}, // past the first 16,383 bytes
    };
    for (const SCase& c : cases)
    {
        // Cut to 60 characters, so that a failure message does not print 17,000 spaces.
        SCOPED_TRACE(c.receipt.substr(0, 60));
        EXPECT_EQ(CIosReceiptChecker::IsTestTransaction(encoded(c.receipt).c_str()), c.test);
    }
    // A missing receipt does not count as a test purchase.
    EXPECT_FALSE(CIosReceiptChecker::IsTestTransaction(nullptr));
}
} // namespace
