// The friends' top list of the start-level family (here in the start-level popup, state 28) and its
// rows, over the real scene director, the game's resources and the service fakes: what the friends'
// part shows, the request for the level's list and the rows it builds, the send-life button of a row
// and the popup's send to all, and what is published after a life was given.
#include "StartLevelFamily.h"

#include "Common/NumberFormat.h"
#include "messagesdefinitions/BackendMessages.h"

#include <algorithm>
#include <array>

using namespace PopupTest;
namespace SL = Game::Messages::StartLevelPopup;
namespace Backend = Orvask::Backend::Messages;
using Row = FamilyLogic::UserData;

namespace
{
// Core user id of the player. It lies outside the ids the tests give to friends (1 to 20, 777 and
// the high id), so a row with it can only be the player's own.
constexpr long long kMe = 900;
constexpr int kLevel = 7;

// Plays the outside world for the popup: a signed-in player, a connection that can be switched,
// the backend's top list answer and the end of a life flow. The tests change the service fakes
// directly and then send a message, since the popup and its rows only react when a message or a
// tick reaches them.
class TopListFixture : public StartLevelFamilyFixture
{
protected:
    TopListFixture() : StartLevelFamilyFixture("top_list") {}

    void SetUp() override
    {
        StartLevelFamilyFixture::SetUp();
        // The base SetUp can come back without an app, and a return there does not leave this
        // method, so the uses of app below need their own check.
        if (!app)
        {
            return;
        }
        // The locale is set outside the fixture and would outlast the test, so TearDown clears it
        // again. With it, scores are grouped by commas, as in 4,999,999,999.
        Engine::Common::SetThousandSeparatorLocale("us", "en");
        // Watched from the start, before any popup exists. Published() reads the first record, and
        // the send to all test counts the second to show that forced rows stay silent.
        app->Watch<Game::Messages::Backend::OGPublishLifeGiven>("Publish");
        app->Watch<SL::UserLifeButtonState>("ButtonState");
        services->social.hasMe = true;
        services->social.me.mUserId = kMe;
        // App user ids are kept 1000 above the core ids, for the friends as well (core 11 is app
        // 1011), so an expectation shows which of the two ids was passed on.
        services->social.me.mAppUserId = Morvane::CUserId(kMe + 1000);
        services->social.me.mName = "Me Myself";
        Connect(Tessun::ConnectedSocialNetwork);
    }
    void TearDown() override
    {
        StartLevelFamilyFixture::TearDown();
        Engine::Common::SetThousandSeparatorLocale("", "");
    }

    void Connect(Tessun::EConnectionState state)
    {
        services->connection.state = state;
        // Connectivity follows the login state here. A test that needs a signed-in player without
        // internet sets the internet flag itself afterwards.
        services->connection.internet = state != Tessun::Disconnected;
    }
    FamilyLogic* OpenPopup()
    {
        // The level is written first so that it exists by the time SetLevel names it.
        services->WriteLevel(kLevel, "reachTargetScore", 0, 500);
        FamilyLogic* popup = Open<FamilyLogic>(SCENE_LAUNCH_POPUP_START_LEVEL);
        // A popup that did not open is handed back as null, and each test asserts on that before
        // using it.
        if (popup != nullptr)
        {
            Send(SL::SetLevel{kLevel, 0, 0, true}, 2);
        }
        return popup;
    }
    // The level's top list as the progression service answers it: entries of core user id and score.
    void Answer(const FamilyLogic* popup, std::initializer_list<std::pair<long long, long long>> entries)
    {
        Backend::GetTopList list;
        for (const auto& [user, score] : entries)
        {
            list.topList.mEntries.PushBack(BrantisBackend::Model::TopListEntry{user, score});
        }
        // The answer goes straight to the popup's own entity, the one whose id the request
        // carried. The last argument is the number of frames run afterwards, so the rows are built
        // when the helper returns.
        SendTo(popup->GetOwnerEntity(), list, 3);
    }
    // The popup with these friends (core user ids) in its list, scored 100 per place from the top.
    FamilyLogic* OpenWithFriends(std::initializer_list<long long> friends)
    {
        for (const long long id : friends)
        {
            // The friends have to be known to the social service before the answer arrives,
            // because an entry for an unknown user gets no row.
            services->social.AddFriend(id, true);
        }
        FamilyLogic* popup = OpenPopup();
        if (popup == nullptr)
        {
            return nullptr;
        }
        Backend::GetTopList list;
        // Three friends score 300, 200 and 100, so the rows come in the order in which the ids
        // were passed.
        long long score = 100 * static_cast<long long>(friends.size());
        for (const long long id : friends)
        {
            list.topList.mEntries.PushBack(BrantisBackend::Model::TopListEntry{id, score});
            score -= 100;
        }
        SendTo(popup->GetOwnerEntity(), list, 3);
        return popup;
    }
    // Returns a pointer into the popup's own row list, or null when the user has no row. It is
    // valid only until the rows are rebuilt or removed, so the tests look the row up again after
    // each step instead of keeping it.
    const Row* RowOf(const FamilyLogic* popup, long long user) const
    {
        for (const Row& row : popup->GetRows())
        {
            if (row.userId == user)
            {
                return &row;
            }
        }
        return nullptr;
    }
    // A tap on the row's send-life button, as its button sends it.
    void TapRow(const Row& row, int frames = 2)
    {
        // A button handle that is no longer alive is not asked for its id; 0 is sent in its place.
        SendTo(row.entity, Orvask::Messages::ButtonReleasedMessage{row.button.IsAlive() ? row.button.GetId() : 0},
               frames);
    }
    int RowState(const FamilyLogic* popup, long long user) const
    {
        const Row* row = RowOf(popup, user);
        const TopListUserComponentLogic* logic = row != nullptr ? RowLogic(*row) : nullptr;
        // -1 stands for a missing row or component. Returning 0 would look like GIVE_LIFE_CAN_SEND
        // and let a check pass on a row that is not there.
        return logic != nullptr ? logic->GetState() : -1;
    }
    // Core user ids in the order of publication, counted from the start of the test or from the
    // last app->Clear().
    std::vector<long long> Published() const
    {
        std::vector<long long> ids;
        for (const auto& message : app->All<Game::Messages::Backend::OGPublishLifeGiven>())
        {
            ids.push_back(message.userId);
        }
        return ids;
    }
    // The flow's end as the life proxy sends it to the entity that started it.
    void FlowEnds(const Engine::Framework::IEntity& owner, bool failed)
    {
        // The flag has to drop before the message is sent: a row waiting in the tapped state
        // starts its own flow in the frames that follow, and does so only while no flow is in
        // progress.
        services->lives.flowInProgress = false;
        SendTo(owner, Backend::LifeRequestFlowFinished{failed}, 3);
    }
};

using TopList = TopListFixture;
using TopListRow = TopListFixture;
} // namespace

TEST(TopListNames, TheFirstWordCutToTwelveCharactersOrTheWholeName)
{
    // The cut applies only when a space ends the first word: 20 letters before a space become 12,
    // while 26 letters without a space stay whole. Length is counted in characters, not bytes, so
    // two-byte letters also give twelve, and an incomplete sequence at the end of the word is
    // dropped.
    const std::pair<const char*, const char*> cases[] = {
        {"Anna Maria Svensson", "Anna"},
        {"Abcdefghijklmnopqrst Second", "Abcdefghijkl"},
        {"Abcdefghijklmnopqrstuvwxyz", "Abcdefghijklmnopqrstuvwxyz"},
        {"\xC3\x85\xC3\x85\xC3\x85\xC3\x85\xC3\x85\xC3\x85\xC3\x85\xC3\x85\xC3\x85\xC3\x85\xC3\x85\xC3\x85\xC3\x85 X",
         "\xC3\x85\xC3\x85\xC3\x85\xC3\x85\xC3\x85\xC3\x85\xC3\x85\xC3\x85\xC3\x85\xC3\x85\xC3\x85\xC3\x85"},
        {"\xE2\x82\xAC\xE2\x82 x", "\xE2\x82\xAC"},
        {"", ""},
    };
    for (const auto& [name, shown] : cases)
    {
        EXPECT_EQ(FamilyLogic::RowName(name), shown) << name;
    }
}

TEST_F(TopList, WhatTheFriendsPartShowsByConnectionRowsAndLives)
{
    struct Case
    {
        const char* what;
        Tessun::EConnectionState state;
        // Decides whether a login without the social network counts: with it off, that state shows
        // the connect layout just as a missing connection does.
        bool ostrel;
        bool rows;
        bool connecting;
        bool sentToAll; // every friend was sent a life recently
        // Shown: send to all, its small form, the list, the spinner, the empty-list text, the connect layout.
        std::array<bool, 6> shown;
    };
    // With rows present, the account login shows the small send to all and changes to the normal
    // one while connecting. When every friend was sent a life both forms go, but the list stays.
    // While waiting without rows, connecting hides the empty-list text and keeps the spinner.
    const Case cases[] = {
        {"not connected", Tessun::Disconnected, false, false, false, false, {0, 0, 0, 0, 0, 1}},
        {"social, waiting", Tessun::ConnectedSocialNetwork, false, false, false, false, {0, 0, 0, 1, 1, 0}},
        {"social, connecting", Tessun::ConnectedSocialNetwork, false, false, true, false, {0, 0, 0, 1, 0, 0}},
        {"social, rows", Tessun::ConnectedSocialNetwork, false, true, false, false, {1, 0, 1, 0, 0, 0}},
        {"social, rows, all sent", Tessun::ConnectedSocialNetwork, false, true, false, true, {0, 0, 1, 0, 0, 0}},
        {"account, rows", Tessun::ConnectedWithoutSocialNetwork, true, true, false, false, {0, 1, 1, 0, 0, 0}},
        {"account, rows, connecting", Tessun::ConnectedWithoutSocialNetwork, true, true, true, false, {1, 0, 1, 0, 0, 0}},
        {"account disabled", Tessun::ConnectedWithoutSocialNetwork, false, false, false, false, {0, 0, 0, 0, 0, 1}},
    };
    // The order must match the columns of Case::shown, since both are read with the same index.
    const char* objects[] = {"sendAll_btn_group", "sendAll_btn_group_small", "toplist_container",
                             "wait_spinner", "no_players_text", "no_connection"};
    // Added once for all cases. Being known is not enough for a row: cases without an answer still
    // expect none.
    services->social.AddFriend(11, true);
    services->social.AddFriend(12, true);
    for (const Case& test : cases)
    {
        Connect(test.state);
        services->social.ostrelEnabled = test.ostrel;
        // Assigned in each pass, so the list of an earlier case cannot leak into the next. It
        // holds core user ids, unlike the users of a given life, which are app user ids.
        services->lives.sentRecently = test.sentToAll ? std::vector<long long>{11, 12} : std::vector<long long>{};
        FamilyLogic* popup = OpenPopup();
        ASSERT_NE(popup, nullptr) << test.what;
        if (test.rows)
        {
            Answer(popup, {{11, 500}, {12, 400}});
        }
        if (test.connecting)
        {
            // Sent after the answer, so that the popup decides again with its rows already in
            // place.
            Send(Game::Messages::Backend::SocialConnectionStateChanged{0}, 2);
        }
        EXPECT_EQ(popup->GetRows().size(), test.rows ? 2u : 0u) << test.what;
        for (std::size_t i = 0; i < 6; ++i)
        {
            EXPECT_EQ(ShownOnBoth(popup, objects[i]), test.shown[i]) << test.what << ": " << objects[i];
        }
        // The same app serves all cases, so each popup must have closed completely before the next
        // opens. The run time lets the closing finish, and the stack check stops the test if it
        // did not.
        Release(popup, FamilyLogic::kLandscape, FamilyLogic::BUTTON_CLOSE);
        RunSeconds(0.8f);
        ASSERT_TRUE(Stack().empty()) << test.what;
    }
}

TEST_F(TopList, OneRequestPerEmptyListAndAnEmptyAnswerKeepsTheSpinner)
{
    FamilyLogic* popup = OpenPopup();
    ASSERT_NE(popup, nullptr);
    ASSERT_EQ(services->progression.toplists.size(), 1u);
    // The request carries the level and the id of the popup's entity, which is where the answer
    // must be sent.
    EXPECT_EQ(services->progression.toplists[0], (std::pair<int, unsigned long>{kLevel, popup->GetOwnerEntity().GetId()}));
    Send(Game::Messages::Backend::SocialConnectionStateChanged{1}, 2);
    EXPECT_EQ(services->progression.toplists.size(), 1u) << "one request while it is pending";
    // An empty answer ends the pending request but must not trigger a new one by itself; otherwise
    // a level without any scores would be requested again after every answer.
    Answer(popup, {});
    EXPECT_EQ(services->progression.toplists.size(), 1u) << "the answer itself asks for nothing";
    EXPECT_FALSE(popup->IsTopListRequestPending());
    EXPECT_TRUE(ShownOnBoth(popup, "wait_spinner"));
    EXPECT_TRUE(ShownOnBoth(popup, "no_players_text"));
    Send(Game::Messages::Backend::SocialConnectionStateChanged{1}, 2);
    EXPECT_EQ(services->progression.toplists.size(), 2u) << "the next decision asks again";
}

TEST_F(TopList, TwentyFriendsAboveThePlayerFillFourteenRowsAndThePlayerIsFifteenth)
{
    for (long long id = 1; id <= 20; ++id)
    {
        services->social.AddFriend(id, true);
    }
    FamilyLogic* popup = OpenPopup();
    ASSERT_NE(popup, nullptr);
    Backend::GetTopList list;
    for (long long id = 1; id <= 20; ++id)
    {
        // The scores fall with the id and stay above 4,294,967,295, so a score narrowed to 32 bits
        // anywhere on the way to the row would show a different number.
        list.topList.mEntries.PushBack(BrantisBackend::Model::TopListEntry{id, 5000000000LL - id});
        if (id == 3)
        {
            // A friend the social service does not know takes no row and no number.
            list.topList.mEntries.PushBack(BrantisBackend::Model::TopListEntry{777, 4999999999LL});
        }
    }
    // The player comes last, behind all twenty friends, and would get no row if the list simply
    // stopped at fifteen entries.
    list.topList.mEntries.PushBack(BrantisBackend::Model::TopListEntry{kMe, 12});
    SendTo(popup->GetOwnerEntity(), list, 3);
    const std::vector<Row>& rows = popup->GetRows();
    // Fourteen friends and the player. Friends 15 to 20 are left out to keep the last row free.
    ASSERT_EQ(rows.size(), 15u);
    for (int index = 0; index < 14; ++index)
    {
        EXPECT_EQ(rows[index].userId, index + 1);
        EXPECT_FALSE(rows[index].isMe);
        // The numbers run on without a gap past the unknown friend: id 4 comes right after that
        // entry and still shows 4.
        EXPECT_EQ(RowText(rows[index], "user_number_text"), std::to_string(index + 1));
        EXPECT_TRUE(RowShows(rows[index], "send_lives_btn"));
    }
    EXPECT_EQ(rows[14].userId, kMe);
    EXPECT_TRUE(rows[14].isMe);
    // The number is the place among the rows shown, not the rank in the answer, where the player
    // stands behind twenty known friends.
    EXPECT_EQ(RowText(rows[14], "user_number_text"), "15");
    // "Me Myself" is shortened to its first word, as for friends.
    EXPECT_EQ(RowText(rows[14], "name_user_text"), "Me");
    EXPECT_TRUE(RowShows(rows[14], "arrow_me"));
    EXPECT_TRUE(RowShows(rows[14], "score_me_base"));
    EXPECT_FALSE(RowShows(rows[14], "send_lives_btn"));
    EXPECT_EQ(RowText(rows[0], "scorelist_text"), "4,999,999,999") << "the whole 64-bit score";
    EXPECT_EQ(RowText(rows[0], "name_user_text"), "Friend");
    // Saved for a look at the list as a player sees it (build/<preset>/frames/game_popups/).
    RunSeconds(0.5f);
    EXPECT_FALSE(SaveFrame("top_list_rows").empty());
}

TEST_F(TopList, ALostConnectionRemovesTheRowsAndShowsTheConnectLayout)
{
    FamilyLogic* popup = OpenWithFriends({11, 12});
    ASSERT_NE(popup, nullptr);
    ASSERT_EQ(popup->GetRows().size(), 2u);
    // Copied by value, because the row that holds the handle is gone after the disconnect. The
    // copy then shows that the entity itself was destroyed and not merely dropped from the list.
    const Engine::Framework::IEntity first = popup->GetRows()[0].entity;
    // Changes only the fake. The message on the next line makes the popup read the state again, so
    // the order matters.
    Connect(Tessun::Disconnected);
    Send(Game::Messages::Backend::SocialConnectionStateChanged{2}, 2);
    EXPECT_TRUE(popup->GetRows().empty());
    EXPECT_FALSE(first.IsAlive());
    EXPECT_TRUE(ShownOnBoth(popup, "no_connection"));
    EXPECT_FALSE(ShownOnBoth(popup, "toplist_container"));
}

TEST_F(TopList, TurningTheDeviceRebuildsTheRowsWithTheirStates)
{
    // Set before the popup opens, so friend 12 starts with the check mark and the three rows end
    // up in three different states.
    services->lives.sentRecently = {12};
    FamilyLogic* popup = OpenWithFriends({11, 12, 13});
    ASSERT_NE(popup, nullptr);
    // Another flow runs: the tapped row waits in state 1.
    services->lives.flowInProgress = true;
    TapRow(*RowOf(popup, 13));
    ASSERT_EQ(RowState(popup, 13), GIVE_LIFE_TAPPED);
    // Entity ids tell a rebuilt row from one that was kept: after the turn the same friend must be
    // shown by a different entity.
    const unsigned long before = RowOf(popup, 11)->entity.GetId();
    const bool landscape = popup->IsLandscapeLayout();
    // 768 by 1024 is a portrait size; the assertion below confirms that the layout really changed,
    // without which the checks on the rebuilt rows would prove nothing.
    Send(Engine::Framework::Messages::SystemScreenSizeChange{Math::CVector2i(768, 1024), Math::CVector2i(768, 1024)}, 3);
    ASSERT_NE(popup->IsLandscapeLayout(), landscape);
    ASSERT_EQ(popup->GetRows().size(), 3u);
    EXPECT_NE(RowOf(popup, 11)->entity.GetId(), before);
    EXPECT_EQ(RowState(popup, 11), GIVE_LIFE_CAN_SEND);
    EXPECT_EQ(RowState(popup, 12), GIVE_LIFE_SENT);
    EXPECT_EQ(RowState(popup, 13), GIVE_LIFE_TAPPED);
    // The state is held twice, in the row's component and in the popup's list. Both must agree
    // after the rebuild, as the entities that carried the old components are gone.
    EXPECT_EQ(RowOf(popup, 13)->state, GIVE_LIFE_TAPPED);
    EXPECT_TRUE(RowShows(*RowOf(popup, 12), "checked"));
    EXPECT_TRUE(RowShows(*RowOf(popup, 13), "spinner"));
    // The waiting row goes on once the proxy is free.
    services->lives.flowInProgress = false;
    // No new tap is sent. The rebuilt row must take up the waiting tap by itself, which shows that
    // the state is live and not just drawn.
    Ticks(2);
    ASSERT_EQ(services->lives.given.size(), 1u);
    EXPECT_EQ(services->lives.given[0].users, (std::vector<long long>{13 + 1000}));
}

TEST_F(TopListRow, TwoTapsTheSecondWaitsForTheProxyAndEachFlowEndsInItsState)
{
    FamilyLogic* popup = OpenWithFriends({11, 12});
    ASSERT_NE(popup, nullptr);
    TapRow(*RowOf(popup, 11));
    // The first tap starts its flow at once and the life service marks itself busy, which is what
    // holds back the second row.
    ASSERT_TRUE(services->lives.flowInProgress);
    TapRow(*RowOf(popup, 12));
    // Extra ticks give the second row every chance to start too early; the count of one shows that
    // it keeps waiting.
    Ticks(5);
    ASSERT_EQ(services->lives.given.size(), 1u);
    EXPECT_EQ(services->lives.given[0].users, (std::vector<long long>{11 + 1000}));
    // The row is the requester, so the end of the flow is sent to the row and not to the popup.
    EXPECT_EQ(services->lives.given[0].requester, RowOf(popup, 11)->entity.GetId());
    EXPECT_EQ(RowState(popup, 11), GIVE_LIFE_SENDING);
    EXPECT_EQ(RowState(popup, 12), GIVE_LIFE_TAPPED);
    EXPECT_TRUE(RowShows(*RowOf(popup, 12), "spinner"));
    // The first succeeds: the check mark, one publication; the second starts.
    FlowEnds(RowOf(popup, 11)->entity, false);
    EXPECT_EQ(RowState(popup, 11), GIVE_LIFE_SENT);
    EXPECT_TRUE(RowShows(*RowOf(popup, 11), "checked"));
    EXPECT_FALSE(RowShows(*RowOf(popup, 11), "spinner"));
    // The publication carries the core user id 11, although the life was given to app user id
    // 1011.
    EXPECT_EQ(Published(), (std::vector<long long>{11}));
    // The second request comes without another tap: the row in the tapped state saw the service
    // become free.
    ASSERT_EQ(services->lives.given.size(), 2u);
    EXPECT_EQ(RowState(popup, 12), GIVE_LIFE_SENDING);
    // The second fails: its button is back, nothing published for it.
    FlowEnds(RowOf(popup, 12)->entity, true);
    EXPECT_EQ(RowState(popup, 12), GIVE_LIFE_CAN_SEND);
    EXPECT_TRUE(RowShows(*RowOf(popup, 12), "send_lives_btn"));
    EXPECT_FALSE(RowShows(*RowOf(popup, 12), "spinner"));
    // Still only the first friend, so the failed flow added nothing.
    EXPECT_EQ(Published(), (std::vector<long long>{11}));
    EXPECT_EQ(RowOf(popup, 12)->state, GIVE_LIFE_CAN_SEND) << "the popup's list follows the reports";
    EXPECT_EQ(RowOf(popup, 11)->state, GIVE_LIFE_SENT);
}

TEST_F(TopListRow, SendToAllTakesTheFreeRowsOnlyAndThePopupPublishesForThem)
{
    services->lives.sentRecently = {12};
    FamilyLogic* popup = OpenWithFriends({11, 12, 13});
    ASSERT_NE(popup, nullptr);
    // While a row's own flow runs, send to all starts nothing.
    services->lives.flowInProgress = true;
    TapRow(*RowOf(popup, 13));
    // Row 11 is free at this moment, so the running flow is the only thing that keeps send to all
    // from taking it.
    Release(popup, FamilyLogic::kLandscape, FamilyLogic::BUTTON_SEND_ALL, 2);
    EXPECT_TRUE(services->lives.given.empty());
    EXPECT_EQ(RowState(popup, 11), GIVE_LIFE_CAN_SEND);
    services->lives.flowInProgress = false;
    Ticks(2);
    ASSERT_EQ(services->lives.given.size(), 1u);
    // The forced state comes from state 0 only: a row sent a life keeps its check mark.
    SendTo(RowOf(popup, 12)->entity, SL::ForceGiveLife{}, 2);
    EXPECT_EQ(RowState(popup, 12), GIVE_LIFE_SENT);
    FlowEnds(RowOf(popup, 13)->entity, false);
    // From here friends 12 and 13 both count as sent, which leaves 11 as the only one for send to
    // all.
    services->lives.sentRecently.push_back(13);
    EXPECT_EQ(Published(), (std::vector<long long>{13}));
    // Now the free row goes with send to all, without a report of its own.
    app->Clear();
    // Pressed in the portrait layout this time, while the earlier press used the landscape one;
    // the button must work in both.
    Release(popup, FamilyLogic::kPortrait, FamilyLogic::BUTTON_SEND_ALL, 2);
    ASSERT_EQ(services->lives.given.size(), 2u);
    EXPECT_EQ(services->lives.given[1].users, (std::vector<long long>{11 + 1000}));
    // Here the popup is the requester, so the flow's end goes to it, and it has to update the
    // forced rows and publish for them.
    EXPECT_EQ(services->lives.given[1].requester, popup->GetOwnerEntity().GetId());
    EXPECT_EQ(services->lives.given[1].title, "A life for you");
    EXPECT_EQ(RowState(popup, 11), GIVE_LIFE_SENDING);
    EXPECT_TRUE(RowShows(*RowOf(popup, 11), "spinner"));
    EXPECT_EQ(app->Count<SL::UserLifeButtonState>(), 0);
    // Recorded before the flow ends, so that the popup finds no friend left when it decides about
    // the send to all button.
    services->lives.sentRecently.push_back(11);
    FlowEnds(popup->GetOwnerEntity(), false);
    EXPECT_EQ(RowState(popup, 11), GIVE_LIFE_SENT);
    EXPECT_EQ(Published(), (std::vector<long long>{11})) << "once, by the popup";
    const Engine::Framework::IEntity sendAll = popup->GetButton(FamilyLogic::kLandscape, FamilyLogic::BUTTON_SEND_ALL);
    EXPECT_FALSE(sendAll.IsEnabled()) << "nobody is left to send a life to";
}

TEST_F(TopListRow, FailuresLeaveTheRowUsableAndPublishNothing)
{
    FamilyLogic* popup = OpenWithFriends({11, 12});
    ASSERT_NE(popup, nullptr);
    // Without connectivity a tap opens the connection-not-available popup.
    services->connection.internet = false;
    TapRow(*RowOf(popup, 11));
    // At least two, since opening the start-level popup counts as well; the last one must be the
    // connection popup.
    ASSERT_GE(app->Count<Director::OpenPopup>(), 2);
    EXPECT_EQ(app->Last<Director::OpenPopup>().popup, SCENE_LAUNCH_POPUP_CONNECTION_NOT_AVAILABLE);
    EXPECT_EQ(RowState(popup, 11), GIVE_LIFE_CAN_SEND);
    EXPECT_FALSE(RowShows(*RowOf(popup, 11), "spinner"));
    services->connection.internet = true;
    // A friend the social service no longer knows when the flow would start: back to 0, no request.
    services->social.playing.erase(services->social.playing.begin());
    TapRow(*RowOf(popup, 11), 3);
    EXPECT_EQ(RowState(popup, 11), GIVE_LIFE_CAN_SEND);
    EXPECT_TRUE(services->lives.given.empty());
    EXPECT_TRUE(Published().empty());
    // A failed send to all publishes nothing either.
    Release(popup, FamilyLogic::kLandscape, FamilyLogic::BUTTON_SEND_ALL, 2);
    ASSERT_EQ(services->lives.given.size(), 1u);
    FlowEnds(popup->GetOwnerEntity(), true);
    // Friend 12 was forced into sending by the popup, and a failed flow must give its button back
    // just as it does after a tap.
    EXPECT_EQ(RowState(popup, 12), GIVE_LIFE_CAN_SEND);
    EXPECT_TRUE(Published().empty());
}

TEST_F(TopListRow, FriendsAreMatchedByTheirWholeCoreUserId)
{
    // 4294967296 + 11 = 4294967307. Cut to 32 bits this is 11 again, so a comparison on the narrow
    // id would take both rows for the same friend.
    constexpr long long kHigh = (1LL << 32) + 11; // the same low 32 bits as 11
    FamilyLogic* popup = OpenWithFriends({kHigh, 11});
    ASSERT_NE(popup, nullptr);
    ASSERT_EQ(popup->GetRows().size(), 2u);
    TapRow(*RowOf(popup, kHigh), 3);
    ASSERT_EQ(services->lives.given.size(), 1u);
    EXPECT_EQ(services->lives.given[0].users, (std::vector<long long>{kHigh + 1000}));
    // Only the tapped row may change in the popup's list. Matching the row's report by the low
    // bits could mark friend 11 instead or as well.
    EXPECT_EQ(RowOf(popup, kHigh)->state, GIVE_LIFE_SENDING);
    EXPECT_EQ(RowOf(popup, 11)->state, GIVE_LIFE_CAN_SEND);
    FlowEnds(RowOf(popup, kHigh)->entity, false);
    EXPECT_EQ(Published(), (std::vector<long long>{kHigh}));
}

TEST_F(TopListRow, ARowWithoutALifeProxyIgnoresTaps)
{
    // Taken away before the popup opens, so that both the popup and its row have to do without it
    // from the start.
    services->facade.lives = nullptr;
    FamilyLogic* popup = OpenWithFriends({11});
    ASSERT_NE(popup, nullptr);
    TapRow(*RowOf(popup, 11), 3);
    // The tap must not leave the row in the tapped state, where it would show a spinner and wait
    // for a service that does not exist.
    EXPECT_EQ(RowState(popup, 11), GIVE_LIFE_CAN_SEND);
    EXPECT_FALSE(RowShows(*RowOf(popup, 11), "spinner"));
    EXPECT_FALSE(ShownOnBoth(popup, "sendAll_btn_group")) << "nothing could send a life";
}
