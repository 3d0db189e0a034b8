#pragma once

#include "BrantisBackend/Model/CrossPromotion.h"
#include "backend/CampaignMessages.h"
#include "core/CString.h"
#include "datamodel/GameTypes.h"
#include "morvane/GuiTracking.h"

// Backend requests and tracking from the game, the live-ops managers' announcements and the
// cross-promotion flow. Plain values: strings are owned copies.

namespace Game::Messages::Backend
{
// The answers to the two state requests, sent to the requesting entity with sender id 0.
struct GetCurrentNetworkReachabilityStateResponse
{
    bool reachable = false;
};

// Social connection states here and in SocialConnectionStateChanged: 0 connecting, 1 connected,
// 2 disconnected or failed.
struct GetCurrentSocialConnectionStateResponse
{
    int state = 2;
};

struct OGPublishLevelCompleted
{
    int level = 0;
};

struct OGPublishLifeGiven
{
    long long userId = 0; // the friend who was given a life
};

struct SocialConnectionStateChanged
{
    int state = 2;
};

struct TrackStartGameRound
{
    int level = 0;
    int value1 = 0;
    int value2 = 0;
};

// End reason, a tracking code: 0 won, 1 left through the settings, 3 out of moves, 5 so close, 7000
// and 7001 a door short of objects (7001 in the collect mode), 10 other, -1 unchanged.
struct TrackEndGameRound
{
    int score = 0; // cumulative, bonus included
    int endReason = -1;
    CString text;  // "none" from the game round
};

// Room ids are "row:column"; the power-up lists "%d,%d,%d,%d".
struct TrackEndRoomCounters
{
    int level = 0;
    CString roomId;
    int endReason = -1; // -1 when the room is left through a door
    Game::DataModel::EGameModeType gameMode = Game::DataModel::GAMEMODE_NONE;
    CString nextRoomId;
    int roomScore = 0;
    int cumulativeScore = 0;
    int movesUsed = 0;
    int cumulativeMoves = 0;
    int movesGiven = 0;
    int itemsCollected = 0;
    int cumulativeItemsCollected = 0;
    int collectedTarget = 0;
    long long timeSpentInRoomSeconds = 0;
    long long totalTimeSeconds = 0;
    CString powerUpsUsed;
    CString powerUpsGiven;
};

struct TrackGUIShown
{
    Morvane::EGui gui = Morvane::EGui(1);
};

// Reason 2 when the player closed the screen with its close or back button.
struct TrackGUILeft
{
    Morvane::EGui gui = Morvane::EGui(1);
    int reason = 1;
};

struct TrackGUIInteraction
{
    Morvane::EGui gui = Morvane::EGui(1);
    int interaction = 1;
};

struct ConnectToSocialNetwork
{
};
struct DisconnectFromSocialNetwork
{
};
struct GetCurrentNetworkReachabilityStateRequest
{
};
struct GetCurrentSocialConnectionStateRequest
{
};
} // namespace Game::Messages::Backend


namespace Game::Messages::CrossPromo
{
struct CheckCrossPromo
{
    BrantisBackend::Model::ECrossPromotionPlacement placement =
        BrantisBackend::Model::CrossPromotionPlacement_MainMenu;
};

struct CrossPromoFound
{
    BrantisBackend::Model::CrossPromotion promotion;
};

// True when the dog-ear was clicked, false when a level-end popup asks.
struct ShowCrossPromoPopup
{
    bool fromDogEar = false;
};

struct CrossPromoHideDogear
{
};
struct CrossPromoOpened
{
};
struct CrossPromoPopupClosedByButton
{
};
struct CrossPromoPopupClosedByKey
{
};
struct CrossPromoReleased
{
};
struct CrossPromoShown
{
};
struct DogEarPromoClicked
{
};
struct HideDogEar
{
};
struct ReleaseCrossPromo
{
};
struct ShowDogEar
{
};
} // namespace Game::Messages::CrossPromo
