#include "morvane/OstrelViewsFunnelTracking.h"

namespace Morvane
{
AppOstrelViewsFunnelTracking::AppOstrelViewsFunnelTracking(const SApiInitData& init)
    : mInit(init), mFunnel(new AppOstrelViewsFunnelTrackingTrackOstrelViewsGuiFunnelJsonResponseListener()),
      mFunnel2(new AppOstrelViewsFunnelTrackingTrackOstrelViewsGuiFunnel2JsonResponseListener()),
      mInteraction(new AppOstrelViewsFunnelTrackingTrackOstrelViewsGuiInteractionJsonResponseListener()),
      mInteraction2(new AppOstrelViewsFunnelTrackingTrackOstrelViewsGuiInteraction2JsonResponseListener())
{
}

AppOstrelViewsFunnelTracking::~AppOstrelViewsFunnelTracking()
{
    Api::Forget(mInit, mFunnel);
    Api::Forget(mInit, mFunnel2);
    Api::Forget(mInit, mInteraction);
    Api::Forget(mInit, mInteraction2);
}

void AppOstrelViewsFunnelTracking::trackOstrelViewsGuiFunnel2(const SRpcData& rpcData, int signInSourceId,
                                                              CCoreUserId coreUserId, const char* installId,
                                                              long long timeSeconds, int funnelTypeId,
                                                              int checkpointId, int funnelId,
                                                              int dialogueOpenedFromId)
{
    static const char* const kNames[] = {"signInSourceId", "coreUserId", "installId",   "timeSeconds",
                                         "funnelTypeId",   "checkpointId", "funnelId", "dialogueOpenedFromId"};
    Api::Call(mInit, rpcData, "AppOstrelViewsFunnelTracking.trackOstrelViewsGuiFunnel2", kNames,
              ITrackingLog::EPriority_1, nullptr, signInSourceId, static_cast<long long>(coreUserId), installId,
              timeSeconds, funnelTypeId, checkpointId, funnelId, dialogueOpenedFromId);
}

void AppOstrelViewsFunnelTracking::trackOstrelViewsGuiInteraction2(const SRpcData& rpcData, int signInSourceId,
                                                                   CCoreUserId coreUserId, const char* installId,
                                                                   long long timeSeconds, int funnelId,
                                                                   int checkpointId, int guiElementId)
{
    static const char* const kNames[] = {"signInSourceId", "coreUserId", "installId",   "timeSeconds",
                                         "funnelId",       "checkpointId", "guiElementId"};
    Api::Call(mInit, rpcData, "AppOstrelViewsFunnelTracking.trackOstrelViewsGuiInteraction2", kNames,
              ITrackingLog::EPriority_1, nullptr, signInSourceId, static_cast<long long>(coreUserId), installId,
              timeSeconds, funnelId, checkpointId, guiElementId);
}
} // namespace Morvane
