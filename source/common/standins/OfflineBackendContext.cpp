/*
 * Answers the backend context's calls without a network, from the engine's singleton slots. The
 * constructor builds mServices, which offers its own services to those slots, and the getters read
 * the slots back, so a service installed earlier is the one callers receive. The proxy getters
 * also depend on a flag and give null while it is unset. The focus, URL and service creation calls
 * just write to the log. The tracking methods log their events and share one round number, which a
 * level start moves on.
 */
#include "standins/OfflineBackendContext.h"

#include "Common/Singleton.h"
#include "core/Log.h"

#include <utility>

namespace Standins
{
namespace
{
constexpr const char* kChannel = "backend";

// The service in the contract's slot: the offline one, or whatever a test put there first.
const char* Text(const CString& text)
{
    // A null text must not reach a %s in the log formats below, so it becomes an empty string
    // here.
    return text.GetText() != nullptr ? text.GetText() : "";
}

template <typename T> T* Slot()
{
    return Engine::Common::Singleton<T*>::Get();
}
} // namespace

// The avatar provider takes the social user manager found in the slot when there is one, and
// otherwise this object's own mSocialUsers. The choice is made once, here: a manager installed
// later does not change it.
OfflineBackendContext::OfflineBackendContext(const Orvask::Backend::ContextInitParams& params,
                                             std::string progressFolder)
    : mParams(params), mServices(params.fileLocator, std::move(progressFolder)),
      mAvatars(std::make_unique<Orvask::AvatarImageProvider>(
          params.downloadAtlas, Slot<Morvane::IAppSocialUserManager>() != nullptr
                                    ? Slot<Morvane::IAppSocialUserManager>()
                                    : &mSocialUsers))
{
    ZV_LOG_DEBUG(kChannel, "offline backend: %d product definitions, last unlocked level %d",
                mParams.productDefinitions.GetSize(), mParams.lastUnlockedLevel);
}

void OfflineBackendContext::Update(const CTimer&)
{
    ++mFrames;
}

void OfflineBackendContext::OnSystemGotFocus()
{
    ZV_LOG_DEBUG(kChannel, "offline backend: got focus");
}

void OfflineBackendContext::OnSystemLostFocus()
{
    ZV_LOG_DEBUG(kChannel, "offline backend: lost focus");
}

void OfflineBackendContext::OnSystemWillTerminate()
{
    ZV_LOG_DEBUG(kChannel, "offline backend: will terminate");
}

// The log tells whether a URL was given, not its text.
void OfflineBackendContext::OnOpenUrl(const char* url)
{
    // Launch URLs carry sign-in and promotion answers, which nobody waits for offline.
    ZV_LOG_DEBUG(kChannel, "offline backend: URL ignored (%s)", url != nullptr ? "given" : "null");
}

// Creates nothing, like the three Create calls after it, so no getter changes its answer because
// of them.
void OfflineBackendContext::CreateStartupServiceProxy()
{
    ZV_LOG_DEBUG(kChannel, "offline backend: no start-up service");
}

void OfflineBackendContext::CreatePushNotificationServiceProxy()
{
    ZV_LOG_DEBUG(kChannel, "offline backend: no push notification service");
}

void OfflineBackendContext::CreateCollaborationServiceProxy()
{
    ZV_LOG_DEBUG(kChannel, "offline backend: no collaboration service");
}

void OfflineBackendContext::CreateNetworkGrowthServiceProxy()
{
    ZV_LOG_DEBUG(kChannel, "offline backend: no network growth service");
}

Orvask::Backend::IStoreService* OfflineBackendContext::GetStoreService()
{
    return Slot<Orvask::Backend::IStoreService>();
}

Orvask::Backend::ISocialService* OfflineBackendContext::GetSocialService()
{
    return Slot<Orvask::Backend::ISocialService>();
}

// Null while mLifeProxy is unset, even if the slot is already filled, so callers have to test the
// result. The tracking, connection and level data proxies follow the same rule, while the store,
// social and progression getters return the slot as it is.
Orvask::Backend::ILifeServiceProxy* OfflineBackendContext::GetLifeServiceProxy()
{
    return mLifeProxy ? Slot<Orvask::Backend::ILifeServiceProxy>() : nullptr;
}

Orvask::Backend::ITrackingServiceProxy* OfflineBackendContext::GetTrackingServiceProxy()
{
    return mTrackingProxy ? Slot<Orvask::Backend::ITrackingServiceProxy>() : nullptr;
}

Orvask::Backend::IProgressionService* OfflineBackendContext::GetProgressionService()
{
    return Slot<Orvask::Backend::IProgressionService>();
}

Orvask::Backend::IConnectionServiceProxy* OfflineBackendContext::GetConnectionServiceProxy()
{
    return mConnectionProxy ? Slot<Orvask::Backend::IConnectionServiceProxy>() : nullptr;
}

Orvask::Backend::ILevelDataServiceProxy* OfflineBackendContext::GetLevelDataServiceProxy()
{
    return mLevelDataProxy ? Slot<Orvask::Backend::ILevelDataServiceProxy>() : nullptr;
}

void LoggingTrackingService::TrackGUIShown(Morvane::EGui gui)
{
    ZV_LOG_DEBUG("tracking", "gui %d shown", static_cast<int>(gui));
}

void LoggingTrackingService::TrackGUILeft(Morvane::EGui gui, int reason)
{
    ZV_LOG_DEBUG("tracking", "gui %d left, reason %d", static_cast<int>(gui), reason);
}

void LoggingTrackingService::TrackGUIInteraction(Morvane::EGui gui, int interaction)
{
    ZV_LOG_DEBUG("tracking", "gui %d interaction %d", static_cast<int>(gui), interaction);
}

// Opens a round and moves the id on before logging, so with id 4 the line reads round 5. A second
// start without an end in between replaces the level and takes the next id.
void LoggingTrackingService::TrackStartLevel(int level, int value)
{
    mRoundStarted = true;
    mRoundLevel = level;
    ++mRoundId;
    ZV_LOG_DEBUG("tracking", "round %lld started: level %d (%d)", mRoundId, level, value);
}

void LoggingTrackingService::TrackEndLevel(int score, int endReason, const char* text)
{
    // An end without an open round is dropped, so a repeated end for the same round is logged
    // once.
    if (!mRoundStarted)
    {
        return;
    }
    // Just the flag is cleared: the id and level stay, so a room reported after the end still
    // carries this round's id.
    mRoundStarted = false;
    ZV_LOG_DEBUG("tracking", "round %lld ended: level %d, score %d, reason %d, %s", mRoundId, mRoundLevel, score,
                endReason, text != nullptr ? text : "");
}

// The round id comes from mRoundId, not from the counters. The arguments must keep the order and
// types of the format: the round id and the two times go with %lld, and the CStrings pass through
// Text because a class object cannot fill a %s.
void LoggingTrackingService::TrackEndRoom(const Orvask::Backend::RoomCounters& c)
{
    ZV_LOG_DEBUG("tracking",
                "end room: levelId=%d gameRoundId=%lld roomId=%s gameEndReason=%d gameMode=%d nextRoomId=%s "
                "roomScore=%d cumulativeScore=%d targetScore=%d movesUsed=%d cumulativeMoves=%d movesGiven=%d "
                "itemsCollected=%d cumulativeItemsCollected=%d collectedTarget=%d timeSpentInSeconds=%lld "
                "totalTimeInSeconds=%lld powerUpsUsed=%s powerUpsGiven=%s",
                c.levelId, mRoundId, Text(c.roomId), c.gameEndReason, c.gameMode, Text(c.nextRoomId), c.roomScore,
                c.cumulativeScore, c.targetScore, c.movesUsed, c.cumulativeMoves, c.movesGiven, c.itemsCollected,
                c.cumulativeItemsCollected, c.collectedTarget, c.timeSpentInSeconds, c.totalTimeInSeconds,
                Text(c.powerUpsUsed), Text(c.powerUpsGiven));
}
} // namespace Standins
