#include "tessun/crosspromo/ResourceFileManager.h"

#include "core/CDirUtil.h"
#include "core/CReachability.h"
#include "core/IFileSystem.h"
#include "morvane/StateFiles.h"

#include <sys/stat.h>

namespace CrossPromo
{
CResourceFileManager::CResourceFileManager(Morvane::IFileDownloader* downloader, IFileSystem* fileSystem,
                                           const char* folderName, IResourceFileManagerListener* listener)
    : mDownloader(downloader)
{
    const char* cache = fileSystem != nullptr ? fileSystem->GetCacheDirectory() : nullptr;
    if (cache != nullptr &&
        Morvane::StateFiles::Format(mFolder, 511, "cross-promotion folder", "%s%s/", cache,
                                    folderName != nullptr ? folderName : ""))
        CDirUtil::CreateDirectory(mFolder.mText);
    if (listener != nullptr)
        mListeners.PushBack(listener);
}

CResourceFileManager::~CResourceFileManager() = default;

bool CResourceFileManager::FileExists(const char* path)
{
    struct stat status;
    return path != nullptr && ::stat(path, &status) == 0;
}

bool CResourceFileManager::OnUnmeteredNetwork()
{
    const int type = Network::CReachability::GetNetworkType();
    return type == 2 || type == Network::CReachability::ENetworkType_Wifi;
}

bool CResourceFileManager::Request(const char* url)
{
    return mDownloader != nullptr && mDownloader->RequestDownload(url, this, 0) >= 0;
}

bool CResourceFileManager::AddToDownloadList(const char* url, bool downloadableOnMobileNetwork)
{
    if (url == nullptr)
        return false;
    if (downloadableOnMobileNetwork || OnUnmeteredNetwork())
        return Request(url);
    const char* cached = mDownloader != nullptr ? mDownloader->RequestFromCache(url) : nullptr;
    if (cached != nullptr)
    {
        const CString path(cached);
        for (IResourceFileManagerListener* listener : mListeners)
            listener->OnDownloadedResource(url, path.mText);
        return true;
    }
    mWaiting.PushBack(url);
    return false;
}

void CResourceFileManager::Update()
{
    if (mWaiting.IsEmpty() || !OnUnmeteredNetwork())
        return;
    const CVector<const char*> waiting = mWaiting;
    mWaiting.Clear();
    for (const char* url : waiting)
        Request(url);
}

void CResourceFileManager::OnFileDownloadSuccess(int, const char* url, const char* path, long long)
{
    for (IResourceFileManagerListener* listener : mListeners)
        listener->OnDownloadedResource(url, path);
}

void CResourceFileManager::OnFileDownloadFailure(int, const char*, EDownloadError, long long)
{
    // The offer stays without its image and is not chosen.
}
} // namespace CrossPromo
