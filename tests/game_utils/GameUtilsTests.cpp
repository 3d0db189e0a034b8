/*
 * Checks the GameUtils helpers by their return values and by the messages they send. The tracking
 * and popup tests use a headless application: a helper posts, Deliver pumps the queue, and the
 * recorder then holds what arrived, in order. The other tests compare direct calls with expected
 * values. Services sit in process-wide singleton slots, so a test that fills one must empty it
 * again for the tests that expect it absent.
 */
#include "Common/Singleton.h"
#include "Framework/HeadlessApplication.h"
#include "backend/Episode.h"
#include "messagesdefinitions/BackendMessages.h"
#include "messagesdefinitions/SceneDirectorMessages.h"
#include "testsupport/MessageRecorder.h"
#include "utils/GameUtils.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <iterator>
#include <string>
#include <vector>

namespace
{
// Declaration order matters: recorder is built from the message manager of application, so
// application has to be constructed first and destroyed last.
class TrackingTest : public ::testing::Test
{
protected:
    // Updates until nothing is pending rather than once, so a message posted while another is
    // being handled gets delivered too.
    void Deliver()
    {
        Engine::Framework::IMessageManager manager = application.GetMessageManager();
        while (manager.HasPendingMessages())
        {
            manager.Update();
        }
    }
    Engine::Framework::HeadlessApplication application;
    TestSupport::MessageRecorder recorder{application.GetMessageManager()};
};

TEST_F(TrackingTest, SceneTrackingFollowsTheGuiTable)
{
    using namespace Game::Messages::Backend;
    recorder.Watch<TrackGUIShown>("shown");
    recorder.Watch<TrackGUILeft>("left");
    recorder.Watch<TrackGUIInteraction>("interaction");

    struct Row
    {
        int state;
        int gui;
        int leftReason;
        int interaction; // with the value 2
    };
    // Read a row as state, gui, reason, interaction: state 34 must report gui 22, leave with
    // reason 30 and turn the value 2 into 17. The row with gui 26 expects 35, which is 2 + 33, the
    // rule checked again after this loop.
    const Row rows[] = {
        {13, 3, 1, 1},   {17, 4, 1, 1},   {24, 9, 1, 41},  {26, 15, 1, 1},  {27, 14, 1, 1},
        {28, 13, 1, 1},  {34, 22, 30, 17}, {36, 26, 1, 35}, {38, 27, 27, 27}, {39, 28, 27, 27},
        {42, 10, 18, 17}, {50, 34, 1, 1},  {58, 33, 27, 27}, {5, 1, 1, 1},    {61, 1, 1, 1},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.state);
        const ESceneState state = static_cast<ESceneState>(row.state);
        GameUtils::TrackSceneLoad(state);
        GameUtils::TrackSceneLeft(state, false);
        // The flag overrides the table: with true the reason is 2 whatever the row says.
        GameUtils::TrackSceneLeft(state, true);
        GameUtils::TrackSceneInteraction(state, 2);
        Deliver();
        const std::vector<std::string> order = {"shown", "left", "left", "interaction"};
        // Fatal on a mismatch, because the checks below index both left messages and need the
        // others to exist.
        ASSERT_EQ(recorder.Order(), order);
        EXPECT_EQ(recorder.Last<TrackGUIShown>().gui, row.gui);
        EXPECT_EQ(recorder.All<TrackGUILeft>()[0].gui, row.gui);
        EXPECT_EQ(recorder.All<TrackGUILeft>()[0].reason, row.leftReason);
        EXPECT_EQ(recorder.All<TrackGUILeft>()[1].reason, 2); // closed by the player
        EXPECT_EQ(recorder.Last<TrackGUIInteraction>().interaction, row.interaction);
        EXPECT_EQ(recorder.senders, (std::vector<unsigned long>{0, 0, 0, 0}));
        // Otherwise the next row would find these four messages in front of its own.
        recorder.Clear();
    }

    // The gold shop reports the caller's value + 33 for 0 to 5, else 1.
    for (const auto& [value, expected] : std::vector<std::pair<int, int>>{{0, 33}, {5, 38}, {6, 1}, {7, 1}, {-1, 1}})
    {
        // Both ends of the range are covered: 5 gives 5 + 33 = 38 and 6 drops to 1, while -1 gives
        // 1 and not 32.
        GameUtils::TrackSceneInteraction(SCENE_LAUNCH_POPUP_GOLD_SHOP, value);
        Deliver();
        ASSERT_EQ(recorder.Count<TrackGUIInteraction>(), 1);
        EXPECT_EQ(recorder.Last<TrackGUIInteraction>().gui, 26);
        EXPECT_EQ(recorder.Last<TrackGUIInteraction>().interaction, expected) << value;
        recorder.Clear();
    }
}

TEST_F(TrackingTest, PopupClosersAddressTheSceneDirector)
{
    using Game::Messages::SceneDirector::ClosePopup;
    recorder.Watch<ClosePopup>("close");
    Engine::Framework::IEntity none;
    GameUtils::ClosePopup(2u);
    GameUtils::CloseSpecificPopup(none, SCENE_LAUNCH_POPUP_GOLD_SHOP);
    GameUtils::ClosePopupBool(none, true);
    Deliver();
    const std::vector<ClosePopup>& closes = recorder.All<ClosePopup>();
    ASSERT_EQ(closes.size(), 3u);
    EXPECT_EQ(closes[0].count, 2u);
    EXPECT_EQ(closes[0].filter, SCENE_NONE);
    EXPECT_FALSE(closes[0].noReshow);
    EXPECT_EQ(closes[1].count, 1u);
    EXPECT_EQ(closes[1].filter, SCENE_LAUNCH_POPUP_GOLD_SHOP);
    EXPECT_TRUE(closes[2].noReshow);
    EXPECT_EQ(closes[2].count, 1u);
}

TEST(GameUtilsTest, PopupsOverTheLevelMap)
{
    const int over[] = {26, 27, 28, 29, 30, 31, 32, 34, 36, 38, 39, 41, 42, 44, 50, 52, 53, 54, 58, 59, 60};
    // Unlisted states are checked as well, so gaps such as 33, 35 and 37 must answer false, and so
    // must -1.
    for (int state = -1; state <= 62; ++state)
    {
        const bool expected = std::find(std::begin(over), std::end(over), state) != std::end(over);
        EXPECT_EQ(GameUtils::IsPopupOverVoyramap(static_cast<ESceneState>(state)), expected) << state;
    }
}

struct TimeCase
{
    long long value;
    bool millis;
    const char* seconds;
    const char* minutes;
    const char* hours;
    const char* days;
};

TEST(GameUtilsTest, TimeUnitsFromSecondsAndMillis)
{
    // 90061 is 86400 + 3600 + 60 + 1, hence one of each unit. 3599999 ms is cut to 3599 s, so it
    // shows 59 minutes and 59 seconds, not an hour. Each unit of a negative duration carries the
    // sign. LLONG_MIN ends in -8 where LLONG_MAX ends in 7, as its magnitude is one greater and
    // does not fit a signed 64-bit value.
    const TimeCase cases[] = {
        {90061, false, "1", "1", "1", "1"},
        {3600000 - 1, true, "59", "59", "0", "0"},
        {-90061, false, "-1", "-1", "-1", "-1"},
        {0, true, "0", "0", "0", "0"},
        // 64-bit durations keep every digit of the days.
        {LLONG_MAX, false, "7", "30", "15", "106751991167300"},
        {LLONG_MIN, false, "-8", "-30", "-15", "-106751991167300"},
        {LLONG_MAX, true, "55", "12", "7", "106751991167"},
        {5000000000LL * 86400, false, "0", "0", "0", "5000000000"},
    };
    for (const TimeCase& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.value << (c.millis ? " ms" : " s"));
        char seconds[GameUtils::kTimeUnitBufferSize];
        char minutes[GameUtils::kTimeUnitBufferSize];
        char hours[GameUtils::kTimeUnitBufferSize];
        char days[GameUtils::kTimeUnitBufferSize];
        if (c.millis)
        {
            GameUtils::FillTimeUnitsFromMillis(c.value, seconds, minutes, hours, days);
        }
        else
        {
            GameUtils::FillTimeUnitsFromSeconds(c.value, seconds, minutes, hours, days);
        }
        EXPECT_STREQ(seconds, c.seconds);
        EXPECT_STREQ(minutes, c.minutes);
        EXPECT_STREQ(hours, c.hours);
        EXPECT_STREQ(days, c.days);
    }

    // A buffer shorter than the number is cut, never overrun.
    char small[4] = {'x', 'x', 'x', 'x'};
    // Units that are not wanted may be null. Four bytes hold three digits and the terminator,
    // which must come from the call because the buffer starts full of x.
    GameUtils::FillTimeUnitsFromSeconds(5000000000LL * 86400, nullptr, nullptr, nullptr, small, sizeof(small));
    EXPECT_STREQ(small, "500");
}

class NumLevels : public Episode::IManager
{
public:
    explicit NumLevels(int count) : mCount(count) {}
    void Update() override {}
    int GetNumLevels() const override { return mCount; }
    bool IsNewEpisodeAvailable() const override { return false; }

private:
    int mCount;
};

TEST(GameUtilsTest, EpisodesAndCollaborationLocks)
{
    const std::pair<int, int> episodes[] = {{-3, 1}, {1, 1}, {10, 1}, {11, 2}, {25, 2}, {26, 3}, {70, 5},
                                            {71, 6}, {90, 6}, {91, 7}, {120, 8}, {131, 9}};
    for (const auto& [level, episode] : episodes)
    {
        EXPECT_EQ(GameUtils::GetEpisodeFromLevel(level), episode) << level;
    }
    // Episodes count from 1: 5 gives 70, which the table above puts in episode 5. 0 gives the same
    // end as the first episode.
    EXPECT_EQ(GameUtils::GetLastLevelFromEpisode(0), 10);
    EXPECT_EQ(GameUtils::GetLastLevelFromEpisode(5), 70);
    EXPECT_EQ(GameUtils::GetLastLevelFromEpisode(6), 90);
    EXPECT_EQ(GameUtils::GetLevelFromCollaborationId(0), 40);
    EXPECT_EQ(GameUtils::GetLevelFromCollaborationId(2), 55);
    EXPECT_EQ(GameUtils::GetNearestLockedLevelCloseToLevel(5, 99), 40);
    // Level 60 is nearer to 55, the level of id 2, yet gets 70: the lookup goes forward, not to
    // the closest lock.
    EXPECT_EQ(GameUtils::GetNearestLockedLevelCloseToLevel(60, 0), 70);
    EXPECT_TRUE(GameUtils::HasLevelAHeader(40));
    EXPECT_FALSE(GameUtils::HasLevelAHeader(41));

    EXPECT_EQ(GameUtils::GetNumLevels(), 0); // no episode manager
    NumLevels levels(120);
    ASSERT_TRUE(Engine::Common::Singleton<Episode::IManager*>::Inject(&levels));
    EXPECT_EQ(GameUtils::GetNumLevels(), 120);
    for (int id = -1; id <= 6; ++id)
    {
        EXPECT_EQ(GameUtils::IsValidCollaborationLockId(id), id >= 1 && id <= 4) << id;
    }
    // Cleared by hand because levels is a local that the singleton must not destroy. A pointer
    // left here would dangle in later tests.
    Engine::Common::Internal::SingletonHolder<Episode::IManager*>::ms_instance = nullptr;
}

TEST(GameUtilsTest, AbsentServicesGiveNeutralAnswers)
{
    EXPECT_EQ(GameUtils::GetMyUserId(), -1);
    EXPECT_FALSE(GameUtils::HasInternetConection());
    EXPECT_FALSE(GameUtils::IsSalesCampaignAvailable());
    EXPECT_FALSE(GameUtils::IsInLevelsABTestGroup());
    EXPECT_STREQ(GameUtils::GetCurrentPlacement(), "");
    // EXPECT_STREQ tells null from empty, so an absent service must still give a real empty
    // string.
    EXPECT_STREQ(GameUtils::GetLocalizedText("any_key").GetText(), "");
    EXPECT_FALSE(GameUtils::IsFirstGameExecution()); // no persistence, no first run reported
}

TEST(GameUtilsTest, FloatsAndCurves)
{
    EXPECT_EQ(GameUtils::Sign(0.0f), 0.0f);
    EXPECT_EQ(GameUtils::Sign(-0.5f), -1.0f);
    EXPECT_EQ(GameUtils::Sign(3.0f), 1.0f);
    // 1.25 and 0.25 are exact in binary, so this shows that a difference equal to the tolerance
    // still counts as equal.
    EXPECT_TRUE(GameUtils::AreEqual(1.0f, 1.25f, 0.25f));
    EXPECT_FALSE(GameUtils::AreEqual(1.0f, 1.3f, 0.25f));
    const Math::CVector3f points[4] = {{0, 0, 7}, {1, 2, 0}, {3, 2, 0}, {4, 0, 0}};
    const Math::CVector3f start = GameUtils::PointOnCubicBezier(points, 0.0f);
    // At 0.5 the weights are 1, 3, 3, 1 over 8: x = (0 + 3 + 9 + 4) / 8 = 2 and y = (6 + 6) / 8 =
    // 1.5. Blending z the same way would give 0.875 instead of 7.
    const Math::CVector3f middle = GameUtils::PointOnCubicBezier(points, 0.5f);
    const Math::CVector3f end = GameUtils::PointOnCubicBezier(points, 1.0f);
    EXPECT_FLOAT_EQ(start.x, 0.0f);
    EXPECT_FLOAT_EQ(middle.x, 2.0f);
    EXPECT_FLOAT_EQ(middle.y, 1.5f);
    EXPECT_FLOAT_EQ(middle.z, 7.0f); // z is that of the first point
    EXPECT_FLOAT_EQ(end.x, 4.0f);
    EXPECT_FLOAT_EQ(end.y, 0.0f);
    // The expected values fit half the size divided by 2, plus 10: 50 / 2 + 10 = 35 and 25 / 2 +
    // 10 = 22.5.
    const Math::CVector3f layout = GameUtils::LayoutToScreen(2.0f, Math::CVector2f(100, 50), {10, 10, 0});
    EXPECT_FLOAT_EQ(layout.x, 35.0f);
    EXPECT_FLOAT_EQ(layout.y, 22.5f);
}
} // namespace
