#pragma once

#include "core/HttpInterfaces.h"
#include "morvane/IPersistenceManager.h"
#include "morvane/StaticFileManagerApi.h"

#include <memory>
#include <vector>

namespace Json
{
class CJsonParser;
}

namespace Morvane
{
// The backend's list of static files: per path the checksum of its current version.
class IStaticFileManager
{
public:
    class IRefreshListener
    {
    public:
        virtual ~IRefreshListener() = default;
        virtual void OnRefreshCompleted(bool success, long long userData) = 0;
    };

    struct SFileStatus
    {
        int mStatus = 0; // 0 not listed (or without "@", or no list yet), 1 current, 2 changed
        CString mChecksum;
    };

    virtual ~IStaticFileManager() = default;
    virtual bool IsRefreshed() const = 0;
    virtual void Refresh(IRefreshListener* listener, long long userData) = 0;
    virtual void GetFileStatus(const char* path, const char* localChecksum, SFileStatus& status) const = 0;
};

class IStaticFileManagerApiEntryParser
{
public:
    virtual ~IStaticFileManagerApiEntryParser() = default;
    virtual bool GetChecksum(const char* entry, CString& checksum) const = 0;
};

// An entry's checksum is the text after its last "@".
class CDefaultStaticFileManagerApiEntryParser : public IStaticFileManagerApiEntryParser
{
public:
    bool GetChecksum(const char* entry, CString& checksum) const override;
};

// Keeps the last file list and answers, per path and local checksum, whether the file is unlisted,
// current or changed. One list request at a time serves every waiting refresh.
class CStaticFileManager : public IStaticFileManager, public IStaticFileManagerApiGetFilesResponseListener
{
public:
    CStaticFileManager(const SApiInitData& init, const SRpcData& rpc, bool secure);
    ~CStaticFileManager() override;

    bool IsRefreshed() const override;
    void Refresh(IRefreshListener* listener, long long userData) override;
    void GetFileStatus(const char* path, const char* localChecksum, SFileStatus& status) const override;

    void onGetFilesSuccess(int requestId, const char* listText) override;
    void onGetFilesFailed(int requestId, const SRpcError& error) override;

private:
    struct SWaiting
    {
        IRefreshListener* mListener;
        long long mUserData;
    };
    void Notify(bool success);

    std::vector<SWaiting> mWaiting;
    std::unique_ptr<Json::CJsonParser> mList;
    StaticFileManagerApi mApi;
    const SRpcData& mRpc;
    bool mRequestInFlight = false;
    bool mSecure;
    CDefaultStaticFileManagerApiEntryParser mEntryParser;
};

// One named text resource of the backend host.
class CStaticResource
{
public:
    CString mUrl;
    CString mLocalFilename; // "static_resource_<name id>.dat", with "_<slot>" before ".dat" on a collision
    CString mLocalChecksum;
    CString mRemoteChecksum;

    // Current unless a list named a checksum other than the stored copy's.
    bool IsUpToDate() const;
    void SetUpToDate() { mLocalChecksum = mRemoteChecksum; }
    // "<url>?<remote checksum>"; false (with a log line) when it is longer than 255 characters.
    bool GetCDNUrl(CString* out) const;
};

class CStaticResourceSerializer
{
public:
    static void AddToJsonObject(Json::CJsonNode& object, const CStaticResource& resource);
    static void GetFromJsonObject(const Json::CJsonNode& object, CStaticResource& resource);
};

class IStaticResourceProvider
{
public:
    virtual ~IStaticResourceProvider() = default;
    virtual void GetContent(const char* name, const char* fallbackName, CString* out) = 0;
    virtual void InvalidateResource(const char* name) = 0;
    virtual void Update() = 0;
    virtual void Refresh() = 0;
};

// Named text resources downloaded from the backend host and kept through the persistence manager:
// the index "static-resources.dat" and one content file per resource. Resources are found by the
// name id of their url and the whole url is compared, so two names with one id stay apart (the
// later gets a file name with a slot number). A content file's name is always made from the url,
// never taken from the index as it stands.
class CStaticResourceProvider : public IStaticResourceProvider,
                                public IStaticFileManagerApiGetFilesResponseListener,
                                public Http::IResponseListener
{
public:
    static constexpr const char* mSaveFilename = "static-resources.dat";
    static constexpr int kTimeoutSeconds = 60;
    static constexpr int kMaxSlots = 64;

    CStaticResourceProvider(IPersistenceManager& persistence, const SRpcData& rpc, Http::IHttpAsyncSender* httpSender,
                            const SApiInitData& init);
    ~CStaticResourceProvider() override;
    CStaticResourceProvider(const CStaticResourceProvider&) = delete;
    CStaticResourceProvider& operator=(const CStaticResourceProvider&) = delete;

    void GetContent(const char* name, const char* fallbackName, CString* out) override;
    void InvalidateResource(const char* name) override;
    void Update() override;
    void Refresh() override;

    void onGetFilesSuccess(int requestId, const char* listText) override;
    void onGetFilesFailed(int requestId, const SRpcError& error) override;

    void OnResponse(const Http::CRequest& request, const Http::CResponse& response, int requestId) override;
    void OnDownloadFileResponse(const Http::CRequest&, const Http::CResponseHeader&, Http::CResponse::EStatus,
                                const char*, int) override
    {
    }

    const CStaticResource* Find(const char* url) const;

    struct SFileRequest
    {
        CString mUrl;
        Http::CRequest* mRequest = nullptr;
        int mRequestId = -1;
    };

private:
    CStaticResource* FindResource(const char* url) const;
    bool MakeFilename(const char* url, int slot, CString& out) const;
    bool FreeFilename(const char* url, CString& out) const;
    bool FilenameTaken(const char* name) const;
    void LoadIndex();
    void SaveIndex() const;

    IPersistenceManager& mPersistence;
    const SRpcData& mRpc;
    Http::IHttpAsyncSender* mHttpSender;
    StaticFileManagerApi mApi;
    std::vector<SFileRequest*> mWaiting;
    std::vector<CStaticResource*> mResources; // in the order they became known
    bool mListRequestInFlight = false;
    bool mListRequested = false;
};
} // namespace Morvane
