#pragma once

#include "core/CVector.h"
#include "morvane/ProductTypes.h"

// The daily-login calendar as the level map asks it: whether a calendar is running, whether
// today's prize waits to be collected, taking it, and the calendar the daily-bonus popup shows.
class IDailyBonusManager
{
public:
    struct Prize
    {
        int mBooster = 0; // a Game::BoosterConstants::EBooster value
        int mAmount = 0;
    };

    struct Day
    {
        CVector<Prize> mPrizes;
        bool mIsMystery = false; // the day's prize is drawn from a mystery-prize set
    };

    struct Calendar
    {
        // -1 nothing known yet or the last build failed, 0 the backend has no calendar for the
        // player, above 0 a calendar id.
        int mCalendarId = -1;
        int mCounter = 0;    // the login counter: the day whose prizes are today's, from 1
        int mCurrentDay = 0; // whole days from the calendar's start to the server time, never negative
        CVector<Day> mDays;  // element i is day i + 1
    };

    virtual ~IDailyBonusManager() = default;
    // Sets (or replaces) the booster an item type of the backend's prizes stands for.
    virtual void AddItemTypeMapping(Morvane::ItemType itemType, int booster) = 0;
    // Fetches the calendar again when due (or at once with force).
    virtual void Refresh(bool force) = 0;
    // Changes only at the end of a fetch.
    virtual const Calendar& GetCurrentCalendar() const = 0;
    virtual bool HasAvailableCalendar() const = 0;
    virtual bool PrizeAvailable() const = 0;
    // Marks today's prize as taken.
    virtual void ConsumePrize() = 0;
};
