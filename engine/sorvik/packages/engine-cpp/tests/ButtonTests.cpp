/*
 * Presses a button built from a popup's render object, an input component and a button entity, and
 * compares the messages it sends with an expected list. Touches go through the whole input chain,
 * where the input component decides whether the visible object was hit; mouse messages sent
 * straight to the button test its own rules on box and time. The fixture sets up the render and
 * resource managers before any scene is loaded and takes them down after the last user. Time since
 * a release passes only through ButtonFrame, so tests choose its delta to fall inside or outside
 * the wait between presses.
 */
#include "Audio/AudioComponentManager.h"
#include "Framework/Implementation/ZelvaneWrapper/RenderMng.h"
#include "Framework/Implementation/ZelvaneWrapper/ZVWResourceMng.h"
#include "InputTestHost.h"
#include "UserInterface/ButtonComponentRender.h"
#include "core/CMesh.h"
#include "core/CMeshData.h"
#include "core/CQuadFactory.h"
#include "core/CSceneLoader.h"
#include "core/CSceneObject.h"
#include "core/CSceneResources.h"
#include "core/IFileLocator.h"
#include "testsupport/CTempFolder.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>

#include <string>
#include <vector>

using namespace InputTest;
using Engine::Framework::ZelvaneWrapper::RenderMng;
using Engine::Framework::ZelvaneWrapper::ZVWResourceMng;

namespace
{
constexpr int kBegan = Engine::Input::TouchData::EPhase_Began;
constexpr int kEnded = Engine::Input::TouchData::EPhase_Ended;

// Logs the button's messages in the order of arrival and ignores their contents. Tests compare the
// whole list, so an extra, missing or misplaced message fails as well.
struct CButtonReceiver
{
    std::vector<std::string> log;
    void OnPressed(unsigned long, const Messages::ButtonPressed&) { log.push_back("pressed"); }
    void OnReleased(unsigned long, const Messages::ButtonReleased&) { log.push_back("released"); }
    void OnCanceled(unsigned long, const Messages::ButtonPressCanceled&) { log.push_back("canceled"); }
};

// The render manager, the popup's render component and the button must all use this same id, since
// it ties the object's layer to the area in which the button is hit.
const Engine::Common::StringId kPopupViewport("PopupViewPort");

// A popup entity drawing an "ok" box of 100 by 50 at (100, 100) in a popup layer of half the
// screen's content size (so its box is (200, 200)-(400, 300) on the screen), and a button entity
// over it with its input component, as the game assembles buttons.
class ButtonTest : public InputFixture
{
protected:
    // The managers must exist before the scene is loaded, and the popup with its "ok" object
    // before the button that looks it up.
    void SetUp() override
    {
        InputFixture::SetUp();
        Engine::Common::Singleton<IFrameRenderManager*>::Inject(new RenderMng());
        RenderMng::Get()->Init(Math::CVector2i(1024, 768), Math::CVector2i(1024, 768), nullptr, nullptr, nullptr,
                               nullptr, 200, 2048);
        // The screen size over the content size gives the scale: 1024 / 512 = 2 and 768 / 384 = 2.
        // The box from (100, 100) to (200, 150) in the layer therefore doubles to the screen box
        // that the tests aim at.
        RenderMng::Get()->SetViewport(kPopupViewport, Math::CVector2i(1024, 768), Math::CVector2i(0, 0),
                                      Math::CVector2i(512, 384));
        ZVWResourceMng::CreateInstance(nullptr, nullptr, &loader, nullptr);
        Engine::Common::Singleton<IFrameAudioComponentManager*>::Inject(new AudioComponentManager());
        input->EnableInputOnAllScopes();

        const std::string scene = folder.Write(
            "popup.xml", std::string("<Scene><SceneObjects><SceneObject name=\"ok\"><Translation x=\"100\" "
                                     "y=\"100\"/></SceneObject></SceneObjects></Scene>"));
        popup = IEntity::Create(0, IEntity());
        IComponentRender popupRender = IComponentRender::Create(std::make_unique<ComponentRender>(0, false));
        popupRender.SetViewPort(kPopupViewport);
        renderable = IRenderable::CreateFromScene(scene.c_str(), nullptr);
        popupRender.AddRenderable(renderable);
        Engine::Framework::IComponent added = popupRender;
        popup.AddComponent(added);
        // The scene gives "ok" a position but no extent. This quad of 100 by 50 provides it, and
        // without a mesh there would be no area to hit.
        SP<CMeshData> quad(CQuadFactory::CreateQuadUV(0, 0, 100, 50, 0, 0, 0, 1, 1, false, true, false, false));
        Box()->SetMesh(meshes.AddMesh(new CMesh(quad)));

        const RenderObjectFinder finder = RenderObjectFinder::CreateRenderableAgnostic(Engine::Common::StringId("ok"));
        button = ButtonEntityCreator::Create(0, popup, finder, kPopupViewport, 0.0f);
        // The input component watches the object in the popup but reports to the button entity,
        // which is why the receiver registers its handlers on the button's manager.
        ButtonEntityCreator::AddInputComponent(popup, finder, 0.0f, 0, true, true, button, 2);
        IMessageManager manager = button.GetMessageManager();
        manager.RegisterHandler<CButtonReceiver, Messages::ButtonPressed>(&receiver,
                                                                          &CButtonReceiver::OnPressed);
        manager.RegisterHandler<CButtonReceiver, Messages::ButtonReleased>(&receiver,
                                                                           &CButtonReceiver::OnReleased);
        manager.RegisterHandler<CButtonReceiver, Messages::ButtonPressCanceled>(&receiver,
                                                                                &CButtonReceiver::OnCanceled);
        // One frame runs before the first test step, so the layer's tree and the new components
        // are in place when the first touch arrives.
        ButtonFrame();
    }

    void TearDown() override
    {
        // The handlers are removed while the button's manager still exists. It holds the
        // receiver's address, so each registration in SetUp needs its counterpart here.
        IMessageManager manager = button.GetMessageManager();
        manager.UnregisterHandler<CButtonReceiver, Messages::ButtonPressed>(&receiver,
                                                                            &CButtonReceiver::OnPressed);
        manager.UnregisterHandler<CButtonReceiver, Messages::ButtonReleased>(&receiver,
                                                                             &CButtonReceiver::OnReleased);
        manager.UnregisterHandler<CButtonReceiver, Messages::ButtonPressCanceled>(
            &receiver, &CButtonReceiver::OnCanceled);
        button.Destroy();
        popup.Destroy();
        // The scene is let go before the resource manager that loaded it. In the test that already
        // dropped the renderable this only assigns an empty handle again.
        renderable = IRenderable();
        Engine::Common::Singleton<IFrameAudioComponentManager*>::DestroySingleton();
        ZVWResourceMng::DestroyInstance();
        Engine::Common::Singleton<IFrameRenderManager*>::DestroySingleton();
        InputFixture::TearDown();
    }

    // Gives null when the renderable has no such object. The raw pointer is not owned by the
    // caller and is good only as long as the renderable keeps the object. The cast relies on
    // objects loaded from a scene being of the wrapper's type.
    CSceneObject* Box() const
    {
        const Engine::Common::SharedPtr<IRenderObject> ok = renderable.GetRenderObject(Engine::Common::StringId("ok")).lock();
        return ok != nullptr ? static_cast<Engine::Framework::ZelvaneWrapper::ZVWRenderObject*>(ok.get())->GetSceneObject()
                             : nullptr;
    }
    Engine::Common::SharedPtr<IRenderObject> Object() const
    {
        return renderable.GetRenderObject(Engine::Common::StringId("ok")).lock();
    }

    // One frame of input, then the render components (which count the time since a release) and
    // the layers' trees.
    void ButtonFrame(float delta = 1.0f / 60.0f)
    {
        InputFrame();
        CTimer timer;
        // The delta reaches the render manager only; InputFrame takes no time. A test can so let
        // half a second pass for the button in a single frame.
        timer.delta = delta;
        RenderMng::Get()->DoPreUpdate(timer);
        RenderMng::Get()->DoUpdate(timer);
    }

    // A mouse message straight to the button entity.
    template <typename M> void Send(const M& message)
    {
        // This route skips the input component's hit test, so the button itself has to judge the
        // coordinates. Frame delivers the message without updating the render manager, so it adds
        // nothing to the time since a release.
        button.GetMessageManager().EmitMessage(0, message);
        Frame();
    }

    // Finds files by their full path.
    class CPathLocator : public IFileLocator
    {
    public:
        bool Locate(const char* name, char* out, unsigned long size) override
        {
            std::snprintf(out, size, "%s", name);
            return std::filesystem::exists(name);
        }
    };

    TestSupport::CTempFolder folder{"buttons"};
    CPathLocator locator;
    // The loader holds the locator's address, so the locator is declared before it and is
    // destroyed after it. For the same reason the meshes stand before the renderable whose object
    // uses them.
    CSceneLoader loader{nullptr, nullptr, nullptr, nullptr, &locator, nullptr, nullptr, false};
    CSceneResources meshes;
    IRenderable renderable;
    IEntity popup;
    IEntity button;
    CButtonReceiver receiver;
};
} // namespace

TEST_F(ButtonTest, PressAndReleaseOverFramesThroughTheInputChain)
{
    struct SCase
    {
        const char* name;
        float upX;
        std::vector<std::string> expected;
    };
    // The box spans x from 200 to 400, so a release at 300 is inside and one at 450 is outside.
    // Both cases press at the same point, and only the release decides between the two endings.
    const SCase cases[] = {
        {"up inside", 300.0f, {"pressed", "released"}},
        {"up outside", 450.0f, {"pressed", "canceled"}},
    };
    for (const SCase& test : cases)
    {
        SCOPED_TRACE(test.name);
        receiver.log.clear();
        Touch(1, kBegan, 300, 240); // frame k
        ButtonFrame();
        ButtonFrame(); // k + 1: the finger rests
        Touch(1, kEnded, test.upX, 240);
        ButtonFrame(); // k + 2
        // Half a second passes so that the press of the next case is not taken for a second tap
        // that came too soon.
        ButtonFrame(0.5f);
        EXPECT_EQ(test.expected, receiver.log);
    }
}

TEST_F(ButtonTest, ASecondTapWithinTheRepressDelayIsIgnored)
{
    Send(Messages::InputMouseDown{{300, 240}});
    Send(Messages::InputMouseUp{{300, 240}, true});
    // Only 0.1 s have passed since the release, so the next press leaves no trace in the log. At
    // 0.35 s a press is accepted again, which puts the limit somewhere between the two.
    ButtonFrame(0.1f);
    Send(Messages::InputMouseDown{{300, 240}});
    EXPECT_EQ((std::vector<std::string>{"pressed", "released"}), receiver.log);
    ButtonFrame(0.25f); // 0.35 s since the release
    Send(Messages::InputMouseDown{{300, 240}});
    EXPECT_EQ((std::vector<std::string>{"pressed", "released", "pressed"}), receiver.log);
}

TEST_F(ButtonTest, LeavingTheBoxCancelsForGood)
{
    Send(Messages::InputMouseDown{{300, 240}});
    // x = 450 lies beyond the right edge at 400, and this alone cancels the press. Coming back and
    // releasing inside must then add neither a second "pressed" nor a "released".
    Send(Messages::InputMouseMove{{450, 240}, true, false});
    Send(Messages::InputMouseMove{{300, 240}, true, true});
    Send(Messages::InputMouseUp{{300, 240}, true});
    EXPECT_EQ((std::vector<std::string>{"pressed", "canceled"}), receiver.log);
}

TEST_F(ButtonTest, EdgesAndTheBoxKeptAtThePress)
{
    struct SCase
    {
        Math::CVector2i point;
        bool pressed;
    };
    // The box is half open: a point counts when 200 <= x < 400 and 200 <= y < 300. Two boxes that
    // share an edge can so never both claim a point on it.
    const SCase cases[] = {
        {{200, 200}, true},  // left and top edges are inside
        {{400, 240}, false}, // right edge is outside
        {{300, 300}, false}, // bottom edge is outside
    };
    for (const SCase& test : cases)
    {
        SCOPED_TRACE(std::to_string(test.point.x) + "," + std::to_string(test.point.y));
        receiver.log.clear();
        // A full second separates the cases; otherwise a press refused for coming too soon would
        // look like one refused for its position.
        ButtonFrame(1.0f);
        Send(Messages::InputMouseDown{test.point});
        EXPECT_EQ(test.pressed, !receiver.log.empty());
        // The release is sent even where no press was taken. Whatever it logs is cleared before
        // the next check.
        Send(Messages::InputMouseUp{test.point, true});
    }
    // The object moves away after the press: the release is judged by the box of the press.
    receiver.log.clear();
    ButtonFrame(1.0f);
    Send(Messages::InputMouseDown{{300, 240}});
    // At the scale of 2 the box now lies at (800, 600)-(1000, 700), far from the release point at
    // (300, 240).
    Box()->GetTransformation().SetTranslation(Math::CVector3f(400, 300, 0));
    ButtonFrame();
    // The flag is false here, where the other tests send true, and the release still counts. The
    // button goes by the box it kept and not by this flag.
    Send(Messages::InputMouseUp{{300, 240}, false});
    EXPECT_EQ((std::vector<std::string>{"pressed", "released"}), receiver.log);
}

TEST_F(ButtonTest, GoneObjectEndsThePressSilentlyAndDisableHidesIt)
{
    Engine::Framework::IComponent render = button.GetComponentRender();
    // Disabling the button's render component hides the popup's object, although that object
    // belongs to another entity, and enabling it shows the object again.
    render.Disable();
    EXPECT_FALSE(Object()->IsVisible());
    render.Enable();
    EXPECT_TRUE(Object()->IsVisible());

    Send(Messages::InputMouseDown{{300, 240}});
    // The popup and the fixture each hold the renderable, so both have to let go before the object
    // is really gone. A release after that logs nothing, not even "canceled".
    IComponentRender(popup.GetComponentRender()).RemoveRenderable(renderable);
    renderable = IRenderable(); // the popup's screen goes
    Send(Messages::InputMouseUp{{300, 240}, true});
    EXPECT_EQ((std::vector<std::string>{"pressed"}), receiver.log);
}

// An input component watching another entity's render object takes no press there once that
// entity's render component is gone, even while the object lives on in a renderable that
// somebody else still holds.
TEST_F(ButtonTest, NoPressOnceTheWatchedRenderComponentIsGone)
{
    const std::string scene = folder.Write(
        "other.xml", std::string("<Scene><SceneObjects><SceneObject name=\"ok\"><Translation x=\"100\" "
                                 "y=\"100\"/></SceneObject></SceneObjects></Scene>"));
    // The fixture's own button covers the same screen area, so presses are counted on the watcher
    // and not through the receiver.
    IEntity other = IEntity::Create(0, IEntity());
    IComponentRender otherRender = IComponentRender::Create(std::make_unique<ComponentRender>(0, false));
    otherRender.SetViewPort(kPopupViewport);
    // This handle keeps the render object alive after the entity is destroyed, which is the
    // situation under test.
    IRenderable held = IRenderable::CreateFromScene(scene.c_str(), nullptr);
    otherRender.AddRenderable(held);
    Engine::Framework::IComponent added = otherRender;
    other.AddComponent(added);
    const Engine::Common::StringId ok("ok");
    SP<CMeshData> quad(CQuadFactory::CreateQuadUV(0, 0, 100, 50, 0, 0, 0, 1, 1, false, true, false, false));
    static_cast<Engine::Framework::ZelvaneWrapper::ZVWRenderObject*>(held.GetRenderObject(ok).lock().get())
        ->GetSceneObject()
        ->SetMesh(meshes.AddMesh(new CMesh(quad)));

    IEntity watcher = IEntity::Create(0, IEntity());
    IComponentRender watcherRender = IComponentRender::Create(std::make_unique<ComponentRender>(0, false));
    watcherRender.SetViewPort(kPopupViewport);
    Engine::Framework::IComponent watcherAdded = watcherRender;
    watcher.AddComponent(watcherAdded);
    ButtonEntityCreator::AddInputComponent(other, RenderObjectFinder::CreateRenderableAgnostic(ok), 0.0f, 0, true,
                                           false, watcher, 3);
    struct SDowns
    {
        int count = 0;
        void OnDown(unsigned long, const Messages::InputMouseDown&) { ++count; }
    } downs;
    watcher.GetMessageManager().RegisterHandler<SDowns, Messages::InputMouseDown>(&downs, &SDowns::OnDown);
    ButtonFrame();

    // A full tap over five hundredths of a second or more would not matter here, but each touch
    // must end before the next begins, and the second frame lets half a second pass.
    auto tap = [&](int id)
    {
        Touch(id, kBegan, 300, 240);
        ButtonFrame();
        Touch(id, kEnded, 300, 240);
        ButtonFrame(0.5f);
    };
    tap(1);
    EXPECT_EQ(downs.count, 1);

    other.Destroy();
    ButtonFrame();
    // Without this check the test could pass for the wrong reason, because an object that had
    // disappeared would take no press either.
    ASSERT_NE(held.GetRenderObject(ok).lock(), nullptr);
    tap(2);
    EXPECT_EQ(downs.count, 1);

    // The counter is a local variable, so its handler has to go before the function returns.
    watcher.GetMessageManager().UnregisterHandler<SDowns, Messages::InputMouseDown>(&downs, &SDowns::OnDown);
    watcher.Destroy();
}

TEST_F(ButtonTest, HiddenObjectTakesNoPress)
{
    Object()->SetVisible(false);
    // The touch takes the route through the input component, because that is where visibility is
    // looked at before a press reaches the button.
    Touch(1, kBegan, 300, 240);
    ButtonFrame();
    Touch(1, kEnded, 300, 240);
    ButtonFrame();
    EXPECT_TRUE(receiver.log.empty());
}

TEST_F(ButtonTest, ASeventeenthTouchCancelsThePressOfTheOldest)
{
    Touch(1, kBegan, 300, 240);
    ButtonFrame();
    // Touch 1 is still down, and ids 2 to 17 add 16 more, which makes 17. They begin at (700,
    // 700), well outside the box, so they can press nothing themselves. The cancel arrives
    // although touch 1 neither moved nor ended, so making room for the last one must have dropped
    // it.
    for (int id = 2; id <= 17; ++id)
    {
        Touch(id, kBegan, 700, 700);
    }
    ButtonFrame();
    EXPECT_EQ((std::vector<std::string>{"pressed", "canceled"}), receiver.log);
}
