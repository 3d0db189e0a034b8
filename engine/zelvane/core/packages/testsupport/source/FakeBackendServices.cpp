/*
 * Registers scripted answers for tracking, product, settings and CDN host calls on a CFakeBackend.
 * Each Install hands the backend lambdas that hold a pointer to the service, so the service must
 * outlive any call the backend still dispatches. The lambdas read the service's fields when a call
 * arrives, not at Install, which lets a test change answers between calls. Purchases also write
 * back what they saw, so a test can check it afterwards.
 */
#include "testsupport/FakeBackendServices.h"

namespace TestSupport
{
// Covers the AppProductApi tracking names too, but not the purchase calls of that API. A test that
// needs both calls AddTrackingServices and CFakeProductService::Install.
const std::vector<std::string> kTrackingMethods = {
    "AppApi.newAppInstall2",
    "AppApi.updatePushToken",
    "AppApi.trackAppChangedInstallId",
    "AppApi.trackAppDeviceInfo2",
    "AppApi.trackAppStart10",
    "AppApi.trackAppInvoke",
    "AppApi.trackAppGotFocus",
    "AppApi.trackAppCustomFunnel2",
    "AppApi.trackAppAppleStoreError",
    "AppApi.trackNetworkStats",
    "AppApi.trackNetworkRequestError",
    "AppApi.trackUserSawCallToAction",
    "AppApi.trackUserClickedCallToAction",
    "AppApi.trackUserClosedCallToAction",
    "AppApi.trackCustomMessage2",
    "AppApi.trackPushMessageProcessed",
    "AppApi.trackRequestAuthTokenFailed",
    "AppApi.trackSocialNetworkConnectionStarted2",
    "AppApi.trackSocialNetworkConnectionResult2",
    "AppApi.trackSocialNetworkConnectionTriggeredFromGame",
    "AppApi.trackClientModuleVersion",
    "AppApi.trackGuiShown2",
    "AppApi.trackGuiInteraction2",
    "AppApi.trackGuiLeft2",
    "AppFacebookEventTracking.trackNotificationSent4",
    "AppFacebookEventTracking.trackNotificationSent5",
    "AppProductApi.trackAppOfflineSoftCurrencyPurchase",
    "AppProductApi.trackStoreTransactionBegin2",
    "AppProductApi.trackStoreTransactionDone2",
    "AppProductApi.trackAppItemTransaction",
    "AppProductApi.trackStoreOpen",
    "AppProductApi.trackStoreClosed",
    "AppProductApi.trackExternalStoreError",
    "AppProductApi.trackExternalStorePurchaseCanceled",
    "AppProductApi.trackExternalStoreProductListVerificationError",
    "AppProductApi.trackExternalStoreDeferredPurchase",
};

void AddTrackingServices(CFakeBackend& backend)
{
    backend.Accept(kTrackingMethods);
}

void CFakeProductService::Install(CFakeBackend& backend)
{
    backend.Handle("AppProductApi.getAllProductPackages",
                   [this](const SRpcCall&, const Json::CJsonNode&) { return SRpcAnswer::Result(packagesJson); });
    // Shared by both purchase calls; the store flag decides whether a receipt is looked for. It is
    // copied into each handler and reaches the service through the captured pointer. With package
    // 3, deliveries 7 and 9 and status "ok", the answer is
    // {"productPackageTypeId":3,"itemTypeIdToDeliver":[7,9],"status":"ok","message":""}.
    auto purchase = [this](bool store, const Json::CJsonNode& params) {
        const CVector<Json::CJsonNode*>& values = params.GetArrayElements();
        const Json::CJsonNode* first = values.GetSize() > 0 ? values[0] : nullptr;
        // A missing or null first parameter is treated as package 0 and still goes through the
        // whole purchase path.
        const int package = first != nullptr ? static_cast<int>(first->GetInteger()) : 0;
        // The receipt is the third parameter. Without one, receiptId stays null and the purchase
        // takes no part in repeat detection.
        const char* receiptId = store && values.GetSize() > 2 && values[2] != nullptr ? values[2]->GetString() : nullptr;
        std::string answerStatus;
        // A receipt that was accepted before is answered "ok" again, with the same package lookup
        // for the items. It adds nothing to purchased and uses up no queued status, so a client
        // that retries does not shift the script.
        if (receiptId != nullptr && acceptedReceipts.count(receiptId) > 0)
        {
            ++repeatedReceipts;
            answerStatus = "ok";
        }
        else
        {
            // Queued statuses are used up front first, one for each purchase that is not a repeat.
            // Once the queue is empty, status applies. With statuses {"pending"} and status "ok",
            // the first purchase gets "pending" and the second "ok".
            if (!statuses.empty())
            {
                answerStatus = statuses.front();
                statuses.erase(statuses.begin());
            }
            else
            {
                answerStatus = status;
            }
            purchased.push_back(package);
            // Only an "ok" answer makes the receipt count as accepted. After another status the
            // same receipt can be sent again and is handled as a new purchase.
            if (receiptId != nullptr && answerStatus == "ok")
                acceptedReceipts.insert(receiptId);
        }
        std::string items = "[";
        for (long long item : deliveries[package])
        {
            // A size above 1 means something already follows the opening bracket, so a comma is
            // due. An empty list stays "[]".
            if (items.size() > 1)
                items += ",";
            items += std::to_string(item);
        }
        items += "]";
        std::string answer = std::string("{\"productPackageTypeId\":") + std::to_string(package) +
                             ",\"itemTypeIdToDeliver\":" + items;
        // With an empty status the field is left out entirely rather than sent as an empty string.
        if (!answerStatus.empty())
            answer += ",\"status\":\"" + answerStatus + "\"";
        return SRpcAnswer::Result(answer + ",\"message\":\"\"}");
    };
    backend.Handle("AppProductApi.purchasedInStore3",
                   [purchase](const SRpcCall&, const Json::CJsonNode& params) { return purchase(true, params); });
    // Passing false ignores a third parameter, so each of these calls is recorded as a purchase of
    // its own.
    backend.Handle("AppProductApi.purchaseFromVelk3",
                   [purchase](const SRpcCall&, const Json::CJsonNode& params) { return purchase(false, params); });
}

namespace
{
// Turns text into a quoted JSON string. Quotes and backslashes get a backslash in front; other
// characters pass through unchanged, so the text should hold no control characters.
std::string PlumbingJsonText(const std::string& text)
{
    std::string out(1, '"');
    for (char c : text)
    {
        if (c == '"' || c == '\\')
        {
            out += '\\';
        }
        out += c;
    }
    out += '"';
    return out;
}
} // namespace

void CFakePlumbingServices::Install(CFakeBackend& backend)
{
    backend.Handle("ApplicationSettingsApi.getSettings",
                   [this](const SRpcCall&, const Json::CJsonNode&)
                   {
                       // Builds an array of name and value objects in the iteration order of
                       // settings. Values are quoted as well, so a setting of 5 reaches the client
                       // as the string "5".
                       std::string list = "[";
                       for (const auto& [name, value] : settings)
                       {
                           if (list.size() > 1)
                           {
                               list += ',';
                           }
                           list += "{\"name\":";
                           list += PlumbingJsonText(name);
                           list += ",\"value\":";
                           list += PlumbingJsonText(value);
                           list += '}';
                       }
                       list += ']';
                       return SRpcAnswer::Result(list);
                   });
    backend.Handle("AppCDNResourceApi.getCdnHostnames",
                   [this](const SRpcCall&, const Json::CJsonNode& params)
                   {
                       const Json::CJsonNode* first =
                           params.GetArrayElements().GetSize() > 0 ? params.GetArrayElements()[0] : nullptr;
                       const bool secure = first != nullptr && first->GetBool();
                       // The requested kind is recorded before the answer is chosen, so calls
                       // answered with a raw result are counted too. A missing parameter counts as
                       // not secure.
                       cdnCalls.push_back(secure);
                       // A non-empty raw result replaces the host list and is sent as it stands,
                       // without quoting or checks.
                       if (!rawCdnResult.empty())
                       {
                           return SRpcAnswer::Result(rawCdnResult);
                       }
                       std::string list = "[";
                       for (const std::string& host : secure ? secureHosts : plainHosts)
                       {
                           if (list.size() > 1)
                           {
                               list += ',';
                           }
                           list += PlumbingJsonText(host);
                       }
                       list += ']';
                       return SRpcAnswer::Result(list);
                   });
}
} // namespace TestSupport
