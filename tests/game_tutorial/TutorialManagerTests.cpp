// The tutorial manager over real script files in a temporary folder and the application's real
// message system: what a script loads into, when a tutorial is due, and what its events do.

#include "Framework/EntityManager.h"
#include "Framework/HeadlessApplication.h"
#include "Framework/Implementation/ZelvaneWrapper/ZVFileLocator.h"
#include "Framework/Messages/ComponentRenderMessages.h"
#include "backend/IABTestsManager.h"
#include "core/CLogCapture.h"
#include "core/CJsonNode.h"
#include "core/CJsonParser.h"
#include "core/CJsonReader.h"
#include "core/CMultiPathFileLocator.h"
#include "messagesdefinitions/BoardViewMessages.h"
#include "messagesdefinitions/GameBoardMessages.h"
#include "messagesdefinitions/TutorialMessages.h"
#include "platform/CPlatformFolders.h"
#include "testsupport/CTempFolder.h"
#include "testsupport/MessageRecorder.h"
#include "tutorial/TutorialManager.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace
{
using namespace Game::Messages;
using Game::Tutorial::EVENT_ON_CLICK;
using Game::Tutorial::EVENT_ON_PATTERN_REMOVED;
using Game::Tutorial::EVENT_ON_START;

// Group membership that a test can switch while the manager is in use. The manager picks the file
// during a load, so a switch shows from the next LoadTutorial on.
class LevelsGroup : public IABTestsManager
{
public:
    bool IsInLevelsABTestGroup() const override { return inGroup; }
    bool inGroup = false;
};

// Gives each test a manager that reads scripts from a temporary folder, a live entity to launch
// events for, and two recorders: one on the application's messages and one on the entity's own.
// Messages are queued, so a test sees them after Deliver, which Load and Event call themselves.
class TutorialManagerTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Without a folder no script could be written, and the tests that expect no tutorial would
        // pass for the wrong reason.
        ASSERT_FALSE(folder.Path().empty());
        locator.AddPath(folder.Path().c_str());
        Engine::Common::Singleton<Engine::Framework::IFrameEntityManager*>::Inject(new Engine::Framework::EntityManager());
        application = std::make_unique<Engine::Framework::HeadlessApplication>();
        recorder = std::make_unique<TestSupport::MessageRecorder>(application->GetMessageManager());
        // The names given here are the ones Order() returns, and types that are not watched do not
        // appear in it. Watching one more type can therefore change the lists that tests compare
        // with Order().
        recorder->Watch<Tutorial::CreateBoxMask>("CreateBoxMask");
        recorder->Watch<Tutorial::ResetTutorial>("ResetTutorial");
        recorder->Watch<Tutorial::TutorialExit>("TutorialExit");
        recorder->Watch<Tutorial::BlockProxyMessages>("BlockProxyMessages");
        recorder->Watch<Tutorial::BoosterAllow>("BoosterAllow");
        recorder->Watch<GameBoard::OrbForceDisable>("OrbForceDisable");
        recorder->Watch<GameBoard::SetOrbFullPower>("SetOrbFullPower");
        entity = Engine::Framework::IEntity::Create(3, Engine::Framework::IEntity());
        // A created entity becomes alive when the entity manager processes it, so this delivery
        // comes before the check and before a recorder is attached to the entity.
        Deliver();
        ASSERT_TRUE(entity.IsAlive());
        // Visibility messages go to the entity's own message manager and not to the application's,
        // which is why a second recorder is needed.
        own = std::make_unique<TestSupport::MessageRecorder>(entity.GetMessageManager());
        own->Watch<Engine::Framework::Messages::SetRenderObjectVisibility>("SetRenderObjectVisibility");
    }

    void TearDown() override
    {
        // The recorders go before the entity and the application whose message managers they
        // listen to, and the entity handle is dropped before the entity manager is destroyed.
        own.reset();
        recorder.reset();
        entity = Engine::Framework::IEntity();
        Engine::Common::Singleton<Engine::Framework::IFrameEntityManager*>::DestroySingleton();
        // The slot may hold the address of a LevelsGroup that lived on a test's stack and is gone
        // by now. Setting the pointer to null touches no object and keeps the next test from
        // finding it.
        Engine::Common::Internal::SingletonHolder<IABTestsManager*>::ms_instance = nullptr;
        application.reset();
    }

    // Runs entities and both kinds of messages until a pass finds no work, for at most eight
    // passes, so messages that keep causing new ones cannot hang a test. Two passes are made even
    // when the first is idle.
    void Deliver()
    {
        auto* entities = Engine::Framework::EntityManager::Get();
        for (int pass = 0; pass < 8; ++pass)
        {
            bool busy = entities->ProcessNewEntities();
            // The call stands left of the || so that it runs in each pass; with busy first, a pass
            // that created an entity would skip sending messages.
            busy = entities->SendPendingMessages() || busy;
            busy = application->GetMessageManager().Update() || busy;
            if (pass > 0 && !busy)
            {
                break;
            }
        }
    }

    // Writes the script of a level and loads it.
    void Load(const std::string& script, int level = 1)
    {
        // Level 7 becomes tutorial_7.json, the name the manager looks for. A failed assertion here
        // leaves this helper and not the test that called it.
        ASSERT_FALSE(folder.Write("res_output/tutorials/tutorial_" + std::to_string(level) + ".json", script).empty());
        manager.LoadTutorial(level);
        // Loading can post an orb message, so it is delivered before the test counts anything.
        Deliver();
    }
    // A board script whose states are given whole.
    static std::string Board(const std::string& states)
    {
        // The argument is the inside of the array: several states are passed as one text with
        // commas between them.
        return R"({"scene_type":"gameboard","states":[)" + states + "]}";
    }

    // A null mask stands for a click that hit no box, which is different from a box whose name is
    // empty.
    void Event(Game::Tutorial::ETutorialEvent event, const char* mask = nullptr)
    {
        manager.LaunchEvent(event, entity, mask);
        Deliver();
    }

    TestSupport::CTempFolder folder{"tutorial_manager"};
    CMultiPathFileLocator locator;
    // The manager is given the locator's address, so the locator is declared before it and is
    // destroyed after it.
    TutorialManager manager{&locator};
    std::unique_ptr<Engine::Framework::HeadlessApplication> application;
    std::unique_ptr<TestSupport::MessageRecorder> recorder;
    std::unique_ptr<TestSupport::MessageRecorder> own;
    Engine::Framework::IEntity entity;
};

TEST_F(TutorialManagerTest, ScriptLoadsIntoStatesTransitionsActionsAndMasks)
{
    // One script mixes sound parts with odd ones: null entries, an unknown key and event,
    // parameters that are no strings, masks with too few values and a state whose transitions are
    // no array. None of them may make the load fail or disturb its neighbours.
    Load(R"({"scene_filename":"scenes/tutorial/t.xml","scene_layout_filename":"scenes/tutorial/t_layout.xml",
             "scene_type":"both","orb_state":"disable","unknown":"ignored",
             "states":[null,
               {"name":"first","starting_depth":"1",
                "transitions":[{"event":"on_click","mask":"_any",
                                "action":[{"command":"change_state","parameters":["second",null,4,"x"]}]},
                               {"event":"on_magic"}, {"mask":"m"}, null],
                "masks":[{"type":"jewel","name":"c","x":"3","y":"5"},
                         {"type":"group","name":"g","x":"1","y":"2","width":"3","height":"4"},
                         {"type":"hud_moves","name":"moves","x":"9"},
                         {"type":"cell","name":"half","y":"7"},
                         {"type":"nonsense","name":"n"}, {"name":"untyped"}]},
               {"name":2,"transitions":"not an array"}]})");

    EXPECT_TRUE(manager.HasLevelATutorial());
    EXPECT_STREQ(manager.GetSceneFilename().GetText(), "scenes/tutorial/t.xml");
    EXPECT_STREQ(manager.GetSceneLayoutFilename().GetText(), "scenes/tutorial/t_layout.xml");
    EXPECT_STREQ(manager.GetSceneType().GetText(), "both");
    EXPECT_STREQ(manager.GetOrbState().GetText(), "disable");
    EXPECT_EQ(recorder->Count<GameBoard::OrbForceDisable>(), 1);

    const CVector<TutorialManager::State>& states = manager.GetStates();
    ASSERT_EQ(states.GetSize(), 2) << "the null state is skipped";
    const TutorialManager::State& first = states[0];
    EXPECT_STREQ(first.name.GetText(), "first");
    EXPECT_EQ(states[1].name.GetText(), nullptr) << "a name that is no string is absent";
    // The list has four entries and the null one is dropped. The transition with an unknown event
    // and the one without any stay in place with EVENT_NONE, so they match no event but keep their
    // index.
    ASSERT_EQ(first.transitions.GetSize(), 3);
    EXPECT_EQ(first.transitions[0].event, EVENT_ON_CLICK);
    EXPECT_STREQ(first.transitions[0].mask.GetText(), "_any");
    ASSERT_EQ(first.transitions[0].actions.GetSize(), 1);
    const TutorialManager::Action& action = first.transitions[0].actions[0];
    EXPECT_STREQ(action.command.GetText(), "change_state");
    ASSERT_EQ(action.parameters.GetSize(), 2) << "only string parameters, in order";
    EXPECT_STREQ(action.parameters[0], "second");
    EXPECT_STREQ(action.parameters[1], "x");
    EXPECT_EQ(first.transitions[1].event, Game::Tutorial::EVENT_NONE);
    EXPECT_EQ(first.transitions[2].event, Game::Tutorial::EVENT_NONE);

    // What each mask should load into. "jewel" is another word for a cell and "group" for a cell
    // group, and the HUD mask loses its x because its type takes no numbers. The mask "half" has a
    // y but no x and ends up with the single parameter "7", so the number of parameters, and not
    // their place, shows that one is missing.
    struct
    {
        Game::Tutorial::ETutorialMask type;
        const char* name;
        std::vector<std::string> params;
    } masks[] = {
        {Game::Tutorial::MASK_CELL, "c", {"3", "5"}},
        {Game::Tutorial::MASK_CELL_GROUP, "g", {"1", "2", "3", "4"}},
        {Game::Tutorial::MASK_HUD_MOVES, "moves", {}},
        {Game::Tutorial::MASK_CELL, "half", {"7"}},
        {Game::Tutorial::MASK_NONE, "n", {}},
        {Game::Tutorial::MASK_NONE, "untyped", {}},
    };
    // The loop indexes both lists up to 5, so the size is asserted and not merely expected.
    ASSERT_EQ(first.masks.GetSize(), 6);
    for (int i = 0; i < 6; ++i)
    {
        const TutorialManager::Mask& mask = first.masks[i];
        EXPECT_EQ(mask.type, masks[i].type) << i;
        EXPECT_STREQ(mask.name.GetText(), masks[i].name) << i;
        // The parameters are plain char pointers; copying them into strings compares their text
        // and not their addresses.
        std::vector<std::string> params;
        for (const char* param : mask.params)
        {
            params.emplace_back(param);
        }
        EXPECT_EQ(params, masks[i].params) << i;
    }
}

TEST_F(TutorialManagerTest, EveryMaskAndEventNameHasItsValue)
{
    // Names and values are paired by index. "cell" and "jewel" share 2, and "cell_group" and
    // "group" share 4, so the sixteen names cover the values 0 to 13.
    const char* const maskNames[] = {"start_gate", "exit_gate", "cell", "jewel", "circle", "cell_group",
                                     "group", "hud_goal", "hud_score_bar", "hud_moves", "hud_orb",
                                     "hud_booster_accept", "hud_booster_lineblast", "hud_booster_dynamite",
                                     "popup_booster_fastorb", "play_map_btn"};
    const int maskValues[] = {0, 1, 2, 2, 3, 4, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13};
    for (int i = 0; i < 16; ++i)
    {
        EXPECT_EQ(TutorialManager::ConvertTypeStringToType(maskNames[i]), maskValues[i]) << maskNames[i];
    }
    // Matching is case-sensitive, and a null name is allowed. Both give 0xFFFFFF, which lies far
    // outside the real values.
    EXPECT_EQ(TutorialManager::ConvertTypeStringToType("Cell"), 0xFFFFFF);
    EXPECT_EQ(TutorialManager::ConvertTypeStringToType(nullptr), 0xFFFFFF);

    const char* const eventNames[] = {"on_click", "on_animation_finished", "on_pattern_removed", "on_start",
                                      "on_booster_selected", "on_tap", nullptr};
    const int eventValues[] = {0, 1, 2, 3, 4, 0xFFFFFF, 0xFFFFFF};
    for (int i = 0; i < 7; ++i)
    {
        EXPECT_EQ(TutorialManager::ConvertEventStringToEvent(eventNames[i]), eventValues[i]) << i;
    }
}

TEST_F(TutorialManagerTest, FilesWithoutAScriptGiveNoTutorial)
{
    // What makes a tutorial is a text that parses and has a "states" key. An object in place of
    // the array still counts, with no states in it, while a script that has a scene type but no
    // states does not.
    struct
    {
        const char* text; // null: no file
        bool tutorial;
        int states;
    } cases[] = {
        {nullptr, false, 0},
        {"", false, 0},
        {"{\"states\":[{}", false, 0},           // cut short
        {"{\"scene_type\":\"both\"}", false, 0}, // no states
        {"{\"scene_type\":\"both\",\"states\":{}}", true, 0},
        {"{\"scene_type\":\"both\",\"states\":[]}", true, 0},
        {"{\"scene_type\":\"both\",\"states\":[{}]}", true, 1},
    };
    // Each case gets its own level number, 11 to 17, so none can read the file of another. The
    // manager is the same throughout, so leftovers of an earlier load would show as well.
    int level = 10;
    for (const auto& c : cases)
    {
        ++level;
        if (c.text != nullptr)
        {
            Load(c.text, level);
        }
        else
        {
            // Load would write a file, so the case without one calls the manager directly.
            manager.LoadTutorial(level);
        }
        EXPECT_EQ(manager.HasLevelATutorial(), c.tutorial) << (c.text ? c.text : "no file");
        EXPECT_EQ(manager.GetStates().GetSize(), c.states) << (c.text ? c.text : "no file");
        // On the map a loaded script of type "both" is enough, even with no states. The fourth
        // case has that type too, but gives false because it did not load as a tutorial.
        EXPECT_EQ(manager.IsTutorialForScene(SCENE_VOYRA_MAP), c.tutorial);
    }
}

TEST_F(TutorialManagerTest, AFailedReloadDropsTheStatesWithTheirTree)
{
    // This state could act in two ways after the failed load: through its depth trigger and
    // through its start event. Both are tried below.
    Load(Board(R"({"name":"a","starting_depth":"1","transitions":[{"event":"on_start","action":[
                  {"command":"block","parameters":["win_condition"]}]}]})"));
    ASSERT_EQ(manager.GetStates().GetSize(), 1);

    manager.LoadTutorial(99); // no such file
    EXPECT_FALSE(manager.HasLevelATutorial());
    EXPECT_EQ(manager.GetStates().GetSize(), 0);
    EXPECT_STREQ(manager.GetSceneType().GetText(), "gameboard") << "the root texts stay from the last load";
    // Depth 1 would start the old state, and the start event would post one BlockProxyMessages.
    // Action parameters are bare char pointers, so states that outlived the text they point into
    // would be read through dangling pointers.
    manager.SetCurrentDepth(1);
    EXPECT_FALSE(manager.IsTutorialForScene(SCENE_GAMEBOARD));
    Event(EVENT_ON_START);
    EXPECT_EQ(recorder->Count<Tutorial::BlockProxyMessages>(), 0);
}

TEST_F(TutorialManagerTest, TheLevelsGroupReadsItsOwnCopy)
{
    LevelsGroup group;
    // The slot now holds the address of a local object; TearDown clears it after the test body has
    // returned.
    ASSERT_TRUE(Engine::Common::Singleton<IABTestsManager*>::Inject(&group));
    // The two copies differ in their scene type, so GetSceneType tells which of them was read.
    ASSERT_FALSE(folder.Write("res_output/tutorials/tutorial_7.json", R"({"scene_type":"voyramap","states":[]})").empty());
    ASSERT_FALSE(folder.Write("res_output/tutorials/abts/level_qxm_1744/tutorial_7.json",
                              R"({"scene_type":"both","states":[]})").empty());
    manager.LoadTutorial(7);
    EXPECT_STREQ(manager.GetSceneType().GetText(), "voyramap");
    // Changing the group alone does nothing to the loaded script; the load on the next line picks
    // the other copy.
    group.inGroup = true;
    manager.LoadTutorial(7);
    EXPECT_STREQ(manager.GetSceneType().GetText(), "both");
    // Where the test ships no copy, the group plays the normal tutorial.
    ASSERT_FALSE(folder.Write("res_output/tutorials/tutorial_8.json",
                              R"({"scene_type":"gameboard","states":[{"name":"a"}]})").empty());
    manager.LoadTutorial(8);
    EXPECT_STREQ(manager.GetSceneType().GetText(), "gameboard");
    EXPECT_TRUE(manager.HasLevelATutorial());
}

TEST_F(TutorialManagerTest, OrbStateIsPostedAtEveryLoad)
{
    const std::string script = R"({"orb_state":"full","scene_type":"gameboard","states":[]})";
    Load(script);
    // The same script is loaded a second time on purpose: the message has to be posted again
    // although the orb state has not changed.
    Load(script);
    EXPECT_EQ(recorder->Count<GameBoard::SetOrbFullPower>(), 2);
    // "half" is no known orb state, so it posts nothing and the count stays at 2.
    Load(R"({"orb_state":"half","states":[]})");
    EXPECT_EQ(recorder->Count<GameBoard::SetOrbFullPower>(), 2);
    EXPECT_EQ(recorder->Count<GameBoard::OrbForceDisable>(), 0);
}

TEST_F(TutorialManagerTest, DepthTriggersStartTheirStateOnTheBoard)
{
    // A trigger is read from its leading digits as a decimal number, so "3abc" is 3 and "010" is
    // 10 and not 8. A leading space, a number outside 1 to 10 and one too large for an int all
    // give a state that never starts by depth.
    struct
    {
        const char* trigger;
        int depth; // the depth at which it starts; 0: never
    } cases[] = {{"0", 0},  {"11", 0},  {"-1", 0}, {"3abc", 3}, {"10", 10}, {"1", 1}, {"two", 0}, {"", 0},
                 {" 3", 0}, {"010", 10}, {"99999999999", 0}};
    for (const auto& c : cases)
    {
        // The first state has no trigger, so a hit can come only from the second.
        Load(Board(R"({"name":"x"},{"name":"y","starting_depth":")" + std::string(c.trigger) + "\"}"));
        for (int depth = 1; depth <= 10; ++depth)
        {
            manager.SetCurrentDepth(depth);
            // A trigger holds for its own depth alone: one of 3 is due at 3 and is no longer due
            // at 4.
            EXPECT_EQ(manager.IsTutorialForScene(SCENE_GAMEBOARD), depth == c.depth)
                << "trigger \"" << c.trigger << "\" at depth " << depth;
        }
        // The loop ends at depth 10. If 0 and 11 are ignored the depth is still 10, so the
        // tutorial is due for "10" and "010" and for no other trigger.
        manager.SetCurrentDepth(0);
        manager.SetCurrentDepth(11);
        EXPECT_EQ(manager.IsTutorialForScene(SCENE_GAMEBOARD), c.depth == 10) << "depths outside 1..10 are ignored";
    }

    Load(Board(R"({"name":"a","starting_depth":"2"},{"name":"b","starting_depth":"2"})"));
    manager.SetCurrentDepth(2);
    // Asking about the board is what moves the current state to the one that is due, so this call
    // has to come before GetCurrentState.
    ASSERT_TRUE(manager.IsTutorialForScene(SCENE_GAMEBOARD));
    EXPECT_EQ(manager.GetCurrentState(), 1) << "the later state with the same depth wins";
}

TEST_F(TutorialManagerTest, ReactiveStatesStartOnceAndDepthWins)
{
    Load(Board(R"({"name":"deep","starting_depth":"2"},{"name":"low","starting_depth":"on_low_moves"},
                  {"name":"water","starting_depth":"no_score_water"})"));
    EXPECT_FALSE(manager.IsTutorialForScene(SCENE_GAMEBOARD));

    // Kind 3 belongs to "on_low_moves" and, further down, kind 0 to "no_score_water". As with
    // depths, the state is chosen when the board is asked about.
    manager.SetReactive(3);
    ASSERT_TRUE(manager.IsTutorialForScene(SCENE_GAMEBOARD)) << "first low-moves report";
    EXPECT_EQ(manager.GetCurrentState(), 1);
    manager.SetReactive(3);
    EXPECT_FALSE(manager.IsTutorialForScene(SCENE_GAMEBOARD)) << "second report: used up";
    manager.SetReactive(1);
    EXPECT_FALSE(manager.IsTutorialForScene(SCENE_GAMEBOARD)) << "no state for an empty no-score";

    // Kind 0 is reported while depth 2 also matches. The depth state is chosen, and the report is
    // not used up by that, which the end of the test relies on.
    manager.SetReactive(0);
    manager.SetCurrentDepth(2);
    ASSERT_TRUE(manager.IsTutorialForScene(SCENE_GAMEBOARD));
    EXPECT_EQ(manager.GetCurrentState(), 0) << "the depth trigger wins over a pending reactive one";

    // Kinds outside 0..4 are refused whole and change nothing.
    CLogCapture log;
    // A refused kind must not overwrite the one still waiting, or the water state would be lost
    // here.
    manager.SetReactive(5);
    manager.SetReactive(-2);
    EXPECT_TRUE(log.Contains("reactive kind 5 ignored"));
    // No state has depth 1 as its trigger, so the waiting report gets its turn.
    manager.SetCurrentDepth(1);
    ASSERT_TRUE(manager.IsTutorialForScene(SCENE_GAMEBOARD));
    EXPECT_EQ(manager.GetCurrentState(), 2) << "the water kind is still pending";
}

TEST_F(TutorialManagerTest, ACancelledDepthTutorialStaysOffUntilTheNextLoad)
{
    const std::string script = Board(R"({"name":"a","starting_depth":"2","masks":[{"type":"hud_orb","name":"o"}]})");
    Load(script);
    manager.SetCurrentDepth(2);
    ASSERT_TRUE(manager.IsTutorialForScene(SCENE_GAMEBOARD));
    // Blocks the input first, so that the check after the cancel can show that the block was
    // lifted.
    manager.SetBlocked(true);
    manager.Ready(entity);
    manager.CancelCurrentTutorial();
    EXPECT_FALSE(manager.IsInputBlockedByTutorial());
    // The depth is still 2 and the trigger still matches; it is the cancel that keeps the state
    // from starting again.
    EXPECT_FALSE(manager.IsTutorialForScene(SCENE_GAMEBOARD));

    // The same text is loaded again: a load forgets the cancel even when the script has not
    // changed.
    Load(script);
    manager.SetCurrentDepth(2);
    EXPECT_TRUE(manager.IsTutorialForScene(SCENE_GAMEBOARD));
}

TEST_F(TutorialManagerTest, SceneTypeChoosesWhereTheTutorialRuns)
{
    // The type has to match one of the three words exactly; "board" and an empty type run nowhere.
    struct
    {
        const char* type;
        bool board;
        bool map;
    } cases[] = {{"gameboard", true, false}, {"voyramap", false, true}, {"both", true, true},
                 {"board", false, false},    {"", false, false}};
    for (const auto& c : cases)
    {
        Load(R"({"scene_type":")" + std::string(c.type) +
             R"(","states":[{"name":"a"},{"name":"b","starting_depth":"1"}]})");
        // At depth 1 the board would choose the second state. The map is asked first and the index
        // is still 0 after it. The board comes last because its question is the one that changes
        // the current state.
        manager.SetCurrentDepth(1);
        EXPECT_EQ(manager.IsTutorialForScene(SCENE_VOYRA_MAP), c.map) << c.type;
        EXPECT_EQ(manager.GetCurrentState(), 0) << "the map leaves the current state alone";
        EXPECT_FALSE(manager.IsTutorialForScene(SCENE_MAIN_SCREEN)) << c.type;
        EXPECT_EQ(manager.IsTutorialForScene(SCENE_GAMEBOARD), c.board) << c.type;
    }
}

TEST_F(TutorialManagerTest, ClicksFireByMaskAndOtherEventsWhateverTheMask)
{
    // Each transition has its own booster or command, so the messages show which ones fired.
    // Lineblast arrives as 0, dynamite as 8 and fastorb as 6. "_anywhere" takes each click, "_any"
    // needs a box, and any other mask has to equal the name of the box.
    Load(Board(R"({"name":"s","starting_depth":"1","transitions":[
        {"event":"on_click","mask":"_anywhere","action":[{"command":"booster_allow","parameters":["lineblast"]}]},
        {"event":"on_click","mask":"_any","action":[{"command":"booster_allow","parameters":["dynamite"]}]},
        {"event":"on_click","mask":"goal","action":[{"command":"booster_allow","parameters":["fastorb"]}]},
        {"event":"on_click","action":[{"command":"booster_allow","parameters":["lineblast"]}]},
        {"event":"on_pattern_removed","mask":"never","action":[{"command":"_exit"}]}]})"));
    // A click on "goal" fires the first three click transitions and gives 0, 8, 6. A click on a
    // box with an empty name fires the first two and then the one without a mask, which gives 0,
    // 8, 0. The removed pattern ends the tutorial although its transition has a mask and the event
    // has none.
    struct
    {
        Game::Tutorial::ETutorialEvent event;
        const char* mask;
        std::vector<int> boosters;
        int exits;
    } cases[] = {
        {EVENT_ON_CLICK, nullptr, {0}, 0},   // outside every box
        {EVENT_ON_CLICK, "moves", {0, 8}, 0}, // on some other box
        {EVENT_ON_CLICK, "goal", {0, 8, 6}, 0},
        {EVENT_ON_CLICK, "", {0, 8, 0}, 0}, // a box with an empty name meets the empty mask
        {EVENT_ON_PATTERN_REMOVED, nullptr, {}, 1},
        {EVENT_ON_START, nullptr, {}, 0},
    };
    for (const auto& c : cases)
    {
        // The counts and lists below are for one case, so whatever the case before it left is
        // cleared.
        recorder->Clear();
        Event(c.event, c.mask);
        std::vector<int> boosters;
        for (const Tutorial::BoosterAllow& allow : recorder->All<Tutorial::BoosterAllow>())
        {
            boosters.push_back(allow.booster);
        }
        EXPECT_EQ(boosters, c.boosters) << c.event << " " << (c.mask ? c.mask : "none");
        EXPECT_EQ(recorder->Count<Tutorial::TutorialExit>(), c.exits);
    }
}

TEST_F(TutorialManagerTest, ChangeStateRunsTheNewStateBeforeTheRestAndKeepsTheWalk)
{
    Load(Board(R"({"name":"one","starting_depth":"1","transitions":[
          {"event":"on_click","mask":"_anywhere","action":[{"command":"change_state","parameters":["two"]},
                                                           {"command":"booster_allow","parameters":["dynamite"]}]},
          {"event":"on_click","mask":"_anywhere","action":[{"command":"_exit"}]}]},
        {"name":"two","masks":[{"type":"circle","name":"c","x":"4","y":"6"}],"transitions":[
          {"event":"on_start","action":[{"command":"block","parameters":["win_condition"]},
                                        {"command":"block","parameters":["moves"]}]},
          {"event":"on_click","mask":"_anywhere","action":[{"command":"booster_allow","parameters":["lineblast"]}]}]})"));
    manager.SetCurrentDepth(1);
    ASSERT_TRUE(manager.IsTutorialForScene(SCENE_GAMEBOARD));
    // One click gives the whole list below. The change posts the reset and the circle's box and
    // runs the start of "two", where blocking "win_condition" posts a message and blocking "moves"
    // posts none. Then the rest of the first list allows the booster, and the second click
    // transition of "one" exits.
    Event(EVENT_ON_CLICK);
    const std::vector<std::string> order = {"ResetTutorial", "CreateBoxMask", "BlockProxyMessages", "BoosterAllow",
                                            "TutorialExit"};
    EXPECT_EQ(recorder->Order(), order) << "the second click transition of the first state still fires";
    // The value 8 is dynamite from state "one". A 0 would mean that the click had also been
    // matched against the transitions of "two", the state it had just entered.
    EXPECT_EQ(recorder->Last<Tutorial::BoosterAllow>().booster, 8);
    // The reset is sent in the name of the entity that launched the event, the exit with sender 0.
    EXPECT_EQ(recorder->Senders<Tutorial::ResetTutorial>(), std::vector<unsigned long>{entity.GetId()});
    EXPECT_EQ(recorder->Senders<Tutorial::TutorialExit>(), std::vector<unsigned long>{0});
    EXPECT_EQ(manager.GetCurrentState(), 1);

    // An unknown state keeps the current one but still resets its boxes and runs its start.
    recorder->Clear();
    Load(Board(R"({"name":"one","starting_depth":"1","masks":[{"type":"hud_goal","name":"goal"}],"transitions":[
          {"event":"on_click","mask":"_anywhere","action":[{"command":"change_state","parameters":["nowhere"]}]},
          {"event":"on_start","action":[{"command":"_exit"}]}]})"));
    // Nothing chooses a state before this click. The earlier script ended in state 1, which this
    // one does not have, so the load must have gone back to the first state.
    Event(EVENT_ON_CLICK);
    const std::vector<std::string> again = {"ResetTutorial", "CreateBoxMask", "TutorialExit"};
    EXPECT_EQ(recorder->Order(), again);
}

TEST_F(TutorialManagerTest, StatesThatChangeIntoEachOtherForEverStop)
{
    Load(Board(R"({"name":"a","transitions":[{"event":"on_start","action":[{"command":"change_state","parameters":["b"]}]}]},
                  {"name":"b","transitions":[{"event":"on_start","action":[{"command":"change_state","parameters":["a"]}]}]})"));
    CLogCapture log;
    // Each change posts one reset, so the resets count the changes. Here every change leads to
    // exactly one more, and the nesting limit of 16 is what ends the chain.
    Event(EVENT_ON_START);
    EXPECT_TRUE(log.Contains("nested 16 deep, 16 changes in one event: stopped"));
    EXPECT_EQ(recorder->Count<Tutorial::ResetTutorial>(), 16);

    // Several changes in each list would multiply at every depth; one event stops after 64.
    const std::string three = R"([{"command":"change_state","parameters":["b"]},{"command":"change_state","parameters":["b"]},
                                   {"command":"change_state","parameters":["b"]}])";
    // State "b" changes into itself three times at each start. With the nesting limit alone that
    // would be 3 + 9 + 27 and so on down sixteen levels, more than 64 million changes, so a second
    // limit counts the changes of the whole event.
    Load(Board(R"({"name":"b","transitions":[{"event":"on_start","action":)" + three + "}]}"));
    recorder->Clear();
    Event(EVENT_ON_START);
    EXPECT_EQ(recorder->Count<Tutorial::ResetTutorial>(), 64);
    // If the count of changes were kept between events, the second event would post no resets at
    // all.
    recorder->Clear();
    Event(EVENT_ON_START);
    EXPECT_EQ(recorder->Count<Tutorial::ResetTutorial>(), 64) << "each event has its own budget";
}

TEST_F(TutorialManagerTest, MasksAskTheirOwnersForBoxes)
{
    // Seven masks, four boxes: "short" has no height, "half" has no y and "mystery" is no known
    // type.
    Load(R"({"scene_type":"voyramap","states":[{"name":"s","masks":[
        {"type":"cell","name":"c","x":"3","y":"5"},
        {"type":"hud_goal","name":"goal","x":"3","y":"5"},
        {"type":"group","name":"g","x":"1","y":"2","width":"3","height":"4"},
        {"type":"group","name":"short","x":"1","y":"2","width":"3"},
        {"type":"circle","name":"half","x":"8"},
        {"type":"mystery","name":"m"},
        {"type":"play_map_btn","name":"play"}]}]})");
    // The capture starts after the load, so the warnings it holds come from asking for the boxes
    // and not from reading the script.
    CLogCapture log;
    // Ready works on the current state, the first one after a load; neither a depth nor a question
    // about the scene is needed before it.
    manager.Ready(entity);
    Deliver();
    // A cell has no size, so its width and height are 0. The goal mask gives an x and a y in the
    // script, but its type takes no numbers and the message carries zeros.
    struct
    {
        int kind;
        const char* name;
        int x, y, width, height;
    } expected[] = {{2, "c", 3, 5, 0, 0}, {5, "goal", 0, 0, 0, 0}, {4, "g", 1, 2, 3, 4}, {13, "play", 0, 0, 0, 0}};
    const std::vector<Tutorial::CreateBoxMask>& boxes = recorder->All<Tutorial::CreateBoxMask>();
    ASSERT_EQ(boxes.size(), 4u);
    for (int i = 0; i < 4; ++i)
    {
        EXPECT_EQ(boxes[i].maskKind, expected[i].kind) << i;
        EXPECT_STREQ(boxes[i].name.GetText(), expected[i].name) << i;
        EXPECT_EQ(boxes[i].x, expected[i].x) << i;
        EXPECT_EQ(boxes[i].y, expected[i].y) << i;
        EXPECT_EQ(boxes[i].width, expected[i].width) << i;
        EXPECT_EQ(boxes[i].height, expected[i].height) << i;
    }
    EXPECT_EQ(recorder->Senders<Tutorial::CreateBoxMask>()[0], entity.GetId());
    EXPECT_TRUE(log.Contains("mask \"short\" lacks its cells, skipped"));
    EXPECT_TRUE(log.Contains("mask \"half\" lacks its cells, skipped"));
}

TEST_F(TutorialManagerTest, CommandsReachTheirReceiversAndIncompleteOnesAreSkipped)
{
    // Hide and show reach the entity. The three commands with too few parameters are skipped with
    // a warning. An unknown booster, a block that posts nothing, an unknown command and an empty
    // action pass without a message, and the exit at the end shows that none of them stopped the
    // list.
    Load(Board(R"({"name":"s","transitions":[{"event":"on_start","action":[
        {"command":"hide","parameters":["Hand"]},
        {"command":"show","parameters":["Arrow"]},
        {"command":"hide"},
        {"command":"play_animation","parameters":["Hand"]},
        {"command":"change_state"},
        {"command":"booster_allow","parameters":["hammer"]},
        {"command":"block","parameters":["moves"]},
        {"command":"fly","parameters":["away"]},
        {},
        {"command":"_exit","parameters":["ignored"]}]}]})"));
    CLogCapture log;
    Event(EVENT_ON_START);
    const std::vector<Engine::Framework::Messages::SetRenderObjectVisibility>& shown =
        own->All<Engine::Framework::Messages::SetRenderObjectVisibility>();
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_FALSE(shown[0].visible);
    EXPECT_TRUE(shown[1].visible);
    EXPECT_EQ(own->Senders<Engine::Framework::Messages::SetRenderObjectVisibility>()[0], entity.GetId());
    // The exit alone is expected: no BoosterAllow for "hammer", no BlockProxyMessages for "moves"
    // and no ResetTutorial for the change without a target.
    const std::vector<std::string> order = {"TutorialExit"};
    EXPECT_EQ(recorder->Order(), order);
    EXPECT_TRUE(log.Contains("command \"hide\" needs 1 parameter(s), has 0: skipped"));
    EXPECT_TRUE(log.Contains("command \"play_animation\" needs 2 parameter(s), has 1: skipped"));
    EXPECT_TRUE(log.Contains("command \"change_state\" needs 1 parameter(s), has 0: skipped"));

    // With the entity gone the render commands do nothing.
    Engine::Framework::IEntity gone;
    // The recorder is not cleared before this, so a count of 2 is what the first event left. One
    // more would mean that a command had been sent for an empty entity handle.
    manager.LaunchEvent(EVENT_ON_START, gone);
    Deliver();
    EXPECT_EQ(own->Count<Engine::Framework::Messages::SetRenderObjectVisibility>(), 2);
}
} // namespace

namespace
{
// An absent text equals nothing, not even an empty string; the null check also keeps strcmp from
// reading a null pointer.
bool Equal(const CString& text, const char* other)
{
    return text.GetText() != nullptr && std::strcmp(text.GetText(), other) == 0;
}

// The English text of a level's tutorial, from the bundled table.
std::string TutorialText(int level)
{
    std::ifstream table(ZV_SOURCE_ROOT "/res/localization/bundled.csv");
    // The closing quote and the comma are part of the key, so level 1 does not match the line of
    // level 10.
    const std::string key = "\"TUTORIAL_LEVEL_" + std::to_string(level) + "\",";
    std::string line;
    while (std::getline(table, line))
    {
        // Searching backwards from position 0 tests just the start of the line and does not look
        // through the rest of it.
        if (line.rfind(key, 0) == 0)
        {
            return line.substr(key.size());
        }
    }
    // An empty text also stands for a missing table or key. The caller finds no "a group of" in it
    // and leaves out the group check for that level.
    return "";
}

// The fixed colour (the item code) of each cell of the level's begin room; -1 for a cell whose
// colour the level leaves to chance.
std::vector<long long> BeginRoomColours(int level)
{
    char path[128];
    // File names have at least three digits: level 7 is 007.json.
    std::snprintf(path, sizeof(path), ZV_SOURCE_ROOT "/res/level-data/%03d.json", level);
    std::ifstream file(path, std::ios::binary);
    const std::string text((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    // Nine rows of nine cells, row after row, so column x of row y is at x + 9 * y. The list has
    // its full size on each return, also when the file is missing or damaged, so callers may index
    // it without asking.
    std::vector<long long> colours(81, -1);
    Json::CJsonParser parser;
    if (!Json::CJsonReader::Read(parser, reinterpret_cast<const unsigned char*>(text.data()), static_cast<int>(text.size())))
    {
        return colours;
    }
    const Json::CJsonNode* levelNode = parser.GetRoot() != nullptr ? parser.GetRoot()->GetObjectValue("level") : nullptr;
    const Json::CJsonNode* rooms = levelNode != nullptr ? levelNode->GetObjectValue("roomsParameters") : nullptr;
    if (rooms == nullptr)
    {
        return colours;
    }
    for (const Json::CJsonNode* room : rooms->GetArrayElements())
    {
        const Json::CJsonNode* begin = room->GetObjectValue("isBeginRoom");
        const Json::CJsonNode* matrix = room->GetObjectValue("boardMatrix");
        // A room without the flag or without a matrix is passed over. If several rooms were marked
        // as begin rooms, the fixed colours of a later one would replace those of an earlier one.
        if (begin == nullptr || !begin->GetBool() || matrix == nullptr)
        {
            continue;
        }
        int k = 0;
        for (const Json::CJsonNode* cell : matrix->GetArrayElements())
        {
            // A cell counts as fixed when it is a non-empty array that starts with an integer; all
            // others keep -1. The size is tested before the first element is read, and the test of
            // k keeps an overlong matrix inside the list.
            if (k < 81 && cell != nullptr && cell->GetType() == Json::CJsonNode::TYPE_ARRAY &&
                cell->GetArrayElements().GetSize() > 0 &&
                cell->GetArrayElements()[0]->GetType() == Json::CJsonNode::TYPE_INTEGER)
            {
                colours[static_cast<size_t>(k)] = cell->GetArrayElements()[0]->GetInteger();
            }
            // k moves on for cells that were not taken too, or all later colours would slip to the
            // wrong place. Cell 10, for example, has to remain column 1 of row 1.
            ++k;
        }
    }
    return colours;
}

// The scripts the game ships, read as the running game reads them: through the application's
// locator from the bundle's own folder. Each level that teaches a rule has one, and every name in
// it means something to the manager.
TEST_F(TutorialManagerTest, TheGamesScriptsAreWhole)
{
    CPlatformFolders::ResetToDefaults();
    // The bundle root is shared by the whole process, so it is set back to the default at the end
    // of the test.
    CPlatformFolders::SetBundleRoot(ZV_SOURCE_ROOT "/res/");
    Engine::Framework::ZelvaneWrapper::ZVFileLocator bundle(EPlatform_Ios, CTextureManager::ETextureResolution_Normal,
                                                            false, false, nullptr);
    // The fixture's own manager reads the temporary folder, so this test needs a second one. The
    // fixture still supplies the entity and the message system.
    TutorialManager shipped(&bundle);
    const std::set<std::string> commands = {"change_state", "play_animation", "hide", "show", "_exit", "block",
                                            "booster_allow"};
    for (int level = 1; level <= 30; ++level)
    {
        // A new capture for each level, so a warning found at the end belongs to this level's
        // script.
        CLogCapture log;
        shipped.LoadTutorial(level);
        ASSERT_TRUE(shipped.HasLevelATutorial()) << "level " << level;
        EXPECT_STREQ(shipped.GetSceneType().GetText(), "gameboard") << level;
        char scene[64];
        std::snprintf(scene, sizeof(scene), "scenes/tutorial/tutorial_%d.xml", level);
        EXPECT_STREQ(shipped.GetSceneFilename().GetText(), scene);
        // Each script has to start with its first state as soon as the player is at depth 1.
        shipped.SetCurrentDepth(1);
        EXPECT_TRUE(shipped.IsTutorialForScene(SCENE_GAMEBOARD)) << level;
        EXPECT_EQ(shipped.GetCurrentState(), 0) << level;

        // All names are gathered before any transition is looked at, because a change_state may
        // point to a state further down the list.
        std::set<std::string> names;
        for (const TutorialManager::State& state : shipped.GetStates())
        {
            // A state may load without a name, and a std::string cannot be made from a null
            // pointer.
            names.insert(state.name.GetText() != nullptr ? state.name.GetText() : "");
        }
        for (const TutorialManager::State& state : shipped.GetStates())
        {
            ASSERT_FALSE(state.masks.IsEmpty()) << level;
            for (const TutorialManager::Mask& mask : state.masks)
            {
                EXPECT_NE(mask.type, Game::Tutorial::MASK_NONE) << level;
                if (mask.type == Game::Tutorial::MASK_CELL)
                {
                    // The manager skips a cell mask that lacks a coordinate, so the player would
                    // see no box. Each coordinate is a single digit from 0 to 8, the columns and
                    // rows of a board of nine by nine.
                    ASSERT_EQ(mask.params.GetSize(), 2) << level;
                    for (const char* coordinate : mask.params)
                    {
                        EXPECT_TRUE(std::strlen(coordinate) == 1 && coordinate[0] >= '0' && coordinate[0] <= '8')
                            << level << ": " << coordinate;
                    }
                }
            }
            for (const TutorialManager::Transition& transition : state.transitions)
            {
                EXPECT_NE(transition.event, Game::Tutorial::EVENT_NONE) << level;
                for (const TutorialManager::Action& action : transition.actions)
                {
                    EXPECT_TRUE(commands.count(action.command.GetText())) << level << ": " << action.command.GetText();
                    if (Equal(action.command, "change_state"))
                    {
                        // A change to an unknown name keeps the current state, so a misspelt
                        // target would show the player the same step again. That is why the target
                        // is looked up here.
                        ASSERT_EQ(action.parameters.GetSize(), 1) << level;
                        EXPECT_TRUE(names.count(action.parameters[0])) << level << ": " << action.parameters[0];
                    }
                }
            }
        }
        // Where the text asks for a group, the rule's box is a group of three or more cells of one
        // colour that the level fixes (the hand points at its middle), not a single cell.
        if (TutorialText(level).find("a group of") != std::string::npos)
        {
            // The rule is expected in the second state, so a level whose text speaks of a group
            // needs at least two states.
            const TutorialManager::State& rule = shipped.GetStates()[1];
            ASSERT_EQ(rule.masks.GetSize(), 1) << level;
            const TutorialManager::Mask& group = rule.masks[0];
            ASSERT_EQ(group.type, Game::Tutorial::MASK_CELL_GROUP) << level;
            ASSERT_EQ(group.params.GetSize(), 4) << level;
            // The parameters are texts in the order x, y, width, height.
            const int x = std::atoi(group.params[0]);
            const int y = std::atoi(group.params[1]);
            const int width = std::atoi(group.params[2]);
            const int height = std::atoi(group.params[3]);
            EXPECT_GE(width * height, 3) << level;
            // Asserted before the colours are read, because the indexing below checks nothing: the
            // last cell of the board is 8 + 9 * 8 = 80 in a list of 81.
            ASSERT_TRUE(x >= 0 && y >= 0 && x + width <= 9 && y + height <= 9) << level;
            const std::vector<long long> colours = BeginRoomColours(level);
            const long long colour = colours[static_cast<size_t>(x + 9 * y)];
            // A list full of -1 would also be of one colour. This check rules out cells left to
            // chance and a level file that could not be read.
            EXPECT_GE(colour, 0) << level;
            // A box at 2, 4 that is 3 wide and 1 high covers the indexes 38, 39 and 40, and all of
            // them have to equal the colour of its first cell.
            for (int column = x; column < x + width; ++column)
            {
                for (int row = y; row < y + height; ++row)
                {
                    EXPECT_EQ(colours[static_cast<size_t>(column + 9 * row)], colour) << level << " at " << column << ", " << row;
                }
            }
        }
        // Running the whole script warns about nothing: every command has its parameters.
        shipped.Ready(entity);
        shipped.LaunchEvent(EVENT_ON_START, entity);
        // This click has no mask, so it fires the "_anywhere" transitions of whichever state is
        // current after the start event.
        shipped.LaunchEvent(EVENT_ON_CLICK, entity);
        // The warnings for masks without their cells and for commands without their parameters
        // both contain this word, so one search covers the two.
        EXPECT_FALSE(log.Contains("skipped")) << level;
    }
    CPlatformFolders::ResetToDefaults();
}
} // namespace
