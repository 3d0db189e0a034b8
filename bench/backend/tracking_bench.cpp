// The tracking path's main-thread costs: appending a 300-byte record to the tracking log (both
// files flushed), and one sending of a full bundle by the tracker (pick, read and check, the
// requests built and handed to the JSON-RPC sender, the answers counted and the bundle completed).
// The HTTP client is a stand-in that takes the requests and drops them: its own thread's work is
// not main-thread time.

#include "core/CJsonRpcSender.h"
#include "morvane/CTracker.h"
#include "morvane/CTrackingLog.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace
{
// A temporary folder for the log's two files.
struct SFolder
{
    SFolder()
    {
        std::string pattern = (std::filesystem::temp_directory_path() / "zv_trackbench_XXXXXX").string();
        if (mkdtemp(pattern.data()) != nullptr)
            path = pattern + "/";
    }
    ~SFolder()
    {
        std::error_code ignored;
        if (!path.empty())
            std::filesystem::remove_all(path, ignored);
    }
    std::string path;
};

// A tracked call as the generated clients write it, padded to bytes.
std::string Record(size_t bytes)
{
    std::string record = "{\"jsonrpc\":\"2.0\",\"method\":\"AppApi.trackGuiInteraction2\",\"params\":[2,"
                         "1234567890123,\"IDFV290ef5b2ccd2738c32e59e9486cee574\",1766900000,37,12,\"";
    const std::string tail = "\"],\"id\":4242}";
    record.append(bytes - record.size() - tail.size(), 'x');
    return record + tail;
}

class CDroppingHttp : public Http::IHttpAsyncSender
{
public:
    int AddRequest(Http::CRequest* request, Http::ERequestPriority, Http::IResponseListener*) override
    {
        delete request;
        return ++mNext;
    }
    int AddDownloadFileRequest(Http::CRequest* request, const char*, Http::ERequestPriority,
                               Http::IResponseListener*) override
    {
        delete request;
        return ++mNext;
    }
    void UnregisterResponseListener(Http::IResponseListener*) override {}
    void UnregisterResponseListener(int) override {}
    bool SendAll() override { return true; }

private:
    int mNext = 0;
};

class CClock : public Morvane::ITimeProvider
{
public:
    long long GetMs() const override { return 0; }
    long long GetSecsSince1970() const override { return 1766900000; }
};

void BM_TrackingLogAppend300Bytes(benchmark::State& state)
{
    SFolder folder;
    const std::string path = folder.path + "tracking.dat";
    std::unique_ptr<Morvane::CTrackingLog> log(Morvane::CTrackingLog::Open(path.c_str(), Morvane::ITrackingLog::EMode_Create));
    const std::string record = Record(300);
    int priority = 0;
    for (auto _ : state)
    {
        int result = log->AppendRecord(record.data(), 300, static_cast<Morvane::ITrackingLog::EPriority>(priority));
        if (result == Morvane::CTrackingLog::EResult_Full)
        {
            state.PauseTiming();
            log.reset(Morvane::CTrackingLog::Open(path.c_str(), Morvane::ITrackingLog::EMode_Create));
            state.ResumeTiming();
            result = log->AppendRecord(record.data(), 300, static_cast<Morvane::ITrackingLog::EPriority>(priority));
        }
        if (result != 0)
        {
            state.SkipWithError("append failed");
            break;
        }
        priority = (priority + 1) % 3;
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * 300);
}
BENCHMARK(BM_TrackingLogAppend300Bytes)->Unit(benchmark::kMicrosecond);

void BM_TrackerSendsAFullBundle(benchmark::State& state)
{
    SFolder folder;
    const std::string path = folder.path + "tracking.dat";
    std::unique_ptr<Morvane::CTrackingLog> log(Morvane::CTrackingLog::Open(path.c_str(), Morvane::ITrackingLog::EMode_Create));
    CDroppingHttp http;
    JsonRpc::CSender sender(http, false, 10, nullptr);
    Morvane::SRpcData endpoint;
    endpoint.mHost = "backend.invalid";
    endpoint.mPath = "rpc";
    endpoint.mPort = 443;
    endpoint.mSecure = true;
    CClock clock;
    Morvane::CTracker tracker(sender, endpoint, *log, clock);
    const std::string record = Record(300);
    const int perBundle = Morvane::CTrackingLog::SLOT_SIZE / Morvane::CTrackingLog::FramedSize(300);
    const JsonRpc::CResponse delivered(nullptr, JsonRpc::CResponse::EStatus_Success, 0, nullptr);
    int requests = 0;
    for (auto _ : state)
    {
        state.PauseTiming();
        for (int i = 0; i < perBundle; ++i)
            log->AppendRecord(record.data(), 300, Morvane::ITrackingLog::EPriority_1);
        // The sender numbers its messages from 0 on; this bundle's ids follow the last one's.
        const int first = requests;
        state.ResumeTiming();
        const int sent = tracker.PublishTracking();
        for (int id = first; id < first + sent; ++id)
            tracker.OnResponse(delivered, id);
        requests += sent;
        if (sent != perBundle || tracker.GetBundleInFlight() >= 0)
        {
            state.SkipWithError("the bundle did not go whole");
            break;
        }
    }
    state.counters["records"] = perBundle;
}
BENCHMARK(BM_TrackerSendsAFullBundle)->Unit(benchmark::kMicrosecond);
} // namespace
