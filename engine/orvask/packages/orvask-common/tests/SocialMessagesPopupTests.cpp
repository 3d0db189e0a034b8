// The social-messages popup as the scene manager builds it, with the test's own forwarder: the
// parameters, the components of each kind, the kinds that have no feeder, and the level map's
// three queries over fake backend services.
#include "Orvask/scenes/popups/SocialMessagesPopup/SocialMessageFeeders.h"
#include "Orvask/scenes/popups/SocialMessagesPopup/SocialMessagePopupScroller.h"
#include "Orvask/scenes/popups/SocialMessagesPopup/SocialMessagesPopupComponentLogic.h"
#include "Orvask/scenes/popups/SocialMessagesPopup/SocialMessagesPopupComponentRender.h"
#include "Orvask/scenes/popups/SocialMessagesPopup/SocialMessagesPopupFBConnectButtonLogic.h"
#include "SocialMessagesFixture.h"

#include <typeinfo>

using namespace SocialTest;
using Engine::Common::GenericParameters;
using Engine::Common::MakeGenericParameter;
using Orvask::SocialMessagesPopup;
namespace Popup = Orvask::Messages::SocialMessagesPopupMessages;

namespace
{
class SocialMessagesPopupTest : public CSocialScreen
{
protected:
    // The lists are put on record from the second loading frame on.
    void Watch() override { recorder->Watch<Popup::MessageCenterDataList>("list"); }

    // The popup's components in order, by class name.
    std::vector<std::string> Components() const
    {
        std::vector<std::string> names;
        for (const Engine::Framework::IComponent& component : Popup().GetImplementation()->GetComponents())
        {
            const auto* c = component.GetImplementation();
            // The first cast that matches gives the name. What no cast matches is named by
            // IsRenderComponent alone, so "audio" stands for any other component that does not
            // draw; a new component type needs its own cast above the last two.
            const char* name =
                dynamic_cast<const CTestForwarder*>(c)                               ? "forwarder"
                : dynamic_cast<const Orvask::SocialMessagesPopupComponentRender*>(c) ? "render"
                : dynamic_cast<const Orvask::SocialMessagesPopupComponentLogic*>(c)  ? "logic"
                : dynamic_cast<const SocialMessagesPopupFBConnectButtonLogic*>(c)    ? "connect"
                : dynamic_cast<const Orvask::SocialMessagePopupScroller*>(c)         ? "scroller"
                : dynamic_cast<const Orvask::MessageCenterFeederComponentLogic*>(c)  ? "inbox feeder"
                : dynamic_cast<const Orvask::AskForLivesFeederComponentLogic*>(c)    ? "ask lives feeder"
                : dynamic_cast<const Orvask::AskForUnlockFeederComponentLogic*>(c)   ? "ask unlock feeder"
                : dynamic_cast<const Orvask::GiveLivesIntersticialFeederComponentLogic*>(c)
                    ? "give lives feeder"
                : dynamic_cast<const Orvask::InviteFriendsIntersticialFeederComponentLogic*>(c)
                    ? "invite feeder"
                : dynamic_cast<const Orvask::SocialMessagesPopupCloser*>(c) ? "closer"
                : c->IsRenderComponent()                                    ? "other render"
                                                                            : "audio";
            names.push_back(name);
        }
        return names;
    }
};
} // namespace

// The whole component list is compared, so both the order and the absence of extra components
// count, with the feeder last.
TEST_F(SocialMessagesPopupTest, EachKindCarriesItsFeederAndTracksItsGui)
{
    struct SCase
    {
        int kind;
        const char* feeder;
        int gui;
    };
    // Kinds 2 and 6 share a feeder and differ only in the gui they track. Kind 3 is left out
    // because it has no feeder and is handled by the closer.
    const SCase cases[] = {{0, "inbox feeder", 5},       {1, "give lives feeder", 7},
                           {2, "invite feeder", 6},      {4, "ask lives feeder", 32},
                           {5, "ask unlock feeder", 11}, {6, "invite feeder", 19}};
    for (const SCase& c : cases)
    {
        SCOPED_TRACE(c.kind);
        // The fake keeps its record across the cases, so it is emptied for each popup.
        tracking.shown.clear();
        ASSERT_TRUE(Open(c.kind).IsAlive());
        EXPECT_EQ(Components(), (std::vector<std::string>{"forwarder", "render", "audio", "logic", "connect",
                                                          "scroller", c.feeder}));
        EXPECT_EQ(Component<CTestForwarder>()->GetPopupType(), c.kind);
        EXPECT_EQ(tracking.shown, std::vector<int>{c.gui});
        // SetUp left a default descriptor and this test fills none itself, so the value comes from
        // building the popup.
        EXPECT_EQ(SocialMessagesPopup::msDescriptor.maxRows, 200) << "the forwarder filled the descriptor";
        Engine::Framework::ApplicationSceneManager::Get().AddSceneToUnloadingQueue(sceneId);
        Ticks(2);
        // The lookup goes by the id of the popup just unloaded, so an empty handle proves that it
        // has left the scene manager.
        EXPECT_FALSE(Popup().IsAlive());
    }
}

TEST_F(SocialMessagesPopupTest, TheParametersGiveTheKindAndTheTickFlag)
{
    // Both readers are static and work on the parameter list alone, so these checks need no open
    // popup.
    EXPECT_EQ(SocialMessagesPopup::ReadKind({}), Orvask::SocialPopup_None);
    EXPECT_EQ(SocialMessagesPopup::ReadKind({MakeGenericParameter<int>(4)}), Orvask::SocialPopup_AskForLives);
    EXPECT_EQ(SocialMessagesPopup::ReadKind(
                  {MakeGenericParameter<Orvask::ESocialPopupType>(Orvask::SocialPopup_AskForUnlock)}),
              Orvask::SocialPopup_AskForUnlock)
        << "the scene director passes the enumeration itself";
    // A parameter of another type counts as no kind; the text "4" is not turned into a number.
    EXPECT_EQ(SocialMessagesPopup::ReadKind({MakeGenericParameter<const char*>("4")}),
              Orvask::SocialPopup_None);
    // A missing second parameter means ticked. Only an explicit false starts the rows unticked.
    EXPECT_TRUE(SocialMessagesPopup::ReadTicked({MakeGenericParameter<int>(0)}));
    EXPECT_FALSE(
        SocialMessagesPopup::ReadTicked({MakeGenericParameter<int>(0), MakeGenericParameter<bool>(false)}));

    // Only the kind: the rows start ticked, and so does the select-all tick.
    social.AddFriend(1, true);
    ASSERT_TRUE(Open(GenericParameters{MakeGenericParameter<int>(4)}).IsAlive());
    Ticks(40);
    const auto* render = Component<Orvask::SocialMessagesPopupComponentRender>();
    ASSERT_EQ(render->GetRows().size(), 1u);
    EXPECT_TRUE(render->GetRows()[0].IsTicked());
    EXPECT_TRUE(Component<Orvask::SocialMessagesPopupComponentLogic>()->AllTicked());
}

TEST_F(SocialMessagesPopupTest, AKindWithoutAFeederAsksToBeUnloadedAtOnceAndTracksNothing)
{
    // Kind 3 lies inside the table but has no scene, 0xFFFFFF is none, and 7 and -1 fall just
    // outside the seven scene files. Each must be turned away before it is used as an index.
    for (int kind : {3, 0xFFFFFF, 7, -1})
    {
        SCOPED_TRACE(kind);
        forwarded.order.clear();
        ASSERT_TRUE(Open(kind).IsAlive());
        Ticks(3);
        // Three frames have passed and the record holds one entry, so the closer asks once and not
        // on every frame.
        EXPECT_EQ(forwarded.order, std::vector<std::string>{"Unload"});
        // No render component and no feeder are made, so the popup draws nothing while it waits to
        // be unloaded.
        EXPECT_EQ(Components(), (std::vector<std::string>{"forwarder", "closer"}));
        EXPECT_TRUE(tracking.shown.empty());
        Engine::Framework::ApplicationSceneManager::Get().AddSceneToUnloadingQueue(sceneId);
        Ticks(2);
    }
    // Without parameters the kind is none too.
    forwarded.order.clear();
    ASSERT_TRUE(Open(GenericParameters{}).IsAlive());
    Ticks(3);
    EXPECT_EQ(forwarded.order, std::vector<std::string>{"Unload"});
}

TEST_F(SocialMessagesPopupTest, HasMessagesCountsTheInboxOfKnownFriendsWhileTheNetworkIsThere)
{
    EXPECT_FALSE(SocialMessagesPopup::HasMessages());
    social.AddFriend(1, true);
    SocialUser* faceless = social.AddFriend(2, true);
    // An empty picture address is enough to leave this friend's messages out of the count.
    faceless->mPictureUrl = CString();
    social.AddMessage(10, 1, 2);  // a friend without a picture
    social.AddMessage(11, 1, 99); // not a friend
    EXPECT_FALSE(SocialMessagesPopup::HasMessages());
    // The first message from a friend who has a picture, and the only one of the three that
    // counts.
    social.AddMessage(12, 2, 1);
    EXPECT_TRUE(SocialMessagesPopup::HasMessages());
    // Each condition is broken alone and put back before the next, so every refusal has a single
    // cause.
    connection.internet = false;
    EXPECT_FALSE(SocialMessagesPopup::HasMessages());
    connection.internet = true;
    connection.state = Tessun::Disconnected;
    EXPECT_FALSE(SocialMessagesPopup::HasMessages());
}

TEST_F(SocialMessagesPopupTest, AnInterstitialNeedsFriendsTheNetworkAndTheMinimumLevel)
{
    // A friend who does not play is enough, since that friend can be invited.
    social.AddFriend(1, false);
    // One below the game's minimum of 5. It passes at first because the descriptor is still the
    // default that SetUp left.
    progression.level = 4;
    EXPECT_TRUE(SocialMessagesPopup::CanShowInterstitial())
        << "before the first popup the minimum level is 0";
    // No popup is built in this test, so no forwarder fills the descriptor and the test does it
    // directly.
    FillDescriptor(SocialMessagesPopup::msDescriptor);
    EXPECT_FALSE(SocialMessagesPopup::CanShowInterstitial());
    progression.level = 5;
    EXPECT_TRUE(SocialMessagesPopup::CanShowInterstitial());
    connection.internet = false;
    EXPECT_FALSE(SocialMessagesPopup::CanShowInterstitial());
    connection.internet = true;
    // Without the progression service the level is unknown, and the answer is no.
    facade.progression = nullptr;
    EXPECT_FALSE(SocialMessagesPopup::CanShowInterstitial());
    facade.progression = &progression;
    // Takes away the only friend there was.
    social.notPlaying.clear();
    EXPECT_FALSE(SocialMessagesPopup::CanShowInterstitial()) << "no friends";
}

TEST_F(SocialMessagesPopupTest, TheInterstitialIsDrawnByWeightAndMovesToTheKindThatHasFriends)
{
    FillDescriptor(SocialMessagesPopup::msDescriptor);
    // Which kinds 10,000 draws give, by the friends there are.
    const auto draws = [&]()
    {
        std::map<int, int> seen;
        // Seeded again on every call, so a result depends on the friends and weights of the moment
        // and not on how many draws came before.
        CRand::Seed(3);
        for (int i = 0; i < 10000; ++i)
        {
            ++seen[SocialMessagesPopup::GetRandomInterstitialType()];
        }
        return seen;
    };
    EXPECT_EQ(draws(), (std::map<int, int>{{0xFFFFFF, 10000}})) << "neither";
    social.AddFriend(1, true);
    EXPECT_EQ(draws(), (std::map<int, int>{{1, 10000}})) << "players only";
    // Removes friend 1, so friend 2 is alone on the side that does not play.
    social.playing.clear();
    social.AddFriend(2, false);
    EXPECT_EQ(draws(), (std::map<int, int>{{2, 10000}})) << "non-players only";
    social.AddFriend(3, true);
    const std::map<int, int> both = draws();
    // Weights 4 and 6 give 10000 * 4 / 10 = 4000 for kind 1. The standard deviation is about 49,
    // so a margin of 250 is some five of them.
    EXPECT_NEAR(both.at(1), 4000, 250) << "weights 4 and 6";
    EXPECT_NEAR(both.at(2), 6000, 250);

    // Weights that leave one side empty fix the pick whatever the draw.
    SocialMessagesPopup::msDescriptor.interstitialWeights[1] = 1;
    SocialMessagesPopup::msDescriptor.interstitialWeights[2] = 0;
    EXPECT_EQ(draws(), (std::map<int, int>{{1, 10000}}));
    SocialMessagesPopup::msDescriptor.interstitialWeights[1] = 0;
    SocialMessagesPopup::msDescriptor.interstitialWeights[2] = 1;
    EXPECT_EQ(draws(), (std::map<int, int>{{2, 10000}}));

    // The popup's static pointer may still hold the fake from the draws above, so it is cleared
    // along with the facade's.
    facade.social = nullptr;
    SocialMessagesPopup::msSocialService = nullptr;
    EXPECT_EQ(SocialMessagesPopup::GetRandomInterstitialType(), Orvask::SocialPopup_None);
    EXPECT_FALSE(SocialMessagesPopup::HasMessages());
    EXPECT_FALSE(SocialMessagesPopup::CanShowInterstitial());
}
