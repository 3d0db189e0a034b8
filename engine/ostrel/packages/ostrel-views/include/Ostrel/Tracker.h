#pragma once

// The account screens' funnel tracking: a funnel type, a random funnel id, the checkpoints passed
// and the interface elements touched, sent through the funnel service into the backend client's
// persistent tracking log. The tracker sends ids only, never a typed text.

#include "core/CMtRandom.h"
#include "morvane/OstrelViewsFunnelTracking.h"
#include "morvane/RpcData.h"

namespace Morvane
{
class IInstallIdProvider;
class ISignInSourceProvider;
class ITracker;
} // namespace Morvane

namespace Ostrel
{
class CTracker
{
public:
    // None of the services is owned; the tracker publishes through the backend client's tracker,
    // which may be null (nothing to publish then). The clock gives seconds since 1970; null reads
    // the system's.
    using Clock = long long (*)();
    CTracker(Morvane::IAppOstrelViewsFunnelTracking& funnel, const Morvane::SRpcData& rpcData,
             const Morvane::IOstrelActiveAccountProvider& accounts,
             const Morvane::IInstallIdProvider& installIds,
             const Morvane::ISignInSourceProvider& signInSource, Morvane::ITracker* tracker,
             Clock clock = nullptr);

    void StartFunnel(Morvane::OstrelViewsFunnelType type);
    void TrackCheckpoint(Morvane::OstrelViewsFunnelCheckpoint checkpoint);
    void TrackInteraction(Morvane::OstrelViewsFunnelGuiElement element);
    void PublishTracking();
    void SetOpenedFromId(Morvane::OstrelViewsFunnelDialogueOpenedFrom from);
    // A new funnel id; type, checkpoint and source stay.
    void StopThisFunnel();

    int GetFunnelType() const { return mFunnelType; }
    int GetFunnelId() const { return mFunnelId; }
    int GetCheckpoint() const { return mCheckpoint; }
    int GetOpenedFrom() const { return mOpenedFrom; }

private:
    Morvane::CCoreUserId ActiveCoreUserId() const;
    long long Now() const;
    int NewFunnelId();

    Morvane::IAppOstrelViewsFunnelTracking& mFunnel;
    const Morvane::SRpcData& mRpcData;
    const Morvane::IOstrelActiveAccountProvider& mAccounts;
    const Morvane::IInstallIdProvider& mInstallIds;
    const Morvane::ISignInSourceProvider& mSignInSource;
    Morvane::ITracker* mTracker;
    Clock mClock;
    int mFunnelType = -1;
    int mFunnelId = -1;
    int mCheckpoint = -1;
    int mOpenedFrom = -1;
    CMtRandom mRandom;
};
} // namespace Ostrel
