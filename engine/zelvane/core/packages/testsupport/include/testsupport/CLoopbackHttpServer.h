#pragma once

// A real HTTP/1.1 server on 127.0.0.1 for the tests of the HTTP client and everything above it:
// an ephemeral port, its own threads (one per connection), optionally TLS with a certificate the
// test makes at run time (TestCertificates.h). It records every request (method line, query,
// header fields in order, the body inflated when it came gzip-compressed) and answers JSON-RPC
// batches from a script per method, or any path from a route the test gives.

#include <condition_variable>
#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

struct MHD_Daemon;
struct MHD_Connection;

namespace TestSupport
{
struct SRecordedRequest
{
    std::string method;  // "POST"
    std::string target;  // the request target as sent: path, "?" and query
    std::string path;    // before the "?"
    std::string query;   // after the "?", empty when there is none
    std::string version; // "HTTP/1.1"
    std::vector<std::pair<std::string, std::string>> headers;
    std::string body;     // inflated when the request had "Content-Encoding: gzip"
    bool gzipped = false; // the body came gzip-compressed
    bool inflateFailed = false;

    // The first field of that name (ASCII case ignored); "" when there is none.
    std::string Header(const std::string& name) const;
    bool HasHeader(const std::string& name) const;
    // The "method" members of the JSON-RPC messages of the body, in order.
    std::vector<std::string> RpcMethods() const;
};

struct SReply
{
    int status = 200;
    std::string contentType = "application/json";
    std::string body;
    std::vector<std::pair<std::string, std::string>> headers;
    bool gzip = false;       // send the body gzip-compressed with "Content-Encoding: gzip"
    int delayMs = 0;         // wait this long before answering (cut short when the server stops)
    bool reset = false;      // close the connection without any answer
    long cutAfterBytes = -1; // announce the whole body but break the connection after this many bytes
};

// How the default JSON-RPC answer treats the messages of one method.
struct SMethodScript
{
    std::string result = "null"; // the JSON text of "result"
    std::string error;           // when not empty: the JSON text of "error", instead of "result"
    bool omit = false;           // no element for the message
    bool withoutResult = false;  // an element with "jsonrpc" and "id" only
};

class CLoopbackHttpServer
{
public:
    struct STls
    {
        std::string certificatePem;
        std::string keyPem;
    };

    CLoopbackHttpServer();
    explicit CLoopbackHttpServer(const STls& tls);
    ~CLoopbackHttpServer();
    CLoopbackHttpServer(const CLoopbackHttpServer&) = delete;
    CLoopbackHttpServer& operator=(const CLoopbackHttpServer&) = delete;

    // False (and the current test failed) when the server could not start.
    bool IsRunning() const { return mDaemon != nullptr; }
    int Port() const { return mPort; }
    // "http://127.0.0.1:<port>" (https in TLS mode) followed by path (which starts with "/").
    std::string Url(const std::string& path, const std::string& host = "127.0.0.1") const;

    void Script(const std::string& method, const SMethodScript& script);
    // Answers every request whose path is path; other paths get the JSON-RPC answer.
    void Route(const std::string& path, std::function<SReply(const SRecordedRequest&)> route);
    // While held, every request is recorded and then waits for Release (or the server's end).
    void Hold();
    void Release();

    std::vector<SRecordedRequest> Requests() const;
    // Waits until at least count requests were recorded; false after timeoutMs.
    bool WaitForRequests(size_t count, int timeoutMs) const;

    // The JSON-RPC answer to a request from the scripts: one element per message, in order.
    std::string BatchAnswer(const SRecordedRequest& request) const;

private:
    void Start(const STls* tls);
    SReply Answer(const SRecordedRequest& request);
    bool Wait(int delayMs);

    friend struct SLoopbackCallbacks;

    MHD_Daemon* mDaemon = nullptr;
    int mPort = 0;
    bool mTls = false;
    mutable std::mutex mMutex;
    mutable std::condition_variable mChanged;
    std::vector<SRecordedRequest> mRequests;
    std::map<std::string, SMethodScript> mScripts;
    std::map<std::string, std::function<SReply(const SRecordedRequest&)>> mRoutes;
    bool mHeld = false;
    bool mStopping = false;
    std::string mCertificate;
    std::string mKey;
};
} // namespace TestSupport
