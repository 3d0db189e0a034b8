/*
 * Keeps the highest unlocked episode in a small JSON file and lets a server setting raise it.
 * Persistence loads the file once at construction and writes it when the number grows; Manager
 * polls the settings provider from Update and passes an allowed value on to the persistence. The
 * number only moves up, from the default through the file to the server's value, so a lower source
 * has no effect.
 */
#include "BrantisBackend/Provider/ServerSettingsProvider.h"
#include "backend/Episode.h"
#include "core/CFileData.h"
#include "core/CFileUtil.h"
#include "core/CJsonNode.h"
#include "core/CJsonParser.h"
#include "core/Log.h"
#include "morvane/StateFiles.h"
#include "morvane/TimeProvider.h"

#include <cstdio>
#include <cstdlib>

namespace Episode
{
namespace
{
constexpr unsigned int kMaxPathLength = 511;
} // namespace

// The default stands on every early return: no usable path, no file, an empty one, or one that
// does not parse to an object.
Persistence::Persistence(const char* homeDirectory, int defaultEpisode) : mLastUnlocked(defaultEpisode)
{
    CString path;
    if (!Morvane::StateFiles::Format(path, kMaxPathLength, "the episode file", "%s%s",
                                     homeDirectory != nullptr ? homeDirectory : "", kFileName))
    {
        return;
    }
    // Set only once the path is complete; an empty mPath tells Save that there is nowhere to
    // write.
    mPath = path.mText;
    CFileData file;
    if (!file.LoadFile(mPath.c_str(), false, false) || file.GetSize() == 0 || file.GetData() == nullptr)
    {
        return;
    }
    Json::CJsonParser parser;
    const Json::CJsonNode* root = Morvane::StateFiles::ParseJson(reinterpret_cast<const char*>(file.GetData()),
                                                                 static_cast<int>(file.GetSize()), parser);
    if (root == nullptr || root->GetType() != Json::CJsonNode::TYPE_OBJECT)
    {
        // The next save would write over it: its bytes are kept beside it first.
        const std::string kept = mPath + ".damaged";
        const bool keptAside = CFileUtil::WriteFileAtomically(kept.c_str(), file.GetData(),
                                                              static_cast<unsigned int>(file.GetSize()));
        ZV_LOG_WARNING("episodes", "%s does not read; episode %d stands (%s %s)", mPath.c_str(), mLastUnlocked,
                       keptAside ? "the file is kept as" : "could not keep the file as", kept.c_str());
        return;
    }
    const Json::CJsonNode* stored = root->GetObjectValue("lastUnlockedEpisode");
    // The file can only raise the default: with a default of 5, a stored 7 gives 7 and a stored 3
    // leaves 5. The upper bound keeps the cast to int from changing the value.
    if (stored != nullptr && stored->GetType() == Json::CJsonNode::TYPE_INTEGER && stored->GetInteger() > mLastUnlocked &&
        stored->GetInteger() <= 0x7FFFFFFF)
    {
        mLastUnlocked = static_cast<int>(stored->GetInteger());
    }
}

void Persistence::SetLastUnlockedEpisode(int episode)
{
    if (episode <= mLastUnlocked)
    {
        return;
    }
    mLastUnlocked = episode;
    Save();
}

void Persistence::Save() const
{
    if (mPath.empty())
    {
        return;
    }
    Json::CJsonNode root(Json::CJsonNode::TYPE_OBJECT);
    root.AddObjectValue("version", 1);
    root.AddObjectValue("lastUnlockedEpisode", mLastUnlocked);
    if (!Morvane::StateFiles::WriteJson(mPath.c_str(), root))
    {
        ZV_LOG_WARNING("episodes", "%s could not be written; episode %d is kept for this run only", mPath.c_str(),
                       mLastUnlocked);
    }
}

Manager::Manager(IPersistence& persistence, BrantisBackend::Provider::IServerSettingsProvider& settings,
                 const Morvane::ITimeProvider& time, EPlatform platform, int firstAllowed, int lastAllowed)
    : mPersistence(persistence), mSettings(settings), mTime(time), mPlatform(platform), mFirstAllowed(firstAllowed),
      mLastAllowed(lastAllowed)
{
    const int episode = mPersistence.GetLastUnlockedEpisode();
    // An episode below 1 counts as 1. Episode 5, for example, gives 15 * 5 - 5 = 70 levels.
    // ReadSetting leaves this count and the flag below as they are.
    mNumLevels = Utils::GetLastLevelFromEpisode(episode > 1 ? episode : 1);
    mNewEpisodeAvailable = firstAllowed < episode;
}

void Manager::Update()
{
    const long long now = mTime.GetSecsSince1970();
    if (now - mLastCheckTime <= kCheckIntervalSeconds)
    {
        return;
    }
    if (mSettings.IsRefreshed())
    {
        ReadSetting();
        mLastCheckTime = now;
    }
    else if (mRefreshAttemptsLeft > 0)
    {
        // The check time is left alone here, so the next Update tries again without waiting out
        // the interval.
        --mRefreshAttemptsLeft;
        mSettings.Refresh();
    }
    else
    {
        // Out of attempts: wait a full interval, then start again with a fresh count.
        mLastCheckTime = now;
        mRefreshAttemptsLeft = kRefreshAttempts;
    }
}

void Manager::ReadSetting()
{
    char stored[64];
    std::snprintf(stored, sizeof(stored), "%d", mPersistence.GetLastUnlockedEpisode());
    const char* key =
        mPlatform == EPlatform_Ios ? "mobile.last-unlocked-episode.ios" : "mobile.last-unlocked-episode.android";
    CString value;
    mSettings.GetValue(key, stored, value);
    if (value.mText == nullptr || value.mText[0] == '\0')
    {
        return;
    }
    const int episode = std::atoi(value.mText);
    // A value outside the inclusive range is dropped, not clamped. Text without a leading number
    // becomes 0 in atoi and has to pass the same test.
    if (episode >= mFirstAllowed && episode <= mLastAllowed)
    {
        mPersistence.SetLastUnlockedEpisode(episode);
    }
}
} // namespace Episode
