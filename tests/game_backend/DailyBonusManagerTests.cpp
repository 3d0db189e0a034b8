/*
 * Tests the daily bonus in two ways. The fixture goes through the singleton and a fake backend:
 * answers are registered by method name, Refresh starts a chain of four calls, and the test pumps
 * until the state leaves refreshing. The mystery draw tests build a manager directly on wrappers
 * that answer inside the call, so the draw follows a known seed. Both share the connection and
 * clock fakes, whose public fields a test can set, and the Login text that holds the calendar's
 * start.
 */
#include "BackendTestUtil.h"
#include "BrantisBackend/Manager/NetworkManager.h"
#include "Orvask/Backend/IConnectionServiceProxy.h"
#include "backend/DailyBonusManager.h"
#include "backend/DailyBonusManagerSingleton.h"
#include "core/CJsonParser.h"
#include "core/CRand.h"
#include "morvane/StateFiles.h"
#include "morvane/TimeProvider.h"
#include "tessun/EConnectionState.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

namespace
{
using TestSupport::SRpcAnswer;

class CNetwork : public BrantisBackend::Manager::INetworkManager
{
public:
    void Update() override {}
    bool InternetConnectionAvailable() const override { return true; }
    void AddListener(BrantisBackend::Manager::INetworkManagerListener*) override {}
    void RemoveListener(BrantisBackend::Manager::INetworkManagerListener*) override {}
};

class CConnection : public Orvask::Backend::IConnectionServiceProxy
{
public:
    Tessun::EConnectionState GetConnectionState() const override { return state; }
    BrantisBackend::Manager::INetworkManager& GetNetworkManager() override { return network; }
    Tessun::EConnectionState state = Tessun::ConnectedWithoutSocialNetwork;
    CNetwork network;
};

class CClock : public Morvane::ITimeProvider
{
public:
    long long GetMs() const override { return seconds * 1000; }
    long long GetSecsSince1970() const override { return seconds; }
    long long seconds = 1700000000;
};

constexpr const char* kServerTime = "1700086400000"; // one day after the calendar's start below

// The start is in seconds while the server time is in milliseconds: 1700086400 - 1700000000 is
// 86400 s, one full day, which the calendar reports as current day 1. A calendar id of 0 stands
// for a player without a calendar.
std::string Login(int calendarId, bool firstTime, bool firstToday)
{
    return R"({"startTimestamp":1700000000,"lastTimestamp":1700086400,"counter":2,"calendarID":)" +
           std::to_string(calendarId) + R"(,"boosters":[],"isFirstTime":)" + (firstTime ? "true" : "false") +
           R"(,"isFirstTimeToday":)" + (firstToday ? "true" : "false") + "}";
}

class DailyBonusManagerTest : public BackendTest::CTrackingTest
{
protected:
    DailyBonusManagerTest()
    {
        Answer("AppTimeApi.getServerTime", kServerTime);
        Answer("AppDailyLoginApi.registerDailyLogin", Login(5, false, true));
        Answer("AppDailyLoginApi.getDailyLoginCalendar",
               R"({"id":5,"dailyPrizes":[{"day":1,"itemType":9105,"amount":2},{"day":2,"itemType":9100,"amount":1},)"
               R"({"day":2,"itemType":9109,"amount":3},{"day":5,"itemType":0,"amount":0,"mysteryPrizeId":4}]})");
        Answer("AppDailyLoginApi.getMysteryPrizes",
               R"({"mysteryPrizesDtos":[{"id":4,"prizes":[{"it":9104,"a":1,"d":30},{"it":9110,"a":2,"d":30},)"
               R"({"it":9113,"a":3,"d":40}]}]})");
        DailyBonusManagerSingleton::SetUp(&mRpc, &mInit, &mConnection, &mClock);
        mManager = DailyBonusManagerSingleton::GetInstance();
    }
    // This body runs before mConnection and mClock are destroyed, so the singleton is torn down
    // while what it was given still exists.
    ~DailyBonusManagerTest() override { DailyBonusManagerSingleton::TearDown(); }

    // A later call for the same method takes over from the earlier one, which lets a test switch a
    // step between failing and answering. The handler holds its own copy of the answer, since it
    // runs after this function has returned.
    void Answer(const char* method, const std::string& result)
    {
        const SRpcAnswer answer = SRpcAnswer::Result(result);
        mBackend.Handle(method, [answer](const TestSupport::SRpcCall&, const Json::CJsonNode&) { return answer; });
    }
    void Fail(const char* method)
    {
        mBackend.Handle(method, [](const TestSupport::SRpcCall&, const Json::CJsonNode&) {
            return SRpcAnswer::Error(-32000, "unavailable");
        });
    }
    int State() const { return static_cast<const DailyBonusManager*>(mManager)->GetState(); }
    bool RefreshAndWait(bool force)
    {
        mManager->Refresh(force);
        return PumpUntil([&] { return State() != DailyBonusManager::StateRefreshing; });
    }
    size_t Calls(const char* method) const { return mBackend.Calls(method).size(); }

    CConnection mConnection;
    CClock mClock;
    IDailyBonusManager* mManager = nullptr;
};
} // namespace

TEST_F(DailyBonusManagerTest, TheChainOfFourCallsBuildsTheCalendarWithItsDaysAndMysteryPrize)
{
    ASSERT_TRUE(DailyBonusManagerSingleton::IsSetUp());
    EXPECT_FALSE(mManager->HasAvailableCalendar());
    EXPECT_EQ(mManager->GetCurrentCalendar().mCalendarId, -1);
    ASSERT_TRUE(RefreshAndWait(false));
    EXPECT_EQ(State(), DailyBonusManager::StateCalendarAvailable);
    EXPECT_TRUE(mManager->HasAvailableCalendar());
    EXPECT_TRUE(mManager->PrizeAvailable());
    const IDailyBonusManager::Calendar& calendar = mManager->GetCurrentCalendar();
    EXPECT_EQ(calendar.mCalendarId, 5);
    EXPECT_EQ(calendar.mCounter, 2);
    EXPECT_EQ(calendar.mCurrentDay, 1);
    // Prizes on days 1, 2 and 5 make five days; 3 and 4 have none.
    ASSERT_EQ(calendar.mDays.GetSize(), 5);
    ASSERT_EQ(calendar.mDays[0].mPrizes.GetSize(), 1);
    // Item type 9105 becomes booster 7 through a mapping that comes with the singleton's set-up; a
    // manager built directly, as in the draw tests, has its mappings added by the test.
    EXPECT_EQ(calendar.mDays[0].mPrizes[0].mBooster, 7);
    EXPECT_EQ(calendar.mDays[0].mPrizes[0].mAmount, 2);
    // An item type without a mapping (9100) stands for booster 1; several prizes share a day.
    ASSERT_EQ(calendar.mDays[1].mPrizes.GetSize(), 2);
    EXPECT_EQ(calendar.mDays[1].mPrizes[0].mBooster, 1);
    EXPECT_EQ(calendar.mDays[1].mPrizes[1].mBooster, 8);
    EXPECT_TRUE(calendar.mDays[2].mPrizes.IsEmpty());
    EXPECT_TRUE(calendar.mDays[3].mPrizes.IsEmpty());
    EXPECT_TRUE(calendar.mDays[4].mIsMystery);
    ASSERT_EQ(calendar.mDays[4].mPrizes.GetSize(), 1);
    // One of the mystery set's prizes, with its own amount (the draw's table is tested below).
    const IDailyBonusManager::Prize drawn = calendar.mDays[4].mPrizes[0];
    EXPECT_TRUE((drawn.mBooster == 0 && drawn.mAmount == 1) || (drawn.mBooster == 6 && drawn.mAmount == 2) ||
                (drawn.mBooster == 9 && drawn.mAmount == 3))
        << drawn.mBooster << " x" << drawn.mAmount;
    // The id from the login answer is what the calendar is asked for, so the login has to come
    // before it in the chain.
    EXPECT_EQ(mBackend.Calls("AppDailyLoginApi.getDailyLoginCalendar")[0].paramsJson, "[5]");

    mManager->ConsumePrize();
    EXPECT_FALSE(mManager->PrizeAvailable());
    EXPECT_TRUE(mManager->HasAvailableCalendar());
}

TEST_F(DailyBonusManagerTest, RefreshesWaitHalfAnHourUnlessForcedAndNeverRunOfflineOrTwice)
{
    // Offline nothing is asked, even when forced.
    mConnection.state = Tessun::Disconnected;
    // The refused attempt must not start the half-hour wait: the unforced refresh below comes at
    // the same clock time and is expected to run.
    mManager->Refresh(true);
    EXPECT_EQ(State(), DailyBonusManager::StateNoCalendar);
    mConnection.state = Tessun::ConnectedSocialNetwork;

    // A second refresh while the chain runs asks nothing more, also when forced.
    mManager->Refresh(false);
    mManager->Refresh(true);
    ASSERT_TRUE(PumpUntil([&] { return State() != DailyBonusManager::StateRefreshing; }));
    EXPECT_EQ(Calls("AppTimeApi.getServerTime"), 1u);

    // At exactly 1800 s the wait still holds. A refresh that starts sets the state to refreshing
    // before Refresh returns, so a state still at available shows that nothing was asked.
    mClock.seconds += 1800;
    mManager->Refresh(false);
    EXPECT_EQ(State(), DailyBonusManager::StateCalendarAvailable);
    // A clock set back waits as well.
    mClock.seconds -= 7200;
    mManager->Refresh(false);
    EXPECT_EQ(State(), DailyBonusManager::StateCalendarAvailable);
    // Taken together the clock is now 1800 - 7200 + 7201 = 1801 s past the last refresh, the first
    // second at which an unforced one runs.
    mClock.seconds += 7200 + 1;
    // While the refresh of a known calendar runs, the calendar stays available.
    mManager->Refresh(false);
    EXPECT_EQ(State(), DailyBonusManager::StateRefreshing);
    EXPECT_TRUE(mManager->HasAvailableCalendar());
    ASSERT_TRUE(PumpUntil([&] { return State() != DailyBonusManager::StateRefreshing; }));
    EXPECT_EQ(Calls("AppTimeApi.getServerTime"), 2u);
    ASSERT_TRUE(RefreshAndWait(true));
    EXPECT_EQ(Calls("AppTimeApi.getServerTime"), 3u);
}

TEST_F(DailyBonusManagerTest, FailuresFallBackAndKeepTheCalendarTheyHad)
{
    // A failure before any calendar: no calendar, and the next refresh runs at once.
    Fail("AppDailyLoginApi.getMysteryPrizes");
    ASSERT_TRUE(RefreshAndWait(false));
    EXPECT_EQ(State(), DailyBonusManager::StateNoCalendar);
    EXPECT_EQ(mManager->GetCurrentCalendar().mCalendarId, -1);

    Answer("AppDailyLoginApi.getMysteryPrizes", R"({"mysteryPrizesDtos":[]})");
    ASSERT_TRUE(RefreshAndWait(false));
    ASSERT_EQ(State(), DailyBonusManager::StateCalendarAvailable);
    // A set named by no prize set: the day is a mystery without a prize.
    EXPECT_TRUE(mManager->GetCurrentCalendar().mDays[4].mIsMystery);
    EXPECT_TRUE(mManager->GetCurrentCalendar().mDays[4].mPrizes.IsEmpty());

    // A failure with a calendar known keeps it available, unchanged.
    Fail("AppTimeApi.getServerTime");
    // Forced because the clock has not moved since the last success, so the half-hour wait would
    // hold back an unforced refresh. A failure goes back to the state held before the refresh:
    // available here, no calendar in the first case above, no calendar for the player in the last
    // one below.
    ASSERT_TRUE(RefreshAndWait(true));
    EXPECT_EQ(State(), DailyBonusManager::StateCalendarAvailable);
    EXPECT_EQ(mManager->GetCurrentCalendar().mDays.GetSize(), 5);

    // No calendar for the player hides the bonus; a failure then stays there.
    Answer("AppTimeApi.getServerTime", kServerTime);
    Answer("AppDailyLoginApi.registerDailyLogin", Login(0, false, false));
    ASSERT_TRUE(RefreshAndWait(true));
    EXPECT_EQ(State(), DailyBonusManager::StateNoCalendarForThePlayer);
    EXPECT_EQ(mManager->GetCurrentCalendar().mCalendarId, 0);
    EXPECT_FALSE(mManager->HasAvailableCalendar());
    Fail("AppDailyLoginApi.registerDailyLogin");
    ASSERT_TRUE(RefreshAndWait(true));
    EXPECT_EQ(State(), DailyBonusManager::StateNoCalendarForThePlayer);
}

// The list of days reaches up to the highest day number, so a highest day of 0 leaves nothing to
// build, and one of 2000000000 is refused rather than given that many entries. A day of -3 beside
// a day 2 loses just its own prize.
TEST_F(DailyBonusManagerTest, DamagedOrOddCalendarsFailTheBuildOrDropWhatHasNoPlace)
{
    struct SCase
    {
        const char* name;
        std::string calendar;
        int state;
        int days;
    };
    // The rows run on one manager, whose state carries over from row to row. Those that expect no
    // calendar come before the one that builds a calendar, so they start with none to fall back
    // on.
    const std::vector<SCase> cases = {
        {"no prizes", R"({"id":5,"dailyPrizes":[]})", DailyBonusManager::StateNoCalendar, 0},
        {"only day 0", R"({"id":5,"dailyPrizes":[{"day":0,"itemType":9105,"amount":1}]})",
         DailyBonusManager::StateNoCalendar, 0},
        {"a day far beyond any calendar", R"({"id":5,"dailyPrizes":[{"day":2000000000,"itemType":9105,"amount":1}]})",
         DailyBonusManager::StateNoCalendar, 0},
        {"a prize before day 1 dropped",
         R"({"id":5,"dailyPrizes":[{"day":-3,"itemType":9105,"amount":1},{"day":2,"itemType":9105,"amount":1}]})",
         DailyBonusManager::StateCalendarAvailable, 2},
    };
    for (const SCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        Answer("AppDailyLoginApi.getDailyLoginCalendar", c.calendar);
        ASSERT_TRUE(RefreshAndWait(true));
        EXPECT_EQ(State(), c.state);
        if (c.state == DailyBonusManager::StateCalendarAvailable)
        {
            EXPECT_EQ(mManager->GetCurrentCalendar().mDays.GetSize(), c.days);
            // Day numbers start at 1 and the index at 0, so the prize of day 2 sits at index 1 and
            // the entry checked here is the empty day 1.
            EXPECT_EQ(mManager->GetCurrentCalendar().mDays[0].mPrizes.GetSize(), 0);
        }
        else
        {
            EXPECT_EQ(mManager->GetCurrentCalendar().mCalendarId, -1);
        }
    }
}

namespace
{
template <typename T> T FromJson(const std::string& json)
{
    Json::CJsonParser parser;
    const Json::CJsonNode* root =
        Morvane::StateFiles::ParseJson(json.c_str(), static_cast<int>(json.size()), parser);
    T dto;
    dto.FromJsonObject(root);
    return dto;
}

// The backend's answers given at once, so that nothing draws from the generator between the seed
// and the mystery draw.
class CAnswersInPlace : public IAppTimeApiWrapper, public IAppDailyLoginApiWrapper
{
public:
    void GetServerTime(Morvane::IAppTimeApiGetServerTimeResponseListener& listener) override
    {
        // The listener is called before this returns, so the requests that follow nest inside it
        // and the chain is finished when Refresh comes back, with no pumping.
        listener.onGetServerTimeSuccess(1, serverMs);
    }
    void GetDailyLoginCalendar(int, IAppDailyLoginApiGetDailyLoginCalendarResponseListener& listener) override
    {
        listener.onGetDailyLoginCalendarSuccess(2, calendar);
    }
    void GetMysteryPrizes(IAppDailyLoginApiGetMysteryPrizesResponseListener& listener) override
    {
        listener.onGetMysteryPrizesSuccess(3, sets);
    }
    void RegisterDailyLogin(IAppDailyLoginApiRegisterDailyLoginResponseListener& listener) override
    {
        listener.onRegisterDailyLoginSuccess(4, login);
    }
    long long serverMs = 1700086400000LL;
    AppDailyLoginDto login = FromJson<AppDailyLoginDto>(Login(7, false, false));
    // The one day names prize set 4, so the sets a test supplies need that id to be drawn from.
    AppDailyLoginCalendarDto calendar = FromJson<AppDailyLoginCalendarDto>(
        R"({"id":7,"dailyPrizes":[{"day":1,"itemType":0,"amount":0,"mysteryPrizeId":4}]})");
    AppMysteryPrizesListDto sets;
};

// The first roll the generator gives after a seed.
int FirstRoll(unsigned int seed)
{
    // The expected prizes hold as long as CRand::Seed and std::srand start the same sequence and
    // the manager's draw takes the value modulo 100, as here.
    std::srand(seed);
    return std::rand() % 100;
}

// A seed whose first roll lies in [low, high].
unsigned int SeedRolling(int low, int high)
{
    // The seed is searched for and not fixed, since std::rand may give different sequences in
    // different C libraries. The loop has no limit of its own, so the range must overlap 0 to 99.
    for (unsigned int seed = 1;; ++seed)
    {
        const int roll = FirstRoll(seed);
        if (roll >= low && roll <= high)
            return seed;
    }
}
} // namespace

TEST(DailyBonusMysteryDraw, TheRollWalksTheWeightsAndFallsBackToTheDefaultPrize)
{
    struct SCase
    {
        const char* set;
        int low;
        int high;
        int booster;
        int amount;
    };
    const char* const kThirtyThirtyForty =
        R"({"mysteryPrizesDtos":[{"id":4,"prizes":[{"it":9104,"a":1,"d":30},{"it":9110,"a":2,"d":30},)"
        R"({"it":9113,"a":3,"d":40}]}]})";
    const char* const kFifty =
        R"({"mysteryPrizesDtos":[{"id":4,"prizes":[{"it":9104,"a":1,"d":20},{"it":9110,"a":2,"d":30}]}]})";
    // The walk adds up the weights and takes the first prize whose running total is at least the
    // roll. With 30, 30 and 40 the totals are 30, 60 and 100: roll 30 takes the first prize, 31
    // and 60 the second, 61 and 99 the third. With 20 and 30 they end at 50, so 51 and above reach
    // no prize and give booster 1 with amount 1. A weight of 0 is still met by roll 0.
    const std::vector<SCase> cases = {
        {kThirtyThirtyForty, 0, 0, 0, 1},   {kThirtyThirtyForty, 30, 30, 0, 1},  {kThirtyThirtyForty, 31, 31, 6, 2},
        {kThirtyThirtyForty, 60, 60, 6, 2}, {kThirtyThirtyForty, 61, 61, 9, 3},  {kThirtyThirtyForty, 99, 99, 9, 3},
        {kFifty, 50, 50, 6, 2},             {kFifty, 51, 99, 1, 1},
        // An empty set, or one of weight 0, still gives something: the first prize on roll 0.
        {R"({"mysteryPrizesDtos":[{"id":4,"prizes":[]}]})", 0, 99, 1, 1},
        {R"({"mysteryPrizesDtos":[{"id":4,"prizes":[{"it":9110,"a":5,"d":0}]}]})", 0, 0, 6, 5},
    };
    for (const SCase& c : cases)
    {
        const unsigned int seed = SeedRolling(c.low, c.high);
        SCOPED_TRACE(std::string(c.set) + " roll " + std::to_string(FirstRoll(seed)));
        CAnswersInPlace answers;
        answers.sets = FromJson<AppMysteryPrizesListDto>(c.set);
        CConnection connection;
        CClock clock;
        // A new manager for each row has no calendar and no wait left from the row before. The
        // answers are passed twice because the one object serves as both API wrappers.
        DailyBonusManager manager(connection, clock, &answers, &answers);
        for (int itemType : {9103, 9104, 9110, 9113})
        {
            manager.AddItemTypeMapping(static_cast<Morvane::ItemType>(itemType),
                                       itemType == 9103 ? 1 : (itemType == 9104 ? 0 : (itemType == 9110 ? 6 : 9)));
        }
        // Seeded right before the refresh: FirstRoll has already taken a roll while the seed was
        // searched for and traced, and the draw has to get the first one after the seed.
        CRand::Seed(seed);
        manager.Refresh(false);
        ASSERT_EQ(manager.GetState(), DailyBonusManager::StateCalendarAvailable);
        const IDailyBonusManager::Calendar& calendar = manager.GetCurrentCalendar();
        ASSERT_EQ(calendar.mDays.GetSize(), 1);
        ASSERT_EQ(calendar.mDays[0].mPrizes.GetSize(), 1);
        EXPECT_EQ(calendar.mDays[0].mPrizes[0].mBooster, c.booster);
        EXPECT_EQ(calendar.mDays[0].mPrizes[0].mAmount, c.amount);
        // Neither first time nor first today: the calendar shows, no prize waits.
        EXPECT_FALSE(manager.PrizeAvailable());
    }
}

TEST(DailyBonusMysteryDraw, AStartLaterThanTheServerTimeIsDayZero)
{
    CAnswersInPlace answers;
    answers.sets = FromJson<AppMysteryPrizesListDto>(R"({"mysteryPrizesDtos":[]})");
    // 1600000000 s lies 100000000 s before the calendar's start, so the elapsed time is negative;
    // the day stops at 0 and the calendar is still available.
    answers.serverMs = 1600000000000LL;
    CConnection connection;
    CClock clock;
    DailyBonusManager manager(connection, clock, &answers, &answers);
    manager.Refresh(false);
    ASSERT_EQ(manager.GetState(), DailyBonusManager::StateCalendarAvailable);
    EXPECT_EQ(manager.GetCurrentCalendar().mCurrentDay, 0);
}
