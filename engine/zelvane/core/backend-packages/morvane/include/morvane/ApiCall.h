#pragma once

// The machinery every generated API client shares: building one JSON-RPC message from a call,
// sending it with a per-method listener or handing it to the tracker, and turning the answer into
// on<Method>Success or on<Method>Failed.

#include "core/CJsonNode.h"
#include "core/CString.h"
#include "core/CVector.h"
#include "core/JsonRpc.h"
#include "morvane/RpcData.h"
#include "morvane/Tracking.h"

namespace Morvane
{
namespace Api
{
// One call as a JSON-RPC 2.0 message: "jsonrpc", "method", "params" (filled by the caller in
// declared order) and "id" from the generator.
class CMessage
{
public:
    CMessage(const char* method, CIdGenerator& ids);
    ~CMessage() { delete mRoot; }
    CMessage(const CMessage&) = delete;
    CMessage& operator=(const CMessage&) = delete;

    Json::CJsonNode& Params() { return *mParams; }
    void Add(const char* text) { mParams->AddArrayValue(text); }
    void Add(int value) { mParams->AddArrayValue(value); }
    void Add(long long value) { mParams->AddArrayValue(value); }
    void Add(bool value) { mParams->AddArrayValue(value); }
    void Add(const CVector<CString>& texts);

    const Json::CJsonNode& GetRoot() const { return *mRoot; }

    // The message for the endpoint of rpc: its path gets "?_session=" and the escaped session key
    // when there is a key.
    JsonRpc::CRequest MakeRequest(const SRpcData& rpc) const;

private:
    Json::CJsonNode* mRoot;
    Json::CJsonNode* mParams;
};

// Base of the per-method response listeners: keeps the pending message ids and turns an answer
// into a success (with the "result" node) or a failure.
class CMethodResponseListener : public JsonRpc::IResponseListener
{
public:
    void SetRequestId(int id) { mPending.PushBack(id); }
    const CVector<int>& GetPendingIds() const { return mPending; }

    void OnResponse(const JsonRpc::CResponse& response, int id) final;

protected:
    virtual bool HasListener() const = 0;
    virtual void OnSuccess(int id, const Json::CJsonNode& result) = 0;
    virtual void OnFailed(int id, const SRpcError& error) = 0;

private:
    CVector<int> mPending;
};

// Sends msg: with a listener through the sender (returns the message id and notes it as pending),
// without one to the tracker and the tracking-request handler with the parameter names (returns 0).
int Send(const SApiInitData& init, const SRpcData& rpc, const CMessage& msg, const char* const* parameterNames,
         int parameterCount, ITrackingLog::EPriority priority, CMethodResponseListener* listener);

// The result readers: a value of another JSON type gives 0, false or the empty text.
long long ReadInt64(const Json::CJsonNode& node);
int ReadInt(const Json::CJsonNode& node);
bool ReadBool(const Json::CJsonNode& node);
const char* ReadText(const Json::CJsonNode& node);

// DTO members: the member is set when the key is present with the expected type, else untouched.
void ReadMember(const Json::CJsonNode* object, const char* key, long long& member);
void ReadMember(const Json::CJsonNode* object, const char* key, int& member);
void ReadMember(const Json::CJsonNode* object, const char* key, bool& member);
void ReadMember(const Json::CJsonNode* object, const char* key, CString& member);
} // namespace Api
} // namespace Morvane
