#include "BackendTestUtil.h"
#include "morvane/AppApi.h"
#include "morvane/AppFacebookEventTracking.h"
#include "morvane/AppProductApi.h"
#include "morvane/ProductTypes.h"
#include "testsupport/FakeBackendServices.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace
{
using namespace Morvane;

// Keeps what a fire-and-forget call hands to the tracker and to the tracking-request handler.
class CKeepingTracker : public ITracker, public ITrackingRequestHandler
{
public:
    int AddRequest(const JsonRpc::CRequest& request, ITrackingLog::EPriority priority) override
    {
        bodies.push_back(request.mBody.mText);
        paths.push_back(request.mPath.mText);
        priorities.push_back(priority);
        return 0;
    }
    int PublishTracking() override { return 0; }
    void AddRequest(const Json::CJsonNode&, const CVector<STrackingParamInfo>& parameters) override
    {
        std::vector<std::string> list;
        for (int i = 0; i < parameters.GetSize(); ++i)
        {
            list.push_back(parameters[i].mName.mText);
            EXPECT_STREQ(parameters[i].mValue.mText, "");
        }
        names.push_back(list);
    }
    std::vector<std::string> bodies;
    std::vector<std::string> paths;
    std::vector<int> priorities;
    std::vector<std::vector<std::string>> names;
};

struct SGolden
{
    const char* method;
    int priority;
    std::vector<std::string> names;
    std::function<int()> call;
    const char* params;
};

class GeneratedClientsTest : public BackendTest::CBackendTest
{
protected:
    GeneratedClientsTest()
    {
        mInit.mTracker = &mKept;
        mInit.mTrackingRequestHandler = &mKept;
        modules.mModules.PushBack(AppClientModuleVersionDto{CString("Game"), CString("1.0")});
        AppClientModuleVersionDto engine;
        engine.Initialize("Engine", "2");
        modules.mModules.PushBack(engine);
        receivers.PushBack(CString("r1"));
        receivers.PushBack(CString("r2"));
    }

    // Every table entry: the call answers 0, its message goes to the tracker with its method's
    // priority, the handler sees its parameter names, and the text is exactly the golden one.
    void Check(const std::vector<SGolden>& table)
    {
        for (const SGolden& golden : table)
        {
            SCOPED_TRACE(golden.method);
            mKept = CKeepingTracker();
            const int id = mIds.Get() + 1;
            EXPECT_EQ(golden.call(), 0);
            ASSERT_EQ(mKept.bodies.size(), 1u);
            EXPECT_EQ(mKept.bodies[0], std::string("{\"jsonrpc\":\"2.0\",\"method\":\"") + golden.method +
                                           "\",\"params\":" + golden.params +
                                           ",\"id\":" + std::to_string(id) + "}");
            EXPECT_EQ(mKept.priorities[0], golden.priority);
            EXPECT_EQ(mKept.names[0], golden.names);
            EXPECT_EQ(mKept.paths[0], "rpc");
        }
    }

    TestSupport::CFakeBackend mBackend{mServer};
    CKeepingTracker mKept;
    AppClientModuleVersionsDto modules;
    CVector<CString> receivers;
    ExternalStoreReceiptPayloadDTO receipt{"R", nullptr, "com.p", nullptr, 199, "EUR"};
};

TEST_F(GeneratedClientsTest, EveryTrackedCallOfTheApplicationServiceHasItsGoldenText)
{
    AppApi api(mInit);
    Check({
        {"AppApi.newAppInstall2",
         2,
         {"signInSourceId", "installId", "timeSeconds", "referrer", "manufacturer", "model", "os",
          "displayResolution"},
         [&] { return api.newAppInstall2(mRpc, 100, "t1", 1099511627778LL, "t3", "t4", "t5", "t6", "t7"); },
         "[100,\"t1\",1099511627778,\"t3\",\"t4\",\"t5\",\"t6\",\"t7\"]"},
        {"AppApi.trackAppChangedInstallId",
         2,
         {"signInSource", "installId", "oldInstallId"},
         [&] { return api.trackAppChangedInstallId(mRpc, 100, "t1", "t2"); },
         "[100,\"t1\",\"t2\"]"},
        {"AppApi.trackAppDeviceInfo2",
         1,
         {"signInSourceId", "coreUserId", "installId", "timeSeconds", "macAddress", "idfa", "idfaLimited",
          "androidDeviceId", "androidBuildId", "androidBootloader", "androidFingerprint", "manufacturer",
          "model", "os", "cpuInfo", "displayPixelsX", "displayPixelsY", "displayResoultionX",
          "displayResolutionY"},
         [&]
         {
             return api.trackAppDeviceInfo2(mRpc, 100, 1099511627777LL, "t2", 1099511627779LL, "t4", "t5",
                                            "t6", "t7", "t8", "t9", "t10", "t11", "t12", "t13", "t14", 115,
                                            116, 17.5, 18.5);
         },
         "[100,1099511627777,\"t2\",1099511627779,\"t4\",\"t5\",\"t6\",\"t7\",\"t8\",\"t9\",\"t10\",\"t11\","
         "\"t12\",\"t13\",\"t14\",115,116,17.5,18.5]"},
        {"AppApi.trackAppStart10",
         2,
         {"signInSourceId", "coreUserId", "installId", "installIdMac", "installIdIdfv", "timestamp", "os",
          "buildString", "referrer", "appClientModuleVersionsDto", "networkOperator"},
         [&]
         {
             return api.trackAppStart10(mRpc, 100, 1099511627777LL, "t2", "t3", "t4", 1099511627781LL, "t6",
                                        "t7", "t8", modules, "t10");
         },
         "[100,1099511627777,\"t2\",\"t3\",\"t4\",1099511627781,\"t6\",\"t7\",\"t8\",{"
         "\"appClientModuleVersions\":[{\"name\":\"Game\",\"version\":\"1.0\"},{\"name\":\"Engine\","
         "\"version\":\"2\"}]},\"t10\"]"},
        {"AppApi.trackAppInvoke",
         2,
         {"signInSourceId", "coreUserId", "installId", "timestamp", "url"},
         [&] { return api.trackAppInvoke(mRpc, 100, 1099511627777LL, "t2", 1099511627779LL, "t4"); },
         "[100,1099511627777,\"t2\",1099511627779,\"t4\"]"},
        {"AppApi.trackAppGotFocus",
         1,
         {"signInSourceId", "coreUserId", "installId", "timestamp"},
         [&] { return api.trackAppGotFocus(mRpc, 100, 1099511627777LL, "t2", 1099511627779LL); },
         "[100,1099511627777,\"t2\",1099511627779]"},
        {"AppApi.trackAppCustomFunnel2",
         2,
         {"signInSource", "coreUserId", "installId", "timeSeconds", "name", "checkpoint", "funnelId"},
         [&] {
             return api.trackAppCustomFunnel2(mRpc, 100, 1099511627777LL, "t2", 1099511627779LL, "t4", "t5",
                                              "t6");
         },
         "[100,1099511627777,\"t2\",1099511627779,\"t4\",\"t5\",\"t6\"]"},
        {"AppApi.trackAppAppleStoreError",
         2,
         {"signInSource", "coreUserId", "installId", "timeSeconds", "errorCode"},
         [&] { return api.trackAppAppleStoreError(mRpc, 100, 1099511627777LL, "t2", 1099511627779LL, 104); },
         "[100,1099511627777,\"t2\",1099511627779,104]"},
        {"AppApi.trackNetworkStats",
         1,
         {"signInSourceId", "coreUserId", "installId", "timeSeconds", "networkType", "mcc", "mnc", "numReq",
          "numFailedReq", "numTimeOutReq", "numRetries", "num_499", "num500_999", "num1000_1999",
          "num2000_2999", "num3000_4999", "num5000_9999", "num10000_"},
         [&]
         {
             return api.trackNetworkStats(mRpc, 100, 1099511627777LL, "t2", 1099511627779LL, "t4", "t5", "t6",
                                          107, 108, 109, 110, 111, 112, 113, 114, 115, 116, 117);
         },
         "[100,1099511627777,\"t2\",1099511627779,\"t4\",\"t5\",\"t6\",107,108,109,110,111,112,113,114,115,"
         "116,117]"},
        {"AppApi.trackNetworkRequestError",
         1,
         {"signInSourceId", "coreUserId", "installId", "timeSeconds", "externalLibType", "lastErrorCode",
          "numLastError", "newErrorCode"},
         [&]
         {
             return api.trackNetworkRequestError(mRpc, 100, 1099511627777LL, "t2", 1099511627779LL, "t4", 105,
                                                 106, 107);
         },
         "[100,1099511627777,\"t2\",1099511627779,\"t4\",105,106,107]"},
        {"AppApi.trackUserSawCallToAction",
         1,
         {"signInSourceId", "coreUserId", "installId", "type", "sourceAppId", "promotedEntity", "mode",
          "placementName", "sessionId", "campaignType", "trackingTag", "promoId", "wasShown", "reason",
          "clientMsts"},
         [&]
         {
             return api.trackUserSawCallToAction(mRpc, 100, 1099511627777LL, "t2", "t3", 104, 105, "t6", "t7",
                                                 "t8", "t9", "t10", 111, true, "t13", 1099511627790LL);
         },
         "[100,1099511627777,\"t2\",\"t3\",104,105,\"t6\",\"t7\",\"t8\",\"t9\",\"t10\",111,true,\"t13\","
         "1099511627790]"},
        {"AppApi.trackUserClickedCallToAction",
         1,
         {"signInSourceId", "coreUserId", "installId", "type", "sourceAppId", "promotedEntity", "mode",
          "placementName", "sessionId", "campaignType", "trackingTag", "promoId", "wasShown", "reason",
          "clientMsts"},
         [&]
         {
             return api.trackUserClickedCallToAction(mRpc, 100, 1099511627777LL, "t2", "t3", 104, 105, "t6",
                                                     "t7", "t8", "t9", "t10", 111, true, "t13",
                                                     1099511627790LL);
         },
         "[100,1099511627777,\"t2\",\"t3\",104,105,\"t6\",\"t7\",\"t8\",\"t9\",\"t10\",111,true,\"t13\","
         "1099511627790]"},
        {"AppApi.trackUserClosedCallToAction",
         1,
         {"signInSourceId", "coreUserId", "installId", "type", "sourceAppId", "promotedEntity", "mode",
          "placementName", "sessionId", "campaignType", "trackingTag", "promoId", "wasShown", "reason",
          "clientMsts"},
         [&]
         {
             return api.trackUserClosedCallToAction(mRpc, 100, 1099511627777LL, "t2", "t3", 104, 105, "t6",
                                                    "t7", "t8", "t9", "t10", 111, true, "t13",
                                                    1099511627790LL);
         },
         "[100,1099511627777,\"t2\",\"t3\",104,105,\"t6\",\"t7\",\"t8\",\"t9\",\"t10\",111,true,\"t13\","
         "1099511627790]"},
        {"AppApi.trackCustomMessage2",
         0,
         {"signInSourceId", "installId", "coreUserId", "timeSeconds", "customMessage", "funnelName",
          "interaction"},
         [&] {
             return api.trackCustomMessage2(mRpc, 100, "t1", 1099511627778LL, 1099511627779LL, "t4", "t5",
                                            "t6");
         },
         "[100,\"t1\",1099511627778,1099511627779,\"t4\",\"t5\",\"t6\"]"},
        {"AppApi.trackPushMessageProcessed",
         1,
         {"signInSourceId", "coreUserId", "medium", "trackingType"},
         [&] { return api.trackPushMessageProcessed(mRpc, 100, 1099511627777LL, "t2", "t3"); },
         "[100,1099511627777,\"t2\",\"t3\"]"},
        {"AppApi.trackRequestAuthTokenFailed",
         1,
         {"signInSource", "coreUserId", "installId", "timeSeconds", "errorCode", "errorMessage"},
         [&] {
             return api.trackRequestAuthTokenFailed(mRpc, 100, 1099511627777LL, "t2", 1099511627779LL, 104,
                                                    "t5");
         },
         "[100,1099511627777,\"t2\",1099511627779,104,\"t5\"]"},
        {"AppApi.trackSocialNetworkConnectionStarted2",
         1,
         {"signInSource", "coreUserId", "installId", "timeSeconds", "initializationType",
          "desiredSignInNetworkId", "funnelId"},
         [&]
         {
             return api.trackSocialNetworkConnectionStarted2(mRpc, 100, 1099511627777LL, "t2",
                                                             1099511627779LL, "t4", 105, "t6");
         },
         "[100,1099511627777,\"t2\",1099511627779,\"t4\",105,\"t6\"]"},
        {"AppApi.trackSocialNetworkConnectionResult2",
         1,
         {"signInSource", "coreUserId", "installId", "timeSeconds", "desiredSignInNetworkId", "funnelId",
          "checkPoint", "connectionResult", "externalResultCode", "externalResultString"},
         [&]
         {
             return api.trackSocialNetworkConnectionResult2(mRpc, 100, 1099511627777LL, "t2", 1099511627779LL,
                                                            104, "t5", "t6", 107, 108, "t9");
         },
         "[100,1099511627777,\"t2\",1099511627779,104,\"t5\",\"t6\",107,108,\"t9\"]"},
        {"AppApi.trackSocialNetworkConnectionTriggeredFromGame",
         1,
         {"signInSource", "coreUserId", "installId", "timeSeconds", "funnelId", "connectReason", "guiId",
          "guiElementId"},
         [&]
         {
             return api.trackSocialNetworkConnectionTriggeredFromGame(mRpc, 100, 1099511627777LL, "t2",
                                                                      1099511627779LL, "t4", "t5", 106, 107);
         },
         "[100,1099511627777,\"t2\",1099511627779,\"t4\",\"t5\",106,107]"},
        {"AppApi.trackClientModuleVersion",
         1,
         {"signInSource", "coreUserId", "installId", "timeSeconds", "moduleName", "moduleVersion"},
         [&] {
             return api.trackClientModuleVersion(mRpc, 100, 1099511627777LL, "t2", 1099511627779LL, "t4",
                                                 "t5");
         },
         "[100,1099511627777,\"t2\",1099511627779,\"t4\",\"t5\"]"},
        {"AppApi.trackGuiShown2",
         1,
         {"signInSource", "coreUserId", "installId", "timeSeconds", "guiId"},
         [&] { return api.trackGuiShown2(mRpc, 100, 1099511627777LL, "t2", 1099511627779LL, 104); },
         "[100,1099511627777,\"t2\",1099511627779,104]"},
        {"AppApi.trackGuiInteraction2",
         1,
         {"signInSource", "coreUserId", "installId", "timeSeconds", "guiId", "guiElementId"},
         [&]
         { return api.trackGuiInteraction2(mRpc, 100, 1099511627777LL, "t2", 1099511627779LL, 104, 105); },
         "[100,1099511627777,\"t2\",1099511627779,104,105]"},
        {"AppApi.trackGuiLeft2",
         1,
         {"signInSource", "coreUserId", "installId", "timeSeconds", "guiId", "guiElementId"},
         [&] { return api.trackGuiLeft2(mRpc, 100, 1099511627777LL, "t2", 1099511627779LL, 104, 105); },
         "[100,1099511627777,\"t2\",1099511627779,104,105]"},
    });
}

TEST_F(GeneratedClientsTest, EveryTrackedCallOfTheProductServiceHasItsGoldenText)
{
    AppProductApi product(mInit);
    Check({
        {"AppProductApi.trackAppOfflineSoftCurrencyPurchase",
         1,
         {"signInSource", "coreUserId", "installId", "timeSeconds", "productPackageTypeId", "transactionType",
          "transcationSubType", "placement", "priceInSoftCurrency"},
         [&]
         {
             return product.trackAppOfflineSoftCurrencyPurchase(
                 mRpc, 100, 1099511627777LL, "t2", 1099511627779LL, 104, 105, 106, "t7", 1099511627784LL);
         },
         "[100,1099511627777,\"t2\",1099511627779,104,105,106,\"t7\",1099511627784]"},
        {"AppProductApi.trackStoreTransactionBegin2",
         2,
         {"signInSource", "coreUserId", "transactionType", "transactionSubType",
          "externalStoreReceiptPayloadDTO", "timeSeconds", "transactionId", "installId", "isTestTransaction"},
         [&]
         {
             return product.trackStoreTransactionBegin2(mRpc, 100, 1099511627777LL, 102, 1099511627779LL,
                                                        receipt, 1099511627781LL, "t6", "t7", true);
         },
         "[100,1099511627777,102,1099511627779,{\"receiptData\":\"R\",\"amazonUserId\":\"\",\"productId\":"
         "\"com.p\",\"googleReceiptSignature\":\"\",\"cents\":199,\"currency\":\"EUR\"},1099511627781,\"t6\","
         "\"t7\",true]"},
        {"AppProductApi.trackStoreTransactionDone2",
         2,
         {"signInSource", "coreUserId", "transactionType", "transactionSubType",
          "externalStoreReceiptPayloadDTO", "timeSeconds", "transactionId", "installId", "isTestTransaction"},
         [&]
         {
             return product.trackStoreTransactionDone2(mRpc, 100, 1099511627777LL, 102, 1099511627779LL,
                                                       receipt, 1099511627781LL, "t6", "t7", true);
         },
         "[100,1099511627777,102,1099511627779,{\"receiptData\":\"R\",\"amazonUserId\":\"\",\"productId\":"
         "\"com.p\",\"googleReceiptSignature\":\"\",\"cents\":199,\"currency\":\"EUR\"},1099511627781,\"t6\","
         "\"t7\",true]"},
        {"AppProductApi.trackAppItemTransaction",
         1,
         {"signInSource", "coreUserId", "installId", "timeSeconds", "itemType", "transactionType",
          "transactionSubType", "amount", "details", "txnRef"},
         [&]
         {
             return product.trackAppItemTransaction(mRpc, 100, 1099511627777LL, "t2", 1099511627779LL,
                                                    1099511627780LL, 105, 1099511627782LL, 1099511627783LL,
                                                    "t8", "t9");
         },
         "[100,1099511627777,\"t2\",1099511627779,1099511627780,105,1099511627782,1099511627783,\"t8\","
         "\"t9\"]"},
        {"AppProductApi.trackStoreOpen",
         1,
         {"signInSource", "coreUserId", "timeSeconds", "velkTransactionId", "installId", "guiId",
          "guiElementId"},
         [&] {
             return product.trackStoreOpen(mRpc, 100, 1099511627777LL, 1099511627778LL, "t3", "t4", 105, 106);
         },
         "[100,1099511627777,1099511627778,\"t3\",\"t4\",105,106]"},
        {"AppProductApi.trackStoreClosed",
         1,
         {"signInSource", "coreUserId", "timeSeconds", "velkTransactionId", "installId", "guiElementId"},
         [&]
         { return product.trackStoreClosed(mRpc, 100, 1099511627777LL, 1099511627778LL, "t3", "t4", 105); },
         "[100,1099511627777,1099511627778,\"t3\",\"t4\",105]"},
        {"AppProductApi.trackExternalStoreError",
         1,
         {"signInSource", "coreUserId", "timeSeconds", "velkTransactionId", "installId", "errorCode",
          "errorMessage"},
         [&]
         {
             return product.trackExternalStoreError(mRpc, 100, 1099511627777LL, 1099511627778LL, "t3", "t4",
                                                    105, "t6");
         },
         "[100,1099511627777,1099511627778,\"t3\",\"t4\",105,\"t6\"]"},
        {"AppProductApi.trackExternalStorePurchaseCanceled",
         1,
         {"signInSource", "coreUserId", "timeSeconds", "velkTransactionId", "installId"},
         [&]
         {
             return product.trackExternalStorePurchaseCanceled(mRpc, 100, 1099511627777LL, 1099511627778LL,
                                                               "t3", "t4");
         },
         "[100,1099511627777,1099511627778,\"t3\",\"t4\"]"},
        {"AppProductApi.trackExternalStoreProductListVerificationError",
         1,
         {"signInSource", "coreUserId", "timeSeconds", "velkTransactionId", "installId", "errorCode",
          "errorMessage"},
         [&]
         {
             return product.trackExternalStoreProductListVerificationError(
                 mRpc, 100, 1099511627777LL, 1099511627778LL, "t3", "t4", 105, "t6");
         },
         "[100,1099511627777,1099511627778,\"t3\",\"t4\",105,\"t6\"]"},
        {"AppProductApi.trackExternalStoreDeferredPurchase",
         1,
         {"signInSource", "coreUserId", "timeSeconds", "installId", "velkTransactionId",
          "externalTransactionId"},
         [&]
         {
             return product.trackExternalStoreDeferredPurchase(mRpc, 100, 1099511627777LL, 1099511627778LL,
                                                               "t3", "t4", "t5");
         },
         "[100,1099511627777,1099511627778,\"t3\",\"t4\",\"t5\"]"},
    });
}

TEST_F(GeneratedClientsTest, EveryCallOfTheSocialNetworkEventTrackingHasItsGoldenText)
{
    AppFacebookEventTracking fb(mInit);
    Check({
        {"AppFacebookEventTracking.trackNotificationSent4",
         0,
         {"signInSourceId", "coreUserId", "timeSeconds", "externalMessageId", "velkMessageId",
          "receiverExtIds", "trackingType"},
         [&]
         {
             return fb.trackNotificationSent4(mRpc, 100, 1099511627777LL, 1099511627778LL, "t3",
                                              1099511627780LL, receivers, "t6");
         },
         "[100,1099511627777,1099511627778,\"t3\",1099511627780,[\"r1\",\"r2\"],\"t6\"]"},
        {"AppFacebookEventTracking.trackNotificationSent5",
         0,
         {"signInSourceId", "coreUserId", "timeSeconds", "externalMessageId", "velkMessageId",
          "unknownReceivers", "receiverExtIds", "trackingType"},
         [&]
         {
             return fb.trackNotificationSent5(mRpc, 100, 1099511627777LL, 1099511627778LL, "t3",
                                              1099511627780LL, 105, receivers, "t7");
         },
         "[100,1099511627777,1099511627778,\"t3\",1099511627780,105,[\"r1\",\"r2\"],\"t7\"]"},
    });
}

TEST_F(GeneratedClientsTest, NullTextsAndAnEmptyModuleListAreWrittenEmpty)
{
    AppApi api(mInit);
    api.trackAppStart10(mRpc, 2, 77, nullptr, nullptr, nullptr, 5, nullptr, nullptr, nullptr,
                        AppClientModuleVersionsDto(), nullptr);
    ASSERT_EQ(mKept.bodies.size(), 1u);
    EXPECT_NE(mKept.bodies[0].find(
                  "\"params\":[2,77,\"\",\"\",\"\",5,\"\",\"\",\"\",{\"appClientModuleVersions\":[]},\"\"]"),
              std::string::npos)
        << mKept.bodies[0];
}

class CPushTokenListener : public IAppApiUpdatePushTokenResponseListener
{
public:
    void onUpdatePushTokenSuccess(int requestId) override { successes.push_back(requestId); }
    void onUpdatePushTokenFailed(int requestId, const SRpcError& error) override
    {
        failures.push_back(requestId);
        kinds.push_back(error.mKind);
    }
    std::vector<int> successes, failures, kinds;
};

TEST_F(GeneratedClientsTest, ThePushTokenUpdateGoesStraightToTheSenderAndItsLastListenerHearsEveryAnswer)
{
    TestSupport::AddTrackingServices(mBackend);
    AppApi api(mInit);
    CPushTokenListener first, second;
    mRpc.mSessionKey = "key";
    const int a = api.updatePushToken(mRpc, 2, 77, "install", "token-1", "en", &first);
    const int b = api.updatePushToken(mRpc, 2, 77, "install", "token-2", "de", &second);
    EXPECT_NE(a, b);
    EXPECT_TRUE(mKept.bodies.empty()) << "a call with a listener is not tracked";
    ASSERT_TRUE(PumpUntil([&] { return second.successes.size() == 2; }));
    EXPECT_TRUE(first.successes.empty());
    EXPECT_EQ(second.successes, (std::vector<int>{a, b}));
    const std::vector<TestSupport::SRpcCall> calls = mBackend.Calls("AppApi.updatePushToken");
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_EQ(calls[0].query, "_session=key");
    EXPECT_EQ(calls[1].Params(),
              (std::vector<std::string>{"2", "77", "\"install\"", "\"token-2\"", "\"de\""}));

    // An error element fails the call with its code; an element without a result fails it too.
    TestSupport::SFaultPlan plan;
    plan.scripted = {TestSupport::EFault::ErrorElement};
    plan.errorCode = -5;
    mBackend.SetFaultPlan("AppApi.updatePushToken", plan);
    const int c = api.updatePushToken(mRpc, 2, 77, "install", "token-3", "en", &second);
    mBackend.Handle("AppApi.updatePushToken",
                    [](const TestSupport::SRpcCall&, const Json::CJsonNode&)
                    {
                        TestSupport::SRpcAnswer answer;
                        answer.withoutResult = true;
                        return answer;
                    });
    ASSERT_TRUE(PumpUntil([&] { return second.failures.size() == 1; }));
    const int d = api.updatePushToken(mRpc, 2, 77, "install", "token-4", "en", &second);
    ASSERT_TRUE(PumpUntil([&] { return second.failures.size() == 2; }));
    EXPECT_EQ(second.failures, (std::vector<int>{c, d}));
    EXPECT_EQ(second.kinds, (std::vector<int>{SRpcError::EKind_ServerError, SRpcError::EKind_Other}));
}

class CProductListener : public IAppProductApiGetAllProductPackagesResponseListener,
                         public IAppProductApiPurchasedInStore3ResponseListener,
                         public IAppProductApiPurchaseFromVelk3ResponseListener
{
public:
    void onGetAllProductPackagesSuccess(int, const CVector<AppDisplayProductPackage>& list) override
    {
        packages.push_back(list);
    }
    void onGetAllProductPackagesFailed(int, const SRpcError&) override { ++failures; }
    void onPurchasedInStore3Success(int, const AppPurchaseResponse& response) override
    {
        purchases.push_back(response);
    }
    void onPurchasedInStore3Failed(int, const SRpcError&) override { ++failures; }
    void onPurchaseFromVelk3Success(int, const AppPurchaseResponse& response) override
    {
        purchases.push_back(response);
    }
    void onPurchaseFromVelk3Failed(int, const SRpcError&) override { ++failures; }
    std::vector<CVector<AppDisplayProductPackage>> packages;
    std::vector<AppPurchaseResponse> purchases;
    int failures = 0;
};

TEST_F(GeneratedClientsTest, TheProductServiceReadsOddCataloguesAndPurchaseAnswers)
{
    TestSupport::CFakeProductService products;
    products.Install(mBackend);
    AppProductApi api(mInit);
    CProductListener listener;
    const struct
    {
        const char* catalogue;
        std::vector<int> products; // display products per package
    } cases[] = {
        {"[{\"productPackageTypeId\":8050,\"hardCurrencyPrice\":5,\"displayProducts\":[{\"itemTypeId\":"
         "1099511627776,"
         "\"softCurrencyPrice\":7},{\"itemTypeId\":\"x\"}]},{\"productPackageTypeId\":8051}]",
         {2, 0}},
        {"[{\"productPackageTypeId\":8052,\"displayProducts\":{\"itemTypeId\":1}}]", {0}},
        {"{\"productPackageTypeId\":8050}", {}},
        {"null", {}},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.catalogue);
        mBackend.Locked([&] { products.packagesJson = c.catalogue; });
        listener.packages.clear();
        api.getAllProductPackages(mRpc, listener);
        ASSERT_TRUE(PumpUntil([&] { return listener.packages.size() == 1; }));
        const CVector<AppDisplayProductPackage>& list = listener.packages[0];
        ASSERT_EQ(list.GetSize(), static_cast<int>(c.products.size()));
        for (int i = 0; i < list.GetSize(); ++i)
            EXPECT_EQ(list[i].GetDisplayProducts().GetSize(), c.products[static_cast<size_t>(i)]);
    }
    // The first catalogue's 64-bit item id and prices.
    mBackend.Locked([&] { products.packagesJson = cases[0].catalogue; });
    listener.packages.clear();
    api.getAllProductPackages(mRpc, listener);
    ASSERT_TRUE(PumpUntil([&] { return listener.packages.size() == 1; }));
    const AppDisplayProductPackage& package = listener.packages[0][0];
    EXPECT_EQ(package.GetProductPackageTypeId(), 8050);
    EXPECT_EQ(package.GetHardCurrencyPrice(), 5);
    EXPECT_EQ(package.GetDisplayProducts()[0].GetItemTypeId(), 1099511627776LL);
    EXPECT_EQ(package.GetDisplayProducts()[0].GetSoftCurrencyPrice(), 7);
    EXPECT_EQ(package.GetDisplayProducts()[1].GetItemTypeId(), 0);

    // Purchases: the items to deliver as 64-bit ids; an answer without "status" has an empty one.
    mBackend.Locked([&] { products.deliveries[8050] = {9001, 1099511627776LL}; });
    api.purchasedInStore3(mRpc, 8050, receipt, "velk-1", "store-1", "shop", "install", false, &listener);
    ASSERT_TRUE(PumpUntil([&] { return listener.purchases.size() == 1; }));
    EXPECT_STREQ(listener.purchases[0].GetStatus(), "ok");
    ASSERT_EQ(listener.purchases[0].GetItemTypeIdToDeliver().GetSize(), 2);
    EXPECT_EQ(listener.purchases[0].GetItemTypeIdToDeliver()[1], 1099511627776LL);
    EXPECT_EQ(mBackend.Calls("AppProductApi.purchasedInStore3")[0].Params()[1],
              "{\"receiptData\":\"R\",\"amazonUserId\":\"\",\"productId\":\"com.p\","
              "\"googleReceiptSignature\":\"\","
              "\"cents\":199,\"currency\":\"EUR\"}");
    mBackend.Handle("AppProductApi.purchaseFromVelk3",
                    [](const TestSupport::SRpcCall&, const Json::CJsonNode&)
                    {
                        return TestSupport::SRpcAnswer::Result(
                            "{\"productPackageTypeId\":8051,\"itemTypeIdToDeliver\":[9200,\"x\"]}");
                    });
    api.purchaseFromVelk3(mRpc, 8051, getCurrencyCodeFromVirtualCurrency(VirtualCurrency_Hard), "shop", 77,
                          "install", "velk-2", &listener);
    ASSERT_TRUE(PumpUntil([&] { return listener.purchases.size() == 2; }));
    EXPECT_STREQ(listener.purchases[1].GetStatus(), "");
    EXPECT_EQ(listener.purchases[1].GetProductPackageTypeId(), 8051);
    ASSERT_EQ(listener.purchases[1].GetItemTypeIdToDeliver().GetSize(), 2);
    EXPECT_EQ(listener.purchases[1].GetItemTypeIdToDeliver()[1], 0);
    EXPECT_EQ(mBackend.Calls("AppProductApi.purchaseFromVelk3")[0].Params()[1], "\"VHC\"");
    EXPECT_EQ(listener.failures, 0);
}

TEST(GooglePlayProduct, MembersOfAnotherTypeReadAsEmptyOrZero)
{
    Json::CJsonNode node(Json::CJsonNode::TYPE_OBJECT);
    node.AddObjectValue("productId", "gold.1");
    node.AddObjectValue("priceCent", 1099511627776LL);
    node.AddObjectValue("countryCode", 5);
    AppGooglePlayProduct product;
    product.FromJsonObject(&node);
    EXPECT_STREQ(product.mProductId.mText, "gold.1");
    EXPECT_EQ(product.mPriceCent, 1099511627776LL);
    EXPECT_STREQ(product.mCountryCode.mText, "");
    product.FromJsonObject(nullptr);
    EXPECT_STREQ(product.mProductId.mText, "");
    EXPECT_EQ(product.mPriceCent, 0);
}
} // namespace
