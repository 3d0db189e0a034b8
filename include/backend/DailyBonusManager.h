#pragma once

// The daily bonus: registers the player's login with the game's daily-login service, fetches the
// calendar the answer names and the mystery-prize sets, and builds the calendar of prizes. Nothing
// of it is kept on disk; every start fetches again.

#include "backend/IDailyBonusManager.h"
#include "backend/api/dailylogin/AppDailyLoginApi.h"
#include "core/CHashMap.h"
#include "morvane/AppTimeApi.h"

#include <memory>

namespace Morvane
{
struct SApiInitData;
struct SRpcData;
class ITimeProvider;
} // namespace Morvane
namespace Orvask::Backend
{
class IConnectionServiceProxy;
}

// The backend's clock, as the manager asks it.
class IAppTimeApiWrapper
{
public:
    virtual ~IAppTimeApiWrapper() = default;
    virtual void GetServerTime(Morvane::IAppTimeApiGetServerTimeResponseListener& listener) = 0;
};

// The daily-login service, as the manager asks it.
class IAppDailyLoginApiWrapper
{
public:
    virtual ~IAppDailyLoginApiWrapper() = default;
    virtual void GetDailyLoginCalendar(int calendarId, IAppDailyLoginApiGetDailyLoginCalendarResponseListener& listener) = 0;
    virtual void GetMysteryPrizes(IAppDailyLoginApiGetMysteryPrizesResponseListener& listener) = 0;
    virtual void RegisterDailyLogin(IAppDailyLoginApiRegisterDailyLoginResponseListener& listener) = 0;
};

// Both wrappers send with the backend client's live call records, so every call carries the
// current session; each owns its generated client.
class AppTimeApiWrapper : public IAppTimeApiWrapper
{
public:
    AppTimeApiWrapper(const Morvane::SRpcData& rpcData, const Morvane::SApiInitData& init);
    void GetServerTime(Morvane::IAppTimeApiGetServerTimeResponseListener& listener) override;

private:
    const Morvane::SRpcData& mRpcData;
    Morvane::AppTimeApi mApi;
};

class AppDailyLoginApiWrapper : public IAppDailyLoginApiWrapper
{
public:
    AppDailyLoginApiWrapper(const Morvane::SRpcData& rpcData, const Morvane::SApiInitData& init);
    void GetDailyLoginCalendar(int calendarId, IAppDailyLoginApiGetDailyLoginCalendarResponseListener& listener) override;
    void GetMysteryPrizes(IAppDailyLoginApiGetMysteryPrizesResponseListener& listener) override;
    void RegisterDailyLogin(IAppDailyLoginApiRegisterDailyLoginResponseListener& listener) override;

private:
    const Morvane::SRpcData& mRpcData;
    AppDailyLoginApi mApi;
};

class DailyBonusManager : public IDailyBonusManager,
                          public Morvane::IAppTimeApiGetServerTimeResponseListener,
                          public IAppDailyLoginApiRegisterDailyLoginResponseListener,
                          public IAppDailyLoginApiGetDailyLoginCalendarResponseListener,
                          public IAppDailyLoginApiGetMysteryPrizesResponseListener
{
public:
    // The item type whose booster stands in for an item type without a mapping.
    static constexpr Morvane::ItemType kDefaultItemType = static_cast<Morvane::ItemType>(9103);
    // How long a fetched calendar is good for, in seconds.
    static constexpr long long kRefreshInterval = 1800;
    // The longest calendar that is built.
    static constexpr int kMostDays = 1000;

    enum EState : int
    {
        StateNoCalendar = 0,
        StateRefreshing = 1,
        StateNoCalendarForThePlayer = 2,
        StateCalendarAvailable = 3,
    };

    // The wrappers are not owned.
    DailyBonusManager(Orvask::Backend::IConnectionServiceProxy& connection, Morvane::ITimeProvider& timeProvider,
                      IAppTimeApiWrapper* timeApi, IAppDailyLoginApiWrapper* dailyLoginApi);
    ~DailyBonusManager() override;

    void AddItemTypeMapping(Morvane::ItemType itemType, int booster) override;
    void Refresh(bool force) override;
    const Calendar& GetCurrentCalendar() const override { return mCalendar; }
    bool HasAvailableCalendar() const override;
    bool PrizeAvailable() const override { return mPrizeAvailable; }
    void ConsumePrize() override { mPrizeAvailable = false; }

    void onGetServerTimeSuccess(int requestId, long long time) override;
    void onGetServerTimeFailed(int requestId, const Morvane::SRpcError& error) override;
    void onRegisterDailyLoginSuccess(int requestId, const AppDailyLoginDto& result) override;
    void onRegisterDailyLoginFailed(int requestId, const Morvane::SRpcError& error) override;
    void onGetDailyLoginCalendarSuccess(int requestId, const AppDailyLoginCalendarDto& result) override;
    void onGetDailyLoginCalendarFailed(int requestId, const Morvane::SRpcError& error) override;
    void onGetMysteryPrizesSuccess(int requestId, const AppMysteryPrizesListDto& result) override;
    void onGetMysteryPrizesFailed(int requestId, const Morvane::SRpcError& error) override;

    int GetState() const { return mState; }
    static unsigned long HashFunctionForItemType(Morvane::ItemType itemType);

private:
    void Fail();
    void RefreshCalendar();
    bool FillDays();
    void DrawMysteryPrize(int mysteryPrizeId, Day& day) const;
    int BoosterOf(long long itemType) const;

    Orvask::Backend::IConnectionServiceProxy& mConnection;
    Morvane::ITimeProvider& mTimeProvider;
    IAppTimeApiWrapper* mTimeApi;
    IAppDailyLoginApiWrapper* mDailyLoginApi;
    long long mLastRefreshTime = 0;
    long long mServerTime = 0;
    AppDailyLoginDto mLogin;
    AppDailyLoginCalendarDto mCalendarAnswer;
    AppMysteryPrizesListDto mMysteryPrizes;
    CHashMap<Morvane::ItemType, int> mItemTypes;
    Morvane::ItemType mDefaultItemType = kDefaultItemType;
    Calendar mCalendar;
    int mState = StateNoCalendar;
    bool mPrizeAvailable = false;
};
