/*
 * Serves a prepared app database and prepared cross promotions, each with a failure flag of its
 * own that is read on every call. Promotion requests are recorded as well.
 */
#include "testsupport/FakePromotionServices.h"

namespace TestSupport
{
void CFakePromotionService::Install(CFakeBackend& backend)
{
    backend.Handle("AppDatabaseApi.getAppDatabase", [this](const SRpcCall&, const Json::CJsonNode&) {
        return appDatabaseFailing ? SRpcAnswer::Error(-32000, "app database unavailable")
                                  : SRpcAnswer::Result(appDatabaseJson);
    });
    backend.Handle("PromotionApi.getCrossPromotions", [this](const SRpcCall& call, const Json::CJsonNode&) {
        const std::vector<std::string> params = call.Params();
        // Logged before the failure check, so refused requests count too. A call without
        // parameters adds an empty string.
        promotionRequests.push_back(params.empty() ? std::string() : params[0]);
        return crossPromotionsFailing ? SRpcAnswer::Error(-32000, "promotions unavailable")
                                      : SRpcAnswer::Result(crossPromotionsJson);
    });
    backend.Accept({"AppDatabaseApi.trackInstalledApps"});
}
} // namespace TestSupport
