/*
 * Keeps a count of lives that grows back with time, up to a maximum, and stores it per user as a
 * small JSON file. No timer runs here: GetLives credits the intervals that have passed since
 * mLastUpdated at the moment it is called. mLastUpdated and mTimeToNextRegeneration belong
 * together, because their sum is the moment the next life is due, so code that moves one must
 * account for the other. Lives that are credited, added or removed are saved at once for the
 * current user.
 */
#include "tessun/life/LifeManager.h"

#include "common/ManagerUtil.h"
#include "core/CJsonEncoder.h"
#include "core/Log.h"
#include "core/Saturated.h"
#include "morvane/AppProductApi.h"
#include "morvane/ClientInfo.h"
#include "morvane/IPersistenceManager.h"
#include "morvane/TimeProvider.h"

#include <climits>

namespace Tessun
{
const char* const CLifeManager::mFilename = "lifedto.dat";

namespace
{
// The value under key when it is an integer, else 0.
long long IntegerAt(const Json::CJsonNode* object, const char* key)
{
    const Json::CJsonNode* value = object != nullptr ? object->GetObjectValue(key) : nullptr;
    return value != nullptr ? value->GetInteger() : 0;
}

bool BoolAt(const Json::CJsonNode* object, const char* key)
{
    const Json::CJsonNode* value = object != nullptr ? object->GetObjectValue(key) : nullptr;
    return value != nullptr && value->GetBool();
}
} // namespace

CLifeManager::CLifeManager(const Morvane::SRpcData& rpc, int maxLives, int regenerationSeconds,
                           Morvane::IPersistenceManager& persistence,
                           Morvane::ISignInSourceProvider& signInSources, Morvane::ICoreUserIdProvider& coreUserIds,
                           Morvane::IInstallIdProvider& installIds, Morvane::ITimeProvider& time,
                           Morvane::AppProductApi& productApi, Morvane::ItemType lifeItemType)
    : mRpc(rpc), mMaxLives(maxLives), mRegenerationSeconds(regenerationSeconds), mPersistence(persistence),
      mSignInSources(signInSources), mCoreUserIds(coreUserIds), mInstallIds(installIds), mTime(time),
      mProductApi(productApi), mLifeItemType(lifeItemType)
{
    // GetLives divides by the interval, so zero must not get past this point.
    if (mRegenerationSeconds <= 0)
    {
        ZV_LOG_WARNING("tessun", "a life regeneration interval of %d s is refused; %d s it is",
                       regenerationSeconds, kDefaultRegenerationSeconds);
        mRegenerationSeconds = kDefaultRegenerationSeconds;
    }
    // The state of an absent file, which a file that does not parse leaves in place.
    mLives = mMaxLives;
    mTimeToNextRegeneration = mRegenerationSeconds;
    CTessunEvents::InternalStateChanged.Add(this, &CLifeManager::OnInternalStateChanged);
    Load();
}

CLifeManager::~CLifeManager()
{
    CTessunEvents::InternalStateChanged.Remove(this);
}

void CLifeManager::Load()
{
    CString text;
    const Morvane::CCoreUserId user = mCoreUserIds.GetCoreUserId();
    mPersistence.LoadText(mFilename, text, user);
    if (text.GetSize() == 0)
    {
        // No text counts as a fresh start: full lives, a full interval, and 0 in mLastUpdated,
        // which GetLives takes as no time gone by.
        mLives = mMaxLives;
        mTimeToNextRegeneration = mRegenerationSeconds;
        mImmortal = false;
        mLastUpdated = 0;
        return;
    }
    Json::CJsonParser parser;
    const Json::CJsonNode* root = Util::ParseText(text, parser);
    if (root == nullptr || !root->IsType(Json::CJsonNode::TYPE_OBJECT))
    {
        // Kept beside the file for a look later; the next write replaces the file itself.
        ZV_LOG_WARNING("tessun", "%s does not parse; the lives stay as they were", mFilename);
        (void)Morvane::StateFiles::SetAside(mPersistence, mFilename, text, user);
        return;
    }
    mLastUpdated = IntegerAt(root, "lastUpdated");
    const Json::CJsonNode* dto = root->GetObjectValue("dto");
    if (dto != nullptr)
    {
        // The older layout: the wait starts again at a full interval.
        mLives = static_cast<int>(IntegerAt(dto, "lives"));
        mTimeToNextRegeneration = mRegenerationSeconds;
        mImmortal = BoolAt(dto, "immortal");
        return;
    }
    // The flat layout keeps the running wait. Save writes this layout, so an older file changes
    // over with the next save.
    mLives = static_cast<int>(IntegerAt(root, "lives"));
    mTimeToNextRegeneration = IntegerAt(root, "timeToNextRegeneration");
    mImmortal = BoolAt(root, "immortal");
}

void CLifeManager::Save(Morvane::CCoreUserId user) const
{
    Json::CJsonNode root(Json::CJsonNode::TYPE_OBJECT);
    root.AddObjectValue("lastUpdated", mLastUpdated);
    root.AddObjectValue("lives", mLives);
    root.AddObjectValue("timeToNextRegeneration", mTimeToNextRegeneration);
    root.AddObjectValue("immortal", mImmortal);
    const CString text = Json::CJsonEncoder::Encode(root);
    // When the encoder yields no text, the stored file stays as it is.
    if (text.mText != nullptr)
    {
        mPersistence.SaveText(mFilename, text.mText, 0, user);
    }
}

void CLifeManager::SetRegenerationInterval(int seconds)
{
    if (seconds <= 0)
    {
        ZV_LOG_WARNING("tessun", "a life regeneration interval of %d s is refused; it stays %d s", seconds,
                       mRegenerationSeconds);
        return;
    }
    mRegenerationSeconds = seconds;
    // A running wait is cut to the new interval but never stretched: with 900 s left, an interval
    // of 600 cuts it to 600 and one of 1200 leaves 900.
    if (mTimeToNextRegeneration > seconds)
    {
        mTimeToNextRegeneration = seconds;
    }
}

int CLifeManager::GetLives()
{
    const long long now = mTime.GetSecsSince1970();
    // 0 means that no time was recorded yet. Without this case the whole span since 1970 would
    // count as elapsed.
    const long long last = mLastUpdated == 0 ? now : mLastUpdated;
    long long elapsed = Saturated::Sub<long long>(now, last);
    mLastUpdated = now;
    // Before the moment is reached, the wait shrinks by the time gone by, so the next life stays
    // due at the same time. The count is unchanged and nothing is saved.
    if (elapsed < mTimeToNextRegeneration)
    {
        mTimeToNextRegeneration = Saturated::Sub<long long>(mTimeToNextRegeneration, elapsed);
        return mLives;
    }
    // With an interval of 1800, a wait of 600 and 4500 s elapsed, 3900 are left here: earned is 1
    // + 2 = 3, the remainder is 300 and the new wait 1500.
    elapsed = Saturated::Sub<long long>(elapsed, mTimeToNextRegeneration);
    // One life for reaching the moment, one more for every whole interval after it.
    const long long earned = Saturated::Add<long long>(1, elapsed / mRegenerationSeconds);
    const long long remainder = elapsed % mRegenerationSeconds;
    const long long room = static_cast<long long>(mMaxLives) - mLives;
    // At full lives room is 0 and earned is at least 1, so the count stays at the maximum while
    // the wait goes on cycling.
    mLives = earned < room ? static_cast<int>(mLives + earned) : mMaxLives;
    mTimeToNextRegeneration = mRegenerationSeconds - remainder;
    Save(mCoreUserIds.GetCoreUserId());
    return mLives;
}

long long CLifeManager::GetTimeToNextRegeneration() const
{
    // Changes no state, so lives that are due are not credited here. Once the moment has passed,
    // the answer is 0 until GetLives sets a new wait.
    const long long end = Saturated::Add<long long>(mLastUpdated, mTimeToNextRegeneration);
    const long long left = Saturated::Sub<long long>(end, mTime.GetSecsSince1970());
    return left > 0 ? left : 0;
}

void CLifeManager::AddLives(int count, const char* placement)
{
    // Summed as long long so that a large count cannot overflow. With a maximum of 5, 4 lives and
    // a count of 3, updated is 5 and added is 1, and that 1 is what gets reported.
    const long long sum = static_cast<long long>(mLives) + count;
    const int updated = sum < mMaxLives ? static_cast<int>(sum) : mMaxLives;
    const long long added = static_cast<long long>(updated) - mLives;
    mLives = updated;
    Save(mCoreUserIds.GetCoreUserId());
    if (added >= 1)
    {
        mProductApi.trackAppItemTransaction(mRpc, static_cast<int>(mSignInSources.GetSignInSource()),
                                            mCoreUserIds.GetCoreUserId(), mInstallIds.GetInstallId(),
                                            mTime.GetSecsSince1970(), static_cast<long long>(mLifeItemType),
                                            Morvane::TransactionType_ItemGranted, 0, added, "",
                                            placement != nullptr ? placement : "");
    }
}

void CLifeManager::RemoveLives(int count)
{
    // The wait has to begin with the first life lost. Otherwise the cycle that ran on at full
    // lives could give it back early.
    if (mLives == mMaxLives)
    {
        mTimeToNextRegeneration = mRegenerationSeconds;
        mLastUpdated = mTime.GetSecsSince1970();
    }
    const long long left = static_cast<long long>(mLives) - count;
    // The floor is 0; the upper bound matters only for a negative count.
    mLives = left > 0 ? static_cast<int>(left < INT_MAX ? left : INT_MAX) : 0;
    Save(mCoreUserIds.GetCoreUserId());
}

void CLifeManager::WipeLives(Morvane::CCoreUserId user)
{
    // The user given may differ from the current one. If they are the same, the full state saved
    // at the end replaces this short text.
    mPersistence.SaveText(mFilename, "{\"lastUpdated\":0}", 0, user);
    mLives = mMaxLives;
    mTimeToNextRegeneration = mRegenerationSeconds;
    mImmortal = false;
    Save(mCoreUserIds.GetCoreUserId());
}

bool CLifeManager::OnInternalStateChanged(const SInternalStateChangedContent& content)
{
    // Kind 1 writes the state out and kind 0 reads it in, for the user who is current at that
    // time; other kinds do nothing.
    if (content.kind == 1)
    {
        Save(mCoreUserIds.GetCoreUserId());
    }
    else if (content.kind == 0)
    {
        Initialize();
        Load();
    }
    return true;
}
} // namespace Tessun
