#include "testsupport/CFakeBackend.h"

#include "core/CJsonEncoder.h"
#include "core/CJsonParser.h"
#include "core/CJsonReader.h"

#include <algorithm>
#include <chrono>

namespace TestSupport
{
namespace
{
std::string Encode(const Json::CJsonNode* node)
{
    if (node == nullptr)
        return "null";
    const CString text = Json::CJsonEncoder::Encode(*node);
    return text.mText != nullptr ? text.mText : "";
}

std::string Quote(const std::string& text)
{
    Json::CJsonNode node(Json::CJsonNode::TYPE_ARRAY);
    node.AddArrayValue(text.c_str(), static_cast<int>(text.size()));
    const std::string array = Encode(&node);
    return array.substr(1, array.size() - 2);
}

std::unique_ptr<Json::CJsonParser> Parse(const std::string& text)
{
    auto parser = std::make_unique<Json::CJsonParser>();
    Json::CJsonReader::Read(*parser, reinterpret_cast<const unsigned char*>(text.data()), static_cast<int>(text.size()));
    return parser;
}
} // namespace

std::vector<std::string> SRpcCall::Params() const
{
    std::vector<std::string> out;
    const auto parser = TestSupport::Parse(paramsJson);
    const Json::CJsonNode* root = parser->GetRoot();
    if (root == nullptr || root->GetType() != Json::CJsonNode::TYPE_ARRAY)
        return out;
    for (const Json::CJsonNode* element : root->GetArrayElements())
        out.push_back(Encode(element));
    return out;
}

SRpcCall::SParsed SRpcCall::Parse() const
{
    std::shared_ptr<Json::CJsonParser> parser = TestSupport::Parse(paramsJson);
    SParsed parsed;
    parsed.params = parser->GetRoot();
    parsed.holder = parser;
    return parsed;
}

SRpcAnswer SRpcAnswer::Result(const std::string& json)
{
    SRpcAnswer answer;
    answer.result = json;
    return answer;
}

SRpcAnswer SRpcAnswer::Error(int code, const std::string& message)
{
    SRpcAnswer answer;
    answer.error = std::string("{\"code\":") + std::to_string(code) + ",\"message\":" + Quote(message) + "}";
    return answer;
}

CFakeBackend::CFakeBackend(CLoopbackHttpServer& server, const std::string& path) : mCore(std::make_shared<SCore>())
{
    std::shared_ptr<SCore> core = mCore;
    server.Route(path, [core](const SRecordedRequest& request) { return core->Answer(request); });
}

CFakeBackend::~CFakeBackend()
{
    std::lock_guard<std::recursive_mutex> lock(mCore->mMutex);
    mCore->mClosed = true;
    mCore->mHandlers.clear();
}

void CFakeBackend::Handle(const std::string& method, RpcHandler handler)
{
    std::lock_guard<std::recursive_mutex> lock(mCore->mMutex);
    mCore->mHandlers[method] = std::move(handler);
}

void CFakeBackend::Accept(const std::vector<std::string>& methods)
{
    for (const std::string& method : methods)
        Handle(method, [](const SRpcCall&, const Json::CJsonNode&) { return SRpcAnswer(); });
}

void CFakeBackend::SetFaultPlan(const std::string& method, const SFaultPlan& plan)
{
    std::lock_guard<std::recursive_mutex> lock(mCore->mMutex);
    SPlanState& state = mCore->mPlans[method];
    state.plan = plan;
    state.nextScripted = 0;
    state.random.seed(plan.seed);
}

void CFakeBackend::ClearFaultPlans()
{
    std::lock_guard<std::recursive_mutex> lock(mCore->mMutex);
    mCore->mPlans.clear();
}

void CFakeBackend::SetOffline(bool offline)
{
    std::lock_guard<std::recursive_mutex> lock(mCore->mMutex);
    if (offline)
    {
        SFaultPlan plan;
        plan.dropRate = 1.0;
        SetFaultPlan("", plan);
    }
    else
    {
        mCore->mPlans.erase("");
    }
}

void CFakeBackend::SetReverseAnswers(bool reverse)
{
    std::lock_guard<std::recursive_mutex> lock(mCore->mMutex);
    mCore->mReverse = reverse;
}

std::vector<SRpcCall> CFakeBackend::Calls() const
{
    std::lock_guard<std::recursive_mutex> lock(mCore->mMutex);
    return mCore->mCalls;
}

std::vector<SRpcCall> CFakeBackend::Calls(const std::string& method) const
{
    std::lock_guard<std::recursive_mutex> lock(mCore->mMutex);
    std::vector<SRpcCall> out;
    for (const SRpcCall& call : mCore->mCalls)
        if (call.method == method)
            out.push_back(call);
    return out;
}

std::vector<SRpcCall> CFakeBackend::Delivered() const
{
    std::lock_guard<std::recursive_mutex> lock(mCore->mMutex);
    std::vector<SRpcCall> out;
    for (size_t i = 0; i < mCore->mCalls.size(); ++i)
        if (mCore->mDelivered[i])
            out.push_back(mCore->mCalls[i]);
    return out;
}

int CFakeBackend::HttpRequestCount() const
{
    std::lock_guard<std::recursive_mutex> lock(mCore->mMutex);
    return mCore->mHttpRequests;
}

bool CFakeBackend::WaitForDelivered(size_t count, int timeoutMs) const
{
    std::unique_lock<std::recursive_mutex> lock(mCore->mMutex);
    return mCore->mChanged.wait_for(lock, std::chrono::milliseconds(timeoutMs), [&] {
        size_t delivered = 0;
        for (bool d : mCore->mDelivered)
            delivered += d ? 1 : 0;
        return delivered >= count;
    });
}

EFault CFakeBackend::SCore::Draw(const std::string& method)
{
    auto found = mPlans.find(method);
    if (found == mPlans.end())
        found = mPlans.find("");
    if (found == mPlans.end())
        return EFault::None;
    SPlanState& state = found->second;
    if (state.nextScripted < state.plan.scripted.size())
        return state.plan.scripted[state.nextScripted++];
    std::uniform_real_distribution<double> uniform(0.0, 1.0);
    const double draw = uniform(state.random);
    if (draw < state.plan.dropRate)
        return EFault::Drop;
    if (draw < state.plan.dropRate + state.plan.slowRate)
        return EFault::Slow;
    if (draw < state.plan.dropRate + state.plan.slowRate + state.plan.errorRate)
        return EFault::ErrorElement;
    return EFault::None;
}

SReply CFakeBackend::SCore::Answer(const SRecordedRequest& request)
{
    SReply reply;
    const auto parser = TestSupport::Parse(request.body);
    const Json::CJsonNode* root = parser->GetRoot();
    std::lock_guard<std::recursive_mutex> lock(mMutex);
    if (mClosed)
    {
        reply.reset = true;
        return reply;
    }
    const int httpIndex = mHttpRequests++;
    if (root == nullptr || root->GetType() != Json::CJsonNode::TYPE_ARRAY)
    {
        reply.status = 400;
        reply.body = "not a JSON-RPC batch";
        mChanged.notify_all();
        return reply;
    }
    const Json::CJsonNode emptyParams(Json::CJsonNode::TYPE_ARRAY);
    std::vector<std::string> elements;
    bool drop = false;
    int delayMs = 0;
    for (const Json::CJsonNode* message : root->GetArrayElements())
    {
        SRpcCall call;
        const Json::CJsonNode* method = message != nullptr ? message->GetObjectValue("method") : nullptr;
        const Json::CJsonNode* id = message != nullptr ? message->GetObjectValue("id") : nullptr;
        const Json::CJsonNode* params = message != nullptr ? message->GetObjectValue("params") : nullptr;
        call.method = method != nullptr && method->GetString() != nullptr ? method->GetString() : "";
        call.idJson = Encode(id);
        call.id = id != nullptr && id->GetType() == Json::CJsonNode::TYPE_INTEGER ? id->GetInteger() : -1;
        call.paramsJson = params != nullptr ? Encode(params) : "[]";
        call.path = request.path;
        call.query = request.query;
        call.httpIndex = httpIndex;
        call.fault = Draw(call.method);

        bool delivered = false;
        std::string element = "{\"jsonrpc\":\"2.0\",\"id\":" + call.idJson;
        const SFaultPlan* plan = nullptr;
        {
            auto found = mPlans.find(call.method);
            if (found == mPlans.end())
                found = mPlans.find("");
            if (found != mPlans.end())
                plan = &found->second.plan;
        }
        switch (call.fault)
        {
        case EFault::Drop:
            drop = true;
            break;
        case EFault::ErrorElement:
            element += ",\"error\":" + SRpcAnswer::Error(plan->errorCode, plan->errorMessage).error;
            break;
        case EFault::Slow:
        case EFault::None:
        {
            if (call.fault == EFault::Slow && plan->slowMs > delayMs)
                delayMs = plan->slowMs;
            auto handler = mHandlers.find(call.method);
            SRpcAnswer answer;
            if (handler == mHandlers.end())
                answer = SRpcAnswer::Error(-32601, "Method not found");
            else
                answer = handler->second(call, params != nullptr && params->GetType() == Json::CJsonNode::TYPE_ARRAY
                                                   ? *params
                                                   : emptyParams);
            if (!answer.error.empty())
                element += ",\"error\":" + answer.error;
            else if (!answer.withoutResult)
            {
                element += ",\"result\":" + answer.result;
                // A slow answer reaches a client whose time-out has passed: not delivered.
                delivered = call.fault == EFault::None;
            }
            break;
        }
        }
        elements.push_back(element + "}");
        mCalls.push_back(call);
        mDelivered.push_back(delivered);
    }
    if (drop || delayMs > 0)
    {
        // Nothing of this request reaches the client in time.
        for (size_t i = mCalls.size() - elements.size(); i < mCalls.size(); ++i)
            mDelivered[i] = false;
    }
    if (drop)
    {
        reply.reset = true;
        mChanged.notify_all();
        return reply;
    }
    if (mReverse)
        std::reverse(elements.begin(), elements.end());
    reply.body = "[";
    for (size_t i = 0; i < elements.size(); ++i)
    {
        if (i > 0)
            reply.body += ",";
        reply.body += elements[i];
    }
    reply.body += "]";
    reply.delayMs = delayMs;
    mChanged.notify_all();
    return reply;
}
} // namespace TestSupport
