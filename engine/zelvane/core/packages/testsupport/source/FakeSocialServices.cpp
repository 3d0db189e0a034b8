/*
 * Answers social user and messaging calls from prepared JSON and records the messages the client
 * sends. User lookups select from the users map, and message creation numbers its answers from one
 * shared counter. Pictures go through the loopback HTTP server instead of the RPC backend. The RPC
 * handlers point to their service, which must outlive them.
 */
#include "testsupport/FakeSocialServices.h"

#include "core/CJsonNode.h"

namespace TestSupport
{
namespace
{
const Json::CJsonNode* Param(const Json::CJsonNode& params, int index)
{
    const CVector<Json::CJsonNode*>& elements = params.GetArrayElements();
    return index < elements.GetSize() ? elements[index] : nullptr;
}

// Gives an empty string for a missing parameter and for one that holds no string.
std::string TextParam(const Json::CJsonNode& params, int index)
{
    const Json::CJsonNode* node = Param(params, index);
    return node != nullptr && node->GetString() != nullptr ? node->GetString() : "";
}
} // namespace

void CFakeSocialUserService::Install(CFakeBackend& backend)
{
    backend.Handle("AppSocialUserApi.getCurrentUser2", [this](const SRpcCall&, const Json::CJsonNode&) {
        return SRpcAnswer::Result(currentUserJson);
    });
    backend.Handle("AppSocialUserApi.getAppFriends3", [this](const SRpcCall&, const Json::CJsonNode&) {
        return SRpcAnswer::Result(appFriendsJson);
    });
    backend.Handle("AppSocialUserApi.getUsers2", [this](const SRpcCall&, const Json::CJsonNode& params) {
        std::string answer("[");
        const Json::CJsonNode* ids = Param(params, 0);
        if (ids != nullptr)
        {
            for (const Json::CJsonNode* id : ids->GetArrayElements())
            {
                // A null id takes the same path as an unknown one: the user is left out of the
                // answer without an error.
                const auto user = id != nullptr ? users.find(id->GetInteger()) : users.end();
                if (user == users.end())
                    continue;
                if (answer.size() > 1)
                    answer += ",";
                // The stored text is inserted as it stands, so each entry in users must already be
                // valid JSON.
                answer += user->second;
            }
        }
        answer += "]";
        return SRpcAnswer::Result(answer);
    });
}

// Registers the route and returns its full URL. The lambda copies the status and nothing else, so
// the route does not depend on this service.
std::string CFakeSocialUserService::ServePicture(CLoopbackHttpServer& server, const std::string& path, int status)
{
    server.Route(path, [status](const SRecordedRequest&) {
        SReply reply;
        reply.status = status;
        reply.contentType = "image/png";
        // Any status but 200 gets the body "missing", while the content type remains image/png.
        reply.body = status == 200 ? std::string("\x89PNG\r\n-picture-") : std::string("missing");
        return reply;
    });
    return server.Url(path);
}

void CFakeMessageService::Install(CFakeBackend& backend)
{
    backend.Handle("MessageApi.fetchAndDeleteMessages", [this](const SRpcCall&, const Json::CJsonNode&) {
        return SRpcAnswer::Result(messagesJson);
    });
    // Both message calls draw ids from nextMessageId, so ids do not repeat between them. With the
    // counter at 5 and type "gift", the answer is {"id":5,"encodedMessage":"enc:gift"}. The type
    // is inserted without escaping and must hold no quotes or backslashes.
    const auto encoded = [this](const std::string& type) {
        std::string answer("{\"id\":");
        answer.append(std::to_string(nextMessageId++)).append(",\"encodedMessage\":\"enc:").append(type).append("\"}");
        return SRpcAnswer::Result(answer);
    };
    backend.Handle("MessageApi.getUrlMessageDataOncePerId2", [encoded](const SRpcCall&, const Json::CJsonNode& params) {
        // The type is the second parameter here but the first in getUrlMessageOncePerId2.
        return encoded(TextParam(params, 1));
    });
    backend.Handle("MessageApi.getUrlMessageOncePerId2", [encoded](const SRpcCall&, const Json::CJsonNode& params) {
        return encoded(TextParam(params, 0));
    });
    for (const char* service : {"AppOstrelApi", "AppKakaoApi", "AppQqApi", "AppWechatApi"})
    {
        const std::string name = service;
        // Each handler owns a copy of its service name, so an entry in sent tells which API was
        // used.
        backend.Handle(std::string(name).append(".sendMessage"), [this, name](const SRpcCall&, const Json::CJsonNode& params) {
            const Json::CJsonNode* to = Param(params, 0);
            const long long receiver = to != nullptr ? to->GetInteger() : 0;
            // Checked before recording, so sent holds just the messages that were answered with
            // success.
            if (unreachable.count(receiver) > 0)
                return SRpcAnswer::Error(7, "receiver unreachable");
            sent.emplace_back(name, receiver);
            return SRpcAnswer::Result("null");
        });
    }
    backend.Accept({"AppKakaoApi.trackMessageSent"});
}
} // namespace TestSupport
