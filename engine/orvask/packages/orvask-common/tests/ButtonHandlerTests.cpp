// The shared button handlers on button entities under a popup-like parent whose render component
// holds the buttons' objects "ok" and "no"; the engine's button events go straight to the button
// entities, as the button render component would send them.
#include "OrvaskTestHost.h"
#include "Orvask/entities/GUI/ButtonHandler.h"

#include <gtest/gtest.h>

#include <algorithm>

#include <string>
#include <vector>

using namespace OrvaskTest;
namespace Engine_ = Engine::Framework::Messages;
namespace Buttons = Orvask::Messages;
using Engine::Common::WeakPtr;

namespace
{
using Play = Engine_::RenderPlayAnimationForChildrenMessage;

// Two recorders with the same watches decide where a message went: one listens on the popup's
// message manager, the other on the application's. A test checks one for the expected messages and
// the other for silence.
class ButtonHandlerTest : public ComponentHost
{
protected:
    void SetUp() override
    {
        ComponentHost::SetUp();
        // The finder looks up ok and no by these scene names, so the popup has to exist first. Two
        // objects let a test tell whether a handler passes on the object of the event or some
        // other one.
        popup = MakeDrawingEntity(WriteScene("popup", "<SceneObject name=\"ok\"/><SceneObject name=\"no\"/>"));
        ok = RenderObjectFinder::CreateRenderableAgnostic(StringId("ok"))
                 .FindRenderObject(IComponentRender(popup.GetComponentRender()));
        no = RenderObjectFinder::CreateRenderableAgnostic(StringId("no"))
                 .FindRenderObject(IComponentRender(popup.GetComponentRender()));
        recorder = std::make_unique<TestSupport::MessageRecorder>(popup.GetMessageManager());
        Watch(*recorder);
        appRecorder = std::make_unique<TestSupport::MessageRecorder>(AppManager());
        Watch(*appRecorder);
    }
    void DestroyEntities() override
    {
        // The recorders were built on message managers, one of them the popup's, so they go while
        // that popup still lives.
        recorder.reset();
        appRecorder.reset();
        // Tests use one button, two or none, and some destroy theirs themselves, so each handle is
        // checked first. The buttons come before the popup because destroying a parent takes its
        // children along.
        for (IEntity* entity : {&first, &second, &popup})
        {
            if (entity->IsAlive())
            {
                entity->Destroy();
            }
        }
    }

    // The texts given here are what Order() returns, so the expected lists in the tests have to
    // use exactly these.
    static void Watch(TestSupport::MessageRecorder& on)
    {
        on.Watch<Buttons::ButtonPressedMessage>("pressed");
        on.Watch<Buttons::ButtonReleasedMessage>("released");
        on.Watch<Buttons::ButtonPressCanceledMessage>("canceled");
        on.Watch<GenericButtonPressed>("generic pressed");
        on.Watch<GenericButtonReleased>("generic released");
        on.Watch<GenericButtonCanceled>("generic canceled");
        on.Watch<Play>("play");
    }

    // H selects the handler under test. An empty IEntity as parent gives a button without one.
    // Settling here has the handler in place before the first event is sent.
    template <typename H> IEntity MakeButton(const IEntity& parent)
    {
        IEntity button = IEntity::Create(0, parent);
        Engine::Framework::IComponent handler = IComponentLogic::Create<H>(0);
        button.AddComponent(handler);
        Settle();
        return button;
    }

    // Settles after each message, so one event is fully handled before the next goes out. The
    // disable and enable sequences depend on that order.
    template <typename M> void Send(IEntity& button, const M& message)
    {
        button.GetMessageManager().EmitMessage(0, message);
        Settle();
    }

    // The animations requested, by name, in order.
    static std::vector<std::string> Animations(const TestSupport::MessageRecorder& on)
    {
        std::vector<std::string> names;
        for (const Play& play : on.All<Play>())
        {
            // An id that matches none of the three becomes "other" instead of being skipped, so an
            // unexpected animation shows up as a mismatch in the compared list.
            names.push_back(play.animation == Orvask::ButtonAnimations::kPress     ? "ButtonOnPress"
                            : play.animation == Orvask::ButtonAnimations::kRelease ? "ButtonOnRelease"
                            : play.animation == Orvask::ButtonAnimations::kIdle    ? "ButtonIdle"
                                                                                   : "other");
        }
        return names;
    }

    IEntity popup;
    IEntity first;
    IEntity second;
    WeakPtr<IRenderObject> ok;
    WeakPtr<IRenderObject> no;
    std::unique_ptr<TestSupport::MessageRecorder> recorder;
    std::unique_ptr<TestSupport::MessageRecorder> appRecorder;
};
} // namespace

TEST_F(ButtonHandlerTest, PressReleaseAndCancelReachTheParentWithTheirAnimationOnThePressedObject)
{
    struct SCase
    {
        const char* name;
        std::vector<int> events; // 0 press, 1 release, 2 cancel, 3 disable, 4 enable
        std::vector<std::string> order;
    };
    // Each message to the parent is followed by its animation, so {0, 1} gives four entries. In
    // the last case the release at 1 falls into the disabled span and is lost, and only the press
    // after the enable yields its pair.
    const SCase cases[] = {
        {"press and release", {0, 1}, {"pressed", "play", "released", "play"}},
        {"a cancel plays the release animation", {0, 2}, {"pressed", "play", "canceled", "play"}},
        {"a release without a press still counts", {1}, {"released", "play"}},
        {"disabled input emits nothing", {3, 0, 1, 2}, {}},
        {"enabled again, the next press counts", {3, 1, 4, 0}, {"pressed", "play"}},
    };
    for (const SCase& test : cases)
    {
        SCOPED_TRACE(test.name);
        // Each case gets a fresh button, because a handler whose input was disabled stays that way
        // and would silence the next case.
        first = MakeButton<Orvask::ButtonHandler>(popup);
        recorder->Clear();
        for (int event : test.events)
        {
            switch (event)
            {
            case 0: Send(first, Engine_::ButtonPressed{ok}); break;
            case 1: Send(first, Engine_::ButtonReleased{ok}); break;
            case 2: Send(first, Engine_::ButtonPressCanceled{ok}); break;
            case 3: Send(first, Engine_::LogicDisableInput{}); break;
            default: Send(first, Engine_::LogicEnableInput{}); break;
            }
        }
        EXPECT_EQ(recorder->Order(), test.order);
        // The animation requests are among these senders too: this handler signs everything with
        // the button entity's id, not its component's.
        for (unsigned long sender : recorder->senders)
        {
            EXPECT_EQ(sender, first.GetId());
        }
        for (const auto& pressed : recorder->All<Buttons::ButtonPressedMessage>())
        {
            EXPECT_EQ(pressed.buttonId, first.GetId());
        }
        // The animation is addressed by the object from the event, with useObject set and the name
        // left empty.
        for (const Play& play : recorder->All<Play>())
        {
            EXPECT_TRUE(play.useObject);
            EXPECT_EQ(play.renderObject.lock(), ok.lock());
            EXPECT_EQ(play.renderObjectName, StringId::Empty);
            EXPECT_EQ(play.crossFadeTime, 0.0f);
        }
        // Only the cases that yield a single pair are checked for which animation it was. The size
        // test also keeps index 0 valid for the disabled case, whose list is empty.
        if (test.order.size() == 2)
        {
            EXPECT_EQ(Animations(*recorder)[0],
                      test.order[0] == "pressed" ? std::string("ButtonOnPress") : std::string("ButtonOnRelease"));
        }
        // With a living parent nothing may go to the application; that route is for buttons
        // without one.
        EXPECT_TRUE(appRecorder->Order().empty());
        first.Destroy();
        Settle();
    }
}

TEST_F(ButtonHandlerTest, AButtonWhoseParentIsGoneReportsThroughTheApplication)
{
    // A destroyed parent takes its children along, so these buttons never had one.
    first = MakeButton<Orvask::ButtonHandler>(IEntity());
    // The generic handler is included to show that it falls back on the application in the same
    // way, with its own message type.
    second = MakeButton<Orvask::ConnectButtonHandler>(IEntity());
    ASSERT_FALSE(first.GetParent().IsAlive());
    Send(first, Engine_::ButtonPressed{ok});
    Send(first, Engine_::ButtonReleased{ok});
    Send(second, Engine_::ButtonPressCanceled{ok});
    EXPECT_EQ(appRecorder->Order(),
              (std::vector<std::string>{"pressed", "play", "released", "play", "generic canceled", "play"}));
    // The two handlers identify the button differently: ButtonHandler through the sender, the
    // generic one through buttonId in the message.
    EXPECT_EQ(appRecorder->Senders<Buttons::ButtonPressedMessage>()[0], first.GetId());
    EXPECT_EQ(appRecorder->Last<GenericButtonCanceled>().buttonId, second.GetId());
    EXPECT_EQ(Animations(*appRecorder),
              (std::vector<std::string>{"ButtonOnPress", "ButtonOnRelease", "ButtonOnRelease"}));
    EXPECT_TRUE(recorder->Order().empty());
}

TEST_F(ButtonHandlerTest, TheEndOfAReleaseOnTheParentSendsEveryHandlerThereBackToIdleForTheFinishedObjectOnly)
{
    first = MakeButton<Orvask::ButtonHandler>(popup);
    second = MakeButton<Orvask::ButtonHandler>(popup);
    // This button is a local handle that DestroyEntities does not know, hence the Destroy at the
    // end of the test.
    IEntity generic = MakeButton<Orvask::ConnectButtonHandler>(popup);
    recorder->Clear();
    IMessageManager manager = popup.GetMessageManager();
    // Another animation ending, or "ButtonOnRelease" ending while input is off, and a press's end.
    Send(first, Engine_::LogicDisableInput{});
    // Both endings are emitted on the popup, where the handlers listen, not on a button. The press
    // ending on ok must cause nothing; the release ending on no must cause one idle request from
    // each ButtonHandler.
    manager.EmitMessage(0, Engine_::RenderAnimationFinishedMessage{StringId::Empty, Orvask::ButtonAnimations::kPress,
                                                                   false, ok});
    manager.EmitMessage(0, Engine_::RenderAnimationFinishedMessage{StringId::Empty, Orvask::ButtonAnimations::kRelease,
                                                                   false, no});
    Settle();
    // Two idles for three buttons: first answers although its input is off, second answers as
    // usual, and the generic one stays silent.
    EXPECT_EQ(Animations(*recorder), (std::vector<std::string>{"ButtonIdle", "ButtonIdle"}));
    std::vector<unsigned long> senders = recorder->Senders<Play>();
    // Which of the two handlers answers first is not part of the rule, so both lists are sorted
    // before they are compared.
    std::sort(senders.begin(), senders.end());
    std::vector<unsigned long> expected{first.GetId(), second.GetId()};
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(senders, expected) << "the generic handler leaves its button on the release animation";
    for (const Play& play : recorder->All<Play>())
    {
        // The idle goes to the object named in the finished message. Had the press ending been
        // taken as well, ok would appear here.
        EXPECT_EQ(play.renderObject.lock(), no.lock());
        EXPECT_TRUE(play.useObject);
    }
    generic.Destroy();
}

TEST_F(ButtonHandlerTest, TheGenericHandlerSendsTheButtonIdAsPayloadAndItsOwnIdAsSender)
{
    first = MakeButton<Orvask::ConnectButtonHandler>(popup);
    recorder->Clear();
    Send(first, Engine_::ButtonPressed{ok});
    Send(first, Engine_::ButtonReleased{ok});
    Send(first, Engine_::LogicDisableInput{});
    Send(first, Engine_::ButtonPressed{ok});
    EXPECT_EQ(recorder->Order(), (std::vector<std::string>{"generic pressed", "play", "generic released", "play"}));
    const std::vector<unsigned long>& senders = recorder->senders;
    // Two events with a message and an animation each make four; the press after the disable adds
    // none. The assertion also guards the index 0 used below.
    ASSERT_EQ(senders.size(), 4u);
    EXPECT_NE(senders[0], first.GetId());
    for (unsigned long sender : senders)
    {
        EXPECT_EQ(sender, senders[0]) << "every message carries the component's id";
    }
    EXPECT_EQ(recorder->Last<GenericButtonReleased>().buttonId, first.GetId());
    EXPECT_EQ(Animations(*recorder), (std::vector<std::string>{"ButtonOnPress", "ButtonOnRelease"}));
}
