#include "morvane/ApiCall.h"

#include "core/CJsonEncoder.h"
#include "core/CUri.h"

#include <string>

namespace Morvane
{
namespace Api
{
CMessage::CMessage(const char* method, CIdGenerator& ids)
{
    mRoot = new Json::CJsonNode(Json::CJsonNode::TYPE_OBJECT);
    mRoot->AddObjectValue("jsonrpc", "2.0");
    mRoot->AddObjectValue("method", method);
    mParams = mRoot->AddObjectValue("params", Json::CJsonNode::TYPE_ARRAY);
    mRoot->AddObjectValue("id", ids.IncrementAndGet());
}

void CMessage::Add(const CVector<CString>& texts)
{
    Json::CJsonNode* list = mParams->AddArrayValue(Json::CJsonNode::TYPE_ARRAY);
    for (const CString& text : texts)
    {
        list->AddArrayValue(text.mText);
    }
}

JsonRpc::CRequest CMessage::MakeRequest(const SRpcData& rpc) const
{
    JsonRpc::CRequest request;
    request.mHost = rpc.mHost.mText != nullptr ? rpc.mHost.mText : "";
    std::string path = rpc.mPath.mText != nullptr ? rpc.mPath.mText : "";
    if (rpc.mSessionKey.GetSize() > 0)
    {
        // Escaped, so that a key cannot add query parameters of its own.
        std::string escaped(Http::CUri::EncodedSize(static_cast<unsigned long>(rpc.mSessionKey.GetSize())), '\0');
        const int length = Http::CUri::EncodeUrlParameter(rpc.mSessionKey.mText, escaped.data(),
                                                          static_cast<unsigned int>(escaped.size()));
        path += "?_session=";
        path.append(escaped.data(), static_cast<size_t>(length));
    }
    request.mPath = path.c_str();
    request.mPort = rpc.mPort;
    request.mSecure = rpc.mSecure;
    request.mBody = Json::CJsonEncoder::Encode(*mRoot);
    return request;
}

void CMethodResponseListener::OnResponse(const JsonRpc::CResponse& response, int id)
{
    // The id is forgotten before the callback, and nothing of this object is touched after it: the
    // callback may destroy the client that owns this listener.
    const int index = mPending.Find(id);
    if (index >= 0)
    {
        mPending.RemoveAt(index);
    }
    if (HasListener())
    {
        SRpcError error;
        switch (response.GetStatus())
        {
        case JsonRpc::CResponse::EStatus_Success:
        {
            const Json::CJsonNode* result =
                response.GetJson() != nullptr ? response.GetJson()->GetObjectValue("result") : nullptr;
            if (result != nullptr)
            {
                OnSuccess(id, *result);
                break;
            }
            // An answer without a result is no answer: the caller hears of it as a failure.
            error.mKind = SRpcError::EKind_Other;
            OnFailed(id, error);
            break;
        }
        case JsonRpc::CResponse::EStatus_Error:
            error.mKind = SRpcError::EKind_ServerError;
            error.mCode = response.GetErrorCode();
            error.mMessage = response.GetErrorMessage();
            OnFailed(id, error);
            break;
        case JsonRpc::CResponse::EStatus_TimedOut:
            error.mKind = SRpcError::EKind_TimedOut;
            OnFailed(id, error);
            break;
        default:
            error.mKind = SRpcError::EKind_Other;
            OnFailed(id, error);
            break;
        }
    }
}

int Send(const SApiInitData& init, const SRpcData& rpc, const CMessage& msg, const char* const* parameterNames,
         int parameterCount, ITrackingLog::EPriority priority, CMethodResponseListener* listener)
{
    const JsonRpc::CRequest request = msg.MakeRequest(rpc);
    if (listener != nullptr)
    {
        const int id = init.mSender->AddRequest(request, listener);
        listener->SetRequestId(id);
        return id;
    }
    if (init.mTracker != nullptr)
    {
        init.mTracker->AddRequest(request, priority);
    }
    if (init.mTrackingRequestHandler != nullptr)
    {
        CVector<STrackingParamInfo> parameters;
        for (int i = 0; i < parameterCount; ++i)
        {
            STrackingParamInfo info;
            info.mName = parameterNames[i];
            info.mValue = "";
            parameters.PushBack(info);
        }
        init.mTrackingRequestHandler->AddRequest(msg.GetRoot(), parameters);
    }
    return 0;
}

long long ReadInt64(const Json::CJsonNode& node)
{
    return node.GetInteger();
}

int ReadInt(const Json::CJsonNode& node)
{
    return static_cast<int>(node.GetInteger());
}

bool ReadBool(const Json::CJsonNode& node)
{
    return node.GetBool();
}

const char* ReadText(const Json::CJsonNode& node)
{
    return node.GetString() != nullptr ? node.GetString() : "";
}

void ReadMember(const Json::CJsonNode* object, const char* key, long long& member)
{
    const Json::CJsonNode* value = object != nullptr ? object->GetObjectValue(key) : nullptr;
    if (value != nullptr && value->GetType() == Json::CJsonNode::TYPE_INTEGER)
        member = value->GetInteger();
}

void ReadMember(const Json::CJsonNode* object, const char* key, int& member)
{
    const Json::CJsonNode* value = object != nullptr ? object->GetObjectValue(key) : nullptr;
    if (value != nullptr && value->GetType() == Json::CJsonNode::TYPE_INTEGER)
        member = static_cast<int>(value->GetInteger());
}

void ReadMember(const Json::CJsonNode* object, const char* key, bool& member)
{
    const Json::CJsonNode* value = object != nullptr ? object->GetObjectValue(key) : nullptr;
    if (value != nullptr && value->GetType() == Json::CJsonNode::TYPE_BOOL)
        member = value->GetBool();
}

void ReadMember(const Json::CJsonNode* object, const char* key, CString& member)
{
    const Json::CJsonNode* value = object != nullptr ? object->GetObjectValue(key) : nullptr;
    if (value != nullptr && value->GetType() == Json::CJsonNode::TYPE_STRING)
        member = value->GetString() != nullptr ? value->GetString() : "";
}

void ReadTextMember(const Json::CJsonNode* object, const char* key, CString& member)
{
    const Json::CJsonNode* value = object != nullptr ? object->GetObjectValue(key) : nullptr;
    if (value == nullptr)
        member = "";
    else if (value->GetType() == Json::CJsonNode::TYPE_STRING)
        member = value->GetString() != nullptr ? value->GetString() : "";
    else
        member = static_cast<const char*>(nullptr);
}
} // namespace Api
} // namespace Morvane
