/*
 * Runs the asynchronous curl client against HTTP and HTTPS servers on the loopback interface and
 * checks what reaches the server, the listener and the statistics. A typical test sets up routes,
 * creates the client, adds requests and polls until the expected number of answers has been
 * delivered, because answers reach listeners through Poll. The client is a single shared instance,
 * so each test must end with Destroy before the next one creates its own. Parallel transfers may
 * finish in any order, which is why most checks match answers by id or path instead of position.
 */
#include "HttpTestUtil.h"

#include "core/CHttpCurlAsyncSender.h"
#include "core/CLogCapture.h"
#include "testsupport/CLoopbackHttpServer.h"
#include "testsupport/CTempFolder.h"
#include "testsupport/TestCertificates.h"

#include <dirent.h>
#include <gtest/gtest.h>
#include <zlib.h>

#include <string>
#include <thread>

using Http::CHttpCurlAsyncSender;
using Http::CRequest;
using Http::CResponse;
using HttpTest::CRecordingListener;
using HttpTest::CRecordingStatistics;
using HttpTest::PollUntil;
using TestSupport::CLoopbackHttpServer;
using TestSupport::SRecordedRequest;
using TestSupport::SReply;

namespace
{
// Counts "." and ".." too, and for /proc/self/fd also the descriptor that opendir itself holds.
// That does no harm as long as the result is only compared with another count of the same folder.
// A folder that cannot be opened gives 0.
int CountEntries(const char* folder)
{
    int count = 0;
    if (DIR* dir = opendir(folder))
    {
        while (readdir(dir) != nullptr)
            ++count;
        closedir(dir);
    }
    return count;
}

// The request is allocated with new and passed to the client, and the tests never delete it. The
// timeout is in seconds.
CRequest* Get(const std::string& url, int timeout = 10)
{
    return new CRequest(Http::ERequestType_Get, "text/plain", url.c_str(), nullptr, 0, false, timeout);
}

CRequest* Post(const std::string& url, const std::string& body, bool compress, int timeout = 10)
{
    return new CRequest(Http::ERequestType_Post, "application/json", url.c_str(), body.data(),
                        static_cast<unsigned int>(body.size()), compress, timeout);
}

SReply Text(const std::string& body)
{
    SReply reply;
    reply.contentType = "text/plain";
    reply.body = body;
    return reply;
}

// Gives each test its own server, listener and statistics. TearDown destroys the client while
// these members still exist, so the client does not outlive the objects it reports to.
class HttpClientTest : public ::testing::Test
{
protected:
    // A failed ASSERT here leaves only this helper, not the test that called it.
    void StartClient(int slots, const Http::ISecurityProfile* profile = nullptr)
    {
        mClient = CHttpCurlAsyncSender::Create(slots, profile);
        ASSERT_NE(mClient, nullptr);
        mClient->SetHttpStatisticsListener(&mStatistics);
    }
    void TearDown() override { CHttpCurlAsyncSender::Destroy(); }

    // The count covers everything delivered since the test began, not since the last wait, so
    // successive waits in one test use rising numbers.
    bool WaitDelivered(size_t count, int timeoutMs = 15000)
    {
        return PollUntil(*mClient, [&] { return mListener.mDelivered.size() >= count; }, timeoutMs);
    }

    CLoopbackHttpServer mServer;
    CHttpCurlAsyncSender* mClient = nullptr;
    CRecordingListener mListener;
    CRecordingStatistics mStatistics;
};

// Sends three bodies: a short one uncompressed, 5000 equal bytes compressed, and an empty one
// compressed. The route echoes the body as the server decoded it and answers in gzip, so one round
// trip covers both directions.
TEST_F(HttpClientTest, PostSendsTheFixedFieldsAndAGzipBodyAndDecodesAGzipAnswer)
{
    ASSERT_TRUE(mServer.IsRunning());
    mServer.Route("/gz", [](const SRecordedRequest& request) {
        SReply reply = Text("echo:" + request.body);
        reply.gzip = true;
        return reply;
    });
    StartClient(4);
    const int plain = mClient->AddRequest(Post(mServer.Url("/gz"), "{\"a\":1}", false), Http::ERequestPriority_High,
                                          &mListener);
    const int packed = mClient->AddRequest(Post(mServer.Url("/gz"), std::string(5000, 'x'), true),
                                           Http::ERequestPriority_High, &mListener);
    const int empty = mClient->AddRequest(Post(mServer.Url("/gz"), "", true), Http::ERequestPriority_High, &mListener);
    ASSERT_TRUE(WaitDelivered(3));

    for (const SRecordedRequest& request : mServer.Requests())
    {
        EXPECT_EQ(request.method, "POST");
        EXPECT_EQ(request.version, "HTTP/1.1");
        EXPECT_EQ(request.Header("User-Agent"), "zelvane/1.0");
        EXPECT_EQ(request.Header("Connection"), "Close");
        EXPECT_EQ(request.Header("Content-Type"), "application/json");
        EXPECT_FALSE(request.inflateFailed);
    }
    for (const HttpTest::SDelivered& delivered : mListener.mDelivered)
    {
        EXPECT_EQ(delivered.status, CResponse::EStatus_Success);
        EXPECT_EQ(delivered.code, 200);
        // The field still says gzip although the body compared below is already decoded, so the
        // client unpacks the data without altering the header.
        EXPECT_EQ(delivered.Header("Content-Encoding"), "gzip");
        if (delivered.requestId == plain)
        {
            EXPECT_EQ(delivered.body, "echo:{\"a\":1}");
        }
        else if (delivered.requestId == packed)
        {
            EXPECT_EQ(delivered.body, "echo:" + std::string(5000, 'x'));
        }
        else
        {
            // The body is not compared here; what matters for the empty request is its gzip form,
            // which is checked on the server's side below.
            EXPECT_EQ(delivered.requestId, empty);
        }
    }
    size_t gzipped = 0;
    for (const SRecordedRequest& request : mServer.Requests())
    {
        if (request.gzipped)
        {
            ++gzipped;
            EXPECT_EQ(request.Header("Content-Encoding"), "gzip");
            // The four slots let the requests arrive in any order, so a compressed one is
            // recognised by its content.
            EXPECT_TRUE(request.body.empty() || request.body == std::string(5000, 'x'));
        }
    }
    EXPECT_EQ(gzipped, 2u); // the empty body too, as a valid empty gzip stream
}

// Each wait makes sure that an answer, and with it its cookies, has been handled before the next
// request leaves. /again and /other may run together, since neither sets a cookie. /other uses the
// name localhost for the same server, which must count as a different host.
TEST_F(HttpClientTest, CookiesGoBackAsNameAndValueToTheirHostOnlyAndSecureOnesNeverOverHttp)
{
    mServer.Route("/login", [](const SRecordedRequest&) {
        SReply reply = Text("ok");
        reply.headers.emplace_back("Set-Cookie", "sid=abc123; Path=/; HttpOnly");
        reply.headers.emplace_back("Set-Cookie", "other=1");
        return reply;
    });
    mServer.Route("/secure-login", [](const SRecordedRequest&) {
        SReply reply = Text("ok");
        // The attribute is in lower case here and capitalised in the TLS test, so both spellings
        // are covered.
        reply.headers.emplace_back("Set-Cookie", "tok=secret; Path=/; secure");
        return reply;
    });
    StartClient(4);
    mClient->AddRequest(Get(mServer.Url("/login")), Http::ERequestPriority_Normal, &mListener);
    ASSERT_TRUE(WaitDelivered(1));
    mClient->AddRequest(Get(mServer.Url("/again")), Http::ERequestPriority_Normal, &mListener);
    mClient->AddRequest(Get(mServer.Url("/other", "localhost")), Http::ERequestPriority_Normal, &mListener);
    ASSERT_TRUE(WaitDelivered(3));
    mClient->AddRequest(Get(mServer.Url("/secure-login")), Http::ERequestPriority_Normal, &mListener);
    ASSERT_TRUE(WaitDelivered(4));
    mClient->AddRequest(Get(mServer.Url("/after")), Http::ERequestPriority_Normal, &mListener);
    ASSERT_TRUE(WaitDelivered(5));

    const std::vector<SRecordedRequest> requests = mServer.Requests();
    ASSERT_EQ(requests.size(), 5u);
    for (const SRecordedRequest& request : requests)
    {
        if (request.path == "/again" || request.path == "/secure-login")
        {
            // The comparison is exact: neither the attributes Path and HttpOnly nor the second
            // cookie, other=1, may come back.
            EXPECT_EQ(request.Header("Cookie"), "sid=abc123") << request.path;
        }
        else
        {
            // This branch also covers /after, which must carry no Cookie field at all: neither the
            // secure tok, because the connection is plain HTTP, nor the earlier sid.
            EXPECT_FALSE(request.HasHeader("Cookie")) << request.path << ": " << request.Header("Cookie");
        }
    }
}

// The held server keeps all four slots busy while the fifth request waits in the queue.
TEST_F(HttpClientTest, FourSlotsRunAtOnceAndTheFifthStartsOnlyAfterPollFreedOne)
{
    mServer.Hold();
    StartClient(4);
    for (int i = 0; i < 5; ++i)
        mClient->AddRequest(Get(mServer.Url("/slot?n=" + std::to_string(i))), Http::ERequestPriority_Normal, &mListener);
    ASSERT_TRUE(mServer.WaitForRequests(4, 10000));
    mServer.Release();
    // The four answers finish on the worker, but their slots stay taken until Poll delivers them.
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    // Nothing has called Poll up to here, so a fifth request on the server would mean that a slot
    // was freed too early. The sleep gives such a mistake time to show; on a slow machine it can
    // hide one, but it cannot make correct code fail.
    EXPECT_EQ(mServer.Requests().size(), 4u);
    ASSERT_TRUE(WaitDelivered(5));
    EXPECT_EQ(mServer.Requests().size(), 5u);
    // All five have the same priority, so the last one added is also the last to start.
    EXPECT_EQ(mServer.Requests().back().query, "n=4");
}

// With a single slot, the held first request forces the other four to wait in the queue together.
// They are added as 2a, 3a, 3b, 2b and the queue becomes [2a], [3a, 2a], [3a, 3b, 2a] and [3a, 3b,
// 2a, 2b].
TEST_F(HttpClientTest, QueuedRequestsStartByPriorityThenInOrderOfArrival)
{
    mServer.Hold();
    StartClient(1);
    mClient->AddRequest(Get(mServer.Url("/p?first")), Http::ERequestPriority_Normal, &mListener);
    // The first request must have reached the server before the others are added; otherwise a high
    // one could overtake it and take the slot.
    ASSERT_TRUE(mServer.WaitForRequests(1, 10000));
    const struct
    {
        Http::ERequestPriority priority;
        const char* name;
    } queued[] = {{Http::ERequestPriority_Normal, "2a"},
                  {Http::ERequestPriority_High, "3a"},
                  {Http::ERequestPriority_High, "3b"},
                  {Http::ERequestPriority_Normal, "2b"}};
    for (const auto& entry : queued)
        mClient->AddRequest(Get(mServer.Url(std::string("/p?") + entry.name)), entry.priority, &mListener);
    mServer.Release();
    ASSERT_TRUE(WaitDelivered(5));
    std::vector<std::string> order;
    for (const SRecordedRequest& request : mServer.Requests())
        order.push_back(request.query);
    EXPECT_EQ(order, (std::vector<std::string>{"first", "3a", "3b", "2a", "2b"}));
    // Ids follow the order of arrival, whatever the priority.
    std::vector<int> ids;
    for (const HttpTest::SDelivered& delivered : mListener.mDelivered)
        ids.push_back(delivered.requestId);
    // Ids are given as 0 for first, then 1 for 2a, 2 for 3a, 3 for 3b and 4 for 2b. One slot also
    // makes the order of delivery equal to the order of starting, which gives 0, 2, 3, 1, 4.
    EXPECT_EQ(ids, (std::vector<int>{0, 2, 3, 1, 4}));
}

// The status tells whether the transfer worked, not whether the server was content: a 404 with a
// complete answer is a success. The other cases end in a timeout, a reset connection and a body
// one byte above the limit.
TEST_F(HttpClientTest, FailuresGiveTheirStatusAndStatisticsEvent)
{
    mServer.Route("/slow", [](const SRecordedRequest&) {
        SReply reply = Text("late");
        // Four seconds against the request's timeout of one second, so the answer cannot arrive in
        // time.
        reply.delayMs = 4000;
        return reply;
    });
    mServer.Route("/reset", [](const SRecordedRequest&) {
        SReply reply;
        reply.reset = true;
        return reply;
    });
    mServer.Route("/missing", [](const SRecordedRequest&) {
        SReply reply = Text("not here");
        reply.status = 404;
        return reply;
    });
    mServer.Route("/huge", [](const SRecordedRequest&) {
        return Text(std::string(CHttpCurlAsyncSender::MAX_RESPONSE_BODY_BYTES + 1, 'h'));
    });
    mServer.Route("/loop", [](const SRecordedRequest&) {
        SReply reply = Text("");
        reply.status = 302;
        reply.headers.emplace_back("Location", "/loop");
        return reply;
    });
    StartClient(4);
    // Codes 28 and 23 are curl's numbers for a timed-out operation and a write error; the latter
    // is how a transfer ends when the receiving side refuses more data.
    struct SCase
    {
        const char* path;
        int timeout;
        CResponse::EStatus status;
        int eventType;
        int errorCode; // -1: any failure code
        int httpCode;  // -1: not checked
    } cases[] = {
        {"/slow", 1, CResponse::EStatus_TimedOut, Http::IHttpStatisticsListener::EEventType_TimedOut, 28, -1},
        {"/reset", 10, CResponse::EStatus_Failure, Http::IHttpStatisticsListener::EEventType_Failed, -1, -1},
        {"/missing", 10, CResponse::EStatus_Success, Http::IHttpStatisticsListener::EEventType_Succeeded, 0, 404},
        {"/huge", 10, CResponse::EStatus_Failure, Http::IHttpStatisticsListener::EEventType_Failed, 23, -1},
    };
    std::vector<int> ids;
    for (const SCase& c : cases)
        ids.push_back(mClient->AddRequest(Get(mServer.Url(c.path), c.timeout), Http::ERequestPriority_Normal, &mListener));
    ASSERT_TRUE(WaitDelivered(4));
    // Sent only after the other four were delivered, so that back() below is certain to be this
    // answer.
    mClient->AddRequest(Get(mServer.Url("/loop")), Http::ERequestPriority_Normal, &mListener);
    ASSERT_TRUE(WaitDelivered(5));
    EXPECT_EQ(mListener.mDelivered.back().status, CResponse::EStatus_Failure) << "more than five redirects";
    // The four cases reach the server once each, so a failure is not repeated. /loop adds its
    // first request and five followed redirects, which makes 4 + 6 = 10.
    EXPECT_EQ(mServer.Requests().size(), 4u + 6u);

    for (size_t i = 0; i < std::size(cases); ++i)
    {
        const SCase& c = cases[i];
        for (const HttpTest::SDelivered& delivered : mListener.mDelivered)
        {
            if (delivered.requestId != ids[i])
                continue;
            EXPECT_EQ(delivered.status, c.status) << c.path;
            if (c.httpCode >= 0)
            {
                EXPECT_EQ(delivered.code, c.httpCode) << c.path;
            }
        }
        // Events of all requests share one list, so they are filtered by id. Each request must
        // have exactly one start event, whose error code is -1 because no result exists yet, and
        // exactly one end event.
        int started = 0;
        int ended = 0;
        for (const auto& event : mStatistics.mEvents)
        {
            if (event.mRequestId != ids[i])
                continue;
            EXPECT_STREQ(event.mLibraryName, "curl");
            if (event.mType == Http::IHttpStatisticsListener::EEventType_Started)
            {
                ++started;
                EXPECT_EQ(event.mErrorCode, -1);
                continue;
            }
            ++ended;
            EXPECT_EQ(event.mType, c.eventType) << c.path;
            if (c.errorCode >= 0)
            {
                EXPECT_EQ(event.mErrorCode, c.errorCode) << c.path;
            }
            else
            {
                EXPECT_GT(event.mErrorCode, 0) << c.path;
            }
        }
        EXPECT_EQ(started, 1) << c.path;
        EXPECT_EQ(ended, 1) << c.path;
    }
}

// Checks through a real transfer that the status line of the second answer discards the fields of
// the first. X-First belongs to the 302 answer and must be gone, while X-Final must be there.
TEST_F(HttpClientTest, ARedirectLeavesOnlyTheFinalAnswersFields)
{
    mServer.Route("/from", [](const SRecordedRequest&) {
        SReply reply = Text("moved");
        reply.status = 302;
        reply.headers.emplace_back("Location", "/to");
        reply.headers.emplace_back("X-First", "1");
        return reply;
    });
    mServer.Route("/to", [](const SRecordedRequest&) {
        SReply reply = Text("here");
        reply.headers.emplace_back("X-Final", "1");
        return reply;
    });
    StartClient(4);
    mClient->AddRequest(Get(mServer.Url("/from")), Http::ERequestPriority_Normal, &mListener);
    ASSERT_TRUE(WaitDelivered(1));
    const HttpTest::SDelivered& delivered = mListener.mDelivered[0];
    EXPECT_EQ(delivered.status, CResponse::EStatus_Success);
    EXPECT_EQ(delivered.code, 200);
    EXPECT_EQ(delivered.body, "here");
    EXPECT_EQ(delivered.Header("X-Final"), "1");
    EXPECT_EQ(delivered.Header("X-First"), "<none>");
}

// The broken answer stops after 30000 of its 70000 bytes, so a file may already have been started
// when the transfer fails. Neither a partial nor an empty file may remain.
TEST_F(HttpClientTest, DownloadsWriteTheFileAndAFailedOneLeavesNone)
{
    TestSupport::CTempFolder folder("http_download");
    mServer.Route("/file", [](const SRecordedRequest&) { return Text(std::string(70000, 'f')); });
    mServer.Route("/broken", [](const SRecordedRequest&) {
        SReply reply = Text(std::string(70000, 'b'));
        reply.cutAfterBytes = 30000;
        return reply;
    });
    StartClient(4);
    const std::string good = folder.Path() + "good.bin";
    const std::string bad = folder.Path() + "bad.bin";
    mClient->AddDownloadFileRequest(Get(mServer.Url("/file")), good.c_str(), Http::ERequestPriority_Normal, &mListener);
    mClient->AddDownloadFileRequest(Get(mServer.Url("/broken")), bad.c_str(), Http::ERequestPriority_Normal, &mListener);
    ASSERT_TRUE(WaitDelivered(2));
    for (const HttpTest::SDelivered& delivered : mListener.mDelivered)
    {
        EXPECT_TRUE(delivered.download);
        // The two downloads run side by side and may be delivered in either order, so the file
        // path decides which result is expected.
        if (delivered.filePath == good)
        {
            EXPECT_EQ(delivered.status, CResponse::EStatus_Success);
        }
        else
        {
            EXPECT_EQ(delivered.status, CResponse::EStatus_Failure);
        }
    }
    EXPECT_EQ(TestSupport::CTempFolder::Read(good), std::string(70000, 'f'));
    // The helper returns "<missing>" for a file that does not exist, which sets it apart from an
    // empty one.
    EXPECT_EQ(TestSupport::CTempFolder::Read(bad), "<missing>");
}

// Covers both ways to unregister: by request id for /a and by listener for /b. No answer can slip
// through before that, because delivery needs Poll and nothing has called it yet.
TEST_F(HttpClientTest, AnUnregisteredListenerHearsNothingWhileItsRequestsStillRun)
{
    CRecordingListener other;
    StartClient(4);
    const int dropped = mClient->AddRequest(Get(mServer.Url("/a")), Http::ERequestPriority_Normal, &other);
    mClient->AddRequest(Get(mServer.Url("/b")), Http::ERequestPriority_Normal, &other);
    mClient->AddRequest(Get(mServer.Url("/c")), Http::ERequestPriority_Normal, &mListener);
    mClient->UnregisterResponseListener(dropped);
    // All three must reach the server, which shows that dropping a listener does not cancel its
    // request.
    ASSERT_TRUE(mServer.WaitForRequests(3, 10000));
    mClient->UnregisterResponseListener(&other);
    ASSERT_TRUE(WaitDelivered(1));
    // /c may be delivered before the other two have finished. The pause and one more Poll give
    // late answers for the dropped listener a chance to appear.
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    mClient->Poll();
    EXPECT_TRUE(other.mDelivered.empty());
    EXPECT_EQ(mListener.mDelivered.size(), 1u);
}

// The reset connection makes the client log a failure. Looking for the redacted form as well
// proves that a line with this URL was written; without it, the missing key would prove nothing.
TEST_F(HttpClientTest, ALogLineNamesNoQuery)
{
    CLogCapture log;
    mServer.Route("/reset", [](const SRecordedRequest&) {
        SReply reply;
        reply.reset = true;
        return reply;
    });
    StartClient(4);
    mClient->AddRequest(Get(mServer.Url("/reset?_session=KEY-123")), Http::ERequestPriority_Normal, &mListener);
    ASSERT_TRUE(WaitDelivered(1));
    EXPECT_TRUE(log.Contains("/reset?<redacted>"));
    EXPECT_FALSE(log.Contains("KEY-123"));
}

// Compares the process's threads and descriptors before and after two full cycles, using the /proc
// folders of Linux. It does without the fixture, because calling Destroy in the middle of
// transfers is the very thing under test.
TEST(HttpClientLifetimeTest, DestroyJoinsTheWorkerAndClosesEveryHandleWithTransfersUnderWay)
{
    // One cycle first, so threads that runtimes start once per process (a sanitizer's) are there.
    ASSERT_NE(CHttpCurlAsyncSender::Create(1, nullptr), nullptr);
    CHttpCurlAsyncSender::Destroy();
    const int threadsBefore = CountEntries("/proc/self/task");
    const int filesBefore = CountEntries("/proc/self/fd");
    CRecordingListener listener;
    {
        // The server lives in its own block, so its threads and sockets are gone before the final
        // counts are taken.
        CLoopbackHttpServer server;
        server.Hold();
        for (int round = 0; round < 2; ++round)
        {
            CHttpCurlAsyncSender* client = CHttpCurlAsyncSender::Create(2, nullptr);
            ASSERT_NE(client, nullptr);
            // While an instance exists, Create returns that one even when asked for another number
            // of slots.
            EXPECT_EQ(CHttpCurlAsyncSender::Create(8, nullptr), client) << "one instance";
            for (int i = 0; i < 5; ++i)
                client->AddRequest(Get(server.Url("/never")), Http::ERequestPriority_Normal, &listener);
            // Two slots let two of the five requests through while three stay queued, so Destroy
            // meets both kinds. The server's count runs on over the rounds: 2 in the first, 4
            // after the second.
            ASSERT_TRUE(server.WaitForRequests(static_cast<size_t>(2 * (round + 1)), 10000));
            CHttpCurlAsyncSender::Destroy();
            EXPECT_EQ(CHttpCurlAsyncSender::GetInstance(), nullptr);
        }
    } // the server's end joins its own threads
    // Poll is never called, and Destroy must not deliver the abandoned requests either.
    EXPECT_TRUE(listener.mDelivered.empty());
    // A joined thread may linger in the listing for a moment after its join returned.
    for (int i = 0; i < 200 && CountEntries("/proc/self/task") > threadsBefore; ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    EXPECT_EQ(CountEntries("/proc/self/task"), threadsBefore);
    EXPECT_EQ(CountEntries("/proc/self/fd"), filesBefore);
}

// Creates two unrelated certificate authorities for each test. Server certificates are signed by
// the first, so a client given the second one's file has to reject them.
class HttpTlsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        mCa = TestSupport::MakeTestCertificateAuthority("loopback test CA");
        mOtherCa = TestSupport::MakeTestCertificateAuthority("another test CA");
        mCaPath = mFolder.Write("ca.pem", mCa.certificatePem);
        mOtherCaPath = mFolder.Write("other-ca.pem", mOtherCa.certificatePem);
    }
    void TearDown() override { CHttpCurlAsyncSender::Destroy(); }

    TestSupport::CTempFolder mFolder{"http_tls"};
    TestSupport::SKeyAndCertificate mCa;
    TestSupport::SKeyAndCertificate mOtherCa;
    std::string mCaPath;
    std::string mOtherCaPath;
};

// Each failing case has one thing wrong. The server good has a matching address, so only the
// issuer can fail there; misnamed is signed by the right authority, so only its name can. Both
// failures are repeated with a profile that turns the checks off, and must remain failures.
TEST_F(HttpTlsTest, PeerAndHostAreVerifiedAgainstTheBundleEvenWhenTheProfileSaysNot)
{
    const TestSupport::SKeyAndCertificate right = TestSupport::MakeTestServerCertificate(mCa, {"IP:127.0.0.1"});
    const TestSupport::SKeyAndCertificate wrongName = TestSupport::MakeTestServerCertificate(mCa, {"DNS:elsewhere.test"});
    CLoopbackHttpServer good(CLoopbackHttpServer::STls{right.certificatePem, right.keyPem});
    CLoopbackHttpServer misnamed(CLoopbackHttpServer::STls{wrongName.certificatePem, wrongName.keyPem});
    ASSERT_TRUE(good.IsRunning());
    ASSERT_TRUE(misnamed.IsRunning());
    // Only good has this route; a connection to misnamed must fail before any request is answered.
    good.Route("/hello", [](const SRecordedRequest&) { return Text("secret hello"); });

    struct SCase
    {
        const char* name;
        const std::string* ca;
        bool profileChecks;
        const CLoopbackHttpServer* server;
        CResponse::EStatus status;
    } cases[] = {
        {"right CA", &mCaPath, true, &good, CResponse::EStatus_Success},
        {"wrong CA", &mOtherCaPath, true, &good, CResponse::EStatus_Failure},
        {"wrong CA, profile without checks", &mOtherCaPath, false, &good, CResponse::EStatus_Failure},
        {"wrong host name", &mCaPath, true, &misnamed, CResponse::EStatus_Failure},
        {"wrong host name, profile without checks", &mCaPath, false, &misnamed, CResponse::EStatus_Failure},
    };
    for (const SCase& c : cases)
    {
        HttpTest::CProfile profile(*c.ca, c.profileChecks);
        CHttpCurlAsyncSender* client = CHttpCurlAsyncSender::Create(4, &profile);
        ASSERT_NE(client, nullptr);
        CRecordingListener listener;
        client->AddRequest(Get(c.server->Url("/hello")), Http::ERequestPriority_Normal, &listener);
        ASSERT_TRUE(PollUntil(*client, [&] { return !listener.mDelivered.empty(); })) << c.name;
        EXPECT_EQ(listener.mDelivered[0].status, c.status) << c.name;
        if (c.status == CResponse::EStatus_Success)
        {
            EXPECT_EQ(listener.mDelivered[0].body, "secret hello");
        }
        // Needed in every round: with the old instance still there, Create would return it and the
        // next case's profile would go unused. It also ends the client before profile and listener
        // leave their scope.
        CHttpCurlAsyncSender::Destroy();
    }
}

// The counterpart of the plain HTTP cookie test: here the secure cookie must be sent back. It also
// checks that an HTTPS answer cannot send the client on to an http address.
TEST_F(HttpTlsTest, SecureCookiesTravelOverHttpsAndRedirectsNeverLeaveHttps)
{
    const TestSupport::SKeyAndCertificate right = TestSupport::MakeTestServerCertificate(mCa, {"IP:127.0.0.1"});
    CLoopbackHttpServer secure(CLoopbackHttpServer::STls{right.certificatePem, right.keyPem});
    CLoopbackHttpServer plain;
    secure.Route("/login", [](const SRecordedRequest&) {
        SReply reply = Text("ok");
        reply.headers.emplace_back("Set-Cookie", "tok=secret; Path=/; Secure");
        return reply;
    });
    const std::string downgrade = plain.Url("/plain");
    // The address is captured by value, so the handler keeps its own copy for as long as the route
    // exists.
    secure.Route("/down", [downgrade](const SRecordedRequest&) {
        SReply reply = Text("");
        reply.status = 302;
        reply.headers.emplace_back("Location", downgrade);
        return reply;
    });
    HttpTest::CProfile profile(mCaPath);
    CHttpCurlAsyncSender* client = CHttpCurlAsyncSender::Create(4, &profile);
    ASSERT_NE(client, nullptr);
    CRecordingListener listener;
    client->AddRequest(Get(secure.Url("/login")), Http::ERequestPriority_Normal, &listener);
    // The login has to be finished first, since /again can only carry a cookie that is already
    // stored. The next two requests do not depend on each other and may run together.
    ASSERT_TRUE(PollUntil(*client, [&] { return listener.mDelivered.size() == 1; }));
    client->AddRequest(Get(secure.Url("/again")), Http::ERequestPriority_Normal, &listener);
    const int down = client->AddRequest(Get(secure.Url("/down")), Http::ERequestPriority_Normal, &listener);
    ASSERT_TRUE(PollUntil(*client, [&] { return listener.mDelivered.size() == 3; }));
    for (const SRecordedRequest& request : secure.Requests())
    {
        if (request.path == "/again")
        {
            EXPECT_EQ(request.Header("Cookie"), "tok=secret");
        }
    }
    for (const HttpTest::SDelivered& delivered : listener.mDelivered)
    {
        if (delivered.requestId == down)
        {
            EXPECT_EQ(delivered.status, CResponse::EStatus_Failure);
        }
    }
    // A failed status alone could also come from a connection that was made and then dropped. The
    // empty list shows that no request ever reached the plain server.
    EXPECT_TRUE(plain.Requests().empty());
}
} // namespace
