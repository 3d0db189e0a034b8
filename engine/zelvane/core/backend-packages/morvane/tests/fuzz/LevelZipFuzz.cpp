// The level-data archive as it comes from the CDN: the content provider's bookkeeping
// ("cdn-content-provider-state.dat") and the archive's bytes over arbitrary input. The provider
// reads its state, the static-file list announces a new archive, the download cache receives its
// bytes as the HTTP client hands a finished download over, and the provider names the local copy.
// Input: two bytes (little-endian) giving the state file's length, the state file, then the
// archive. A state file that does not read is set aside whole. Whatever the state file names, the
// path the game is given is the fallback or a file of the cache folder, and a finished download is
// found whole, also by a provider started afresh.
#include "OfflineHost.h"
#include "testsupport/FuzzFolder.h"

#include "core/Log.h"
#include "morvane/CCDNContentProvider.h"
#include "morvane/CFileDownloader.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>

namespace
{
constexpr const char* kArchive = "level-data.zip";
constexpr const char* kFallback = "res/level-data";

void Quiet(Log::ELevel, const char*, const char*, void*) {}

// The static-file list: the archive is listed with version "v2".
class CListing : public Morvane::IStaticFileManager
{
public:
    bool IsRefreshed() const override { return true; }
    void Refresh(IRefreshListener* listener, long long userData) override
    {
        listener->OnRefreshCompleted(true, userData);
    }
    void GetFileStatus(const char* path, const char* localChecksum, SFileStatus& status) const override
    {
        const std::string name = path != nullptr ? path : "";
        status.mStatus = name != kArchive ? 0 : std::string(localChecksum != nullptr ? localChecksum : "") == "v2" ? 1 : 2;
        status.mChecksum = "v2";
    }
};

std::string Read(const std::string& path)
{
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (file == nullptr)
        return "<missing>";
    std::string bytes;
    char buffer[4096];
    for (size_t n; (n = std::fread(buffer, 1, sizeof(buffer), file)) > 0;)
        bytes.append(buffer, n);
    std::fclose(file);
    return bytes;
}

// The game is given the fallback or a file directly inside the cache folder.
void CheckPath(const Morvane::ICDNContentProvider::SContent& content, const std::string& cache)
{
    const std::string path = content.mPath.mText != nullptr ? content.mPath.mText : "";
    if (path == kFallback)
    {
        if (content.mVersion != 0)
            __builtin_trap();
        return;
    }
    if (path.compare(0, cache.size() + 1, cache + "/") != 0 || path.find("..") != std::string::npos ||
        path.find('/', cache.size() + 1) != std::string::npos)
        __builtin_trap(); // a path outside the cache from the state file
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const bool quiet = (Log::SetSink(&Quiet, nullptr), true);
    (void)quiet;
    const uint8_t* state = nullptr;
    const uint8_t* archive = nullptr;
    size_t stateSize = 0, archiveSize = 0;
    if (size > 1u << 20 || !OfflineHost::Split(data, size, state, stateSize, archive, archiveSize))
        return 0;
    const TestSupport::CFuzzFolder& folder = TestSupport::CFuzzFolder::Get();
    OfflineHost::SHost host(folder.Path());
    // Every input starts from an empty download cache.
    folder.Remove("cache");
    host.Place(Morvane::CFileDownloader::kIndexFileName, nullptr, 0);
    const std::string statePath = folder.Write(Morvane::CCDNContentProvider::kDefaultStateFilename, state, stateSize);
    folder.Remove(std::string(Morvane::CCDNContentProvider::kDefaultStateFilename) + ".damaged");
    const std::string cache = folder.Path() + "cache";

    OfflineHost::CKeptHttp http;
    Morvane::CFileDownloader downloader(cache.c_str(), http, host.persistence, nullptr, &host.identity);
    CListing listing;
    Morvane::SRpcEndpoint endpoint;
    endpoint.mHost = "cdn.example";
    endpoint.mPath = "/";
    endpoint.mPort = 443;
    Morvane::CCDNContentProvider provider(listing, downloader, host.ids, endpoint, folder.Path().c_str(), nullptr,
                                          true, cache.c_str());
    // A state that does not read is kept beside, whole.
    const std::string aside = Read(statePath + ".damaged");
    if (aside != "<missing>" && aside != std::string(reinterpret_cast<const char*>(state), stateSize))
        __builtin_trap();
    Morvane::ICDNContentProvider::SContent before;
    provider.GetContent(kArchive, kFallback, before);
    CheckPath(before, cache);

    // The provider knows the archive now; a refresh asks for it and the transfer ends.
    provider.Refresh();
    if (http.mLast != nullptr)
    {
        std::FILE* part = std::fopen(http.mPath.c_str(), "wb");
        if (part == nullptr || (archiveSize > 0 && std::fwrite(archive, 1, archiveSize, part) != archiveSize) ||
            std::fclose(part) != 0)
            __builtin_trap();
        Http::CResponseHeader header;
        header.SetResponseCode(200);
        downloader.OnDownloadFileResponse(*http.mLast, header, Http::CResponse::EStatus_Success, http.mPath.c_str(),
                                          http.mId);
    }
    Morvane::ICDNContentProvider::SContent after;
    provider.GetContent(kArchive, kFallback, after);
    CheckPath(after, cache);
    if (http.mLast != nullptr &&
        (after.mVersion <= before.mVersion || Read(after.mPath.mText) != std::string(reinterpret_cast<const char*>(archive), archiveSize)))
        __builtin_trap(); // the finished download is not what the game is given

    // A provider started afresh from what was saved names the same copy.
    CListing listing2;
    OfflineHost::CKeptHttp http2;
    Morvane::CFileDownloader downloader2(cache.c_str(), http2, host.persistence, nullptr, &host.identity);
    Morvane::CCDNContentProvider again(listing2, downloader2, host.ids, endpoint, folder.Path().c_str(), nullptr, true,
                                       cache.c_str());
    Morvane::ICDNContentProvider::SContent reread;
    again.GetContent(kArchive, kFallback, reread);
    CheckPath(reread, cache);
    if (http.mLast != nullptr && std::string(reread.mPath.mText) != std::string(after.mPath.mText))
        __builtin_trap();
    return 0;
}
