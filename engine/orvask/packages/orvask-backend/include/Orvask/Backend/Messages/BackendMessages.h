#pragma once

#include "BrantisBackend/Model/TopList.h"
#include "core/CProduct.h"
#include "core/CString.h"
#include "core/CVector.h"
#include "morvane/CCoreUserId.h"
#include "morvane/IVelkConnectionManager.h"
#include "morvane/ProductTypes.h"
#include "tessun/EConnectionState.h"

// The results that the backend facade's services and proxies post through their message bridge: a
// result of a request goes to the requesting entity, a state change is broadcast. Plain values: a
// copy owns everything it holds.
namespace Orvask::Backend::Messages
{
struct ActivityStateChanged
{
    int state = 0; // 1 request started, 2 finished, 3 failed, 0 back to idle
};

struct BalanceUpdated
{
    int softCurrency = 0;
    int hardCurrency = 0; // gold
};

struct ClientVersionCheck
{
    bool newVersionAvailable = false;
    bool updateRequired = false;
};

struct CollaborationRequestFlowFinished
{
    bool failed = false; // true when the request flow failed or was cancelled
};

struct CollaborationUnlocked
{
    int unlockKind = 0;
    int collaborationId = 0;
};

struct ConnectionDone
{
    Morvane::IVelkConnectionManager::IVelkConnectionListener::SVelkConnectionResult result;
};

struct ConnectionStateChanged
{
    Tessun::EConnectionState state = Tessun::Disconnected;
};

struct ConnectionStateChangedFromMorvane
{
    Morvane::IVelkConnectionManager::IVelkConnectionListener::EVelkConnectionState state =
        Morvane::IVelkConnectionManager::IVelkConnectionListener::Disconnected;
};

struct AccountChanged
{
    Morvane::CCoreUserId otherAccount = 0; // 0 when there is none
    Morvane::CCoreUserId currentAccount = 0;
};

struct FriendsBeaten
{
    int level = 0;
    CVector<CString> friendIds; // social-network ids
};

struct FriendsPassed
{
    long long levelId = 0;
    CVector<CString> friendIds;
};

struct GameBoosterUnlocked
{
    int boosterId = 0;
};

struct PurchaseResult
{
    Morvane::ProductPackageType productPackageType = Morvane::ProductPackageType(0);
    int result = 0;       // 0 success; see the store service for the failures
    int purchaseKind = 0; // 1 for money through the platform store, 0 with gold
    CString pendingPurchaseId; // empty when refused at once or failed in the platform store
};

struct GamePurchaseResult
{
    int result = 0;
    int gameProductPackageId = 0;
    CString pendingPurchaseId;
};

struct ProductListRefreshed
{
    bool failed = false;
};

struct StorePrepared
{
    bool timedOut = false;
};

// A copy of the restored product: the store keeps its own, which may change or go before the
// message is delivered.
struct PurchaseRestored
{
    CProduct product;
};

struct RestoreFinished
{
    bool value = false;
};

struct LifeStateChanged
{
    int lives = 0;
    int maxLives = 0;
    long long secondsToNextLife = 0;
};

struct LifeRequestFlowFinished
{
    bool failed = false; // true when the give-life or request-life flow failed or was cancelled
};

struct LevelUnlocked
{
    int level = 0;
};

struct ProgressionUpdated
{
    int event = 0; // star-level synchronisation: 0 started, 1 done, 2 failed
};

struct UserProgressionEntry
{
    long long userId = 0;
    long long levelId = 0;
    long long timestamp = 0;
};

struct GetUserProgression
{
    CVector<UserProgressionEntry> entries; // the friends' progression
    bool failed = false;                   // the request failed: no entry
};

struct GetTopList
{
    BrantisBackend::Model::TopList topList;
};

struct SocialUsersUpdated
{
    bool failed = false;
};

struct BackendContextInitialized
{
};
struct CollaborationRequestFlowStarted
{
};
struct LifeRequestFlowStarted
{
};
struct SocialMessagesUpdated
{
};
} // namespace Orvask::Backend::Messages
