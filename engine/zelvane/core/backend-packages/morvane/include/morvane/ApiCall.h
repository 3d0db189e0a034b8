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
    void Add(double value) { mParams->AddArrayValue(value); }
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
int Send(const SApiInitData& init, const SRpcData& rpc, const CMessage& msg,
         const char* const* parameterNames, int parameterCount, ITrackingLog::EPriority priority,
         CMethodResponseListener* listener);

// Sends a generated client's message: with a caller's listener through the method's response
// listener (the request id is returned), without one to the tracker (0 is returned).
template <typename TJsonListener, typename TListener>
int SendWith(const SApiInitData& init, const SRpcData& rpc, const CMessage& message, const char* const* names,
             int count, ITrackingLog::EPriority priority, TJsonListener* json, TListener* listener)
{
    if (listener == nullptr)
    {
        return Send(init, rpc, message, names, count, priority, nullptr);
    }
    json->SetListener(listener);
    return Send(init, rpc, message, names, count, priority, json);
}

// One positional parameter of a call, by its declared type: a null text goes as the empty text,
// a record (anything with AddToJsonNode) as a nested object.
inline void AddParam(CMessage& message, int value)
{
    message.Add(value);
}
inline void AddParam(CMessage& message, long long value)
{
    message.Add(value);
}
inline void AddParam(CMessage& message, bool value)
{
    message.Add(value);
}
inline void AddParam(CMessage& message, double value)
{
    message.Add(value);
}
inline void AddParam(CMessage& message, const char* text)
{
    message.Add(text != nullptr ? text : "");
}
inline void AddParam(CMessage& message, const CVector<CString>& texts)
{
    message.Add(texts);
}
template <typename T>
requires requires(const T& record, Json::CJsonNode& node)
{
    record.AddToJsonNode(node);
}
void AddParam(CMessage& message, const T& record)
{
    record.AddToJsonNode(*message.Params().AddArrayValue(Json::CJsonNode::TYPE_OBJECT));
}

// A whole call: the message of method with args in declared order, sent as Send does.
template <typename... TArgs>
int Call(const SApiInitData& init, const SRpcData& rpc, const char* method, const char* const* parameterNames,
         ITrackingLog::EPriority priority, CMethodResponseListener* listener, const TArgs&... args)
{
    CMessage message(method, *init.mIdGenerator);
    (AddParam(message, args), ...);
    return Send(init, rpc, message, parameterNames, static_cast<int>(sizeof...(TArgs)), priority, listener);
}

// The response listener of a method whose answer carries nothing for the caller: any success
// calls Success, any failure Failed, on the caller's interface TListener.
template <typename TListener, void (TListener::*Success)(int),
          void (TListener::*Failed)(int, const SRpcError&)>
class CNoResultResponseListener : public CMethodResponseListener
{
public:
    void SetListener(TListener* listener) { mListener = listener; }

protected:
    bool HasListener() const override { return mListener != nullptr; }
    void OnSuccess(int id, const Json::CJsonNode&) override { (mListener->*Success)(id); }
    void OnFailed(int id, const SRpcError& error) override { (mListener->*Failed)(id, error); }

private:
    TListener* mListener = nullptr;
};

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

namespace Api
{
// One method's answers, handed to the user listener by two functions.
template <typename TListener> class CFunctionResponseListener : public CMethodResponseListener
{
public:
    using SuccessFn = void (*)(TListener&, int, const Json::CJsonNode&);
    using FailedFn = void (*)(TListener&, int, const SRpcError&);
    CFunctionResponseListener(SuccessFn success, FailedFn failed) : mSuccess(success), mFailed(failed) {}
    void SetListener(TListener* listener) { mListener = listener; }
    // The caller goes away: answers still on their way reach nobody. A later caller's listener stays.
    void ForgetListener(const TListener* listener)
    {
        if (mListener == listener)
            mListener = nullptr;
    }

protected:
    bool HasListener() const override { return mListener != nullptr; }
    void OnSuccess(int id, const Json::CJsonNode& result) override { mSuccess(*mListener, id, result); }
    void OnFailed(int id, const SRpcError& error) override { mFailed(*mListener, id, error); }

private:
    TListener* mListener = nullptr;
    SuccessFn mSuccess;
    FailedFn mFailed;
};

// Takes the listener out of the sender and deletes it.
template <typename TListener> void Forget(const SApiInitData& init, TListener* listener)
{
    if (init.mSender != nullptr)
        init.mSender->RemoveListener(listener);
    delete listener;
}

// A text parameter: the empty text for null.
inline const char* Text(const char* text)
{
    return text != nullptr ? text : "";
}

// A text member of an answer: the text when the key holds one, the empty text when the key is
// absent, unset when it holds another type.
void ReadTextMember(const Json::CJsonNode* object, const char* key, CString& member);
} // namespace Api
} // namespace Morvane

// The caller's interface I<Client><Method>ResponseListener of a method without a result, with
// on<Method>Success(requestId) and on<Method>Failed(requestId, error), and its response listener
// <Client><Method>JsonResponseListener. Method is the method's name with a capital first letter.
#define ZV_MORVANE_NO_RESULT_METHOD(Client, Method)                                                          \
    class I##Client##Method##ResponseListener                                                                \
    {                                                                                                        \
    public:                                                                                                  \
        virtual ~I##Client##Method##ResponseListener() = default;                                            \
        virtual void on##Method##Success(int requestId) = 0;                                                 \
        virtual void on##Method##Failed(int requestId, const ::Morvane::SRpcError& error) = 0;               \
    };                                                                                                       \
    using Client##Method##JsonResponseListener =                                                             \
        ::Morvane::Api::CNoResultResponseListener<I##Client##Method##ResponseListener,                       \
                                                  &I##Client##Method##ResponseListener::on##Method##Success, \
                                                  &I##Client##Method##ResponseListener::on##Method##Failed>;
