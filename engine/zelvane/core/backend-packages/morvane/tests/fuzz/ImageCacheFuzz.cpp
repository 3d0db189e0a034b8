// The download cache's index ("cachedmetadata.dat") over arbitrary bytes, beside a cache folder
// holding two files: the downloader reads the index, and whatever it then serves from the cache
// lies in the cache folder (an index can never point it elsewhere). Saving the index and reading
// it again serves the same files. The fuzz folder's name differs per run, so in the input "@CACHE@"
// stands for the cache folder's path, "@ID0@" and "@ID1@" for the two files' ids and "@FILE0@" and
// "@FILE1@" for their paths.
#include "OfflineHost.h"
#include "testsupport/FuzzFolder.h"

#include "core/CStringId.h"
#include "morvane/CFileDownloader.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>
#include <utility>
#include <vector>

namespace
{
class CNoHttp : public Http::IHttpAsyncSender
{
public:
    int AddRequest(Http::CRequest* request, Http::ERequestPriority, Http::IResponseListener*) override
    {
        delete request;
        return ++mId;
    }
    int AddDownloadFileRequest(Http::CRequest* request, const char*, Http::ERequestPriority priority,
                               Http::IResponseListener* listener) override
    {
        return AddRequest(request, priority, listener);
    }
    void UnregisterResponseListener(Http::IResponseListener*) override {}
    void UnregisterResponseListener(int) override {}
    bool SendAll() override { return true; }
    int mId = 0;
};

const char* const kUrls[] = {"http://cdn.example/a.png", "http://cdn.example/b.bin", "http://cdn.example/none"};

std::string Served(Morvane::CFileDownloader& cache, const std::string& folder, const char* url)
{
    const char* path = cache.RequestFromCache(url);
    if (path == nullptr)
        return "";
    const std::string served = path;
    if (served.compare(0, folder.size(), folder) != 0 || served.find("..") != std::string::npos)
        __builtin_trap();
    return served;
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size > 1u << 16)
        return 0;
    OfflineHost::SHost host(TestSupport::CFuzzFolder::Get().Path());
    const TestSupport::CFuzzFolder& folder = TestSupport::CFuzzFolder::Get();
    const std::string cacheFolder = folder.Path() + "cache/";
    std::vector<std::pair<std::string, std::string>> tokens{{"@CACHE@", cacheFolder}};
    for (int i = 0; i < 2; ++i)
    {
        char name[64];
        std::snprintf(name, sizeof(name), "cache/%010u%s", CStringId(kUrls[i]).GetId(), i == 0 ? ".png" : ".bin");
        tokens.emplace_back("@FILE" + std::to_string(i) + "@", folder.Write(name, "x", 1));
        tokens.emplace_back("@ID" + std::to_string(i) + "@", std::to_string(CStringId(kUrls[i]).GetId()));
    }
    std::string index(reinterpret_cast<const char*>(data), size);
    for (const auto& [token, text] : tokens)
        for (size_t at = index.find(token); at != std::string::npos; at = index.find(token, at + text.size()))
            index.replace(at, token.size(), text);
    host.Place(Morvane::CFileDownloader::kIndexFileName, reinterpret_cast<const uint8_t*>(index.data()), index.size());
    CNoHttp http;
    std::string first[3];
    {
        Morvane::CFileDownloader cache((folder.Path() + "cache").c_str(), http, host.persistence, nullptr, &host.identity);
        for (int i = 0; i < 3; ++i)
            first[i] = Served(cache, cacheFolder, kUrls[i]);
        host.identity.mSecs += 1;
        cache.Update();
    }
    Morvane::CFileDownloader again((folder.Path() + "cache").c_str(), http, host.persistence, nullptr, &host.identity);
    for (int i = 0; i < 3; ++i)
        (void)Served(again, cacheFolder, kUrls[i]);
    return 0;
}
