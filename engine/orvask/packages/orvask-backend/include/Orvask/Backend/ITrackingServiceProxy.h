#pragma once

#include "core/CString.h"
#include "morvane/GuiTracking.h"

namespace Orvask::Backend
{
// The counters of one room of a level, as the end-room event sends them.
struct RoomCounters
{
    int levelId = 0;
    CString roomId;
    int gameEndReason = -1;
    int gameMode = 0;
    CString nextRoomId;
    int roomScore = 0;
    int cumulativeScore = 0;
    int targetScore = 0;
    int movesUsed = 0;
    int cumulativeMoves = 0;
    int movesGiven = 0;
    int itemsCollected = 0;
    int cumulativeItemsCollected = 0;
    int collectedTarget = 0;
    long long timeSpentInSeconds = 0;
    long long totalTimeInSeconds = 0;
    CString powerUpsUsed;
    CString powerUpsGiven;
};

// The backend's usage tracking as the game reaches it. The running game's proxy sits in the
// engine's singleton slot of ITrackingServiceProxy*.
class ITrackingServiceProxy
{
public:
    virtual ~ITrackingServiceProxy() = default;
    // One checkpoint of a custom funnel, sent with the user's ids and the current time.
    virtual void SendCustomFunnelTrack(const char* funnel, const char* checkpoint, const char* funnelId) = 0;
    // The network-statistics event.
    virtual void SendStats() = 0;

    // The GUI-tracking events of a screen.
    virtual void TrackGUIShown(Morvane::EGui) {}
    virtual void TrackGUILeft(Morvane::EGui, int /*reason*/) {}
    virtual void TrackGUIInteraction(Morvane::EGui, int /*interaction*/) {}
    // Starts a game round of the level; the round's id and level are kept until it ends.
    virtual void TrackStartLevel(int /*level*/, int /*value*/) {}
    // Ends the started round with the kept level; once per started round.
    virtual void TrackEndLevel(int /*score*/, int /*endReason*/, const char* /*text*/) {}
    // A custom event of three texts (what, where, how).
    virtual void SendCustomTrack(const char* /*name*/, const char* /*where*/, const char* /*action*/) {}
    // The end-room event with the user, client and install ids.
    virtual void TrackEndRoom(const RoomCounters&) {}
};
} // namespace Orvask::Backend
