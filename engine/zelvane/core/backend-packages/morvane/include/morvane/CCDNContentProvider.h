#pragma once

#include "morvane/CFileDownloader.h"
#include "morvane/CStaticFileManager.h"
#include "morvane/RpcData.h"

#include <map>
#include <vector>

namespace Morvane
{
// A CDN address.
struct SRpcEndpoint
{
    CString mHost;
    CString mPath; // may be empty
    int mPort = 0;
};

class ICDNContentProvider
{
public:
    struct SContent
    {
        CString mPath;
        int mVersion = 0; // 0 when the fallback path is answered
    };

    virtual ~ICDNContentProvider() = default;
    virtual void GetContent(const char* name, const char* fallbackPath, SContent& out) = 0;
    virtual void SetEndpoint(const SRpcEndpoint& endpoint, bool secure) = 0;
    virtual void Refresh() = 0;
};

// Keeps named content files of a CDN host current: when the backend's static-file list announces
// a checksum other than the local copy's, the file is downloaded through the file downloader and
// its local version counts up. The bookkeeping lives in "cdn-content-provider-state.dat".
//
// Contents are found by name id and the whole name is compared. The listed checksum names a
// version and is not checked against the body: every successful download counts. A
// local file name read back from the state file is used only when it names a file of the
// downloader's cache folder.
class CCDNContentProvider : public ICDNContentProvider,
                            public IStaticFileManager::IRefreshListener,
                            public IFileDownloadListener
{
public:
    static constexpr const char* kDefaultStateFilename = "cdn-content-provider-state.dat";
    static constexpr int kStateVersion = 1;
    static constexpr int kRefreshRetries = 3;
    static constexpr unsigned int kMaxUrlLength = 255;

    struct SContentState
    {
        CString mRemotePath;
        CString mRemoteChecksum;
        CString mLocalFilename;
        CString mLocalChecksum;
        int mLocalVersion = 0;
    };

    // cacheDirectory: the downloader's folder, the only place a local copy may be.
    CCDNContentProvider(IStaticFileManager& staticFileManager, IFileDownloader& fileDownloader,
                        IIdGenerator& idGenerator, const SRpcEndpoint& endpoint, const char* directory,
                        const char* stateFilename, bool secure, const char* cacheDirectory);
    ~CCDNContentProvider() override = default;

    void GetContent(const char* name, const char* fallbackPath, SContent& out) override;
    void SetEndpoint(const SRpcEndpoint& endpoint, bool secure) override;
    void Refresh() override;

    void OnRefreshCompleted(bool success, long long userData) override;
    void OnFileDownloadSuccess(int requestId, const char* url, const char* localPath, long long downloadId) override;
    void OnFileDownloadFailure(int requestId, const char* url, EDownloadError error, long long downloadId) override;

    const SContentState* Find(const char* name) const;
    const char* GetStateFilePath() const { return mStateFilePath.mText != nullptr ? mStateFilePath.mText : ""; }
    const char* GetBaseUrl() const { return mBaseUrl.mText != nullptr ? mBaseUrl.mText : ""; }

private:
    SContentState* FindState(const char* name);
    void RefreshAllContents();
    bool IsInCache(const char* path) const;
    void LoadState();
    void SaveState() const;

    IStaticFileManager& mStaticFileManager;
    IFileDownloader& mFileDownloader;
    IIdGenerator& mIdGenerator;
    std::vector<SContentState> mContents;   // in the order they became known
    std::map<int, CString> mDownloads;      // download id -> the content's name
    CString mBaseUrl;
    CString mStateFilePath;
    CString mCacheDirectory;
    int mRequestsLeft = 0;
    bool mRefreshRunning = false;
};
} // namespace Morvane
