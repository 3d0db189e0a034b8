// The store service over the real purchase path: the Linux store stand-in, the store layer with its
// purchase file, the backend client's product and virtual-currency managers against the fake
// backend on the loopback server, and the game-services library's boosters and locks.

#include "BackendServiceHost.h"
#include "BrantisBackend/Context.h"
#include "BrantisBackend/Provider/TransactionIdProvider.h"
#include "Orvask/Backend/StoreService.h"
#include "core/CIosStoreAdapter.h"
#include "core/CLogCapture.h"
#include "core/CProduct.h"
#include "core/CPurchaseInfo.h"
#include "core/CPurchaseStorage.h"
#include "core/CStoreManager.h"
#include "core/CTimer.h"
#include "morvane/AppProductApi.h"
#include "morvane/ProductManager.h"
#include "morvane/VirtualCurrencyManager.h"
#include "platform/CFakeStoreControl.h"
#include "platform/CPlatformFolders.h"
#include "platform/StoreHandler.h"
#include "testsupport/FakeProductServices.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <thread>

#include <string>
#include <tuple>
#include <vector>

namespace
{
using namespace OrvaskServiceTest;
using BrantisBackend::Model::GameBooster;
using BrantisBackend::Model::GameProduct;
using BrantisBackend::Model::GameProductPackage;
using Orvask::Backend::StoreService;
using Result = Morvane::IPurchaseListener::SPurchaseResult;

// The package types tie a store product to what the backend delivers. Some checks spell them out
// as text, such as "8001" in a call's parameters, so a change here has to be made there too.
constexpr int kSmallGold = 8001;
constexpr int kLargeGold = 8002;
constexpr int kBoosterPackage = 8150;
// Also written as a number in the omniverse texts given to Start, in the list of booster ids and
// in the lock; the three have to agree.
constexpr long long kBoosterItem = 9154;
constexpr long long kOtherBoosterItem = 9159;

// The stand-in's reachability: tests report changes themselves.
class CNetwork : public BrantisBackend::Manager::INetworkManager
{
public:
    void Update() override {}
    bool InternetConnectionAvailable() const override { return true; }
    void AddListener(BrantisBackend::Manager::INetworkManagerListener* listener) override { listeners.push_back(listener); }
    void RemoveListener(BrantisBackend::Manager::INetworkManagerListener* listener) override
    {
        // Removes each entry equal to the listener, so one that was added twice is gone after one
        // call.
        listeners.erase(std::remove(listeners.begin(), listeners.end(), listener), listeners.end());
    }
    std::vector<BrantisBackend::Manager::INetworkManagerListener*> listeners;
};

// Writes each call down as a short text, so one vector comparison checks the kind, the outcome,
// the order and the number of calls.
class CStoreListener : public Orvask::Backend::IStoreService::IListener
{
public:
    void OnProductListRefreshed(bool success) override { events.push_back(success ? "list ok" : "list failed"); }
    void OnBalanceRefreshed(bool success) override { events.push_back(success ? "balance ok" : "balance failed"); }
    std::vector<std::string> events;
};

Morvane::SProductDefinition Definition(const char* id, int package)
{
    Morvane::SProductDefinition definition;
    definition.mProductId = id;
    definition.mProductPackageType = package;
    // An arbitrary value, different from the 100 that a definition built from the backend's answer
    // carries, so a test can tell the two apart.
    definition.mValue1 = 7;
    return definition;
}

// The same ids as in the store's catalogue and in the package definitions below. An id missing
// from one of them would break the path from payment to package.
const char* const kStoreIds[] = {"gold.1", "gold.2"};

// Splits what lasts from what a restart replaces. The fakes, the proxies, the clock and the home
// folder live as long as the test; the two managers and the service are rebuilt by Restart. What a
// rebuilt service knows therefore comes from the files, the fakes or the parts handed to it, which
// is how the tests imitate a game that was stopped.
class StoreServiceTest : public CServiceHost
{
protected:
    StoreServiceTest()
    {
        mProductService.Install(mBackend);
        // Restart hands the same value to the virtual currency manager, so the client and the fake
        // service work with one key.
        mCurrency.secret = "test-secret-0016";
        // The starting balance of 50 hard and 7 soft differs from the 0 and 0 of a new state file,
        // so a test can see that a refresh took place.
        mCurrency.hard = 50;
        mCurrency.soft = 7;
        mCurrency.Install(mBackend);
        // Once the services are installed, the tests touch their data through Locked, because the
        // fake backend uses the same data to answer calls.
        mBackend.Locked(
            [&]
            {
                mProductService.deliveries[kSmallGold] = {9001};
                mProductService.deliveries[kBoosterPackage] = {kBoosterItem};
            });
        CFakeStoreControl::Reset();
        // Points the platform's home at the test's own folder, the one mHome is built over, before
        // a store layer exists that could write its purchase file.
        CPlatformFolders::SetHomeFolder(mFolder.Path().c_str());
        StoreHandler::SetLocale("en_US");
        // The prices come back in the store reports as cents: 0.99 as 99 and 2.99 as 299.
        StoreHandler::SetCatalogue({{"gold.1", "Pouch", "10 gold", 0.99}, {"gold.2", "Sack", "32 gold", 2.99}});
        // A session key and a user id make the user signed in. The signed-out test empties the key
        // again, and the id 1001 shows up in the parameters of a gold purchase.
        mRpc.mSessionKey = "key-1001";
        mUser.mId = 1001;
        mProductApi = std::make_unique<Morvane::AppProductApi>(mInit);
        // This pairing decides which package a paid store product is reported as: gold.1 as 8001
        // and gold.2 as 8002.
        mDefinitions.PushBack(Definition("gold.1", kSmallGold));
        mDefinitions.PushBack(Definition("gold.2", kLargeGold));
        mDefinitionsProvider = std::make_unique<BrantisBackend::Provider::ProductDefinitionsProvider>(mDefinitions);
        // The store layer has a definition type of its own, without a package, so the ids are
        // listed a second time for it.
        for (const char* id : kStoreIds)
        {
            SProductDefinition definition;
            definition.mProductId = id;
            definition.mConsumable = true;
            mStoreDefinitions.PushBack(definition);
        }
        // Both requesters watch the same types. A test can then show that an answer reached one of
        // them and also that it did not reach the other.
        for (auto* recorder : {mAnswers.get(), mOtherAnswers.get()})
        {
            recorder->Watch<Msg::PurchaseResult>("purchase");
            recorder->Watch<Msg::GamePurchaseResult>("game purchase");
            recorder->Watch<Msg::BalanceUpdated>("balance");
            recorder->Watch<Msg::StorePrepared>("prepared");
            recorder->Watch<Msg::ProductListRefreshed>("list refreshed");
            recorder->Watch<BrantisBackend::Model::ProductList>("list");
            recorder->Watch<Msg::PurchaseRestored>("restored");
            recorder->Watch<Msg::RestoreFinished>("restore finished");
        }
        mBroadcast->Watch<Msg::ActivityStateChanged>("activity");
        // The balance is watched here as well as at the requesters, so a broadcast and a directed
        // answer can be counted apart.
        mBroadcast->Watch<Msg::BalanceUpdated>("balance");
        mBroadcast->Watch<Msg::GameBoosterUnlocked>("booster unlocked");
    }
    ~StoreServiceTest() override
    {
        // The service and the managers hold plain pointers into this fixture, so they go first.
        // The product manager in particular was given mProductApi, which is released on the next
        // line.
        Stop();
        mProductApi.reset();
        CFakeStoreControl::Reset();
        CPlatformFolders::ResetToDefaults();
    }

    // The library's managers over the omniverse, then the backend client's and the service.
    void Start(const std::string& omniverse = R"({"boosterIds": [9154, 9159],
                 "lock": {"1": ["starlock", {}, [], [{"booster": 9154}]]}})")
    {
        // Comes before Restart, which takes the plain pointers of the boosters and locks for the
        // service.
        Make(omniverse);
        Restart();
    }
    // A new process over the same files.
    void Restart()
    {
        // The old service has to be gone before a new one works on the same files and proxies. On
        // the first start the pointers are empty and this does nothing.
        Stop();
        CVector<Morvane::CProductPackage> builtIn;
        // The manager gets the same refresh and purchase proxies as the service does below. They
        // are the way an answer travels: the manager tells the proxy, and the service hears it
        // there.
        mProducts = std::make_unique<Morvane::CProductManager>(
            &mRefreshProxy, &mPurchaseProxy, mOfflineProxy, builtIn, mProductApi.get(), mRpc, mPersistence,
            mProviders, mUser, mProviders, mClock, mTransactionIds, false);
        mVirtualCurrency = std::make_unique<Morvane::CVirtualCurrencyManager>(
            &mCurrencyProxy, mUser, mProviders, mRpc, mInit, mPersistence, mCurrency.secret.c_str());
        // The parts are plain pointers and the fixture keeps ownership. Whatever is listed here
        // has to outlive the service, which Stop ensures for the two managers.
        Orvask::Backend::StoreServiceParts parts;
        parts.rpc = &mRpc;
        parts.apiInit = &mInit;
        parts.productDefinitions = mDefinitionsProvider.get();
        parts.mediator = mMediator.get();
        parts.network = &mNetwork;
        parts.products = mProducts.get();
        parts.virtualCurrency = mVirtualCurrency.get();
        parts.boosters = mBoosters.get();
        parts.locks = mLocks.get();
        parts.time = &mClock;
        parts.connection = &mConnection;
        parts.coreUserIds = &mUser;
        parts.installIds = &mProviders;
        parts.signInSources = &mProviders;
        parts.transactionIds = &mTransactionIds;
        parts.fileSystem = &mHome;
        parts.productListRefreshProxy = &mRefreshProxy;
        parts.purchaseProxy = &mPurchaseProxy;
        parts.virtualCurrencyProxy = &mCurrencyProxy;
        parts.boosterProxy = &mBoosterProxy;
        parts.offlineTransactionProxy = &mOfflineProxy;
        parts.connectionProxy = &mConnectionProxy;
        parts.persistence = &mPersistence;
        mService = std::make_unique<StoreService>(parts);
    }
    void Stop()
    {
        // The service goes first, because it holds pointers to both managers.
        mService.reset();
        mVirtualCurrency.reset();
        mProducts.reset();
    }
    // The game's start: the store with the two gold packages, the product list verified.
    void StartStore(bool backendIds = false)
    {
        // With false the store is defined by the two definitions passed in. With true the service
        // asks the backend for the product ids, which needs handlers for those calls to be
        // installed beforehand.
        mService->InitializeStore(mStoreDefinitions, "key", backendIds);
        ASSERT_TRUE(Frames([&] { return mService->IsProductListVerified(); })) << "the product list";
    }
    void Frame()
    {
        CTimer timer;
        // A fixed step of a sixtieth of a second. Waits counted in seconds follow mClock instead,
        // which the tests move by hand, so running more frames does not bring a timeout closer.
        timer.delta = 1.0f / 60.0f;
        // The service steps before the product manager, and messages are delivered last, so an
        // answer posted during this frame can be read by the test right after it.
        mService->Update(timer);
        mProducts->Update();
        Pump();
        Deliver();
    }
    bool Frames(const std::function<bool()>& done)
    {
        return PumpUntil(
            [&]
            {
                // A whole frame runs before the condition is asked, so a condition may rely on
                // what that frame delivered.
                Frame();
                return done();
            });
    }
    // Gives the loopback backend real time as well as frames: 20 frames with 2 ms of sleep each
    // take at least 40 ms. Used mostly before a check that something did not happen or did not
    // happen twice, where there is no condition to wait for.
    void IdleFrames(int count = 20)
    {
        for (int i = 0; i < count; ++i)
        {
            Frame();
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
    }
    size_t Calls(const char* method) const { return mBackend.Calls(method).size(); }
    std::string StateFile() const { return ReadUserFile(StoreService::kStateFileName, 0); }
    const Msg::PurchaseResult& LastResult() const { return mAnswers->Last<Msg::PurchaseResult>(); }
    // Turns a result into {package type, result, purchase kind, transaction id} for one
    // comparison. A null id becomes the text "(null)", since a std::string must not be built from
    // a null pointer, and it stays distinct from an empty id.
    std::tuple<int, int, int, std::string> ResultOf(const Msg::PurchaseResult& result) const
    {
        return {static_cast<int>(result.productPackageType), result.result, result.purchaseKind,
                result.pendingPurchaseId.GetText() != nullptr ? result.pendingPurchaseId.GetText() : "(null)"};
    }
    // The game's catalogue: the booster product and its package, one booster of it.
    void RegisterBoosterCatalogue()
    {
        // The three registrations form a chain: booster 5 names product 3, which is item 9154, and
        // package 3, which is the backend's package 8150. The product has to come before the
        // booster, whose registration is refused without it.
        mService->RegisterGameProduct(GameProduct{3, static_cast<int>(kBoosterItem)});
        GameProductPackage package;
        package.mPackageType = 3;
        package.mPackageNumber = kBoosterPackage;
        mService->RegisterGameProductPackage(package);
        GameBooster booster;
        booster.mGameBoosterId = 5;
        booster.mGameProductId = 3;
        booster.mGameProductPackageId = 3;
        ASSERT_TRUE(mService->RegisterGameBooster(booster));
    }

    TestSupport::CFakeProductService mProductService;
    TestSupport::CFakeVirtualCurrencyService mCurrency;
    BrantisBackend::ListenerProxy::ProductListRefreshListenerProxy mRefreshProxy;
    BrantisBackend::ListenerProxy::PurchaseListenerProxy mPurchaseProxy;
    BrantisBackend::ListenerProxy::VirtualCurrencyManagerListenerProxy mCurrencyProxy;
    BrantisBackend::ListenerProxy::VirtualCurrencyOfflineTransactionHandlerProxy mOfflineProxy;
    // Built over the fixture's clock. Tests that need a second, different transaction id move
    // mClock before the next purchase.
    BrantisBackend::Provider::TransactionIdProvider mTransactionIds{mProviders, mClock};
    std::unique_ptr<Morvane::AppProductApi> mProductApi;
    CVector<Morvane::SProductDefinition> mDefinitions;
    std::unique_ptr<BrantisBackend::Provider::ProductDefinitionsProvider> mDefinitionsProvider;
    // For the store layer, while mDefinitions above carries the package types for the backend
    // side.
    CVector<SProductDefinition> mStoreDefinitions;
    CNetwork mNetwork;
    CConnection mConnection;
    CHome mHome{mFolder.Path()};
    // These three are what Stop releases and Restart builds anew; the service is declared last
    // because it points to the other two.
    std::unique_ptr<Morvane::CProductManager> mProducts;
    std::unique_ptr<Morvane::CVirtualCurrencyManager> mVirtualCurrency;
    std::unique_ptr<StoreService> mService;
};

TEST_F(StoreServiceTest, AGoldPackageGoesFromThePurchaseFileToTheBackendAndBackWithTheBalance)
{
    Start();
    StartStore();
    CStoreListener listener;
    mService->AddListener(&listener);
    mService->AddListener(&listener);
    // Raised above the starting 50, so a balance of 60 proves that the service asked the backend
    // again after the purchase.
    mBackend.Locked([&] { mCurrency.hard = 60; });
    TakeActivity();

    ASSERT_TRUE(mService->Purchase(Definition("gold.1", kSmallGold), "Map,,3,", mRequester.GetId()));
    ASSERT_TRUE(Frames([&] { return mAnswers->Count<Msg::PurchaseResult>() == 1; }));
    // The balance is waited for on its own, since it does not have to arrive in the same frame as
    // the purchase's answer.
    ASSERT_TRUE(Frames([&] { return mBroadcast->Count<Msg::BalanceUpdated>() >= 1; }));
    // Leaves time for a second report to turn up before the calls are counted.
    IdleFrames();

    // The record on disk, then the store report with the price in cents and the call's placement.
    const CPurchaseStorage& storage = mService->GetStoreManager()->GetStorage();
    ASSERT_EQ(storage.GetRecords().GetSize(), 1);
    EXPECT_STREQ(storage.GetRecords()[0].productId.GetText(), "gold.1");
    EXPECT_TRUE(storage.GetRecords()[0].isDelivered);
    const std::vector<TestSupport::SRpcCall> calls = mBackend.Calls("AppProductApi.purchasedInStore3");
    ASSERT_EQ(calls.size(), 1u);
    const std::vector<std::string> params = calls[0].Params();
    // Parameters are compared as raw JSON: the number stands bare, while strings such as the
    // placement and the transaction id keep their quotes.
    EXPECT_EQ(params[0], "8001");
    EXPECT_NE(params[1].find("\"productId\":\"gold.1\""), std::string::npos) << params[1];
    EXPECT_NE(params[1].find("\"cents\":99,\"currency\":\"USD\""), std::string::npos) << params[1];
    EXPECT_EQ(params[4], "\"Map,,3,\"");
    // The test has not moved mClock, and asking the provider again gives the id that the report
    // carried.
    const std::string transaction = mTransactionIds.GetTransactionId();
    EXPECT_EQ(params[2], "\"" + transaction + "\"");

    // {type, success, bought with money, the transaction}; the gold package has no game package.
    EXPECT_EQ(ResultOf(LastResult()), std::make_tuple(kSmallGold, 0, 1, transaction));
    EXPECT_EQ(mAnswers->Count<Msg::GamePurchaseResult>(), 0);
    EXPECT_EQ(mBroadcast->Last<Msg::BalanceUpdated>().hardCurrency, 60);
    EXPECT_EQ(mService->GetBalance().hardCurrency, 60);
    EXPECT_NE(StateFile().find("\"hardCurrency\":60"), std::string::npos) << StateFile();
    // Added twice, told once per refresh.
    EXPECT_EQ(listener.events, std::vector<std::string>(mBroadcast->All<Msg::BalanceUpdated>().size(), "balance ok"));
    // The listener is a local variable and the service outlives it, so it has to be taken off
    // before the test returns.
    mService->RemoveListener(&listener);
}

TEST_F(StoreServiceTest, APackageInAGamePackageAlsoAnswersTheGamePurchaseResult)
{
    Start();
    StartStore();
    GameProductPackage package;
    package.mPackageType = 40;
    package.mPackageNumber = kSmallGold;
    // The link is the package number: 8001 is what gold.1 is reported as, so the game's answer
    // names package type 40.
    mService->RegisterGameProductPackage(package);
    ASSERT_TRUE(mService->Purchase(Definition("gold.1", kSmallGold), "Map,,3,", mRequester.GetId()));
    ASSERT_TRUE(Frames([&] { return mAnswers->Count<Msg::GamePurchaseResult>() == 1; }));
    const Msg::GamePurchaseResult& game = mAnswers->Last<Msg::GamePurchaseResult>();
    EXPECT_EQ(game.result, 0);
    EXPECT_EQ(game.gameProductPackageId, 40);
    // Both answers carry the same id, so the game can match them to one purchase.
    EXPECT_STREQ(game.pendingPurchaseId.GetText(), LastResult().pendingPurchaseId.GetText());
}

TEST_F(StoreServiceTest, APurchaseApprovedWhileTheGameWasStoppedIsDeliveredOnceWithTheShopPlacementAndNoNewPayment)
{
    Start();
    StartStore();
    // The payment waits for approval; it is approved and the game stops before it hears of it: the
    // platform holds the paid transaction.
    CFakeStoreControl::NextPaymentDeferred();
    ASSERT_TRUE(mService->Purchase(Definition("gold.2", kLargeGold), "Pre,,9,17", mRequester.GetId()));
    // Looked up again at each call, because Restart replaces the service and with it the store; a
    // kept handler would belong to the stopped run.
    auto handler = [&] { return static_cast<CIosStoreAdapter*>(mService->GetStore())->GetIosStore().GetPlatformHandler(); };
    ASSERT_TRUE(Frames([&] { return CFakeStoreControl::GetQueuedTransactionCount(*handler()) == 1; }));
    IdleFrames(5);
    // No frame runs between the approval and the restart, so the first run has no chance to handle
    // it.
    ASSERT_TRUE(CFakeStoreControl::DecideDeferred(*handler(), true, 0));
    Restart();

    // The next start: the transaction is kept until the list is verified, then delivered once with
    // the types of its own product and the shop's placement.
    StartStore();
    // Waits for the backend's own list of purchases rather than for an answer, since the new run
    // has no requester to answer.
    ASSERT_TRUE(Frames([&] { return mBackend.Locked([&] { return mProductService.purchased.size(); }) == 1; }));
    IdleFrames();
    const std::vector<TestSupport::SRpcCall> calls = mBackend.Calls("AppProductApi.purchasedInStore3");
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].Params()[0], "8002");
    // The placement "Pre,,9,17" was given to the stopped run and is not what the next one reports.
    EXPECT_EQ(calls[0].Params()[4], "\"HCShop\"");
    EXPECT_NE(calls[0].Params()[1].find("\"cents\":299"), std::string::npos);
    const CPurchaseStorage& storage = mService->GetStoreManager()->GetStorage();
    ASSERT_EQ(storage.GetRecords().GetSize(), 1) << "no second payment";
    EXPECT_TRUE(storage.GetRecords()[0].isDelivered);
    // An empty queue shows that the transaction was finished with the platform, which would
    // otherwise present it again.
    EXPECT_EQ(CFakeStoreControl::GetQueuedTransactionCount(*handler()), 0);
    EXPECT_EQ(mAnswers->Count<Msg::PurchaseResult>(), 0) << "the requester of the stopped run is gone";

    // A later start delivers nothing again.
    Restart();
    StartStore();
    // Twice the usual idle time, as nothing marks the moment at which a repeated delivery would
    // have come.
    IdleFrames(40);
    EXPECT_EQ(Calls("AppProductApi.purchasedInStore3"), 1u);
}

TEST_F(StoreServiceTest, AReportCutOffByAStopReachesTheBackendOnceAtTheNextStart)
{
    Start();
    StartStore();
    mBackend.SetOffline(true);
    ASSERT_TRUE(mService->Purchase(Definition("gold.1", kSmallGold), "Map,,3,", mRequester.GetId()));
    // Both halves have to be there before the stop: the report waiting in the product manager and
    // the record in the purchase file. Restarting earlier would test a different case.
    ASSERT_TRUE(Frames([&] { return mProducts->HasPendingStorePurchase() && mService->GetStoreManager()->GetStorage().GetRecords().GetSize() == 1; }));
    Restart();
    // Back online only after the restart, so the report that arrives must come from the second
    // run.
    mBackend.SetOffline(false);
    StartStore();
    ASSERT_TRUE(Frames([&] { return !mProducts->HasPendingStorePurchase(); }));
    IdleFrames();
    // The exact list shows that the kept report and the stored record together led to one
    // purchase, not two.
    EXPECT_EQ(mBackend.Locked([&] { return mProductService.purchased; }), std::vector<int>{kSmallGold});
}

TEST_F(StoreServiceTest, BackendStatusesBecomeTheGamesResultsAndAFailedOrMalformedAnswerIsNeverASuccess)
{
    Start();
    StartStore();
    GameProductPackage package;
    package.mPackageType = 3;
    package.mPackageNumber = kBoosterPackage;
    mService->RegisterGameProductPackage(package);
    const auto booster = static_cast<Morvane::ProductPackageType>(kBoosterPackage);

    // Through the fake backend: "ok" 0, "not_enough_money" 1, another status 3, an error element 3.
    for (const auto& row : std::vector<std::pair<std::string, int>>{
             {"ok", 0}, {"not_enough_money", 1}, {"declined", 3}, {"", 3}})
    {
        const std::string status = row.first;
        const int expected = row.second;
        // Cleared for each row, so a count of 1 means this row's answer and not one left from the
        // row before.
        mAnswers->Clear();
        mBackend.Locked([&] { mProductService.statuses = {status}; });
        mService->PurchaseWithHardCurrency(booster, "In,,4,", mRequester.GetId());
        ASSERT_TRUE(Frames([&] { return mAnswers->Count<Msg::GamePurchaseResult>() == 1; })) << status;
        EXPECT_EQ(std::get<1>(ResultOf(LastResult())), expected) << status;
        // The kind is 0 for a purchase with gold; the tests that pay with money see 1.
        EXPECT_EQ(std::get<2>(ResultOf(LastResult())), 0) << "bought with gold";
        EXPECT_EQ(mAnswers->Last<Msg::GamePurchaseResult>().result, expected) << status;
    }
    EXPECT_EQ(mBackend.Calls("AppProductApi.purchaseFromVelk3").back().Params()[1], "\"VHC\"");
    // The user id set up by the fixture.
    EXPECT_EQ(mBackend.Calls("AppProductApi.purchaseFromVelk3").back().Params()[3], "1001");
    mAnswers->Clear();
    TestSupport::SFaultPlan malformed;
    // Here the fault is injected into the call itself instead of being a status of the product
    // service. The game still gets 3, the same as for an unknown status.
    malformed.scripted = {TestSupport::EFault::ErrorElement};
    mBackend.SetFaultPlan("AppProductApi.purchaseFromVelk3", malformed);
    mService->PurchaseWithHardCurrency(booster, "In,,4,", mRequester.GetId());
    ASSERT_TRUE(Frames([&] { return mAnswers->Count<Msg::PurchaseResult>() == 1; }));
    EXPECT_EQ(LastResult().result, 3);

    // The statuses the backend client reports otherwise (already queued, not possible offline, no
    // answer, and one it does not know), as its purchase listener hears them.
    for (const auto& row : std::vector<std::pair<int, int>>{{0, 0}, {1, 1}, {2, 4}, {3, 6}, {4, 5}, {7, 3}})
    {
        const int status = row.first;
        const int expected = row.second;
        // Not stepped: the product manager's own answer does not come between.
        mService->PurchaseWithHardCurrency(static_cast<Morvane::ProductPackageType>(kLargeGold + 100), "",
                                           mRequester.GetId());
        Deliver();
        mAnswers->Clear();
        // Speaks to the proxy in the manager's place, which allows statuses that the fake backend
        // does not produce.
        mPurchaseProxy.OnPurchaseComplete(Result(static_cast<Morvane::IPurchaseListener::EPurchaseStatus>(status),
                                                 static_cast<Morvane::ProductPackageType>(kLargeGold + 100),
                                                 CVector<long long>(), nullptr, "t-1", false));
        Deliver();
        ASSERT_EQ(mAnswers->Count<Msg::PurchaseResult>(), 1) << status;
        EXPECT_EQ(LastResult().result, expected) << status;
    }
}

TEST_F(StoreServiceTest, ACancelledOrFailedPaymentAnswersAtOnceAndAnUnknownProductIsRefused)
{
    Start();
    StartStore();
    TakeActivity();
    CFakeStoreControl::NextPaymentCancelled();
    ASSERT_TRUE(mService->Purchase(Definition("gold.1", kSmallGold), "Map,,3,", mRequester.GetId()));
    ASSERT_TRUE(Frames([&] { return mAnswers->Count<Msg::PurchaseResult>() == 1; }));
    // A cancelled payment gives 7. There is no transaction, so the id is null, and the kind is 1
    // because money was meant to be used.
    EXPECT_EQ(ResultOf(LastResult()), std::make_tuple(kSmallGold, 7, 1, std::string("(null)")));
    EXPECT_EQ(TakeActivity(), (std::vector<int>{3, 0}));

    CFakeStoreControl::NextPaymentFails(5);
    ASSERT_TRUE(mService->Purchase(Definition("gold.2", kLargeGold), "Map,,3,", mRequester.GetId()));
    ASSERT_TRUE(Frames([&] { return mAnswers->Count<Msg::PurchaseResult>() == 2; }));
    // The store's own error number 5 is not passed on; a failed payment is 3, as a failed backend
    // purchase is.
    EXPECT_EQ(ResultOf(LastResult()), std::make_tuple(kLargeGold, 3, 1, std::string("(null)")));

    // The refusal is told by the return value alone. No message follows, so the count below stays
    // at the 2 answers from before.
    EXPECT_FALSE(mService->Purchase(Definition("gold.404", kSmallGold), "Map,,3,", mRequester.GetId()));
    IdleFrames();
    EXPECT_EQ(mAnswers->Count<Msg::PurchaseResult>(), 2);
    EXPECT_EQ(Calls("AppProductApi.purchasedInStore3"), 0u);
}

TEST_F(StoreServiceTest, ACompletionOfAnotherProductTakesItsOwnTypesAndLeavesTheWaitingPurchaseAlone)
{
    Start();
    StartStore();
    // Keeps the report of gold.1 waiting, so that both purchases are open at the same time.
    mBackend.SetOffline(true);
    ASSERT_TRUE(mService->Purchase(Definition("gold.1", kSmallGold), "Map,,3,", mRequester.GetId()));
    ASSERT_TRUE(Frames([&] { return mProducts->HasPendingStorePurchase(); }));
    // A transaction of the other product turns up (approved elsewhere) while gold.1 waits.
    CProduct other = *mService->GetProduct("gold.2");
    CPurchaseInfo info;
    info.mReceipt = "receipt-other";
    info.mTransactionId = "other-1";
    // Moves the clock so that this purchase gets a transaction id of its own; the check for
    // repeated receipts below depends on it.
    mClock.mSecs += 1;
    // Called directly, as the store does on a completed payment, without a Purchase of gold.2
    // before it. The service must not take it for the waiting gold.1.
    mService->OnPurchaseCompleted(&other, &info);
    mBackend.SetOffline(false);
    ASSERT_TRUE(Frames(
        [&]
        {
            mClock.mSecs += 60; // past the retries' waits
            return mBackend.Locked([&] { return mProductService.purchased.size(); }) == 2;
        }))
        << mBackend.Locked([&] { return mProductService.purchased.size(); });
    ASSERT_TRUE(Frames([&] { return mAnswers->Count<Msg::PurchaseResult>() == 1; }));
    IdleFrames();
    std::vector<std::pair<std::string, std::string>> sent;
    for (const TestSupport::SRpcCall& call : mBackend.Delivered())
        if (call.method == "AppProductApi.purchasedInStore3")
            sent.emplace_back(call.Params()[0], call.Params()[4]);
    // Sorted because the order in which the two waiting reports get through is not part of the
    // check.
    std::sort(sent.begin(), sent.end());
    // Each report keeps its own pair: the waiting purchase has the placement it was given, and the
    // one the game did not start has the shop's.
    EXPECT_EQ(sent, (std::vector<std::pair<std::string, std::string>>{{"8001", "\"Map,,3,\""}, {"8002", "\"HCShop\""}}));
    EXPECT_EQ(mBackend.Locked([&] { return mProductService.repeatedReceipts; }), 0) << "each with its own id";
    // Only the answer of gold.1 reached the requester.
    EXPECT_EQ(mAnswers->Count<Msg::PurchaseResult>(), 1);
    EXPECT_EQ(static_cast<int>(LastResult().productPackageType), kSmallGold);

    // A product without a currency code still goes to the backend, with an empty one.
    CProduct bare = other;
    // The cast picks the text type's assignment from a character pointer, so the code really
    // becomes null and not an empty text.
    bare.mCurrencyCode = static_cast<const char*>(nullptr);
    info.mReceipt = "receipt-bare";
    info.mTransactionId = "bare-1";
    mClock.mSecs += 1;
    mService->OnPurchaseCompleted(&bare, &info);
    std::string payload;
    ASSERT_TRUE(Frames(
        [&]
        {
            // Found by its receipt, since the list of calls also holds the reports of the two
            // purchases before.
            for (const TestSupport::SRpcCall& call : mBackend.Calls("AppProductApi.purchasedInStore3"))
                if (call.Params()[1].find("receipt-bare") != std::string::npos)
                    payload = call.Params()[1];
            return !payload.empty();
        }));
    EXPECT_NE(payload.find("\"currency\":\"\""), std::string::npos) << payload;
}

TEST_F(StoreServiceTest, PreparingWhileDisconnectedConnectsAndTimesOutOnlyAfterMoreThanFiveWholeSeconds)
{
    Start();
    mConnection.connected = false;
    // Preparing without a connection asks for one and leaves the requester waiting; the answer
    // comes once the list is ready or the time is over.
    mService->PrepareStore(mRequester.GetId());
    EXPECT_EQ(mConnection.connects, 1);
    IdleFrames(5);
    // The limit is strict: at 5 seconds there is no answer yet, and at 6 there is one.
    mClock.mSecs += 5;
    IdleFrames(5);
    EXPECT_EQ(mAnswers->Count<Msg::StorePrepared>(), 0) << "5 seconds are not more than 5";
    mClock.mSecs += 1;
    Frame();
    Deliver();
    ASSERT_EQ(mAnswers->Count<Msg::StorePrepared>(), 1);
    EXPECT_TRUE(mAnswers->Last<Msg::StorePrepared>().timedOut);

    // Connected with a verified list: at once, not timed out.
    mConnection.connected = true;
    // The flag answers those who ask for the state, while the proxy tells those who listen for a
    // change; the test sets both so that they agree.
    mConnectionProxy.OnConnectionStateChange(Morvane::IVelkConnectionManager::IVelkConnectionListener::ConnectedOstrel);
    StartStore();
    mService->PrepareStore(mRequester.GetId());
    // No frame is needed in between: the answer is posted during the call and just has to be
    // delivered.
    Deliver();
    ASSERT_EQ(mAnswers->Count<Msg::StorePrepared>(), 2);
    EXPECT_FALSE(mAnswers->Last<Msg::StorePrepared>().timedOut);
    EXPECT_EQ(mService->GetState(), 2);
}

TEST_F(StoreServiceTest, BalanceRefreshesGoToTheFirstRequesterAndAnUnchangedBalanceLeavesTheFileAlone)
{
    Start();
    EXPECT_EQ(StateFile(), "{\"version\":1,\"softCurrency\":0,\"hardCurrency\":0}") << "written at the first start";
    mService->RefreshBalance(mRequester.GetId());
    // A second request while the first is still open, with 0 for no requester. It must neither
    // replace the first requester nor bring a second answer.
    mService->RefreshBalance(0);
    ASSERT_TRUE(Frames([&] { return mAnswers->Count<Msg::BalanceUpdated>() == 1; }));
    IdleFrames();
    EXPECT_EQ(mAnswers->Count<Msg::BalanceUpdated>(), 1);
    EXPECT_EQ(mAnswers->Last<Msg::BalanceUpdated>().hardCurrency, 50);
    EXPECT_EQ(mAnswers->Last<Msg::BalanceUpdated>().softCurrency, 7);
    EXPECT_EQ(StateFile(), "{\"version\":1,\"softCurrency\":7,\"hardCurrency\":50}");

    // The same values again: the file is not written (a marker put in its place stays).
    ASSERT_TRUE(mPersistence.SaveText(StoreService::kStateFileName, "{\"version\":1,\"softCurrency\":7,\"hardCurrency\":50,\"m\":1}", 0, 0));
    mService->RefreshBalance(mOther.GetId());
    ASSERT_TRUE(Frames([&] { return mOtherAnswers->Count<Msg::BalanceUpdated>() == 1; }));
    EXPECT_NE(StateFile().find("\"m\":1"), std::string::npos);

    // Without a connection: the stored values at once, to the requester only.
    mConnection.connected = false;
    // Forgets the earlier refreshes, so the count of broadcasts and the activity checked below
    // belong to this one alone.
    mBroadcast->Clear();
    mService->RefreshBalance(mRequester.GetId());
    Deliver();
    // One from the first refresh and one from this. The answer comes without a frame, as no call
    // to the backend is involved.
    EXPECT_EQ(mAnswers->Count<Msg::BalanceUpdated>(), 2);
    EXPECT_EQ(mAnswers->Last<Msg::BalanceUpdated>().hardCurrency, 50);
    EXPECT_EQ(mBroadcast->Count<Msg::BalanceUpdated>(), 0);
    EXPECT_EQ(TakeActivity(), (std::vector<int>{1, 3, 0}));
}

TEST_F(StoreServiceTest, ADamagedStateFileIsSetAsideAndReadsZeroAndZero)
{
    // JSON cut off after a key. It is put there before Start, because the service reads its state
    // when it is built.
    ASSERT_TRUE(mPersistence.SaveText(StoreService::kStateFileName, "{\"hardCurrency\":", 0, 0));
    // Has to exist before Start, or the message about the damaged file would be missed.
    CLogCapture log;
    Start();
    EXPECT_EQ(mService->GetBalance().hardCurrency, 0);
    EXPECT_EQ(mService->GetBalance().softCurrency, 0);
    // The broken text is kept unchanged under another name and can still be looked at.
    EXPECT_EQ(ReadUserFile("OBS-store-service-state.dat.damaged", 0), "{\"hardCurrency\":");
    EXPECT_TRUE(log.Contains("OBS-store-service-state.dat was damaged"));
}

TEST_F(StoreServiceTest, ARestoreKeepsItsOwnRequesterBesideAWaitingPurchase)
{
    Start();
    StartStore();
    mBackend.SetOffline(true);
    ASSERT_TRUE(mService->Purchase(Definition("gold.1", kSmallGold), "Map,,3,", mRequester.GetId()));
    ASSERT_TRUE(Frames([&] { return mProducts->HasPendingStorePurchase(); }));
    // Asked for by the other entity while the purchase of the first is still open, so a single
    // shared requester would send one of the two answers to the wrong place.
    mService->RestorePurchases(mOther.GetId());
    ASSERT_TRUE(Frames([&] { return mOtherAnswers->Count<Msg::RestoreFinished>() == 1; }));
    EXPECT_EQ(mAnswers->Count<Msg::RestoreFinished>(), 0);
    mBackend.SetOffline(false);
    // The purchase's answer (announced as deferred while the backend was away) reaches its own
    // requester only.
    ASSERT_TRUE(Frames([&] { return mAnswers->Count<Msg::PurchaseResult>() == 1; }));
    EXPECT_EQ(static_cast<int>(LastResult().productPackageType), kSmallGold);
    // The opposite direction of the check above: the restore's requester does not hear of the
    // purchase.
    EXPECT_EQ(mOtherAnswers->Count<Msg::PurchaseResult>(), 0);
}

TEST_F(StoreServiceTest, ProductIdsFromTheBackendDefineTheStoreAndItsGoldPackages)
{
    // Offers just gold.2, although the fixture defines both products, so a store that still knew
    // gold.1 would have used the local list.
    mBackend.Handle("ProductConfigurationApi.getStoreProductBundleIds",
                    [](const TestSupport::SRpcCall&, const Json::CJsonNode&)
                    { return TestSupport::SRpcAnswer::Result("[\"gold.2\"]"); });
    std::vector<std::string> currencies;
    // Writes down the currency it is asked for. The package type 8077 differs from the fixture's
    // 8002 for the same product, which shows which source won.
    mBackend.Handle("ProductConfigurationApi.getProducts",
                    [&](const TestSupport::SRpcCall& call, const Json::CJsonNode&)
                    {
                        currencies.push_back(call.Params()[0]);
                        return TestSupport::SRpcAnswer::Result(
                            "[{\"bundleId\":\"gold.2\",\"productPackageType\":8077,\"paidGoldbars\":30}]");
                    });
    Start();
    StartStore(true);
    // A second wait, as the gold packages are a separate call that may be answered after the
    // store's list is verified.
    ASSERT_TRUE(Frames([&] { return mService->GetHardCurrencyDefinitions().GetSize() == 1; }));
    // One entry also means that the products were asked for once.
    EXPECT_EQ(mBackend.Locked([&] { return currencies; }), std::vector<std::string>{"\"USD\""});
    EXPECT_EQ(mService->GetProduct("gold.1"), nullptr) << "only the backend's ids";
    ASSERT_EQ(mService->GetMorvaneProductDefinitions().GetSize(), 1);
    EXPECT_EQ(mService->GetMorvaneProductDefinitions()[0].mProductPackageType, 8077);
    // Neither the 7 of the fixture's definitions nor the 30 gold bars of the answer.
    EXPECT_EQ(mService->GetMorvaneProductDefinitions()[0].mValue1, 100);
    // The provider handed to the service is changed too: it held two definitions and now holds the
    // backend's one.
    EXPECT_EQ(mDefinitionsProvider->GetProductDefinitions().GetSize(), 1);

    // A purchase of it is reported with the backend's package.
    ASSERT_TRUE(mService->Purchase(mService->GetMorvaneProductDefinitions()[0], "Map,,3,", mRequester.GetId()));
    ASSERT_TRUE(Frames([&] { return mAnswers->Count<Msg::PurchaseResult>() == 1; }));
    EXPECT_EQ(mBackend.Calls("AppProductApi.purchasedInStore3")[0].Params()[0], "8077");
}

TEST_F(StoreServiceTest, ProductListRefreshesAnswerTheRequesterWithTheListAndFailAtOnceWhenDisconnected)
{
    mBackend.Locked(
        [&]
        {
            // Package 8150 costs 19 and has a list price of 25. Its items 9001 and 9002 are
            // deliberately not the registered item 9154.
            mProductService.packagesJson =
                "[{\"productPackageTypeId\":8150,\"hardCurrencyPrice\":19,\"softCurrencyPrice\":0,"
                "\"listHardCurrencyPrice\":25,\"listSoftCurrencyPrice\":0,\"displayProducts\":["
                "{\"itemTypeId\":9001,\"hardCurrencyPrice\":0},{\"itemTypeId\":9002,\"hardCurrencyPrice\":0}]}]";
        });
    Start();
    mService->RegisterGameProduct(GameProduct{3, static_cast<int>(kBoosterItem)});
    GameProductPackage package;
    package.mPackageType = 3;
    package.mPackageNumber = kBoosterPackage;
    mService->RegisterGameProductPackage(package);
    // Throws away the activity recorded up to here, so the next check sees this refresh alone.
    TakeActivity();
    mService->RefreshProductList(mRequester.GetId());
    ASSERT_TRUE(Frames([&] { return mAnswers->Count<BrantisBackend::Model::ProductList>() == 1; }));
    EXPECT_FALSE(mAnswers->Last<Msg::ProductListRefreshed>().failed);
    ASSERT_EQ(mAnswers->Last<BrantisBackend::Model::ProductList>().packages.GetSize(), 1);
    // A refresh that works goes through 1, 2 and 0; the disconnected one further down goes through
    // 1, 3 and 0.
    EXPECT_EQ(TakeActivity(), (std::vector<int>{1, 2, 0}));
    // Items that match no game product: the prices are copied, no products.
    GameProductPackage read;
    mService->GetGameProductPackage(3, read);
    // The backend's prices end up in the package the game registered, found through its number
    // 8150 and read back by its type 3.
    EXPECT_EQ(read.mPrice, 19u);
    EXPECT_EQ(read.mRegularPrice, 25u);
    EXPECT_EQ(read.mProducts.GetSize(), 0);

    mConnection.connected = false;
    mService->RefreshProductList(mRequester.GetId());
    // Delivered without a frame: when disconnected, the failure is posted during the call.
    Deliver();
    EXPECT_TRUE(mAnswers->Last<Msg::ProductListRefreshed>().failed);
    EXPECT_EQ(TakeActivity(), (std::vector<int>{1, 3, 0}));
}

TEST_F(StoreServiceTest, BoosterAmountsAreSpentOnlyWhenHeldAndAnUnlockIsBroadcast)
{
    Start(R"({"boosterIds": [9154, 9159], "lock": {"1": ["starlock", {"stars": 1}, [{"starlevel": 1}], [{"booster": 9154}]]},
              "starlevel": {"1": [10]}})");
    // Registered before its product: refused.
    GameBooster early;
    early.mGameBoosterId = 5;
    early.mGameProductId = 3;
    EXPECT_FALSE(mService->RegisterGameBooster(early));
    RegisterBoosterCatalogue();
    mBroadcast->Clear();

    // The level opens the lock: the booster unlocks and the game hears of it.
    mStarLevels->UpdateLevel(1, 20, -1);
    ASSERT_TRUE(Frames([&] { return mBroadcast->Count<Msg::GameBoosterUnlocked>() == 1; }));
    // The message carries the game's booster id 5, not the library's item 9154.
    EXPECT_EQ(mBroadcast->Last<Msg::GameBoosterUnlocked>().boosterId, 5);
    CVector<Tessun::AppBoosterDto*> unlocked;
    mService->GetUnlockedBoosters(unlocked);
    ASSERT_EQ(unlocked.GetSize(), 1);
    CVector<Tessun::AppBoosterDto*> available;
    mService->GetAvailableBoosters(available);
    // Available means unlocked and held; the booster passes the first condition and still has an
    // amount of 0.
    EXPECT_EQ(available.GetSize(), 0) << "unlocked, none held";

    mService->UpdateGameBoosterAmount(5, 2, "In,,1,", "txn");
    GameBooster booster;
    mService->GetGameBooster(5, booster);
    EXPECT_EQ(booster.mAmount, 2);
    EXPECT_TRUE(booster.mUnlocked);
    // With 2 held, taking 3 is refused as a whole; the amount is neither cut to 0 nor made
    // negative.
    mService->UpdateGameBoosterAmount(5, -3, "In,,1,", nullptr);
    mService->GetGameBooster(5, booster);
    EXPECT_EQ(booster.mAmount, 2) << "more than held";
    // The service's view and the library's own booster have to show the same amount.
    EXPECT_EQ(mBoosters->GetBooster(static_cast<Morvane::ItemType>(kBoosterItem))->GetAmount(), 2);
    // Taking exactly what is held is allowed: 2 - 2 = 0.
    mService->UpdateGameBoosterAmount(5, -2, "In,,1,", nullptr);
    mService->GetGameBooster(5, booster);
    EXPECT_EQ(booster.mAmount, 0);
    EXPECT_EQ(mBoosters->GetBooster(static_cast<Morvane::ItemType>(kBoosterItem))->GetAmount(), 0);

    // The lock of level 1 opens this booster; a lock below level 2 has it unlocked.
    CVector<Tessun::AppBoosterDto*> byLevel;
    mService->GetBoostersUnlockedByLevel(1, byLevel);
    ASSERT_EQ(byLevel.GetSize(), 1);
    EXPECT_EQ(byLevel[0]->GetTypeId(), kBoosterItem);
    CVector<Tessun::AppBoosterDto*> belowTwo;
    CVector<Tessun::AppBoosterDto*> belowOne;
    // The level is an exclusive limit. For 2 the lock of level 1 counts, for 1 it does not.
    mService->GetUnlockedBoosters(2, belowTwo);
    mService->GetUnlockedBoosters(1, belowOne);
    EXPECT_EQ(belowTwo.GetSize(), 1);
    EXPECT_EQ(belowOne.GetSize(), 0);
    GameProduct product;
    // Returns the id of the product it found, or -1 when there is none.
    EXPECT_EQ(mService->GetGameProduct(3, product), 3);
    EXPECT_EQ(product.mItemType, kBoosterItem);
    EXPECT_EQ(mService->GetGameProduct(99, product), -1);
    (void)kOtherBoosterItem;
}

TEST_F(StoreServiceTest, AGamePackageBoughtWhileSignedOutAnswersFourWithoutABackendCall)
{
    Start();
    RegisterBoosterCatalogue();
    // Emptied after Start, so the service was built for a signed-in user and has to look at the
    // session when the purchase is made.
    mRpc.mSessionKey = "";
    TakeActivity();
    mService->PurchaseGameProductPackage(3, "Pre,,2,", mRequester.GetId());
    Deliver();
    // Result 4 is also what the game gets when the backend client says a purchase is not possible
    // offline. The kind is 0, as this would have been paid with gold.
    EXPECT_EQ(ResultOf(LastResult()), std::make_tuple(kBoosterPackage, 4, 0, std::string("(null)")));
    EXPECT_EQ(mAnswers->Last<Msg::GamePurchaseResult>().result, 4);
    EXPECT_EQ(mAnswers->Last<Msg::GamePurchaseResult>().gameProductPackageId, 3);
    EXPECT_EQ(TakeActivity(), (std::vector<int>{3, 0}));
    IdleFrames();
    // The idle frames before this give a wrongly sent call time to show up.
    EXPECT_EQ(Calls("AppProductApi.purchaseFromVelk3"), 0u);
    mService->PurchaseGameProductPackage(404, "Pre,,2,", mRequester.GetId());
    Deliver();
    EXPECT_EQ(mAnswers->Count<Msg::PurchaseResult>(), 1) << "an unknown package does nothing";
}
} // namespace
