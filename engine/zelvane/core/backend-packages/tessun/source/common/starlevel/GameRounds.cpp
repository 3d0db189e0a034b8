/*
 * Reports the start and the end of a game round to the backend and then tells local subscribers
 * through an event. start stores its clock reading in mGameStartTime and end sends that value
 * again beside its own time, so both reports of a round carry the same start time. For that, start
 * has to run before end.
 */
#include "tessun/starlevel/GameRounds.h"

#include "morvane/CClientVersionChecker.h"
#include "morvane/ClientInfo.h"
#include "morvane/TimeProvider.h"
#include "tessun/TessunEvents.h"

namespace Tessun
{
// The four providers are pointers and may be null; the accessors below then supply a fallback. The
// clock is a reference and has to outlive this object.
CStarLevelGameRoundManager::CStarLevelGameRoundManager(const Morvane::SRpcData& rpc,
                                                       const Morvane::SApiInitData& init,
                                                       Morvane::ISignInSourceProvider* signInSources,
                                                       Morvane::ICoreUserIdProvider* coreUserIds,
                                                       Morvane::IInstallIdProvider* installIds,
                                                       Morvane::CClientFlavourProvider* clientFlavour,
                                                       Morvane::ITimeProvider& time)
    : mRpc(rpc), mSignInSources(signInSources), mCoreUserIds(coreUserIds), mInstallIds(installIds),
      mClientFlavour(clientFlavour), mTime(time), mApi(init)
{
}

int CStarLevelGameRoundManager::SignInSource() const
{
    return mSignInSources != nullptr ? static_cast<int>(mSignInSources->GetSignInSource())
                                     : static_cast<int>(Morvane::SignInSource_Unknown);
}

long long CStarLevelGameRoundManager::CoreUserId() const
{
    return mCoreUserIds != nullptr ? mCoreUserIds->GetCoreUserId() : 0;
}

long long CStarLevelGameRoundManager::ClientFlavour() const
{
    return mClientFlavour != nullptr ? static_cast<long long>(mClientFlavour->GetClientFlavour()) : 0;
}

// Falls back to an empty string, not null, when there is no provider.
const char* CStarLevelGameRoundManager::InstallId() const
{
    return mInstallIds != nullptr ? mInstallIds->GetInstallId() : "";
}

long long CStarLevelGameRoundManager::start(int levelId, long long value)
{
    // Read once, so the timestamp, the start time in the report and the returned value are
    // identical.
    mGameStartTime = mTime.GetSecsSince1970();
    mApi.startGame(mRpc, SignInSource(), CoreUserId(), ClientFlavour(), InstallId(), mGameStartTime, levelId,
                   mGameStartTime, value);
    // Emitted without waiting for the backend, since startGame is called here without a listener.
    CStarLevelGameRoundEvents::GameStarted.Emit(SStarLevelGameRoundContent{levelId});
    return mGameStartTime;
}

long long CStarLevelGameRoundManager::end(int levelId, int score, int stars, int endReason,
                                          const char* details)
{
    // mGameStartTime is left as it is, so a round that took from 1000 to 1090 is sent with
    // timestamp 1090 and start time 1000.
    const long long now = mTime.GetSecsSince1970();
    mApi.endGame(mRpc, SignInSource(), CoreUserId(), ClientFlavour(), InstallId(), now, levelId,
                 mGameStartTime, score, stars, endReason, details);
    CStarLevelGameRoundEvents::GameEnded.Emit(SStarLevelGameRoundContent{levelId});
    return now;
}
} // namespace Tessun
