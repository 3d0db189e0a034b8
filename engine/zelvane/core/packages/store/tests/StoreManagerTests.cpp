/*
 * Drives CStoreManager from both ends: a scripted platform store reports purchases through the
 * listener that the manager registered, and a recording listener notes what the manager passes on.
 * Between them stands a real CPurchaseStorage, so the tests check the order of events together
 * with the file. A purchase for an unverified product is kept and held back. Once the product is
 * verified and the list is reported, it is handed on and marked delivered.
 */
#include "StoreTestUtil.h"
#include "core/CPurchaseStorage.h"
#include "core/CStoreManager.h"
#include "testsupport/CTempFolder.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
using StoreTest::CRecordingListener;
using TestSupport::CTempFolder;

// A platform store whose answers the test gives through the listener the manager registered.
class CScriptedStore : public IStore
{
public:
    // The store owns the products it creates here, so pointers from GetProductById last only as
    // long as the store. The tests rely on a new product being unverified until Verify is called.
    explicit CScriptedStore(std::vector<const char*> ids)
    {
        for (const char* id : ids)
        {
            SProductDefinition definition;
            definition.mProductId = id;
            definition.mConsumable = true;
            mProducts.push_back(new CProduct(definition));
        }
    }
    ~CScriptedStore() override
    {
        for (CProduct* product : mProducts)
            delete product;
        // The flag lies outside the object, so a test can read it after the store is gone.
        if (destroyed != nullptr)
            *destroyed = true;
    }

    void AddListener(IStoreListener* value) override { listener = value; }
    // Goes back to the null listener object rather than a null pointer, so the member always
    // points to a listener.
    void RemoveListener() override { listener = CNullStoreListener::Get(); }
    bool CanRefreshProductList() const override { return true; }
    bool IsProductListVerified() const override { return false; }
    // Only counts. No answer comes until the test calls the listener itself.
    void RequestOnlineProductList() override { ++listRequests; }
    void RestorePurchases() override { ++restores; }
    // Notes the product alone; the second argument is not recorded.
    void BuyProduct(CProduct* product, int) override { bought.push_back(product->mProductId.mText); }
    void Update() override { ++updates; }
    CProduct* GetProductById(const char* id) override
    {
        for (CProduct* product : mProducts)
            if (id != nullptr && product->mProductId.mText != nullptr && std::string(id) == product->mProductId.mText)
                return product;
        return nullptr;
    }
    EStoreId GetStoreId() override { return STORE_ID_IOS; }
    const char* GetStoreDescription() const override { return "scripted"; }

    // The id must be one of those given to the constructor, as the lookup returns null for others.
    void Verify(const char* id) { GetProductById(id)->mVerified = true; }

    IStoreListener* listener = CNullStoreListener::Get();
    int listRequests = 0;
    int restores = 0;
    int updates = 0;
    std::vector<std::string> bought;
    bool* destroyed = nullptr;

private:
    std::vector<CProduct*> mProducts;
};

CPurchaseInfo Info(const char* receipt, const char* transactionId)
{
    CPurchaseInfo info;
    info.mReceipt.Set(receipt);
    info.mTransactionId.Set(transactionId);
    return info;
}

class StoreManagerTest : public ::testing::Test
{
protected:
    // The manager takes over the store and deletes it, so mStore may be used only while mManager
    // lives.
    void Make()
    {
        mStore = new CScriptedStore({"p", "q"});
        mManager = std::make_unique<CStoreManager>(new CPurchaseStorage(Path().c_str()), mStore, &mListener);
    }
    std::string Path() const { return mFolder.Path() + "purchases.dat"; }
    std::string File() const { return CTempFolder::Read(Path()); }

    CTempFolder mFolder{"storemanager"};
    CRecordingListener mListener;
    CScriptedStore* mStore = nullptr;
    // Declared last and so destroyed first, while the listener it points to and the folder still
    // exist.
    std::unique_ptr<CStoreManager> mManager;
};

TEST_F(StoreManagerTest, APurchaseBeforeVerificationIsKeptSilentlyAndDeliveredBeforeTheListIsReported)
{
    Make();
    const CPurchaseInfo info = Info("abc", "7");
    // True although no listener has heard of it: the undelivered record in the file is what allows
    // the hand-over later.
    EXPECT_TRUE(mStore->listener->OnPurchaseCompleted(mStore->GetProductById("p"), &info));
    EXPECT_TRUE(mListener.events.empty());
    EXPECT_EQ(File(), R"({"version":"1","purchaseRecords":[{"productId":"p","isDelivered":false,"receipt":"abc","transactionId":"7"}]})");

    // Sets the product's flag and calls nobody; the list event starts the hand-over. In the other
    // order the product would still be unverified at that event and its purchase would stay back.
    mStore->Verify("p");
    mStore->listener->OnProductListVerified();
    EXPECT_EQ(mListener.events, (std::vector<std::string>{"completed p 7", "verified"}));
    EXPECT_EQ(File(), R"({"version":"1","purchaseRecords":[{"productId":"p","isDelivered":true,"receipt":"abc","transactionId":"7"}]})");
}

// The second report matches a delivered record, so the listener hears error 0 instead of another
// completion and cannot credit the purchase twice.
TEST_F(StoreManagerTest, ADeliveredPurchaseReportedAgainIsErrorZeroAndLeavesTheFile)
{
    Make();
    mStore->Verify("p");
    const CPurchaseInfo info = Info("abc", "7");
    EXPECT_TRUE(mStore->listener->OnPurchaseCompleted(mStore->GetProductById("p"), &info));
    const std::string before = File();
    EXPECT_TRUE(mStore->listener->OnPurchaseCompleted(mStore->GetProductById("p"), &info))
        << "the platform may forget it: it is credited already";
    EXPECT_EQ(mListener.events, (std::vector<std::string>{"completed p 7", "failed p 0"}));
    EXPECT_EQ(File(), before);
}

TEST_F(StoreManagerTest, OnlyAnUndeliveredRecordAtStartUpAsksForTheListAndOnlyOnce)
{
    struct SCase
    {
        const char* file;
        int requests;
    } cases[] = {
        {R"({"version":"1","purchaseRecords":[{"productId":"p","isDelivered":false,"receipt":"abc"}]})", 1},
        {R"({"version":"1","purchaseRecords":[{"productId":"p","isDelivered":true,"receipt":"abc"}]})", 0},
        {nullptr, 0},
    };
    for (const SCase& c : cases)
    {
        SCOPED_TRACE(c.file != nullptr ? c.file : "no file");
        CTempFolder folder("storemanager");
        if (c.file != nullptr)
            folder.Write("purchases.dat", c.file);
        // Deleted by the manager below, so it is read only while that is in scope.
        CScriptedStore* store = new CScriptedStore({"p"});
        CStoreManager manager(new CPurchaseStorage((folder.Path() + "purchases.dat").c_str()), store, nullptr);
        manager.Update();
        // A second update must not ask again while the first request is still unanswered.
        manager.Update();
        EXPECT_EQ(store->updates, 2);
        EXPECT_EQ(store->listRequests, c.requests);
    }
}

TEST_F(StoreManagerTest, BuyingAnUnknownOrUnverifiedProductIsRefusedSilently)
{
    Make();
    EXPECT_FALSE(mManager->BuyProduct("never-declared", 1));
    EXPECT_FALSE(mManager->BuyProduct("p", 1));
    EXPECT_FALSE(mManager->BuyProduct(nullptr, 1));
    EXPECT_TRUE(mStore->bought.empty());
    EXPECT_TRUE(mListener.events.empty());
    // The same product is accepted once verified, which shows that the missing verification caused
    // its refusal above.
    mStore->Verify("p");
    EXPECT_TRUE(mManager->BuyProduct("p", 5));
    EXPECT_EQ(mStore->bought, std::vector<std::string>{"p"});
}

// Adding twice makes two entries and one removal takes away one of them, so the listener hears the
// event once, neither twice nor not at all.
TEST_F(StoreManagerTest, AListenerAddedTwiceHearsOnceAfterOneRemoval)
{
    Make();
    CRecordingListener twice;
    CRecordingListener other;
    mManager->AddListener(&twice);
    mManager->AddListener(&other);
    mManager->AddListener(&twice);
    mManager->RemoveListener(&twice);
    mStore->listener->OnRestoreFinished();
    EXPECT_EQ(twice.events, std::vector<std::string>{"restore finished"});
    EXPECT_EQ(other.events, std::vector<std::string>{"restore finished"});
    // Takes away the entry that was left. From here this listener stays at one event, while the
    // two that were never removed reach two.
    mManager->RemoveListener(&twice);
    mManager->RemoveListener(&twice); // absent now: ignored
    mStore->listener->OnRestoreFailed();
    EXPECT_EQ(twice.events.size(), 1u);
    EXPECT_EQ(other.events.size(), 2u);
    EXPECT_EQ(mListener.events.size(), 2u);
}

// Both purchases are kept while their products are unverified. The first list event finds only q
// verified and delivers q alone; deferred and failed events pass through while p waits. The second
// one delivers p and does not send q again.
TEST_F(StoreManagerTest, DeliveryWaitsForItsOwnProductAndPassesTheRestThrough)
{
    Make();
    const CPurchaseInfo forP = Info("a", "1");
    const CPurchaseInfo forQ = Info("b", "2");
    mStore->listener->OnPurchaseCompleted(mStore->GetProductById("p"), &forP);
    mStore->listener->OnPurchaseCompleted(mStore->GetProductById("q"), &forQ);
    mStore->Verify("q");
    mStore->listener->OnProductListVerified();
    mStore->listener->OnPurchaseDeferred(mStore->GetProductById("q"), &forQ);
    mStore->listener->OnProductListVerifyFailedWithError(5);
    mStore->Verify("p");
    mStore->listener->OnProductListVerified();
    EXPECT_EQ(mListener.events, (std::vector<std::string>{"completed q 2", "verified", "deferred q amount 1",
                                                          "verify failed 5", "completed p 1", "verified"}));
    // Delivery marks a record and does not remove it, so a later report of the same purchase can
    // still be recognised.
    EXPECT_EQ(mManager->GetStorage().GetRecords().GetSize(), 2);
}

TEST_F(StoreManagerTest, RestoredPurchasesAreKeptAndReportedOnlyForVerifiedProducts)
{
    Make();
    mStore->Verify("p");
    const CPurchaseInfo a = Info("a", "1");
    const CPurchaseInfo b = Info("b", "2");
    EXPECT_TRUE(mStore->listener->OnPurchaseRestored(mStore->GetProductById("p"), &a));
    // The result tells that the purchase was kept, not that anyone was told: q gives true as well,
    // though no event follows.
    EXPECT_TRUE(mStore->listener->OnPurchaseRestored(mStore->GetProductById("q"), &b));
    EXPECT_EQ(mListener.events, std::vector<std::string>{"restored p 1"});
    EXPECT_EQ(mManager->GetStorage().GetRecords().GetSize(), 2);
}

TEST_F(StoreManagerTest, DestructionUnregistersAndFreesTheStore)
{
    Make();
    bool destroyed = false;
    mStore->destroyed = &destroyed;
    // Deletes the store together with the manager, so mStore must not be used after this.
    mManager.reset();
    EXPECT_TRUE(destroyed);
}
} // namespace
