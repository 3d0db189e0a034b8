#pragma once

// The records of the daily-login calendar as the game's service sends them. Every key is
// optional: an absent key, or one of another JSON type, leaves its field at 0, false or empty.

#include "core/CVector.h"

namespace Json
{
class CJsonNode;
}

// One prize of the calendar: an item type and amount, or a mystery-prize set.
class AppDailyPrizeDto
{
public:
    int GetDay() const { return mDay; }
    long long GetItemType() const { return mItemType; }
    int GetAmount() const { return mAmount; }
    // 0 for an ordinary prize.
    int GetMysteryPrizeId() const { return mMysteryPrizeId; }

    // "day", "itemType", "amount", "mysteryPrizeId".
    void FromJsonObject(const Json::CJsonNode* object);

private:
    int mDay = 0;
    long long mItemType = 0;
    int mAmount = 0;
    int mMysteryPrizeId = 0;
};

class AppDailyLoginCalendarDto
{
public:
    void Initialize(int id, const CVector<AppDailyPrizeDto>& dailyPrizes);
    int GetId() const { return mId; }
    const CVector<AppDailyPrizeDto>& GetDailyPrizes() const { return mDailyPrizes; }

    // "id", "dailyPrizes".
    void FromJsonObject(const Json::CJsonNode* object);

private:
    int mId = 0;
    CVector<AppDailyPrizeDto> mDailyPrizes;
};

// The player's login as the service registered it.
class AppDailyLoginDto
{
public:
    void Initialize(long long startTimestamp, long long lastTimestamp, int counter, int calendarId,
                    const CVector<long long>& boosters, bool isFirstTime, bool isFirstTimeToday);
    long long GetStartTimestamp() const { return mStartTimestamp; }
    long long GetLastTimestamp() const { return mLastTimestamp; }
    int GetCounter() const { return mCounter; }
    // Below 1: no calendar.
    int GetCalendarID() const { return mCalendarId; }
    const CVector<long long>& GetBoosters() const { return mBoosters; }
    bool IsIsFirstTime() const { return mIsFirstTime; }
    bool IsIsFirstTimeToday() const { return mIsFirstTimeToday; }

    // "startTimestamp", "lastTimestamp", "counter", "calendarID", "boosters", "isFirstTime",
    // "isFirstTimeToday".
    void FromJsonObject(const Json::CJsonNode* object);

private:
    long long mStartTimestamp = 0;
    long long mLastTimestamp = 0;
    int mCounter = 0;
    int mCalendarId = 0;
    CVector<long long> mBoosters;
    bool mIsFirstTime = false;
    bool mIsFirstTimeToday = false;
};

// One candidate of a mystery-prize set, with its weight in percent.
class AppMysteryPrizeDto
{
public:
    long long GetIt() const { return mItemType; }
    int GetA() const { return mAmount; }
    int GetD() const { return mWeight; }

    // "it", "a", "d".
    void FromJsonObject(const Json::CJsonNode* object);

private:
    long long mItemType = 0;
    int mAmount = 0;
    int mWeight = 0;
};

class AppMysteryPrizesDto
{
public:
    int GetId() const { return mId; }
    const CVector<AppMysteryPrizeDto>& GetPrizes() const { return mPrizes; }

    // "id", "prizes".
    void FromJsonObject(const Json::CJsonNode* object);

private:
    int mId = 0;
    CVector<AppMysteryPrizeDto> mPrizes;
};

class AppMysteryPrizesListDto
{
public:
    void Initialize(const CVector<AppMysteryPrizesDto>& mysteryPrizesDtos);
    const CVector<AppMysteryPrizesDto>& GetMysteryPrizesDtos() const { return mMysteryPrizesDtos; }

    // "mysteryPrizesDtos".
    void FromJsonObject(const Json::CJsonNode* object);

private:
    CVector<AppMysteryPrizesDto> mMysteryPrizesDtos;
};
