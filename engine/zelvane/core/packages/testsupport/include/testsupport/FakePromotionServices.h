#pragma once

// The fake backend's app-database and promotion services (CFakeBackend.h): the app list and the
// cross-promotion answer as the test sets them, failing on request; the installed-apps report is
// accepted and read from the backend's record.

#include "testsupport/CFakeBackend.h"

#include <string>
#include <vector>

namespace TestSupport
{
struct CFakePromotionService
{
    // The "result" of "AppDatabaseApi.getAppDatabase" and of "PromotionApi.getCrossPromotions"
    // as JSON text.
    std::string appDatabaseJson = "{\"appDbDto\":{\"items\":[]}}";
    std::string crossPromotionsJson = "{\"crossPromotions\":[]}";
    // Methods answered with a JSON-RPC error instead.
    bool appDatabaseFailing = false;
    bool crossPromotionsFailing = false;
    // The request object of every "PromotionApi.getCrossPromotions", as JSON text.
    std::vector<std::string> promotionRequests;

    void Install(CFakeBackend& backend);
};
} // namespace TestSupport
