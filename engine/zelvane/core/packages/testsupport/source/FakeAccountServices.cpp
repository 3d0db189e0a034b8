#include "testsupport/FakeAccountServices.h"

#include "core/CJsonNode.h"

namespace TestSupport
{
namespace
{
const char* const kMethods[] = {"setEmail",
                                "setPassword",
                                "setName",
                                "sendMessage",
                                "getAllSelectableAvatars",
                                "setSelectableAvatar",
                                "sendRetrievePasswordEmail",
                                "setEmailAndPassword",
                                "checkAccountStatus",
                                "validateEmailAndPassword",
                                "mergeAccounts",
                                "isOstrelBasicsEnabled"};

std::string DefaultResult(const std::string& method)
{
    if (method == "getAllSelectableAvatars")
        return "{\"status\":1,\"avatars\":[]}";
    if (method == "setSelectableAvatar" || method == "sendRetrievePasswordEmail")
        return "{\"status\":1}";
    if (method == "checkAccountStatus")
        return "{\"status\":\"EMAIL_UNUSED\"}";
    if (method == "mergeAccounts")
        return "{\"status\":\"LOGIN\"}";
    if (method == "isOstrelBasicsEnabled")
        return "true";
    if (method == "sendMessage")
        return "null";
    return "{\"status\":\"OK\"}";
}

std::string TextParam(const Json::CJsonNode& params, int index)
{
    const CVector<Json::CJsonNode*>& elements = params.GetArrayElements();
    const Json::CJsonNode* node = index < elements.GetSize() ? elements[index] : nullptr;
    return node != nullptr && node->GetString() != nullptr ? node->GetString() : "";
}
} // namespace

void CFakeAccountService::Install(CFakeBackend& backend)
{
    backend.Handle("AppOstrelApi.connect", [this](const SRpcCall&, const Json::CJsonNode& params) {
        if (failing.count("connect") > 0)
            return SRpcAnswer::Error(1, "down");
        const std::string email = TextParam(params, 1);
        const std::string password = TextParam(params, 2);
        if (email == "@GENERATE@")
        {
            const long long id = nextCoreUserId++;
            const std::string number = std::to_string(id);
            std::string made("u");
            made += number;
            made += emailPostfix;
            users[made] = SUser{id, password};
            std::string answer("{\"status\":\"NEW_USER\",\"coreUserId\":");
            answer += number;
            answer += ",\"email\":\"";
            answer += made;
            answer += "\",\"username\":\"\",\"sessionKey\":\"key-";
            answer += number;
            answer += "\",\"signInCount\":1,\"nameStatus\":0}";
            return SRpcAnswer::Result(answer);
        }
        const auto user = users.find(email);
        if (user == users.end() || user->second.password != password)
            return SRpcAnswer::Result("{\"status\":\"ERR_WRONG_PASSWORD\"}");
        const std::string number = std::to_string(user->second.coreUserId);
        std::string answer("{\"status\":\"LOGIN\",\"coreUserId\":");
        answer += number;
        answer += ",\"email\":\"";
        answer += email;
        answer += "\",\"sessionKey\":\"key-";
        answer += number;
        answer += "\"}";
        return SRpcAnswer::Result(answer);
    });
    for (const char* name : kMethods)
    {
        const std::string method = name;
        backend.Handle(std::string("AppOstrelApi.").append(method), [this, method](const SRpcCall&, const Json::CJsonNode&) {
            if (failing.count(method) > 0)
                return SRpcAnswer::Error(1, "down");
            const auto given = results.find(method);
            return SRpcAnswer::Result(given != results.end() ? given->second : DefaultResult(method));
        });
    }
}
} // namespace TestSupport
