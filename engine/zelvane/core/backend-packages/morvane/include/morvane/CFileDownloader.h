#pragma once

#include "core/CString.h"
#include "core/HttpInterfaces.h"
#include "morvane/IPersistenceManager.h"
#include "morvane/TimeProvider.h"

#include <unordered_map>
#include <vector>

namespace Morvane
{
class IFileDownloadListener
{
public:
    enum EDownloadError
    {
        EDownloadError_None = 0,
        EDownloadError_Failed = 1 // every failure of the downloader
    };

    virtual ~IFileDownloadListener() = default;
    virtual void OnFileDownloadSuccess(int requestId, const char* url, const char* path, long long userData) = 0;
    virtual void OnFileDownloadFailure(int requestId, const char* url, EDownloadError error, long long userData) = 0;
};

class IFileDownloader
{
public:
    virtual ~IFileDownloader() = default;
    virtual void Update() = 0;
    // The request id, 0 when answered from the cache at once, -1 when the URL was refused (the
    // listener has then heard of the failure).
    virtual int RequestDownload(const char* url, IFileDownloadListener* listener, long long userData) = 0;
    // The cached file of the URL, fresh or not; null when there is none.
    virtual const char* RequestFromCache(const char* url) = 0;
};

// The file operations of the cache.
class ICacheFileSystem
{
public:
    virtual ~ICacheFileSystem() = default;
    virtual bool FileExists(const char* path) = 0;
    virtual bool CreateDirectory(const char* path) = 0;
    virtual bool WriteContentsToFile(const char* path, const void* bytes, unsigned int length) = 0;
    // The file's last modification in UTC as an HTTP date, "Sun, 06 Nov 1994 08:49:37 GMT".
    virtual bool GetModificationTime(const char* path, char* buffer, unsigned int size) = 0;
};

// MIME types by file extension (case-sensitive).
class CMimeTypeTable
{
public:
    static constexpr const char* mDefaultMimeType = "application/octet-stream";
    CMimeTypeTable();
    const char* Get(const char* extension) const;

private:
    struct SType
    {
        const char* mExtension;
        const char* mType;
    };
    std::unordered_map<unsigned int, SType> mTypes; // by the extension's name id
};

// Fetches files named by URL into one cache folder. An index from URL to cached file with an
// expiry answers fresh URLs at once; one transfer serves every request for a URL; a stale file is
// revalidated with "If-Modified-Since"; the answer's "Cache-Control" and "Pragma" fields set the
// expiry. A download goes to "<file>.part" and replaces the cached file only when the answer is a
// 200, so a 304, an error answer or a broken transfer keeps the good copy. The index is saved at
// most every 10 seconds through the persistence manager.
//
// A cached file is named by the URL's name id, with a slot number when another URL of the same id
// holds the plain name. The index file holds "string_id", "path" and "expires" per entry; a path
// read from it is kept only when it is such a cache file name of that id in the cache folder, so
// nothing read from the index can point outside it. An entry read from the index belongs to the
// first URL of its id whose cache file name is that path.
class CFileDownloader : public IFileDownloader, public Http::IResponseListener
{
public:
    static constexpr const char* kIndexFileName = "cachedmetadata.dat";
    static constexpr unsigned int kMaxPathLength = 255;
    static constexpr long long kDefaultExpirySeconds = 604800;
    static constexpr long long kIndexSaveIntervalSeconds = 10;
    static constexpr int kTimeoutSeconds = 15;
    static constexpr int kMaxExtensionLength = 8;
    static constexpr int kMaxSlots = 64;

    class CCacheFileSystem : public ICacheFileSystem
    {
    public:
        bool FileExists(const char* path) override;
        bool CreateDirectory(const char* path) override;
        bool WriteContentsToFile(const char* path, const void* bytes, unsigned int length) override;
        bool GetModificationTime(const char* path, char* buffer, unsigned int size) override;
    };
    static CCacheFileSystem mCacheFileSystemImpl;
    static const CMimeTypeTable mMimeTypeTable;

    // Null services are the built-in ones.
    CFileDownloader(const char* cacheDirectory, Http::IHttpAsyncSender& httpClient, IPersistenceManager& persistence,
                    ICacheFileSystem* cacheFileSystem, const ITimeProvider* timeProvider = nullptr);
    ~CFileDownloader() override;
    CFileDownloader(const CFileDownloader&) = delete;
    CFileDownloader& operator=(const CFileDownloader&) = delete;

    void Update() override;
    int RequestDownload(const char* url, IFileDownloadListener* listener, long long userData) override;
    const char* RequestFromCache(const char* url) override;

    void OnResponse(const Http::CRequest&, const Http::CResponse&, int) override {}
    void OnDownloadFileResponse(const Http::CRequest& request, const Http::CResponseHeader& header,
                                Http::CResponse::EStatus status, const char* filePath, int requestId) override;

    // The extension a cached file of url gets: the last path segment's text after its last '.',
    // letters and digits only, at most 8; empty when there is none.
    static CString GetExtension(const char* url);
    // The expiry an answer sets: now + seconds, or -1 when it must not be cached.
    static long long GetExpiry(const Http::CResponseHeader& header, long long now);

    struct SCallbackEntry
    {
        long long mUserData = 0;
        IFileDownloadListener* mListener = nullptr;
    };

    struct SFileRequestEntry
    {
        CString mUrl;
        CString mPath;
        CString mPartPath;
        int mSlot = 0;
        int mRequestId = -1;
        std::vector<SCallbackEntry> mCallbacks;
    };

    struct SCachedFile
    {
        CString mUrl; // none for an entry read from the index until its URL is asked for
        int mSlot = 0;
        CString mPath;
        long long mExpires = 0;
    };

private:
    long long Now() const;
    SCachedFile* FindCached(const char* url, unsigned int id);
    SFileRequestEntry* FindPending(const char* url);
    int FreeSlot(unsigned int id) const;
    bool MakePath(const char* url, unsigned int id, int slot, CString& path) const;
    bool ReadCacheFileName(const char* path, unsigned int id, int& slot) const;
    void LoadIndex();
    void SaveIndex();

    Http::IHttpAsyncSender& mHttpClient;
    IPersistenceManager& mPersistence;
    std::vector<SFileRequestEntry*> mPending;
    std::unordered_map<unsigned int, std::vector<SCachedFile>> mCache; // by the URL's name id
    bool mIndexChanged = false;
    long long mLastIndexSave = 0;
    CString mCacheDirectory;
    ICacheFileSystem& mCacheFileSystem;
    const ITimeProvider& mTimeProvider;
};
} // namespace Morvane
