// The game's forwarder of the social-messages popup, with the real scene director and popup over
// the game's resources and fakes of the backend facade's services in their slots: which state each
// kind closes, the connect button with and without internet, and a received unlock handed on to
// the level map; the configuration it gives the popup.
#include "PopupFixture.h"

#include "../../engine/orvask/packages/orvask-common/tests/SocialMessagesFixture.h"
#include "scenes/popups/message_center/QXRClientFordwarderPopup.h"

using namespace PopupTest;
namespace SocialMsg = Orvask::Messages::SocialMessagesPopupMessages;

namespace
{
// Puts fakes of the backend services into the global slots around the base fixture's life. The
// order in SetUp and TearDown matters, because the slots hold plain pointers to members of this
// class.
class MessageCenterForwarder : public PopupFixture
{
protected:
    void SetUp() override
    {
        facade.social = &social;
        facade.lives = &lives;
        facade.connection = &connection;
        facade.tracking = &tracking;
        facade.collaboration = &collaboration;
        facade.progression = &progression;
        // The slots are filled before the base set-up runs, so code started there already finds
        // the fakes.
        Engine::Common::Singleton<Orvask::Backend::Context*>::Get() = &facade;
        // The earlier connection pointer is kept and put back in TearDown, so the fake's address
        // doesn't stay in the slot after this test.
        mConnectionSlot = Engine::Common::Singleton<Orvask::Backend::IConnectionServiceProxy*>::Get();
        Engine::Common::Singleton<Orvask::Backend::IConnectionServiceProxy*>::Get() = &connection;
        PopupFixture::SetUp();
        if (app)
        {
            app->Watch<Game::Messages::Backend::ConnectToSocialNetwork>("ConnectToSocialNetwork");
            app->Watch<SocialMsg::ClientUnlockReceived>("ClientUnlockReceived");
        }
    }
    void TearDown() override
    {
        // The base goes down first, while the slots still point at the fakes. Clearing them
        // earlier would take the services away from popups that are still being torn down.
        PopupFixture::TearDown();
        Engine::Common::Singleton<Orvask::Backend::IConnectionServiceProxy*>::Get() = mConnectionSlot;
        Engine::Common::Singleton<Orvask::Backend::Context*>::Get() = nullptr;
        // The popup keeps the social service it was first built with.
        Orvask::SocialMessagesPopup::msSocialService = nullptr;
    }
    // Posts the request and polls up to 60 frames for the forwarder, then runs three more frames.
    // The result is null if none appeared, so callers assert on it before using it.
    QXRClientFordwarderPopup* OpenSocial(ESceneState state)
    {
        Post(Director::OpenPopup{state, GenericParameters(), false});
        QXRClientFordwarderPopup* forwarder = nullptr;
        TicksUntil(
            [&]
            {
                forwarder = Newest<QXRClientFordwarderPopup>();
                return forwarder != nullptr;
            },
            60);
        Ticks(3);
        return forwarder;
    }

    SocialTest::CFakeSocial social;
    SocialTest::CFakeLives lives;
    SocialTest::CFakeConnection connection;
    SocialTest::CFakeTracking tracking;
    SocialTest::CFakeCollaboration collaboration;
    SocialTest::CFakeProgression progression;
    // Holds pointers to the fakes above, set in SetUp. They have to stay alive as long as the
    // facade is in the context slot.
    SocialTest::CFakeFacade facade;
    Orvask::Backend::IConnectionServiceProxy* mConnectionSlot = nullptr;
};
} // namespace

// Kinds 1 to 3 share state 30, and kinds 4, 5 and 6 run backwards through 33, 32 and 31, so the
// state can't be worked out by adding to the kind. Kind 7 and 0xFFFFFF both give 0xFFFFFF.
TEST(MessageCenterForwarderStates, EachKindClosesItsOwnState)
{
    const std::pair<int, int> cases[] = {{0, 29}, {1, 30}, {2, 30}, {3, 30}, {4, 33},
                                         {5, 32}, {6, 31}, {7, 0xFFFFFF}, {0xFFFFFF, 0xFFFFFF}};
    for (const auto& [kind, state] : cases)
    {
        EXPECT_EQ(static_cast<int>(QXRClientFordwarderPopup::GetStateOfKind(kind)), state) << kind;
    }
}

TEST(MessageCenterForwarderSetup, FillsTheDescriptorTheSameEveryTime)
{
    // The descriptor is static and may hold values from earlier tests. Starting from a default one
    // shows that the set-up fills in the fields checked here.
    Orvask::SocialMessagesPopup::msDescriptor = Orvask::SocialMessagesPopupDescriptor();
    QXRClientFordwarderPopup::SetupMessageCenter();
    Orvask::SocialMessagesPopupDescriptor expected;
    // The file names and text keys are compared with those of the shared social fixture, so a
    // change to either side has to be made in both.
    SocialTest::FillDescriptor(expected);
    const auto& d = Orvask::SocialMessagesPopup::msDescriptor;
    EXPECT_EQ(d.maxRows, 200);
    EXPECT_EQ(d.interstitialMinimumLevel, 5);
    EXPECT_EQ(d.interstitialWeights[1], 4);
    EXPECT_EQ(d.interstitialWeights[2], 6);
    EXPECT_TRUE(d.playLoadAnimation);
    EXPECT_TRUE(d.connectButtonEnabled);
    EXPECT_EQ(d.connectButtonObject, Engine::Common::StringId("fb_connect_button"));
    for (int i = 0; i < Orvask::SocialMessagesPopupDescriptor::kPopupKinds; ++i)
    {
        EXPECT_STREQ(d.sceneFiles[i].GetText(), expected.sceneFiles[i].GetText()) << i;
    }
    for (int i = 0; i < Orvask::SocialMessagesPopupDescriptor::kRowKinds; ++i)
    {
        EXPECT_STREQ(d.rowSceneFiles[i].GetText(), expected.rowSceneFiles[i].GetText()) << i;
        EXPECT_STREQ(d.rowDescriptionKeys[i].GetText(), expected.rowDescriptionKeys[i].GetText()) << i;
        EXPECT_STREQ(d.requestTitleKeys[i].GetText(), expected.requestTitleKeys[i].GetText()) << i;
    }
}

TEST_F(MessageCenterForwarder, TheInviteListClosesItsOwnState)
{
    auto* forwarder = OpenSocial(SCENE_LAUNCH_POPUP_INVITE_FRIENDS);
    ASSERT_NE(forwarder, nullptr);
    EXPECT_EQ(forwarder->GetPopupType(), Orvask::SocialPopup_InviteFriends);
    // The popup's state is the sole entry on the stack, which makes the empty stack at the end the
    // result of this one close.
    ASSERT_EQ(Stack(), (std::vector<int>{31}));
    // Forgets the messages of the opening, so exactly one close can be asked for below.
    app->Clear();
    SendTo(forwarder->GetOwnerEntity(), SocialMsg::UnloadSocialMessagesPopup{}, 4);
    ASSERT_EQ(app->Count<Director::ClosePopup>(), 1);
    EXPECT_EQ(app->Last<Director::ClosePopup>().filter, SCENE_LAUNCH_POPUP_INVITE_FRIENDS) << "31, not 30";
    EXPECT_TRUE(Stack().empty());
}

TEST_F(MessageCenterForwarder, ConnectButtonAndReceivedUnlocks)
{
    auto* forwarder = OpenSocial(SCENE_LAUNCH_POPUP_MESSAGE_CENTER);
    ASSERT_NE(forwarder, nullptr);
    // ClearMessageList is watched on the popup entity's own message manager. The app recorder is
    // used for what the forwarder passes on to the rest of the game.
    TestSupport::MessageRecorder popupMessages(forwarder->GetOwnerEntity().GetMessageManager());
    popupMessages.Watch<SocialMsg::ClearMessageList>("ClearMessageList");
    SendTo(forwarder->GetOwnerEntity(), SocialMsg::FBConnectButtonReleased{}, 2);
    EXPECT_EQ(popupMessages.Count<SocialMsg::ClearMessageList>(), 1);
    EXPECT_EQ(app->Count<Game::Messages::Backend::ConnectToSocialNetwork>(), 1);
    // From here the same button press runs without internet. The list is cleared again, raising
    // that count to 2, but the connect request stays at 1 and the connection popup is asked for
    // instead.
    connection.internet = false;
    SendTo(forwarder->GetOwnerEntity(), SocialMsg::FBConnectButtonReleased{}, 2);
    EXPECT_EQ(popupMessages.Count<SocialMsg::ClearMessageList>(), 2) << "cleared offline too";
    EXPECT_EQ(app->Count<Game::Messages::Backend::ConnectToSocialNetwork>(), 1);
    // The popup's own opening is already in this count, so this is just a guard for Last. The next
    // line proves which popup was requested.
    ASSERT_GE(app->Count<Director::OpenPopup>(), 1);
    EXPECT_EQ(app->Last<Director::OpenPopup>().popup, SCENE_LAUNCH_POPUP_CONNECTION_NOT_AVAILABLE);

    // Both values are sent, so a forwarder that passed on a fixed flag would fail one of the
    // rounds.
    for (bool complete : {true, false})
    {
        SendTo(forwarder->GetOwnerEntity(), SocialMsg::ClientUnlockReceived{complete}, 2);
        EXPECT_EQ(app->Last<SocialMsg::ClientUnlockReceived>().lockComplete, complete);
    }
    EXPECT_EQ(app->Count<SocialMsg::ClientUnlockReceived>(), 2);
    // The copy seen by the app must name the forwarder as its sender. Together with the count of
    // 2, it shows one forwarded message for each one received.
    EXPECT_EQ(app->Senders<SocialMsg::ClientUnlockReceived>().back(), forwarder->GetId());
    // Ends the recording while the popup, whose message manager is being watched, still exists.
    popupMessages.StopWatching();
}
