#pragma once

// A fake of the maker's backend for the tests of the backend client, mounted on one path of the
// loopback server: every JSON-RPC message of a batch goes to the handler of its method, which
// keeps whatever state the test gives it, and each answer element carries the message's own "id".
// A seeded fault plan, per method or for all of them, turns messages into error elements, drops
// the connection or answers later than the client's time-out. Every message is recorded.
//
// Handlers run on the server's threads, one at a time, under the backend's lock; a test reads the
// state its handlers keep inside Locked(). Each family of backend services adds its handlers in a
// file of its own (FakeBackendServices.h).

#include "core/CJsonNode.h"
#include "testsupport/CLoopbackHttpServer.h"

#include <condition_variable>
#include <functional>
#include <memory>
#include <map>
#include <mutex>
#include <random>
#include <string>
#include <vector>

namespace TestSupport
{
enum class EFault
{
    None,
    ErrorElement, // the message is answered with an error element
    Drop,         // the connection of the whole HTTP request closes without an answer
    Slow          // the whole HTTP request is answered after SFaultPlan::slowMs
};

// One JSON-RPC message as the backend received it.
struct SRpcCall
{
    std::string method;
    std::string idJson;     // the "id" member as JSON text, "null" when absent
    long long id = -1;      // the "id" when it is an integer
    std::string paramsJson; // the "params" member as JSON text, "[]" when absent
    std::string path;       // of the HTTP request that carried the message
    std::string query;      // of that request, e.g. "_session=..."; empty when there is none
    int httpIndex = 0;      // which HTTP request to this backend carried it, counted from 0
    EFault fault = EFault::None;

    // Each positional parameter as compact JSON text ("1", "\"a\"", "[]", "{...}").
    std::vector<std::string> Params() const;
    // The params member as a node tree; valid while the returned holder lives.
    struct SParsed
    {
        std::shared_ptr<void> holder;
        const Json::CJsonNode* params = nullptr;
    };
    SParsed Parse() const;
};

// A handler's answer: a result or, when error is not empty, an error object.
struct SRpcAnswer
{
    std::string result = "null"; // JSON text
    std::string error;           // JSON text of the error object
    bool withoutResult = false;  // an element with "jsonrpc" and "id" only

    static SRpcAnswer Result(const std::string& json);
    static SRpcAnswer Error(int code, const std::string& message);
};

// The handler of one method: the call with its parsed "params" array (an empty array when the
// message has none).
using RpcHandler = std::function<SRpcAnswer(const SRpcCall& call, const Json::CJsonNode& params)>;

// Which faults the messages of a method meet. Scripted faults are taken first, one per message;
// then every message draws from the seeded generator with the three rates (each 0 to 1).
struct SFaultPlan
{
    unsigned seed = 1;
    double errorRate = 0.0;
    double dropRate = 0.0;
    double slowRate = 0.0;
    std::vector<EFault> scripted;
    int slowMs = 1600; // past a client time-out of one second
    int errorCode = -32000;
    std::string errorMessage = "injected fault";
};

class CFakeBackend
{
public:
    // Answers the JSON-RPC batches posted to path (e.g. "/rpc") of server.
    explicit CFakeBackend(CLoopbackHttpServer& server, const std::string& path = "/rpc");
    // From here on the handlers are never called again; later requests lose their connection.
    ~CFakeBackend();
    CFakeBackend(const CFakeBackend&) = delete;
    CFakeBackend& operator=(const CFakeBackend&) = delete;

    // Replaces the handler of method. A message without a handler is answered with the error
    // -32601 "Method not found".
    void Handle(const std::string& method, RpcHandler handler);
    // Answers each of the methods with "result": null (fire-and-forget calls).
    void Accept(const std::vector<std::string>& methods);

    // The plan of one method, or of every method without a plan of its own when method is "".
    void SetFaultPlan(const std::string& method, const SFaultPlan& plan);
    void ClearFaultPlans();
    // While offline, every connection is dropped (a fault plan for all that drops every message).
    void SetOffline(bool offline);
    // Answers the elements of a batch in reverse order (clients match them by "id").
    void SetReverseAnswers(bool reverse);

    // Every message received, in order of arrival.
    std::vector<SRpcCall> Calls() const;
    std::vector<SRpcCall> Calls(const std::string& method) const;
    // The messages that were answered with a result (not faulted, not an error of a handler).
    std::vector<SRpcCall> Delivered() const;
    int HttpRequestCount() const;
    // Waits until at least count messages were answered with a result; false after timeoutMs.
    bool WaitForDelivered(size_t count, int timeoutMs) const;

    // Runs f under the lock the handlers run under, to read or change their state.
    template <typename F> auto Locked(F f) const
    {
        std::lock_guard<std::recursive_mutex> lock(mCore->mMutex);
        return f();
    }

    struct SPlanState
    {
        SFaultPlan plan;
        size_t nextScripted = 0;
        std::mt19937 random;
    };

    // Everything the server's threads reach; shared with the route, so that a request still
    // arriving while the backend goes finds it closed rather than gone.
    struct SCore
    {
        SReply Answer(const SRecordedRequest& request);
        EFault Draw(const std::string& method);

        mutable std::recursive_mutex mMutex;
        mutable std::condition_variable_any mChanged;
        bool mClosed = false;
        std::map<std::string, RpcHandler> mHandlers;
        std::map<std::string, SPlanState> mPlans; // "" for every method without its own plan
        std::vector<SRpcCall> mCalls;
        std::vector<bool> mDelivered;
        int mHttpRequests = 0;
        bool mReverse = false;
    };

private:
    std::shared_ptr<SCore> mCore;
};
} // namespace TestSupport
