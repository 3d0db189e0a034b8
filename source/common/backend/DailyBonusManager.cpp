/*
 * Builds the daily bonus calendar from a chain of four backend requests: server time, login
 * registration, calendar, mystery prizes. Refresh starts the chain, each success callback stores
 * its answer and sends the next request, and the last one calls RefreshCalendar to build the
 * visible calendar. A failed request ends the chain in Fail, which chooses the state from the
 * calendar held so far. mState keeps two chains from running at once, since they would share the
 * stored answers.
 */
#include "backend/DailyBonusManager.h"

#include "Orvask/Backend/IConnectionServiceProxy.h"
#include "core/CRand.h"
#include "core/Log.h"
#include "morvane/TimeProvider.h"
#include "tessun/EConnectionState.h"

#include <limits>

namespace
{
// a − b, held at the ends of the range instead of wrapping.
long long SaturatedDifference(long long a, long long b)
{
    long long difference = 0;
    if (__builtin_sub_overflow(a, b, &difference))
    {
        return b < 0 ? std::numeric_limits<long long>::max() : std::numeric_limits<long long>::min();
    }
    return difference;
}
} // namespace

AppTimeApiWrapper::AppTimeApiWrapper(const Morvane::SRpcData& rpcData, const Morvane::SApiInitData& init)
    : mRpcData(rpcData), mApi(init)
{
}

void AppTimeApiWrapper::GetServerTime(Morvane::IAppTimeApiGetServerTimeResponseListener& listener)
{
    mApi.getServerTime(mRpcData, listener);
}

AppDailyLoginApiWrapper::AppDailyLoginApiWrapper(const Morvane::SRpcData& rpcData, const Morvane::SApiInitData& init)
    : mRpcData(rpcData), mApi(init)
{
}

void AppDailyLoginApiWrapper::GetDailyLoginCalendar(int calendarId,
                                                    IAppDailyLoginApiGetDailyLoginCalendarResponseListener& listener)
{
    mApi.getDailyLoginCalendar(mRpcData, calendarId, listener);
}

void AppDailyLoginApiWrapper::GetMysteryPrizes(IAppDailyLoginApiGetMysteryPrizesResponseListener& listener)
{
    mApi.getMysteryPrizes(mRpcData, listener);
}

void AppDailyLoginApiWrapper::RegisterDailyLogin(IAppDailyLoginApiRegisterDailyLoginResponseListener& listener)
{
    mApi.registerDailyLogin(mRpcData, listener);
}

unsigned long DailyBonusManager::HashFunctionForItemType(Morvane::ItemType itemType)
{
    // Going through unsigned int keeps a negative type from being sign-extended: -1 hashes to
    // 4294967295.
    return static_cast<unsigned long>(static_cast<unsigned int>(itemType));
}

DailyBonusManager::DailyBonusManager(Orvask::Backend::IConnectionServiceProxy& connection,
                                     Morvane::ITimeProvider& timeProvider, IAppTimeApiWrapper* timeApi,
                                     IAppDailyLoginApiWrapper* dailyLoginApi)
    : mConnection(connection), mTimeProvider(timeProvider), mTimeApi(timeApi), mDailyLoginApi(dailyLoginApi),
      mItemTypes(&DailyBonusManager::HashFunctionForItemType, 20, true)
{
}

DailyBonusManager::~DailyBonusManager() = default;

void DailyBonusManager::AddItemTypeMapping(Morvane::ItemType itemType, int booster)
{
    // A repeated type replaces its earlier booster. Prizes are translated while the calendar is
    // built, so a mapping added later shows only after the next refresh.
    mItemTypes[itemType] = booster;
}

bool DailyBonusManager::HasAvailableCalendar() const
{
    // A refresh under way keeps the calendar it replaces visible.
    return mState == StateCalendarAvailable || (mState == StateRefreshing && mCalendar.mCalendarId > 0);
}

// force skips only the interval, not the connection check or a refresh under way. StateNoCalendar
// also skips it, so a failed build can be retried at once. The null checks here are what let the
// later callbacks use mDailyLoginApi unchecked.
void DailyBonusManager::Refresh(bool force)
{
    if (mState == StateRefreshing || mTimeApi == nullptr || mDailyLoginApi == nullptr)
    {
        return;
    }
    const long long now = mTimeProvider.GetSecsSince1970();
    const Tessun::EConnectionState connection = mConnection.GetConnectionState();
    if (connection != Tessun::ConnectedSocialNetwork && connection != Tessun::ConnectedWithoutSocialNetwork)
    {
        return;
    }
    // A clock set back also waits: the difference is signed.
    if (SaturatedDifference(now, mLastRefreshTime) <= kRefreshInterval && mState != StateNoCalendar && !force)
    {
        return;
    }
    // State and time are set before the request, so an answer that arrives inside the call is not
    // overwritten. A refresh that fails still counts towards the interval, while one refused above
    // does not.
    mState = StateRefreshing;
    mLastRefreshTime = now;
    mTimeApi->GetServerTime(*this);
}

void DailyBonusManager::Fail()
{
    // The id carries the outcome of earlier refreshes: negative after a failed build, positive for
    // a calendar that stays usable, 0 when the player has none.
    if (mCalendar.mCalendarId < 0)
    {
        mState = StateNoCalendar;
    }
    else if (mCalendar.mCalendarId > 0)
    {
        mState = StateCalendarAvailable;
    }
    else
    {
        mState = StateNoCalendarForThePlayer;
    }
}

void DailyBonusManager::onGetServerTimeSuccess(int, long long time)
{
    // The answer is in milliseconds and is cut to whole seconds, as the day count needs:
    // 1700000000500 becomes 1700000000.
    mServerTime = time / 1000;
    mDailyLoginApi->RegisterDailyLogin(*this);
}

void DailyBonusManager::onGetServerTimeFailed(int, const Morvane::SRpcError&)
{
    Fail();
}

void DailyBonusManager::onRegisterDailyLoginSuccess(int, const AppDailyLoginDto& result)
{
    if (result.GetCalendarID() < 1)
    {
        // The chain ends here. Id 0 makes a later Fail settle on this same state.
        mCalendar.mCalendarId = 0;
        mState = StateNoCalendarForThePlayer;
        return;
    }
    mLogin = result;
    mDailyLoginApi->GetDailyLoginCalendar(result.GetCalendarID(), *this);
}

void DailyBonusManager::onRegisterDailyLoginFailed(int, const Morvane::SRpcError&)
{
    Fail();
}

void DailyBonusManager::onGetDailyLoginCalendarSuccess(int, const AppDailyLoginCalendarDto& result)
{
    // Kept apart from mCalendar, so the old calendar stays intact until the mystery prizes have
    // arrived too.
    mCalendarAnswer.Initialize(result.GetId(), result.GetDailyPrizes());
    mDailyLoginApi->GetMysteryPrizes(*this);
}

void DailyBonusManager::onGetDailyLoginCalendarFailed(int, const Morvane::SRpcError&)
{
    Fail();
}

void DailyBonusManager::onGetMysteryPrizesSuccess(int, const AppMysteryPrizesListDto& result)
{
    mMysteryPrizes.Initialize(result.GetMysteryPrizesDtos());
    // The sets must be stored first, because building the days draws from them.
    RefreshCalendar();
}

void DailyBonusManager::onGetMysteryPrizesFailed(int, const Morvane::SRpcError&)
{
    Fail();
}

void DailyBonusManager::RefreshCalendar()
{
    mCalendar.mCalendarId = mLogin.GetCalendarID();
    mCalendar.mCounter = mLogin.GetCounter();
    // Counts full days since the start, from 0: a start at 1000000 and a server time of 1200000
    // give 200000 / 86400 = 2. A start in the future gives 0. The result is not limited to the
    // length of mDays.
    const long long days = SaturatedDifference(mServerTime, mLogin.GetStartTimestamp()) / 86400;
    mCalendar.mCurrentDay =
        days < 0 ? 0 : static_cast<int>(days > std::numeric_limits<int>::max() ? std::numeric_limits<int>::max() : days);
    mCalendar.mDays.Clear();
    if (!FillDays())
    {
        // The old days are already cleared, so the id must not stay positive, or Fail and
        // HasAvailableCalendar would report a calendar.
        mCalendar.mCalendarId = -1;
        mState = StateNoCalendar;
        return;
    }
    mPrizeAvailable = mLogin.IsIsFirstTime() ? true : mLogin.IsIsFirstTimeToday();
    mState = StateCalendarAvailable;
}

bool DailyBonusManager::FillDays()
{
    const CVector<AppDailyPrizeDto>& prizes = mCalendarAnswer.GetDailyPrizes();
    if (prizes.IsEmpty())
    {
        return false;
    }
    int count = 0;
    for (const AppDailyPrizeDto& prize : prizes)
    {
        // The highest day number sets the size, not the number of prizes: prizes on days 1 and 3
        // make three days, and nothing is added to day 2.
        count = prize.GetDay() > count ? prize.GetDay() : count;
    }
    if (count <= 0)
    {
        return false;
    }
    // A calendar runs for weeks; a day number far beyond any calendar is a damaged answer, which
    // fails the build instead of sizing the calendar by it.
    if (count > kMostDays || !mCalendar.mDays.Resize(count))
    {
        ZV_LOG_WARNING("backend", "daily bonus: a calendar of %d days is refused", count);
        return false;
    }
    for (const AppDailyPrizeDto& prize : prizes)
    {
        // Days run from 1: a prize on day 0 or before has no place in the calendar.
        if (prize.GetDay() < 1)
        {
            ZV_LOG_DEBUG("backend", "daily bonus: a prize on day %d is dropped", prize.GetDay());
            continue;
        }
        // Day 1 is stored at index 0. Several prizes for one day collect in the same entry.
        Day& day = mCalendar.mDays[prize.GetDay() - 1];
        if (prize.GetMysteryPrizeId() != 0)
        {
            day.mIsMystery = true;
            DrawMysteryPrize(prize.GetMysteryPrizeId(), day);
        }
        else
        {
            day.mPrizes.PushBack(Prize{BoosterOf(prize.GetItemType()), prize.GetAmount()});
        }
    }
    return true;
}

// The prize is drawn here, on the device, each time the calendar is built, so a refresh draws
// again. An id that matches no set leaves the day marked as mystery without adding a prize.
void DailyBonusManager::DrawMysteryPrize(int mysteryPrizeId, Day& day) const
{
    for (const AppMysteryPrizesDto& set : mMysteryPrizes.GetMysteryPrizesDtos())
    {
        if (set.GetId() != mysteryPrizeId)
        {
            continue;
        }
        const int roll = CRand::Rand() % 100;
        long long sum = 0;
        bool won = false;
        for (const AppMysteryPrizeDto& prize : set.GetPrizes())
        {
            // Chances add up until they reach the roll. With chances 30 and 50, a roll of 20 takes
            // the first prize and 60 the second, while 90 lies beyond the total of 80 and gives
            // one default item.
            sum += prize.GetD();
            if (sum >= roll)
            {
                day.mPrizes.PushBack(Prize{BoosterOf(prize.GetIt()), prize.GetA()});
                won = true;
                break;
            }
        }
        if (!won)
        {
            day.mPrizes.PushBack(Prize{BoosterOf(mDefaultItemType), 1});
        }
    }
}

int DailyBonusManager::BoosterOf(long long itemType) const
{
    if (const int* booster = mItemTypes.Find(static_cast<Morvane::ItemType>(static_cast<int>(itemType))))
    {
        return *booster;
    }
    // An unmapped type becomes the booster of the default item type, or 1 if that is not mapped
    // either, so a prize is never dropped for its type.
    const int* fallback = mItemTypes.Find(mDefaultItemType);
    return fallback != nullptr ? *fallback : 1;
}
