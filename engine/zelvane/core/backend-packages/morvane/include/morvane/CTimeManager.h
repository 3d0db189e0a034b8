#pragma once

#include "morvane/AppTimeApi.h"
#include "morvane/CCoreUserId.h"
#include "morvane/TimeProvider.h"

class IFileSystem;

namespace Morvane
{
// The backend's clock as features read it.
class ITimeManager
{
public:
    virtual ~ITimeManager() = default;
    virtual void Update() = 0;
    virtual bool HasTime() const = 0;
    // Server time in milliseconds since 1970.
    virtual long long GetTime() const = 0;
    virtual long long GetTimeInSeconds() const = 0;
};

// Keeps the server's time: restored at start from "<home>server-time-<user>.json", asked from the
// backend once, and advanced every frame by the monotonic clock, at most 2 seconds per frame, so
// that time spent in the background is not caught up until the next answer.
class CTimeManager : public ITimeManager, public IAppTimeApiGetServerTimeResponseListener
{
public:
    static constexpr long long kMaxStepMs = 2000;
    static constexpr unsigned int kMaxPathLength = 255;

    CTimeManager(const SRpcData& rpc, ITimeProvider& timeProvider, AppTimeApi& api, IFileSystem& fileSystem,
                 ICoreUserIdProvider& coreUserIdProvider);

    void Update() override;
    bool HasTime() const override { return mHasTime; }
    long long GetTime() const override { return mServerTime; }
    long long GetTimeInSeconds() const override { return mServerTime / 1000; }

    void onGetServerTimeSuccess(int requestId, long long time) override;
    void onGetServerTimeFailed(int requestId, const SRpcError& error) override;

    // The file of the current user; false (with a log line) when the path does not fit.
    bool GetFilePath(CString& out) const;

private:
    bool Load();
    void Save() const;

    AppTimeApi& mApi;
    ITimeProvider& mTimeProvider;
    IFileSystem& mFileSystem;
    ICoreUserIdProvider& mCoreUserIdProvider;
    const SRpcData& mRpc;
    bool mHasTime = false;
    long long mServerTime = 0;
    long long mMonotonicReference = 0;
};
} // namespace Morvane
