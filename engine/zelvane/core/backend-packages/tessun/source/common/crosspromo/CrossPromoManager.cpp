/*
 * Fetches cross-promotion offers, keeps them on disk and picks which one a placement shows. An
 * answer is first saved to the cache; Update loads it once the ad identifiers are there and no
 * lock is held, rebuilding entries and placements and queueing their images. OnDownloadedResource
 * then fills in the local paths without which an entry is not eligible.
 * SelectCrossPromoForPlacement draws among the eligible entries by weight, and Show applies the
 * takeover and dogear caps and saves the view counters. Those counters live in a file of their
 * own, so they survive the rebuilding of the entries.
 */
#include "tessun/crosspromo/CrossPromoManager.h"

#include "core/CApplicationLauncher.h"
#include "core/CDirUtil.h"
#include "core/CFileUtil.h"
#include "core/CRand.h"
#include "core/CReachability.h"
#include "core/CUrlLauncher.h"
#include "core/IDevice.h"
#include "core/IFileSystem.h"
#include "core/Log.h"
#include "morvane/AppApi.h"
#include "morvane/CVelkAppDb.h"
#include "morvane/StateFiles.h"
#include "morvane/TimeProvider.h"

#include <cstdio>
#include <cstring>
#include <string>
#include <unordered_map>

namespace CrossPromo
{
namespace
{
constexpr int kPlatformIos = 0;
constexpr int kPlatformAndroid = 1;
constexpr unsigned int kMaxPathLength = 511;
constexpr long long kMaxFileBytes = 16 * 1024 * 1024;

// Stands in when the constructor gets no clock; being static, it outlives the managers that point
// to it.
const Morvane::CTimeProvider kCoreClock;

const char* PlatformName(int platform)
{
    // Indexed by the platform value, so the order has to agree with kPlatformIos and
    // kPlatformAndroid above; a value outside the table gives an empty name.
    static const char* const kNames[] = {"ios", "android", "osx", "win", "linux"};
    return platform >= 0 && platform < 5 ? kNames[platform] : "";
}

const char* OrEmpty(const char* text)
{
    return text != nullptr ? text : "";
}

// The whole file, or false when it is missing, unreadable or larger than any file of ours.
bool ReadWholeFile(const char* path, std::string& out)
{
    std::FILE* file = std::fopen(path, "rb");
    if (file == nullptr)
        return false;
    out.clear();
    char buffer[4096];
    size_t read = 0;
    bool ok = true;
    while ((read = std::fread(buffer, 1, sizeof(buffer), file)) > 0)
    {
        // Tested before the append, so the text never grows past the limit; a file of exactly
        // kMaxFileBytes still passes.
        if (static_cast<long long>(out.size() + read) > kMaxFileBytes)
        {
            ok = false;
            break;
        }
        out.append(buffer, read);
    }
    // fread returns 0 both at the end of the file and on an error, and only ferror tells a
    // complete file from a broken read.
    ok = ok && std::ferror(file) == 0;
    std::fclose(file);
    return ok;
}

// Little-endian reading of the view file, never past its end.
class CReader
{
public:
    // Only a reference is kept, so the bytes must outlive the reader.
    explicit CReader(const std::string& bytes) : mBytes(bytes) {}
    // Cannot wrap below zero, because mPos moves only after a check that enough bytes are left.
    size_t Left() const { return mBytes.size() - mPos; }
    // On failure neither the position nor out changes. The value is built by shifts and so does
    // not depend on the machine's byte order: the bytes 2C 01 00 00 give 44 + 1 * 256 = 300. The
    // cast to unsigned char keeps bytes from 80 upwards from being sign-extended into the higher
    // ones.
    bool Int32(int& out)
    {
        if (Left() < 4)
            return false;
        unsigned int value = 0;
        for (int i = 0; i < 4; ++i)
            value |= static_cast<unsigned int>(static_cast<unsigned char>(mBytes[mPos + i])) << (8 * i);
        mPos += 4;
        out = static_cast<int>(value);
        return true;
    }
    bool Int64(long long& out)
    {
        if (Left() < 8)
            return false;
        unsigned long long value = 0;
        for (int i = 0; i < 8; ++i)
            value |= static_cast<unsigned long long>(static_cast<unsigned char>(mBytes[mPos + i])) << (8 * i);
        mPos += 8;
        out = static_cast<long long>(value);
        return true;
    }
    // Steps over the tag only when it matches; tag must point to at least four characters.
    bool Tag(const char* tag)
    {
        if (Left() < 4 || std::memcmp(mBytes.data() + mPos, tag, 4) != 0)
            return false;
        mPos += 4;
        return true;
    }
    // Whether count items of size bytes each can still follow.
    bool Fits(int count, size_t size) const { return count >= 0 && static_cast<size_t>(count) <= Left() / size; }

private:
    const std::string& mBytes;
    size_t mPos = 0;
};

// Counterpart of CReader::Int32; the shifts are done on the unsigned value so that negative
// numbers keep their bit pattern.
void PutInt32(std::string& out, int value)
{
    const unsigned int bits = static_cast<unsigned int>(value);
    for (int i = 0; i < 4; ++i)
        out.push_back(static_cast<char>((bits >> (8 * i)) & 0xFF));
}

void PutInt64(std::string& out, long long value)
{
    const unsigned long long bits = static_cast<unsigned long long>(value);
    for (int i = 0; i < 8; ++i)
        out.push_back(static_cast<char>((bits >> (8 * i)) & 0xFF));
}

// Keeps a file that could not be read as "<path>.damaged", out of the way of the next write.
void SetAside(const CString& path, const char* what)
{
    // The 8 extra characters are the length of ".damaged", so a path of full length still has room
    // for its suffix.
    CString aside;
    if (Morvane::StateFiles::Format(aside, kMaxPathLength + 8, what, "%s.damaged", path.mText) &&
        CFileUtil::ReplaceFile(path.mText, aside.mText))
        ZV_LOG_WARNING("crosspromo", "%s is damaged and set aside", what);
}

// Reads one list of view times: its count, then the times.
bool ReadTimes(CReader& reader, CVector<long long>& times)
{
    int reserved = 0;
    int count = 0;
    if (!reader.Int32(reserved))
        return false;
    times.Clear();
    // Fits runs before the loop, so a damaged count is refused at once instead of filling the list
    // until the bytes run out.
    if (!reader.Int32(count) || !reader.Fits(count, 8))
        return false;
    for (int i = 0; i < count; ++i)
    {
        long long time = 0;
        if (!reader.Int64(time))
            return false;
        times.PushBack(time);
    }
    return true;
}
} // namespace

// Null is accepted for the file system, the ad identifiers, the clock and the texts: without a
// file system nothing is cached, and without a provider or clock the manager uses its own.
CCrossPromoManager::CCrossPromoManager(Morvane::IFileDownloader* downloader, JsonRpc::ISender* sender,
                                       IFileSystem* fileSystem, IDevice* device, IDeviceLocale* locale,
                                       Morvane::ITracker* tracker, Morvane::CIdGenerator* ids, int gameId,
                                       const char* installId, Morvane::AppApi* trackingApi,
                                       const Morvane::SRpcData& rpc, const char* imageServerHost,
                                       EPlatform platform, Morvane::CCoreUserId coreUserId, int signInSource,
                                       Morvane::IVelkAppDb* appDb, AdIdentifiers::IAdIdentifiersProvider* adIdentifiers,
                                       const Morvane::ITimeProvider* clock, IUrlLauncher* urlLauncher)
    : mTrackingApi(trackingApi), mRpc(rpc), mPlatform(platform), mImageServerHost(OrEmpty(imageServerHost)),
      mFileSystem(fileSystem), mResources(downloader, fileSystem, kFolderName, this), mDevice(device),
      mLocale(locale), mCoreUserId(coreUserId), mSignInSource(signInSource), mInstallId(OrEmpty(installId)),
      mGameId(gameId), mAppDb(appDb), mAdIdentifiers(adIdentifiers), mOwnsAdIdentifiers(adIdentifiers == nullptr),
      mClock(clock != nullptr ? clock : &kCoreClock), mUrlLauncher(urlLauncher)
{
    const char* cache = fileSystem != nullptr ? fileSystem->GetCacheDirectory() : nullptr;
    if (cache != nullptr &&
        Morvane::StateFiles::Format(mFolder, kMaxPathLength, "cross-promotion folder", "%s%s/", cache, kFolderName))
        CDirUtil::CreateDirectory(mFolder.mText);
    // mOwnsAdIdentifiers was settled from the argument in the initializer list, so the destructor
    // deletes only a provider created here and leaves a passed one to its owner.
    if (mOwnsAdIdentifiers)
        mAdIdentifiers = new AdIdentifiers::CAdIdentifiersProvider();
    mAdIdentifiers->RequestAdIdentifiers();
    Morvane::SApiInitData init;
    init.mSender = sender;
    init.mTracker = tracker;
    init.mIdGenerator = ids;
    init.mTrackingRequestHandler = &mNullTrackingRequestHandler;
    mPromotionApi = new Morvane::PromotionApi(init);
}

CCrossPromoManager::~CCrossPromoManager()
{
    delete mPromotionApi;
    if (mOwnsAdIdentifiers)
        delete mAdIdentifiers;
    Clear();
}

long long CCrossPromoManager::Now() const
{
    return mClock->GetSecsSince1970();
}

bool CCrossPromoManager::CachePath(CString& out, const char* name) const
{
    // No separator is put between directory and name, so the two have to fit together as they are.
    // False means there is no cache directory or the path could not be formatted; callers then
    // skip the file.
    const char* cache = mFileSystem != nullptr ? mFileSystem->GetCacheDirectory() : nullptr;
    return cache != nullptr && Morvane::StateFiles::Format(out, kMaxPathLength, name, "%s%s", cache, name);
}

void CCrossPromoManager::SendCrossPromoRequest(EPlatform platform, int screenX, int screenY, const char* appVersion)
{
    const char* deviceId = mDevice != nullptr ? mDevice->GetDeviceId() : nullptr;
    const Morvane::CrossPromotionRequest request(
        mGameId, OrEmpty(appVersion), deviceId != nullptr ? deviceId : "none", PlatformName(platform),
        mDevice != nullptr ? OrEmpty(mDevice->GetModel()) : "", mDevice != nullptr ? OrEmpty(mDevice->GetOSVersion()) : "",
        mDevice != nullptr ? OrEmpty(mDevice->GetInstallerPackageName()) : "",
        mLocale != nullptr ? OrEmpty(mLocale->GetLanguage()) : "",
        mLocale != nullptr ? OrEmpty(mLocale->GetCountryCode()) : "", mInstallId.mText, mCoreUserId, mSignInSource,
        screenX, screenY);
    // Only the newest request is remembered; the answer to an earlier one no longer matches this
    // id and is dropped by the callbacks.
    mPendingRequest = mPromotionApi->getCrossPromotions(mRpc, request, *this);
}

void CCrossPromoManager::onGetCrossPromotionsSuccess(int requestId, const Morvane::CrossPromotionResponse& response)
{
    if (requestId != mPendingRequest)
        return;
    mPendingRequest = -1;
    CString text;
    response.ToJson(text);
    // The entries are not touched here: an entry handed out earlier stays valid until Update gets
    // to load the saved text.
    SaveResponse(text.mText, true);
    mLastSuccessTime = Now();
}

void CCrossPromoManager::onGetCrossPromotionsFailed(int requestId, const Morvane::SRpcError&)
{
    // The previous answer stays in force.
    if (requestId == mPendingRequest)
        mPendingRequest = -1;
}

bool CCrossPromoManager::SaveResponse(const char* text, bool)
{
    CString path;
    if (text == nullptr || !CachePath(path, kResponseFileName))
        return false;
    if (!CFileUtil::WriteFileAtomically(path.mText, text, static_cast<unsigned int>(std::strlen(text))))
    {
        ZV_LOG_WARNING("crosspromo", "The cross-promotion answer could not be saved");
        return false;
    }
    // Set only after a successful write, so a failed save leaves the current entries in use.
    mResponsePending = true;
    return true;
}

void CCrossPromoManager::Update()
{
    mAdIdentifiers->Update();
    // Placements receive the advertising id and the tracking flag when they are constructed, so
    // loading waits for the identifiers. A held lock postpones it as well, because loading deletes
    // the entries and placements that callers may still point to.
    if (mAdIdentifiers->GetAdRequestState() == AdIdentifiers::IAdIdentifiersProvider::REQUEST_STATE_DONE &&
        mResponsePending && mLockCount == 0)
        LoadSavedResponse();
    mResources.Update();
}

void CCrossPromoManager::LoadSavedResponse()
{
    CString path;
    std::string text;
    if (CachePath(path, kResponseFileName) && ReadWholeFile(path.mText, text))
    {
        // A damaged answer reads as what its reader makes of it: at worst no offers.
        Morvane::CrossPromotionResponse response;
        if (!response.FromJson(text.c_str()))
            SetAside(path, "The saved cross-promotion answer");
        // Has to come before the limits are taken over, since Clear sets them to zero. It also
        // empties the view times, which LoadState below brings back from the file.
        Clear();
        mTakeoverFrequency = response.GetTakeOverFrequency();
        mTakeoverPeriodSeconds = response.GetTakeOverPeriodInSeconds();
        mDogearFrequency = response.GetDogEarFrequency();
        mDogearPeriodSeconds = response.GetDogEarPeriodInSeconds();
        for (const Morvane::CrossPromotionDto& offer : response.GetCrossPromotions())
            AddCrossPromoEntry(offer);
        mResponsePending = false;
        UpdateCrossPromos();
    }
    // Runs after the entries exist, because the stored counters are matched to them by id. It runs
    // even when there is no saved answer to read.
    LoadState();
    mResponsePending = false;
}

void CCrossPromoManager::AddCrossPromoEntry(const Morvane::CrossPromotionDto& offer)
{
    CCrossPromoEntry* entry = new CCrossPromoEntry(offer);
    mEntries.PushBack(entry);
    // One placement object serves all offers with the same placement; the first of them creates
    // it, and later ones are only added to mEntries.
    if (FindPlacement(entry->mPlacement) != nullptr)
        return;
    const AdIdentifiers::SAdIdentifiers& ids = mAdIdentifiers->GetAdIdentifiers();
    mPlacements.PushBack(new CCrossPromoPlacement(entry, mPlatform, mInstallId.mText, ids.mAdvertisingId.mText,
                                                  ids.mTrackingEnabled, mCoreUserId, mSignInSource, mGameId,
                                                  mTrackingApi, mRpc, mUrlLauncher, mClock));
}

bool CCrossPromoManager::IsTargetInstalled(const CCrossPromoEntry& entry)
{
    // Without an app database a target counts as not installed, so cross offers stay eligible and
    // retention offers go to the store.
    if (mAppDb == nullptr)
        return false;
    return CApplicationInstalled::IsAppInstalled(mAppDb->GetPlatformApplicationIdentifier(entry.mTargetAppId, mPlatform));
}

void CCrossPromoManager::UpdateCrossPromos()
{
    const long long now = Now();
    for (CCrossPromoEntry* entry : mEntries)
    {
        // Only the end is tested, not the start, so that images of an offer still to come can be
        // there when it begins.
        if (entry->mEndTime < now)
            continue;
        if (entry->mCampaignKind == CCrossPromoEntry::ECampaignKind_Cross && IsTargetInstalled(*entry))
            continue;
        if (entry->mBackgroundImageUrl.GetSize() > 0)
            mResources.AddToDownloadList(entry->mBackgroundImageUrl.mText, entry->mDownloadableIn3g);
        if (entry->mDogearImageUrl.GetSize() > 0)
            mResources.AddToDownloadList(entry->mDogearImageUrl.mText, entry->mDownloadableIn3g);
    }
}

void CCrossPromoManager::OnDownloadedResource(const char* url, const char* localPath)
{
    if (url == nullptr)
        return;
    // The loop does not stop at a match, as several entries may share an image, or one may use the
    // same address for both. A null localPath becomes an empty path, which IsValidEntry refuses
    // for the background.
    for (CCrossPromoEntry* entry : mEntries)
    {
        if (entry->mBackgroundImageUrl.mText != nullptr && std::strcmp(entry->mBackgroundImageUrl.mText, url) == 0)
            entry->mBackgroundImagePath.Set(OrEmpty(localPath));
        if (entry->mDogearImageUrl.mText != nullptr && std::strcmp(entry->mDogearImageUrl.mText, url) == 0)
            entry->mDogearImagePath.Set(OrEmpty(localPath));
    }
}

// length must not exceed the 8 bytes of head. A file shorter than the signature fails the test
// through the count of bytes read.
bool CCrossPromoManager::HasSignature(const CString& path, const unsigned char* signature, int length) const
{
    if (path.GetSize() == 0)
        return false;
    std::FILE* file = std::fopen(path.mText, "rb");
    if (file == nullptr)
        return false;
    unsigned char head[8] = {};
    const size_t read = std::fread(head, 1, static_cast<size_t>(length), file);
    std::fclose(file);
    return read == static_cast<size_t>(length) && std::memcmp(head, signature, static_cast<size_t>(length)) == 0;
}

bool CCrossPromoManager::IsValidEntry(const CCrossPromoEntry& entry, CCrossPromoEntry::EPlacement placement)
{
    const long long now = Now();
    if (entry.mPlacement != placement)
        return false;
    // The start is included and the end is not: an offer from 100 to 200 can be shown from 100 to
    // 199.
    if (entry.mStartTime > now || now >= entry.mEndTime)
        return false;
    if (entry.mCampaignKind == CCrossPromoEntry::ECampaignKind_Cross && IsTargetInstalled(entry))
        return false;
    // A weight of at least 1 gives each eligible entry a share in the draw and keeps a negative
    // weight from reducing the sum.
    if (entry.mWeight < 1 || entry.mTrackingUrl.GetSize() == 0)
        return false;
    if (entry.mBackgroundImagePath.GetSize() == 0 || !CResourceFileManager::FileExists(entry.mBackgroundImagePath.mText))
        return false;
    // Android takes the background only as a PKM file, checked by its first four bytes; the dogear
    // image below must be a PNG on every platform.
    if (mPlatform == kPlatformAndroid && !HasSignature(entry.mBackgroundImagePath, kSignaturePkm, 4))
        return false;
    if (entry.mMode == CCrossPromoEntry::EPromoMode_Dogear &&
        (!CResourceFileManager::FileExists(entry.mDogearImagePath.mText) ||
         !HasSignature(entry.mDogearImagePath, kSignaturePng, 8)))
        return false;
    return true;
}

CCrossPromoPlacement* CCrossPromoManager::FindPlacement(int placement) const
{
    for (CCrossPromoPlacement* object : mPlacements)
    {
        // The search goes by the entry the object holds at present. This keeps working after Show
        // swaps the entry, because selection offers only entries of the same placement.
        if (object->GetCrossPromoEntry() != nullptr && object->GetCrossPromoEntry()->mPlacement == placement)
            return object;
    }
    return nullptr;
}

// Also drops the view times that have left the period, which keeps the lists from growing without
// end. With a period of 100, a frequency of 2 and now at 1000, the times 850, 900 and 950 shrink
// to 900 and 950, and the cap is reached. A period or frequency below 1 means no cap.
bool CCrossPromoManager::IsCapped(CVector<long long>& viewTimes, int frequency, int period, long long now) const
{
    if (period < 1 || frequency < 1)
        return false;
    int kept = 0;
    for (int i = 0; i < viewTimes.GetSize(); ++i)
    {
        // kept never runs ahead of i, so the list can be compacted in place and keeps its order.
        if (viewTimes[i] >= now - period)
            viewTimes[kept++] = viewTimes[i];
    }
    viewTimes.Resize(kept);
    return viewTimes.GetSize() >= frequency;
}

// The cap is tested before anything is recorded, so a refused entry uses up no view. Entries in
// message mode fall under neither cap and are limited only by their own period and frequency.
const CCrossPromoEntry* CCrossPromoManager::Show(CCrossPromoPlacement& placement, int index, bool takeoverCapped,
                                                 bool dogearCapped)
{
    CCrossPromoEntry* entry = mEntries[index];
    const long long now = Now();
    if (entry->mMode == CCrossPromoEntry::EPromoMode_Dogear)
    {
        if (dogearCapped)
            return nullptr;
        mDogearViewTimes.PushBack(now);
    }
    else if (entry->mMode == CCrossPromoEntry::EPromoMode_Takeover)
    {
        if (takeoverCapped)
            return nullptr;
        mTakeoverViewTimes.PushBack(now);
    }
    entry->AddViewCount(now);
    // Written at every showing, after both the cap lists and the entry's count are updated, so the
    // next loading of an answer finds this view in the file.
    SaveState();
    placement.SetCoreUserId(mCoreUserId);
    placement.SetSignInSource(mSignInSource);
    placement.SetCrossPromoEntry(entry);
    return entry;
}

const CCrossPromoEntry* CCrossPromoManager::GetFirstPromo(CCrossPromoPlacement& placement, bool takeoverCapped,
                                                          bool dogearCapped, int index)
{
    if (index < 0 || index >= mEntries.GetSize())
        return nullptr;
    return Show(placement, index, takeoverCapped, dogearCapped);
}

const CCrossPromoEntry* CCrossPromoManager::SelectCrossPromoForPlacement(CCrossPromoEntry::EPlacement placement)
{
    const long long now = Now();
    // For kOfflineGraceSeconds after the last answer, offers are shown without asking about the
    // connection; later the internet has to be reachable.
    if (now - mLastSuccessTime > kOfflineGraceSeconds && !Network::CReachability::IsInternetReachable())
        return nullptr;
    CCrossPromoPlacement* object = FindPlacement(placement);
    if (object == nullptr)
        return nullptr;
    object->StartCrossPromoSession();
    const int count = mEntries.GetSize();
    if (count == 0)
        return nullptr;
    const bool takeoverCapped = IsCapped(mTakeoverViewTimes, mTakeoverFrequency, mTakeoverPeriodSeconds, now);
    const bool dogearCapped = IsCapped(mDogearViewTimes, mDogearFrequency, mDogearPeriodSeconds, now);

    // Holds one flag for each entry in the order of mEntries, so the draw below uses the very set
    // the sum was built from and does not repeat the file checks.
    CVector<bool> eligible;
    long long sum = 0;
    for (const CCrossPromoEntry* entry : mEntries)
    {
        const bool ok = IsValidEntry(*entry, placement) && entry->CanView(now);
        eligible.PushBack(ok);
        if (ok)
            sum += entry->mWeight;
    }
    // Nothing eligible; the return also keeps the remainder below from dividing by zero.
    if (sum < 1)
        return nullptr;
    const long long target = CRand::Rand() % sum + 1;

    // The walk begins behind the entry shown last and wraps around. With weights 3, 1 and 2, all
    // eligible, and last 0, the order is 1, 2, 0 with running sums 1, 3 and 6: a target of 2 picks
    // index 2, a target of 4 picks index 0. The starting point changes which targets lead to an
    // entry, not how many.
    const int last = object->GetLastChosenIndex();
    const int start = last + 1;
    long long running = 0;
    int chosen = -1;
    for (int step = 0; step < count && chosen < 0; ++step)
    {
        const int index = (start + step) % count;
        if (!eligible[index])
            continue;
        running += mEntries[index]->mWeight;
        if (running >= target)
            chosen = index;
    }
    if (chosen < 0)
    {
        if (count == 1 && last == 0)
            return GetFirstPromo(*object, takeoverCapped, dogearCapped, 0);
        return nullptr;
    }
    const CCrossPromoEntry* shown = Show(*object, chosen, takeoverCapped, dogearCapped);
    // An entry refused by its cap does not become the last chosen one, so the next draw starts
    // from the same place; no other entry is tried in this call.
    if (shown != nullptr)
        object->SetLastChosenIndex(chosen);
    return shown;
}

int CCrossPromoManager::UpdateCrossPromo(CCrossPromoEntry::EPlacement placement)
{
    if (placement == CCrossPromoEntry::EPlacement_None)
        return 0;
    const CCrossPromoEntry* entry = SelectCrossPromoForPlacement(placement);
    // The result is the mode of the entry just shown, or 0 when there was none. The call is no
    // mere query: a successful one counts as a view.
    return entry != nullptr ? entry->mMode : 0;
}

const CCrossPromoEntry* CCrossPromoManager::GetCurrentCrossPromoEntryForPlacement(
    CCrossPromoEntry::EPlacement placement) const
{
    const CCrossPromoPlacement* object = FindPlacement(placement);
    if (object == nullptr)
        return nullptr;
    const int index = object->GetLastChosenIndex();
    // The index is checked against the present list before it is used; an index outside it gives
    // null.
    return index >= 0 && index < mEntries.GetSize() ? mEntries[index] : nullptr;
}

void CCrossPromoManager::TrackUserSawCallToAction(CCrossPromoEntry::EPlacement placement, bool wasShown,
                                                  const char* reason)
{
    if (CCrossPromoPlacement* object = FindPlacement(placement))
        object->TrackUserSawCallToAction(wasShown, reason);
}

void CCrossPromoManager::TrackUserClickedCallToAction(CCrossPromoEntry::EPlacement placement)
{
    if (CCrossPromoPlacement* object = FindPlacement(placement))
        object->TrackUserClickedCallToAction();
}

void CCrossPromoManager::TrackUserClosedCallToAction(CCrossPromoEntry::EPlacement placement, bool userClosed)
{
    if (CCrossPromoPlacement* object = FindPlacement(placement))
        object->TrackUserClosedCallToAction(userClosed);
}

void CCrossPromoManager::SendUserToAppStoreWithRedirect(CCrossPromoEntry::EPlacement placement, const char* baseUrl)
{
    CCrossPromoPlacement* object = FindPlacement(placement);
    if (object == nullptr)
        return;
    const CCrossPromoEntry* entry = object->GetCrossPromoEntry();
    // A retention offer whose app is on the device opens that app instead of the store. mAppDb
    // needs no check of its own here, since IsTargetInstalled returns false without it.
    if (entry != nullptr && entry->mCampaignKind == CCrossPromoEntry::ECampaignKind_Retention &&
        IsTargetInstalled(*entry))
    {
        const CVector<CApplicationLauncher::SParameter> none;
        CApplicationLauncher::Launch(mAppDb->GetPlatformApplicationIdentifier(entry->mTargetAppId, mPlatform), none,
                                     mAppDb->GetPlatformApplicationIdentifier(entry->mTargetAppId,
                                                                              static_cast<EPlatform>(kPlatformIos)));
        return;
    }
    object->SendUserToAppStoreWithRedirect(baseUrl);
}

void CCrossPromoManager::Clear()
{
    mTakeoverFrequency = 0;
    mTakeoverPeriodSeconds = 0;
    mDogearFrequency = 0;
    mDogearPeriodSeconds = 0;
    // Placements hold pointers to entries, so they are deleted first. Pointers handed out by the
    // selection methods are no longer valid after this.
    for (CCrossPromoPlacement* object : mPlacements)
        delete object;
    mPlacements.Clear();
    for (CCrossPromoEntry* entry : mEntries)
        delete entry;
    mEntries.Clear();
    mTakeoverViewTimes.Clear();
    mDogearViewTimes.Clear();
    mResources.Clear();
}

void CCrossPromoManager::LoadState()
{
    CString path;
    std::string bytes;
    if (!CachePath(path, kViewFileName) || !ReadWholeFile(path.mText, bytes))
        return;
    CReader reader(bytes);
    int version = 0;
    // A version above kViewFileVersion is refused too, because its layout is not known here; lower
    // versions are read without the lists of view times.
    if (!reader.Tag("FCNT") || !reader.Int32(version) || version > kViewFileVersion)
    {
        SetAside(path, "The view counters file");
        return;
    }
    int count = 0;
    // A record takes 16 bytes: id and count with 4 each and the time with 8. Once Fits has passed,
    // the reads in the loop cannot run short, which is why their results are not looked at.
    int reserved = 0;
    // Every count is checked against the bytes left before anything is sized by it.
    if (!reader.Int32(count) || !reader.Int32(reserved) || !reader.Fits(count, 16))
    {
        SetAside(path, "The view counters file");
        return;
    }
    std::unordered_map<int, SEntryViewData> records;
    records.reserve(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i)
    {
        SEntryViewData data;
        reader.Int32(data.mId);
        reader.Int32(data.mViewCount);
        reader.Int64(data.mFirstViewTime);
        // Should an id occur twice, the later record wins.
        records[data.mId] = data;
    }
    if (version >= kViewFileVersion &&
        (!ReadTimes(reader, mTakeoverViewTimes) || !ReadTimes(reader, mDogearViewTimes)))
    {
        SetAside(path, "The view counters file"); // cut short: the lists read so far stay
        return;
    }
    // The closing tag is checked before any entry is changed, so a file cut short does not give
    // counters to only some of them.
    if (!reader.Tag("EFCT"))
    {
        SetAside(path, "The view counters file");
        return;
    }
    for (CCrossPromoEntry* entry : mEntries)
    {
        // Records of offers no longer in the answer find no entry here and are gone after the next
        // SaveState.
        const auto found = records.find(entry->mId);
        if (found != records.end())
            entry->SetViewData(found->second.mViewCount, found->second.mFirstViewTime);
    }
}

// Writes what LoadState reads, so the two must change together. One viewed entry, one takeover
// time and no dogear time make 16 bytes of header, 16 of record, 16 and 8 of lists and 4 of
// closing tag, 60 in all. Without entries nothing is written, and the existing file keeps its
// counters.
void CCrossPromoManager::SaveState()
{
    CString path;
    if (mEntries.IsEmpty() || !CachePath(path, kViewFileName))
        return;
    std::string bytes("FCNT");
    PutInt32(bytes, kViewFileVersion);
    int viewed = 0;
    // The number stands ahead of the records, so it is counted beforehand; the test must agree
    // with the one that skips entries below.
    for (const CCrossPromoEntry* entry : mEntries)
        viewed += entry->mViewCount >= 1 ? 1 : 0;
    PutInt32(bytes, viewed);
    PutInt32(bytes, 0);
    for (const CCrossPromoEntry* entry : mEntries)
    {
        if (entry->mViewCount < 1)
            continue;
        PutInt32(bytes, entry->mId);
        PutInt32(bytes, entry->mViewCount);
        PutInt64(bytes, entry->mFirstViewTime);
    }
    for (const CVector<long long>* times : {&mTakeoverViewTimes, &mDogearViewTimes})
    {
        PutInt32(bytes, 0);
        PutInt32(bytes, times->GetSize());
        for (long long time : *times)
            PutInt64(bytes, time);
    }
    bytes.append("EFCT");
    if (!CFileUtil::WriteFileAtomically(path.mText, bytes.data(), static_cast<unsigned int>(bytes.size())))
        ZV_LOG_WARNING("crosspromo", "The view counters could not be saved");
}
} // namespace CrossPromo
