/*
 * Gathers JSON-RPC messages into batches, posts them through the HTTP client and gives each
 * listener the verdict on its own message. AddRequest only queues a message under its target;
 * SendAll empties the queue and CreateAndSendBundle joins the bodies into arrays and files the
 * messages under the id of their HTTP request. OnResponse finds them by that id, has
 * CJsonRpcAnswer match answers to messages by position, and calls the listeners. Nothing here
 * takes a lock, so the sender has to be used on the thread that delivers the HTTP responses.
 */
#include "core/CJsonRpcSender.h"

#include "core/CJsonNode.h"
#include "core/CJsonReader.h"
#include "core/CJsonRpcAnswer.h"
#include "core/Log.h"

#include <cstring>
#include <utility>

namespace JsonRpc
{
// Used whenever no statistics listener is set, so mStatisticsListener is never null and OnResponse
// can call it without a check.
NullRpcStatisticsListener mNullRpcStatisticsListener;

namespace
{
// A CString may hold a null pointer, which must not reach std::string; it is read as empty text.
const char* Text(const CString& text)
{
    return text.mText != nullptr ? text.mText : "";
}

// The integer "id" of a message's JSON text; -1 when it has none.
long long ReadRpcId(const CString& body)
{
    if (body.GetSize() == 0)
    {
        return -1;
    }
    Json::CJsonParser parser;
    Json::CJsonReader::Read(parser, reinterpret_cast<const unsigned char*>(body.mText), body.GetSize());
    const Json::CJsonNode* root = parser.GetRoot();
    const Json::CJsonNode* id = root != nullptr ? root->GetObjectValue("id") : nullptr;
    // A negative id counts as none as well, because -1 marks a missing id and CJsonRpcAnswer
    // compares only ids from 0 up.
    if (id == nullptr || id->GetType() != Json::CJsonNode::TYPE_INTEGER || id->GetInteger() < 0)
    {
        return -1;
    }
    return id->GetInteger();
}
} // namespace

// Parses one HTTP response to a batch. Every early return leaves all elements null and the answer
// not marked readable, so each message of the batch is later judged as failed or timed out.
CJsonRpcAnswer::CJsonRpcAnswer(const Http::CResponse& response, const std::vector<long long>& ids)
{
    mElements.assign(ids.size(), nullptr);
    mTimedOut = response.GetStatus() == Http::CResponse::EStatus_TimedOut;
    if (response.GetStatus() != Http::CResponse::EStatus_Success)
    {
        return;
    }
    const char* contentType = response.GetHeader().GetFieldValue("Content-Type");
    // The search also accepts a type with parameters, such as "application/json; charset=utf-8".
    // The upper limit keeps the length within the int that the reader takes.
    if (contentType == nullptr || std::strstr(contentType, "application/json") == nullptr ||
        response.GetContentLength() == 0 || response.GetContentLength() > 0x7FFFFFFFu)
    {
        return;
    }
    if (!Json::CJsonReader::Read(mParser, response.GetContent(), static_cast<int>(response.GetContentLength())))
    {
        return;
    }
    const Json::CJsonNode* root = mParser.GetRoot();
    // Batches are sent as arrays, so only an array is accepted; a lone object, even one with an
    // error, makes the whole answer unreadable.
    if (root == nullptr || root->GetType() != Json::CJsonNode::TYPE_ARRAY)
    {
        return;
    }
    mReadable = true;
    const CVector<Json::CJsonNode*>& elements = root->GetArrayElements();

    // Element i answers message i; an "id" that disagrees is only worth a line in the log.
    for (size_t i = 0; i < ids.size() && i < static_cast<size_t>(elements.GetSize()); ++i)
    {
        const Json::CJsonNode* element = elements[static_cast<int>(i)];
        // Points into the tree owned by mParser, so it is valid only as long as this answer
        // exists.
        mElements[i] = element;
        const Json::CJsonNode* id = element != nullptr ? element->GetObjectValue("id") : nullptr;
        if (ids[i] >= 0 && id != nullptr && (id->GetType() != Json::CJsonNode::TYPE_INTEGER || id->GetInteger() != ids[i]))
        {
            ZV_LOG_WARNING("jsonrpc", "answer element %zu carries another id than its message (%lld); it is read as "
                                      "that message's answer",
                           i, ids[i]);
        }
    }
}

const Json::CJsonNode* CJsonRpcAnswer::GetElement(int i) const
{
    return i >= 0 && static_cast<size_t>(i) < mElements.size() ? mElements[static_cast<size_t>(i)] : nullptr;
}

// Turns one element into a verdict. An unreadable answer comes first, as it concerns the whole
// batch; then an element that is not an object fails, and an "error" member wins over a "result".
// The returned response refers to the element, so it must not outlive the answer.
CResponse CJsonRpcAnswer::Judge(const Json::CJsonNode* element, bool readable, bool timedOut)
{
    if (!readable)
    {
        return CResponse(nullptr, timedOut ? CResponse::EStatus_TimedOut : CResponse::EStatus_Failure, 0, nullptr);
    }
    if (element == nullptr || element->GetType() != Json::CJsonNode::TYPE_OBJECT)
    {
        return CResponse(nullptr, CResponse::EStatus_Failure, 0, nullptr);
    }
    if (const Json::CJsonNode* error = element->GetObjectValue("error"))
    {
        const Json::CJsonNode* code = error->GetObjectValue("code");
        const Json::CJsonNode* message = error->GetObjectValue("message");
        // An error without an integer code is still an error and gets code 0.
        return CResponse(element, CResponse::EStatus_Error,
                         code != nullptr && code->GetType() == Json::CJsonNode::TYPE_INTEGER
                             ? static_cast<int>(code->GetInteger())
                             : 0,
                         message != nullptr ? message->GetString() : nullptr);
    }
    if (element->GetObjectValue("result") == nullptr)
    {
        // Neither a result nor an error: the call has no answer, which its caller must hear.
        return CResponse(element, CResponse::EStatus_Failure, 0, nullptr);
    }
    return CResponse(element, CResponse::EStatus_Success, 0, nullptr);
}

CSender::CSender(Http::IHttpAsyncSender& httpClient, bool compress, int timeoutSeconds,
                 IJsonRpcErrorHandler* errorHandler)
    : mHttpClient(httpClient), mCompress(compress), mTimeoutSeconds(timeoutSeconds), mErrorHandler(errorHandler),
      mStatisticsListener(&mNullRpcStatisticsListener)
{
}

// Keeps the HTTP client from calling a deleted sender, so the client has to outlive it. Listeners
// of messages still queued or in flight hear nothing more.
CSender::~CSender()
{
    mHttpClient.UnregisterResponseListener(this);
}

void CSender::SetRpcStatisticsListener(IRpcStatisticsListener* listener)
{
    mStatisticsListener = listener != nullptr ? listener : &mNullRpcStatisticsListener;
}

// Sends nothing yet. The id returned belongs to this sender and serves RemoveRequest and the
// listener; it is separate from the "id" inside the JSON body.
int CSender::AddRequest(const CRequest& request, JsonRpc::IResponseListener* listener)
{
    SJsonRpcMessage message;
    message.mListener = listener;
    message.mBody = Text(request.mBody);
    message.mHost = Text(request.mHost);
    message.mPath = Text(request.mPath);
    message.mPort = request.mPort;
    message.mSecure = request.mSecure;
    message.mMessageId = mNextMessageId++;
    message.mRpcId = ReadRpcId(message.mBody);
    // Messages with the same key can share a request: host "srv", port 443 and path "/rpc" give
    // "srv:443/rpc".
    const std::string key = std::string(Text(request.mHost)) + ":" + std::to_string(request.mPort) + Text(request.mPath);
    mQueued[key].push_back(std::move(message));
    return mNextMessageId - 1;
}

// Tells the listener at once, with the status Removed. A queued message is dropped before it is
// sent; one in flight cannot be called back and only loses its listener. An unknown id does
// nothing.
void CSender::RemoveRequest(int messageId)
{
    for (auto it = mQueued.begin(); it != mQueued.end(); ++it)
    {
        std::vector<SJsonRpcMessage>& list = it->second;
        for (size_t i = 0; i < list.size(); ++i)
        {
            if (list[i].mMessageId == messageId)
            {
                // Copied before the erase destroys the message. The callback comes after all
                // changes and is followed by a return, so it may add or remove messages without
                // upsetting the loops.
                JsonRpc::IResponseListener* listener = list[i].mListener;
                list.erase(list.begin() + static_cast<long>(i));
                if (list.empty())
                {
                    mQueued.erase(it);
                }
                if (listener != nullptr)
                {
                    listener->OnResponse(CResponse(nullptr, CResponse::EStatus_Removed, 0, nullptr), messageId);
                }
                return;
            }
        }
    }
    for (auto& [httpId, list] : mInFlight)
    {
        for (SJsonRpcMessage& message : list)
        {
            if (message.mMessageId == messageId)
            {
                JsonRpc::IResponseListener* listener = message.mListener;
                // The message stays in the list, because the answers are matched by position and
                // erasing it would shift those that follow. The null listener also prevents a
                // second call when the response arrives.
                message.mListener = nullptr;
                if (listener != nullptr)
                {
                    listener->OnResponse(CResponse(nullptr, CResponse::EStatus_Removed, 0, nullptr), messageId);
                }
                return;
            }
        }
    }
}

// Unlike RemoveRequest this makes no callback, and queued messages are still sent; only their
// answers go unheard.
void CSender::RemoveListener(JsonRpc::IResponseListener* listener)
{
    for (auto& [key, list] : mQueued)
    {
        for (SJsonRpcMessage& message : list)
        {
            if (message.mListener == listener)
            {
                message.mListener = nullptr;
            }
        }
    }
    for (auto& [httpId, list] : mInFlight)
    {
        for (SJsonRpcMessage& message : list)
        {
            if (message.mListener == listener)
            {
                message.mListener = nullptr;
            }
        }
    }
}

void CSender::SendAll(bool flush)
{
    std::map<std::string, std::vector<SJsonRpcMessage>> queued;
    // Leaves mQueued empty before anything is sent, so a message added meanwhile waits for the
    // next SendAll.
    queued.swap(mQueued);
    for (auto& [key, list] : queued)
    {
        CreateAndSendBundle(list);
    }
    if (flush)
    {
        mHttpClient.SendAll();
    }
}

// Splits the list into requests of at most MAX_MESSAGES_PER_REQUEST messages: with a limit of 20,
// 45 messages would go out as 20, 20 and 5. The messages are moved out, so the list is of no use
// afterwards.
void CSender::CreateAndSendBundle(std::vector<SJsonRpcMessage>& messages)
{
    for (size_t first = 0; first < messages.size(); first += MAX_MESSAGES_PER_REQUEST)
    {
        const size_t end = first + MAX_MESSAGES_PER_REQUEST < messages.size() ? first + MAX_MESSAGES_PER_REQUEST
                                                                              : messages.size();
        // A single message is wrapped in an array too, because CJsonRpcAnswer accepts only an
        // array in return.
        std::string body = "[";
        for (size_t i = first; i < end; ++i)
        {
            if (i > first)
            {
                body += ",";
            }
            body += Text(messages[i].mBody);
        }
        body += "]";
        // Host, port and path are those of the whole list, since they form its key in mQueued. The
        // request must be built from lead before the messages are moved below.
        const SJsonRpcMessage& lead = messages[first];
        // The request puts the "/" between host and path itself.
        const char* path = Text(lead.mPath);
        if (path[0] == '/')
        {
            ++path;
        }
        Http::CRequest* request =
            new Http::CRequest(Http::ERequestType_Post, "application/json", Text(lead.mHost), path, lead.mPort,
                               body.data(), static_cast<unsigned int>(body.size()), mCompress, lead.mSecure,
                               mTimeoutSeconds);
        std::vector<SJsonRpcMessage> sent(std::make_move_iterator(messages.begin() + static_cast<long>(first)),
                                          std::make_move_iterator(messages.begin() + static_cast<long>(end)));
        const int httpId = mHttpClient.AddRequest(request, Http::ERequestPriority_High, this);
        // Filed only after AddRequest has returned the id, so the client must not deliver a
        // response from inside that call; the curl sender delivers only from Poll.
        mInFlight[httpId] = std::move(sent);
    }
}

// Handles the response to one batch; an id that is not in flight is ignored. The error handler is
// called before the listener of the same message, and the statistics are reported once, after all
// messages.
void CSender::OnResponse(const Http::CRequest&, const Http::CResponse& response, int requestId)
{
    auto found = mInFlight.find(requestId);
    if (found == mInFlight.end())
    {
        return;
    }
    // Listeners may add, send and remove messages meanwhile: map entries stay where they are, and
    // only this function erases in-flight entries.
    std::vector<SJsonRpcMessage>& messages = found->second;
    std::vector<long long> ids;
    ids.reserve(messages.size());
    for (const SJsonRpcMessage& message : messages)
    {
        ids.push_back(message.mRpcId);
    }
    // Has to live through the loop below, because the judged responses point into its parsed tree.
    const CJsonRpcAnswer answer(response, ids);

    IRpcStatisticsListener::SJsonRpcStatisticsData statistics;
    statistics.mLatencyMs = response.GetLatency();
    statistics.mRetryCount = response.GetRetryCount();
    // One result stands for the whole batch. It starts as success and any message without a proper
    // result changes it, while later successes do not set it back: an error followed by a success
    // is reported as failed.
    statistics.mResult = IRpcStatisticsListener::EResult_Success;
    if (!answer.IsReadable())
    {
        statistics.mResult =
            answer.IsTimedOut() ? IRpcStatisticsListener::EResult_TimedOut : IRpcStatisticsListener::EResult_Failed;
    }
    for (size_t i = 0; i < messages.size(); ++i)
    {
        const CResponse judged =
            CJsonRpcAnswer::Judge(answer.GetElement(static_cast<int>(i)), answer.IsReadable(), answer.IsTimedOut());
        if (judged.GetStatus() == CResponse::EStatus_Error)
        {
            statistics.mResult = IRpcStatisticsListener::EResult_Failed;
            if (mErrorHandler != nullptr)
            {
                SJsonRpcError error;
                error.mCode = judged.GetErrorCode();
                error.mMessage = judged.GetErrorMessage();
                mErrorHandler->OnJsonRpcError(error);
            }
        }
        else if (judged.GetStatus() != CResponse::EStatus_Success)
        {
            statistics.mResult = answer.IsTimedOut() ? IRpcStatisticsListener::EResult_TimedOut
                                                     : IRpcStatisticsListener::EResult_Failed;
        }
        // Read only now, so a message that an earlier callback removed, or whose listener it
        // removed, is skipped.
        if (JsonRpc::IResponseListener* listener = messages[i].mListener)
        {
            listener->OnResponse(judged, messages[i].mMessageId);
        }
    }
    mStatisticsListener->OnRequestComplete(statistics);
    // Comes last because messages refers to this entry up to here.
    mInFlight.erase(requestId);
}
} // namespace JsonRpc
