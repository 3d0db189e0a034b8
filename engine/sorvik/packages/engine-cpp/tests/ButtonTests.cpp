#include "Audio/AudioComponentManager.h"
#include "InputTestHost.h"
#include "UserInterface/ButtonComponentRender.h"

#include <boost/make_shared.hpp>
#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace InputTest;

namespace
{
constexpr int kBegan = 0;
constexpr int kEnded = 3;

// A drawn object with a fixed screen box (the margin pushes each side out by half).
class CBox : public IScreenBoxObject
{
public:
    ScreenRect GetScreenRectRecursive(const Engine::Common::StringId& viewport, float margin,
                                      bool) const override
    {
        lastViewport = viewport;
        return ScreenRect{box.left - margin / 2, box.top - margin / 2, box.right + margin / 2,
                          box.bottom + margin / 2};
    }
    bool IsScreenPointInsideBoundingBox(const Math::CVector2i& p, const Engine::Common::StringId& viewport,
                                        float margin) const override
    {
        hitViewport = viewport;
        const ScreenRect rect{box.left - margin / 2, box.top - margin / 2, box.right + margin / 2,
                              box.bottom + margin / 2};
        return rect.Contains(static_cast<float>(p.x), static_cast<float>(p.y));
    }
    bool IsVisibleRecursive() const override { return visible; }
    void SetVisible(bool shown) override { visible = shown; }
    float GetWorldZ() const override { return 0.0f; }

    ScreenRect box{100, 100, 200, 150};
    bool visible = true;
    mutable Engine::Common::StringId lastViewport;
    mutable Engine::Common::StringId hitViewport;
};

// Render components stepped as the render manager steps them.
class CRenderComponents : public ComponentManager, public IFrameRenderManager
{
public:
    void DoPreUpdate(const CTimer& timer) override { ComponentManager::DoPreUpdate(timer); }
    void DoUpdate(const CTimer& timer) override { ComponentManager::DoUpdate(timer); }
    void Render() override {}
    void UpdateProjection(const Math::CVector2i&, const Math::CVector2i&) override {}
    void SetViewport(const Engine::Common::StringId&, const Math::CVector3f&, const Math::CVector2i&,
                     const Math::CVector2i&, const Math::CVector2i&) override
    {
    }
    void InvalidateRendererCache() override {}
    void DumpSceneGraphToFile() override {}
    void ToggleRenderDebugPivots() override {}
    void ToggleRenderOverdraw() override {}
    void ToggleRenderDebugBoxes() override {}
    void ReloadParticleEffects() override {}
};

struct CButtonReceiver
{
    std::vector<std::string> log;
    void OnPressed(unsigned long, const Messages::ButtonPressed&) { log.push_back("pressed"); }
    void OnReleased(unsigned long, const Messages::ButtonReleased&) { log.push_back("released"); }
    void OnCanceled(unsigned long, const Messages::ButtonPressCanceled&) { log.push_back("canceled"); }
};

const Engine::Common::StringId kPopupViewport("PopupViewPort");

// A popup entity drawing the box, and a button entity over it with its input component, as the
// game assembles buttons.
class ButtonTest : public InputFixture
{
protected:
    void SetUp() override
    {
        InputFixture::SetUp();
        Engine::Common::Singleton<IFrameRenderManager*>::Inject(new CRenderComponents());
        Engine::Common::Singleton<IFrameAudioComponentManager*>::Inject(new AudioComponentManager());
        input->EnableInputOnAllScopes();
        popup = IEntity::Create(0, IEntity());
        const ScreenBoxObjectFinder finder = [this]
        { return Engine::Common::WeakPtr<IScreenBoxObject>(object); };
        button = ButtonEntityCreator::Create(0, popup, finder, kPopupViewport, 0.0f);
        ButtonEntityCreator::AddInputComponent(finder, 0.0f, 0, true, true, button, 2);
        IMessageManager manager = button.GetMessageManager();
        manager.RegisterHandler<CButtonReceiver, Messages::ButtonPressed>(&receiver,
                                                                          &CButtonReceiver::OnPressed);
        manager.RegisterHandler<CButtonReceiver, Messages::ButtonReleased>(&receiver,
                                                                           &CButtonReceiver::OnReleased);
        manager.RegisterHandler<CButtonReceiver, Messages::ButtonPressCanceled>(&receiver,
                                                                                &CButtonReceiver::OnCanceled);
        ButtonFrame();
    }

    void TearDown() override
    {
        IMessageManager manager = button.GetMessageManager();
        manager.UnregisterHandler<CButtonReceiver, Messages::ButtonPressed>(&receiver,
                                                                            &CButtonReceiver::OnPressed);
        manager.UnregisterHandler<CButtonReceiver, Messages::ButtonReleased>(&receiver,
                                                                             &CButtonReceiver::OnReleased);
        manager.UnregisterHandler<CButtonReceiver, Messages::ButtonPressCanceled>(
            &receiver, &CButtonReceiver::OnCanceled);
        button.Destroy();
        popup.Destroy();
        Engine::Common::Singleton<IFrameAudioComponentManager*>::DestroySingleton();
        Engine::Common::Singleton<IFrameRenderManager*>::DestroySingleton();
        InputFixture::TearDown();
    }

    // One frame of input, then the render components (which count the time since a release).
    void ButtonFrame(float delta = 1.0f / 60.0f)
    {
        InputFrame();
        CTimer timer;
        timer.delta = delta;
        auto* render =
            dynamic_cast<CRenderComponents*>(Engine::Common::Singleton<IFrameRenderManager*>::Get());
        render->DoPreUpdate(timer);
        render->DoUpdate(timer);
    }

    // A mouse message straight to the button entity.
    template <typename M> void Send(const M& message)
    {
        button.GetMessageManager().EmitMessage(0, message);
        Frame();
    }

    Engine::Common::SharedPtr<CBox> object = boost::make_shared<CBox>();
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
    const SCase cases[] = {
        {"up inside", 150.0f, {"pressed", "released"}},
        {"up outside", 400.0f, {"pressed", "canceled"}},
    };
    for (const SCase& test : cases)
    {
        SCOPED_TRACE(test.name);
        receiver.log.clear();
        Touch(1, kBegan, 150, 120); // frame k
        ButtonFrame();
        ButtonFrame(); // k + 1: the finger rests
        Touch(1, kEnded, test.upX, 120);
        ButtonFrame(); // k + 2
        ButtonFrame(0.5f);
        EXPECT_EQ(test.expected, receiver.log);
        EXPECT_EQ(kPopupViewport, object->lastViewport);
        EXPECT_EQ(kPopupViewport, object->hitViewport);
    }
}

TEST_F(ButtonTest, ASecondTapWithinTheRepressDelayIsIgnored)
{
    Send(Messages::InputMouseDown{{150, 120}});
    Send(Messages::InputMouseUp{{150, 120}, true});
    ButtonFrame(0.1f);
    Send(Messages::InputMouseDown{{150, 120}});
    EXPECT_EQ((std::vector<std::string>{"pressed", "released"}), receiver.log);
    ButtonFrame(0.25f); // 0.35 s since the release
    Send(Messages::InputMouseDown{{150, 120}});
    EXPECT_EQ((std::vector<std::string>{"pressed", "released", "pressed"}), receiver.log);
}

TEST_F(ButtonTest, LeavingTheBoxCancelsForGood)
{
    Send(Messages::InputMouseDown{{150, 120}});
    Send(Messages::InputMouseMove{{250, 120}, true, false});
    Send(Messages::InputMouseMove{{150, 120}, true, true});
    Send(Messages::InputMouseUp{{150, 120}, true});
    EXPECT_EQ((std::vector<std::string>{"pressed", "canceled"}), receiver.log);
}

TEST_F(ButtonTest, EdgesAndTheBoxKeptAtThePress)
{
    struct SCase
    {
        Math::CVector2i point;
        bool pressed;
    };
    const SCase cases[] = {
        {{100, 100}, true},  // left and top edges are inside
        {{200, 120}, false}, // right edge is outside
        {{150, 150}, false}, // bottom edge is outside
    };
    for (const SCase& test : cases)
    {
        SCOPED_TRACE(std::to_string(test.point.x) + "," + std::to_string(test.point.y));
        receiver.log.clear();
        ButtonFrame(1.0f);
        Send(Messages::InputMouseDown{test.point});
        EXPECT_EQ(test.pressed, !receiver.log.empty());
        Send(Messages::InputMouseUp{test.point, true});
    }
    // The object moves away after the press: the release is judged by the box of the press.
    receiver.log.clear();
    ButtonFrame(1.0f);
    Send(Messages::InputMouseDown{{150, 120}});
    object->box = ScreenRect{500, 500, 600, 600};
    Send(Messages::InputMouseUp{{150, 120}, false});
    EXPECT_EQ((std::vector<std::string>{"pressed", "released"}), receiver.log);
}

TEST_F(ButtonTest, GoneObjectEndsThePressSilentlyAndDisableHidesIt)
{
    Send(Messages::InputMouseDown{{150, 120}});
    object.reset();
    Send(Messages::InputMouseUp{{150, 120}, true});
    EXPECT_EQ((std::vector<std::string>{"pressed"}), receiver.log);

    object = boost::make_shared<CBox>();
    Engine::Framework::IComponent render = button.GetComponentRender();
    render.Disable();
    EXPECT_FALSE(object->visible);
    render.Enable();
    EXPECT_TRUE(object->visible);
}

TEST_F(ButtonTest, HiddenObjectTakesNoPress)
{
    object->visible = false;
    Touch(1, kBegan, 150, 120);
    ButtonFrame();
    Touch(1, kEnded, 150, 120);
    ButtonFrame();
    EXPECT_TRUE(receiver.log.empty());
}

TEST_F(ButtonTest, ASeventeenthTouchCancelsThePressOfTheOldest)
{
    Touch(1, kBegan, 150, 120);
    ButtonFrame();
    for (int id = 2; id <= 17; ++id)
    {
        Touch(id, kBegan, 700, 700);
    }
    ButtonFrame();
    EXPECT_EQ((std::vector<std::string>{"pressed", "canceled"}), receiver.log);
}
