#include "testsupport/CLoopbackHttpServer.h"

#include "core/CJsonEncoder.h"
#include "core/CJsonNode.h"
#include "core/CJsonParser.h"
#include "core/CJsonReader.h"

#include <arpa/inet.h>
#include <microhttpd.h>
#include <netinet/in.h>
#include <zlib.h>

#include <gtest/gtest.h>

#include <chrono>
#include <cstring>

namespace TestSupport
{
namespace
{
bool SameIgnoringCase(const std::string& a, const std::string& b)
{
    if (a.size() != b.size())
        return false;
    for (size_t i = 0; i < a.size(); ++i)
    {
        char x = a[i], y = b[i];
        if (x >= 'A' && x <= 'Z')
            x = static_cast<char>(x + 32);
        if (y >= 'A' && y <= 'Z')
            y = static_cast<char>(y + 32);
        if (x != y)
            return false;
    }
    return true;
}

bool Inflate(const std::string& in, std::string& out)
{
    z_stream stream{};
    if (inflateInit2(&stream, 15 + 16) != Z_OK)
        return false;
    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(in.data()));
    stream.avail_in = static_cast<uInt>(in.size());
    char buffer[16384];
    int result;
    do
    {
        stream.next_out = reinterpret_cast<Bytef*>(buffer);
        stream.avail_out = sizeof(buffer);
        result = inflate(&stream, Z_NO_FLUSH);
        out.append(buffer, sizeof(buffer) - stream.avail_out);
    } while (result == Z_OK);
    inflateEnd(&stream);
    return result == Z_STREAM_END;
}

std::string Gzip(const std::string& in)
{
    z_stream stream{};
    deflateInit2(&stream, Z_DEFAULT_COMPRESSION, Z_DEFLATED, 31, 8, Z_DEFAULT_STRATEGY);
    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(in.data()));
    stream.avail_in = static_cast<uInt>(in.size());
    std::string out;
    char buffer[16384];
    int result;
    do
    {
        stream.next_out = reinterpret_cast<Bytef*>(buffer);
        stream.avail_out = sizeof(buffer);
        result = deflate(&stream, Z_FINISH);
        out.append(buffer, sizeof(buffer) - stream.avail_out);
    } while (result == Z_OK);
    deflateEnd(&stream);
    return out;
}

// One request while it arrives.
struct SPending
{
    SRecordedRequest request;
    std::string raw;
    bool recorded = false;
};

// The rest of a body that is cut short: sent from a callback that breaks off.
struct SCutBody
{
    std::string body;
    size_t limit;
};
} // namespace

struct SLoopbackCallbacks
{
    static void* OnUri(void*, const char* uri, MHD_Connection*)
    {
        SPending* pending = new SPending();
        pending->request.target = uri != nullptr ? uri : "";
        const size_t mark = pending->request.target.find('?');
        pending->request.path = pending->request.target.substr(0, mark);
        pending->request.query = mark != std::string::npos ? pending->request.target.substr(mark + 1) : "";
        return pending;
    }

    static MHD_Result CollectHeader(void* list, MHD_ValueKind, const char* name, const char* value)
    {
        static_cast<std::vector<std::pair<std::string, std::string>>*>(list)->emplace_back(
            name != nullptr ? name : "", value != nullptr ? value : "");
        return MHD_YES;
    }

    static ssize_t ReadCut(void* cls, uint64_t position, char* buffer, size_t max)
    {
        SCutBody* cut = static_cast<SCutBody*>(cls);
        if (position >= cut->limit)
        {
            return MHD_CONTENT_READER_END_WITH_ERROR;
        }
        size_t n = cut->limit - static_cast<size_t>(position);
        if (n > max)
            n = max;
        std::memcpy(buffer, cut->body.data() + position, n);
        return static_cast<ssize_t>(n);
    }

    static void FreeCut(void* cls) { delete static_cast<SCutBody*>(cls); }

    static MHD_Result OnRequest(void* cls, MHD_Connection* connection, const char*, const char* method,
                                const char* version, const char* uploadData, size_t* uploadDataSize, void** state)
    {
        CLoopbackHttpServer& self = *static_cast<CLoopbackHttpServer*>(cls);
        SPending* pending = static_cast<SPending*>(*state);
        if (pending == nullptr)
        {
            return MHD_NO;
        }
        if (!pending->recorded)
        {
            pending->recorded = true;
            pending->request.method = method != nullptr ? method : "";
            pending->request.version = version != nullptr ? version : "";
            MHD_get_connection_values(connection, MHD_HEADER_KIND, &CollectHeader, &pending->request.headers);
            return MHD_YES;
        }
        if (*uploadDataSize > 0)
        {
            pending->raw.append(uploadData, *uploadDataSize);
            *uploadDataSize = 0;
            return MHD_YES;
        }
        SRecordedRequest& request = pending->request;
        if (SameIgnoringCase(request.Header("Content-Encoding"), "gzip"))
        {
            request.gzipped = true;
            request.inflateFailed = !Inflate(pending->raw, request.body);
        }
        else
        {
            request.body = pending->raw;
        }
        {
            std::lock_guard<std::mutex> lock(self.mMutex);
            self.mRequests.push_back(request);
        }
        self.mChanged.notify_all();
        {
            std::unique_lock<std::mutex> lock(self.mMutex);
            self.mChanged.wait(lock, [&] { return !self.mHeld || self.mStopping; });
        }
        SReply reply = self.Answer(request);
        if (reply.delayMs > 0 && !self.Wait(reply.delayMs))
        {
            return MHD_NO;
        }
        if (reply.reset)
        {
            return MHD_NO;
        }
        std::string body = reply.gzip ? Gzip(reply.body) : reply.body;
        MHD_Response* response;
        if (reply.cutAfterBytes >= 0)
        {
            SCutBody* cut = new SCutBody{body, static_cast<size_t>(reply.cutAfterBytes)};
            response = MHD_create_response_from_callback(body.size(), 4096, &ReadCut, cut, &FreeCut);
        }
        else
        {
            response = MHD_create_response_from_buffer(body.size(), body.data(), MHD_RESPMEM_MUST_COPY);
        }
        if (response == nullptr)
        {
            return MHD_NO;
        }
        if (!reply.contentType.empty())
        {
            MHD_add_response_header(response, "Content-Type", reply.contentType.c_str());
        }
        if (reply.gzip)
        {
            MHD_add_response_header(response, "Content-Encoding", "gzip");
        }
        for (const auto& [name, value] : reply.headers)
        {
            MHD_add_response_header(response, name.c_str(), value.c_str());
        }
        const MHD_Result queued = MHD_queue_response(connection, static_cast<unsigned int>(reply.status), response);
        MHD_destroy_response(response);
        return queued;
    }

    static void OnCompleted(void*, MHD_Connection*, void** state, MHD_RequestTerminationCode)
    {
        delete static_cast<SPending*>(*state);
        *state = nullptr;
    }
};

std::string SRecordedRequest::Header(const std::string& name) const
{
    for (const auto& [key, value] : headers)
    {
        if (SameIgnoringCase(key, name))
            return value;
    }
    return "";
}

bool SRecordedRequest::HasHeader(const std::string& name) const
{
    for (const auto& header : headers)
    {
        if (SameIgnoringCase(header.first, name))
            return true;
    }
    return false;
}

std::vector<std::string> SRecordedRequest::RpcMethods() const
{
    std::vector<std::string> methods;
    Json::CJsonParser parser;
    Json::CJsonReader::Read(parser, reinterpret_cast<const unsigned char*>(body.data()), static_cast<int>(body.size()));
    const Json::CJsonNode* root = parser.GetRoot();
    if (root == nullptr)
        return methods;
    for (const Json::CJsonNode* message : root->GetArrayElements())
    {
        const Json::CJsonNode* method = message != nullptr ? message->GetObjectValue("method") : nullptr;
        methods.push_back(method != nullptr && method->GetString() != nullptr ? method->GetString() : "");
    }
    return methods;
}

CLoopbackHttpServer::CLoopbackHttpServer()
{
    Start(nullptr);
}

CLoopbackHttpServer::CLoopbackHttpServer(const STls& tls)
{
    Start(&tls);
}

void CLoopbackHttpServer::Start(const STls* tls)
{
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = 0;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    unsigned int flags = MHD_USE_THREAD_PER_CONNECTION | MHD_USE_INTERNAL_POLLING_THREAD | MHD_USE_ERROR_LOG;
    if (tls != nullptr)
    {
        mTls = true;
        mCertificate = tls->certificatePem;
        mKey = tls->keyPem;
        flags |= MHD_USE_TLS;
        mDaemon = MHD_start_daemon(flags, 0, nullptr, nullptr, &SLoopbackCallbacks::OnRequest, this,
                                   MHD_OPTION_SOCK_ADDR, &address, MHD_OPTION_URI_LOG_CALLBACK,
                                   &SLoopbackCallbacks::OnUri, this, MHD_OPTION_NOTIFY_COMPLETED,
                                   &SLoopbackCallbacks::OnCompleted, this, MHD_OPTION_HTTPS_MEM_CERT,
                                   mCertificate.c_str(), MHD_OPTION_HTTPS_MEM_KEY, mKey.c_str(), MHD_OPTION_END);
    }
    else
    {
        mDaemon = MHD_start_daemon(flags, 0, nullptr, nullptr, &SLoopbackCallbacks::OnRequest, this,
                                   MHD_OPTION_SOCK_ADDR, &address, MHD_OPTION_URI_LOG_CALLBACK,
                                   &SLoopbackCallbacks::OnUri, this, MHD_OPTION_NOTIFY_COMPLETED,
                                   &SLoopbackCallbacks::OnCompleted, this, MHD_OPTION_END);
    }
    if (mDaemon == nullptr)
    {
        ADD_FAILURE() << "the loopback HTTP server did not start";
        return;
    }
    const MHD_DaemonInfo* info = MHD_get_daemon_info(mDaemon, MHD_DAEMON_INFO_BIND_PORT);
    mPort = info != nullptr ? info->port : 0;
    if (mPort == 0)
    {
        ADD_FAILURE() << "the loopback HTTP server has no port";
    }
}

CLoopbackHttpServer::~CLoopbackHttpServer()
{
    {
        std::lock_guard<std::mutex> lock(mMutex);
        mStopping = true;
    }
    mChanged.notify_all();
    if (mDaemon != nullptr)
    {
        MHD_stop_daemon(mDaemon);
    }
}

std::string CLoopbackHttpServer::Url(const std::string& path, const std::string& host) const
{
    return std::string(mTls ? "https" : "http") + "://" + host + ":" + std::to_string(mPort) + path;
}

void CLoopbackHttpServer::Script(const std::string& method, const SMethodScript& script)
{
    std::lock_guard<std::mutex> lock(mMutex);
    mScripts[method] = script;
}

void CLoopbackHttpServer::Route(const std::string& path, std::function<SReply(const SRecordedRequest&)> route)
{
    std::lock_guard<std::mutex> lock(mMutex);
    mRoutes[path] = std::move(route);
}

void CLoopbackHttpServer::Hold()
{
    std::lock_guard<std::mutex> lock(mMutex);
    mHeld = true;
}

void CLoopbackHttpServer::Release()
{
    {
        std::lock_guard<std::mutex> lock(mMutex);
        mHeld = false;
    }
    mChanged.notify_all();
}

std::vector<SRecordedRequest> CLoopbackHttpServer::Requests() const
{
    std::lock_guard<std::mutex> lock(mMutex);
    return mRequests;
}

bool CLoopbackHttpServer::WaitForRequests(size_t count, int timeoutMs) const
{
    std::unique_lock<std::mutex> lock(mMutex);
    return mChanged.wait_for(lock, std::chrono::milliseconds(timeoutMs), [&] { return mRequests.size() >= count; });
}

bool CLoopbackHttpServer::Wait(int delayMs)
{
    std::unique_lock<std::mutex> lock(mMutex);
    return !mChanged.wait_for(lock, std::chrono::milliseconds(delayMs), [&] { return mStopping; });
}

SReply CLoopbackHttpServer::Answer(const SRecordedRequest& request)
{
    std::function<SReply(const SRecordedRequest&)> route;
    {
        std::lock_guard<std::mutex> lock(mMutex);
        auto found = mRoutes.find(request.path);
        if (found != mRoutes.end())
            route = found->second;
    }
    if (route)
        return route(request);
    SReply reply;
    reply.body = BatchAnswer(request);
    return reply;
}

std::string CLoopbackHttpServer::BatchAnswer(const SRecordedRequest& request) const
{
    Json::CJsonParser parser;
    Json::CJsonReader::Read(parser, reinterpret_cast<const unsigned char*>(request.body.data()),
                            static_cast<int>(request.body.size()));
    const Json::CJsonNode* root = parser.GetRoot();
    std::string answer = "[";
    bool first = true;
    if (root != nullptr)
    {
        for (const Json::CJsonNode* message : root->GetArrayElements())
        {
            const Json::CJsonNode* method = message != nullptr ? message->GetObjectValue("method") : nullptr;
            const Json::CJsonNode* id = message != nullptr ? message->GetObjectValue("id") : nullptr;
            SMethodScript script;
            {
                std::lock_guard<std::mutex> lock(mMutex);
                auto found = mScripts.find(method != nullptr && method->GetString() != nullptr ? method->GetString() : "");
                if (found != mScripts.end())
                    script = found->second;
            }
            if (script.omit)
                continue;
            std::string element = "{\"jsonrpc\":\"2.0\",\"id\":";
            element += id != nullptr ? std::string(Json::CJsonEncoder::Encode(*id).mText) : "null";
            if (!script.withoutResult)
            {
                element += script.error.empty() ? ",\"result\":" + script.result : ",\"error\":" + script.error;
            }
            element += "}";
            answer += (first ? "" : ",") + element;
            first = false;
        }
    }
    return answer + "]";
}
} // namespace TestSupport
