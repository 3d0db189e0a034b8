#pragma once

// The social network's graph as the simulated client SDK reaches it: the three paths the session
// asks ("v1.0/fql" for the friends, "me/invitable_friends", "me" for the user and the waiting
// requests), each answered from JSON the test sets, on the loopback server under "/graph/".

#include "testsupport/CLoopbackHttpServer.h"

#include <mutex>
#include <string>
#include <vector>

namespace TestSupport
{
struct CFakeSocialNetwork
{
    std::string friendsJson = "{\"data\":[]}";
    std::string invitableJson = "{\"data\":[]}";
    std::string requestsJson = "{\"apprequests\":{\"data\":[]}}";
    std::string userJson = "{\"id\":\"10001\",\"name\":\"Player One\",\"first_name\":\"Player\"}";
    int status = 200;
    int delayMs = 0;

    // The graph address to give the SDK: "http://127.0.0.1:<port>/graph/".
    std::string Install(CLoopbackHttpServer& server)
    {
        server.Route("/graph/v1.0/fql", [this](const SRecordedRequest&) { return Answer(friendsJson); });
        server.Route("/graph/me/invitable_friends", [this](const SRecordedRequest&) { return Answer(invitableJson); });
        server.Route("/graph/me", [this](const SRecordedRequest& request) {
            return Answer(request.query.find("fields=apprequests") != std::string::npos ? requestsJson : userJson);
        });
        return server.Url("/graph/");
    }

private:
    SReply Answer(const std::string& body)
    {
        std::lock_guard<std::mutex> lock(mMutex);
        SReply reply;
        reply.status = status;
        reply.body = body;
        reply.delayMs = delayMs;
        return reply;
    }
    std::mutex mMutex;
};
} // namespace TestSupport
