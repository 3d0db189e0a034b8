/*
 * Translates between VelkApp values and the identifiers apps have on a platform, using a fetched
 * list first and a built-in table after it. The constructor loads the list saved by an earlier
 * run, so lookups can use it before any fetch. Update drives the rest: it fetches when the list is
 * old and otherwise lets TrackInstalledApps report. The answers come back through the
 * onGetAppDatabase methods, which are matched to the request by mPendingRequest. Both timestamps
 * are saved together with the list, so the intervals carry over to the next run.
 */
#include "morvane/CVelkAppDb.h"

#include "core/CJsonEncoder.h"
#include "core/CJsonNode.h"
#include "core/CJsonParser.h"
#include "core/CUrlLauncher.h"
#include "core/Log.h"
#include "morvane/IPersistenceManager.h"
#include "morvane/StateFiles.h"
#include "morvane/TimeProvider.h"
#include "core/Saturated.h"

#include <cstring>

namespace Morvane
{
const SVelkAppInfoTable kAppInfos{};

namespace
{
constexpr int kPlatformIos = 0;
constexpr int kPlatformAndroid = 1;
constexpr int kStateVersion = 1;
constexpr const char* kDamagedFilename = "velkappdb.dat.damaged";

// Null for a platform other than these two, which SameText then treats as no match.
const char* BuiltInIdentifier(const SVelkAppInfo& row, int platform)
{
    if (platform == kPlatformIos)
        return row.mIosIdentifier;
    if (platform == kPlatformAndroid)
        return row.mAndroidIdentifier;
    return nullptr;
}

// Two null texts are not the same, so an entry without an identifier matches nothing.
bool SameText(const char* a, const char* b)
{
    return a != nullptr && b != nullptr && std::strcmp(a, b) == 0;
}
} // namespace

CVelkAppDb::CVelkAppDb(const SRpcData& rpc, const SApiInitData& init, IPersistenceManager* persistence,
                       EPlatform platform, ISignInSourceProvider* signInSource, ITimeProvider* time,
                       ICoreUserIdProvider* coreUserId, IInstallIdProvider* installId, const SVelkAppInfoTable& builtIn)
    : mRpc(rpc), mApi(new AppDatabaseApi(init)), mPersistence(persistence), mPlatform(platform),
      mSignInSource(signInSource), mTime(time), mCoreUserId(coreUserId), mInstallId(installId), mBuiltIn(builtIn)
{
    Load();
}

CVelkAppDb::~CVelkAppDb()
{
    delete mApi;
}

const char* CVelkAppDb::GetPlatformApplicationIdentifier(VelkApp app)
{
    return GetPlatformApplicationIdentifier(app, mPlatform);
}

bool CVelkAppDb::GetVelkApp(const char* identifier, VelkApp& app)
{
    return GetVelkApp(identifier, mPlatform, app);
}

const char* CVelkAppDb::GetPlatformApplicationIdentifier(VelkApp app, EPlatform platform)
{
    // The fetched list is this device's platform's list.
    for (const SAppItem& item : mApps)
    {
        // Entries that are not known carry the app value 0 and are skipped, so asking for 0 does
        // not return one of them.
        if (item.mKnown && item.mApp == app)
            return item.mIdentifier.mText;
    }
    for (int i = 0; i < mBuiltIn.mCount; ++i)
    {
        const SVelkAppInfo& row = mBuiltIn.mRows[i];
        if (row.mApp == app && (platform == kPlatformIos || platform == kPlatformAndroid))
            return BuiltInIdentifier(row, platform);
    }
    return nullptr;
}

// Leaves app unchanged when it returns false, so the caller has to look at the result first.
bool CVelkAppDb::GetVelkApp(const char* identifier, EPlatform platform, VelkApp& app)
{
    if (identifier == nullptr)
        return false;
    for (const SAppItem& item : mApps)
    {
        if (item.mKnown && SameText(item.mIdentifier.mText, identifier))
        {
            app = item.mApp;
            return true;
        }
    }
    for (int i = 0; i < mBuiltIn.mCount; ++i)
    {
        const SVelkAppInfo& row = mBuiltIn.mRows[i];
        if (SameText(BuiltInIdentifier(row, platform), identifier))
        {
            app = row.mApp;
            return true;
        }
    }
    return false;
}

// Meant to be called again and again: each call does at most one of the two jobs. A call that
// starts a fetch does not report installed apps; that waits for a later call, once the list is
// fresh.
void CVelkAppDb::Update()
{
    // One fetch at a time: a second would replace the id by which the first answer is recognised.
    if (mPendingRequest != -1)
        return;
    const long long now = mTime->GetSecsSince1970();
    // A clock set back before the last fetch counts as fresh.
    if (mRefreshTime != -1 && Saturated::Sub(now, mRefreshTime) <= mRefreshIntervalSeconds)
    {
        TrackInstalledApps();
        return;
    }
    mPendingRequest = mApi->getAppDatabase(mRpc, mSignInSource->GetSignInSource(), *this);
}

void CVelkAppDb::TrackInstalledApps()
{
    const long long now = mTime->GetSecsSince1970();
    const bool due = mTrackTime == -1 || Saturated::Sub(now, mTrackTime) > mRefreshIntervalSeconds;
    const CCoreUserId user = mCoreUserId->GetCoreUserId();
    // Returns without setting mTrackTime, so the report is tried again at the next Update once
    // there is a user.
    if (user <= 0 || !due)
        return;
    CVector<CString> installed;
    for (const SAppItem& item : mApps)
    {
        // Only entries without an app value are looked for on the device, and they are reported by
        // name.
        if (!item.mKnown && CApplicationInstalled::IsAppInstalled(item.mIdentifier.mText))
            installed.PushBack(item.mName);
    }
    mApi->trackInstalledApps(mRpc, mSignInSource->GetSignInSource(), user, mInstallId->GetInstallId(), installed);
    // Set as soon as the request is handed over, without waiting for an answer, and saved so that
    // a restart within the interval does not report again.
    mTrackTime = now;
    Save();
}

void CVelkAppDb::onGetAppDatabaseSuccess(int requestId, const AppDatabaseResponse& response)
{
    // An answer to anything but the current fetch must not replace the list.
    if (requestId != mPendingRequest)
        return;
    mApps.Clear();
    for (const AppDbItemDto& dto : response.GetAppDbDto().GetItems())
    {
        SAppItem item;
        item.mName = dto.GetAn();
        item.mIdentifier = dto.GetDt();
        item.mUriScheme = dto.GetUn();
        item.mApp = dto.GetId();
        // The same rule as in Load: an app value of 0 means the app has no VelkApp of its own.
        item.mKnown = item.mApp != 0;
        mApps.PushBack(item);
    }
    mPendingRequest = -1;
    mRefreshTime = mTime->GetSecsSince1970();
    Save();
}

void CVelkAppDb::onGetAppDatabaseFailed(int requestId, const SRpcError&)
{
    if (requestId != mPendingRequest)
        return;
    // The next try waits a day; the list stays as it was.
    mPendingRequest = -1;
    // Not saved here, so unless TrackInstalledApps saves later in this run, the next start goes by
    // the older time in the file.
    mRefreshTime = mTime->GetSecsSince1970();
}

void CVelkAppDb::Load()
{
    CString text;
    if (mPersistence == nullptr || !mPersistence->LoadText(mSaveFilename, text, 0) || text.mText == nullptr)
        return;
    Json::CJsonParser parser;
    const Json::CJsonNode* root = StateFiles::ParseJson(text.mText, text.GetSize(), parser);
    if (root == nullptr || !root->IsType(Json::CJsonNode::TYPE_OBJECT))
    {
        // Kept for a look later; the next fetch writes a fresh file.
        ZV_LOG_WARNING("backend", "App database: %s is damaged; it is set aside", mSaveFilename);
        (void)mPersistence->SaveText(kDamagedFilename, text.mText, 0, 0);
        return;
    }
    mApps.Clear();
    // Preset to 0 and not -1: a time that stays 0 counts as a fetch in 1970, so Update finds the
    // list old and fetches it.
    mRefreshTime = 0;
    mTrackTime = 0;
    Api::ReadMember(root, "timestamp", mRefreshTime);
    Api::ReadMember(root, "track-timestamp", mTrackTime);
    int version = 0;
    Api::ReadMember(root, "version", version);
    const Json::CJsonNode* apps = root->GetObjectValue("apps");
    if (version != kStateVersion || apps == nullptr || !apps->IsType(Json::CJsonNode::TYPE_ARRAY))
        return;
    for (const Json::CJsonNode* element : apps->GetArrayElements())
    {
        const Json::CJsonNode* object =
            element != nullptr && element->IsType(Json::CJsonNode::TYPE_OBJECT) ? element : nullptr;
        SAppItem item;
        Api::ReadMember(object, "name", item.mName);
        Api::ReadMember(object, "identifier", item.mIdentifier);
        Api::ReadMember(object, "uriScheme", item.mUriScheme);
        Api::ReadMember(object, "velkAppId", item.mApp);
        item.mKnown = item.mApp != 0;
        mApps.PushBack(item);
    }
}

// Writes the whole state each time, under the keys Load reads. mKnown is left out, since Load
// derives it from velkAppId.
void CVelkAppDb::Save() const
{
    if (mPersistence == nullptr)
        return;
    Json::CJsonNode root(Json::CJsonNode::TYPE_OBJECT);
    root.AddObjectValue("version", kStateVersion);
    root.AddObjectValue("timestamp", mRefreshTime);
    root.AddObjectValue("track-timestamp", mTrackTime);
    Json::CJsonNode* apps = root.AddObjectValue("apps", Json::CJsonNode::TYPE_ARRAY);
    for (const SAppItem& item : mApps)
    {
        Json::CJsonNode* object = apps->AddArrayValue(Json::CJsonNode::TYPE_OBJECT);
        object->AddObjectValue("name", item.mName.mText);
        object->AddObjectValue("identifier", item.mIdentifier.mText);
        object->AddObjectValue("uriScheme", item.mUriScheme.mText);
        object->AddObjectValue("velkAppId", item.mApp);
    }
    CString text;
    // A failed write is only logged; the list in memory stays in use for this run.
    if (!Json::CJsonEncoder::Encode(root, text) || !mPersistence->SaveText(mSaveFilename, text.mText, 0, 0))
        ZV_LOG_WARNING("backend", "App database: %s could not be written", mSaveFilename);
}
} // namespace Morvane
