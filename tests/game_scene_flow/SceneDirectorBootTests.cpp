// The scene director's boot chain and scene changes, frame by frame, on an ordinary and a
// low-memory device, and the names and rows of the scene registry.
#include "SceneFlowHarness.h"
#include "core/CLogCapture.h"
#include "factories/EntitiesFactory.h"

using namespace SceneFlowTest;

namespace
{
// Tests call Start themselves, since the kind of device differs between them and a log capture has
// to exist before the boot it records.
class SceneDirectorBoot : public Harness
{
protected:
    // The current state after each frame until the title screen shows.
    std::vector<int> BootStates()
    {
        // The list begins with the state before the first frame, so eight frames on an ordinary
        // device give nine entries, 0 to 10 without 7 and 9. The limit of 12 frames ends a chain
        // that gets stuck.
        std::vector<int> states{Director()->GetCurrentState()};
        for (int frame = 0; frame < 12 && Director()->GetCurrentState() != SCENE_MAIN_SCREEN; ++frame)
        {
            Frame();
            states.push_back(Director()->GetCurrentState());
        }
        return states;
    }
};

// Compared as a whole, so the order counts: the cross promotion is released and checked, then the
// new screens appear, then the others are hidden.
const std::vector<std::string> kStepTen = {
    "ReleaseCrossPromo", "CheckCrossPromo 1", "WillAppear 10",    "WillAppear 25",    "WillDisappear 13",
    "WillDisappear 24",  "WillDisappear 17",  "WillDisappear 55", "WillDisappear 1", "WillDisappear 7",
};
} // namespace

TEST_F(SceneDirectorBoot, OrdinaryDeviceQueuesEveryFullSceneOneStepPerFrame)
{
    Start(false);
    // Taken before any frame has run. Take also empties the trace, so the one read below starts
    // with the first boot step.
    EXPECT_EQ(Take({"LoadCache"}), (std::vector<std::string>{"LoadCache"}));
    EXPECT_EQ(BootStates(), (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 8, 10}));
    Frame(); // the last queued scene loads
    const std::vector<std::string> trace = Take();
    std::vector<std::string> loads;
    std::vector<std::string> funnel;
    // Calling rfind with position 0 matches only at the start of the text, which makes it a prefix
    // test. Order is kept within both lists, but not between a load and a message.
    for (const std::string& entry : trace)
    {
        (entry.rfind("load ", 0) == 0 ? loads : funnel).push_back(entry);
    }
    EXPECT_EQ(loads, (std::vector<std::string>{"load GameMenu behaviour0", "load VoyraMapScene behaviour0",
                                               "load VoyraMapHUDScene behaviour0", "load GameBoardHudScene behaviour0",
                                               "load GameBoardScene behaviour0", "load BoosterApplyPopup behaviour0",
                                               "load MainScreenScene behaviour0"}));
    std::vector<std::string> ftux;
    for (const std::string& entry : funnel)
    {
        if (entry.rfind("FTUX", 0) == 0)
        {
            ftux.push_back(entry);
        }
    }
    EXPECT_EQ(ftux, (std::vector<std::string>{"FTUX 13", "FTUX 14", "FTUX 15", "FTUX 16", "FTUX 17", "FTUX 5"}));
    // Step 10 shows the title screen and the menu bar and hides everything else.
    const auto ten = std::find(funnel.begin(), funnel.end(), "ReleaseCrossPromo");
    // Without the entry the range below would be empty and the failure would say little, so the
    // test stops here.
    ASSERT_NE(ten, funnel.end());
    // The range runs to the end of the trace, so it also shows that the extra frame added nothing
    // but loads.
    EXPECT_EQ(std::vector<std::string>(ten, funnel.end()), kStepTen);
    EXPECT_TRUE(Director()->GetPopupStack().empty()) << "full scenes never go onto the popup stack";
    // The registry has 36 rows; the ordinary device leaves out the last one, LoadingSectionScene.
    EXPECT_EQ(Director()->GetIsPopupMap().size(), 35u) << "no section loading screen on an ordinary device";
    EXPECT_EQ(Director()->GetPreviousState(), SCENE_LOAD_MAIN_SCREEN_PART_1);
}

TEST_F(SceneDirectorBoot, LowMemoryDeviceAddsTheSectionScreenAndSwapsTextureGroups)
{
    // Made before Start, so that the lines logged during the boot are captured too.
    CLogCapture log;
    Start(true);
    EXPECT_EQ(BootStates(), (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 8, 9, 10}));
    Frame();
    std::vector<std::string> loads;
    std::vector<std::string> section;
    for (const std::string& entry : Take())
    {
        if (entry.rfind("load ", 0) == 0)
        {
            loads.push_back(entry);
        }
        // The space in front keeps longer numbers out: "WillDisappear 17" holds " 17" but not "
        // 7". The match is not tied to a message name, so any entry about scene 7 or 25 is kept.
        if (entry.find(" 7") != std::string::npos || entry.find(" 25") != std::string::npos)
        {
            section.push_back(entry);
        }
    }
    // The section screen is the one scene of the real registry that the harness leaves alone.
    EXPECT_EQ(loads, (std::vector<std::string>{"load GameMenu behaviour0", "load VoyraMapScene behaviour0",
                                               "load VoyraMapHUDScene behaviour0", "load GameBoardHudScene behaviour0",
                                               "load GameBoardScene behaviour0", "load BoosterApplyPopup behaviour0",
                                               "load MainScreenScene behaviour0"}));
    // The last two entries come in the same order as in kStepTen: the menu bar appears before the
    // section screen goes.
    EXPECT_EQ(section, (std::vector<std::string>{"WillDisappear 7", "WillAppear 25", "WillDisappear 7"}));
    std::vector<std::string> groups;
    for (const CLogCapture::SLine& line : log.Lines())
    {
        if (line.message.rfind("Texture group", 0) == 0)
        {
            groups.push_back(line.message);
        }
    }
    EXPECT_EQ(groups, (std::vector<std::string>{
                          "Texture group \"voyramap\" unloaded",  // step 3
                          "Texture group \"gameboard\" unloaded", // step 6
                          "Texture group \"voyramap\" unloaded",  // step 9
                          "Texture group \"gameboard\" unloaded", "Texture group \"mainscreen\" reloaded"}));
    // One more than on the ordinary device, for the section screen.
    EXPECT_EQ(Director()->GetIsPopupMap().size(), 36u);
    EXPECT_TRUE(log.Contains("DoChangeScene [SCENE_LOAD_MAIN_SCREEN_PART_2]"));
}

TEST_F(SceneDirectorBoot, ToTheMapAndTheBoardAndBack)
{
    struct SCase
    {
        bool lowMemory;
        std::vector<int> toMap;
        std::vector<int> toBoard;
    };
    // The low-memory device takes two more steps on either way, 15 and 16 to the map, 19 and 20 to
    // the board.
    const SCase cases[] = {
        {false, {14, 13}, {18, 17}},
        {true, {14, 15, 16, 13}, {18, 19, 20, 17}},
    };
    for (const SCase& test : cases)
    {
        SCOPED_TRACE(test.lowMemory ? "low memory" : "ordinary");
        Start(test.lowMemory);
        ASSERT_GT(FramesUntil(SCENE_MAIN_SCREEN), 0);
        // Records the state right after the request and after each frame, which FramesUntil does
        // not show. Ten entries are the limit, so a chain that never arrives fails the comparison
        // instead of hanging.
        const auto chain = [&](ESceneState first, ESceneState last)
        {
            Send(Director::ChangeScene{first, {}});
            std::vector<int> states{Director()->GetCurrentState()};
            while (Director()->GetCurrentState() != last && states.size() < 10)
            {
                Frame();
                states.push_back(Director()->GetCurrentState());
            }
            return states;
        };
        EXPECT_EQ(chain(SCENE_LOAD_VOYRA_MAP, SCENE_VOYRA_MAP), test.toMap);
        // Drops the messages of the way to the map, so that the next Take holds the way to the
        // board alone.
        Take();
        EXPECT_EQ(chain(SCENE_LOAD_GAMEBOARD, SCENE_GAMEBOARD), test.toBoard);
        // A Take with names still empties the whole trace. The check after the repeated request
        // relies on this: otherwise the earlier "ChangeScene 18" would be in it as well.
        const std::vector<std::string> board = Take({"WillAppear", "WillDisappear", "CheckCrossPromo", "FTUX"});
        if (test.lowMemory)
        {
            // The section screen (7) covers the change: it appears first and goes last, and the
            // old screens are hidden before the board (17) and its HUD (24) appear.
            EXPECT_EQ(board, (std::vector<std::string>{"WillAppear 7", "WillDisappear 25", "WillDisappear 24",
                                                       "WillDisappear 10", "WillDisappear 55", "WillDisappear 13",
                                                       "FTUX 6", "FTUX 7", "FTUX 3", "CheckCrossPromo 2",
                                                       "WillAppear 17", "WillAppear 24", "WillDisappear 7"}));
        }
        else
        {
            // With no screen in between, the board and its HUD appear before the old screens are
            // hidden.
            EXPECT_EQ(board, (std::vector<std::string>{"FTUX 3", "CheckCrossPromo 2", "WillAppear 17", "WillAppear 24",
                                                       "WillDisappear 10", "WillDisappear 55", "WillDisappear 13"}));
        }
        // The same state again does nothing, not even the breadcrumb.
        CLogCapture log;
        // The log capture starts just above, after the real changes, so a breadcrumb found in it
        // could only come from this request.
        Send(Director::ChangeScene{SCENE_GAMEBOARD, {}});
        EXPECT_EQ(Take(), (std::vector<std::string>{"ChangeScene 17"})) << "only the request itself";
        EXPECT_FALSE(log.Contains("DoChangeScene"));
        TearDown();
    }
}

TEST_F(SceneDirectorBoot, ACreationFunctionThatMakesNothingIsLoggedOnceAndTheSceneIsAbsent)
{
    CLogCapture log;
    Start(false);
    ASSERT_GT(FramesUntil(SCENE_MAIN_SCREEN), 0);
    // Done after the boot, because the boot itself needs scenes that can be built.
    SceneRegistry::ResetCreationFunctions(); // every scene but the section screen is unbuilt again
    OpenPopup(SCENE_LAUNCH_POPUP_WAITIG_STORE);
    // The first attempt left nothing on the stack, so this one is not dropped as a repeat of the
    // newest popup. It reaches the creation again, and still there must be one report.
    OpenPopup(SCENE_LAUNCH_POPUP_WAITIG_STORE);
    int reports = 0;
    for (const CLogCapture::SLine& line : log.Lines())
    {
        reports += line.message.find("\"WaitingStorePopup\" makes nothing") != std::string::npos ? 1 : 0;
    }
    EXPECT_EQ(reports, 1);
    EXPECT_TRUE(Stack().empty()) << "an absent popup never sits on the stack";
    EXPECT_TRUE(Director()->GetPendingPopups().empty());
    // Being announced as opened depends on the scene as well: a popup that could not be made sends
    // no PopupOpened.
    EXPECT_TRUE(Take({"PopupOpened"}).empty());
    // The placeholder the scene manager holds for a row makes no scene either.
    const Engine::Framework::IScene made =
        SceneRegistry::GetPlaceholder(2)(1, 1, 1, Engine::Common::GenericParameters());
    EXPECT_FALSE(made.IsAlive());
}

// A global, because the factory is given a plain function, which cannot carry a counter of its
// own. The test sets it back to 0 before use.
int gCrossPromoManagersMade = 0;

// An entity with nothing in it is enough: the test looks at how often this is called and at the
// parent passed in.
Engine::Framework::IEntity MakeCrossPromoManager(unsigned long scope, Engine::Framework::IEntity parent,
                                                 const Engine::Common::GenericParameters&)
{
    ++gCrossPromoManagersMade;
    return Engine::Framework::IEntity::Create(scope, parent);
}

// Step 8 runs at boot and again when the low-memory device goes from the map back to the title.
TEST_F(SceneDirectorBoot, TheCrossPromotionManagerIsMadeOnceUnderTheDirector)
{
    gCrossPromoManagersMade = 0;
    Start(true);
    auto* factory = new EntitiesFactory();
    // The factory has to be in place before the frames below run, since the manager is made in
    // step 8 of the boot. Start alone runs no step that needs it.
    ASSERT_TRUE(Engine::Common::Singleton<EntitiesFactory*>::Inject(factory));
    ASSERT_TRUE(factory->RegisterEntity(Game::Entities::CrossPromoManager, &MakeCrossPromoManager, false, 0));
    ASSERT_GT(FramesUntil(SCENE_MAIN_SCREEN), 0);
    EXPECT_EQ(gCrossPromoManagersMade, 1);
    EXPECT_TRUE(Director()->GetCrossPromoManager().IsAlive());
    EXPECT_EQ(Director()->GetCrossPromoManager().GetParent(), entity);
    Send(Director::ChangeScene{SCENE_LOAD_VOYRA_MAP, {}});
    ASSERT_GT(FramesUntil(SCENE_VOYRA_MAP), 0);
    // From the map the back key takes the low-memory device through 11, 8, 9 and 10, so step 8
    // runs a second time and has to keep the manager it already has.
    Send(Director::ChangeScene{SCENE_BACK_KEY, {}});
    ASSERT_GT(FramesUntil(SCENE_MAIN_SCREEN), 0);
    EXPECT_EQ(gCrossPromoManagersMade, 1);
    // The director's entity, parent of the manager, goes first and the messages are delivered
    // while the factory still exists. The emptied handle leaves the fixture's TearDown no
    // destroyed entity to deal with.
    entity.Destroy();
    entity = Engine::Framework::IEntity();
    Deliver();
    Engine::Common::Singleton<EntitiesFactory*>::DestroySingleton();
}

TEST(SceneRegistry, NamesAndRows)
{
    // A state in use need not have a name: 25 is the menu bar and still gives "INVALID SCENE".
    // Gaps such as 12, the first number past the end (61), a negative one and 0xFFFFFF give the
    // same text, never a null.
    const std::pair<int, const char*> names[] = {
        {0, "SCENE_LOAD_DEFAULT"},
        {2, "INVALID SCENE"},
        {12, "INVALID SCENE"},
        {25, "INVALID SCENE"},
        {37, "SCENE_LAUNCH_POPUP_WAITIG_STORE"},
        {39, "SCENE_LAUNCH_POPUP_PUCHASE_SUCCES"},
        {55, "INVALID SCENE"},
        {60, "SCENE_LAUNCH_POPUP_OSTRELVIEWS_CHANGENAME"},
        {61, "INVALID SCENE"},
        {-1, "INVALID SCENE"},
        {0xFFFFFF, "INVALID SCENE"},
    };
    for (const auto& [state, name] : names)
    {
        EXPECT_STREQ(SceneRegistry::GetStateName(state), name) << state;
    }
    ASSERT_EQ(SceneRegistry::GetRowCount(), 36u);
    int popups = 0;
    for (std::size_t index = 0; index < SceneRegistry::GetRowCount(); ++index)
    {
        popups += SceneRegistry::GetRow(index).isPopup ? 1 : 0;
    }
    // That leaves eight rows that are not popups, which fits the seven scenes loaded at boot and
    // the section screen.
    EXPECT_EQ(popups, 28);
    // The flag decides, not the name: TutorialScene is a popup and BoosterApplyPopup is a full
    // scene.
    EXPECT_TRUE(SceneRegistry::FindRow("TutorialScene")->isPopup);
    EXPECT_FALSE(SceneRegistry::FindRow("BoosterApplyPopup")->isPopup);
    EXPECT_STREQ(SceneRegistry::GetRow(35).name, "LoadingSectionScene");
    // An unknown name gives null, so a caller that is not sure of the name has to check before
    // using the row. Setting a creation function for it is refused with false.
    EXPECT_EQ(SceneRegistry::FindRow("NoSuchScene"), nullptr);
    EXPECT_FALSE(SceneRegistry::SetCreationFunction("NoSuchScene", SceneRegistry::GetPlaceholder(0)));
}
