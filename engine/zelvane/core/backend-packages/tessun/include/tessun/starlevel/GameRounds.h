#pragma once

// Reports the start and the end of every played level to the backend. The reports are
// fire-and-forget: they go to the tracker, which keeps them in the tracking log until delivered.

#include "tessun/IBaseManager.h"
#include "tessun/starlevel/AppStarLevelApi.h"

namespace Morvane
{
class ISignInSourceProvider;
class ICoreUserIdProvider;
class IInstallIdProvider;
class CClientFlavourProvider;
class ITimeProvider;
} // namespace Morvane

namespace Tessun
{
class IStarLevelGameRoundManager : public IBaseManager
{
public:
    // The round's start time (seconds since 1970).
    virtual long long start(int levelId, long long value) = 0;
    // The round's end time; the start sent is the last start's time, 0 when there was none.
    virtual long long end(int levelId, int score, int stars, int endReason, const char* details) = 0;
};

class CStarLevelGameRoundManager : public IStarLevelGameRoundManager
{
public:
    CStarLevelGameRoundManager(const Morvane::SRpcData& rpc, const Morvane::SApiInitData& init,
                               Morvane::ISignInSourceProvider* signInSources,
                               Morvane::ICoreUserIdProvider* coreUserIds,
                               Morvane::IInstallIdProvider* installIds,
                               Morvane::CClientFlavourProvider* clientFlavour, Morvane::ITimeProvider& time);
    CStarLevelGameRoundManager(const CStarLevelGameRoundManager&) = delete;
    CStarLevelGameRoundManager& operator=(const CStarLevelGameRoundManager&) = delete;

    void Initialize() override {}
    long long start(int levelId, long long value) override;
    long long end(int levelId, int score, int stars, int endReason, const char* details) override;

private:
    int SignInSource() const;
    long long CoreUserId() const;
    long long ClientFlavour() const;
    const char* InstallId() const;

    const Morvane::SRpcData& mRpc;
    Morvane::ISignInSourceProvider* mSignInSources;
    Morvane::ICoreUserIdProvider* mCoreUserIds;
    Morvane::IInstallIdProvider* mInstallIds;
    Morvane::CClientFlavourProvider* mClientFlavour;
    Morvane::ITimeProvider& mTime;
    AppStarLevelGameRoundApi mApi;
    long long mGameStartTime = 0;
};
} // namespace Tessun
