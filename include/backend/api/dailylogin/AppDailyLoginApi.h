/*
 * Declares the client side of the daily-login calls, whose answers lead from one to the next. The
 * record from registerDailyLogin carries a calendar id, which getDailyLoginCalendar takes; a prize
 * in that calendar may name a mystery-prize set, to be looked up among the sets from
 * getMysteryPrizes. The call data is passed in anew each time, while the object keeps the init
 * data and one JSON listener per method.
 */
#pragma once

// The game's daily-login service: registering today's login, the prize calendar and the
// mystery-prize sets. The service also knows three methods the game never sends (the login
// counter, the unclaimed bonus and its redemption); their answers are understood all the same.

#include "backend/api/dailylogin/AppDailyLoginDtos.h"
#include "morvane/ResultResponseListener.h"

// The first two arguments reappear in the listener type names below, so a rename here must be made
// there too. A result type with a bare comma, such as a two-parameter template, would be split by
// the preprocessor into further arguments.
ZV_MORVANE_RESULT_METHOD(AppDailyLoginApi, RegisterDailyLogin, AppDailyLoginDto)
ZV_MORVANE_RESULT_METHOD(AppDailyLoginApi, GetDailyLoginCalendar, AppDailyLoginCalendarDto)
ZV_MORVANE_RESULT_METHOD(AppDailyLoginApi, GetMysteryPrizes, AppMysteryPrizesListDto)
ZV_MORVANE_RESULT_METHOD(AppDailyLoginApi, GetDailyLoginCounter, AppDailyLoginDto)
ZV_MORVANE_RESULT_METHOD(AppDailyLoginApi, GetUnclaimedBonus, CVector<AppDailyPrizeDto>)
ZV_MORVANE_RESULT_METHOD(AppDailyLoginApi, RedeemUnclaimedBonus, CVector<AppDailyPrizeDto>)

class AppDailyLoginApi
{
public:
    explicit AppDailyLoginApi(const Morvane::SApiInitData& init);
    ~AppDailyLoginApi();
    AppDailyLoginApi(const AppDailyLoginApi&) = delete;
    AppDailyLoginApi& operator=(const AppDailyLoginApi&) = delete;

    // "AppDailyLoginApi.registerDailyLogin", no parameters.
    int registerDailyLogin(const Morvane::SRpcData& rpc, IAppDailyLoginApiRegisterDailyLoginResponseListener& listener);
    int registerDailyLogin(const Morvane::SRpcData& rpc, Morvane::ITrackingLog::EPriority priority,
                           IAppDailyLoginApiRegisterDailyLoginResponseListener* listener);
    // "AppDailyLoginApi.getDailyLoginCalendar"(calendarId).
    int getDailyLoginCalendar(const Morvane::SRpcData& rpc, int calendarId,
                              IAppDailyLoginApiGetDailyLoginCalendarResponseListener& listener);
    // The id comes from the login record, where a value below 1 means there is no calendar to ask
    // for.
    int getDailyLoginCalendar(const Morvane::SRpcData& rpc, int calendarId, Morvane::ITrackingLog::EPriority priority,
                              IAppDailyLoginApiGetDailyLoginCalendarResponseListener* listener);
    // "AppDailyLoginApi.getMysteryPrizes", no parameters.
    int getMysteryPrizes(const Morvane::SRpcData& rpc, IAppDailyLoginApiGetMysteryPrizesResponseListener& listener);
    int getMysteryPrizes(const Morvane::SRpcData& rpc, Morvane::ITrackingLog::EPriority priority,
                         IAppDailyLoginApiGetMysteryPrizesResponseListener* listener);

private:
    Morvane::SApiInitData mInit;
    AppDailyLoginApiRegisterDailyLoginJsonResponseListener* mRegisterDailyLoginListener;
    AppDailyLoginApiGetDailyLoginCalendarJsonResponseListener* mGetDailyLoginCalendarListener;
    AppDailyLoginApiGetMysteryPrizesJsonResponseListener* mGetMysteryPrizesListener;
    // This listener and the next two belong to methods without a sending function here; their
    // types depend on the last three macro lines above.
    AppDailyLoginApiGetDailyLoginCounterJsonResponseListener* mGetDailyLoginCounterListener;
    AppDailyLoginApiGetUnclaimedBonusJsonResponseListener* mGetUnclaimedBonusListener;
    AppDailyLoginApiRedeemUnclaimedBonusJsonResponseListener* mRedeemUnclaimedBonusListener;
};
