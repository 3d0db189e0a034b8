/*
 * Answers friend request and crash report calls and records what the client sent. Both services
 * switch between success and a fixed error through their failing flag, which is read on each call.
 * Recording comes before that check, so tests also see attempts that were answered with an error.
 */
#include "testsupport/FakeClientServices.h"

namespace TestSupport
{
void CFakeFriendRequestService::Install(CFakeBackend& backend)
{
    backend.Handle("AppSocialFriendRequestApi.fetchSocialFriendRequests",
                   [this](const SRpcCall&, const Json::CJsonNode&) {
                       ++fetches;
                       return failing ? SRpcAnswer::Error(-32000, "friend requests unavailable")
                                      : SRpcAnswer::Result(requestsJson);
                   });
    for (const char* method : {"sendSocialFriendRequest", "acceptSocialFriendRequest", "rejectSocialFriendRequest"})
    {
        const std::string name = method;
        backend.Handle("AppSocialFriendRequestApi." + name, [this, name](const SRpcCall& call, const Json::CJsonNode&) {
            const std::vector<std::string> params = call.Params();
            // Stores the method and its first parameter in one string, such as
            // "sendSocialFriendRequest 42". Without parameters the entry ends in the space.
            changes.push_back(name + " " + (params.empty() ? std::string() : params[0]));
            return failing ? SRpcAnswer::Error(-32000, "friend requests unavailable") : SRpcAnswer::Result("true");
        });
    }
}

void CFakeClientHealthService::Install(CFakeBackend& backend)
{
    backend.Handle("AppClientHealthTracking.trackCrashReport", [this](const SRpcCall& call, const Json::CJsonNode&) {
        // Keeps the full parameter list of each report, in order of arrival.
        reports.push_back(call.Params());
        return failing ? SRpcAnswer::Error(-32000, "health service unavailable") : SRpcAnswer::Result("null");
    });
}
} // namespace TestSupport
