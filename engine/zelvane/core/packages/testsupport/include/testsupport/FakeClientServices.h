#pragma once

// The fake backend's client services (CFakeBackend.h): the friend-request service, whose fetch
// answers the list the test sets, and the client-health service, which keeps every crash report.
// Either can be made to fail with a JSON-RPC error.

#include "testsupport/CFakeBackend.h"

#include <string>
#include <vector>

namespace TestSupport
{
struct CFakeFriendRequestService
{
    // The "result" of "AppSocialFriendRequestApi.fetchSocialFriendRequests" as JSON text.
    std::string requestsJson = "[]";
    bool failing = false;
    // Every send, accept and reject as "<method> <core user id>", in arrival order.
    std::vector<std::string> changes;
    int fetches = 0;

    void Install(CFakeBackend& backend);
};

struct CFakeClientHealthService
{
    bool failing = false;
    // The params of every "AppClientHealthTracking.trackCrashReport", compact JSON each.
    std::vector<std::vector<std::string>> reports;

    void Install(CFakeBackend& backend);
};
} // namespace TestSupport
