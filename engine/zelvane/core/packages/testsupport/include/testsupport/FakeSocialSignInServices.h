#pragma once

// The fake backend's sign-in through the social network (CFakeBackend.h): the network's API
// version switch and the connect call, which signs the player in as one user with one session key.

#include "testsupport/CFakeBackend.h"

#include <string>
#include <vector>

namespace TestSupport
{
struct CFakeSocialSignInService
{
    // "AppFacebookApi.connectUsingFacebook2" answers {"status": status, "coreUserId": coreUserId,
    // "sessionKey": "key-<coreUserId>"}; "AppFacebookApi.enableNewFacebookAPI" answers true.
    long long coreUserId = 1001;
    std::string status = "LOGIN";
    // The params (JSON text) of every connect answered, in order.
    std::vector<std::string> connects;

    void Install(CFakeBackend& backend)
    {
        backend.Handle("AppFacebookApi.enableNewFacebookAPI",
                       [](const SRpcCall&, const Json::CJsonNode&) { return SRpcAnswer::Result("true"); });
        backend.Handle("AppFacebookApi.connectUsingFacebook2",
                       [this](const SRpcCall& call, const Json::CJsonNode&)
                       {
                           connects.push_back(call.paramsJson);
                           const std::string id = std::to_string(coreUserId);
                           std::string answer = "{\"status\":\"";
                           answer += status;
                           answer += "\",\"coreUserId\":";
                           answer += id;
                           answer += ",\"sessionKey\":\"key-";
                           answer += id;
                           answer += "\"}";
                           return SRpcAnswer::Result(answer);
                       });
    }
};
} // namespace TestSupport
