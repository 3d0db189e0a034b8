// The touch controller on the player entity over the application's real message system: touches
// come in as the input component reports them on the player entity, the rules' answers on the
// application's manager, frames through the logic component manager.

#include "Common/Singleton.h"
#include "Framework/Entity.h"
#include "Framework/EntityManager.h"
#include "HeadlessStrategy.h"
#include "Logic/LogicComponentManager.h"
#include "entities/player/IPlayerEntity.h"
#include "entities/player/component/controllers/Control4ComponentLogic.h"
#include "testsupport/MessageRecorder.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using namespace Game::Messages;
using Engine::Framework::Messages::InputMouseDown;
using Engine::Framework::Messages::InputMouseMove;
using Engine::Framework::Messages::InputMouseUp;

namespace
{
// Drives one controller through its two message paths: finger and device button events go in on
// the player entity's own manager, the rules' answers on the application's, and the recorder
// watches what the controller sends out there. Touch and Send deliver the queues before they
// return, so a test can assert straight after a call. Time passes only through Frame. The tests
// read the selection state as 0 with nothing selected, 1 with a pattern selected and 2 from a hint
// request on.
class ControllerTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Both managers are injected before the application and the player are created, so they
        // are in place when the player's components come into being. Inject is handed a plain new
        // object, and DestroySingleton in TearDown ends its use.
        Engine::Common::Singleton<Engine::Framework::IFrameLogicComponentManager*>::Inject(
            new Engine::Framework::LogicComponentManager());
        Engine::Common::Singleton<Engine::Framework::IFrameEntityManager*>::Inject(
            new Engine::Framework::EntityManager());
        application = std::make_unique<HeadlessStrategy::HeadlessApplication>();
        recorder = std::make_unique<TestSupport::MessageRecorder>(application->GetMessageManager());
        recorder->Watch<GameBoard::TrySelectPattern>("Try");
        recorder->Watch<GameBoard::SelectPattern>("Hint");
        recorder->Watch<GameBoard::RemovePattern>("Remove");
        recorder->Watch<GameBoard::HighlightCell>("Highlight");
        recorder->Watch<GameBoard::SetupPatternIndicator>("Indicator");
        recorder->Watch<Settings::GoBackButton>("Back");
        recorder->Watch<Settings::MenuButton>("Menu");
        player = IPlayerEntity::Create(1, Engine::Framework::IEntity(), Engine::Common::GenericParameters());
        // The creation messages are delivered before the component list is searched and the
        // recorder is cleared.
        Deliver();
        for (const Engine::Framework::IComponent& component : player.GetImplementation()->GetComponents())
        {
            // The cast gives null for components of other types, so the loop passes over them and
            // keeps the controller.
            if (auto* found = dynamic_cast<Control4ComponentLogic*>(component.GetImplementation()))
            {
                control = found;
            }
        }
        // A fatal failure here makes the framework skip the test body, so the tests use control
        // without checking it again. TearDown still runs.
        ASSERT_NE(control, nullptr);
        // Drops what the set-up itself caused, so counts start at zero in each test. The watches
        // stay in force after a Clear, which the tests rely on when they clear halfway.
        recorder->Clear();
    }
    void TearDown() override
    {
        // The recorder listens on the application's message manager, so it must go while that
        // manager still exists. The player follows while the entity and logic managers are still
        // there, then these two in the reverse order of their injection, and the application last.
        recorder.reset();
        player.Destroy();
        player = Engine::Framework::IEntity();
        Engine::Common::Singleton<Engine::Framework::IFrameEntityManager*>::DestroySingleton();
        Engine::Common::Singleton<Engine::Framework::IFrameLogicComponentManager*>::DestroySingleton();
        application.reset();
    }

    // The qualified name is needed: inside the class the member hides the helper of the same name.
    // The same holds for Frame.
    void Deliver() { HeadlessStrategy::Deliver(*application); }
    void Frame(float dt) { HeadlessStrategy::Frame(*application, dt); }
    // Plays the input component's part by emitting on the player's own manager. Sent through the
    // application's manager instead, a touch would take the path of the rules' answers.
    template <typename M> void Touch(const M& message)
    {
        player.GetMessageManager().EmitMessage(0, message);
        Deliver();
    }
    template <typename M> void Send(const M& message)
    {
        application->GetMessageManager().EmitMessage(0, message);
        Deliver();
    }
    // Stands for the rules' reply to a request. Nothing replies by itself in this fixture, so a
    // request stays unanswered until a test calls this, which lets answers come late or not at
    // all.
    void Answer(int id, Pair cell, EPatternType type = PATTERN_GROUP) { Send(PatternSelected{type, id, cell}); }

    std::unique_ptr<HeadlessStrategy::HeadlessApplication> application;
    std::unique_ptr<TestSupport::MessageRecorder> recorder;
    Engine::Framework::IEntity player;
    // Borrowed from the player's component, not owned; it must not be used once TearDown has
    // destroyed the player.
    Control4ComponentLogic* control = nullptr;
};

TEST_F(ControllerTest, ATouchAsksTheBoardAtThePointAndTheDeviceButtonsBecomeGameMessages)
{
    Touch(InputMouseDown{{300, 200}});
    ASSERT_EQ(recorder->Count<GameBoard::TrySelectPattern>(), 1);
    EXPECT_EQ(recorder->Last<GameBoard::TrySelectPattern>().x, 300);
    EXPECT_EQ(recorder->Last<GameBoard::TrySelectPattern>().y, 200);
    EXPECT_EQ(control->GetTouchState(), 2);
    Touch(Engine::Framework::Messages::BackButtonReleased{});
    Touch(Engine::Framework::Messages::MenuButtonReleased{});
    EXPECT_EQ(recorder->Count<Settings::GoBackButton>(), 1);
    EXPECT_EQ(recorder->Count<Settings::MenuButton>(), 1);
    // The sender shows that the controller itself turned the device button into the game message.
    EXPECT_EQ(recorder->Senders<Settings::GoBackButton>().front(), control->GetId());
}

// A touch script: each step is a finger event or a rules' answer, after some frames of 0.1 s.
struct Step
{
    // Down, Up and Move become input messages on the player; Answer becomes a PatternSelected of
    // the group type.
    enum Kind
    {
        Down,
        Up,
        Move,
        Answer,
    } kind;
    int frames = 0;   // frames of 0.1 s run before the step
    int id = -1;      // for an answer
    Pair cell{3, 4};  // for an answer
};
struct Script
{
    const char* name;
    std::vector<Step> steps;
    // The exact number of RemovePattern messages over the whole script, not just after its last
    // step.
    int removes;
    int selectionState; // after the script
    int tries;          // TrySelectPattern sent
};

// Joins the fixture with the parameter, so each script runs as a test of its own with a fresh
// controller and no selection or timer left from another.
class ControllerScriptTest : public ControllerTest, public ::testing::WithParamInterface<Script>
{
};

TEST_P(ControllerScriptTest, Plays)
{
    const Script& script = GetParam();
    for (const Step& step : script.steps)
    {
        // The frames pass before the event, so a step's number is the time since the step before
        // it. An Up with 3 lifts the finger 0.3 s after the last event.
        for (int i = 0; i < step.frames; ++i)
        {
            Frame(0.1f);
        }
        switch (step.kind)
        {
        case Step::Down:
            // The positions are fixed because the scripts test timing and answers only; which cell
            // was hit comes from the Answer step.
            Touch(InputMouseDown{{10, 10}});
            break;
        case Step::Up:
            Touch(InputMouseUp{{10, 10}, true});
            break;
        case Step::Move:
            Touch(InputMouseMove{{20, 20}, true, true});
            break;
        case Step::Answer:
            Answer(step.id, step.cell);
            break;
        }
    }
    EXPECT_EQ(recorder->Count<GameBoard::RemovePattern>(), script.removes) << script.name;
    EXPECT_EQ(control->GetSelectionState(), script.selectionState) << script.name;
    EXPECT_EQ(recorder->Count<GameBoard::TrySelectPattern>(), script.tries) << script.name;
}

// In a step the second value is the frame count and the third the pattern id, so {Step::Answer, 0,
// 7} answers at once with pattern 7 on the default cell. The three numbers closing a script are
// removes, selection state and tries. In "moves" the finger down asks once, the two moves made
// without a frame in between ask nothing, and the two made after 0.1 s ask once each, which gives
// 3 tries.
INSTANTIATE_TEST_SUITE_P(
    Touches, ControllerScriptTest,
    ::testing::Values(
        // Down answered, lifted within the click time, the lift answered: removed.
        Script{"short tap", {{Step::Down}, {Step::Answer, 0, 7}, {Step::Up, 3}, {Step::Answer, 0, 7}}, 1, 0, 2},
        // Both answers arrive after the lift: the first one selects and removes at once; the second
        // finds the touch over and only selects the group again.
        Script{"answers late", {{Step::Down}, {Step::Up, 2}, {Step::Answer, 0, 7}, {Step::Answer, 0, 7}}, 1, 1, 2},
        // Held for longer than the click time: only selected; a later short tap removes it.
        Script{"long press", {{Step::Down}, {Step::Answer, 0, 7}, {Step::Up, 11}, {Step::Answer, 0, 7}}, 0, 1, 2},
        Script{"long press then tap",
               {{Step::Down},
                {Step::Answer, 0, 7},
                {Step::Up, 11},
                {Step::Answer, 0, 7},
                {Step::Down, 1},
                {Step::Answer, 0, 7},
                {Step::Up, 1},
                {Step::Answer, 0, 7}},
               1, 0, 4},
        // Lifting over a cell without a pattern: no answer, the selection stays.
        Script{"lift off pattern", {{Step::Down}, {Step::Answer, 0, 7}, {Step::Up, 1}}, 0, 1, 2},
        // Moves ask again only once more than control_move_time has passed since the last request.
        Script{"moves", {{Step::Down}, {Step::Move}, {Step::Move, 1}, {Step::Move}, {Step::Move, 1}}, 0, 0, 3}),
    [](const ::testing::TestParamInfo<Script>& info) {
        // Test names may not contain spaces, so "short tap" becomes "short_tap". Script names must
        // stay distinct after this change, as the framework rejects duplicates.
        std::string name = info.param.name;
        for (char& c : name)
        {
            if (c == ' ')
            {
                c = '_';
            }
        }
        return name;
    });

// A hint request the board drops (it takes none while it moves or a tutorial holds the input) is
// not asked for again: the idle time stands still until an answer. After the answered tap that
// removes a group, the next idle second asks again.
TEST_F(ControllerTest, AnUnansweredHintIsNotAskedForAgainUntilAnAnswer)
{
    for (int i = 0; i < 11; ++i)
    {
        Frame(0.1f);
    }
    ASSERT_EQ(recorder->Count<GameBoard::SelectPattern>(), 1);
    // Three more seconds are several times the idle time, so a timer that kept running would show
    // up as further requests.
    for (int i = 0; i < 30; ++i)
    {
        Frame(0.1f);
    }
    EXPECT_EQ(recorder->Count<GameBoard::SelectPattern>(), 1) << "an unanswered hint is asked for once";
    // The request alone brings state 2; no answer has come yet.
    EXPECT_EQ(control->GetSelectionState(), 2);
    // A tap makes two requests, one for the finger down and one for the lift, so it takes two
    // answers before the group is removed.
    Touch(InputMouseDown{{10, 10}});
    Answer(3, Pair{1, 1});
    Touch(InputMouseUp{{10, 10}, true});
    Answer(3, Pair{1, 1});
    ASSERT_EQ(recorder->Count<GameBoard::RemovePattern>(), 1);
    for (int i = 0; i < 11; ++i)
    {
        Frame(0.1f);
    }
    // The recorder was not cleared, so 2 means one new request since the removal.
    ASSERT_EQ(recorder->Count<GameBoard::SelectPattern>(), 2);
    EXPECT_TRUE(recorder->Last<GameBoard::SelectPattern>().IsHintRequest());
    Answer(5, Pair{2, 2});
    EXPECT_EQ(control->GetSelectionState(), 2);
    for (int i = 0; i < 30; ++i)
    {
        Frame(0.1f);
    }
    EXPECT_EQ(recorder->Count<GameBoard::SelectPattern>(), 2) << "an answered hint stays";
}

TEST_F(ControllerTest, AfterTheIdleTimeAHintIsAskedForOnceAndItsAnswerShowsTheIndicatorWithoutAHighlight)
{
    // Ten frames must not be enough and the eleventh must be: this pins the limit as more than the
    // idle time, not equal to it.
    for (int i = 0; i < 10; ++i)
    {
        Frame(0.1f);
    }
    EXPECT_EQ(recorder->Count<GameBoard::SelectPattern>(), 0); // not strictly more than 1 s yet
    Frame(0.1f);
    ASSERT_EQ(recorder->Count<GameBoard::SelectPattern>(), 1);
    EXPECT_TRUE(recorder->Last<GameBoard::SelectPattern>().IsHintRequest());
    for (int i = 0; i < 5; ++i)
    {
        Frame(0.1f);
    }
    EXPECT_EQ(recorder->Count<GameBoard::SelectPattern>(), 1);
    Answer(5, Pair{2, 2});
    // A hint shows only through its indicator; the cell highlight is kept for a selected pattern.
    EXPECT_EQ(recorder->Count<GameBoard::HighlightCell>(), 0);
    ASSERT_EQ(recorder->Count<GameBoard::SetupPatternIndicator>(), 1);
    EXPECT_TRUE(recorder->Last<GameBoard::SetupPatternIndicator>().groupOnly);
    EXPECT_TRUE(recorder->Last<GameBoard::SetupPatternIndicator>().recomputeDestructionMatrix);
    EXPECT_EQ(control->GetSelectionState(), 2);
}

TEST_F(ControllerTest, AfterAnUnansweredHintTheTouchedPatternIsHintedThenSelectedByTheLiftAndRemoved)
{
    for (int i = 0; i < 11; ++i)
    {
        Frame(0.1f);
    }
    ASSERT_EQ(control->GetSelectionState(), 2);
    // The touch begins in the hint state, so the answer to the finger down is still shown as a
    // hint, without a highlight. Only the lift's answer selects, and it highlights and removes in
    // the same step.
    Touch(InputMouseDown{{10, 10}});
    Answer(3, Pair{1, 1});
    EXPECT_EQ(recorder->Count<GameBoard::HighlightCell>(), 0);
    EXPECT_TRUE(recorder->Last<GameBoard::SetupPatternIndicator>().groupOnly);
    Touch(InputMouseUp{{10, 10}, true});
    Answer(3, Pair{1, 1});
    ASSERT_EQ(recorder->Count<GameBoard::HighlightCell>(), 1);
    EXPECT_TRUE(recorder->Last<GameBoard::HighlightCell>().show);
    ASSERT_EQ(recorder->Count<GameBoard::RemovePattern>(), 1);
    EXPECT_EQ(recorder->Last<GameBoard::RemovePattern>().patternId, 3);
}

TEST_F(ControllerTest, TheFingerDownHighlightStaysAfterARemovalUntilTheNextAnswerTurnsItOff)
{
    Touch(InputMouseDown{{10, 10}});
    Answer(1, Pair{4, 4});
    ASSERT_EQ(recorder->Count<GameBoard::HighlightCell>(), 1);
    EXPECT_EQ(recorder->Last<GameBoard::HighlightCell>().cell, (Pair{4, 4}));
    EXPECT_TRUE(recorder->Last<GameBoard::HighlightCell>().show);
    Touch(InputMouseUp{{10, 10}, true});
    Answer(1, Pair{4, 4});
    ASSERT_EQ(recorder->Count<GameBoard::RemovePattern>(), 1);
    // The removal leaves the highlighted cell remembered, so the controller still knows which cell
    // to turn off when the next answer comes.
    EXPECT_EQ(control->GetHighlightedCell(), (Pair{4, 4}));
    for (int i = 0; i < 11; ++i)
    {
        Frame(0.1f);
    }
    Answer(9, Pair{4, 4}); // the hint: another pattern
    // The total of 2 is the on from the finger down and the off from the hint; the lift's answer
    // for the same pattern added none.
    ASSERT_EQ(recorder->Count<GameBoard::HighlightCell>(), 2);
    EXPECT_FALSE(recorder->Last<GameBoard::HighlightCell>().show);
    // The highlight must go off before the hint's indicator is set up, so the indicator is the
    // last message.
    EXPECT_EQ(recorder->Order().back(), "Indicator");
}

TEST_F(ControllerTest, ABoosterMovesItsTargetAndThePopupChoiceRemovesWithHighlightOffAndReset)
{
    Send(GameBoard::BoosterActivated{Game::BoosterConstants::BOOSTER_DYNAMITE, true, false});
    Touch(InputMouseDown{{10, 10}});
    Answer(0, Pair{2, 3}, PATTERN_BOOSTER);
    Touch(InputMouseUp{{10, 10}, true});
    Answer(0, Pair{2, 3}, PATTERN_BOOSTER);
    // Unlike a group, a booster is not removed by a short tap with both answers in; it waits for
    // the choice in the popup.
    EXPECT_EQ(recorder->Count<GameBoard::RemovePattern>(), 0);
    Touch(InputMouseDown{{10, 10}});
    // Three highlights are expected in all by now: on for (2, 3), then off for it and on for (5,
    // 5). The repeated answer for (2, 3) on the lift adds none.
    Answer(0, Pair{5, 5}, PATTERN_BOOSTER);
    // The target moved: the old highlight off, the new on, the indicator follows.
    EXPECT_EQ(recorder->Count<GameBoard::HighlightCell>(), 3);
    EXPECT_EQ(recorder->Count<GameBoard::SetupPatternIndicator>(), 3);
    recorder->Clear();
    Send(ChoiceOnBoosterApplyPopup{Game::BoosterConstants::BOOSTER_DYNAMITE, true, false});
    ASSERT_EQ(recorder->Count<GameBoard::RemovePattern>(), 1);
    // The choice carries no cell, so the column must come from the target the controller kept, the
    // moved one at (5, 5) and not the first at (2, 3).
    EXPECT_EQ(recorder->Last<GameBoard::RemovePattern>().column, 5);
    EXPECT_EQ(recorder->Last<GameBoard::RemovePattern>().patternType, PATTERN_BOOSTER);
    ASSERT_EQ(recorder->Count<GameBoard::HighlightCell>(), 1);
    EXPECT_EQ(recorder->Last<GameBoard::HighlightCell>().booster, Game::BoosterConstants::BOOSTER_NONE);
    EXPECT_FALSE(recorder->Last<GameBoard::SetupPatternIndicator>().recomputeDestructionMatrix);
    EXPECT_EQ(control->GetActiveBooster(), Game::BoosterConstants::BOOSTER_NONE);
    // The cell (-1, -1) stands for no highlighted cell.
    EXPECT_EQ(control->GetHighlightedCell(), (Pair{-1, -1}));
}

TEST_F(ControllerTest, ADisarmedBoosterAnswerClearsTheTargetAndRestartsTheIdleTimer)
{
    Send(GameBoard::BoosterActivated{Game::BoosterConstants::BOOSTER_DYNAMITE, true, false});
    Touch(InputMouseDown{{10, 10}});
    Answer(0, Pair{2, 3}, PATTERN_BOOSTER);
    Send(GameBoard::BoosterActivated{Game::BoosterConstants::BOOSTER_DYNAMITE, false, false});
    // Cleared after the disarming, so the counts below belong to the empty answer alone.
    recorder->Clear();
    // Pattern -1 on cell (-1, -1) is an answer without a target. It still sends one highlight and
    // one indicator message, since the old target at (2, 3) has to be taken off the board.
    Answer(-1, Pair{-1, -1}, PATTERN_BOOSTER);
    EXPECT_EQ(recorder->Count<GameBoard::HighlightCell>(), 1);
    EXPECT_EQ(recorder->Count<GameBoard::SetupPatternIndicator>(), 1);
    EXPECT_EQ(control->GetSelectionState(), 0);
    EXPECT_EQ(control->GetIdleTimer(), 0.0f);
}

TEST_F(ControllerTest, ResetsSendNoHighlightOffAndADisabledControllerIgnoresTouches)
{
    Touch(InputMouseDown{{10, 10}});
    Answer(1, Pair{4, 4});
    recorder->Clear();
    Send(GameBoard::BoardReadyToPlay{true});
    EXPECT_EQ(recorder->Count<GameBoard::HighlightCell>(), 0);
    EXPECT_EQ(recorder->Count<GameBoard::SetupPatternIndicator>(), 0); // the begin room: no indicator off
    // The cell is forgotten without a highlight off being sent, unlike after an answer that
    // changes the selection.
    EXPECT_EQ(control->GetHighlightedCell(), (Pair{-1, -1}));
    Touch(InputMouseDown{{10, 10}});
    Answer(1, Pair{4, 4});
    recorder->Clear();
    // Any earlier selection is dropped here too, but this reset does send an indicator message,
    // where the begin room's sent none.
    Send(ChangeControlMethod{1});
    EXPECT_FALSE(control->IsEnabled());
    EXPECT_EQ(recorder->Count<GameBoard::HighlightCell>(), 0);
    EXPECT_EQ(recorder->Count<GameBoard::SetupPatternIndicator>(), 1);
    Touch(InputMouseDown{{10, 10}});
    // Two seconds are well past the idle time, so this also shows that a disabled controller asks
    // for no hints.
    for (int i = 0; i < 20; ++i)
    {
        Frame(0.1f);
    }
    EXPECT_EQ(recorder->Count<GameBoard::TrySelectPattern>(), 0);
    EXPECT_EQ(recorder->Count<GameBoard::SelectPattern>(), 0);
    // Method 4 is the one that enables this controller again; method 1 switched it off.
    Send(ChangeControlMethod{4});
    EXPECT_TRUE(control->IsEnabled());
}
} // namespace
