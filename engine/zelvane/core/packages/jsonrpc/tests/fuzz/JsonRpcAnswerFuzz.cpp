// Feeds arbitrary answers to the JSON-RPC sender: the first two bytes choose the bundle (how many
// messages, whether their bodies carry ids) and the transfer's status, then come header lines
// (up to an empty line) as the transfer library hands them over, then the body. Every message of
// the bundle must be answered exactly once, with a node exactly when the status says there is one.
#include "core/CJsonNode.h"
#include "core/CJsonRpcSender.h"

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

namespace
{
// Stands in for the HTTP layer: it keeps the requests instead of sending them and never calls a
// listener, so the fuzz function can deliver the answers itself. It owns the requests and deletes
// them on destruction, which keeps them valid for the late repeated answer too.
class CCapturingClient : public Http::IHttpAsyncSender
{
public:
    ~CCapturingClient() override
    {
        for (Http::CRequest* request : mRequests)
            delete request;
    }
    int AddRequest(Http::CRequest* request, Http::ERequestPriority, Http::IResponseListener*) override
    {
        mRequests.push_back(request);
        // The id is the request's index in mRequests, the same number the delivery loop passes
        // back to the sender.
        return static_cast<int>(mRequests.size()) - 1;
    }
    int AddDownloadFileRequest(Http::CRequest* request, const char*, Http::ERequestPriority,
                               Http::IResponseListener* listener) override
    {
        return AddRequest(request, Http::ERequestPriority_Normal, listener);
    }
    void UnregisterResponseListener(Http::IResponseListener*) override {}
    void UnregisterResponseListener(int) override {}
    bool SendAll() override { return true; }

    std::vector<Http::CRequest*> mRequests;
};

// Counts the answers per message id and traps when a status and its JSON don't match.
class CCountingListener : public JsonRpc::IResponseListener
{
public:
    void OnResponse(const JsonRpc::CResponse& response, int id) override
    {
        // The ids must run from 0 to the message count minus 1; checking this first keeps the
        // index into mCalls in range.
        if (id < 0 || id >= static_cast<int>(mCalls.size()))
            __builtin_trap();
        ++mCalls[static_cast<size_t>(id)];
        const JsonRpc::CResponse::EStatus status = response.GetStatus();
        if ((status == JsonRpc::CResponse::EStatus_Success || status == JsonRpc::CResponse::EStatus_Error) &&
            response.GetJson() == nullptr)
            __builtin_trap();
        // Reads through GetJson(), so it relies on the null check before it.
        if (status == JsonRpc::CResponse::EStatus_Success && response.GetJson()->GetObjectValue("result") == nullptr)
            __builtin_trap();
        // Measuring the message reads it up to its zero byte, so a dangling or unterminated text
        // can be noticed by a memory checker.
        if (status == JsonRpc::CResponse::EStatus_Error && response.GetErrorMessage() != nullptr)
            mLength += std::strlen(response.GetErrorMessage());
    }
    std::vector<int> mCalls;
    size_t mLength = 0;
};

class CErrors : public JsonRpc::IJsonRpcErrorHandler
{
public:
    void OnJsonRpcError(const JsonRpc::SJsonRpcError& error) override { mCount += error.mCode != 0 ? 1 : 2; }
    int mCount = 0;
};
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 2 || size > 1 << 20)
        return 0;
    // Gives 1 to 30 messages: a byte of 29 makes 30, a byte of 30 wraps round to 1.
    const int count = data[0] % 30 + 1;
    const bool withIds = (data[1] & 1) != 0;
    // Bit 0 is taken by the ids, so the status comes from the bits above it. A byte of 5 means
    // with ids and 5 >> 1 = 2, a timeout.
    const int statusChoice = (data[1] >> 1) % 3;
    // The client, error handler and listener are declared outside the sender's block, so they
    // outlive the sender that is given them.
    CCapturingClient client;
    CErrors errors;
    CCountingListener listener;
    listener.mCalls.assign(static_cast<size_t>(count), 0);
    {
        JsonRpc::CSender sender(client, false, 20, &errors);
        for (int i = 0; i < count; ++i)
        {
            JsonRpc::CRequest request;
            request.mHost = "127.0.0.1";
            request.mPath = "/rpc";
            request.mPort = 80;
            const std::string body = std::string("{\"jsonrpc\":\"2.0\",\"method\":\"A.b\",\"params\":[]") +
                                     (withIds ? ",\"id\":" + std::to_string(i + 1) : std::string()) + "}";
            request.mBody = body.c_str();
            sender.AddRequest(request, &listener);
        }
        sender.SendAll(false);

        Http::CResponse response;
        response.SetStatus(statusChoice == 0   ? Http::CResponse::EStatus_Success
                           : statusChoice == 1 ? Http::CResponse::EStatus_Failure
                                               : Http::CResponse::EStatus_TimedOut);
        const char* text = reinterpret_cast<const char*>(data + 2);
        size_t left = size - 2;
        while (left > 0)
        {
            const char* end = static_cast<const char*>(std::memchr(text, '\n', left));
            // The length includes the newline; a last line without one takes all that is left.
            const size_t length = end != nullptr ? static_cast<size_t>(end - text) + 1 : left;
            // Blank means "\n" or "\r\n". For "A: b\r\n\r\nxy" the lengths are 6 and 2, then the
            // loop stops with "xy" left as the body. The blank line itself still goes to the
            // header parser.
            const bool blank = length <= 2 && (text[0] == '\n' || (text[0] == '\r' && length == 2));
            response.GetHeader().ParseHeaderLine(text, length);
            text += length;
            left -= length;
            if (blank)
                break;
        }
        // Without a blank line the headers use up the whole input, and the body is empty.
        response.AppendContent(text, static_cast<unsigned int>(left));
        (void)response.GetHeader().GetFieldValue("content-type");

        // The size is read again on each round, so a request the sender adds while handling an
        // answer is answered as well.
        for (size_t r = 0; r < client.mRequests.size(); ++r)
        {
            sender.OnResponse(*client.mRequests[r], response, static_cast<int>(r));
        }
        // An answer the sender no longer expects is ignored.
        if (!client.mRequests.empty())
            sender.OnResponse(*client.mRequests[0], response, 0);
    }
    // Checked after the sender is destroyed, so answers given during its destruction count too. A
    // 0 is a lost answer, a 2 a doubled one.
    for (int calls : listener.mCalls)
    {
        if (calls != 1)
            __builtin_trap();
    }
    return 0;
}
