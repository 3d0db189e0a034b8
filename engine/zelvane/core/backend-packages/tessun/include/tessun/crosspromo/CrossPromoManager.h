#pragma once

// Cross-promotion: fetches the offers (other apps of the maker, or reminders to return to an
// installed one), keeps the last answer on disk, downloads the offers' images and decides which
// offer a placement of the game may show now, within each offer's own view cap and the global caps
// per kind of offer. The view counters live in a small binary file; the player's reactions go to
// the tracking service through one placement object per placement.

#include "core/CAdIdentifiersProvider.h"
#include "core/CString.h"
#include "core/CVector.h"
#include "morvane/CCoreUserId.h"
#include "morvane/PromotionApi.h"
#include "morvane/Tracking.h"
#include "tessun/crosspromo/CrossPromoEntry.h"
#include "tessun/crosspromo/CrossPromoPlacement.h"
#include "tessun/crosspromo/ResourceFileManager.h"

class IDevice;
class IDeviceLocale;
class IFileSystem;

namespace JsonRpc
{
class ISender;
}

namespace Morvane
{
class AppApi;
class IFileDownloader;
class ITimeProvider;
class ITracker;
class IVelkAppDb;
class CIdGenerator;
struct SRpcData;
} // namespace Morvane

namespace CrossPromo
{
class CCrossPromoManager : public Morvane::IPromotionApiGetCrossPromotionsResponseListener,
                           public IResourceFileManagerListener
{
public:
    static constexpr const char* kResponseFileName = "xpromo.json";
    static constexpr const char* kViewFileName = "freqs.txt";
    static constexpr const char* kFolderName = "crosspromo";
    static constexpr int kViewFileVersion = 2;
    static constexpr long long kOfflineGraceSeconds = 3600;

    // A null provider gives an owned platform provider. The clock (null: the core library's) and
    // the URL launcher of the placements (null: each placement opens links with the system) are
    // for hosts that drive time and the browser themselves.
    CCrossPromoManager(Morvane::IFileDownloader* downloader, JsonRpc::ISender* sender, IFileSystem* fileSystem,
                       IDevice* device, IDeviceLocale* locale, Morvane::ITracker* tracker,
                       Morvane::CIdGenerator* ids, int gameId, const char* installId, Morvane::AppApi* trackingApi,
                       const Morvane::SRpcData& rpc, const char* imageServerHost, EPlatform platform,
                       Morvane::CCoreUserId coreUserId, int signInSource, Morvane::IVelkAppDb* appDb,
                       AdIdentifiers::IAdIdentifiersProvider* adIdentifiers,
                       const Morvane::ITimeProvider* clock = nullptr, IUrlLauncher* urlLauncher = nullptr);
    ~CCrossPromoManager() override;
    CCrossPromoManager(const CCrossPromoManager&) = delete;
    CCrossPromoManager& operator=(const CCrossPromoManager&) = delete;

    void SendCrossPromoRequest(EPlatform platform, int screenX, int screenY, const char* appVersion);
    void onGetCrossPromotionsSuccess(int requestId, const Morvane::CrossPromotionResponse& response) override;
    void onGetCrossPromotionsFailed(int requestId, const Morvane::SRpcError& error) override;

    virtual bool IsValidEntry(const CCrossPromoEntry& entry, CCrossPromoEntry::EPlacement placement);
    void OnDownloadedResource(const char* url, const char* localPath) override;
    // Replaces the saved answer with text; the next Update with no lock held reloads it.
    virtual bool SaveResponse(const char* text, bool fromBackend);
    virtual const CCrossPromoEntry* GetFirstPromo(CCrossPromoPlacement& placement, bool takeoverCapped,
                                                  bool dogearCapped, int index);

    void Update();
    void Lock() { ++mLockCount; }
    void Unlock() { --mLockCount; }
    void SetCoreUserId(Morvane::CCoreUserId id) { mCoreUserId = id; }
    void SetSignInSource(int source) { mSignInSource = source; }

    // The mode of the offer chosen for placement (1 dog-ear, 2 takeover, 3 message), 0 for none.
    int UpdateCrossPromo(CCrossPromoEntry::EPlacement placement);
    const CCrossPromoEntry* SelectCrossPromoForPlacement(CCrossPromoEntry::EPlacement placement);
    const CCrossPromoEntry* GetCurrentCrossPromoEntryForPlacement(CCrossPromoEntry::EPlacement placement) const;

    void TrackUserSawCallToAction(CCrossPromoEntry::EPlacement placement, bool wasShown, const char* reason);
    void TrackUserClickedCallToAction(CCrossPromoEntry::EPlacement placement);
    void TrackUserClosedCallToAction(CCrossPromoEntry::EPlacement placement, bool userClosed);
    // Launches the target app of a retention offer when it is installed, else opens the offer's
    // store redirect link built on baseUrl.
    void SendUserToAppStoreWithRedirect(CCrossPromoEntry::EPlacement placement, const char* baseUrl);
    void GetPathInProgressFolder(CString& out, const char* name) const { out.Set(name); }

    void Clear();

    const CVector<CCrossPromoEntry*>& GetEntries() const { return mEntries; }
    const CVector<long long>& GetTakeoverViewTimes() const { return mTakeoverViewTimes; }
    const CVector<long long>& GetDogearViewTimes() const { return mDogearViewTimes; }
    CResourceFileManager& GetResourceFileManager() { return mResources; }
    bool IsResponsePending() const { return mResponsePending; }
    // A getCrossPromotions call waits for its answer.
    bool IsRequestInFlight() const { return mPendingRequest != -1; }

private:
    long long Now() const;
    bool IsTargetInstalled(const CCrossPromoEntry& entry);
    bool HasSignature(const CString& path, const unsigned char* signature, int length) const;
    CCrossPromoPlacement* FindPlacement(int placement) const;
    bool IsCapped(CVector<long long>& viewTimes, int frequency, int period, long long now) const;
    const CCrossPromoEntry* Show(CCrossPromoPlacement& placement, int index, bool takeoverCapped, bool dogearCapped);
    void LoadSavedResponse();
    void AddCrossPromoEntry(const Morvane::CrossPromotionDto& offer);
    void UpdateCrossPromos();
    void LoadState();
    void SaveState();
    bool CachePath(CString& out, const char* name) const;

    Morvane::PromotionApi* mPromotionApi = nullptr;
    Morvane::AppApi* mTrackingApi;
    const Morvane::SRpcData& mRpc;
    EPlatform mPlatform;
    CVector<CCrossPromoEntry*> mEntries;
    CVector<CCrossPromoPlacement*> mPlacements;
    CString mFolder;
    CString mImageServerHost;
    IFileSystem* mFileSystem;
    CResourceFileManager mResources;
    IDevice* mDevice;
    IDeviceLocale* mLocale;
    long long mLastSuccessTime = 0;
    Morvane::CCoreUserId mCoreUserId;
    int mSignInSource;
    CString mInstallId;
    int mGameId;
    bool mResponsePending = true;
    int mLockCount = 0;
    int mTakeoverFrequency = 0;
    int mTakeoverPeriodSeconds = 0;
    int mDogearFrequency = 0;
    int mDogearPeriodSeconds = 0;
    CVector<long long> mTakeoverViewTimes;
    CVector<long long> mDogearViewTimes;
    Morvane::IVelkAppDb* mAppDb;
    AdIdentifiers::IAdIdentifiersProvider* mAdIdentifiers;
    bool mOwnsAdIdentifiers;
    Morvane::CNullTrackingRequestHandler mNullTrackingRequestHandler;
    const Morvane::ITimeProvider* mClock;
    IUrlLauncher* mUrlLauncher;
    int mPendingRequest = -1;
};
} // namespace CrossPromo
