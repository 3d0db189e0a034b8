#pragma once

// The backend's booster services: unlocking a booster and the fire-and-forget report of boosters
// used, with the booster records, and the task records the achievement records embed. Every key of
// a record is optional on reading.

#include "core/CString.h"
#include "morvane/ApiCall.h"

namespace Tessun
{
// One booster: its type's name and id (an item type), the amount held, its category, and whether it
// can be spent (availability 1 locked, 2 unlocked; 0 when a stored record has none).
class AppBoosterDto
{
public:
    static constexpr int kLocked = 1;
    static constexpr int kUnlocked = 2;

    AppBoosterDto() = default;
    AppBoosterDto(const char* type, long long typeId, long long amount, const char* category, int availability)
    {
        Initialize(type, typeId, amount, category, availability);
    }
    void Initialize(const char* type, long long typeId, long long amount, const char* category, int availability);

    const char* GetType() const { return mType.mText != nullptr ? mType.mText : ""; }
    long long GetTypeId() const { return mTypeId; }
    long long GetAmount() const { return mAmount; }
    const char* GetCategory() const { return mCategory.mText != nullptr ? mCategory.mText : ""; }
    int GetAvailability() const { return mAvailability; }

    void SetAmount(long long amount) { mAmount = amount; }
    void SetAvailability(int availability) { mAvailability = availability; }

    void FromJsonObject(const Json::CJsonNode* object);
    // "type", "typeId", "amount", "category", "availability".
    void AddToJsonNode(Json::CJsonNode& object) const;

private:
    CString mType;
    long long mTypeId = 0;
    long long mAmount = 0;
    CString mCategory;
    int mAvailability = 0;
};

// One use: which booster and how many.
class AppBoosterAmountDto
{
public:
    AppBoosterAmountDto() = default;
    AppBoosterAmountDto(long long boosterTypeId, long long amount) : mBoosterTypeId(boosterTypeId), mAmount(amount) {}
    long long GetBoosterTypeId() const { return mBoosterTypeId; }
    long long GetAmount() const { return mAmount; }

private:
    long long mBoosterTypeId = 0;
    long long mAmount = 0;
};

class AppTaskDto
{
public:
    int GetTriggerId() const { return mTriggerId; }
    int GetAmount() const { return mAmount; }
    int GetVelkAppId() const { return mVelkAppId; }
    // "triggerId", "amount", "velkAppId".
    void FromJsonObject(const Json::CJsonNode* object);

private:
    int mTriggerId = 0;
    int mAmount = 0;
    int mVelkAppId = 0;
};

class AppTaskDataDto
{
public:
    AppTaskDataDto() = default;
    AppTaskDataDto(int triggerId, int count) : mTriggerId(triggerId), mCount(count) {}
    int GetTriggerId() const { return mTriggerId; }
    int GetCount() const { return mCount; }
    void FromJsonObject(const Json::CJsonNode* object);
    // "triggerId", "count".
    void AddToJsonNode(Json::CJsonNode& object) const;

private:
    int mTriggerId = 0;
    int mCount = 0;
};

class IAppBoosterApiUnlockBoosterResponseListener
{
public:
    virtual ~IAppBoosterApiUnlockBoosterResponseListener() = default;
    virtual void onUnlockBoosterSuccess(int requestId, const AppBoosterDto& booster) = 0;
    virtual void onUnlockBoosterFailed(int requestId, const Morvane::SRpcError& error) = 0;
};

ZV_MORVANE_NO_RESULT_METHOD(AppBoosterApi, TrackBoosterUsed)

// "result" of unlockBooster: one booster record.
class AppBoosterApiUnlockBoosterJsonResponseListener
    : public Morvane::Api::CFunctionResponseListener<IAppBoosterApiUnlockBoosterResponseListener>
{
public:
    AppBoosterApiUnlockBoosterJsonResponseListener();
};

class AppBoosterApi
{
public:
    explicit AppBoosterApi(const Morvane::SApiInitData& init);
    ~AppBoosterApi();
    AppBoosterApi(const AppBoosterApi&) = delete;
    AppBoosterApi& operator=(const AppBoosterApi&) = delete;

    // "AppBoosterApi.unlockBooster"(boosterTypeId).
    int unlockBooster(const Morvane::SRpcData& rpc, long long boosterTypeId,
                      IAppBoosterApiUnlockBoosterResponseListener& listener);
    int unlockBooster(const Morvane::SRpcData& rpc, long long boosterTypeId, Morvane::ITrackingLog::EPriority priority,
                      IAppBoosterApiUnlockBoosterResponseListener* listener);
    // "AppBoosterApi.trackBoosterUsed"; the short form goes to the tracker with priority 1.
    int trackBoosterUsed(const Morvane::SRpcData& rpc, int signInSource, long long coreUserId, const char* installId,
                         long long timeSeconds, long long boosterTypeId, long long transactionType,
                         long long transactionSubType, long long amount, const char* placement);
    int trackBoosterUsed(const Morvane::SRpcData& rpc, int signInSource, long long coreUserId, const char* installId,
                         long long timeSeconds, long long boosterTypeId, long long transactionType,
                         long long transactionSubType, long long amount, const char* placement,
                         Morvane::ITrackingLog::EPriority priority, IAppBoosterApiTrackBoosterUsedResponseListener* listener);

private:
    Morvane::SApiInitData mInit;
    AppBoosterApiUnlockBoosterJsonResponseListener* mUnlockBoosterListener;
    AppBoosterApiTrackBoosterUsedJsonResponseListener* mTrackBoosterUsedListener;
};
} // namespace Tessun
