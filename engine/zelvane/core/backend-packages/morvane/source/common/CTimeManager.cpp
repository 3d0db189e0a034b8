/*
 * Keeps an estimate of the server's time that runs on between answers. Construction loads the last
 * saved value and asks the server for a new one; a successful answer replaces the estimate and is
 * saved for the next start. In between, Update moves it forward by the local milliseconds passed,
 * with a cap on each step, so it has to be called regularly.
 */
#include "morvane/CTimeManager.h"

#include "core/CJsonNode.h"
#include "core/CJsonParser.h"
#include "core/CTime.h"
#include "core/IFileSystem.h"
#include "morvane/StateFiles.h"

#include <climits>

namespace Morvane
{
long long CTimeProvider::GetMs() const
{
    return CTime::GetMs();
}

long long CTimeProvider::GetSecsSince1970() const
{
    return CTime::GetSecsSince1970();
}

CTimeManager::CTimeManager(const SRpcData& rpc, ITimeProvider& timeProvider, AppTimeApi& api, IFileSystem& fileSystem,
                           ICoreUserIdProvider& coreUserIdProvider)
    : mApi(api), mTimeProvider(timeProvider), mFileSystem(fileSystem), mCoreUserIdProvider(coreUserIdProvider),
      mRpc(rpc)
{
    mHasTime = Load();
    mApi.getServerTime(mRpc, *this);
}

// With a cap of 1000, 16 elapsed milliseconds add 16, 5000 add 1000, and a clock that went back
// adds nothing.
void CTimeManager::Update()
{
    const long long elapsed = mTimeProvider.GetMs() - mMonotonicReference;
    const long long step = elapsed < kMaxStepMs ? elapsed : kMaxStepMs;
    // A time at the end of the range (a bogus answer or file) stays there rather than wrapping.
    if (step > 0 && __builtin_add_overflow(mServerTime, step, &mServerTime))
    {
        mServerTime = LLONG_MAX;
    }
    // Moved on even when the step was capped or skipped, so time beyond the cap is dropped and not
    // made up later.
    mMonotonicReference = mTimeProvider.GetMs();
}

void CTimeManager::onGetServerTimeSuccess(int, long long time)
{
    mServerTime = time;
    mMonotonicReference = mTimeProvider.GetMs();
    mHasTime = true;
    Save();
}

// Keeps the loaded or last received time.
void CTimeManager::onGetServerTimeFailed(int, const SRpcError&)
{
}

// Home "h/" and user 7 give "h/server-time-7.json".
bool CTimeManager::GetFilePath(CString& out) const
{
    const char* home = mFileSystem.GetHomeDirectory();
    return StateFiles::Format(out, kMaxPathLength, "The server-time file path", "%s%s-%lld.json",
                              home != nullptr ? home : "", "server-time",
                              static_cast<long long>(mCoreUserIdProvider.GetCoreUserId()));
}

bool CTimeManager::Load()
{
    CString path;
    if (!GetFilePath(path))
    {
        return false;
    }
    Json::CJsonParser parser;
    const Json::CJsonNode* root = StateFiles::ReadJson(path.mText, parser);
    if (root == nullptr)
    {
        return false;
    }
    const Json::CJsonNode* version = root->GetObjectValue("fileVersion");
    const Json::CJsonNode* time = root->GetObjectValue("serverTime");
    // Refused before mServerTime is touched.
    if (version == nullptr || version->GetInteger() != 0 || time == nullptr)
    {
        return false;
    }
    mServerTime = time->GetInteger();
    return true;
}

void CTimeManager::Save() const
{
    CString path;
    if (!GetFilePath(path))
    {
        return;
    }
    Json::CJsonNode root(Json::CJsonNode::TYPE_OBJECT);
    root.AddObjectValue("fileVersion", 0);
    root.AddObjectValue("serverTime", mServerTime);
    (void)StateFiles::WriteJson(path.mText, root); // a file that cannot be written is skipped
}
} // namespace Morvane
