// The start-level popup (state 28) with the real scene director over the game's resources and
// fakes of the backend's services: the frame it follows, the level it presents, the boosters it
// offers and starts the level with, the tutorial's questions, the friends' viewport and the
// orientation change.
#include "PopupFixture.h"
#include "entities/booster_button/BoosterButtonComponentRender.h"
#include "utils/GameUtils.h"
#include "PopupServices.h"
#include "StandInPopup.h"

#include "Framework/Implementation/ZelvaneWrapper/RenderMng.h"
#include "Orvask/scenes/popups/SocialMessagesPopup/MessageCenterPopup.h"
#include "core/CLogCapture.h"
#include "scenes/QXMapScroller/QXPopupScroller.h"
#include "scenes/popups/startlevel/StartLevelPopupScene.h"
#include "scenes/popups/startlevel/component/StartLevelPopupSceneComponentLogic.h"
#include "scenes/popups/startlevel/component/StartLevelPopupSceneComponentRender.h"

using namespace PopupTest;
using Logic = StartLevelPopupSceneComponentLogic;
using Render = StartLevelPopupSceneComponentRender;
namespace Popup = Game::Messages::StartLevelPopup;
namespace GB = Game::Messages::GameBoard;
using Game::BoosterConstants::EBooster;

namespace
{
// Shorthands for the expected tables. In those tables kNone marks a slot that offers nothing, and
// Slots() yields the same number for it.
constexpr EBooster kExtraMoves = Game::BoosterConstants::BOOSTER_PREGAME_EXTRA_MOVES;
constexpr EBooster kFasterOrb = Game::BoosterConstants::BOOSTER_FASTER_ORB;
constexpr EBooster kEarthquake = Game::BoosterConstants::BOOSTER_EARTHQUAKE;
constexpr EBooster kNone = Game::BoosterConstants::BOOSTER_NONE;

// One fixture behind three aliases, which only sort the tests into suites: the frame, the popup's
// logic and its render. A test typically writes level or store data into the fakes, opens the
// popup with OpenAt, drives it with messages and key or button input, and then reads the messages
// that app recorded.
class StartLevelPopupFixture : public PopupFixture
{
protected:
    StartLevelPopupFixture() : PopupFixture("start_level_popup") {}

    // Opening SCENE_LAUNCH_POPUP_GOLD_SHOP gives a CStandInLogic through this registration, so the
    // tests can cover the popup without the real shop.
    void AddScenes() override { SceneRegistry::SetCreationFunction("GoldShopPopup", &CGoldShopStandIn::Create); }
    void SetUp() override
    {
        // The fakes are made before the base set-up and started only after it, once app exists.
        services = std::make_unique<CPopupServices>();
        // The viewport sizes are statics and outlive a popup, so a size left by an earlier test,
        // such as 300 or 120, would carry over without this reset.
        MessageCenterPopup::sVPWSize = Math::CVector2i(1, 1);
        PopupFixture::SetUp();
        // Without an app there is nothing to watch, and the fakes stay unstarted.
        if (!app)
        {
            return;
        }
        services->Start();
        // The second argument is the name under which Order() lists the message. The order checks
        // compare these exact strings, so renaming one here means changing those tests as well.
        app->Watch<Game::Messages::VoyraMap::QueryLevelInfoForPopUp>("Query");
        app->Watch<Game::Messages::FTUXTrackingFunnel::FTUXTrackingFunnelEventMessage>("Funnel");
        app->Watch<Game::Messages::Tutorial::TryStartTutorial>("TryStartTutorial");
        app->Watch<Game::Messages::ChoiceOnBoosterApplyPopup>("Choice");
        app->Watch<Game::Messages::LevelManager::StartLevel>("StartLevel");
        app->Watch<Director::ChangeScene>("ChangeScene");
        app->Watch<Popup::StartLevelPopupClosed>("Closed");
        app->Watch<GB::BonusPositionMessage>("Position");
        app->Watch<GB::BoosterActivated>("BoosterActivated");
        app->Watch<Game::Messages::Tutorial::AddBoxMask>("AddBoxMask");
    }
    void TearDown() override
    {
        // The reverse of SetUp: the base takes the game down while the fakes still exist, and only
        // then are they destroyed.
        PopupFixture::TearDown();
        services.reset();
    }

    // The popup opened as the map opens it, and answered as the map answers its query.
    Logic* OpenAt(int level, int stars = 0, float seconds = 0.6f)
    {
        // A null result means the popup did not open. Callers assert on it before they touch the
        // popup.
        Logic* popup = Open<Logic>(SCENE_LAUNCH_POPUP_START_LEVEL);
        if (popup != nullptr)
        {
            // The level's answer has a score of 0. Tests that leave this out see the popup with
            // its level still unknown.
            Send(Popup::SetLevel{level, 0, stars, true}, 2);
            // The time lets the appear clip run. Tests of the booster buttons ask for 0.8 seconds,
            // because the buttons are filled on an event of that clip and not by SetLevel.
            RunSeconds(seconds);
        }
        return popup;
    }
    static Render* RenderOf(const Logic* popup) { return GameAssets::FindComponent<Render>(popup->GetOwnerEntity()); }
    Engine::Common::SharedPtr<Engine::Framework::IRenderObject> Child(const Logic* popup, const char* root,
                                                                     const char* name) const
    {
        const auto parent = GameAssets::Object<Engine::Framework::ComponentRender>(popup->GetOwnerEntity(), root);
        // The parent gives a weak reference. Locking it yields an empty pointer when no such child
        // is alive, the same result as for a missing root.
        return parent ? parent->GetChildObject(Engine::Common::StringId(name)).lock()
                      : Engine::Common::SharedPtr<Engine::Framework::IRenderObject>();
    }
    // Shown under both roots (the object's own flag; the variant not in use is hidden as a whole).
    bool ShownOnBoth(const Logic* popup, const char* name) const
    {
        const auto landscape = Child(popup, "landscape", name);
        const auto portrait = Child(popup, "portrait", name);
        // EXPECT only records the failure and the code runs on, so each pointer is tested again
        // before its flag is read.
        EXPECT_TRUE(landscape && portrait) << name;
        const bool shown = landscape && landscape->IsVisible();
        EXPECT_EQ(shown, portrait && portrait->IsVisible()) << name << " differs between the variants";
        // The landscape flag stands for both, since a difference has already been recorded as a
        // failure.
        return shown;
    }
    std::string PrintedOn(const Logic* popup, const char* root, const char* name) const
    {
        return GameAssets::PrintedText(Child(popup, root, name));
    }
    // The booster each of the four buttons shows (none for an empty slot).
    std::vector<int> Slots(const Logic* popup) const
    {
        std::vector<int> shown;
        const Render* render = RenderOf(popup);
        for (int slot = 0; slot < Render::kSlots; ++slot)
        {
            // A slot may have no live entity yet, or one without the booster render. Both count as
            // -1, so the result has kSlots entries whatever the popup has built.
            const Engine::Framework::IEntity& button = render->GetBoosterButton(slot);
            const auto* look = button.IsAlive() ? GameAssets::FindComponent<BoosterButtonComponentRender>(button) : nullptr;
            shown.push_back(look != nullptr ? static_cast<int>(look->GetBooster()) : -1);
        }
        return shown;
    }
    void Release(const Logic* popup, int root, Logic::EButton button)
    {
        PopupFixture::Release(popup, popup->GetButton(root, button));
    }
    // Reports a clip's end straight to the popup's own entity, without naming a render object.
    // With frames at 0 two reports can follow each other without asking for a frame in between.
    void Finished(const Logic* popup, const char* animation, int frames = 1)
    {
        Engine::Framework::Messages::RenderAnimationFinishedMessage finished;
        finished.animation = Engine::Common::StringId(animation);
        SendTo(popup->GetOwnerEntity(), finished, frames);
    }

    // The game turned to that size, as the platform reports it.
    void Resize(int width, int height)
    {
        Send(Engine::Framework::Messages::SystemScreenSizeChange{Math::CVector2i(width, height),
                                                                 Math::CVector2i(width, height)},
             1);
    }

    // Owned here and alive from the start of SetUp until after the base's TearDown. Tests change
    // its store, progression and levels before opening a popup.
    std::unique_ptr<CPopupServices> services;
};

using PopupFrameStartLevel = StartLevelPopupFixture;
using StartLevelPopup = StartLevelPopupFixture;
using StartLevelPopupRender = StartLevelPopupFixture;
} // namespace

// Ids 0, 7 and 8 have a use value of 3 and the other listed ids 1, including 42 and 0xFFFFFF,
// which shows that an id without a special value still gets a usable one. These are the values
// StartLevel carries for each chosen booster.
TEST(StartLevelPopupTables, UseValuesOfTheCatalogueAndItsDefaultRow)
{
    const std::pair<int, int> cases[] = {{0, 3}, {7, 3}, {8, 3}, {1, 1}, {2, 1}, {6, 1}, {9, 1}, {0xFFFFFF, 1}, {42, 1}};
    for (const auto& [booster, value] : cases)
    {
        EXPECT_EQ(Logic::UseValue(static_cast<EBooster>(booster)), value) << booster;
    }
}

// The popup is opened by hand here, because OpenAt would run past the moment this test needs: the
// logic exists but is not shown yet.
TEST_F(PopupFrameStartLevel, HiddenUntilItsOwnWillAppearThenItsAppearClipsOnBothRoots)
{
    Post(Director::OpenPopup{SCENE_LAUNCH_POPUP_START_LEVEL, GenericParameters(), false});
    TicksUntil([] { return Newest<Logic>() != nullptr; }, 10);
    Logic* popup = Newest<Logic>();
    ASSERT_NE(popup, nullptr);
    EXPECT_FALSE(popup->IsShown());
    // The level is asked for only when the popup appears. A query at creation would already be
    // counted here.
    EXPECT_EQ(app->Count<Game::Messages::VoyraMap::QueryLevelInfoForPopUp>(), 0);
    TicksUntil([&] { return popup->IsShown(); }, 10);
    ASSERT_TRUE(popup->IsShown());
    // Both layout roots play the clip, also the one that is not in use, so that a rotation finds
    // them in the same state.
    for (const char* root : {"LandscapeScene", "PortraitScene"})
    {
        const auto object = GameAssets::Object<Engine::Framework::ComponentRender>(popup->GetOwnerEntity(), root);
        ASSERT_TRUE(object) << root;
        EXPECT_TRUE(object->IsPlaying(Engine::Common::StringId("OnAppear"))) << root;
    }
    const auto curtain = GameAssets::Object<Engine::Framework::ComponentRender>(popup->GetOwnerEntity(), "black_curtain");
    EXPECT_TRUE(curtain->IsPlaying(Engine::Common::StringId("OnFadeIn")));
    ASSERT_EQ(app->Count<Game::Messages::VoyraMap::QueryLevelInfoForPopUp>(), 1);
    EXPECT_FALSE(app->Last<Game::Messages::VoyraMap::QueryLevelInfoForPopUp>().resolveStars);
}

// Back and the close button both close the popup but differ in the selection: back leaves level 5
// selected, while the close button unselects the level, as a later test checks.
TEST_F(PopupFrameStartLevel, TheBackKeyThroughItsInputClosesOnceAndKeepsTheLevelSelected)
{
    GameUtils::NotifyLevelSelected(5);
    Logic* popup = OpenAt(5);
    ASSERT_NE(popup, nullptr);
    BackKey();
    Tick();
    EXPECT_TRUE(popup->IsClosing());
    EXPECT_EQ(app->Count<Popup::StartLevelPopupClosed>(), 1);
    // The disappear clip ends on several objects: one close, no level started.
    Finished(popup, "OnDisappear", 0);
    Finished(popup, "OnDisappear", 0);
    BackKey();
    // The remaining time lets the real clip end as well, on top of the two reports sent by hand.
    // The count must still be one.
    RunSeconds(0.6f);
    ASSERT_EQ(app->Count<Director::ClosePopup>(), 1);
    const Director::ClosePopup& close = app->Last<Director::ClosePopup>();
    EXPECT_FALSE(close.noReshow);
    EXPECT_EQ(close.count, 1u);
    // The filter names the popup's own state, so the close request is tied to this popup.
    EXPECT_EQ(close.filter, SCENE_LAUNCH_POPUP_START_LEVEL);
    EXPECT_EQ(app->Count<Game::Messages::LevelManager::StartLevel>(), 0);
    EXPECT_TRUE(Stack().empty());
    EXPECT_EQ(services->placement.GetSelectedLevel(), 5) << "back keeps the level selected";
}

// Covering must hide the two layout roots and the curtain together, since each plays its own clip.
// Uncovering must bring the popup back without treating the shop's back key as its own.
TEST_F(PopupFrameStartLevel, CoveredAndUncoveredPlaysTheFastPairOnAllItsObjects)
{
    Logic* popup = OpenAt(5);
    ASSERT_NE(popup, nullptr);
    CStandInLogic* shop = Open<CStandInLogic>(SCENE_LAUNCH_POPUP_GOLD_SHOP, GenericParameters(), true);
    ASSERT_NE(shop, nullptr);
    Tick();
    for (const char* object : {"LandscapeScene", "PortraitScene", "black_curtain"})
    {
        const auto found = GameAssets::Object<Engine::Framework::ComponentRender>(popup->GetOwnerEntity(), object);
        EXPECT_TRUE(found->IsPlaying(Engine::Common::StringId("OnFastDisappear"))) << object;
    }
    RunSeconds(0.5f);
    // The covered flag is read only after the fast clip has had time to end.
    EXPECT_TRUE(RenderOf(popup)->IsCovered());
    BackKey();
    RunSeconds(0.6f);
    EXPECT_EQ(Stack(), (std::vector<int>{SCENE_LAUNCH_POPUP_START_LEVEL}));
    EXPECT_FALSE(RenderOf(popup)->IsCovered());
    const auto root = GameAssets::Object<Engine::Framework::ComponentRender>(popup->GetOwnerEntity(), "LandscapeScene");
    EXPECT_FALSE(popup->IsClosing()) << "the back key went to the shop";
    EXPECT_EQ(app->Count<Director::WillFastAppear>(), 1);
    (void)root;
}

// Checks the fallback of the closing: if the end of the disappear clip is never reported, the
// popup must not stay on the stack forever.
TEST_F(PopupFrameStartLevel, ADisappearClipThatNeverEndsClosesAfterTheTimeout)
{
    CLogCapture log;
    Logic* popup = OpenAt(5);
    ASSERT_NE(popup, nullptr);
    Release(popup, Logic::kLandscape, Logic::BUTTON_CLOSE);
    // Nothing reports the clip's end: the frame's time-out closes it, as close asked.
    for (int frame = 0; frame < 200 && app->Count<Director::ClosePopup>() == 0; ++frame)
    {
        // The popup can be destroyed during the loop, so the pointer is used only while it is
        // still the newest logic. The report is removed again before every tick, as one left in
        // place could end the closing normally and the time-out would go untested.
        if (Newest<Logic>() == popup)
        {
            auto* render = RenderOf(popup);
            render->RemoveAnimationToFinishMessage();
        }
        Tick();
    }
    // The loop stops after 200 frames at the latest, so a time-out that never comes fails here
    // instead of hanging the test.
    EXPECT_EQ(app->Count<Director::ClosePopup>(), 1);
    EXPECT_TRUE(log.Contains("did not end within"));
}

TEST_F(StartLevelPopup, SetLevelLoadsTheLevelTracksItAndStartsTheTutorialInThatOrder)
{
    // Only the fake's document is written here. The collect mode found in the data model at the
    // end therefore proves that the popup loaded the level itself.
    services->WriteLevel(12, "collect", 25, 900);
    Logic* popup = OpenAt(12, 2);
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->GetLevel(), 12);
    // Both messages are asserted to exist exactly once before their positions are compared.
    // Otherwise a missing one would be found at end() and the comparison would mean nothing.
    ASSERT_EQ(app->Count<Game::Messages::FTUXTrackingFunnel::FTUXTrackingFunnelEventMessage>(), 1);
    const auto& funnel = app->Last<Game::Messages::FTUXTrackingFunnel::FTUXTrackingFunnelEventMessage>();
    EXPECT_EQ(funnel.event, 9);
    EXPECT_EQ(funnel.value, 12);
    ASSERT_EQ(app->Count<Game::Messages::Tutorial::TryStartTutorial>(), 1);
    EXPECT_EQ(app->Last<Game::Messages::Tutorial::TryStartTutorial>().scene, SCENE_VOYRA_MAP);
    const auto& order = app->Order();
    const auto funnelAt = std::find(order.begin(), order.end(), "Funnel");
    const auto tutorialAt = std::find(order.begin(), order.end(), "TryStartTutorial");
    EXPECT_LT(funnelAt, tutorialAt);
    EXPECT_EQ(Game::DataModel::DataModelManager::Get()->GetGameMode().mType, Game::DataModel::GAMEMODE_COLLECT);
    EXPECT_EQ(PrintedOn(popup, "landscape", "level_text"), "Level 12");
    EXPECT_EQ(PrintedOn(popup, "portrait", "level_text"), "Level 12");
}

// The targets are taken as a whole or not at all: {10, 20, 30, 40} gives 10, 20, 30, but {100,
// 200} gives three zeros and not 100, 200, 0.
TEST_F(StartLevelPopup, TargetsFromTheLevelsDefinition)
{
    struct Case
    {
        const char* what;
        std::vector<int> thresholds; // empty: no definition
        bool defined;
        std::array<int, 3> targets;
    };
    const Case cases[] = {{"three thresholds", {100, 200, 300}, true, {100, 200, 300}},
                          {"four: the first three", {10, 20, 30, 40}, true, {10, 20, 30}},
                          {"fewer than three", {100, 200}, true, {0, 0, 0}},
                          {"no definition", {}, false, {0, 0, 0}}};
    for (const Case& test : cases)
    {
        // The definitions are cleared for each case, since the cases share level 3 and the last
        // one needs it to have none.
        services->progression.definitions.clear();
        if (test.defined)
        {
            Tessun::CStarLevelDefinition definition;
            for (const int threshold : test.thresholds)
            {
                definition.starScores.PushBack(threshold);
            }
            services->progression.definitions[3] = definition;
        }
        services->WriteLevel(3, "reachTargetScore", 0, 500);
        Logic* popup = OpenAt(3);
        ASSERT_NE(popup, nullptr) << test.what;
        EXPECT_EQ((std::array<int, 3>{popup->GetTargets()[0], popup->GetTargets()[1], popup->GetTargets()[2]}),
                  test.targets)
            << test.what;
        Release(popup, Logic::kLandscape, Logic::BUTTON_PLAY);
        RunSeconds(0.6f);
        ASSERT_GE(app->Count<Game::Messages::LevelManager::StartLevel>(), 1) << test.what;
        // The recorder keeps the messages of earlier cases, so the newest one is read. The targets
        // shown and those sent with the start must be the same three numbers.
        const auto& start = app->Last<Game::Messages::LevelManager::StartLevel>();
        EXPECT_EQ((std::array<int, 3>{start.starScores[0], start.starScores[1], start.starScores[2]}), test.targets)
            << test.what;
        // The next case opens the same popup, so this one has to be gone first.
        ASSERT_TRUE(Stack().empty()) << test.what;
    }
}

// For reachTargetScore the number comes from the one-star score and the objective is not used: 0
// and 12500 give "Score 12,500 points". The other modes print the objective, with a singular form
// for 1. The score text has no singular, so 1 gives "Score 1 points".
TEST_F(StartLevelPopup, ObjectiveTableWithItsSingularAndThousands)
{
    struct Case
    {
        const char* mode;
        int objective;
        int oneStar;
        const char* icon;
        const char* text;
    };
    const Case cases[] = {
        {"reachTargetScore", 0, 12500, "icon_score", "Score 12,500 points"},
        {"reachTargetScore", 0, 1, "icon_score", "Score 1 points"},
        {"collect", 1, 500, "icon_collect", "Collect 1 treasure"},
        {"collect", 1000, 500, "icon_collect", "Collect 1,000 treasures"},
        {"rescue", 1, 500, "icon_rescue", "Rescue 1 critter"},
        {"rescue", 7, 500, "icon_rescue", "Rescue 7 critters"},
        {"totem", 1, 500, "icon_totem", "Bring down 1 totem"},
        {"totem", 2, 500, "icon_totem", "Bring down 2 totems"},
    };
    int level = 20;
    for (const Case& test : cases)
    {
        // Each case has a level of its own, from 21 for the first to 28 for the eighth, so no case
        // can pass on data loaded for another.
        services->WriteLevel(++level, test.mode, test.objective, test.oneStar);
        Logic* popup = OpenAt(level);
        ASSERT_NE(popup, nullptr);
        // Walks the full list of icons, so an icon left over from another mode fails as well as a
        // missing one.
        for (const char* icon : Logic::kTargetNames)
        {
            EXPECT_EQ(ShownOnBoth(popup, icon), std::string(icon) == test.icon) << test.mode << " " << icon;
        }
        EXPECT_TRUE(ShownOnBoth(popup, "gameMode_text"));
        EXPECT_EQ(PrintedOn(popup, "landscape", "gameMode_text"), test.text);
        EXPECT_EQ(PrintedOn(popup, "portrait", "gameMode_text"), test.text);
        BackKey();
        RunSeconds(0.6f);
        ASSERT_TRUE(Stack().empty());
    }
}

// Three ways to have no objective: level 40 has a mode the game does not know, 41 a document that
// breaks off in the middle, and 42 no document. The popup must still open and print the number it
// got from SetLevel.
TEST_F(StartLevelPopup, ALevelWithoutDataOrModeShowsItsNumberWithoutAnObjective)
{
    services->WriteLevel(40, "none of the modes", 3, 500);
    services->levels.documents[41] = "{\"level\": {";
    for (const int level : {40, 41, 42})
    {
        Logic* popup = OpenAt(level);
        ASSERT_NE(popup, nullptr) << level;
        EXPECT_EQ(PrintedOn(popup, "landscape", "level_text"), "Level " + std::to_string(level));
        for (const char* icon : Logic::kTargetNames)
        {
            EXPECT_FALSE(ShownOnBoth(popup, icon)) << level << " " << icon;
        }
        EXPECT_FALSE(ShownOnBoth(popup, "gameMode_text")) << level;
        BackKey();
        RunSeconds(0.6f);
        ASSERT_TRUE(Stack().empty());
    }
}

TEST_F(StartLevelPopup, StarsZeroToThree)
{
    services->WriteLevel(4, "reachTargetScore", 0, 500);
    // With 2 stars, kStars[0] and kStars[1] are shown and kStars[2] is hidden. The headings for a
    // completed or failed level stay hidden for each count, as the popup presents a level that is
    // yet to be played.
    for (int stars = 0; stars <= 3; ++stars)
    {
        Logic* popup = OpenAt(4, stars);
        ASSERT_NE(popup, nullptr);
        for (int star = 0; star < 3; ++star)
        {
            EXPECT_EQ(ShownOnBoth(popup, Logic::kStars[star]), star < stars) << stars << " stars, star " << star;
        }
        EXPECT_FALSE(ShownOnBoth(popup, "level_completed"));
        EXPECT_FALSE(ShownOnBoth(popup, "Level_failed"));
        EXPECT_TRUE(ShownOnBoth(popup, "star_level_group"));
        BackKey();
        RunSeconds(0.6f);
    }
}

// Play hands over everything in one fixed order, and from then on the popup ignores input. A
// second start or close would show up in the counts at the end.
TEST_F(StartLevelPopup, PlaySendsTheChoicesTheStartAndTheCloseInOrderOnce)
{
    services->WriteLevel(8, "reachTargetScore", 0, 500);
    Logic* popup = OpenAt(8);
    ASSERT_NE(popup, nullptr);
    // Selection as a set, in selection order.
    Send(Game::Messages::BoosterSelected{true, kEarthquake}, 0);
    Send(Game::Messages::BoosterSelected{true, kFasterOrb}, 0);
    Send(Game::Messages::BoosterSelected{true, kEarthquake}, 0);
    Send(Game::Messages::BoosterSelected{false, kExtraMoves}, 0);
    Send(Game::Messages::BoosterSelected{true, Game::BoosterConstants::BOOSTER_COLOR_BOMB}, 0);
    Send(Game::Messages::BoosterSelected{false, kFasterOrb}, 0);
    Send(Game::Messages::BoosterSelected{true, kFasterOrb}, 1);
    // The sends in steps: the earthquake is added, then the orb; the repeated earthquake and the
    // removal of the unselected extra moves change nothing; the colour bomb is added; the orb is
    // removed and added again. It has lost its old place and comes last.
    EXPECT_EQ(popup->GetSelectedBoosters(),
              (std::vector<EBooster>{kEarthquake, Game::BoosterConstants::BOOSTER_COLOR_BOMB, kFasterOrb}));
    // The game is in landscape, yet the portrait root's button is released: the logic accepts play
    // from either root.
    Release(popup, Logic::kPortrait, Logic::BUTTON_PLAY);
    // Nothing reacts any more: a second play, close, back.
    Release(popup, Logic::kLandscape, Logic::BUTTON_PLAY);
    Release(popup, Logic::kLandscape, Logic::BUTTON_CLOSE);
    BackKey();
    RunSeconds(0.8f);
    ASSERT_EQ(app->Count<Game::Messages::ChoiceOnBoosterApplyPopup>(), 3);
    const auto& choices = app->All<Game::Messages::ChoiceOnBoosterApplyPopup>();
    EXPECT_EQ(choices[0].booster, kEarthquake);
    EXPECT_EQ(choices[1].booster, Game::BoosterConstants::BOOSTER_COLOR_BOMB);
    EXPECT_EQ(choices[2].booster, kFasterOrb);
    for (const auto& choice : choices)
    {
        EXPECT_TRUE(choice.accepted);
        EXPECT_FALSE(choice.countsAsConfirmation);
    }
    ASSERT_EQ(app->Count<Game::Messages::LevelManager::StartLevel>(), 1);
    const auto& start = app->Last<Game::Messages::LevelManager::StartLevel>();
    EXPECT_EQ(start.level, 8);
    EXPECT_TRUE(start.sendRules);
    // One entry for each selected booster, in selection order, holding its use value: 1 for the
    // earthquake, 3 for the colour bomb and 1 for the orb.
    ASSERT_EQ(start.boosters.GetSize(), 3);
    EXPECT_EQ(start.boosters[0].value, 1);
    EXPECT_EQ(start.boosters[1].value, 3);
    EXPECT_EQ(start.boosters[2].value, 1);
    ASSERT_EQ(app->Count<Director::ClosePopup>(), 1);
    EXPECT_EQ(app->Last<Director::ClosePopup>().filter, SCENE_LAUNCH_POPUP_START_LEVEL);
    // In order: the choices, the start, the close.
    std::vector<std::string> order;
    // Other watched messages may lie in between, so only the three kinds whose order matters are
    // kept.
    for (const std::string& name : app->Order())
    {
        if (name == "Choice" || name == "StartLevel" || name == "ClosePopup")
        {
            order.push_back(name);
        }
    }
    EXPECT_EQ(order, (std::vector<std::string>{"Choice", "Choice", "Choice", "StartLevel", "ClosePopup"}));
    bool menuHidden = false;
    for (const auto& gone : app->All<Director::WillDisappear>())
    {
        menuHidden = menuHidden || gone.state == SCENE_GAME_MENU;
    }
    EXPECT_TRUE(menuHidden) << "play hides the game menu";
    // The second play, the close and the back key came after the first play, so a count of one
    // shows that they had no effect.
    EXPECT_EQ(app->Count<Popup::StartLevelPopupClosed>(), 1);
}

// The popup changes the scene on BoardInitialized only if its own play asked for the board. The
// first half sends that message too early and then closes, the second half plays first.
TEST_F(StartLevelPopup, CloseUnselectsTheLevelAndBoardInitializedOnlyAfterPlayChangesTheScene)
{
    services->WriteLevel(6, "reachTargetScore", 0, 500);
    Logic* popup = OpenAt(6);
    ASSERT_NE(popup, nullptr);
    GameUtils::NotifyLevelSelected(6);
    // A board of somebody else's start is not this popup's.
    Send(GB::BoardInitialized{}, 1);
    EXPECT_EQ(app->Count<Director::ChangeScene>(), 0);
    Release(popup, Logic::kLandscape, Logic::BUTTON_CLOSE);
    Release(popup, Logic::kLandscape, Logic::BUTTON_PLAY);
    RunSeconds(0.6f);
    EXPECT_EQ(app->Count<Game::Messages::LevelManager::StartLevel>(), 0) << "play after close is ignored";
    EXPECT_EQ(app->Count<Director::ClosePopup>(), 1);
    // The level was selected by hand above, so a different selection now can only come from the
    // close.
    EXPECT_NE(services->placement.GetSelectedLevel(), 6) << "close unselects the level";

    popup = OpenAt(6);
    ASSERT_NE(popup, nullptr);
    Release(popup, Logic::kLandscape, Logic::BUTTON_PLAY);
    // The board reports before the popup's scene is gone.
    TicksUntil([&] { return app->Count<Game::Messages::LevelManager::StartLevel>() == 1; }, 60);
    Send(GB::BoardInitialized{}, 1);
    // One in total over both halves: the early board message added none.
    ASSERT_EQ(app->Count<Director::ChangeScene>(), 1);
    EXPECT_EQ(app->Last<Director::ChangeScene>().state, SCENE_LOAD_GAMEBOARD);
}

// Level 77 is never written to the fake, so loading it fails when play needs it. The popup still
// closes once, but the game goes to the title instead of starting a board without a level.
TEST_F(StartLevelPopup, PlayOnALevelWithoutDataStartsNothingAndGoesBackToTheTitle)
{
    CLogCapture log;
    Logic* popup = OpenAt(77);
    ASSERT_NE(popup, nullptr);
    Release(popup, Logic::kLandscape, Logic::BUTTON_PLAY);
    RunSeconds(0.6f);
    EXPECT_EQ(app->Count<Game::Messages::LevelManager::StartLevel>(), 0);
    EXPECT_EQ(app->Count<Director::ClosePopup>(), 1);
    ASSERT_EQ(app->Count<Director::ChangeScene>(), 1);
    EXPECT_EQ(app->Last<Director::ChangeScene>().state, SCENE_MAIN_SCREEN);
    EXPECT_TRUE(log.Contains("Level 77 could not be loaded: back to the title screen"));
}

TEST_F(StartLevelPopup, ARotationSwapsTheScrollersAndScrollsTheListBackToItsStart)
{
    Logic* popup = OpenAt(2);
    ASSERT_NE(popup, nullptr);
    // The scrollers belong to the scene, which is the implementation behind the logic's owner
    // entity.
    auto* scene = dynamic_cast<StartLevelPopupScene*>(popup->GetOwnerEntity().GetImplementation());
    ASSERT_NE(scene, nullptr);
    ASSERT_TRUE(scene->GetLandscapeScroller().IsAlive());
    EXPECT_TRUE(scene->GetLandscapeScroller().IsEnabled()) << "the game is 1024 by 768";
    EXPECT_FALSE(scene->GetPortraitScroller().IsEnabled());
    EXPECT_TRUE(popup->IsLandscapeLayout());
    // SetScrollPosition is watched on the popup entity's own message manager and not through app,
    // and only from here on, so nothing sent while opening is counted.
    TestSupport::MessageRecorder own(popup->GetOwnerEntity().GetMessageManager());
    own.Watch<Popup::SetScrollPosition>("SetScrollPosition");
    Resize(768, 1024);
    Ticks(2);
    EXPECT_FALSE(scene->GetLandscapeScroller().IsEnabled());
    EXPECT_TRUE(scene->GetPortraitScroller().IsEnabled());
    EXPECT_FALSE(popup->IsLandscapeLayout());
    EXPECT_FALSE(RenderOf(popup)->IsLandscapeLayout());
    ASSERT_GE(own.Count<Popup::SetScrollPosition>(), 1);
    // Position 0 in relative terms is the start of the list, whatever its length in the new
    // layout.
    EXPECT_TRUE(own.Last<Popup::SetScrollPosition>().relative);
    EXPECT_EQ(own.Last<Popup::SetScrollPosition>().position, 0.0f);
    // Watching ends while the popup is still alive, before the fixture takes its entity down.
    own.StopWatching();
}

// The orb is offered from level 7 and the earthquake from level 131. Extra moves need some in
// stock and the level must be the player's current one, where a current level past the end counts
// as the last: with 100000, level 330 offers them and 329 does not. Offers fill the slots from the
// left without gaps, so at level 9 the moves take the second slot.
TEST_F(StartLevelPopupRender, TheBoosterOfferTable)
{
    struct Case
    {
        const char* what;
        int level;
        int current;
        long long movesHeld;
        std::vector<int> slots;
    };
    const Case cases[] = {
        {"level 6: nothing", 6, 1, 0, {kNone, kNone, kNone, kNone}},
        {"level 7: the faster orb", 7, 1, 0, {kFasterOrb, kNone, kNone, kNone}},
        {"level 130: no earthquake", 130, 1, 0, {kFasterOrb, kNone, kNone, kNone}},
        {"level 131: the earthquake", 131, 1, 0, {kFasterOrb, kEarthquake, kNone, kNone}},
        {"all three, the fourth empty", 131, 131, 2, {kFasterOrb, kEarthquake, kExtraMoves, kNone}},
        {"moves held, an earlier level", 7, 9, 2, {kFasterOrb, kNone, kNone, kNone}},
        {"moves held, the current level", 9, 9, 2, {kFasterOrb, kExtraMoves, kNone, kNone}},
        {"moves held, the current level past the last: the last", 330, 100000, 2, {kFasterOrb, kEarthquake, kExtraMoves, kNone}},
        {"moves held, below the last level", 329, 100000, 2, {kFasterOrb, kEarthquake, kNone, kNone}},
        {"moves not held", 9, 9, 0, {kFasterOrb, kNone, kNone, kNone}},
    };
    // Neither is in stock, yet both are offered: the number held decides only about the extra
    // moves.
    services->store.Put(kFasterOrb, true, 0);
    services->store.Put(kEarthquake, true, 0);
    for (const Case& test : cases)
    {
        services->progression.current = test.current;
        services->store.Put(kExtraMoves, true, test.movesHeld);
        Logic* popup = OpenAt(test.level, 0, 0.8f);
        ASSERT_NE(popup, nullptr) << test.what;
        EXPECT_EQ(Slots(popup), test.slots) << test.what;
        BackKey();
        RunSeconds(0.6f);
        ASSERT_TRUE(Stack().empty());
    }
}

TEST_F(StartLevelPopupRender, LockedOrUnknownBoostersAndNoFacadeOfferNothing)
{
    // The orb is locked although three are held, and the earthquake is not in the store at all.
    // Level 140 is high enough for both, so the level cannot be the reason for the empty slots.
    services->store.Put(kFasterOrb, false, 3);
    services->progression.current = 1;
    Logic* popup = OpenAt(140, 0, 0.8f);
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(Slots(popup), (std::vector<int>{kNone, kNone, kNone, kNone})) << "locked orb, unknown earthquake";
    BackKey();
    RunSeconds(0.6f);
    Engine::Common::Singleton<Orvask::Backend::Context*>::Get() = nullptr;
    // The orb is unlocked now and would be offered at this level, which leaves the missing facade
    // as the only reason for an empty slot.
    services->store.Put(kFasterOrb, true, 3);
    popup = OpenAt(140, 0, 0.8f);
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(Slots(popup), (std::vector<int>{kNone, kNone, kNone, kNone})) << "no facade";
    // The pointer is global and is needed again after this test's body, so the fixture's facade is
    // put back.
    Engine::Common::Singleton<Orvask::Backend::Context*>::Get() = &services->facade;
}

// The buttons are built once, from the level known at that moment. An answer that comes later
// changes neither the buttons nor what they offer.
TEST_F(StartLevelPopupRender, InitBoostersBeforeSetLevelOffersNothingAndASecondDoesNothing)
{
    services->store.Put(kFasterOrb, true, 0);
    Post(Director::OpenPopup{SCENE_LAUNCH_POPUP_START_LEVEL, GenericParameters(), false});
    // No answer to the query: the appear clip's event comes with the level unknown.
    RunSeconds(0.8f);
    Logic* popup = Newest<Logic>();
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(RenderOf(popup)->GetLevel(), -1);
    EXPECT_EQ(Slots(popup), (std::vector<int>{kNone, kNone, kNone, kNone}));
    const unsigned long first = RenderOf(popup)->GetBoosterButton(0).GetId();
    // Level 50 with an unlocked orb would normally fill the first slot. The unchanged entity id
    // and the empty slots show that the second InitBoosters was ignored.
    Send(Popup::SetLevel{50, 0, 0, true}, 1);
    SendTo(popup->GetOwnerEntity(), Game::Messages::InitBoosters{}, 2);
    EXPECT_EQ(RenderOf(popup)->GetBoosterButton(0).GetId(), first) << "made once per popup";
    EXPECT_EQ(Slots(popup), (std::vector<int>{kNone, kNone, kNone, kNone}));
}

// Level 3 is below the orb's first level, so the extra moves take slot 0. They are selected
// without a tap because the player already holds some.
TEST_F(StartLevelPopupRender, OwnedExtraMovesArePreselectedAndApprovalIsAtOnce)
{
    services->store.Put(kExtraMoves, true, 4);
    services->progression.current = 3;
    Logic* popup = OpenAt(3, 0, 0.8f);
    ASSERT_NE(popup, nullptr);
    ASSERT_EQ(Slots(popup), (std::vector<int>{kExtraMoves, kNone, kNone, kNone}));
    const auto* look = GameAssets::FindComponent<BoosterButtonComponentRender>(RenderOf(popup)->GetBoosterButton(0));
    ASSERT_NE(look, nullptr);
    EXPECT_TRUE(look->IsSelected());
    // Forgets what was sent while opening, so the first BoosterActivated found below is the answer
    // to the approval.
    app->Clear();
    Send(GB::BoosterActivationApproval{kFasterOrb, true, false}, 1);
    ASSERT_GE(app->Count<GB::BoosterActivated>(), 1);
    const auto& activated = app->All<GB::BoosterActivated>().front();
    EXPECT_EQ(activated.booster, kFasterOrb);
    EXPECT_TRUE(activated.active);
    EXPECT_FALSE(activated.fromOrb);
}

// The tutorial asks in two ways, for a position by kind and for a mask by name. Kind 20 and
// "play_map_btn" mean the play button group, kind 19 and "popup_booster_fastorb" the first booster
// slot. Kind 18 and the name "other" get no answer, as they may be meant for somebody else.
TEST_F(StartLevelPopupRender, TutorialPositionsAndBoxMasks)
{
    services->store.Put(kFasterOrb, true, 0);
    Logic* popup = OpenAt(9, 0, 0.8f);
    ASSERT_NE(popup, nullptr);
    const Render* render = RenderOf(popup);
    app->Clear();
    Send(GB::NeedHudPosition{77, 20}, 1);
    Send(GB::NeedHudPosition{78, 19}, 1);
    Send(GB::NeedHudPosition{79, 18}, 1);
    const auto& positions = app->All<GB::BonusPositionMessage>();
    ASSERT_EQ(positions.size(), 2u) << "only 19 and 20 are answered (the appear clip is over)";
    EXPECT_EQ(positions[0].receiverId, 77);
    EXPECT_EQ(positions[0].kind, 20);
    const auto play = Child(popup, "landscape", "play_btn_group");
    EXPECT_EQ(positions[0].position.x, play->GetPosition().x);
    EXPECT_EQ(positions[0].position.y, play->GetPosition().y);
    EXPECT_EQ(positions[1].receiverId, 78);
    EXPECT_EQ(positions[1].kind, 19);
    EXPECT_EQ(positions[1].position.x, render->GetSlot(0)->GetPosition().x);

    Send(Game::Messages::Tutorial::CreateBoxMask{13, CString("play_map_btn")}, 1);
    Send(Game::Messages::Tutorial::CreateBoxMask{12, CString("popup_booster_fastorb")}, 1);
    Send(Game::Messages::Tutorial::CreateBoxMask{11, CString("other")}, 1);
    const auto& masks = app->All<Game::Messages::Tutorial::AddBoxMask>();
    ASSERT_EQ(masks.size(), 2u);
    EXPECT_EQ(masks[0].maskType, 13);
    // Only lower bounds are checked, so the artwork may change its size a little without breaking
    // the test.
    EXPECT_GT(masks[0].width, 100.0f);
    EXPECT_GT(masks[0].height, 40.0f);
    EXPECT_EQ(masks[0].offset.x, play->GetPosition().x);
    EXPECT_EQ(masks[0].offset.z, 0.0f);
    EXPECT_EQ(std::string(masks[0].sceneFile.GetText()), Render::kMaskScene);
    EXPECT_EQ(std::string(masks[0].targetName.GetText()), "play_map_btn");
    EXPECT_EQ(masks[0].renderableIndex, -1);
    // The mask is tied to the popup's own entity, and its type is the one the request carried.
    EXPECT_EQ(masks[0].target.GetId(), popup->GetOwnerEntity().GetId());
    EXPECT_EQ(masks[1].maskType, 12);
    EXPECT_GT(masks[1].width, 50.0f);
    EXPECT_EQ(masks[1].offset.x, render->GetSlot(0)->GetPosition().x);
}

// The same request is answered once the buttons exist, as the test above shows. Here it arrives as
// soon as the logic is there, when there is no button to measure.
TEST_F(StartLevelPopupRender, ABoxMaskForTheBoosterBeforeTheButtonsExistGetsNoAnswer)
{
    Post(Director::OpenPopup{SCENE_LAUNCH_POPUP_START_LEVEL, GenericParameters(), false});
    TicksUntil([] { return Newest<Logic>() != nullptr; }, 10);
    Logic* popup = Newest<Logic>();
    ASSERT_NE(popup, nullptr);
    // Makes sure the request really comes before the buttons. If they were built earlier, this
    // test would prove nothing.
    ASSERT_FALSE(RenderOf(popup)->GetBoosterButton(0).IsAlive());
    Send(Game::Messages::Tutorial::CreateBoxMask{12, CString("popup_booster_fastorb")}, 1);
    EXPECT_EQ(app->Count<Game::Messages::Tutorial::AddBoxMask>(), 0);
}

TEST_F(StartLevelPopupRender, TheScrollViewportFollowsTheContainerInBothOrientations)
{
    Logic* popup = OpenAt(2);
    ASSERT_NE(popup, nullptr);
    // The rows set the world's width in landscape; the render keeps it and takes the container's aspect.
    MessageCenterPopup::sVPWSize = Math::CVector2i(300, 1);
    Tick();
    const auto container = Child(popup, "landscape", "users_friends_container");
    const Engine::Framework::ScreenRect rect = container->GetScreenRect(Game::ViewPorts::kPopupViewPort, false);
    // The edges are floats and the viewport takes whole pixels, so the size is cut off in the same
    // way as the expected values need it.
    const Math::CVector2i screen(static_cast<int>(rect.right - rect.left), static_cast<int>(rect.bottom - rect.top));
    ASSERT_GT(screen.x, 0);
    EXPECT_EQ(MessageCenterPopup::sVPSSize, screen);
    EXPECT_EQ(MessageCenterPopup::sVPSPosition, Math::CVector2i(static_cast<int>(rect.left), static_cast<int>(rect.top)));
    EXPECT_EQ(MessageCenterPopup::sVPWSize.x, 300);
    // The width of 300 is kept and the height follows the container's shape. A container of 400 by
    // 200 pixels would give 300 * 200 / 400 = 150. Multiplying before dividing matters in whole
    // numbers: 200 / 400 first would give 0.
    EXPECT_EQ(MessageCenterPopup::sVPWSize.y, 300 * screen.y / screen.x);
    // In portrait the rows set the height and the width follows.
    Resize(768, 1024);
    MessageCenterPopup::sVPWSize = Math::CVector2i(1, 120);
    Ticks(2);
    const auto row = Child(popup, "portrait", "users_friends_container");
    const Engine::Framework::ScreenRect tall = row->GetScreenRect(Game::ViewPorts::kPopupViewPort, false);
    const Math::CVector2i size(static_cast<int>(tall.right - tall.left), static_cast<int>(tall.bottom - tall.top));
    ASSERT_GT(size.y, 0);
    EXPECT_EQ(MessageCenterPopup::sVPSSize, size);
    EXPECT_EQ(MessageCenterPopup::sVPWSize.y, 120);
    // The same rule with the sides swapped: a container of 600 by 150 with a height of 120 would
    // give a width of 600 * 120 / 150 = 480.
    EXPECT_EQ(MessageCenterPopup::sVPWSize.x, size.x * 120 / size.y);
    // A world height of 0 from a row without height still gives a projection of at least 1 by 1.
    MessageCenterPopup::sVPWSize = Math::CVector2i(0, 0);
    Tick();
    EXPECT_GE(MessageCenterPopup::sVPWSize.x, 1);
    EXPECT_GE(MessageCenterPopup::sVPWSize.y, 1);
}

// The viewport values are statics that another popup's list may be using while this one is
// covered, so its render must not write them until it is on top again.
TEST_F(StartLevelPopupRender, CoveredItLeavesTheScrollViewportAloneUntilUncovered)
{
    Logic* popup = OpenAt(2);
    ASSERT_NE(popup, nullptr);
    CStandInLogic* shop = Open<CStandInLogic>(SCENE_LAUNCH_POPUP_GOLD_SHOP, GenericParameters(), true);
    ASSERT_NE(shop, nullptr);
    RunSeconds(0.5f);
    ASSERT_TRUE(RenderOf(popup)->IsCovered());
    const Math::CVector2i screen = MessageCenterPopup::sVPSSize;
    // The rotation happens while covered, so the new container size is ready but must not be
    // applied yet.
    Resize(768, 1024);
    Ticks(3);
    EXPECT_EQ(MessageCenterPopup::sVPSSize, screen) << "covered: untouched";
    BackKey();
    RunSeconds(0.6f);
    EXPECT_FALSE(RenderOf(popup)->IsCovered());
    // The change shows that the update was only put off: the rotation is caught up on after
    // uncovering, without another resize.
    EXPECT_NE(MessageCenterPopup::sVPSSize, screen) << "uncovered: the portrait container";
}

TEST_F(StartLevelPopupRender, TheConnectRewardOnTheFourRewardObjects)
{
    Logic* popup = OpenAt(2);
    ASSERT_NE(popup, nullptr);
    // The reward text exists in two sizes under each root, and all four objects must be filled, as
    // any of them may be the visible one.
    for (const char* root : {"landscape", "portrait"})
    {
        for (const char* object : {"reward_facebook_GB_m", "reward_facebook_GB_small_m"})
        {
            EXPECT_EQ(PrintedOn(popup, root, object), "Connect and get 10 gold!") << root << "/" << object;
        }
    }
    // Signed out: the big score header in portrait; signed in with the account system: the small one.
    EXPECT_TRUE(Child(popup, "portrait", "highscore_text")->IsVisible());
    EXPECT_FALSE(Child(popup, "portrait", "highscore_text_small")->IsVisible());
}

TEST_F(StartLevelPopupRender, DrawnWithAllThreeBoostersOffered)
{
    services->WriteLevel(131, "collect", 24, 500);
    services->store.Put(kFasterOrb, true, 0);
    services->store.Put(kEarthquake, true, 2);
    services->store.Put(kExtraMoves, true, 3);
    // Level 131 is the earthquake's first level and also the current one, and extra moves are
    // held, so the conditions for all three boosters hold at once.
    services->progression.current = 131;
    Logic* popup = OpenAt(131, 2, 1.0f);
    ASSERT_NE(popup, nullptr);
    // Checked before the frame is saved, so that a picture is never kept of a popup with the wrong
    // offer.
    ASSERT_EQ(Slots(popup), (std::vector<int>{kFasterOrb, kEarthquake, kExtraMoves, kNone}));
    // Saved for a look at the popup as a player sees it (build/<preset>/frames/game_popups/).
    EXPECT_FALSE(SaveFrame("start_level_popup").empty());
}
