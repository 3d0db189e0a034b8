#pragma once

// The fake backend's social services (CFakeBackend.h): the social users (the current user, the app
// friends and users by core user id, as JSON the test sets), pictures served by the loopback
// server, and the message service with the per-friend message calls of the account network and
// the posting networks.

#include "testsupport/CFakeBackend.h"

#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace TestSupport
{
struct CFakeSocialUserService
{
    // The "result" of "AppSocialUserApi.getCurrentUser2" and of "AppSocialUserApi.getAppFriends3"
    // (an array), as JSON text.
    std::string currentUserJson = "{\"userId\":1001,\"externalUserId\":\"me\",\"name\":\"Me\"}";
    std::string appFriendsJson = "[]";
    // "AppSocialUserApi.getUsers2": the user object of each asked id that is listed, in the order
    // asked; ids not listed are left out.
    std::map<long long, std::string> users;

    void Install(CFakeBackend& backend);

    // Serves the bytes of a small picture at path of server with the status; its URL.
    static std::string ServePicture(CLoopbackHttpServer& server, const std::string& path, int status = 200);
};

struct CFakeMessageService
{
    // The "result" of "MessageApi.fetchAndDeleteMessages" as JSON text.
    std::string messagesJson = "[]";
    // Both URL-message calls answer {"id": the next id, "encodedMessage": "enc:" + messageType}.
    long long nextMessageId = 700;
    // Every "sendMessage" of "AppOstrelApi", "AppKakaoApi", "AppQqApi" and "AppWechatApi" answered:
    // the service and the receiver's core user id, in order of arrival.
    std::vector<std::pair<std::string, long long>> sent;
    // Receivers whose messages are answered with a JSON-RPC error.
    std::set<long long> unreachable;

    // Also accepts "AppKakaoApi.trackMessageSent" (fire-and-forget).
    void Install(CFakeBackend& backend);
};
} // namespace TestSupport
