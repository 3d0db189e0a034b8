// The in-game menu's logic over the application's real message system, on a scene entity without
// its drawing, with the engine's audio system (its switches kept in the test's cache folder): open
// and close, the lock, the option buttons, the back and menu keys and exit with its question.

#include "Audio/IAudioSystem.h"
#include "Framework/Messages/ComponentRenderMessages.h"
#include "Framework/PersistanceManager.h"
#include "GameFlowHarness.h"
#include "Orvask/Backend/IConnectionServiceProxy.h"
#include "Orvask/Backend/ISocialService.h"
#include "Orvask/Messages/OrvaskMessages.h"
#include "messagesdefinitions/BackendMessages.h"
#include "messagesdefinitions/GameMessages.h"
#include "messagesdefinitions/LevelFlowMessages.h"
#include "messagesdefinitions/SceneDirectorMessages.h"
#include "messagesdefinitions/SettingsMessages.h"
#include "scenes/gamemenu/GameMenuScene.h"
#include "testsupport/CTempFolder.h"
#include "tutorial/ITutorialGate.h"

namespace
{
using namespace GameFlowTest;
namespace SceneDirector = Game::Messages::SceneDirector;
using Menu = GameMenuSceneComponentLogic;
using PersistenceSlot = Engine::Common::Singleton<Engine::Framework::IPersistanceManager*>;
using AudioSlot = Engine::Common::Singleton<Engine::Framework::IFrameAudioSystem*>;

// A failed assertion in this helper leaves the helper only; SetUp goes on after it, with the test
// already marked as failed.
void StartAudio()
{
    ASSERT_TRUE(AudioSlot::Inject(new Engine::Audio::ApplicationAudioSystem()));
    Engine::Audio::IAudioSystem::Get().GetImplementation()->GetWrapper().Initialise(nullptr, nullptr, nullptr,
                                                                                    nullptr, 256);
}

class GameMenuTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_FALSE(folder.Path().empty());
        // Persistence is ready before the audio system starts, because the audio switches are kept
        // in the folder behind it. TearDown goes the other way and removes audio before
        // persistence.
        ASSERT_TRUE(PersistenceSlot::Inject(new Engine::Framework::IPersistanceManager()));
        PersistenceSlot::Get()->Initialize(&files);
        StartAudio();
        Engine::Common::Singleton<Engine::Framework::IFrameLogicComponentManager*>::Inject(
            new Engine::Framework::LogicComponentManager());
        Engine::Common::Singleton<Engine::Framework::IFrameEntityManager*>::Inject(
            new Engine::Framework::EntityManager());
        application = std::make_unique<Engine::Framework::HeadlessApplication>();
        recorder = std::make_unique<Recorder>(application->GetMessageManager());
        recorder->Watch<SceneDirector::OpenPopup>("OpenPopup");
        recorder->Watch<SceneDirector::ChangeScene>("ChangeScene");
        recorder->Watch<Game::Messages::SettingsOpened>("SettingsOpened");
        recorder->Watch<Game::Messages::Backend::ConnectToSocialNetwork>("Connect");
        // The menu logic is placed on a bare scene entity. The handle is kept in the fixture
        // because the helpers reach both the logic and the message manager through it.
        scene = Engine::Framework::IEntity::Create(3, Engine::Framework::IEntity());
        ASSERT_TRUE(scene.IsAlive());
        Engine::Framework::IComponent component = Engine::Framework::IComponentLogic::Create<Menu>(3);
        scene.AddComponent(component);
        Deliver();
        // The menu gets the appearance of its own scene here, so every test starts with a menu
        // that has already appeared.
        Send(SceneDirector::WillAppear{SCENE_GAME_MENU});
        // Whatever was recorded during the setup is dropped, so a test can expect an empty record
        // without clearing it first.
        recorder->Clear();
    }
    void TearDown() override
    {
        // The recorder and the scene handle are let go while the managers and the application they
        // depend on still exist.
        recorder.reset();
        scene = Engine::Framework::IEntity();
        Engine::Common::Singleton<Engine::Framework::IFrameEntityManager*>::DestroySingleton();
        Engine::Common::Singleton<Engine::Framework::IFrameLogicComponentManager*>::DestroySingleton();
        application.reset();
        AudioSlot::DestroySingleton();
        PersistenceSlot::DestroySingleton();
    }

    // Looks the component up again on each call instead of keeping a pointer, so it still gives
    // the right object after a test has run TearDown and SetUp by hand. Returns null if the scene
    // has no menu logic, and the callers dereference the result directly.
    Menu* Logic() const
    {
        for (const Engine::Framework::IComponent& component : scene.GetImplementation()->GetComponents())
        {
            if (auto* found = dynamic_cast<Menu*>(component.GetImplementation()))
            {
                return found;
            }
        }
        return nullptr;
    }
    void Deliver() { HeadlessStrategy::Deliver(*application); }
    // The second delivery handles what the components emitted during the frame, so a request made
    // on that frame is already in the recorder when this returns.
    void Frame()
    {
        HeadlessStrategy::Frame(*application, 1.0f / 60.0f);
        Deliver();
    }
    template <typename M> void Send(const M& message)
    {
        application->GetMessageManager().EmitMessage(0, message);
        Deliver();
    }
    // Presses a button by sending its release message to the button's entity. The entity has to be
    // alive: the curtain, for example, has none after the menu has closed, so it can be released
    // only while the menu is open.
    void Release(Menu::EButton button)
    {
        const Engine::Framework::IEntity entity = Logic()->GetButton(button);
        ASSERT_TRUE(entity.IsAlive()) << button;
        scene.GetMessageManager().EmitMessage(entity.GetId(),
                                              Orvask::Messages::ButtonReleasedMessage{entity.GetId()});
        Deliver();
    }
    void On(ESceneState state) { Send(SceneDirector::WillAppear{state}); }
    // Lists the open flags of the announcements since the last Clear, oldest first. Opening and
    // then closing gives true, false.
    std::vector<bool> Opened() const
    {
        std::vector<bool> flags;
        for (const auto& message : recorder->All<Game::Messages::SettingsOpened>())
        {
            flags.push_back(message.open);
        }
        return flags;
    }

    // The folder belongs to the fixture object and not to SetUp, so its files outlast a TearDown
    // and SetUp made inside one test. It is declared before the file system, which takes its path
    // when it is constructed.
    TestSupport::CTempFolder folder{"gamemenu"};
    TestSupport::OneFolderFileSystem files{folder.Path()};
    std::unique_ptr<Engine::Framework::HeadlessApplication> application;
    std::unique_ptr<Recorder> recorder;
    Engine::Framework::IEntity scene;
};

// Takes one menu through a sequence in which each step depends on the state left by the one
// before. Moving or removing a press of the main button flips the meaning of the presses after it.
TEST_F(GameMenuTest, OpenCloseAndLockTable)
{
    On(SCENE_VOYRA_MAP);
    // The main button and the menu key toggle; the back key and the curtain close on the next frame.
    Release(Menu::BUTTON_MAIN);
    EXPECT_TRUE(Logic()->IsOpen());
    EXPECT_TRUE(Logic()->WasShown("black_curtain"));
    // The curtain's entity exists while the menu is open; further down it is checked to be gone
    // after the close.
    EXPECT_TRUE(Logic()->GetButton(Menu::BUTTON_CURTAIN).IsAlive());
    Send(Game::Messages::Settings::MenuButton{});
    EXPECT_FALSE(Logic()->IsOpen());
    Send(Game::Messages::Settings::MenuButton{});
    Send(Game::Messages::Settings::GoBackButton{});
    // The back key has been delivered, but the close waits for the frame update, so the menu still
    // counts as open here.
    EXPECT_TRUE(Logic()->IsOpen());
    Frame();
    EXPECT_FALSE(Logic()->IsOpen());
    Release(Menu::BUTTON_MAIN);
    Release(Menu::BUTTON_CURTAIN);
    Frame();
    EXPECT_FALSE(Logic()->IsOpen());
    EXPECT_FALSE(Logic()->GetButton(Menu::BUTTON_CURTAIN).IsAlive());
    // Three openings and three closings: main button and menu key, menu key and back key, main
    // button and curtain. The flags must alternate, so a close announced twice or not at all would
    // show up here.
    EXPECT_EQ(Opened(), (std::vector<bool>{true, false, true, false, true, false}));
    EXPECT_EQ(recorder->Count<SceneDirector::ChangeScene>(), 0); // the back key only closed

    // Locked and closed: the main button, the menu key and the back key do nothing.
    Send(Game::Messages::LockSettingsExit{true});
    // Cleared after the lock has been sent, so the checks below see only what the three presses
    // caused.
    recorder->Clear();
    Release(Menu::BUTTON_MAIN);
    Send(Game::Messages::Settings::MenuButton{});
    Send(Game::Messages::Settings::GoBackButton{});
    EXPECT_FALSE(Logic()->IsOpen());
    EXPECT_TRUE(Opened().empty());
    EXPECT_EQ(recorder->Count<SceneDirector::ChangeScene>(), 0);

    // A lock closes an open menu; the tutorial scene's appearance does too.
    Send(Game::Messages::LockSettingsExit{false});
    Release(Menu::BUTTON_MAIN);
    Send(Game::Messages::LockSettingsExit{true});
    EXPECT_FALSE(Logic()->IsOpen());
    Send(Game::Messages::LockSettingsExit{false});
    Release(Menu::BUTTON_MAIN);
    // The opening just above is dropped from the record, which leaves the single false that the
    // tutorial scene's appearance must cause.
    recorder->Clear();
    On(SCENE_LAUNCH_TUTORIAL);
    EXPECT_FALSE(Logic()->IsOpen());
    EXPECT_EQ(Opened(), std::vector<bool>{false});

    // Closed and unlocked, the back key asks the director to go back.
    Send(Game::Messages::Settings::GoBackButton{});
    ASSERT_EQ(recorder->Count<SceneDirector::ChangeScene>(), 1);
    EXPECT_EQ(recorder->Last<SceneDirector::ChangeScene>().state, SCENE_BACK_KEY);
}

// Runs each option from a newly opened menu and checks three things: whether the menu stays open,
// which popup or scene change it asks for, and whether it asks for a social connection. The part
// after the loop relies on the board's exit being the last row.
TEST_F(GameMenuTest, OptionButtonTable)
{
    // scene, button -> the menu still open on the next frame, the director's request
    const struct
    {
        ESceneState scene;
        Menu::EButton button;
        // Read after one full frame, since an option's close may be left to the frame update in
        // the same way as the back key's.
        bool staysOpen;
        int popup;  // -1 none
        int change; // -1 none
        // Set for the help button alone, which closes the menu and sends the connection request
        // without any popup or scene change.
        bool connect;
    } cases[] = {
        {SCENE_VOYRA_MAP, Menu::BUTTON_SOUND, true, -1, -1, false},
        {SCENE_VOYRA_MAP, Menu::BUTTON_MUSIC, true, -1, -1, false},
        {SCENE_MAIN_SCREEN, Menu::BUTTON_SETTINGS, true, -1, -1, false},
        {SCENE_VOYRA_MAP, Menu::BUTTON_HELP, false, -1, -1, true},
        {SCENE_VOYRA_MAP, Menu::BUTTON_OSTREL_VIEWS, false, SCENE_LAUNCH_POPUP_CONNECTION_NOT_AVAILABLE, -1,
         false},
        {SCENE_VOYRA_MAP, Menu::BUTTON_EXIT, false, -1, SCENE_GO_BACK, false},
        {SCENE_GAMEBOARD, Menu::BUTTON_EXIT, false, SCENE_LAUNCH_POPUP_YES_NO, -1, false},
    };
    for (const auto& row : cases)
    {
        SCOPED_TRACE(std::to_string(row.scene) + " button " + std::to_string(row.button));
        // The scene is set before the menu opens, because the same button can act differently by
        // scene: exit leaves the map directly, but asks a question first on the board.
        On(row.scene);
        Release(Menu::BUTTON_MAIN);
        ASSERT_TRUE(Logic()->IsOpen());
        // Each row counts from zero, so the opening and the requests of earlier rows do not add to
        // this one.
        recorder->Clear();
        Release(row.button);
        Frame();
        EXPECT_EQ(Logic()->IsOpen(), row.staysOpen);
        EXPECT_EQ(recorder->Count<SceneDirector::OpenPopup>(), row.popup < 0 ? 0 : 1);
        if (row.popup >= 0)
        {
            EXPECT_EQ(recorder->Last<SceneDirector::OpenPopup>().popup, row.popup);
        }
        EXPECT_EQ(recorder->Count<SceneDirector::ChangeScene>(), row.change < 0 ? 0 : 1);
        if (row.change >= 0)
        {
            EXPECT_EQ(recorder->Last<SceneDirector::ChangeScene>().state, row.change);
        }
        EXPECT_EQ(recorder->Count<Game::Messages::Backend::ConnectToSocialNetwork>(), row.connect ? 1 : 0);
        if (Logic()->IsOpen())
        {
            // The main button toggles, so a menu left open by the sound, music or settings row has
            // to be closed here, or the next row would close it instead of opening it.
            Release(Menu::BUTTON_MAIN);
        }
    }
    // The board's question: its answer id, title and text in this order; only its acceptance leaves.
    const auto& question = recorder->Last<SceneDirector::OpenPopup>();
    // Texts of the same type as the director's own questions (the yes/no popup reads one type).
    ASSERT_EQ(question.parameters.size(), 3u);
    // The first text is the id that the popup's answer carries back, and the menu compares it with
    // its own further down.
    const char* const expected[] = {"QuittingFromBoard", "quit_header", "quitting_from_gameboard_m"};
    for (std::size_t i = 0; i < 3; ++i)
    {
        const auto* text = Engine::Common::GetParameter<Engine::Common::String>(question.parameters, i);
        // The lookup is typed, so a parameter stored as another type fails here even if its text
        // is right.
        ASSERT_NE(text, nullptr) << i;
        EXPECT_STREQ(text->mValue.GetText(), expected[i]);
    }
    // Cleared only now, after the question's parameters have been read from the recorder.
    recorder->Clear();
    // Neither a refusal of the board's question nor an acceptance of a different question may
    // leave the board. The second case matters because the same accept message serves several
    // questions, told apart by their id.
    Send(Game::Messages::CancelPressedYesNoPopup{Engine::Common::StringId("QuittingFromBoard")});
    Send(Game::Messages::AcceptPressedYesNoPopup{Engine::Common::StringId("QuittingFromMainMenu")});
    EXPECT_EQ(recorder->Count<SceneDirector::ChangeScene>(), 0);
    Send(Game::Messages::AcceptPressedYesNoPopup{Engine::Common::StringId("QuittingFromBoard")});
    ASSERT_EQ(recorder->Count<SceneDirector::ChangeScene>(), 1);
    EXPECT_EQ(recorder->Last<SceneDirector::ChangeScene>().state, SCENE_GO_BACK);

    // Options do nothing while the fan is closed.
    recorder->Clear();
    Release(Menu::BUTTON_EXIT);
    Frame();
    // The two counts are added, so zero rules out both the question and a direct scene change.
    EXPECT_EQ(recorder->Count<SceneDirector::OpenPopup>() + recorder->Count<SceneDirector::ChangeScene>(), 0);
}

// Checks the switches through the audio system itself as well as the icons, and calls no Frame, so
// a change that waited for the next frame would fail.
TEST_F(GameMenuTest, AudioSwitchesTakeEffectAtOnceAndSurviveASuspend)
{
    On(SCENE_VOYRA_MAP);
    Release(Menu::BUTTON_MAIN);
    Release(Menu::BUTTON_MUSIC);
    Engine::Audio::IAudioSystem audio = Engine::Audio::IAudioSystem::Get();
    EXPECT_FALSE(audio.IsMusicEnabled());
    EXPECT_TRUE(Logic()->WasShown("OffIcon", "ButtonMusic"));
    Release(Menu::BUTTON_MUSIC);
    EXPECT_TRUE(audio.IsMusicEnabled());
    EXPECT_FALSE(Logic()->WasShown("OffIcon", "ButtonMusic"));
    Release(Menu::BUTTON_SOUND);
    // Music is back on and sound stays off from here. The two switches differ when they are saved,
    // so a reload that mixed them up or fell back to one value for both would be noticed.
    EXPECT_FALSE(audio.IsSoundEnabled());
    EXPECT_TRUE(Logic()->WasShown("OffIcon", "ButtonSound"));

    // The application saves the switches when it is suspended; the next run reads them back and
    // the menu starts with the sound's off icon shown.
    audio.SaveSettings();
    // The handle is dropped first, because TearDown destroys the audio system that it refers to.
    audio = Engine::Audio::IAudioSystem();
    // Stands in for the end of one run and the start of the next, using the same folder. The
    // framework calls TearDown once more after the test, and that call matches the SetUp made
    // here.
    TearDown();
    SetUp();
    audio = Engine::Audio::IAudioSystem::Get();
    EXPECT_FALSE(audio.IsSoundEnabled());
    EXPECT_TRUE(audio.IsMusicEnabled());
    // The menu has not been opened since the restart, so the icons must have been set from the
    // loaded switches while it was starting.
    EXPECT_TRUE(Logic()->WasShown("OffIcon", "ButtonSound"));
    EXPECT_FALSE(Logic()->WasShown("OffIcon", "ButtonMusic"));
}

class FakeGate : public Game::ITutorialGate
{
public:
    bool IsInputBlockedByTutorial() const override { return blocked; }
    // Matches exactly one scene. With the default SCENE_NONE, neither the board nor the map has a
    // tutorial.
    bool IsTutorialForScene(ESceneState state) const override { return state == tutorialScene; }
    bool blocked = false;
    ESceneState tutorialScene = SCENE_NONE;
};

// The gate has two independent answers, and each is tested with the other one turned off: first a
// tutorial tied to the board, then a general block of the input.
TEST_F(GameMenuTest, TheTutorialGateHoldsTheMenuOnTheBoardAndTheBackKey)
{
    FakeGate gate;
    Installed<Game::ITutorialGate> slot(&gate);
    gate.tutorialScene = SCENE_GAMEBOARD;
    // A tutorial for the board holds the closed menu there, not on the level map.
    On(SCENE_GAMEBOARD);
    Release(Menu::BUTTON_MAIN);
    Send(Game::Messages::Settings::MenuButton{});
    Send(Game::Messages::Settings::GoBackButton{});
    EXPECT_FALSE(Logic()->IsOpen());
    // Not even a short opening is accepted: the record would keep an open followed by a close,
    // although IsOpen would be false again.
    EXPECT_TRUE(Opened().empty());
    EXPECT_EQ(recorder->Count<SceneDirector::ChangeScene>(), 0);
    On(SCENE_VOYRA_MAP);
    Release(Menu::BUTTON_MAIN);
    EXPECT_TRUE(Logic()->IsOpen());
    // An open menu still closes on the board.
    On(SCENE_GAMEBOARD);
    Release(Menu::BUTTON_MAIN);
    EXPECT_FALSE(Logic()->IsOpen());

    // While a tutorial blocks the input the back key does nothing anywhere.
    gate.tutorialScene = SCENE_NONE;
    gate.blocked = true;
    On(SCENE_VOYRA_MAP);
    recorder->Clear();
    Send(Game::Messages::Settings::GoBackButton{});
    EXPECT_EQ(recorder->Count<SceneDirector::ChangeScene>(), 0);
    // Lifting the block and sending the same key again shows that the gate was what held it back,
    // and not some other state of the menu.
    gate.blocked = false;
    Send(Game::Messages::Settings::GoBackButton{});
    EXPECT_EQ(recorder->Count<SceneDirector::ChangeScene>(), 1);
}

// Reports no signed-in user, and lets a test switch the account system on and off while the
// service stays installed.
class AccountsEnabled : public Orvask::Backend::ISocialService
{
public:
    const BrantisBackend::Model::SocialUser* GetCurrentUser() const override { return nullptr; }
    bool IsOstrelEnabled() const override { return enabled; }
    bool enabled = true;
};

// Visibility depends on both the scene and the account system, so the table turns each of them off
// in a separate row.
TEST_F(GameMenuTest, TheAccountViewsButtonNeedsTheAccountSystemAndIsNeverOnTheBoard)
{
    AccountsEnabled social;
    Installed<Orvask::Backend::ISocialService> slot(&social);
    const struct
    {
        ESceneState scene;
        bool enabled;
        bool shown;
    } cases[] = {{SCENE_MAIN_SCREEN, true, true},
                 {SCENE_VOYRA_MAP, true, true},
                 {SCENE_GAMEBOARD, true, false},
                 {SCENE_MAIN_SCREEN, false, false}};
    for (const auto& row : cases)
    {
        SCOPED_TRACE(std::to_string(row.scene) + (row.enabled ? " enabled" : " disabled"));
        // Set before the scene appears and the menu opens, so the new value counts whichever of
        // the two makes the menu read it.
        social.enabled = row.enabled;
        On(row.scene);
        Release(Menu::BUTTON_MAIN);
        ASSERT_TRUE(Logic()->IsOpen());
        EXPECT_EQ(Logic()->WasShown("ButtonOstrelViews"), row.shown);
        // Closes the menu again so that the next row's press opens it.
        Release(Menu::BUTTON_MAIN);
    }
    // A connection to the social network shows it on the title screen only.
    social.enabled = true;
    On(SCENE_MAIN_SCREEN);
    Send(Game::Messages::Backend::SocialConnectionStateChanged{1});
    EXPECT_TRUE(Logic()->WasShown("ButtonOstrelViews"));
    // The menu is closed during both messages, so the button has to follow the connection state as
    // the message arrives and not wait for the next opening. State 1 leaves it shown and state 2
    // hides it.
    Send(Game::Messages::Backend::SocialConnectionStateChanged{2});
    EXPECT_FALSE(Logic()->WasShown("ButtonOstrelViews"));
}

// A connection service whose network manager says whether the internet is there.
class InternetThere : public Orvask::Backend::IConnectionServiceProxy, public BrantisBackend::Manager::INetworkManager
{
public:
    Tessun::EConnectionState GetConnectionState() const override { return Tessun::ConnectedSocialNetwork; }
    // One object plays both roles, so installing the connection service is enough to supply the
    // network manager as well.
    BrantisBackend::Manager::INetworkManager& GetNetworkManager() override { return *this; }
    void Update() override {}
    bool InternetConnectionAvailable() const override { return true; }
    // Listeners are not kept, so nobody is told of a change; the answer has to be asked for and is
    // the same each time.
    void AddListener(BrantisBackend::Manager::INetworkManagerListener*) override {}
    void RemoveListener(BrantisBackend::Manager::INetworkManagerListener*) override {}
};

// With a connection service that reports internet, the button opens the account popup. In the
// option table no such service is installed, and the same button leads to the popup for a missing
// connection.
TEST_F(GameMenuTest, TheAccountButtonOpensTheAccountPopupOnlyWhileTheAccountSystemIsOn)
{
    AccountsEnabled social;
    InternetThere connection;
    Installed<Orvask::Backend::ISocialService> socialSlot(&social);
    Installed<Orvask::Backend::IConnectionServiceProxy> connectionSlot(&connection);
    for (bool enabled : {true, false})
    {
        SCOPED_TRACE(enabled ? "enabled" : "disabled");
        social.enabled = enabled;
        On(SCENE_VOYRA_MAP);
        Release(Menu::BUTTON_MAIN);
        // Without this the popup from the enabled pass would still be counted in the disabled one.
        recorder->Clear();
        Release(Menu::BUTTON_OSTREL_VIEWS);
        Frame();
        EXPECT_FALSE(Logic()->IsOpen());
        // The menu closes in both passes, but with the account system off there must be no popup
        // at all, not even the one about the connection.
        ASSERT_EQ(recorder->Count<SceneDirector::OpenPopup>(), enabled ? 1 : 0);
        if (enabled)
        {
            const auto& open = recorder->Last<SceneDirector::OpenPopup>();
            EXPECT_EQ(open.popup, SCENE_LAUNCH_POPUP_OSTRELVIEWS);
            // The popup has to be told where it was opened from, so an empty list stops the test
            // before the first parameter is read.
            ASSERT_FALSE(open.parameters.empty());
            EXPECT_EQ(Engine::Common::GetParameter<Morvane::OstrelViewsFunnelDialogueOpenedFrom>(open.parameters, 0)->mValue,
                      Morvane::OstrelViewsFunnelDialogueOpenedFrom_InGameMenu);
        }
    }
}
} // namespace
