/*
 * Stamps the state of one funnel (id, type, last checkpoint and where it was opened from) on
 * checkpoint and interaction events and hands them to the funnel interface. StartFunnel has to run
 * first, because both Track methods drop an event while a value they test is still -1. The sign-in
 * source, active account, install id and time are read afresh for each event, at the moment it is
 * sent.
 */
#include "Ostrel/Tracker.h"

#include "core/CTime.h"
#include "morvane/ClientInfo.h"
#include "morvane/Tracking.h"

namespace Ostrel
{
namespace
{
long long SystemSeconds()
{
    return CTime::GetSecsSince1970();
}
} // namespace

// A null clock falls back to SystemSeconds. The random seed calls mClock, so the class has to
// declare mClock before mRandom.
CTracker::CTracker(Morvane::IAppOstrelViewsFunnelTracking& funnel, const Morvane::SRpcData& rpcData,
                   const Morvane::IOstrelActiveAccountProvider& accounts,
                   const Morvane::IInstallIdProvider& installIds,
                   const Morvane::ISignInSourceProvider& signInSource, Morvane::ITracker* tracker,
                   Clock clock)
    : mFunnel(funnel), mRpcData(rpcData), mAccounts(accounts), mInstallIds(installIds),
      mSignInSource(signInSource), mTracker(tracker), mClock(clock != nullptr ? clock : &SystemSeconds),
      mRandom(static_cast<unsigned int>(mClock()))
{
}

long long CTracker::Now() const
{
    return mClock();
}

int CTracker::NewFunnelId()
{
    return mRandom.GetNextInt(0x7FFFFFFF);
}

Morvane::CCoreUserId CTracker::ActiveCoreUserId() const
{
    const Morvane::IOstrelAccount* account = mAccounts.GetActiveOstrelAccount();
    return account != nullptr ? account->GetCoreUserId() : 0;
}

void CTracker::SetOpenedFromId(Morvane::OstrelViewsFunnelDialogueOpenedFrom from)
{
    mOpenedFrom = from;
}

void CTracker::StartFunnel(Morvane::OstrelViewsFunnelType type)
{
    mFunnelType = type;
    mFunnelId = NewFunnelId();
    // An origin given earlier through SetOpenedFromId is kept; -1 becomes the in-game menu, so
    // that TrackCheckpoint's test on it passes.
    if (mOpenedFrom == -1)
    {
        mOpenedFrom = Morvane::OstrelViewsFunnelDialogueOpenedFrom_InGameMenu;
    }
}

void CTracker::TrackCheckpoint(Morvane::OstrelViewsFunnelCheckpoint checkpoint)
{
    if (mFunnelId == -1 || mFunnelType == -1 || mOpenedFrom == -1)
    {
        return;
    }
    mCheckpoint = checkpoint;
    const char* installId = mInstallIds.GetInstallId();
    mFunnel.trackOstrelViewsGuiFunnel2(mRpcData, static_cast<int>(mSignInSource.GetSignInSource()),
                                       ActiveCoreUserId(), installId != nullptr ? installId : "", Now(),
                                       mFunnelType, mCheckpoint, mFunnelId, mOpenedFrom);
}

void CTracker::TrackInteraction(Morvane::OstrelViewsFunnelGuiElement element)
{
    // mCheckpoint is set by TrackCheckpoint after its own guard, so an interaction needs a
    // checkpoint that got through first.
    if (mFunnelId == -1 || mFunnelType == -1 || mCheckpoint == -1)
    {
        return;
    }
    const char* installId = mInstallIds.GetInstallId();
    mFunnel.trackOstrelViewsGuiInteraction2(mRpcData, static_cast<int>(mSignInSource.GetSignInSource()),
                                            ActiveCoreUserId(), installId != nullptr ? installId : "", Now(),
                                            mFunnelId, mCheckpoint, element);
}

// Later events carry a new id, while type, checkpoint and origin stay as they were.
void CTracker::StopThisFunnel()
{
    mFunnelId = NewFunnelId();
}

void CTracker::PublishTracking()
{
    if (mTracker != nullptr)
    {
        mTracker->PublishTracking();
    }
}
} // namespace Ostrel
