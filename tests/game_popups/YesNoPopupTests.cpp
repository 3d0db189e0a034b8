// The yes/no question with the real scene director over the game's resources: its parameters, the
// one answer after "OnDisappear", the last release winning, the back key, the lock on leaving, the
// popups whose appearance closes it, re-labelling, and the back key of the title screen and the
// board opening it.
#include "PopupFixture.h"
#include "StandInPopup.h"

#include "scenes/popups/yes_no_popup/YesNoPopupScene.h"
#include "scenes/popups/yes_no_popup/component/YesNoPopupComponentLogic.h"

using namespace PopupTest;
using Engine::Common::StringId;

namespace
{
// Opens the yes/no question, presses its buttons or the back key, and checks which answer goes
// out, when, and with which id. A press only chooses; the answer is sent when the disappearing
// clip has ended and leaving is not locked, so the tests let time run between the press and the
// check. Answers are read from the recorded message order, which looping tests clear after each
// case.
class YesNoPopup : public PopupFixture
{
protected:
    void AddScenes() override { SceneRegistry::SetCreationFunction("GoldShopPopup", &CGoldShopStandIn::Create); }

    // The three texts are the answer id, the title key and the description key, in that order. The
    // default is what most tests need: an id of "Asked" and the texts for quitting the game.
    YesNoPopupComponentLogic* OpenQuestion(GenericParameters parameters = Texts({"Asked", "quit_game_header",
                                                                                 "quitting_from_mainmenu_m"}))
    {
        return Open<YesNoPopupComponentLogic>(SCENE_LAUNCH_POPUP_YES_NO, std::move(parameters));
    }
    // The answers sent so far, in order: "Accept" or "Cancel".
    std::vector<std::string> Answers() const
    {
        std::vector<std::string> answers;
        for (const std::string& name : app->Order())
        {
            // The order also holds the other watched messages, such as the popup's opening and
            // closing, so only the two answers are picked out.
            if (name == "Accept" || name == "Cancel")
            {
                answers.push_back(name);
            }
        }
        return answers;
    }
};
} // namespace

// Three texts are taken as they are; any other list is dropped as a whole. With two texts the
// title key "quit_game_header" would read "Quit the game?", yet "Leave the level?" is shown and
// the id is "Invalid_Id", so nothing of a partial list is used.
TEST_F(YesNoPopup, ParametersOrTheDefaults)
{
    struct SCase
    {
        const char* name;
        GenericParameters parameters;
        const char* answerId;
        const char* title;
        const char* text;
    };
    const SCase cases[] = {
        {"three texts", Texts({"QuittingFromBoard", "quit_header", "quitting_from_gameboard_m"}), "QuittingFromBoard",
         "Leave the level?", "If you leave now, you lose this level."},
        {"two texts", Texts({"QuittingFromBoard", "quit_game_header"}), "Invalid_Id", "Leave the level?",
         "Leave the level?"},
        {"none", GenericParameters(), "Invalid_Id", "Leave the level?", "Leave the level?"},
        {"three, one not a text", [] { auto p = Texts({"A", "quit_game_header"}); p.push_back(Bool(true)[0]); return p; }(),
         "Invalid_Id", "Leave the level?", "Leave the level?"},
    };
    for (const SCase& test : cases)
    {
        SCOPED_TRACE(test.name);
        YesNoPopupComponentLogic* question = OpenQuestion(test.parameters);
        ASSERT_NE(question, nullptr);
        RunSeconds(0.2f);
        EXPECT_EQ(question->GetAnswerId(), StringId(test.answerId));
        EXPECT_EQ(Printed(question, "Title"), test.title);
        EXPECT_EQ(Printed(question, "Description"), test.text);
        Release(question, question->GetYesButton());
        RunSeconds(0.6f);
        ASSERT_EQ(app->Count<Game::Messages::AcceptPressedYesNoPopup>(), 1);
        EXPECT_EQ(app->Last<Game::Messages::AcceptPressedYesNoPopup>().questionId, StringId(test.answerId));
        EXPECT_TRUE(Stack().empty());
        // The next case again expects a count of exactly 1.
        app->Clear();
    }
}

TEST_F(YesNoPopup, OneAnswerAfterTheDisappearClipWithTheOpenersId)
{
    YesNoPopupComponentLogic* question = OpenQuestion();
    ASSERT_NE(question, nullptr);
    Release(question, question->GetNoButton());
    // Checked before any further time has passed: the press alone must neither send the answer nor
    // take the popup off the stack.
    EXPECT_TRUE(Answers().empty()) << "nothing before \"OnDisappear\" has ended";
    EXPECT_EQ(Stack(), (std::vector<int>{47}));
    RunSeconds(0.6f);
    EXPECT_EQ(Answers(), (std::vector<std::string>{"Cancel"}));
    EXPECT_EQ(app->Last<Game::Messages::CancelPressedYesNoPopup>().questionId, StringId("Asked"));
    ASSERT_EQ(app->Count<Director::ClosePopup>(), 1);
    EXPECT_EQ(app->Last<Director::ClosePopup>().filter, SCENE_LAUNCH_POPUP_YES_NO);
    // The request closes one popup and names this one, so a popup lying below is left alone.
    EXPECT_EQ(app->Last<Director::ClosePopup>().count, 1u);
    EXPECT_TRUE(Stack().empty());
    RunSeconds(0.2f);
    // Leaving the stack is not the end of it: a little later the logic object itself must be
    // unloaded.
    EXPECT_EQ(Loaded<YesNoPopupComponentLogic>(), 0);
}

// The steps are played one after the other before the clip has ended, and a later one replaces the
// earlier choice. For "yes then back" the choice is first Accept, then Cancel, and only Cancel is
// sent, with one close.
TEST_F(YesNoPopup, TheLastReleaseWinsAndBackCancelsAlsoAfterYes)
{
    struct SCase
    {
        const char* name;
        std::vector<int> steps; // 1 yes, 0 no, -1 the back key
        const char* answer;
    };
    const SCase cases[] = {
        {"no then yes", {0, 1}, "Accept"},
        {"yes then no", {1, 0}, "Cancel"},
        {"yes then back", {1, -1}, "Cancel"},
        {"back then yes", {-1, 1}, "Accept"},
    };
    for (const SCase& test : cases)
    {
        SCOPED_TRACE(test.name);
        YesNoPopupComponentLogic* question = OpenQuestion();
        ASSERT_NE(question, nullptr);
        for (int step : test.steps)
        {
            if (step < 0)
            {
                BackKey();
            }
            else
            {
                Release(question, step == 1 ? question->GetYesButton() : question->GetNoButton());
            }
        }
        RunSeconds(0.6f);
        EXPECT_EQ(Answers(), (std::vector<std::string>{test.answer}));
        EXPECT_EQ(app->Count<Director::ClosePopup>(), 1);
        app->Clear();
    }
}

TEST_F(YesNoPopup, TheAnswerWaitsWhileLeavingIsLockedAndGoesOnTheFrameAfterTheUnlock)
{
    YesNoPopupComponentLogic* question = OpenQuestion();
    ASSERT_NE(question, nullptr);
    Send(Game::Messages::LockSettingsExit{true});
    Release(question, question->GetYesButton());
    // Other tests get their answer within 0.6 seconds, so after 2.5 seconds the clip has long
    // ended and only the lock holds the answer back.
    RunSeconds(2.5f);
    EXPECT_TRUE(question->IsAnswerReady());
    EXPECT_TRUE(Answers().empty());
    EXPECT_EQ(Stack(), (std::vector<int>{47})) << "held on the stack";
    // The unlock arrives in this frame, whose update sends the answer (delivered in the next).
    Post(Game::Messages::LockSettingsExit{false});
    Tick();
    // The flag falls when the answer is sent, one frame before the record shows it, which is why a
    // second Tick comes before the check.
    EXPECT_FALSE(question->IsAnswerReady());
    Tick();
    EXPECT_EQ(Answers(), (std::vector<std::string>{"Accept"}));
    // Gives a repeated answer time to show up; the list must still hold the one Accept.
    RunSeconds(0.5f);
    EXPECT_EQ(Answers(), (std::vector<std::string>{"Accept"})) << "once";
    EXPECT_TRUE(Stack().empty());
}

// Yes is pressed first, so an answer is already on its way when the other popup is announced. The
// listed states close the question and that answer is lost; the gold shop leaves it open and
// Accept still arrives.
TEST_F(YesNoPopup, SomePopupsAppearingCloseItWithoutAnAnswer)
{
    const struct
    {
        ESceneState state;
        bool closes;
    } cases[] = {{SCENE_LAUNCH_POPUP_START_LEVEL, true}, {SCENE_LAUNCH_POPUP_BUY_BOOSTER, true},
                 {SCENE_LAUNCH_POPUP_END_LEVEL, true},   {SCENE_LAUNCH_SWIPE_SUCCESS, true},
                 {SCENE_LAUNCH_TUTORIAL, true},          {SCENE_LAUNCH_POPUP_GOLD_SHOP, false}};
    for (const auto& test : cases)
    {
        SCOPED_TRACE(SceneRegistry::GetStateName(test.state));
        YesNoPopupComponentLogic* question = OpenQuestion();
        ASSERT_NE(question, nullptr);
        // Yes is chosen; the other popup appears before the answer has gone out.
        Release(question, question->GetYesButton(), 0);
        // Only the announcement is sent and the other popup is not opened, so an empty stack means
        // that the question has closed.
        Send(Director::WillAppear{test.state}, 2);
        EXPECT_EQ(Stack().empty(), test.closes);
        RunSeconds(0.6f);
        EXPECT_EQ(Answers(), test.closes ? std::vector<std::string>{} : std::vector<std::string>{"Accept"});
        // Clears away whatever is still open before the next case. The records are cleared after
        // it, since this request is recorded too.
        Send(Director::ClosePopup{true, 5, SCENE_NONE}, 30);
        app->Clear();
    }
}

// The setup message changes the two printed texts and the id, but not the keys from the opening.
// When the popup appears again the old texts return, while the answer still carries the new id
// "Other".
TEST_F(YesNoPopup, SetupRelabelsWithoutChangingTheStoredKeys)
{
    YesNoPopupComponentLogic* question = OpenQuestion();
    ASSERT_NE(question, nullptr);
    Game::Messages::SetupYesNoPopup setup;
    setup.questionId = StringId("Other");
    setup.titleKey = CString("quit_header");
    setup.descriptionKey = CString("quitting_from_gameboard_m");
    Send(setup, 2);
    EXPECT_EQ(Printed(question, "Title"), "Leave the level?");
    EXPECT_EQ(Printed(question, "Description"), "If you leave now, you lose this level.");
    // Appearing again shows the opening keys.
    Send(Director::WillAppear{SCENE_LAUNCH_POPUP_YES_NO}, 2);
    EXPECT_EQ(Printed(question, "Title"), "Quit the game?");
    EXPECT_EQ(Printed(question, "Description"), "Do you really want to quit?");
    Release(question, question->GetNoButton());
    RunSeconds(0.6f);
    ASSERT_EQ(app->Count<Game::Messages::CancelPressedYesNoPopup>(), 1);
    EXPECT_EQ(app->Last<Game::Messages::CancelPressedYesNoPopup>().questionId, StringId("Other"));
}

// The title screen comes first because the fixture starts there; the second case moves on to the
// board and nothing leads back.
TEST_F(YesNoPopup, TheBackKeyOnTheTitleScreenAndOnTheBoardAsks)
{
    const struct
    {
        ESceneState scene;
        const char* answerId;
        const char* title;
    } cases[] = {{SCENE_MAIN_SCREEN, "QuittingFromMainMenu", "Quit the game?"},
                 {SCENE_GAMEBOARD, "QuittingFromBoard", "Leave the level?"}};
    for (const auto& test : cases)
    {
        SCOPED_TRACE(SceneRegistry::GetStateName(test.scene));
        // The board is reached through its loading state, so the test ticks until the director
        // reports the board, for at most 20 ticks.
        if (test.scene == SCENE_GAMEBOARD)
        {
            Send(Director::ChangeScene{SCENE_LOAD_GAMEBOARD, GenericParameters()});
            TicksUntil([this] { return Director()->GetCurrentState() == SCENE_GAMEBOARD; }, 20);
        }
        ASSERT_EQ(Director()->GetCurrentState(), test.scene);
        // What the in-game menu sends for the platform's back key outside popups.
        Post(Director::ChangeScene{SCENE_BACK_KEY, GenericParameters()});
        // Waits until the popup exists and is also shown, because the logic object can be there
        // before the popup has appeared.
        TicksUntil([] { return Newest<YesNoPopupComponentLogic>() != nullptr && Newest<YesNoPopupComponentLogic>()->IsShown(); },
                   30);
        YesNoPopupComponentLogic* question = Newest<YesNoPopupComponentLogic>();
        ASSERT_NE(question, nullptr);
        RunSeconds(0.2f);
        EXPECT_EQ(question->GetAnswerId(), StringId(test.answerId));
        EXPECT_EQ(Printed(question, "Title"), test.title);
        EXPECT_EQ(Stack(), (std::vector<int>{47}));
        BackKey();
        RunSeconds(0.6f);
        EXPECT_EQ(Answers(), (std::vector<std::string>{"Cancel"}));
        EXPECT_TRUE(Stack().empty());
        app->Clear();
    }
}
