#pragma once

#include "Framework/ContentManager.h"
#include "Framework/Messages/ComponentRenderMessages.h"
#include "core/CString.h"
#include "core/CStringId.h"
#include "core/HttpInterfaces.h"

#include <string>
#include <vector>

class IFileSystem;

namespace Orvask::WWW
{
// The engine's remote provider: fetches the images behind web addresses that render components
// ask for (SetURLTexture) and keeps them in the cache folder, indexed by "image_cache.json", so
// that an image once fetched is served from the cache until its entry is 1,000,000 seconds old
// (counted from the download or from the last start). The requester receives URLTextureDownloaded
// with the cached file's path, or an empty path when the image could not be had.
//
// Only http and https addresses are fetched, with their own scheme and port (https verified by the
// HTTP client). Only a 2xx answer whose body is an image the texture manager reads counts; a file
// that cannot be written is not added. A damaged index is set aside as unreadable (cleared), an
// entry it names with an unsafe file type is ignored.
class URLImageDownloader : public Http::IResponseListener, public Engine::Content::IRemoteProvider
{
public:
    static constexpr const char* kIndexFile = "image_cache.json";
    static constexpr long long kMaximumAge = 1000000; // seconds
    static constexpr int kTimeoutSeconds = 10;
    // The file type given to an address whose path has no usable extension.
    static constexpr const char* kFallbackFileType = ".img";

    // A cache entry.
    struct CachedRequests
    {
        CStringId urlId;
        CString url;
        CString fileType; // with its dot: ".png"
        long long timestamp = 0;
    };
    // A download in flight.
    struct RequestId
    {
        int requestId = -1;
        CStringId urlId;
        CString url;
        CString fileType;
        unsigned long requester = 0;
        Engine::Framework::Messages::SetURLTexture request;
    };

    URLImageDownloader();
    ~URLImageDownloader() override;
    URLImageDownloader(const URLImageDownloader&) = delete;
    URLImageDownloader& operator=(const URLImageDownloader&) = delete;

    // Keeps both (not owned; the sender must outlive the downloader or be detached with
    // Init(files, nullptr)) and loads the index from the file system's cache folder.
    void Init(IFileSystem* fileSystem, Http::IHttpAsyncSender* sender);

    void GetURLAsTexture(const Engine::Framework::Messages::SetURLTexture& request,
                         const Engine::Framework::IEntity& requester) override;
    void OnResponse(const Http::CRequest& request, const Http::CResponse& response, int requestId) override;
    void OnDownloadFileResponse(const Http::CRequest&, const Http::CResponseHeader&, Http::CResponse::EStatus,
                                const char*, int) override
    {
    }

    // Deletes every cached file, empties the cache list and deletes the index file at indexPath.
    void RemoveAllCachedImages(const char* indexPath);

    const std::vector<CachedRequests>& GetCache() const { return mCache; }
    const std::vector<RequestId>& GetPending() const { return mPending; }
    unsigned long GetId() const { return mId; }
    // The cached file of an entry: the cache folder, the url id as a signed number, "." and the
    // file type (so "12345..png" for ".png").
    std::string CachedFilePath(const CStringId& urlId, const char* fileType) const;
    std::string IndexPath() const;

    // The clock in seconds since 1970 (the wall clock by default).
    using Clock = long long (*)();
    void SetClock(Clock clock) { mClock = clock; }

    // The index text of the entries: one line "{"file_format":1", one line opening "cache_data",
    // one line per entry, then "]}". Texts are JSON-escaped.
    static std::string IndexText(const std::vector<CachedRequests>& entries);
    // The file type taken from an address's path (query and fragment left out): "." and an
    // extension of 1 to 5 letters and digits, else kFallbackFileType.
    static CString FileTypeOf(const char* url);
    // The address to fetch: an http or https URL as given, a bare "host/path" as http; empty for
    // any other scheme.
    static std::string RequestUrl(const char* url);
    // Whether the bytes begin like an image the texture manager decodes (PNG, JPEG, PVR, PKM).
    static bool IsImage(const unsigned char* data, unsigned int size);

private:
    void LoadCacheFromFile();
    void WriteCacheToFile() const;
    void DoGetURLAsTexture(const Engine::Framework::Messages::SetURLTexture& request, unsigned long requester,
                           const CStringId& urlId);
    void SendResponse(unsigned long requester, const Engine::Framework::Messages::SetURLTexture& request,
                      const char* path) const;
    long long Now() const { return mClock(); }

    std::vector<RequestId> mPending;
    IFileSystem* mFileSystem = nullptr;
    unsigned long mId;
    std::vector<CachedRequests> mCache;
    Http::IHttpAsyncSender* mSender = nullptr;
    Clock mClock;
};
} // namespace Orvask::WWW
