#pragma once

// Fetches the offers' images through the backend client's download cache. An image that may not
// travel over the mobile network waits until a Wi-Fi-class connection (or is answered from the
// cache when a copy is there); each image's local path is reported to the listeners.

#include "core/CString.h"
#include "core/CVector.h"
#include "morvane/CFileDownloader.h"

class IFileSystem;

namespace CrossPromo
{
class IResourceFileManagerListener
{
public:
    virtual void OnDownloadedResource(const char* url, const char* localPath) = 0;
    virtual ~IResourceFileManagerListener() = default;
};

class CResourceFileManager : public Morvane::IFileDownloadListener
{
public:
    // Creates the folder "<cache><folderName>/".
    CResourceFileManager(Morvane::IFileDownloader* downloader, IFileSystem* fileSystem, const char* folderName,
                         IResourceFileManagerListener* listener);
    ~CResourceFileManager() override;
    CResourceFileManager(const CResourceFileManager&) = delete;
    CResourceFileManager& operator=(const CResourceFileManager&) = delete;

    // Whether the image is on its way or present. url must stay valid while it waits.
    bool AddToDownloadList(const char* url, bool downloadableOnMobileNetwork);
    // Requests the waiting images once the connection is Wi-Fi-class.
    void Update();
    void Clear() { mWaiting.Clear(); }
    const CVector<const char*>& GetWaiting() const { return mWaiting; }
    const CString& GetFolder() const { return mFolder; }

    static bool FileExists(const char* path);

    void OnFileDownloadSuccess(int requestId, const char* url, const char* path, long long userData) override;
    void OnFileDownloadFailure(int requestId, const char* url, EDownloadError error, long long userData) override;

private:
    static bool OnUnmeteredNetwork();
    bool Request(const char* url);

    Morvane::IFileDownloader* mDownloader;
    CString mFolder;
    CVector<const char*> mWaiting;
    CVector<IResourceFileManagerListener*> mListeners;
};
} // namespace CrossPromo
