#pragma once

// What the API-client fuzz targets share: a sender that keeps every request a client family makes
// and answers each with one arbitrary answer, as the JSON-RPC sender hands answers over: the
// answer element with "result" (a success), with "error" (an error, its code and message taken
// from it) or, when the bytes are no JSON object, no usable answer. The message ids are the
// sender's own.

#include "core/CJsonNode.h"
#include "core/CJsonParser.h"
#include "core/CJsonReader.h"
#include "core/JsonRpc.h"

#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

namespace ApiAnswers
{
class CAnsweringSender : public JsonRpc::ISender
{
public:
    void SetRpcStatisticsListener(JsonRpc::IRpcStatisticsListener*) override {}
    void SetJsonRpcErrorHandler(JsonRpc::IJsonRpcErrorHandler*) override {}
    int AddRequest(const JsonRpc::CRequest&, JsonRpc::IResponseListener* listener) override
    {
        mPending.emplace_back(listener, ++mId);
        return mId;
    }
    void RemoveRequest(int id) override
    {
        std::erase_if(mPending, [id](const auto& pending) { return pending.second == id; });
        for (auto& due : mDue)
            due.first = due.second == id ? nullptr : due.first;
    }
    void RemoveListener(JsonRpc::IResponseListener* listener) override
    {
        std::erase_if(mPending, [listener](const auto& pending) { return pending.first == listener; });
        for (auto& due : mDue)
            due.first = due.first == listener ? nullptr : due.first;
    }
    void SendAll(bool) override {}

    // Answers every request made so far (and those the answers make, up to rounds times) with
    // the bytes; the number of answers given.
    int AnswerAll(const uint8_t* data, size_t size, int rounds = 3)
    {
        Json::CJsonParser parser;
        const bool read = Json::CJsonReader::Read(parser, data, static_cast<int>(size));
        const Json::CJsonNode* root = read ? parser.GetRoot() : nullptr;
        if (root != nullptr && !root->IsType(Json::CJsonNode::TYPE_OBJECT))
            root = nullptr;
        JsonRpc::CResponse::EStatus status = JsonRpc::CResponse::EStatus_Failure;
        int code = 0;
        const char* message = nullptr;
        if (root != nullptr && root->GetObjectValue("error") != nullptr)
        {
            status = JsonRpc::CResponse::EStatus_Error;
            const Json::CJsonNode* error = root->GetObjectValue("error");
            const Json::CJsonNode* codeNode = error->GetObjectValue("code");
            const Json::CJsonNode* messageNode = error->GetObjectValue("message");
            code = codeNode != nullptr && codeNode->IsType(Json::CJsonNode::TYPE_INTEGER)
                       ? static_cast<int>(codeNode->GetInteger())
                       : 0;
            message = messageNode != nullptr ? messageNode->GetString() : nullptr;
        }
        else if (root != nullptr)
        {
            status = JsonRpc::CResponse::EStatus_Success;
        }
        const JsonRpc::CResponse response(status == JsonRpc::CResponse::EStatus_Failure ? nullptr : root, status, code,
                                          message);
        int answered = 0;
        for (int round = 0; round < rounds && !mPending.empty(); ++round)
        {
            // An answer may make new requests or take listeners away (they are never answered
            // then): the answers of this round are those pending at its start.
            mDue.clear();
            mDue.swap(mPending);
            for (size_t i = 0; i < mDue.size(); ++i)
            {
                JsonRpc::IResponseListener* listener = mDue[i].first;
                if (listener == nullptr)
                    continue;
                mDue[i].first = nullptr;
                listener->OnResponse(response, mDue[i].second);
                ++answered;
            }
        }
        return answered;
    }

private:
    std::vector<std::pair<JsonRpc::IResponseListener*, int>> mPending;
    std::vector<std::pair<JsonRpc::IResponseListener*, int>> mDue;
    int mId = 0;
};
} // namespace ApiAnswers
