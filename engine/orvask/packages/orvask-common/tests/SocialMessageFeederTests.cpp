// The feeders of the social-messages popup inside real popups: the lists they build from the fake
// social service, and what accepting does to the inbox and the life, collaboration and social
// services, with the client messages the forwarder hears.
#include "Orvask/Backend/Messages/BackendMessages.h"
#include "Orvask/scenes/popups/SocialMessagesPopup/SocialMessageFeeders.h"
#include "Orvask/scenes/popups/SocialMessagesPopup/SocialMessagesPopupComponentLogic.h"
#include "SocialMessagesFixture.h"

#include <set>

using namespace SocialTest;
using Orvask::SocialMessagesPopupComponentLogic;
namespace Popup = Orvask::Messages::SocialMessagesPopupMessages;

namespace
{
// Each test fills the fake services, opens a popup by the number of its kind, presses its buttons
// and then reads what the fakes and the forwarder recorded. The fakes keep their records from one
// popup to the next within a test, so later counts include earlier calls unless the test clears
// them.
class SocialMessageFeederTest : public CSocialScreen
{
protected:
    void Watch() override { recorder->Watch<Popup::MessageCenterDataList>("list"); }

    // The kind's popup, opened and given time to list.
    void OpenKind(int kind)
    {
        // A failed ASSERT here leaves only this helper, not the calling test.
        ASSERT_TRUE(Open(kind).IsAlive());
        Ticks(30);
        // Fetched again at each opening, because a test that opens several popups would otherwise
        // keep the logic of an unloaded one.
        logic = Component<SocialMessagesPopupComponentLogic>();
        ASSERT_NE(logic, nullptr);
    }
    // Accepts and lets the popup close.
    void Accept()
    {
        SendTo(Popup(), Orvask::Messages::ButtonReleasedMessage{logic->GetAcceptButtonId()}, 40);
    }
    // The rows start ticked, so one press of the select-all button clears them. Call it right
    // after OpenKind, before anything else changes the ticks.
    void UntickAll()
    {
        SendTo(Popup(), Orvask::Messages::ButtonReleasedMessage{logic->GetSelectAllButtonId()}, 3);
        ASSERT_TRUE(logic->GetTicked().empty());
    }
    // Inbox messages (id, type, sender) from friends who play.
    void Inbox(const std::vector<std::array<long long, 3>>& messages)
    {
        for (const auto& m : messages)
        {
            // One friend may send several messages, as with {10, 1, 1} and {11, 2, 1}, and must be
            // added only once.
            if (social.GetFriendById(m[2]) == nullptr)
            {
                social.AddFriend(m[2], true);
            }
            social.AddMessage(m[0], static_cast<int>(m[1]), m[2]);
        }
    }
    const Orvask::ISocialMessagesFeederComponentLogic* Feeder() const
    {
        return Component<Orvask::ISocialMessagesFeederComponentLogic>();
    }

    SocialMessagesPopupComponentLogic* logic = nullptr;
};
} // namespace

TEST_F(SocialMessageFeederTest, TwoHundredOfTwoHundredAndFiftyFriendsAreListedInRandomOrder)
{
    for (int i = 1; i <= 250; ++i)
    {
        social.AddFriend(i, true);
    }
    // The friend who does not play has an id above 250, so the range check on the rows would catch
    // it.
    social.AddFriend(999, false);
    OpenKind(4);
    ASSERT_EQ(recorder->Count<Popup::MessageCenterDataList>(), 1);
    const auto& rows = recorder->Last<Popup::MessageCenterDataList>().list;
    ASSERT_EQ(rows.size(), 200u);
    std::set<long long> friends;
    int inPlace = 0;
    for (std::size_t i = 0; i < rows.size(); ++i)
    {
        // In this list the row id is the position in the list; in the message centre it is the id
        // of the inbox message.
        EXPECT_EQ(rows[i].rowId, static_cast<long long>(i));
        EXPECT_EQ(rows[i].kind, Orvask::SocialMessage_AskFriendForLife);
        // The fake service keeps the two ids of a friend 1000 apart: friend 1 has the user id
        // 1001. Mixing them up would therefore show.
        EXPECT_EQ(rows[i].userId.GetId(), rows[i].coreUserId + 1000);
        EXPECT_STREQ(rows[i].name.GetText(), Format("Friend %lld", rows[i].coreUserId).GetText());
        EXPECT_GE(rows[i].coreUserId, 1);
        EXPECT_LE(rows[i].coreUserId, 250) << "only friends who play";
        friends.insert(rows[i].coreUserId);
        inPlace += rows[i].coreUserId == static_cast<long long>(i) + 1 ? 1 : 0;
    }
    EXPECT_EQ(friends.size(), 200u) << "no friend twice";
    // In a random order each row has a chance of 1 in 250 of holding its own number, so about one
    // of the 200 does. The limit of 20 leaves ample room for chance, while an unshuffled list
    // would give 200.
    EXPECT_LT(inPlace, 20) << "shuffled";
}

TEST_F(SocialMessageFeederTest, TheFriendFeedersSendOneRequestToTheAcceptedFriends)
{
    social.AddFriend(1, true);
    social.AddFriend(2, true);
    social.AddFriend(3, false);
    collaboration.lockId = 4;
    // Kind 2 must come before kind 6: both add to the same list of invites, and the check below
    // expects one entry after the first and two after the second.
    for (int kind : {4, 5, 1, 2, 6})
    {
        SCOPED_TRACE(kind);
        OpenKind(kind);
        // A copy, because the rows are compared after the popup has accepted and sent further
        // messages.
        const auto rows = recorder->Last<Popup::MessageCenterDataList>().list;
        const unsigned long feeder = Feeder()->GetId();
        Accept();
        EXPECT_EQ(forwarded.Count("UnableToSend"), 0);
        std::vector<long long> users;
        for (const auto& row : rows)
        {
            // Kept in the order of the list, so the comparisons below also require the request to
            // keep that order.
            users.push_back(row.userId.GetId());
        }
        switch (kind)
        {
        case 4:
            ASSERT_EQ(lives.asked.size(), 1u);
            EXPECT_EQ(lives.asked[0].users, users);
            EXPECT_EQ(lives.asked[0].requester, feeder);
            EXPECT_EQ(lives.asked[0].title, "Could you send me a life?");
            EXPECT_EQ(lives.asked[0].picture, Orvask::ISocialMessagesFeederComponentLogic::kDefaultAvatarUrl)
                << "the player has no picture";
            break;
        case 5:
            ASSERT_EQ(collaboration.help.size(), 1u);
            EXPECT_EQ(collaboration.helpLocks, std::vector<int>{4});
            EXPECT_EQ(collaboration.help[0].users, users);
            EXPECT_EQ(collaboration.help[0].requester, feeder);
            break;
        case 1:
            ASSERT_EQ(lives.given.size(), 1u);
            EXPECT_EQ(lives.given[0].users, users);
            EXPECT_EQ(lives.given[0].title, "Here is a life for you!");
            break;
        default:
            ASSERT_EQ(social.invites.size(), kind == 2 ? 1u : 2u);
            // Friend 3 is the only one who does not play, so the invite goes to that friend alone,
            // by external id.
            EXPECT_EQ(social.invites.back().externalIds, std::vector<std::string>{"ext3"});
            EXPECT_EQ(social.invites.back().requester, Popup().GetId()) << "the invite answers the popup";
            break;
        }
        // Accepting closes the popup but leaves its scene loaded. It is unloaded here so that the
        // next kind starts with a popup of its own.
        Engine::Framework::ApplicationSceneManager::Get().AddSceneToUnloadingQueue(sceneId);
        Ticks(2);
    }
    // Kinds 4, 5 and 1 make one call each. A larger sum would mean that an invite feeder also
    // reached the life or collaboration service.
    EXPECT_EQ(lives.asked.size() + lives.given.size() + collaboration.help.size(), 3u);
}

TEST_F(SocialMessageFeederTest, WithoutTheNetworkTheFriendFeedersStillSendAndSaySo)
{
    social.AddFriend(1, true);
    social.me.mPictureUrl = "http://me.invalid/me.png";
    // The connection is already gone when the popup opens; the list is still built and the request
    // still sent.
    connection.internet = false;
    OpenKind(4);
    Accept();
    ASSERT_EQ(lives.asked.size(), 1u);
    EXPECT_EQ(lives.asked[0].picture, "http://me.invalid/me.png");
    EXPECT_EQ(forwarded.Count("UnableToSend"), 1);

    // Nothing accepted: no call, and still the report.
    Engine::Framework::ApplicationSceneManager::Get().AddSceneToUnloadingQueue(sceneId);
    Ticks(2);
    // Only the forwarder's record is cleared. The earlier request stays in the life service, so a
    // size of 1 below means that no second one was made.
    forwarded.order.clear();
    OpenKind(4);
    UntickAll();
    Accept();
    EXPECT_EQ(lives.asked.size(), 1u);
    EXPECT_EQ(forwarded.Count("UnableToSend"), 1);
}

TEST_F(SocialMessageFeederTest, ThreeGiftsWithOneLifeMissingTakeOneAndGiveOneBackOnTheNextUpdate)
{
    // Five lives are full, so only one of the three gifts fits: 4 + 1 = 5. Message 10 is used and
    // deleted, 11 and 12 stay, and only friend 1 (user id 1001) gets a life back.
    lives.lives = 4;
    Inbox({{10, 1, 1}, {11, 1, 2}, {12, 1, 3}});
    OpenKind(0);
    Accept();
    EXPECT_EQ(lives.added, std::vector<int>{1});
    EXPECT_EQ(lives.lives, 5);
    EXPECT_EQ(social.deleted, (std::vector<std::vector<long long>>{{10}}));
    EXPECT_EQ(social.InboxIds(), (std::vector<long long>{11, 12})) << "the gifts not taken stay";
    ASSERT_EQ(lives.given.size(), 1u);
    EXPECT_EQ(lives.given[0].users, std::vector<long long>{1001})
        << "a life back to the friend whose life was taken";
    EXPECT_EQ(lives.given[0].requester, Popup().GetId());
    // The whole sequence is compared, so the lives must be reported received before they are
    // reported sent, and the unloading comes last.
    EXPECT_EQ(forwarded.order, (std::vector<std::string>{"LivesReceived", "LivesSent", "Unload"}));
}

TEST_F(SocialMessageFeederTest, AtFullLivesNothingIsTakenOrGivenBack)
{
    Inbox({{10, 1, 1}, {11, 1, 2}});
    OpenKind(0);
    Accept();
    EXPECT_TRUE(lives.added.empty());
    EXPECT_TRUE(social.deleted.empty());
    EXPECT_EQ(social.InboxIds(), (std::vector<long long>{10, 11}));
    EXPECT_TRUE(lives.given.empty());
    // The receipt is reported even though no life was added; only the report of sent lives is
    // missing.
    EXPECT_EQ(forwarded.Count("LivesReceived"), 1);
    EXPECT_EQ(forwarded.Count("LivesSent"), 0);
}

TEST_F(SocialMessageFeederTest, AGiftAndARequestFromOneFriendGiveThatFriendTwoLivesInOneCall)
{
    lives.lives = 4;
    Inbox({{10, 1, 1}, {11, 2, 1}});
    OpenKind(0);
    Accept();
    ASSERT_EQ(lives.given.size(), 1u);
    // The friend appears twice, once for the gift returned and once for the request answered.
    // Removing duplicates from the list would lose a life.
    EXPECT_EQ(lives.given[0].users, (std::vector<long long>{1001, 1001}));
    EXPECT_EQ(social.deleted, (std::vector<std::vector<long long>>{{10}, {11}}))
        << "the gift at once, the answered request after";
    EXPECT_TRUE(social.inbox.empty());
    EXPECT_EQ(forwarded.Count("UnableToConsume"), 0);
}

TEST_F(SocialMessageFeederTest, AnsweredRequestsStayInTheInboxWhenTheNetworkIsGone)
{
    Inbox({{11, 2, 1}, {12, 4, 2}});
    OpenKind(0);
    // Cut only after the popup has listed the inbox, so the failure falls on the answers and not
    // on the list.
    connection.internet = false;
    Accept();
    ASSERT_EQ(lives.given.size(), 1u);
    ASSERT_EQ(collaboration.responses.size(), 1u);
    EXPECT_EQ(collaboration.responses[0].users, std::vector<long long>{1002});
    EXPECT_EQ(collaboration.responses[0].requester, 0u);
    EXPECT_EQ(social.InboxIds(), (std::vector<long long>{11, 12}));
    EXPECT_TRUE(social.deleted.empty());
    // Two requests were answered, one for a life and one for unlock help, and neither could be
    // consumed.
    EXPECT_EQ(forwarded.Count("UnableToConsume"), 2);
    EXPECT_EQ(forwarded.Count("UnableToSend"), 0) << "the message centre never reports that";
    EXPECT_EQ(forwarded.Count("UnlockSent"), 1);
}

TEST_F(SocialMessageFeederTest, UnlockHelpFillsTheFreeSlotsAndSkipsAFriendAlreadyInASlot)
{
    collaboration.lockId = 3;
    collaboration.unfilled = 2;
    // Friend 2 already holds a slot and two are free. Of the helpers 1 to 4, friend 2 is skipped,
    // 1 and 3 take the free slots, and 4 finds none left. All four messages leave the inbox all
    // the same.
    collaboration.lock.friendIds[0] = 2;
    Inbox({{10, 3, 1}, {11, 3, 2}, {12, 3, 3}, {13, 3, 4}});
    OpenKind(0);
    Accept();
    EXPECT_EQ(collaboration.slotted, (std::vector<std::pair<int, long long>>{{3, 1}, {3, 3}}));
    EXPECT_EQ(forwarded.unlocks, std::vector<bool>{true});
    EXPECT_TRUE(social.inbox.empty()) << "unlock help leaves the inbox once handled";

    // One free slot left for two helpers, and a player at no lock.
    struct SCase
    {
        int lock;
        int unfilled;
        std::vector<std::pair<int, long long>> slotted;
        std::vector<bool> unlocks;
    };
    // Three free slots and two helpers leave one open, so the report carries false; above, the
    // last slot was filled and it carried true. Without a lock, or without a free slot, nobody is
    // slotted and no report is sent.
    const SCase cases[] = {{3, 3, {{3, 5}, {3, 6}}, {false}}, {0, 2, {}, {}}, {3, 0, {}, {}}};
    for (const SCase& c : cases)
    {
        SCOPED_TRACE(c.lock * 10 + c.unfilled);
        Engine::Framework::ApplicationSceneManager::Get().AddSceneToUnloadingQueue(sceneId);
        Ticks(2);
        collaboration.lockId = c.lock;
        collaboration.unfilled = c.unfilled;
        collaboration.slotted.clear();
        forwarded.unlocks.clear();
        Inbox({{20, 3, 5}, {21, 3, 6}});
        OpenKind(0);
        Accept();
        EXPECT_EQ(collaboration.slotted, c.slotted);
        EXPECT_EQ(forwarded.unlocks, c.unlocks);
        // The next case adds messages with the same ids 20 and 21, so none may be left over.
        social.inbox.clear();
    }
}

TEST_F(SocialMessageFeederTest, BoostersAreCountedAndTheListFollowsTheInbox)
{
    Inbox({{10, 5, 1}, {11, 5, 2}, {12, 7, 3}});
    OpenKind(0);
    const auto& list = recorder->Last<Popup::MessageCenterDataList>().list;
    ASSERT_EQ(list.size(), 3u);
    EXPECT_EQ(list[2].kind, Orvask::SocialMessage_None) << "a type the popup does not know";
    EXPECT_EQ(list[0].rowId, 10);
    EXPECT_EQ(list[0].coreUserId, 1);
    EXPECT_EQ(list[0].userId.GetId(), 1001);
    EXPECT_STREQ(list[0].name.GetText(), "F1");
    Accept();
    EXPECT_EQ(forwarded.boosters, 2);
    // Both boosters go in a single consume call, not one call for each message.
    EXPECT_EQ(social.consumed, (std::vector<std::vector<long long>>{{10, 11}}))
        << "the skipped row is never accepted";
    EXPECT_EQ(social.InboxIds(), std::vector<long long>{12});

    // A change of the inbox lists again.
    const int lists = recorder->Count<Popup::MessageCenterDataList>();
    // The scene is still loaded after accepting, so its feeder hears the update and sends one more
    // list.
    Send(Orvask::Backend::Messages::SocialMessagesUpdated{}, 3);
    EXPECT_EQ(recorder->Count<Popup::MessageCenterDataList>(), lists + 1);
}

TEST_F(SocialMessageFeederTest, TheInboxHandlesAreRegisteredForTheFeedersLifetime)
{
    OpenKind(0);
    // The numbers are message types, in the order in which the feeder registers their handlers.
    // Unloading the scene takes them off in the same order.
    EXPECT_EQ(social.registrations, (std::vector<int>{2, 1, 5, 4, 3}));
    EXPECT_EQ(social.handlers.size(), 5u);
    Engine::Framework::ApplicationSceneManager::Get().AddSceneToUnloadingQueue(sceneId);
    Ticks(2);
    EXPECT_EQ(social.unregistrations, (std::vector<int>{2, 1, 5, 4, 3}));
    EXPECT_TRUE(social.handlers.empty());

    // Nothing accepted: the inbox is not consumed.
    Inbox({{10, 1, 1}});
    OpenKind(0);
    UntickAll();
    Accept();
    // The message was listed but not ticked, so the service gets no consume call at all, not even
    // an empty one.
    EXPECT_TRUE(social.consumed.empty());
}
