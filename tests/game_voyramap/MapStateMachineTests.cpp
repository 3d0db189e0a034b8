/*
 * Drives the map's state machine turn by turn and checks which requests its level, avatar, popup
 * and backend channels accept, and on which turn they are served. Requests go in through
 * QueueActionRequest, DoUpdate advances the machine, and the effects are read from its state, the
 * model, the facade and the recorded messages. The tests play the scene director by calling
 * PopupOpened and PopupClosed, without which the queue waits for a popup it has opened. Tests
 * normally begin with Into, which binds a fresh machine to the shared model; model flags such as
 * mMapVisible are not reset by it.
 */
#include "MapModelScreen.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
using namespace MapModelTests;
using Machine = VoyraMapFiniteStateMachine;
using Engine::Common::GenericParameters;
using Engine::Common::MakeGenericParameter;

// A CString may have no text at all, and building a std::string from null is undefined, so that
// case becomes an empty string.
std::string Text(const CString& text)
{
    return text.GetText() != nullptr ? text.GetText() : "";
}

class MapStateMachineTest : public MapModelScreen
{
protected:
    MapStateMachineTest() : MapModelScreen("voyramap_machine") {}

    Machine& M() { return data->mStateMachine; }
    bool Level(int state) { return M().QueueActionRequest(VOYRAMAP_REQUEST_LEVEL_STATE, state, None()); }
    bool Avatar(int state) { return M().QueueActionRequest(VOYRAMAP_REQUEST_AVATAR_STATE, state, None()); }
    bool Popup(int type, const GenericParameters& params = GenericParameters())
    {
        return M().QueueActionRequest(VOYRAMAP_REQUEST_POPUP, type, params);
    }
    bool Backend(int type) { return M().QueueActionRequest(VOYRAMAP_REQUEST_BACKEND, type, None()); }
    // Calls the machine's update directly, so delays can be checked to the exact turn. The length
    // of a turn matters only where time is measured, as in the wait for a popup that never
    // appears.
    void Turns(int count, float seconds = 1.0f / 60.0f)
    {
        for (int i = 0; i < count; ++i)
        {
            M().DoUpdate(seconds);
        }
    }
    // The popups asked for by the turns so far (delivered by one frame).
    std::vector<int> Served()
    {
        // Messages reach the recorder only with a frame. Clearing it afterwards makes the next
        // call report just the popups opened since this one.
        Tick();
        std::vector<int> states = Opened();
        app->Clear();
        return states;
    }
    // A fresh machine bound to the model, brought into the level state by legal requests.
    void Into(unsigned int state)
    {
        // Replacing the machine drops its queues, delay and count of open popups, so nothing from
        // an earlier state leaks in. The model keeps its values.
        data->mStateMachine = Machine();
        M().DoInitialize(data.get());
        // The index is the state wanted, the entry the requests leading there from 0. State 5, for
        // example, is reached through 2 and 3, and state 4 through 6, because 0 does not lead to
        // them directly.
        const std::vector<std::vector<int>> paths = {{}, {1}, {2}, {2, 3}, {6, 4}, {2, 3, 5}, {6}, {7}};
        for (int step : paths[state])
        {
            // A failed ASSERT leaves only this helper, not the test that called it.
            ASSERT_TRUE(Level(step)) << step;
        }
        ASSERT_EQ(M().GetLevelState(), state);
    }
};

TEST_F(MapStateMachineTest, LevelTransitionsFollowTheirTable)
{
    // Row: the current state; column: the requested state 0 to 8.
    const bool accepted[8][9] = {
        {1, 1, 1, 0, 0, 0, 1, 1, 0}, {1, 1, 0, 0, 0, 0, 0, 1, 0}, {0, 0, 1, 1, 0, 0, 0, 1, 0},
        {0, 0, 0, 1, 0, 1, 0, 1, 0}, {0, 0, 0, 0, 1, 1, 0, 1, 0}, {1, 0, 0, 0, 0, 1, 0, 1, 0},
        {0, 0, 0, 0, 1, 0, 1, 1, 0}, {0, 0, 0, 1, 0, 0, 0, 1, 0},
    };
    for (unsigned int from = 0; from < 8; ++from)
    {
        for (int to = 0; to <= 8; ++to)
        {
            // The state is built anew for each pair, since an accepted request would change the
            // starting point of the next one. That makes 72 pairs, from 8 states to 9 requests.
            Into(from);
            EXPECT_EQ(Level(to), accepted[from][to]) << from << " -> " << to;
            // A refused request has to leave the state untouched. From 3, a request for 5 ends in
            // 5, while a request for 4 stays in 3.
            EXPECT_EQ(M().GetLevelState(), accepted[from][to] ? static_cast<unsigned int>(to) : from)
                << from << " -> " << to;
        }
    }

    // Side effects: 2 blocks the level buttons, 3 locks the map's input, leaving 5 unlocks it; an
    // unchanged state has none.
    Into(0);
    // Delivers and discards what the setup above sent, so that only the sequence below is counted.
    Tick();
    app->Clear();
    own->Clear();
    ASSERT_TRUE(Level(2));
    EXPECT_TRUE(data->mStateMachineBusy);
    ASSERT_TRUE(Level(3));
    ASSERT_TRUE(Level(5));
    // Repeats the current state: it is accepted but must send nothing. The lock comes from
    // entering 3 and the unlock from leaving 5 for 7, hence exactly two messages.
    ASSERT_TRUE(Level(5));
    ASSERT_TRUE(Level(7));
    Tick();
    const auto& locks = app->All<Game::Messages::LockSettingsExit>();
    ASSERT_EQ(locks.size(), 2u);
    EXPECT_TRUE(locks[0].locked);
    EXPECT_FALSE(locks[1].locked);
    ASSERT_EQ(own->Count<Game::Messages::MapScroller::BlockScroll>(), 2);
    EXPECT_FALSE(own->Last<Game::Messages::MapScroller::BlockScroll>().block);

    // Before DoInitialize the level state is unknown and only 0 or 7 leave it.
    Machine fresh;
    EXPECT_EQ(fresh.GetLevelState(), Machine::kNotInitialised);
    EXPECT_FALSE(fresh.QueueActionRequest(VOYRAMAP_REQUEST_LEVEL_STATE, 2, None()));
    // The refused request before this one left the state unknown, so this still tests the step out
    // of the uninitialised state.
    EXPECT_TRUE(fresh.QueueActionRequest(VOYRAMAP_REQUEST_LEVEL_STATE, 0, None()));
}

TEST_F(MapStateMachineTest, AvatarTransitionsFollowTheirTable)
{
    Into(0);
    EXPECT_FALSE(Avatar(3));                 // only from 2
    EXPECT_FALSE(Avatar(2));                 // level state is 0
    EXPECT_FALSE(Avatar(4));
    EXPECT_TRUE(Avatar(1));
    EXPECT_FALSE(Avatar(1));                 // 1 only from 0 or 3
    // Raised by hand to show that the avatar's return to 0 clears it and so frees the level
    // buttons.
    data->mStateMachineBusy = true;
    EXPECT_TRUE(Avatar(0));
    EXPECT_FALSE(data->mStateMachineBusy);
    EXPECT_TRUE(Avatar(0));

    // 2 from level state 5 unlocks the input and idles the level channel in the same call.
    Into(5);
    // Reaching state 5 passed through 3, which locked the input. That message is dropped here, so
    // the single one counted below is the unlock.
    Tick();
    app->Clear();
    EXPECT_TRUE(Avatar(2));
    EXPECT_EQ(M().GetLevelState(), 0u);
    EXPECT_TRUE(Avatar(3));
    EXPECT_TRUE(Avatar(1));
    Tick();
    ASSERT_EQ(app->Count<Game::Messages::LockSettingsExit>(), 1);
    EXPECT_FALSE(app->Last<Game::Messages::LockSettingsExit>().locked);

    Into(6);
    // State 6 also lets the avatar start, but unlike 5 it is kept and not sent back to 0.
    EXPECT_TRUE(Avatar(2));
    EXPECT_EQ(M().GetLevelState(), 6u);
}

TEST_F(MapStateMachineTest, PopupsAreServedByPriorityOnTheFifthTurnAfterTheLastAddition)
{
    Into(0);
    data->mMapVisible = true;
    GenericParameters other;
    other.push_back(MakeGenericParameter<int>(3));
    EXPECT_TRUE(Popup(13));
    EXPECT_TRUE(Popup(2));
    // A type can wait only once, and different parameters do not make it a different request.
    EXPECT_FALSE(Popup(13, other));
    // 17 and -1 lie outside the range of types; 16 is accepted further down.
    EXPECT_FALSE(Popup(17));
    EXPECT_FALSE(Popup(-1));
    ASSERT_EQ(M().GetPopupRequests().size(), 2u);

    Turns(4);
    EXPECT_TRUE(Served().empty());
    Turns(1);
    // Type 2 is served first although 13 was added before it, so the order of arrival does not
    // decide. Later 13 likewise comes before 16.
    EXPECT_EQ(Served(), std::vector<int>{SCENE_LAUNCH_POPUP_DAILY_BONUS});
    EXPECT_TRUE(M().IsWaitingForPopup());
    M().PopupOpened();
    EXPECT_FALSE(M().IsWaitingForPopup());
    Turns(10);
    EXPECT_TRUE(Served().empty()); // the daily bonus is open over the map
    M().PopupClosed();
    // An addition while the delay counts down starts it again.
    Turns(2);
    // Two of the five turns have already passed. Without a fresh start the waiting request would
    // be served on the third of the next four turns; instead it takes five more.
    EXPECT_TRUE(Popup(16));
    Turns(4);
    EXPECT_TRUE(Served().empty());
    Turns(1);
    EXPECT_EQ(Served(), std::vector<int>{SCENE_LAUNCH_POPUP_SALES_CAMPAIGN});
    M().PopupOpened();
    M().PopupClosed();
    Turns(5);
    EXPECT_EQ(Served(), std::vector<int>{SCENE_LAUNCH_POPUP_INTERSTICIAL});
}

TEST_F(MapStateMachineTest, AnOpenPopupHoldsEveryChannelAndClosingNeverGoesBelowZero)
{
    Into(0);
    data->mMapVisible = true;
    M().PopupClosed();
    // If the count fell to -1 here, the PopupOpened that follows would only bring it back to 0 and
    // the open popup would hold nothing.
    EXPECT_EQ(M().GetOpenPopups(), 0);
    M().PopupOpened();
    // A request is still accepted under an open popup and changes the state at once; it is only
    // the serving in the turns that is held back.
    ASSERT_TRUE(Level(1));
    Turns(3);
    EXPECT_EQ(M().GetLevelState(), 1u);
    EXPECT_EQ(Text(M().GetPublishedStateName()), std::string("Level Getting Focus"));
    M().PopupClosed();
    Turns(1);
    EXPECT_EQ(M().GetLevelState(), 0u);
    // The name appears to be a turn behind the state: the level is already idle after the first
    // turn, and "Idle" is published by the second.
    Turns(1);
    EXPECT_EQ(Text(M().GetPublishedStateName()), std::string("Idle"));
}

TEST_F(MapStateMachineTest, OffScreenPopupsWaitWhileLevelAndAvatarRequestsAreServed)
{
    Into(0);
    data->mMapVisible = false;
    ASSERT_TRUE(Popup(10));
    ASSERT_TRUE(Backend(2));
    ASSERT_TRUE(Level(1));
    ASSERT_TRUE(Avatar(1));
    Turns(2);
    EXPECT_EQ(M().GetLevelState(), 0u);
    EXPECT_EQ(M().GetAvatarState(), 0u);
    Turns(20);
    EXPECT_TRUE(Served().empty());
    // The delay does not run down while the map is hidden, so after 20 turns it is still full and
    // the popup needs five more turns once the map is shown.
    EXPECT_EQ(M().GetRequestDelay(), Machine::kRequestDelay);
    EXPECT_EQ(facade.levelData.refreshes, 0); // behind the waiting popup
    EXPECT_EQ(Text(M().GetPublishedStateName()), std::string("Popup Message Center"));

    data->mMapVisible = true;
    Turns(5);
    EXPECT_EQ(Served(), std::vector<int>{SCENE_LAUNCH_POPUP_MESSAGE_CENTER});
    M().PopupOpened();
    M().PopupClosed();
    // Closing the popup does not let the backend request through at once: it waits its own five
    // turns.
    Turns(4);
    EXPECT_EQ(facade.levelData.refreshes, 0);
    Turns(1);
    EXPECT_EQ(facade.levelData.refreshes, 1);
}

TEST_F(MapStateMachineTest, BackendRequestsAreServedOnceEachInTheirOrder)
{
    Into(0);
    EXPECT_TRUE(Backend(0));
    EXPECT_FALSE(Backend(0));
    EXPECT_TRUE(Backend(2));
    EXPECT_FALSE(Backend(4));
    EXPECT_EQ(M().GetBackendRequests().size(), 2u);
    // With nothing delaying it, the first request is served on the very first turn; the one behind
    // it then has to wait.
    Turns(1);
    EXPECT_EQ(M().GetBackendRequests().size(), 1u);
    EXPECT_EQ(M().GetAvatarState(), 1u); // the avatar jumps to its place after the refresh
    // Type 0 was refused while it was waiting and is accepted again now that it has been served.
    // It queues behind type 2, whose refresh is the next thing to happen.
    EXPECT_TRUE(Backend(0));
    Turns(1); // the avatar's teleport is served first
    EXPECT_EQ(M().GetAvatarState(), 0u);
    Turns(4);
    EXPECT_EQ(facade.levelData.refreshes, 0);
    Turns(1);
    EXPECT_EQ(facade.levelData.refreshes, 1);
}

TEST_F(MapStateMachineTest, AStartLevelRequestWithoutItsLevelOpensNothingAtALock)
{
    Into(0);
    data->mMapVisible = true;
    data->mFirstPlay = true;
    data->mAtLock = true;
    ASSERT_TRUE(Popup(6));
    ASSERT_TRUE(Popup(10));
    Turns(5);
    EXPECT_TRUE(Served().empty());
    // Type 6 was used up without opening anything. If the machine waited for a popup here, type 10
    // would be held up; it follows after a normal delay of five turns.
    EXPECT_FALSE(M().IsWaitingForPopup());
    Turns(4);
    EXPECT_TRUE(Served().empty());
    Turns(1);
    EXPECT_EQ(Served(), std::vector<int>{SCENE_LAUNCH_POPUP_MESSAGE_CENTER});

    // With its level it opens that level's popup.
    M().PopupOpened();
    M().PopupClosed();
    GenericParameters level;
    level.push_back(MakeGenericParameter<int>(17));
    ASSERT_TRUE(Popup(6, level));
    Turns(5);
    EXPECT_EQ(Served(), std::vector<int>{SCENE_LAUNCH_POPUP_START_LEVEL});
    EXPECT_EQ(data->mSelectedLevel, 17);
}

TEST_F(MapStateMachineTest, APopupThatNeverAppearsOrDoesNotCountReleasesTheQueue)
{
    Into(0);
    data->mMapVisible = true;
    ASSERT_TRUE(Popup(10));
    ASSERT_TRUE(Popup(11));
    Turns(5);
    EXPECT_EQ(Served(), std::vector<int>{SCENE_LAUNCH_POPUP_MESSAGE_CENTER});
    // The director never shows it: the queue waits two seconds of frame time, then goes on.
    Turns(61, 1.0f / 30.0f);
    EXPECT_FALSE(M().IsWaitingForPopup());
    Turns(5);
    EXPECT_EQ(Served(), std::vector<int>{SCENE_LAUNCH_POPUP_INVITE_FRIENDS});
    M().PopupOpened();
    M().PopupClosed();

    // Without the internet the gold shop is the connection popup, which does not count.
    facade.connection.network.internet = false;
    ASSERT_TRUE(Popup(14));
    ASSERT_TRUE(Popup(16));
    Turns(5);
    EXPECT_EQ(Served(), std::vector<int>{SCENE_LAUNCH_POPUP_CONNECTION_NOT_AVAILABLE});
    // No PopupOpened or PopupClosed follows this popup, and the next request is served after the
    // usual five turns all the same.
    EXPECT_FALSE(M().IsWaitingForPopup());
    Turns(5);
    EXPECT_EQ(Served(), std::vector<int>{SCENE_LAUNCH_POPUP_INTERSTICIAL});
}

TEST_F(MapStateMachineTest, DailyBonusTakesThePrizeAndRefillLivesNeedsAMissingLife)
{
    Into(0);
    data->mMapVisible = true;
    for (const bool prize : {true, false})
    {
        ASSERT_TRUE(Popup(2));
        Turns(5);
        // Served would clear the recorder, but here the message itself is needed for its
        // parameter, so the frame is run by hand.
        Tick();
        ASSERT_EQ(app->Count<Game::Messages::SceneDirector::OpenPopup>(), 1);
        const auto& open = app->Last<Game::Messages::SceneDirector::OpenPopup>();
        EXPECT_EQ(open.popup, SCENE_LAUNCH_POPUP_DAILY_BONUS);
        const auto* without = Engine::Common::GetParameter<bool>(open.parameters, 0);
        ASSERT_NE(without, nullptr);
        // The parameter says that there is no prize. The first round takes the prize and carries
        // false; the second finds none left and carries true, and so consumed stays at 1.
        EXPECT_EQ(without->mValue, !prize);
        app->Clear();
        M().PopupOpened();
        M().PopupClosed();
    }
    EXPECT_EQ(dailyBonus.consumed, 1);

    // Full lives: nothing opens and the queue goes on.
    ASSERT_TRUE(Popup(12));
    Turns(5);
    EXPECT_TRUE(Served().empty());
    EXPECT_FALSE(M().IsWaitingForPopup());
    facade.lives.lives = 2;
    ASSERT_TRUE(Popup(12));
    Turns(5);
    EXPECT_EQ(Served(), std::vector<int>{SCENE_LAUNCH_POPUP_REFILL_LIVES});
}

TEST_F(MapStateMachineTest, EachPendingBoosterGetsItsOwnAnnouncement)
{
    Into(0);
    data->mMapVisible = true;
    data->mBoostersToUnlock = {Game::BoosterConstants::EBooster(7), Game::BoosterConstants::EBooster(8)};
    ASSERT_TRUE(Popup(3));
    std::vector<int> boosters;
    // One request covers both boosters: the first round announces 7, the second 8. The third shows
    // that the request is gone and nothing is announced twice.
    for (int round = 0; round < 3; ++round)
    {
        Turns(5);
        Tick();
        for (const auto& open : app->All<Game::Messages::SceneDirector::OpenPopup>())
        {
            EXPECT_EQ(open.popup, SCENE_LAUNCH_POPUP_UNLOCKED_BOOSTER);
            boosters.push_back(Engine::Common::GetParameter<Game::BoosterConstants::EBooster>(open.parameters, 0)->mValue);
        }
        app->Clear();
        M().PopupOpened();
        M().PopupClosed();
    }
    EXPECT_EQ(boosters, (std::vector<int>{7, 8}));
    EXPECT_TRUE(M().GetPopupRequests().empty());
}

TEST_F(MapStateMachineTest, AWalkThatCannotStartEndsTheAvatarsWaitAtOnce)
{
    Into(5);
    facade.progression.current = 4;
    // Current and target level are both 4, so there is no distance to walk. No animation would
    // ever report its end, and the avatar has to go back to 0 and clear the busy flag by itself.
    data->mCurrentLevel = 4;
    data->mTargetLevel = 4;
    data->mStateMachineBusy = true;
    ASSERT_TRUE(Avatar(2));
    Turns(1);
    EXPECT_EQ(M().GetAvatarState(), 0u);
    EXPECT_FALSE(data->mStateMachineBusy);

    // A real walk waits for the avatar's animation.
    Into(5);
    facade.progression.current = 5;
    // The target is now one above the level 4 set earlier, so there is a way to walk and the
    // avatar goes on to state 3, with the scroller following it.
    data->mTargetLevel = 5;
    ASSERT_TRUE(Avatar(2));
    Turns(1);
    EXPECT_EQ(M().GetAvatarState(), 3u);
    Tick();
    EXPECT_EQ(own->Count<Game::Messages::MapScroller::ScrollFollowEntity>(), 1);
    EXPECT_EQ(own->Last<Game::Messages::MapScroller::ScrollFollowEntity>().entity, data->mPlayerAvatar);
}

TEST_F(MapStateMachineTest, PublishesTheFirstBusyChannelsNameAsATextVariable)
{
    Into(0);
    M().RegisterTweakParameters();
    Tick();
    ASSERT_EQ(app->Count<Game::Messages::VarsTweaker::RegisteredVariable>(), 1);
    const auto registered = app->Last<Game::Messages::VarsTweaker::RegisteredVariable>();
    EXPECT_EQ(Text(registered.name), std::string(Machine::kTweakName));
    EXPECT_EQ(registered.kind, 1);
    // The message holds the text weakly. Locking it proves that the machine keeps it alive and
    // lets the test watch the same string change from turn to turn.
    const auto text = registered.text.lock();
    ASSERT_NE(text, nullptr);
    Turns(1);
    EXPECT_EQ(Text(*text), std::string("Idle"));
    ASSERT_TRUE(Popup(0)); // a request without a name leaves "Idle"
    Turns(1);
    EXPECT_EQ(Text(*text), std::string("Idle"));
    // The nameless popup request is still waiting, but the level channel has a name to show and it
    // is the one published.
    ASSERT_TRUE(Level(2));
    Turns(1);
    EXPECT_EQ(Text(*text), std::string("Level Processing Level Info"));
    Engine::Common::String name;
    M().GetStateName(VOYRAMAP_REQUEST_AVATAR_STATE, name);
    EXPECT_EQ(Text(name), std::string("Avatar Idle"));
    // The first waiting popup has no name, so the string passed in is left as it was, still
    // holding the avatar's state from the call before.
    M().GetPopupRequestName(name);
    EXPECT_EQ(Text(name), std::string("Avatar Idle"));
}
} // namespace
