/*
 * Runs the JSON-RPC sender against a real HTTP client and a server on the loopback address, and
 * checks how messages are bundled, answered, timed out and removed. A test scripts the server,
 * queues messages with Add, releases them with SendAll and polls the client until the listener
 * holds enough answers. Three recorders watch the outcome: CListener per message, CErrors per
 * error object and CStatistics per bundle. The fixture creates the client before the sender and
 * deletes the sender first, because the sender works on a reference to the client.
 */
#include "HttpTestUtil.h"

#include "core/CJsonEncoder.h"
#include "core/CJsonNode.h"
#include "core/CJsonRpcSender.h"
#include "core/CLogCapture.h"
#include "testsupport/CLoopbackHttpServer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

using Http::CHttpCurlAsyncSender;
using JsonRpc::CResponse;
using TestSupport::CLoopbackHttpServer;
using TestSupport::SMethodScript;
using TestSupport::SRecordedRequest;
using TestSupport::SReply;

namespace
{
// Holds copies of everything, so an answer can be examined after the response it came from is
// gone.
struct SAnswer
{
    int messageId;
    CResponse::EStatus status;
    int code;
    std::string message; // "<none>" for no message
    std::string result;  // the encoded "result", "<none>" without one
};

class CListener : public JsonRpc::IResponseListener
{
public:
    void OnResponse(const CResponse& response, int messageId) override
    {
        SAnswer answer{messageId, response.GetStatus(), response.GetErrorCode(),
                       response.GetErrorMessage() != nullptr ? response.GetErrorMessage() : "<none>", "<none>"};
        const Json::CJsonNode* result = response.GetJson() != nullptr ? response.GetJson()->GetObjectValue("result") : nullptr;
        if (result != nullptr)
            answer.result = Json::CJsonEncoder::Encode(*result).mText;
        // Stored before the hook runs, because the hook may remove or send messages and so bring
        // further answers into this same list.
        mAnswers.push_back(answer);
        if (mOnResponse)
            mOnResponse(messageId);
    }
    // Gives the first answer for a message id, or null. The pointer goes into mAnswers and is no
    // longer valid once another answer is added.
    const SAnswer* Find(int id) const
    {
        for (const SAnswer& answer : mAnswers)
            if (answer.messageId == id)
                return &answer;
        return nullptr;
    }
    std::vector<SAnswer> mAnswers;
    std::function<void(int)> mOnResponse;
};

class CErrors : public JsonRpc::IJsonRpcErrorHandler
{
public:
    void OnJsonRpcError(const JsonRpc::SJsonRpcError& error) override
    {
        mCodes.push_back(error.mCode);
    }
    std::vector<int> mCodes;
};

// Collects one result per bundle, not per message. In these tests 0 stands for a bundle that
// succeeded throughout, 1 for a timeout and 2 for a bundle with any error or failure.
class CStatistics : public JsonRpc::IRpcStatisticsListener
{
public:
    void OnRequestComplete(SJsonRpcStatisticsData& data) override { mResults.push_back(data.mResult); }
    std::vector<int> mResults;
};

class JsonRpcSenderTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(mServer.IsRunning());
        mClient = CHttpCurlAsyncSender::Create(4, nullptr);
        ASSERT_NE(mClient, nullptr);
        MakeSender(false, 10);
    }
    void TearDown() override
    {
        // The sender refers to the client, so it has to go before Destroy takes the client away.
        delete mSender;
        CHttpCurlAsyncSender::Destroy();
    }
    // Replaces the sender, so a test can choose other settings than SetUp did. Message ids start
    // again at 0, and the new sender needs the statistics listener attached once more.
    void MakeSender(bool compress, int timeout)
    {
        delete mSender;
        mSender = new JsonRpc::CSender(*mClient, compress, timeout, &mErrors);
        mSender->SetRpcStatisticsListener(&mStatistics);
    }

    // A message "<method>" with JSON-RPC id rpcId (none when negative) to path.
    int Add(const std::string& method, int rpcId, const std::string& path = "/rpc", JsonRpc::IResponseListener* listener = nullptr)
    {
        // Two numbers are in play: rpcId is written into the JSON body, while the returned message
        // id is the sender's own count. The first Add with rpcId 100 returns 0.
        JsonRpc::CRequest request;
        request.mHost = "127.0.0.1";
        request.mPath = path.c_str();
        request.mPort = mServer.Port();
        request.mSecure = false;
        const std::string body = "{\"jsonrpc\":\"2.0\",\"method\":\"" + method + "\",\"params\":[]" +
                                 (rpcId >= 0 ? ",\"id\":" + std::to_string(rpcId) : std::string()) + "}";
        request.mBody = body.c_str();
        return mSender->AddRequest(request, listener != nullptr ? listener : &mListener);
    }

    // Counts answers, not distinct ids, and includes those already recorded before the call.
    bool WaitAnswers(size_t count)
    {
        return HttpTest::PollUntil(*mClient, [&] { return mListener.mAnswers.size() >= count; });
    }

    CLoopbackHttpServer mServer;
    CHttpCurlAsyncSender* mClient = nullptr;
    JsonRpc::CSender* mSender = nullptr;
    CListener mListener;
    CErrors mErrors;
    CStatistics mStatistics;
};

// A bundle holds up to 25 messages, and messages whose paths differ in the session query are kept
// apart. So 30 plain messages and two with sessions make four requests.
TEST_F(JsonRpcSenderTest, ThirtyMessagesGoAsTwentyFiveAndFiveInOrderAndSessionsNeverShareABundle)
{
    MakeSender(true, 10);
    mServer.Script("A.n", SMethodScript{"7", "", false, false});
    for (int i = 0; i < 30; ++i)
        EXPECT_EQ(Add("A.n", 100 + i), i);
    Add("A.n", 200, "/rpc?_session=one");
    Add("A.n", 201, "/rpc?_session=two");
    EXPECT_TRUE(mServer.Requests().empty()) << "nothing goes before SendAll";
    mSender->SendAll(false);
    ASSERT_TRUE(WaitAnswers(32));

    std::vector<size_t> sizes;
    std::vector<std::string> queries;
    for (const SRecordedRequest& request : mServer.Requests())
    {
        EXPECT_TRUE(request.gzipped);
        EXPECT_EQ(request.method, "POST");
        EXPECT_EQ(request.Header("Content-Type"), "application/json");
        sizes.push_back(request.RpcMethods().size());
        queries.push_back(request.query);
        if (request.query.empty())
        {
            // The plain bundles carry ids 100 to 124 and 125 to 129. Their size tells them apart,
            // since they may reach the server in either order.
            const int first = request.RpcMethods().size() == 25 ? 100 : 125;
            std::string expected = "[";
            for (int id = first; id < first + static_cast<int>(request.RpcMethods().size()); ++id)
                expected += (id > first ? "," : "") + std::string("{\"jsonrpc\":\"2.0\",\"method\":\"A.n\",\"params\":[],\"id\":") +
                            std::to_string(id) + "}";
            // The body must be the messages exactly as given, joined by commas inside one array,
            // without spaces or reordering.
            EXPECT_EQ(request.body, expected + "]");
        }
    }
    // Arrival order is not fixed, so both lists are sorted before they are compared.
    std::sort(sizes.begin(), sizes.end());
    std::sort(queries.begin(), queries.end());
    EXPECT_EQ(sizes, (std::vector<size_t>{1, 1, 5, 25}));
    EXPECT_EQ(queries, (std::vector<std::string>{"", "", "_session=one", "_session=two"}));
    for (const SAnswer& answer : mListener.mAnswers)
    {
        EXPECT_EQ(answer.status, CResponse::EStatus_Success);
        EXPECT_EQ(answer.result, "7");
    }
    EXPECT_EQ(mStatistics.mResults, (std::vector<int>{0, 0, 0, 0}));
}

// The four messages share one bundle, yet each gets its own outcome, and an error in one does not
// spoil the success of another.
TEST_F(JsonRpcSenderTest, ErrorObjectsReachTheHandlerFirstAndTheListenerWithCodeAndMessage)
{
    mServer.Script("A.ok", SMethodScript{"{\"t\":1}", "", false, false});
    mServer.Script("A.bad", SMethodScript{"", "{\"code\":2,\"message\":\"no such thing\"}", false, false});
    mServer.Script("A.null", SMethodScript{"", "null", false, false});
    // Wrong types are not converted: the string "9" counts as code 0 and the number 5 as no
    // message.
    mServer.Script("A.odd", SMethodScript{"", "{\"code\":\"9\",\"message\":5}", false, false});
    std::vector<size_t> handlerCallsSeen;
    // Notes how many errors the handler had heard at the moment of each listener call. A.ok sees 0
    // and A.bad already sees 1; the reverse order would give 0, 0, 1, 2.
    mListener.mOnResponse = [&](int) { handlerCallsSeen.push_back(mErrors.mCodes.size()); };
    const int ok = Add("A.ok", 1);
    const int bad = Add("A.bad", 2);
    const int null = Add("A.null", 3);
    const int odd = Add("A.odd", 4);
    mSender->SendAll(false);
    ASSERT_TRUE(WaitAnswers(4));
    EXPECT_EQ(mListener.Find(ok)->status, CResponse::EStatus_Success);
    EXPECT_EQ(mListener.Find(ok)->result, "{\"t\":1}");
    EXPECT_EQ(mListener.Find(bad)->status, CResponse::EStatus_Error);
    EXPECT_EQ(mListener.Find(bad)->code, 2);
    EXPECT_EQ(mListener.Find(bad)->message, "no such thing");
    EXPECT_EQ(mListener.Find(null)->status, CResponse::EStatus_Error);
    EXPECT_EQ(mListener.Find(null)->code, 0);
    EXPECT_EQ(mListener.Find(null)->message, "<none>");
    EXPECT_EQ(mListener.Find(odd)->code, 0);
    EXPECT_EQ(mListener.Find(odd)->message, "<none>");
    EXPECT_EQ(mErrors.mCodes, (std::vector<int>{2, 0, 0}));
    EXPECT_EQ(handlerCallsSeen, (std::vector<size_t>{0, 1, 2, 3})) << "the handler hears of an error before the listener";
    // One success and three errors still make a single entry for the bundle, and it is not a
    // success.
    EXPECT_EQ(mStatistics.mResults, (std::vector<int>{2}));

    // The handler is optional. Without it the listener still receives the error, and the recorded
    // codes stay at three.
    mSender->SetJsonRpcErrorHandler(nullptr);
    const int again = Add("A.bad", 5);
    mSender->SendAll(false);
    ASSERT_TRUE(WaitAnswers(5));
    EXPECT_EQ(mListener.Find(again)->status, CResponse::EStatus_Error);
    EXPECT_EQ(mErrors.mCodes.size(), 3u);
}

TEST_F(JsonRpcSenderTest, AnUnusableAnswerFailsTheWholeBundleAndCountsAsFailed)
{
    auto reply = [](int status, const char* type, const char* body) {
        // Captures by copy, because the server calls this function after reply has returned. The
        // pointers stay good since they refer to string literals.
        return [=](const SRecordedRequest&) {
            SReply r;
            r.status = status;
            r.contentType = type;
            r.body = body;
            return r;
        };
    };
    // The body would be an acceptable array, so the content type alone makes this answer unusable.
    mServer.Route("/html", reply(200, "text/html", "[{\"id\":1,\"result\":1}]"));
    // A lone object is valid JSON but not the array that a bundle calls for.
    mServer.Route("/object", reply(200, "application/json", "{\"id\":1,\"result\":1}"));
    mServer.Route("/broken", reply(200, "application/json", "[{\"id\":1,\"result\":"));
    mServer.Route("/empty", reply(200, "application/json", ""));
    mServer.Route("/reset", [](const SRecordedRequest&) {
        SReply r;
        r.reset = true;
        return r;
    });
    struct SCase
    {
        const char* path;
        CResponse::EStatus status;
    } cases[] = {{"/html", CResponse::EStatus_Failure},   {"/object", CResponse::EStatus_Failure},
                 {"/broken", CResponse::EStatus_Failure}, {"/empty", CResponse::EStatus_Failure},
                 {"/reset", CResponse::EStatus_Failure}};
    for (const SCase& c : cases)
    {
        // Cleared so that the counts below cover this path alone. Message ids keep rising from
        // case to case, which is why the ids returned by Add are used and not 0 and 1.
        mListener.mAnswers.clear();
        mStatistics.mResults.clear();
        const int first = Add("A.x", 1, c.path);
        const int second = Add("A.y", 2, c.path);
        mSender->SendAll(false);
        ASSERT_TRUE(WaitAnswers(2)) << c.path;
        for (int id : {first, second})
        {
            ASSERT_NE(mListener.Find(id), nullptr) << c.path;
            EXPECT_EQ(mListener.Find(id)->status, c.status) << c.path;
        }
        EXPECT_EQ(mStatistics.mResults, (std::vector<int>{2})) << c.path;
    }
    // The error handler hears of error objects sent by the server, not of answers that could not
    // be used.
    EXPECT_TRUE(mErrors.mCodes.empty());
}

// The route builds a complete answer and holds it back for 3000 ms, so lateness is the one reason
// for the outcome. The two messages share a request and therefore time out together, with one
// statistics entry.
TEST_F(JsonRpcSenderTest, ASlowAnswerPastTheTimeOutTimesOutEveryMessage)
{
    MakeSender(false, 1);
    mServer.Route("/slow", [this](const SRecordedRequest& request) {
        SReply r;
        r.body = mServer.BatchAnswer(request);
        r.delayMs = 3000;
        return r;
    });
    Add("A.x", 1, "/slow");
    Add("A.y", 2, "/slow");
    mSender->SendAll(false);
    ASSERT_TRUE(WaitAnswers(2));
    for (const SAnswer& answer : mListener.mAnswers)
        EXPECT_EQ(answer.status, CResponse::EStatus_TimedOut);
    EXPECT_EQ(mStatistics.mResults, (std::vector<int>{1}));
}

// Failure here belongs to the message: A.ok keeps its success next to two failures, though the
// bundle as a whole is counted as 2.
TEST_F(JsonRpcSenderTest, MissingElementsAndElementsWithoutResultFailOnTheirOwn)
{
    mServer.Script("A.gone", SMethodScript{"1", "", true, false});
    mServer.Script("A.bare", SMethodScript{"1", "", false, true});
    const int ok = Add("A.ok", 1);
    const int gone = Add("A.gone", 2);
    const int bare = Add("A.bare", 3);
    mSender->SendAll(false);
    ASSERT_TRUE(WaitAnswers(3));
    EXPECT_EQ(mListener.Find(ok)->status, CResponse::EStatus_Success);
    // No script was given for A.ok, and the server answers such a method with a null result. That
    // is a success, unlike an element with no result.
    EXPECT_EQ(mListener.Find(ok)->result, "null");
    EXPECT_EQ(mListener.Find(gone)->status, CResponse::EStatus_Failure);
    EXPECT_EQ(mListener.Find(bare)->status, CResponse::EStatus_Failure);
    EXPECT_EQ(mStatistics.mResults, (std::vector<int>{2}));
}

// Position decides which message an element belongs to. The first route answers ids 11 and 12 in
// reverse, so message 11 receives "first" although that element says 12.
TEST_F(JsonRpcSenderTest, ElementsAreMatchedByPositionAndAMismatchingIdIsOnlyLogged)
{
    CLogCapture log;
    mServer.Route("/reversed", [](const SRecordedRequest&) {
        SReply r;
        r.body = "[{\"jsonrpc\":\"2.0\",\"id\":12,\"result\":\"first\"},{\"jsonrpc\":\"2.0\",\"id\":11,\"result\":\"second\"}]";
        return r;
    });
    mServer.Route("/positional", [](const SRecordedRequest&) {
        SReply r;
        r.body = "[{\"result\":\"first\"},{\"id\":22,\"result\":\"second\"}]";
        return r;
    });
    const int a = Add("A.a", 11, "/reversed");
    const int b = Add("A.b", 12, "/reversed");
    mSender->SendAll(false);
    ASSERT_TRUE(WaitAnswers(2));
    // The results are encoded JSON, so a string keeps its quotes.
    EXPECT_EQ(mListener.Find(a)->result, "\"first\"");
    EXPECT_EQ(mListener.Find(b)->result, "\"second\"");
    size_t warnings = 0;
    for (const CLogCapture::SLine& line : log.Lines())
    {
        warnings += line.message.find("carries another id") != std::string::npos ? 1u : 0u;
    }
    EXPECT_EQ(warnings, 2u);

    const int c = Add("A.c", 21, "/positional");
    const int d = Add("A.d", 22, "/positional");
    mSender->SendAll(false);
    ASSERT_TRUE(WaitAnswers(4));
    EXPECT_EQ(mListener.Find(c)->result, "\"first\"");
    EXPECT_EQ(mListener.Find(d)->result, "\"second\"");
    // The capture still holds the two earlier warnings, so the count starts afresh over the whole
    // log and must come to 2 again, not 4.
    warnings = 0;
    for (const CLogCapture::SLine& line : log.Lines())
    {
        warnings += line.message.find("carries another id") != std::string::npos ? 1u : 0u;
    }
    EXPECT_EQ(warnings, 2u); // a missing id or the right one says nothing
}

// Covers removal before sending, removal after sending, and dropping a listener while its message
// is under way.
TEST_F(JsonRpcSenderTest, RemovedMessagesHearStatusFourOnceAndRemovedListenersNothing)
{
    CListener quiet;
    const int queued = Add("A.x", 1);
    const int flying = Add("A.y", 2);
    const int silenced = Add("A.z", 3, "/rpc", &quiet);
    // The removed message is reported from within this call: the answer is there at once, with no
    // polling.
    mSender->RemoveRequest(queued);
    ASSERT_EQ(mListener.mAnswers.size(), 1u);
    EXPECT_EQ(mListener.mAnswers[0].messageId, queued);
    EXPECT_EQ(mListener.mAnswers[0].status, CResponse::EStatus_Removed);
    mSender->SendAll(false);
    // The bundle is already made up, so A.y still reaches the server as seen below. Removal ends
    // its reporting but does not take it out of the request.
    mSender->RemoveRequest(flying);
    ASSERT_EQ(mListener.mAnswers.size(), 2u);
    EXPECT_EQ(mListener.mAnswers[1].status, CResponse::EStatus_Removed);
    mSender->RemoveListener(&quiet);
    // The client is not polled during this wait, so the request has to reach the server without
    // Poll. Its answer is therefore not handled until the loop below.
    ASSERT_TRUE(mServer.WaitForRequests(1, 10000));
    EXPECT_EQ(mServer.Requests()[0].RpcMethods(), (std::vector<std::string>{"A.y", "A.z"}));
    // Neither message has a listener left to wait for, so the statistics entry is the sign that
    // the bundle is finished. Only then does the unchanged count of answers prove anything.
    ASSERT_TRUE(HttpTest::PollUntil(*mClient, [&] { return mStatistics.mResults.size() == 1; }));
    EXPECT_EQ(mListener.mAnswers.size(), 2u);
    EXPECT_TRUE(quiet.mAnswers.empty());
    (void)silenced;
}

// The sender is entered again while it is still handing out a bundle's answers, so its own walk
// over the messages must withstand removals and additions.
TEST_F(JsonRpcSenderTest, AListenerMaySendAndRemoveFromInsideItsCallback)
{
    int later = -1;
    mListener.mOnResponse = [&](int id) {
        // Removing message 1 calls this hook again from inside itself, and so does the answer to
        // the later message. The check on id 0 keeps those calls from repeating the work.
        if (id == 0)
        {
            mSender->RemoveRequest(1); // the next message of the same bundle
            later = Add("A.later", 9);
            mSender->SendAll(false);
        }
    };
    Add("A.x", 1);
    Add("A.y", 2);
    mSender->SendAll(false);
    ASSERT_TRUE(WaitAnswers(3));
    EXPECT_EQ(mListener.Find(1)->status, CResponse::EStatus_Removed);
    // The three are message 0, the removed message 1 and the later one. A fourth would mean that
    // message 1 had also been given the result that arrived with its bundle.
    EXPECT_EQ(mListener.mAnswers.size(), 3u);
    EXPECT_EQ(mListener.Find(later)->status, CResponse::EStatus_Success);
}
} // namespace
