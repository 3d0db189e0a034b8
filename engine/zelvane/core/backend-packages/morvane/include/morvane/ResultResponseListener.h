#pragma once

// The response listener of a generated client's method whose answer is read into a data object (or
// a list of them) and handed to the caller's success operation.

#include "morvane/ApiCall.h"

namespace Morvane
{
namespace Api
{
// A data object reads itself from the answer's "result".
template <typename TResult> void ReadResult(const Json::CJsonNode& node, TResult& out)
{
    out.FromJsonObject(&node);
}

// A list reads one data object per element of a "result" array, in order; an element that is no
// object gives a record of defaults, and a "result" that is no array an empty list.
template <typename TElement> void ReadResult(const Json::CJsonNode& node, CVector<TElement>& out)
{
    out.Clear();
    if (!node.IsType(Json::CJsonNode::TYPE_ARRAY))
        return;
    for (const Json::CJsonNode* element : node.GetArrayElements())
    {
        TElement record;
        record.FromJsonObject(element != nullptr && element->IsType(Json::CJsonNode::TYPE_OBJECT) ? element : nullptr);
        out.PushBack(record);
    }
}

// A text answer; a "result" of another type gives the empty text.
inline void ReadResult(const Json::CJsonNode& node, CString& out)
{
    out = ReadText(node);
}

// A list of texts; an element of another type gives the empty text.
inline void ReadResult(const Json::CJsonNode& node, CVector<CString>& out)
{
    out.Clear();
    for (const Json::CJsonNode* element : node.GetArrayElements())
        out.PushBack(CString(element != nullptr ? ReadText(*element) : ""));
}

template <typename TListener, typename TResult, void (TListener::*Success)(int, const TResult&),
          void (TListener::*Failed)(int, const SRpcError&)>
class CResultResponseListener : public CMethodResponseListener
{
public:
    void SetListener(TListener* listener) { mListener = listener; }

protected:
    bool HasListener() const override { return mListener != nullptr; }
    void OnSuccess(int id, const Json::CJsonNode& result) override
    {
        TResult read;
        ReadResult(result, read);
        (mListener->*Success)(id, read);
    }
    void OnFailed(int id, const SRpcError& error) override { (mListener->*Failed)(id, error); }

private:
    TListener* mListener = nullptr;
};
} // namespace Api
} // namespace Morvane

// The caller's interface of a method whose answer is read into Result, and its response listener.
#define ZV_MORVANE_RESULT_METHOD(Client, Method, Result)                                                     \
    class I##Client##Method##ResponseListener                                                                \
    {                                                                                                        \
    public:                                                                                                  \
        virtual ~I##Client##Method##ResponseListener() = default;                                            \
        virtual void on##Method##Success(int requestId, const Result& result) = 0;                           \
        virtual void on##Method##Failed(int requestId, const ::Morvane::SRpcError& error) = 0;               \
    };                                                                                                       \
    using Client##Method##JsonResponseListener =                                                             \
        ::Morvane::Api::CResultResponseListener<I##Client##Method##ResponseListener, Result,                 \
                                                &I##Client##Method##ResponseListener::on##Method##Success,   \
                                                &I##Client##Method##ResponseListener::on##Method##Failed>;

