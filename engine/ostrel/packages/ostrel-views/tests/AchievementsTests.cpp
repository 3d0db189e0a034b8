/*
 * Checks how achievements and a user's progress are joined, first in a single CAchievement view
 * and then in the model that fetches both. The view tests run a table of task counts and start
 * times against a fixed time. The model test plays the manager's part by hand: it calls the
 * listener methods in the order of a fetch and looks at the recorded calls, the number of updates
 * and finally the JSON. Time comes from sNow, so age and expiry do not depend on the real clock.
 */
#include "Ostrel/Achievements.h"
#include "ScriptedAchievements.h"

#include "core/CJsonEncoder.h"
#include "core/CJsonNode.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using Ostrel::CAchievement;

using OstrelTest::CScriptedManager;

namespace
{
constexpr Morvane::VelkApp kApp = 3;
constexpr Tessun::GameTriggerType kTriggerA = 11;
constexpr Tessun::GameTriggerType kTriggerB = 12;

// Counts the update notices only; whether an update succeeded and the answers to a start are
// dropped.
class CUpdates : public Ostrel::IAchievementModelListener
{
public:
    void OnAchievementsUpdated(bool) override { ++updates; }
    void OnAchievementStartResponse(bool, const long long&) override {}
    int updates = 0;
};

// The model is given the address of Now(), which takes no arguments, so the time it reads has to
// live outside the tests.
long long sNow = 1000000;
long long Now()
{
    return sNow;
}

// Both triggers get an entry even when their count is 0, which differs from a view that has no
// data at all. A start of 0 stands for an achievement without a start time of its own.
Tessun::CAchievementData Data(long long id, int countA, int countB, long long start = 0)
{
    Tessun::CAchievementData data(id, start);
    data.GetOrCreateTaskData(kTriggerA).count = countA;
    data.GetOrCreateTaskData(kTriggerB).count = countB;
    return data;
}

// The amounts 10 and 4 are the divisors behind the percentages expected below: counts of 5 and 4
// give 50 and 100, so 75 overall.
Tessun::CAchievement TwoTasks(long long id, int type, long long from, long long to, int hours)
{
    Tessun::CAchievement achievement(id, "Gem hunter", true, from, to, hours, "https://img.test/a.png", type);
    achievement.AddTask(kApp, kTriggerA, 10);
    achievement.AddTask(kApp, kTriggerB, 4);
    return achievement;
}
} // namespace

TEST(OstrelAchievements, PercentagesAndStatusFollowTheTasksAndTheTime)
{
    const long long now = 1000000;
    struct SCase
    {
        const char* what;
        int type;
        bool withData;
        int countA; // of 10
        int countB; // of 4
        long long start;
        int percentage;
        int status;
    };
    // The percentage is the mean over the tasks, rounded down and not capped: 30 and 25 give 27,
    // and 20 of 10 with 9 of 4 is 200 and 225, so 212. With two hours allowed, a start exactly
    // 7200 seconds ago has already expired. Completion goes before expiry, as the case started
    // nine hours ago shows.
    const SCase cases[] = {
        {"50 and 100 percent, open", 1, true, 5, 4, 0, 75, CAchievement::EStatus_InProgress},
        {"50 and 100 percent, timed and run out", 2, true, 5, 4, now - 2 * 3600, 75,
         CAchievement::EStatus_Expired},
        {"50 and 100 percent, timed and running", 2, true, 5, 4, now - 3600, 75,
         CAchievement::EStatus_InProgress},
        {"100 and 100 percent", 1, true, 10, 4, 0, 100, CAchievement::EStatus_Completed},
        {"beyond the amounts", 2, true, 20, 9, now - 9 * 3600, 212, CAchievement::EStatus_Completed},
        {"30 and 25 percent: the whole mean", 1, true, 3, 1, 0, 27, CAchievement::EStatus_InProgress},
        {"no data, open", 1, false, 0, 0, 0, 0, CAchievement::EStatus_NotStarted},
    };
    for (const SCase& c : cases)
    {
        // The window of 100 seconds either way is the same in each case, so the timed cases differ
        // only by the user's own start.
        const Tessun::CAchievement achievement = TwoTasks(5, c.type, now - 100, now + 100, 2);
        const Tessun::CAchievementData data = Data(5, c.countA, c.countB, c.start);
        const CAchievement view(&achievement, c.withData ? &data : nullptr);
        EXPECT_EQ(view.GetProgressPercentage(), c.percentage) << c.what;
        EXPECT_EQ(view.GetStatus(now), c.status) << c.what;
    }

    // Time-limited without user data: 0 before its end, 3 from the end on.
    const Tessun::CAchievement timed = TwoTasks(6, 2, now - 100, now + 100, 2);
    const CAchievement noData(&timed, nullptr);
    EXPECT_EQ(noData.GetStatus(now + 99), CAchievement::EStatus_NotStarted);
    EXPECT_EQ(noData.GetStatus(now + 100), CAchievement::EStatus_Expired);
    // The view counts types from 0, so type 2 of the achievement reads as 1 here and type 1
    // appears as 0 in the JSON below.
    EXPECT_EQ(noData.GetType(), 1);
    EXPECT_EQ(noData.GetDurationSeconds(), 7200);
    EXPECT_EQ(noData.GetStartTimeEpoch(), now - 100);
    // Without user data the window's own end counts, not its start plus the duration. With data
    // the user's start takes over, and the end becomes now - 50 + 7200, well past the window.
    EXPECT_EQ(noData.GetEndTimeEpoch(), now + 100);
    const Tessun::CAchievementData started = Data(6, 0, 0, now - 50);
    const CAchievement withStart(&timed, &started);
    EXPECT_EQ(withStart.GetStartTimeEpoch(), now - 50);
    EXPECT_EQ(withStart.GetEndTimeEpoch(), now - 50 + 7200);

    // An empty view and a task without data report zeros.
    const CAchievement empty;
    // With no tasks there is nothing to take a mean of, and the answer must still be 0.
    EXPECT_EQ(empty.GetProgressPercentage(), 0);
    EXPECT_EQ(empty.GetNumberOfTasks(), 0);
    EXPECT_EQ(CAchievement(&timed, nullptr).GetTask(1).GetCurrentAmmount(), 0);
    // Tasks keep the order in which they were added, so index 1 is the one for kTriggerB with an
    // amount of 4.
    EXPECT_EQ(CAchievement(&timed, nullptr).GetTask(1).GetTotalAmmount(), 4);
}

TEST(OstrelAchievements, TheModelCombinesTheAppsAchievementsWithTheUsersData)
{
    CScriptedManager manager;
    manager.achievements.push_back(TwoTasks(5, 1, 0, 0, 0));
    manager.achievements.push_back(TwoTasks(9, 1, 0, 0, 0));
    sNow = 1000000;
    CUpdates updates;
    {
        // The model registers itself with the manager when it is built and leaves when it is
        // destroyed. The inner block ends its life early enough to check that, while manager and
        // updates outlive it.
        Ostrel::CAchievementModel model(&manager, &Now);
        ASSERT_EQ(manager.listener, &model);
        model.AddListener(&updates);
        // If the second registration counted, the first update below would raise the counter to 2.
        model.AddListener(&updates); // once

        // The first fetch is older than any age: a full refresh.
        model.FetchAchievements(42, kApp, 600);
        EXPECT_EQ(manager.calls, (std::vector<std::string>{"sync"}));
        manager.listener->OnAchievementsRefreshed(true);
        EXPECT_EQ(updates.updates, 0); // no user data yet
        manager.listener->OnAchievementDatasRefreshed(true);
        // The listeners hear nothing until the data of the user who was asked for has come as
        // well.
        EXPECT_EQ(manager.calls.back(), "data 42");
        CVector<Tessun::CAchievementData> data;
        data.PushBack(Data(9, 10, 4));
        manager.listener->OnGetAchievmentDataForUserSuccess(41, &data); // another user: ignored
        EXPECT_EQ(updates.updates, 0);
        manager.listener->OnGetAchievmentDataForUserSuccess(42, &data);
        EXPECT_EQ(updates.updates, 1);

        ASSERT_EQ(model.GetNumberOfAchievements(), 2);
        // Data is matched by achievement id and not by position: the only entry has id 9, which is
        // the second achievement.
        EXPECT_FALSE(model.GetAchievement(0).HasData());
        EXPECT_TRUE(model.GetAchievement(1).HasData());
        EXPECT_EQ(model.GetAchievement(1).GetStatus(sNow), CAchievement::EStatus_Completed);
        // An index past the end gives an empty view with id -1.
        EXPECT_EQ(model.GetAchievement(2).GetId(), -1);

        // A fetch within the age for another user asks only for that user's data.
        manager.calls.clear();
        // sNow has not moved, so the achievements are 0 seconds old against an allowed 600 and are
        // not fetched again.
        model.FetchAchievements(43, kApp, 600);
        EXPECT_EQ(manager.calls, (std::vector<std::string>{"data 43"}));
        CVector<Tessun::CAchievementData> other;
        other.PushBack(Data(5, 5, 4));
        manager.listener->OnGetAchievmentDataForUserSuccess(43, &other);
        EXPECT_EQ(updates.updates, 2);
        EXPECT_TRUE(model.GetAchievement(0).HasData());
        EXPECT_FALSE(model.GetAchievement(1).HasData()); // the earlier user's data is not kept
        EXPECT_EQ(model.GetAchievement(0).GetProgressPercentage(), 75);

        // The same user and app again: everything is there, the listeners hear it at once.
        manager.calls.clear();
        model.FetchAchievements(43, kApp, 600);
        EXPECT_TRUE(manager.calls.empty());
        EXPECT_EQ(updates.updates, 3);

        // The JSON of the profile card.
        Json::CJsonNode root(Json::CJsonNode::TYPE_OBJECT);
        Ostrel::CAchievementJson::AchievementListToJson(model, sNow, root);
        const std::string json = Json::CJsonEncoder::Encode(root).GetText();
        // Only a part of the text is searched for, but within it the order of the keys and the
        // escaped slashes count. Status 1 is the one in progress, with 5 of 10 and 4 of 4 making
        // 75 percent.
        EXPECT_NE(
            json.find(
                "\"achievementList\":[{\"id\":5,\"type\":0,\"label\":\"Gem hunter\",\"description\":"
                "\"AchievementDescription: Not implemented\",\"imageUrl\":\"https:\\/\\/img.test\\/a.png\","
                "\"status\":1,\"progressPercentage\":75,\"durationTime\":0,\"startDate\":0,\"endDate\":0,"
                "\"tasks\":[{\"id\":0,\"appId\":3,\"currentAmmount\":5,\"totalAmmount\":10,"
                "\"description\":\"<Not implemented>\"},"),
            std::string::npos)
            << json;
        // App 3 is listed once although both achievements and all four of their tasks belong to
        // it.
        EXPECT_NE(
            json.find(
                "\"userItem\":{\"name\":\"Wren Halloway\",\"imageUrl\":\"images\\/samples\\/avatar.png\"},"
                "\"appList\":[3],\"appItem\":{\"id\":3}"),
            std::string::npos)
            << json;
    }
    EXPECT_EQ(manager.listener, nullptr); // the model left
}
