// The scene director's popup stack: the rules of opening, the parameters it puts before a popup's
// own, the announcement once a popup's scene has loaded, and closing.
#include "BoardTestHost.h"
#include "Orvask/SocialPopupType.h"
#include "SceneFlowHarness.h"
#include "core/CLogCapture.h"
#include "scenes/SceneParameters.h"

using namespace SceneFlowTest;
using Engine::Common::GenericParameters;
using Engine::Common::MakeGenericParameter;

namespace
{
// The tests share one starting point: an ordinary device on the title screen, its seven full
// scenes created, no popup open and an empty trace.
class SceneDirectorPopups : public Harness
{
protected:
    void SetUp() override
    {
        Start(false);
        ASSERT_GT(FramesUntil(SCENE_MAIN_SCREEN), 0);
        Frame();
        Take();
    }

    // The record is the second parameter, behind an int; with the int alone the director refuses
    // the popup. lastField ends up in the record's gameMode.
    static GenericParameters EndLevelParameters(int result, int lastField)
    {
        Game::Messages::CheckTargetEndOfGame record;
        record.result = result;
        record.gameMode = static_cast<Game::DataModel::EGameModeType>(lastField);
        GenericParameters parameters;
        parameters.push_back(MakeGenericParameter<int>(7));
        parameters.push_back(MakeGenericParameter<const Game::Messages::CheckTargetEndOfGame>(record));
        return parameters;
    }
};
} // namespace

TEST_F(SceneDirectorPopups, OpeningRules)
{
    struct SCase
    {
        const char* name;
        std::vector<ESceneState> open; // in order, on an empty stack
        std::vector<int> stack;        // newest first afterwards
    };
    // Stacks are written newest first, so {36, 35, 28} means that 28 was opened first. Start level
    // is dropped over another popup, yet others may open over it. The interstitial is dropped over
    // the gold shop just like the message centre, which is why 36 stands alone in that row.
    const SCase cases[] = {
        {"the same popup as the newest is dropped", {SCENE_LAUNCH_POPUP_YES_NO, SCENE_LAUNCH_POPUP_YES_NO}, {47}},
        {"start level over any popup is dropped", {SCENE_LAUNCH_POPUP_GOLD_SHOP, SCENE_LAUNCH_POPUP_START_LEVEL}, {36}},
        {"collaboration over any popup is dropped",
         {SCENE_LAUNCH_POPUP_GOLD_SHOP, SCENE_LAUNCH_POPUP_COLLABORATION},
         {36}},
        {"message centre over any popup is dropped",
         {SCENE_LAUNCH_POPUP_GOLD_SHOP, SCENE_LAUNCH_POPUP_MESSAGE_CENTER, SCENE_LAUNCH_POPUP_INTERSTICIAL},
         {36}},
        {"start level on an empty stack, then others over it",
         {SCENE_LAUNCH_POPUP_START_LEVEL, SCENE_LAUNCH_POPUP_BUY_BOOSTER, SCENE_LAUNCH_POPUP_GOLD_SHOP},
         {36, 35, 28}},
        {"not popups", {SCENE_MAIN_SCREEN, SCENE_GAME_MENU, SCENE_BOOSTER_APPLY, static_cast<ESceneState>(61)}, {}},
        {"the tutorial is a popup loaded without input exclusivity", {SCENE_LAUNCH_TUTORIAL}, {56}},
    };
    for (const SCase& test : cases)
    {
        SCOPED_TRACE(test.name);
        for (ESceneState state : test.open)
        {
            OpenPopup(state);
        }
        EXPECT_EQ(Stack(), test.stack);
        // Ten is more than any row opens, so the stack is empty for the next row. The true keeps
        // popups underneath from being shown again, and the frame lets the closed scenes unload
        // before the trace is dropped.
        Send(Director::ClosePopup{true, 10, SCENE_NONE});
        Frame();
        Take();
    }
    OpenPopup(SCENE_LAUNCH_TUTORIAL);
    Frame();
    // The tutorial loads with behaviour 0, as the full scenes do at boot, while the gold shop
    // opened over it loads with 1.
    EXPECT_EQ(Take({"load"}), (std::vector<std::string>{"load TutorialScene behaviour0"}));
    OpenPopup(SCENE_LAUNCH_POPUP_GOLD_SHOP);
    Frame();
    EXPECT_EQ(Take({"load"}), (std::vector<std::string>{"load GoldShopPopup behaviour1"}));
}

TEST_F(SceneDirectorPopups, ParametersPutBeforeThePopupsOwn)
{
    GenericParameters own;
    own.push_back(MakeGenericParameter<int>(42));
    const ESceneState states[] = {SCENE_LAUNCH_POPUP_PUCHASE_FAIL, SCENE_LAUNCH_SWIPE_SUCCESS,
                                  SCENE_LAUNCH_POPUP_ASK_FOR_UNLOCK, SCENE_LAUNCH_POPUP_INTERSTICIAL};
    for (ESceneState state : states)
    {
        OpenPopup(state, false, own);
        // The frame creates the scene with its final parameters, which Created then holds. Closing
        // afterwards gives the next popup an empty stack; the interstitial would otherwise be
        // dropped.
        Frame();
        Send(Director::ClosePopup{true, 1, SCENE_NONE});
    }
    ASSERT_EQ(Created().size(), 11u); // 7 full scenes, then the four popups
    const auto& fail = Created()[7].second;
    // The director's false comes first and pushes the caller's 42 to index 1.
    ASSERT_EQ(fail.size(), 2u);
    EXPECT_FALSE(Engine::Common::GetParameter<bool>(fail, 0)->mValue);
    EXPECT_EQ(Engine::Common::GetParameter<int>(fail, 1)->mValue, 42);
    const auto& swipe = Created()[8].second;
    // Two entries again: the swipe type goes in front and the caller's parameter is kept.
    ASSERT_EQ(swipe.size(), 2u);
    EXPECT_EQ(Engine::Common::GetParameter<Swipe::ESwipeType>(swipe, 0)->mValue, Swipe::SWIPE_LEVEL_WON);
    // The social pages replace the given parameters.
    const auto& unlock = Created()[9].second;
    // A single entry is left: the caller's 42 is gone, not moved to index 1.
    ASSERT_EQ(unlock.size(), 1u);
    EXPECT_EQ(Engine::Common::GetParameter<Orvask::ESocialPopupType>(unlock, 0)->mValue, Orvask::SocialPopup_AskForUnlock);
    EXPECT_EQ(Engine::Common::GetParameter<Orvask::ESocialPopupType>(Created()[10].second, 0)->mValue,
              Orvask::SocialPopup_None);
}

TEST_F(SceneDirectorPopups, EndLevelPopupNeedsItsRecord)
{
    CLogCapture log;
    GenericParameters short1;
    short1.push_back(MakeGenericParameter<int>(7));
    // The int alone is too short a list. The popup is refused before it gets onto the stack, and
    // the log says why.
    OpenPopup(SCENE_LAUNCH_POPUP_END_LEVEL, false, short1);
    EXPECT_TRUE(Stack().empty());
    EXPECT_TRUE(log.Contains("End-level popup without its end-of-game record"));
    OpenPopup(SCENE_LAUNCH_POPUP_END_LEVEL, false, EndLevelParameters(3, 1));
    EXPECT_EQ(Stack(), (std::vector<int>{40}));
}

TEST_F(SceneDirectorPopups, AnnouncedOnceLoadedWithItsSound)
{
    // Set up before the first popup opens, so that its sound is recorded as well.
    BoardTest::RecordedSounds sounds({"PopupOpen", "SwipeIn"});
    OpenPopup(SCENE_LAUNCH_POPUP_WAITIG_STORE);
    // PopupOpened goes out at once, while the scene is still waiting to load. SceneLoaded and
    // WillAppear are in the filter to show that neither comes early.
    EXPECT_EQ(Take({"PopupOpened", "SceneLoaded", "WillAppear"}), (std::vector<std::string>{"PopupOpened 37"}));
    EXPECT_EQ(Director()->GetPendingPopups().size(), 1u);
    Frame(); // loads, then the director announces it
    EXPECT_EQ(Take({"PopupOpened", "SceneLoaded", "WillAppear"}),
              (std::vector<std::string>{"SceneLoaded 37", "WillAppear 37"}));
    EXPECT_TRUE(Director()->GetPendingPopups().empty());
    // The id of the loaded scene is used up by the announcement, so it cannot be announced a
    // second time.
    EXPECT_TRUE(Director()->GetLoadedSceneIds().empty());
    OpenPopup(SCENE_LAUNCH_SWIPE_START_LEVEL);
    OpenPopup(SCENE_LAUNCH_TUTORIAL);
    Frame();
    // The store popup opens with PopupOpen; the swipe and the tutorial both use SwipeIn.
    EXPECT_EQ(sounds.Played(), (std::vector<std::string>{"PopupOpen", "SwipeIn", "SwipeIn"}));
}

TEST_F(SceneDirectorPopups, HideCurrentAndReshow)
{
    OpenPopup(SCENE_LAUNCH_POPUP_END_LEVEL, false, EndLevelParameters(2, 0));
    // The true asks for the popup below to be hidden. It gets WillFastDisappear before the new one
    // is reported as opened.
    OpenPopup(SCENE_LAUNCH_POPUP_GOLD_SHOP, true);
    EXPECT_EQ(Take({"WillFast", "PopupOpened"}),
              (std::vector<std::string>{"PopupOpened 40", "WillFastDisappear 40", "PopupOpened 36"}));
    // With false as the first value the hidden popup is shown again, but after the closed one has
    // gone: 36 disappears and is closed, then 40 comes back.
    Send(Director::ClosePopup{false, 1, SCENE_NONE});
    EXPECT_EQ(Take({"WillFast", "WillDisappear", "PopupClosed"}),
              (std::vector<std::string>{"WillDisappear 36", "PopupClosed 36", "WillFastAppear 40"}));
    // The flag stays: the popup gets WillFastAppear again each time it comes back on top.
    OpenPopup(SCENE_LAUNCH_POPUP_YES_NO);
    Send(Director::ClosePopup{false, 1, SCENE_NONE});
    EXPECT_EQ(Take({"WillFast"}), (std::vector<std::string>{"WillFastAppear 40"}));
    OpenPopup(SCENE_LAUNCH_POPUP_YES_NO);
    // The same stack as before, closed with true: the flag on 40 is still set, but this close
    // skips the reshow.
    Send(Director::ClosePopup{true, 1, SCENE_NONE});
    EXPECT_TRUE(Take({"WillFast"}).empty()) << "no reshow";
}

TEST_F(SceneDirectorPopups, ClosingByCountAndFilter)
{
    struct SCase
    {
        const char* name;
        std::vector<ESceneState> open;
        Director::ClosePopup close;
        std::vector<std::string> closed;
        std::vector<int> left;
    };
    // Closing starts at the newest popup, so two of {37, 36, 47} are 37 and 36. With a filter the
    // count applies to matching popups: 37 is closed although 36 lies on top of it. A count above
    // the stack size simply empties the stack.
    const SCase cases[] = {
        {"two newest of three",
         {SCENE_LAUNCH_POPUP_YES_NO, SCENE_LAUNCH_POPUP_GOLD_SHOP, SCENE_LAUNCH_POPUP_WAITIG_STORE},
         {false, 2, SCENE_NONE},
         {"WillDisappear 37", "PopupClosed 37", "WillDisappear 36", "PopupClosed 36"},
         {47}},
        {"only the filtered state",
         {SCENE_LAUNCH_POPUP_WAITIG_STORE, SCENE_LAUNCH_POPUP_GOLD_SHOP},
         {false, 1, SCENE_LAUNCH_POPUP_WAITIG_STORE},
         {"WillDisappear 37", "PopupClosed 37"},
         {36}},
        {"count 0 closes nothing", {SCENE_LAUNCH_POPUP_YES_NO}, {false, 0, SCENE_NONE}, {}, {47}},
        {"more than there are", {SCENE_LAUNCH_POPUP_YES_NO}, {false, 5, SCENE_NONE},
         {"WillDisappear 47", "PopupClosed 47"}, {}},
    };
    for (const SCase& test : cases)
    {
        SCOPED_TRACE(test.name);
        for (ESceneState state : test.open)
        {
            OpenPopup(state);
        }
        // Lets the popups finish loading, so that there are scenes to unload later, and clears
        // their opening messages from the trace.
        Frame();
        Take();
        Send(test.close);
        EXPECT_EQ(Take({"WillDisappear", "PopupClosed"}), test.closed);
        EXPECT_EQ(Stack(), test.left);
        Frame();
        // A closed popup leaves two entries in the list, WillDisappear and PopupClosed, so four
        // entries stand for two unloaded scenes. The unloading shows one frame after the close.
        EXPECT_EQ(static_cast<int>(Take({"unloaded"}).size()), static_cast<int>(test.closed.size() / 2))
            << "each closed popup's scene is unloaded";
        Send(Director::ClosePopup{true, 10, SCENE_NONE});
        Frame();
        Take();
    }
}

TEST_F(SceneDirectorPopups, AClosedPopupStillLoadingIsNeverAnnounced)
{
    OpenPopup(SCENE_LAUNCH_POPUP_GOLD_SHOP);
    // Sent before any frame, so the popup is still pending; closing has to take it off the pending
    // list too, or the next frame would announce it.
    Send(Director::ClosePopup{false, 1, SCENE_NONE});
    Frame();
    EXPECT_TRUE(Take({"SceneLoaded", "WillAppear"}).empty());
    EXPECT_TRUE(Director()->GetPendingPopups().empty());
}

TEST_F(SceneDirectorPopups, MessageCentreHidesOnlyItself)
{
    OpenPopup(SCENE_LAUNCH_POPUP_MESSAGE_CENTER);
    OpenPopup(SCENE_LAUNCH_POPUP_YES_NO);
    Send(Orvask::Messages::HideMessageCenterPopup{});
    // The message centre (29) lies under the yes/no popup, so the request changes nothing; it
    // works once 29 is the newest.
    EXPECT_EQ(Stack(), (std::vector<int>{47, 29}));
    Send(Director::ClosePopup{false, 1, SCENE_NONE});
    Send(Orvask::Messages::HideMessageCenterPopup{});
    EXPECT_TRUE(Stack().empty());
}

TEST_F(SceneDirectorPopups, CrossPromotionOfferPlacement)
{
    BrantisBackend::Model::CrossPromotion offer;
    // The mode decides which request the offer answers: 2 is the dog-ear, shown for true, and 1 is
    // the takeover, shown for false.
    offer.mMode = 2;
    offer.mBackgroundImagePath = "promo.png";
    Send(Game::Messages::CrossPromo::CrossPromoFound{offer});
    Send(Game::Messages::CrossPromo::ShowCrossPromoPopup{false}); // a takeover request: the offer is a dog-ear
    EXPECT_TRUE(Stack().empty());
    Send(Game::Messages::CrossPromo::ShowCrossPromoPopup{true}); // the dog-ear on the title screen
    EXPECT_EQ(Stack(), (std::vector<int>{53}));
    Send(Director::ClosePopup{true, 1, SCENE_NONE});

    // The second offer is sent anew, since changing the local object does not tell the director
    // anything.
    offer.mMode = 1;
    Send(Game::Messages::CrossPromo::CrossPromoFound{offer});
    Send(Director::ChangeScene{SCENE_LOAD_VOYRA_MAP, {}});
    ASSERT_GT(FramesUntil(SCENE_VOYRA_MAP), 0);
    // Drops the messages of the way to the map, so that the request below is the one thing left to
    // find.
    Take();
    Send(Game::Messages::CrossPromo::ShowCrossPromoPopup{false}); // on the map through its popup queue
    EXPECT_EQ(Take({"RequestPopup"}), (std::vector<std::string>{"RequestPopup 15"}));
    // The director hands the offer to the map's queue and opens nothing itself, unlike on the
    // title screen.
    EXPECT_TRUE(Stack().empty());
    Send(Game::Messages::CrossPromo::CrossPromoReleased{});
    // Releasing the offer replaces the mode 1 stored before with 0xFFFFFF, and the director asks
    // for a new check straight away.
    EXPECT_EQ(Director()->GetCrossPromoOffer().mMode, 0xFFFFFF);
    EXPECT_EQ(Take({"CheckCrossPromo"}), (std::vector<std::string>{"CheckCrossPromo 1"}));
}
