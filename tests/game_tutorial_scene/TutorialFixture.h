/*
 * Puts the tutorial popup into a running game host and lets a test drive it with messages. A scene
 * and a script are written to the bundle folder, SetUp parses the script into a manager published
 * as a singleton, and Load brings in the popup scene and finds its components. From then on a test
 * emits messages and runs frames, while the box owner answers requests on the application's
 * message manager and the recorder watches the same traffic. Load has to come before
 * AppearAndAllow or Centre, since both go through the render pointer it fills.
 */
#pragma once

// The tutorial popup as the engine loads and draws it over the game's resources, with a tutorial
// manager reading a test script and a small box owner that answers the tutorial's box and position
// requests the way the board view and the HUD do. Frames are rendered offscreen (with a depth
// buffer, which the boxes cut the darkening with) and saved under <build>/frames/game_tutorial_scene/.
#include "GameScreen.h"
#include "Common/Singleton.h"
#include "Framework/Application.h"
#include "Framework/Implementation/ZelvaneWrapper/RenderMng.h"
#include "SceneGraph/SceneManager.h"
#include "datamodel/ViewPorts.h"
#include "messagesdefinitions/MessagesCatalogue.h"
#include "scenes/tutorial/TutorialComponentInput.h"
#include "scenes/tutorial/TutorialScene.h"
#include "scenes/tutorial/TutorialSceneComponentRender.h"
#include "testsupport/CTempFolder.h"
#include "testsupport/GLRenderTarget.h"
#include "testsupport/GLTestContext.h"
#include "testsupport/MessageRecorder.h"
#include "tutorial/TutorialManager.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <string>

namespace TutorialTest
{
namespace GB = Game::Messages::GameBoard;
namespace TM = Game::Messages::Tutorial;
constexpr int kWidth = GameAssets::CAssetHost::kWidth;
constexpr int kHeight = GameAssets::CAssetHost::kHeight;

// Where the fixture owner puts each box it is asked for: the size it answers, its cell size, the
// offset from the owner (at the origin) and the box scene.
struct SBoxAnswer
{
    float width;
    float height;
    // The cell size travels in the x and y fields of AddBoxMask, while x and y below travel in its
    // offset.
    float cellWidth;
    float cellHeight;
    float x;
    float y;
    const char* scene;
};

constexpr const char* kRounded = "scenes/tutorial/tutorialforegroundRoundingScene.xml";
constexpr const char* kCircle = "scenes/tutorial/tutorialforegroundscene.xml";

// Answers CreateBoxMask by the mask's name and NeedHudPosition by kind, as a box owner does.
class CBoxOwner
{
public:
    // The handlers are bound to this object's address, so it must stay where it was built until
    // the destructor unregisters them.
    explicit CBoxOwner(Engine::Framework::IMessageManager app) : mApp(app)
    {
        mEntity = Engine::Framework::IEntity::Create(0, Engine::Framework::IEntity());
        mApp.RegisterHandler<CBoxOwner, TM::CreateBoxMask>(this, &CBoxOwner::OnCreateBoxMask);
        mApp.RegisterHandler<CBoxOwner, GB::NeedHudPosition>(this, &CBoxOwner::OnNeedHudPosition);
    }
    // Unregistering needs a working message manager, so the owner has to be destroyed before the
    // application goes away.
    ~CBoxOwner()
    {
        mApp.UnregisterHandler<CBoxOwner, TM::CreateBoxMask>(this, &CBoxOwner::OnCreateBoxMask);
        mApp.UnregisterHandler<CBoxOwner, GB::NeedHudPosition>(this, &CBoxOwner::OnNeedHudPosition);
    }
    // A copy would never have been registered, yet its destructor would still try to unregister.
    CBoxOwner(const CBoxOwner&) = delete;
    CBoxOwner& operator=(const CBoxOwner&) = delete;

    // Keyed by mask name only. A script that uses one name in two states gets the same box for
    // both.
    std::map<std::string, SBoxAnswer> boxes;
    // Empty until a test fills it, so by default no HUD position request is answered.
    std::map<int, Math::CVector3f> positions;
    // Counts replies, not requests: a kind missing from positions leaves it unchanged.
    int answeredPositions = 0;

private:
    void OnCreateBoxMask(unsigned long sender, const TM::CreateBoxMask& request)
    {
        (void)sender;
        // A std::string can't be built from a null pointer, so a name without text is looked up as
        // an empty string.
        const auto found = boxes.find(request.name.GetText() != nullptr ? request.name.GetText() : "");
        if (found == boxes.end())
        {
            // An unknown name gets no reply at all, which lets a test see how the popup copes with
            // a box that never arrives.
            return;
        }
        // With the default "cell" answer, the reply has width 76, height 68, x 76, y 68 and offset
        // (512, 384, 0). The name and mask kind are echoed from the request.
        const SBoxAnswer& a = found->second;
        TM::AddBoxMask box;
        box.target = mEntity;
        box.width = a.width;
        box.height = a.height;
        box.x = a.cellWidth;
        box.y = a.cellHeight;
        box.offset = Math::CVector3f(a.x, a.y, 0.0f);
        box.sceneFile = CString(a.scene);
        box.layoutFile = CString("");
        box.targetName = request.name;
        box.renderableIndex = -1;
        box.maskType = request.maskKind;
        mApp.EmitMessage(7, box);
    }
    // Echoes the receiver and kind of the request, so that the reply can be matched to whoever
    // asked.
    void OnNeedHudPosition(unsigned long sender, const GB::NeedHudPosition& request)
    {
        (void)sender;
        const auto found = positions.find(request.kind);
        if (found != positions.end())
        {
            ++answeredPositions;
            mApp.EmitMessage(7, GB::BonusPositionMessage{request.receiverId, request.kind, found->second});
        }
    }

    Engine::Framework::IMessageManager mApp;
    Engine::Framework::IEntity mEntity;
};

class TutorialFixture : public GameAssets::CGameScreen
{
protected:
    // The script of the tests: state "first" cuts a circle over the moves counter and a box over a
    // cell; each event answers with a booster_allow (or block) the test can see.
    static std::string Script(const std::string& firstMasks)
    {
        // firstMasks is pasted between the brackets of the JSON array, so it must be bare objects
        // separated by commas. The starting depth "1" and the type "gameboard" match the depth and
        // scene that SetUp asks for. A click on "cell" leads to "second", which has no transitions
        // and so ends the script's reactions.
        return R"({"scene_filename": "scenes/tutorial_test/content.xml", "scene_type": "gameboard",
  "states": [
    {"name": "first", "starting_depth": "1", "masks": [)" +
               firstMasks + R"(],
     "transitions": [
       {"event": "on_start", "action": [{"command": "show", "parameters": ["Note"]}]},
       {"event": "on_click", "mask": "moves", "action": [{"command": "booster_allow", "parameters": ["lineblast"]}]},
       {"event": "on_click", "mask": "_anywhere", "action": [{"command": "booster_allow", "parameters": ["dynamite"]}]},
       {"event": "on_booster_selected", "action": [{"command": "booster_allow", "parameters": ["fastorb"]}]},
       {"event": "on_pattern_removed", "action": [{"command": "block", "parameters": ["win_condition"]}]},
       {"event": "on_click", "mask": "cell", "action": [{"command": "change_state", "parameters": ["second"]}]}]},
    {"name": "second", "masks": [{"type": "jewel", "name": "cell", "x": "4", "y": "4"}], "transitions": []}]})";
    }
    static constexpr const char* kDefaultMasks =
        R"({"type": "hud_moves", "name": "moves"}, {"type": "cell", "name": "cell", "x": "3", "y": "5"})";

    TutorialFixture() : CGameScreen("tutorial_scene") {}

    bool DrawsOffScreen() const override { return true; }
    // The game's resources with the test's scene and script beside them in "res_output/".
    void MakeBundle() override
    {
        // The base bundle comes first, and the test's own files are then added beside it. "Note"
        // is the object that the script's on_start action shows.
        CGameScreen::MakeBundle();
        WriteFile("res_output/scenes/tutorial_test/content.xml", R"(<?xml version="1.0" encoding="utf-8"?>
<Scene><SceneObjects>
  <SceneObject name="Note">
    <Translation x="512" y="680" z="120"/>
    <Material><Color r="255" g="255" b="255" a="255"/></Material>
    <Panel filename="tex/hud/panel_popup.png"><Pivot anchor="center"/><Size width="420" height="90"/>
      <Insets left="24" top="24" right="24" bottom="24"/></Panel>
  </SceneObject>
  <SceneObject name="mask_anchor">
    <Translation x="0" y="0" z="0"/>
    <SceneObject name="hand">
      <Translation x="0" y="0" z="30"/>
      <Sprite vertexColors="true" filename="tex/hud/tutorial_hand.png"><Pivot anchor="topLeft"/><Size width="64" height="64"/></Sprite>
    </SceneObject>
  </SceneObject>
</SceneObjects></Scene>
)");
        UseScript(Script(kDefaultMasks));
    }

    void SetUp() override
    {
        CGameScreen::SetUp();
        // A fatal assertion in the base SetUp only returns from that function, so it has to be
        // checked here before the GL calls and the host are used.
        if (HasFatalFailure() || IsSkipped())
        {
            return;
        }
        PlaceViewports({Game::ViewPorts::kGameViewPort, Game::ViewPorts::kTutorialViewportLayer});
        glGenRenderbuffers(1, &mDepth);
        glBindRenderbuffer(GL_RENDERBUFFER, mDepth);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT16, kWidth, kHeight);
        // Attaches to whichever framebuffer is bound now, so the render target must be bound
        // already. Completeness is checked afterwards because the new attachment affects it.
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, mDepth);
        ASSERT_TRUE(target->IsComplete());
        Engine::Framework::IMessageManager appQueue =
            Engine::Framework::Application::ms_pInstance->GetMessageManager();
        app = std::make_unique<TestSupport::MessageRecorder>(appQueue);
        owner = std::make_unique<CBoxOwner>(appQueue);
        owner->boxes["moves"] = SBoxAnswer{100, 100, 0, 0, 200, 150, kCircle};
        owner->boxes["cell"] = SBoxAnswer{76, 68, 76, 68, 512, 384, kRounded};
        manager = std::make_unique<TutorialManager>(host->Locator());
        // The singleton holds a plain pointer while the fixture keeps ownership, which is why
        // TearDown clears it.
        ASSERT_TRUE(Engine::Common::Singleton<TutorialManager*>::Inject(manager.get()));
        // The path is relative to "res_output/", where UseScript writes the file, so the script
        // must be on disk by now.
        manager->ParseTutorialData("tutorials/test.json");
        ASSERT_TRUE(manager->HasLevelATutorial());
        manager->SetCurrentDepth(1);
        ASSERT_TRUE(manager->IsTutorialForScene(SCENE_GAMEBOARD));
        app->Watch<TM::TutorialExit>("TutorialExit");
        // Box and HUD position requests are recorded as well as answered, so a test can see one
        // that the owner ignored.
        app->Watch<TM::CreateBoxMask>("CreateBoxMask");
        app->Watch<TM::BoosterAllow>("BoosterAllow");
        app->Watch<TM::BlockProxyMessages>("BlockProxyMessages");
        app->Watch<TM::DispatchBlockedMessages>("DispatchBlockedMessages");
        app->Watch<Game::Messages::SceneDirector::ClosePopup>("ClosePopup");
        app->Watch<GB::NeedHudPosition>("NeedHudPosition");
    }
    // Also runs when SetUp stopped early, so each step must cope with members that were never
    // filled. The singleton is cleared before anything is destroyed, the owner and recorder go
    // before the base teardown, and the manager goes last.
    void TearDown() override
    {
        Engine::Common::Internal::SingletonHolder<TutorialManager*>::ms_instance = nullptr;
        entity.reset();
        owner.reset();
        app.reset();
        // Zero means SetUp never created the buffer. The deletion needs the GL context, so it
        // comes before the base teardown.
        if (mDepth != 0)
        {
            glDeleteRenderbuffers(1, &mDepth);
        }
        CGameScreen::TearDown();
        manager.reset();
    }

    // A failed assertion here returns only from this function, and the caller carries on with the
    // test marked as failed.
    void WriteFile(const std::string& relative, const std::string& text)
    {
        const std::filesystem::path path = std::filesystem::path(folder.Path()) / relative;
        std::error_code error;
        // The return value is false when the folder already exists, so success is judged by the
        // error code instead.
        std::filesystem::create_directories(path.parent_path(), error);
        ASSERT_FALSE(error) << path;
        std::ofstream out(path, std::ios::binary);
        out << text;
        // Closing flushes the buffer, so a failed write shows up in the check that follows.
        out.close();
        ASSERT_TRUE(out.good()) << path;
    }
    void UseScript(const std::string& script) { WriteFile("res_output/tutorials/test.json", script); }

    // Loads the tutorial popup through the scene manager and finds its components.
    void Load()
    {
        Engine::Framework::ISceneManager scenes = Engine::Framework::ApplicationSceneManager::Get();
        ASSERT_TRUE(scenes.IsAlive());
        // The creation functor has to be known before the scene is queued under the same name.
        scenes.RegisterSceneCreationFunctor(Engine::Common::StringId(TutorialScene::kSceneName),
                                            &TutorialScene::Create);
        // Passed by address, and stays alive through both frames below.
        Engine::Common::GenericParameters parameters;
        scenes.AddSceneToLoadingQueue(0, Engine::Common::StringId(TutorialScene::kSceneName), &parameters, 0);
        host->Frame();
        host->Frame();
        // The loops don't stop at a match, so the last matching component wins. The entity refers
        // to the scene that holds the render component.
        for (const Engine::Framework::IScene& scene : scenes.GetImplementation()->GetLoadedScenes())
        {
            for (const Engine::Framework::IComponent& component : scene.GetImplementation()->GetComponents())
            {
                if (auto* found = dynamic_cast<TutorialSceneComponentRender*>(component.GetImplementation()))
                {
                    render = found;
                    entity = std::make_unique<Engine::Framework::IEntity>(scene);
                }
                if (auto* found = dynamic_cast<TutorialSceneComponentLogic*>(component.GetImplementation()))
                {
                    logic = found;
                }
            }
        }
        ASSERT_NE(render, nullptr);
        ASSERT_NE(logic, nullptr);
    }

    // Emits first and then runs the frames; passing 0 frames only emits the message.
    template <typename M> void Send(const M& message, int frames = 1, float delta = 1.0f / 60.0f)
    {
        Engine::Framework::Application::ms_pInstance->GetMessageManager().EmitMessage(0, message);
        Frames(frames, delta);
    }
    void Frames(int frames, float delta = 1.0f / 60.0f)
    {
        for (int i = 0; i < frames; ++i)
        {
            host->Frame(delta);
        }
    }
    // Appears and runs until the gate lets input through (at most two seconds of frames).
    void AppearAndAllow()
    {
        Send(Game::Messages::SceneDirector::WillAppear{SCENE_LAUNCH_TUTORIAL}, 2);
        // The gate may not exist yet, so null is tested before it is asked. The loop ends at the
        // first frame that allows input, and the assertions below tell a missing gate from one
        // that stayed closed.
        for (int i = 0; i < 120 && (render->GetGate() == nullptr || !render->GetGate()->IsInputAllowed());
             ++i)
        {
            host->Frame();
        }
        ASSERT_NE(render->GetGate(), nullptr);
        ASSERT_TRUE(render->GetGate()->IsInputAllowed());
    }
    // The screen centre of a box's "mask" object.
    Math::CVector2i Centre(unsigned int box) const
    {
        // ASSERT macros can't be used in a function that returns a value, so a missing box is
        // reported with EXPECT and gives (0, 0).
        const TutorialSceneComponentRender::MaskBoxData* data = render->GetMaskBox(box);
        EXPECT_NE(data, nullptr);
        if (data == nullptr)
        {
            return Math::CVector2i(0, 0);
        }
        auto mask = data->renderable.GetRenderObject(Engine::Common::StringId("mask")).lock();
        EXPECT_TRUE(mask != nullptr);
        const Engine::Framework::ScreenRect rect =
            mask->GetScreenRectRecursive(Game::ViewPorts::kTutorialViewportLayer, 0.0f, false);
        // The midpoint is truncated to whole pixels: edges at 474 and 551 give 512.5, which
        // becomes 512.
        return Math::CVector2i(static_cast<int>((rect.left + rect.right) * 0.5f),
                               static_cast<int>((rect.top + rect.bottom) * 0.5f));
    }

    std::string Save(const char* name) { return SaveFrame(std::string(name) + ".png"); }

    std::unique_ptr<TestSupport::MessageRecorder> app;
    std::unique_ptr<CBoxOwner> owner;
    std::unique_ptr<TutorialManager> manager;
    std::unique_ptr<Engine::Framework::IEntity> entity;
    // Borrowed from the loaded scene and null until Load finds them; they must not be deleted here
    // or used once the scene is gone.
    TutorialSceneComponentRender* render = nullptr;
    TutorialSceneComponentLogic* logic = nullptr;
    GLuint mDepth = 0;
};
} // namespace TutorialTest
