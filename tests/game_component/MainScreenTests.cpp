// The title screen's logic over the application's real message system, on a scene entity without
// its drawing: the visit counter in "mainScreen.txt" and the incentive popup, the two ways in from
// the play button, the connect and help buttons and the quit answer.

#include "Framework/Messages/ComponentRenderMessages.h"
#include "Framework/Messages/SystemMessages.h"
#include "Framework/PersistanceManager.h"
#include "GameFlowHarness.h"
#include "Orvask/Backend/ILevelDataServiceProxy.h"
#include "Orvask/Messages/OrvaskMessages.h"
#include "factories/EntitiesFactory.h"
#include "messagesdefinitions/BackendMessages.h"
#include "messagesdefinitions/BoardViewMessages.h"
#include "messagesdefinitions/GameMessages.h"
#include "messagesdefinitions/LevelFlowMessages.h"
#include "messagesdefinitions/SceneDirectorMessages.h"
#include "scenes/mainscreen/MainScreenScene.h"
#include "entities/dogearpromo/DogEarPromoComponentLogic.h"
#include "entities/dogearpromo/IDogEarPromoEntity.h"
#include "testsupport/CTempFolder.h"

#include <fstream>
#include <sstream>

namespace
{
using namespace GameFlowTest;
namespace SceneDirector = Game::Messages::SceneDirector;
namespace Backend = Game::Messages::Backend;
using PersistenceSlot = Engine::Common::Singleton<Engine::Framework::IPersistanceManager*>;

// Level data service that reads the levels from the test data folder, so that the data model gets
// real level files without a backend.
class LevelFiles : public Orvask::Backend::ILevelDataServiceProxy
{
public:
    void GetLevelData(int level, CString& text) override
    {
        char path[256];
        // The number is padded to three digits: level 1 is read from 001.json.
        std::snprintf(path, sizeof(path), "%s/%03d.json", ZV_TEST_DATA_DIR, level);
        std::ifstream file(path);
        std::stringstream content;
        // A file that cannot be opened adds nothing to the stream, so the caller gets an empty
        // text and no error.
        content << file.rdbuf();
        text = CString(content.str().c_str());
    }
    // No headers are supplied; the answer is an empty text.
    void GetLevelHeaders(CString& text) override { text = CString(); }
};

// Fixture that builds the engine's singletons and a headless application by hand, with a temporary
// folder as storage. A test chooses the stored counter and the player's level first, then calls
// Start, then plays the backend, the buttons and the animations by sending messages.
class MainScreenTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_FALSE(folder.Path().empty());
        ASSERT_TRUE(PersistenceSlot::Inject(new Engine::Framework::IPersistanceManager()));
        // The storage has to know its file system before a counter can be written or read.
        PersistenceSlot::Get()->Initialize(&files);
        Engine::Common::Singleton<Engine::Framework::IFrameLogicComponentManager*>::Inject(
            new Engine::Framework::LogicComponentManager());
        Engine::Common::Singleton<Engine::Framework::IFrameEntityManager*>::Inject(
            new Engine::Framework::EntityManager());
        Engine::Common::Singleton<Game::DataModel::DataModelManager*>::Inject(
            new Game::DataModel::DataModelManager());
        // Starting level 1 from the play button needs the level's data, which the model fetches
        // through this service.
        Game::DataModel::DataModelManager::Get()->SetLevelDataService(&levels);
        application = std::make_unique<Engine::Framework::HeadlessApplication>();
        // The recorder works on the application's message manager, so it is made after the
        // application and dropped before it in TearDown.
        recorder = std::make_unique<Recorder>(application->GetMessageManager());
        recorder->Watch<SceneDirector::OpenPopup>("OpenPopup");
        recorder->Watch<SceneDirector::ChangeScene>("ChangeScene");
        recorder->Watch<Game::Messages::LockSettingsExit>("LockSettingsExit");
        recorder->Watch<Game::Messages::LevelManager::StartLevel>("StartLevel");
        recorder->Watch<Game::Messages::FTUXTrackingFunnel::FTUXTrackingFunnelEventMessage>("Funnel");
        recorder->Watch<Backend::GetCurrentSocialConnectionStateRequest>("StateRequest");
        recorder->Watch<Backend::ConnectToSocialNetwork>("Connect");
        recorder->Watch<Engine::Framework::Messages::SystemExit>("SystemExit");
    }
    void TearDown() override
    {
        recorder.reset();
        // Lets go of the scene entity while the entity and component managers still exist; they
        // are destroyed right after.
        scene = Engine::Framework::IEntity();
        Engine::Common::Singleton<Engine::Framework::IFrameEntityManager*>::DestroySingleton();
        Engine::Common::Singleton<Engine::Framework::IFrameLogicComponentManager*>::DestroySingleton();
        Engine::Common::Singleton<Game::DataModel::DataModelManager*>::DestroySingleton();
        application.reset();
        PersistenceSlot::DestroySingleton();
    }

    // The scene entity with the title screen's logic, made once the counter file is in place.
    void Start()
    {
        // The empty entity as parent makes the scene a root.
        scene = Engine::Framework::IEntity::Create(3, Engine::Framework::IEntity());
        ASSERT_TRUE(scene.IsAlive());
        Engine::Framework::IComponentLogic logic =
            Engine::Framework::IComponentLogic::Create<MainScreenSceneComponentLogic>(3);
        Engine::Framework::IComponent component = logic;
        scene.AddComponent(component);
        // Delivers whatever attaching the logic has sent and then clears the log, so that a test
        // starts with an empty one.
        Deliver();
        recorder->Clear();
    }
    // Finds the logic among the scene's components by its type. The result is null as long as
    // Start has not attached it.
    MainScreenSceneComponentLogic* Logic() const
    {
        for (const Engine::Framework::IComponent& component : scene.GetImplementation()->GetComponents())
        {
            if (auto* found = dynamic_cast<MainScreenSceneComponentLogic*>(component.GetImplementation()))
            {
                return found;
            }
        }
        return nullptr;
    }
    void Deliver() { HeadlessStrategy::Deliver(*application); }
    // Sends to the whole application with 0 as the sender and delivers at once, so the reactions
    // can be checked as soon as the call returns.
    template <typename M> void Send(const M& message)
    {
        application->GetMessageManager().EmitMessage(0, message);
        Deliver();
    }
    // Sends through the scene entity's own message manager instead of the application's. The
    // sender matters here, since button messages come from the button's id.
    template <typename M> void ToScene(unsigned long sender, const M& message)
    {
        scene.GetMessageManager().EmitMessage(sender, message);
        Deliver();
    }
    // The title screen shown, and the backend's answer to its state request.
    void Showing(int state)
    {
        // The announcement makes the logic ask for the connection state. The answer that follows
        // moves the visit counter and decides on the popup; the tables use 0 for connecting, 1 for
        // connected and 2 for disconnected.
        Send(SceneDirector::WillAppear{SCENE_MAIN_SCREEN});
        ToScene(0, Backend::GetCurrentSocialConnectionStateResponse{state});
    }
    void Release(const Engine::Framework::IEntity& button)
    {
        // The button's id is given twice, as the sender and inside the message, as if the button
        // itself had reported the release.
        ToScene(button.GetId(), Orvask::Messages::ButtonReleasedMessage{button.GetId()});
    }
    void ReleaseAnimationFinished()
    {
        // The play button acts only when its release animation has ended. No animation runs
        // without drawing, so the tests report the end themselves.
        Engine::Framework::Messages::RenderAnimationFinishedMessage finished;
        finished.animation = Engine::Common::StringId("ButtonOnRelease");
        ToScene(0, finished);
    }
    void WriteCounter(const char* text)
    {
        // Uses the logic's own file name, so the logic finds the text as its stored counter. It
        // has to be written before Start.
        ASSERT_TRUE(
            PersistenceSlot::Get()->SaveCachedFile(MainScreenSceneComponentLogic::kCounterFile, text));
    }
    std::string Counter() const
    {
        // The loaded text can be null; it is turned into an empty string so that it can be
        // compared.
        const CString text =
            PersistenceSlot::Get()->LoadCachedFile(MainScreenSceneComponentLogic::kCounterFile);
        return text.GetText() != nullptr ? text.GetText() : "";
    }
    int Incentives() const
    {
        // Counts only the incentive popup; other popups in the log, such as the one for a missing
        // connection, are passed over.
        int count = 0;
        for (const SceneDirector::OpenPopup& popup : recorder->All<SceneDirector::OpenPopup>())
        {
            count += popup.popup == SCENE_LAUNCH_POPUP_INCENTIVATE_USER ? 1 : 0;
        }
        return count;
    }

    // Stands before the file system, which takes its path on construction. Both belong to the
    // fixture object, so they outlast a TearDown and SetUp made within a test.
    TestSupport::CTempFolder folder{"mainscreen"};
    TestSupport::OneFolderFileSystem files{folder.Path()};
    LevelFiles levels;
    FakeProgression progression;
    Installed<Orvask::Backend::IProgressionService> progressionSlot{&progression};
    std::unique_ptr<Engine::Framework::HeadlessApplication> application;
    std::unique_ptr<Recorder> recorder;
    Engine::Framework::IEntity scene;
};

TEST_F(MainScreenTest, VisitCounterTable)
{
    // counter file before, connection state of the answer -> file after, incentive popup
    const struct
    {
        const char* before;
        int state;
        const char* after;
        bool incentive;
    } cases[] = {
        {"", 2, "1", false},                           // no file: from 0
        {"3", 2, "4", false},    {"4", 2, "0", true},  // the fifth showing
        {"9", 2, "0", true},     {"3", 1, "0", false}, // connected: always 0
        {"3", 0, "3", false},                          // connecting: unchanged
        {"junk", 2, "1", false},                       // unreadable: from 0
    };
    for (const auto& row : cases)
    {
        SCOPED_TRACE(std::string(row.before) + " state " + std::to_string(row.state));
        // Every row gets a fresh application and fresh singletons. The pair is called in this
        // order because the framework has already run SetUp before the test and will run TearDown
        // after it.
        TearDown();
        SetUp();
        // An empty text means that no file is written. The temporary folder is shared by the rows,
        // so that row has to stay first, before any other has stored a counter.
        if (row.before[0] != 0)
        {
            WriteCounter(row.before);
        }
        Start();
        // Example: a stored 3 becomes 4 without a popup, while a stored 4 reaches five, opens the
        // popup and is stored as 0.
        Showing(row.state);
        EXPECT_EQ(recorder->Count<Backend::GetCurrentSocialConnectionStateRequest>(), 1);
        // While connecting, only the counter in memory is compared, not the file.
        if (row.state != 0)
        {
            EXPECT_EQ(Counter(), row.after);
        }
        EXPECT_EQ(Logic()->GetVisitCounter(), std::atoi(row.after));
        EXPECT_EQ(Incentives(), row.incentive ? 1 : 0);
    }
}

TEST_F(MainScreenTest, TheIncentivePopupOpensOnEveryFifthShowingWhileDisconnected)
{
    // No counter file is written, so the count begins at 0 and the fifth showing is the first to
    // open the popup. It then starts again, which makes the tenth the next one and leaves the
    // eleventh without.
    Start();
    std::vector<int> opened;
    for (int showing = 1; showing <= 11; ++showing)
    {
        recorder->Clear();
        Showing(2);
        if (Incentives() == 1)
        {
            opened.push_back(showing);
        }
        // Ends the showing, so that the next announcement counts as a new visit.
        Send(SceneDirector::WillDisappear{SCENE_MAIN_SCREEN});
    }
    EXPECT_EQ(opened, (std::vector<int>{5, 10}));
    // Other scenes' states leave the screen alone.
    recorder->Clear();
    // Only the title screen's own announcement may lead to a state request, and with it to a
    // counted visit.
    Send(SceneDirector::WillAppear{SCENE_LOAD_VOYRA_MAP});
    EXPECT_EQ(recorder->Count<Backend::GetCurrentSocialConnectionStateRequest>(), 0);
}

TEST_F(MainScreenTest, PlayTakesANewPlayerToLevelOneAndOthersToTheMapAfterTheReleaseAnimation)
{
    const struct
    {
        int currentLevel;
        bool toLevelOne;
    } cases[] = {{1, true}, {7, false}};
    for (const auto& row : cases)
    {
        SCOPED_TRACE(row.currentLevel);
        TearDown();
        SetUp();
        // Set before the logic is created, so that it holds for whatever the logic asks of the
        // progression.
        progression.currentLevel = row.currentLevel;
        Start();
        Showing(2);
        // Removes the messages of the showing, so that the counts below belong to the button
        // alone.
        recorder->Clear();
        Release(Logic()->GetPlayButton());
        ASSERT_EQ(recorder->Count<Game::Messages::LockSettingsExit>(), 1);
        // The exit is locked from the release of the button until its animation has ended, and
        // unlocked again below.
        EXPECT_TRUE(recorder->Last<Game::Messages::LockSettingsExit>().locked);
        EXPECT_EQ(recorder->Count<SceneDirector::ChangeScene>(), 0); // not before the animation
        ReleaseAnimationFinished();
        EXPECT_FALSE(recorder->Last<Game::Messages::LockSettingsExit>().locked);
        if (row.toLevelOne)
        {
            ASSERT_EQ(recorder->Count<Game::Messages::LevelManager::StartLevel>(), 1);
            const auto& start = recorder->Last<Game::Messages::LevelManager::StartLevel>();
            EXPECT_EQ(start.level, 1);
            // A score above 0 shows that the level's stars were filled in, not left empty.
            EXPECT_GT(start.starScores[0], 0);
            // For a new player the scene changes only once the board reports that it is ready. The
            // player with a map to return to changes scene straight after the animation.
            EXPECT_EQ(recorder->Count<SceneDirector::ChangeScene>(), 0);
            Send(Game::Messages::GameBoard::BoardInitialized{});
            ASSERT_EQ(recorder->Count<SceneDirector::ChangeScene>(), 1);
            EXPECT_EQ(recorder->Last<SceneDirector::ChangeScene>().state, SCENE_LOAD_GAMEBOARD);
            EXPECT_EQ(
                recorder->Last<Game::Messages::FTUXTrackingFunnel::FTUXTrackingFunnelEventMessage>().event,
                9);
        }
        else
        {
            EXPECT_EQ(recorder->Count<Game::Messages::LevelManager::StartLevel>(), 0);
            ASSERT_EQ(recorder->Count<SceneDirector::ChangeScene>(), 1);
            EXPECT_EQ(recorder->Last<SceneDirector::ChangeScene>().state, SCENE_LOAD_VOYRA_MAP);
        }
        // A board that the title screen did not ask for changes nothing; nor does a second
        // release animation.
        recorder->Clear();
        // Both requests are used up by now: the board's report and the animation's end each work
        // once for each press.
        Send(Game::Messages::GameBoard::BoardInitialized{});
        ReleaseAnimationFinished();
        EXPECT_EQ(recorder->Count<SceneDirector::ChangeScene>(), 0);
    }
}

TEST_F(MainScreenTest, ConnectHelpAndQuit)
{
    // A count other than 0, so that the reset by the help button can be seen in the file.
    WriteCounter("3");
    Start();
    // Offline: the connect button opens the no-connection popup.
    Release(Logic()->GetConnectButton());
    // No connection state was answered in this test, and the button then opens the popup instead
    // of trying to connect.
    EXPECT_EQ(recorder->Last<SceneDirector::OpenPopup>().popup, SCENE_LAUNCH_POPUP_CONNECTION_NOT_AVAILABLE);
    EXPECT_EQ(recorder->Count<Backend::ConnectToSocialNetwork>(), 0);
    // Help opens the incentive popup and starts the count again.
    Release(Logic()->GetHelpButton());
    EXPECT_EQ(recorder->Last<SceneDirector::OpenPopup>().popup, SCENE_LAUNCH_POPUP_INCENTIVATE_USER);
    // The reset is written to the file at once, without waiting for the next showing.
    EXPECT_EQ(Counter(), "0");

    // The answer names the question it belongs to. Accepting the one from the board must not close
    // the application; only the main menu's does.
    Send(Game::Messages::AcceptPressedYesNoPopup{Engine::Common::StringId("QuittingFromBoard")});
    EXPECT_EQ(recorder->Count<Engine::Framework::Messages::SystemExit>(), 0);
    Send(Game::Messages::AcceptPressedYesNoPopup{Engine::Common::StringId("QuittingFromMainMenu")});
    EXPECT_EQ(recorder->Count<Engine::Framework::Messages::SystemExit>(), 1);
}

TEST_F(MainScreenTest, EachLayoutsButtonsWorkAndTheDogEarIsAskedOnEveryShowing)
{
    // The logic takes its corner button from this factory, so the factory and the registered kind
    // must be there before Start. The other tests start the scene without a factory.
    ASSERT_TRUE(Engine::Common::Singleton<EntitiesFactory*>::Inject(new EntitiesFactory()));
    ASSERT_TRUE(EntitiesFactory::Get()->RegisterEntity(Game::Entities::DogEarButton,
                                                       &IDogEarPromoEntity::Create, false, 0));
    Start();
    using Layout = MainScreenSceneComponentLogic;
    // Play, connect and help each have a press area in both trees, and both lead to the same.
    for (Layout::ELayout layout : {Layout::LAYOUT_LANDSCAPE, Layout::LAYOUT_PORTRAIT})
    {
        SCOPED_TRACE(layout);
        ASSERT_TRUE(Logic()->GetPlayButton(layout).IsAlive());
        recorder->Clear();
        Release(Logic()->GetPlayButton(layout));
        ASSERT_EQ(recorder->Count<Game::Messages::LockSettingsExit>(), 1);
        EXPECT_TRUE(recorder->Last<Game::Messages::LockSettingsExit>().locked);
        // Finishes the press before the other buttons are tried, so that the portrait pass does
        // not begin with a release still pending.
        ReleaseAnimationFinished();
        Release(Logic()->GetConnectButton(layout));
        EXPECT_EQ(recorder->Last<SceneDirector::OpenPopup>().popup,
                  SCENE_LAUNCH_POPUP_CONNECTION_NOT_AVAILABLE);
        Release(Logic()->GetHelpButton(layout));
        EXPECT_EQ(recorder->Last<SceneDirector::OpenPopup>().popup, SCENE_LAUNCH_POPUP_INCENTIVATE_USER);
    }
    // The two layouts have separate button entities, so the loop above did not test the same
    // button twice.
    EXPECT_NE(Logic()->GetPlayButton(Layout::LAYOUT_LANDSCAPE).GetId(),
              Logic()->GetPlayButton(Layout::LAYOUT_PORTRAIT).GetId());

    // The corner button is the factory's entity of its kind under the scene, asked on each showing.
    const Engine::Framework::IEntity dogEar = Logic()->GetDogEar();
    ASSERT_TRUE(dogEar.IsAlive());
    EXPECT_EQ(dogEar.GetParent().GetId(), scene.GetId());
    DogEarPromoComponentLogic* corner = nullptr;
    for (const Engine::Framework::IComponent& component : dogEar.GetImplementation()->GetComponents())
    {
        // Keeps the first match; later components are no longer examined once one has been found.
        corner = corner != nullptr ? corner : dynamic_cast<DogEarPromoComponentLogic*>(component.GetImplementation());
    }
    ASSERT_NE(corner, nullptr);
    // With a dog-ear offer on, each showing of the title reports the offer shown.
    recorder->Watch<Game::Messages::CrossPromo::CrossPromoShown>("CrossPromoShown");
    BrantisBackend::Model::CrossPromotion offer;
    offer.mMode = 2;
    offer.mDogEarImagePath = "promo/dog_ear.png";
    Send(Game::Messages::CrossPromo::CrossPromoFound{offer});
    // The offer must already be showing before the title appears, or there would be nothing to
    // report.
    ASSERT_TRUE(corner->IsShowing());
    Showing(2);
    // Separates the two showings; each of them has to produce its own report, which gives the 2
    // below.
    Send(SceneDirector::WillDisappear{SCENE_MAIN_SCREEN});
    Showing(2);
    EXPECT_EQ(recorder->Count<Game::Messages::CrossPromo::CrossPromoShown>(), 2);
    // The scene and the corner button under it are let go before the factory that made the button
    // is destroyed. TearDown later only assigns an empty entity again.
    scene = Engine::Framework::IEntity();
    Engine::Common::Singleton<EntitiesFactory*>::DestroySingleton();
}
} // namespace
