#pragma once

// The daily-login calendar as the level map asks it: whether a calendar is running, whether
// today's prize waits to be collected, and taking it.
class IDailyBonusManager
{
public:
    virtual ~IDailyBonusManager() = default;
    // Fetches the calendar again when due (or at once with force).
    virtual void Refresh(bool force) = 0;
    virtual bool HasAvailableCalendar() const = 0;
    virtual bool PrizeAvailable() const = 0;
    // Marks today's prize as taken.
    virtual void ConsumePrize() = 0;
};
