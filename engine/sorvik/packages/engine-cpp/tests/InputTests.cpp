/*
 * Drives the input systems frame by frame with queued touches and keys, and compares what the
 * components hear, as ordered text, with an expected list. A queued touch waits in the test device
 * until a frame's update takes it in; the component manager then offers the resulting events to
 * the components, which append to one shared log that Take empties. Tests that add components run
 * one frame before they queue input. The last two tests do without this fixture: one calls the
 * mouse entry points of a manager directly, the other runs a whole host.
 */
#include "InputTestHost.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace InputTest;

namespace
{
// Recorded touch entries print the phase as a number, so phase0 to phase3 in the expected lists
// stand for began, moved, ended and cancelled, in this order.
constexpr int kBegan = TouchData::EPhase_Began;
constexpr int kMoved = TouchData::EPhase_Moved;
constexpr int kEnded = TouchData::EPhase_Ended;
constexpr int kCancelled = TouchData::EPhase_Cancelled;

// An input component over a screen rectangle that writes every event it is offered into a log as
// "<name>.<event>" and answers its propagate flag.
class CRecordingInput : public ComponentInput
{
public:
    CRecordingInput(unsigned long scope, std::vector<std::string>* log, std::string name, bool propagate,
                    bool lock, float z, int depth)
        : ComponentInput(scope, propagate, lock, z, depth, false), mLog(log), mName(std::move(name))
    {
    }

    // The rectangle is half open: with right set to 100, x = 99 is inside and x = 100 is outside,
    // so adjoining rectangles never share a pixel.
    bool IsMouseOver(const Math::CVector2i& p) override
    {
        return p.x >= left && p.x < right && p.y >= top && p.y < bottom;
    }
    // Notes the event before the base class handles it, so the entry is there even when the base
    // captures the pointer or stops the walk. The base's result is passed on unchanged; the other
    // overrides work the same way.
    bool OnMouseDown(const Math::CVector2i& p) override
    {
        Note("down " + Point(p));
        return ComponentInput::OnMouseDown(p);
    }
    // A captor can hear a release outside its rectangle, which is logged as "out"; -1,-1 is the
    // point seen when a press is dropped rather than lifted.
    bool OnMouseUp(const Math::CVector2i& p, bool over) override
    {
        Note("up " + Point(p) + (over ? " over" : " out"));
        return ComponentInput::OnMouseUp(p, over);
    }
    // With the button up the "down" word is simply left out, giving "move 30,40 over" instead of
    // "move 30,40 down over".
    bool OnMouseMove(const Math::CVector2i& p, bool down, bool over) override
    {
        Note("move " + Point(p) + (down ? " down" : "") + (over ? " over" : " out"));
        return ComponentInput::OnMouseMove(p, down, over);
    }
    bool OnTouch(const TouchData& touch) override
    {
        Note("touch " + std::to_string(touch.id) + " phase" + std::to_string(touch.phase));
        return ComponentInput::OnTouch(touch);
    }

    // Covers the full 1024 by 768 screen set up by the fixture; tests move one edge to make a
    // component miss a point.
    int left = 0, top = 0, right = 1024, bottom = 768;

private:
    static std::string Point(const Math::CVector2i& p)
    {
        return std::to_string(p.x) + "," + std::to_string(p.y);
    }
    void Note(const std::string& what) { mLog->push_back(mName + "." + what); }

    // Not owned. It points at the fixture's log, which must outlive the component.
    std::vector<std::string>* mLog;
    std::string mName;
};

// Counts the key and button messages an entity receives.
struct CKeyReceiver
{
    std::vector<std::string> log;
    void OnBack(unsigned long, const Messages::BackButtonPressed&) { log.push_back("back pressed"); }
    void OnBackUp(unsigned long, const Messages::BackButtonReleased&) { log.push_back("back released"); }
    void OnMenuUp(unsigned long, const Messages::MenuButtonReleased&) { log.push_back("menu released"); }
    void OnKey(unsigned long, const Messages::KeyPressed& m)
    {
        log.push_back("key " + std::to_string(m.key));
    }
    void OnMouseDown(unsigned long, const Messages::InputMouseDown& m)
    {
        log.push_back("mouse down " + std::to_string(m.position.x));
    }
};

class InputDispatchTest : public InputFixture
{
protected:
    // Builds a recording component, puts it on an entity of the same scope and returns a raw
    // pointer for the test to adjust. The pointer does not own anything; the handle stored in
    // owned keeps the entity until TearDown. Calls made later give greater ids, which decides the
    // order among components of equal depth and Z.
    CRecordingInput* Add(const std::string& name, unsigned long scope = 0, bool propagate = true,
                         bool lock = false, float z = 0.0f, int depth = 0)
    {
        auto body = std::make_unique<CRecordingInput>(scope, &log, name, propagate, lock, z, depth);
        // Must be read before the move below, which leaves body empty.
        CRecordingInput* raw = body.get();
        IEntity entity = IEntity::Create(scope, IEntity());
        Engine::Framework::IComponent component = IComponentInput::Create(std::move(body));
        entity.AddComponent(component);
        owned.push_back(entity);
        return raw;
    }

    // The log entries of the frame, then a fresh log.
    std::vector<std::string> Take()
    {
        std::vector<std::string> taken;
        // Swapping hands over the entries and leaves the member empty, so the next Take reports
        // just what was logged since this one.
        taken.swap(log);
        return taken;
    }

    void TearDown() override
    {
        // The entities go first, while the component manager and the message system still exist;
        // the base TearDown removes those.
        for (IEntity& entity : owned)
        {
            entity.Destroy();
        }
        owned.clear();
        InputFixture::TearDown();
    }

    std::vector<std::string> log;
    std::vector<IEntity> owned;
};
} // namespace

TEST_F(InputDispatchTest, OrderIsDepthThenZThenIdAllDescending)
{
    input->EnableInputOnAllScopes();
    Add("flat");
    Add("front", 0, true, false, 5.0f);
    Add("frontLater", 0, true, false, 5.0f); // same depth and Z, greater id
    // Greater depth wins over Z, so this one leads despite having the lowest Z, -100.
    Add("top", 0, true, false, -100.0f, 3);
    InputFrame();
    Touch(1, kBegan, 10, 20);
    InputFrame();
    // A component receives its down, move and touch together before the next component hears
    // anything: the walk goes by component, not by event.
    EXPECT_EQ((std::vector<std::string>{
                  "top.down 10,20", "top.move 10,20 down over", "top.touch 1 phase0", "frontLater.down 10,20",
                  "frontLater.move 10,20 down over", "frontLater.touch 1 phase0", "front.down 10,20",
                  "front.move 10,20 down over", "front.touch 1 phase0", "flat.down 10,20",
                  "flat.move 10,20 down over", "flat.touch 1 phase0"}),
              Take());
}

TEST_F(InputDispatchTest, PropagateFalseStopsMouseAndTouchesButNotKeys)
{
    input->EnableInputOnAllScopes();
    CRecordingInput* back = Add("back");
    CRecordingInput* front = Add("front", 0, false, false, 1.0f);
    // At x = 200 both components lie under the touch, at x = 50 just the back one does.
    front->left = 100; // only the right part of the screen
    InputFrame();
    CKeyReceiver keys;
    IMessageManager backManager = back->GetOwnerEntity().GetMessageManager();
    // The receiver is registered by address and is a local, so it has to be unregistered with the
    // same pair before the test returns, as the entity lives on until TearDown.
    backManager.RegisterHandler<CKeyReceiver, Messages::KeyPressed>(&keys, &CKeyReceiver::OnKey);

    Touch(1, kBegan, 200, 20);
    system.keyboard->queue.push_back({42, true});
    InputFrame();
    EXPECT_EQ((std::vector<std::string>{"front.down 200,20", "front.move 200,20 down over",
                                        "front.touch 1 phase0"}),
              Take());
    EXPECT_EQ((std::vector<std::string>{"key 42"}), keys.log) << "keys reach every active component";

    // Outside the front component the event passes it by untouched.
    Touch(1, kMoved, 50, 20);
    InputFrame();
    // The button was already down from the previous frame, so back gets a move with "down" but no
    // press of its own. A component that stops propagation does so only for events over its
    // rectangle.
    EXPECT_EQ((std::vector<std::string>{"back.move 50,20 down over", "back.touch 1 phase1"}), Take());
    backManager.UnregisterHandler<CKeyReceiver, Messages::KeyPressed>(&keys, &CKeyReceiver::OnKey);
}

TEST_F(InputDispatchTest, LockOnPressCapturesUntilRelease)
{
    input->EnableInputOnAllScopes();
    Add("back");
    // Propagates, but locks on press. It covers x from 0 to 99, so the press at 10 lands on it and
    // the later points at 500 do not.
    CRecordingInput* button = Add("button", 0, true, true, 1.0f);
    button->right = 100;
    InputFrame();
    Touch(1, kBegan, 10, 10);
    InputFrame();
    EXPECT_EQ((std::vector<std::string>{"button.down 10,10", "button.move 10,10 down over",
                                        "button.touch 1 phase0"}),
              Take())
        << "the capturing press stops the walk";
    EXPECT_EQ(button->GetId(), input->GetCapturedId());

    Touch(1, kMoved, 500, 10); // far outside: only the captor hears it
    InputFrame();
    EXPECT_EQ((std::vector<std::string>{"button.move 500,10 down out", "button.touch 1 phase1"}), Take());

    Touch(1, kEnded, 500, 10);
    InputFrame();
    // The release frees the capture before the touches: the ended touch lies outside it.
    EXPECT_EQ((std::vector<std::string>{"button.up 500,10 out"}), Take());
    // The value reported when nothing holds the capture. The release also ended the walk, as back
    // covers x = 500 and yet logged nothing.
    EXPECT_EQ(0xFFFFFFFFu, input->GetCapturedId());
}

TEST_F(InputDispatchTest, ScopesFilterComponents)
{
    Add("one", 1);
    Add("two", 2);
    InputFrame();
    struct SCase
    {
        const char* name;
        // A plain function pointer is enough because the lambdas capture nothing and get the
        // manager as an argument.
        void (*apply)(InputComponentManager&);
        std::vector<std::string> expected;
    };
    // The cases run in order on one manager and build on each other: the enabled scopes go from
    // none to 1, to 1 and 2, and back to 1. The last case first disables 1, so both components can
    // be heard only through the all-scopes switch. Reordering the rows changes their results.
    const SCase cases[] = {
        {"none enabled", [](InputComponentManager&) {}, {}},
        {"only 1", [](InputComponentManager& m) { m.EnableInputOnlyAtScope(1); }, {"one.touch 5 phase0"}},
        {"1 and 2",
         [](InputComponentManager& m) { m.EnableInputAtScope(2); },
         {"two.touch 5 phase0", "one.touch 5 phase0"}},
        {"2 removed", [](InputComponentManager& m) { m.DisableInputAtScope(2); }, {"one.touch 5 phase0"}},
        {"all scopes",
         [](InputComponentManager& m)
         {
             m.DisableInputAtScope(1);
             m.EnableInputOnAllScopes();
         },
         {"two.touch 5 phase0", "one.touch 5 phase0"}},
    };
    for (const SCase& test : cases)
    {
        SCOPED_TRACE(test.name);
        test.apply(*input);
        Touch(5, kBegan, 10, 10);
        InputFrame();
        std::vector<std::string> touches;
        for (const std::string& entry : Take())
        {
            // Mouse entries are skipped; one touch entry is enough to show that a component was
            // reached.
            if (entry.find(".touch") != std::string::npos)
            {
                touches.push_back(entry);
            }
        }
        EXPECT_EQ(test.expected, touches);
        // Lifts the finger and discards what that logs, so the next case starts with a fresh press
        // and an empty log.
        Touch(5, kEnded, 10, 10);
        InputFrame();
        Take();
    }
}

TEST_F(InputDispatchTest, ResetReleasesTheCaptureWithAnUpAndACancelledTouch)
{
    input->EnableInputOnAllScopes();
    CRecordingInput* button = Add("button", 0, true, true, 1.0f);
    Add("behind");
    InputFrame();
    Touch(1, kBegan, 10, 10);
    InputFrame();
    Take();
    ASSERT_EQ(button->GetId(), input->GetCapturedId());
    // Called between frames, and the release is logged during the call itself: Take sees it
    // without another InputFrame.
    input->ResetInputBuffers();
    // The captor hears the release at (-1, -1); freeing the capture ends the walk there.
    EXPECT_EQ((std::vector<std::string>{"button.up -1,-1 out"}), Take());
    EXPECT_EQ(0xFFFFFFFFu, input->GetCapturedId());
    // The finger still on the glass starts a new press with its next event.
    Touch(1, kMoved, 12, 10);
    InputFrame();
    const std::vector<std::string> next = Take();
    ASSERT_FALSE(next.empty());
    // The event's phase is moved, yet the component hears a down first, because the reset forgot
    // that the button was held.
    EXPECT_EQ("button.down 12,10", next.front());
}

// A click of a few milliseconds begins and ends between two frames: the frame still sees the press
// and its release, after the move to its point, and the next frame nothing more.
TEST_F(InputDispatchTest, TapWithinOneFrameGivesAPressAndItsRelease)
{
    input->EnableInputOnAllScopes();
    Add("c");
    InputFrame();
    Touch(1, kBegan, 30, 40);
    Touch(1, kEnded, 30, 40);
    InputFrame();
    // The move carries no "down", since the button is up again by the end of the intake. Both
    // queued touches still arrive, one entry each, in the order they were queued.
    EXPECT_EQ((std::vector<std::string>{"c.down 30,40", "c.up 30,40 over", "c.move 30,40 over", "c.touch 1 phase0",
                                        "c.touch 1 phase2"}),
              Take());
    InputFrame();
    EXPECT_TRUE(Take().empty());
    // A press held over a frame is seen as before: down in one frame, up in the next.
    Touch(1, kBegan, 30, 40);
    InputFrame();
    Touch(1, kEnded, 30, 40);
    InputFrame();
    // No move entries this time: the pointer already rests at 30,40 from the tap above.
    EXPECT_EQ((std::vector<std::string>{"c.down 30,40", "c.touch 1 phase0", "c.up 30,40 over", "c.touch 1 phase2"}),
              Take());
}

TEST_F(InputDispatchTest, DisabledHandlingConsumesThePressButNotTheRelease)
{
    input->EnableInputOnAllScopes();
    Add("c");
    InputFrame();
    input->DisableInputHandling();
    Touch(1, kBegan, 30, 40);
    InputFrame();
    // The press is used up while handling is off and is not replayed later, so after enabling the
    // component hears an up without ever having heard the down. Code that pairs the two must allow
    // for that.
    EXPECT_TRUE(Take().empty());
    input->EnableInputHandling();
    Touch(1, kEnded, 30, 40);
    InputFrame();
    EXPECT_EQ((std::vector<std::string>{"c.up 30,40 over", "c.touch 1 phase2"}), Take());
}

TEST_F(InputDispatchTest, SeventeenthTouchDropsTheOldestAndCancelsItsPress)
{
    input->EnableInputOnAllScopes();
    Add("c");
    InputFrame();
    // Ids 100 to 115 make 16 touches, which fills the active list. Each x equals its id, so the
    // positions differ.
    for (int id = 100; id < 116; ++id)
    {
        Touch(id, kBegan, static_cast<float>(id), 5);
    }
    InputFrame();
    Take();
    const auto& wrapper = Engine::Input::IInputManager::Get().GetImplementation()->GetWrapper();
    ASSERT_EQ(16, wrapper.GetActiveTouches().GetSize());
    Touch(200, kBegan, 300, 5);
    InputFrame();
    const std::vector<std::string> frame = Take();
    ASSERT_FALSE(frame.empty());
    // Id 100 was at index 0, the touch that drives the mouse, so dropping it releases the button
    // as well, at -1,-1 and ahead of the frame's other entries.
    EXPECT_EQ("c.up -1,-1 out", frame.front());
    EXPECT_NE(std::find(frame.begin(), frame.end(), "c.touch 100 phase3"), frame.end());
    EXPECT_EQ(16, wrapper.GetActiveTouches().GetSize());
    // The remaining touches move down one place: 101 goes from index 1 to 0, and the new 200 takes
    // index 15.
    EXPECT_EQ(101, wrapper.GetActiveTouches()[0].id);
    EXPECT_EQ(200, wrapper.GetActiveTouches()[15].id);
}

TEST_F(InputDispatchTest, KeysBecomeButtonAndKeyMessages)
{
    input->EnableInputOnAllScopes();
    CRecordingInput* c = Add("c");
    InputFrame();
    CKeyReceiver keys;
    IMessageManager manager = c->GetOwnerEntity().GetMessageManager();
    manager.RegisterHandler<CKeyReceiver, Messages::BackButtonPressed>(&keys, &CKeyReceiver::OnBack);
    manager.RegisterHandler<CKeyReceiver, Messages::BackButtonReleased>(&keys, &CKeyReceiver::OnBackUp);
    manager.RegisterHandler<CKeyReceiver, Messages::MenuButtonReleased>(&keys, &CKeyReceiver::OnMenuUp);
    manager.RegisterHandler<CKeyReceiver, Messages::KeyPressed>(&keys, &CKeyReceiver::OnKey);
    // Traced in order: 0xFF01 pressed gives back pressed, 14 released gives back released, 15
    // released gives menu released, and 7 comes through as an ordinary key. The exact match also
    // shows that 0xFF01 does not arrive a second time as "key 65281".
    system.keyboard->queue = {{0xFF01, true}, {14, false}, {15, false}, {7, true}};
    InputFrame();
    EXPECT_EQ((std::vector<std::string>{"back pressed", "back released", "menu released", "key 7"}),
              keys.log);
    manager.UnregisterHandler<CKeyReceiver, Messages::BackButtonPressed>(&keys, &CKeyReceiver::OnBack);
    manager.UnregisterHandler<CKeyReceiver, Messages::BackButtonReleased>(&keys, &CKeyReceiver::OnBackUp);
    manager.UnregisterHandler<CKeyReceiver, Messages::MenuButtonReleased>(&keys, &CKeyReceiver::OnMenuUp);
    manager.UnregisterHandler<CKeyReceiver, Messages::KeyPressed>(&keys, &CKeyReceiver::OnKey);
}

TEST_F(InputDispatchTest, DisablingByMessageTakesTheComponentOut)
{
    input->EnableInputOnAllScopes();
    CRecordingInput* c = Add("c");
    InputFrame();
    c->GetOwnerEntity().GetMessageManager().EmitMessage(0, Messages::LogicDisableInput{});
    // The message takes effect when a frame processes it, so a frame has to pass between emitting
    // it and queueing the touch.
    InputFrame();
    Touch(1, kBegan, 1, 1);
    InputFrame();
    EXPECT_TRUE(Take().empty());
    c->GetOwnerEntity().GetMessageManager().EmitMessage(0, Messages::LogicEnableInput{});
    InputFrame();
    Touch(1, kMoved, 2, 1);
    InputFrame();
    // The finger went down while the component was disabled. Once enabled, it joins in the middle
    // of the press and hears a move with "down", not a press.
    EXPECT_EQ("c.move 2,1 down over", Take().front());
}

// Touch intake: phases, previous and start positions, and the mouse from index 0.
TEST_F(InputDispatchTest, TouchIntakeTracksPhasesAndPositions)
{
    Touch(7, kBegan, 10.7f, 20.2f);
    Touch(7, 9, 15, 25); // a phase the engine does not know counts as moved
    Touch(8, kBegan, 50, 60);
    Engine::Input::IInputManager manager = Engine::Input::IInputManager::Get();
    manager.Update(0.0f);
    const auto& touches = manager.GetTouchState();
    // The state holds one entry per event, not per finger: two for id 7 and one for id 8.
    ASSERT_EQ(3u, touches.size());
    EXPECT_EQ(TouchData::EPhase_Moved, touches[1].phase);
    // Entry 1 takes both positions from the began event in entry 0, with the fraction kept; the
    // mouse position below is whole numbers.
    EXPECT_EQ(10.7f, touches[1].previousPosition.x);
    EXPECT_EQ(10.7f, touches[1].startPosition.x);
    EXPECT_EQ(15, manager.GetMousePosition().x) << "index 0 drives the mouse";
    EXPECT_TRUE(manager.IsMouseButtonDown(0));
    EXPECT_TRUE(manager.IsMouseButtonDown(1));
    // Button numbers are indices into the active touches, not touch ids, so the finger with id 8
    // answers to button 1.
    EXPECT_FALSE(manager.IsMouseButtonDown(8));
    Touch(7, kCancelled, 15, 25);
    manager.Update(0.0f);
    EXPECT_EQ(TouchData::EPhase_Cancelled, manager.GetTouchState().back().phase);
    // Button 0 goes up with the touch that drove it, although touch 8 has not ended.
    EXPECT_FALSE(manager.IsMouseButtonDown(0));
    manager.ClearTouchState();
}

// A host with a mouse: presses become touches; key 56 adds a mirrored second finger.
TEST(InputMouseIntake, MousePressesAreSynthesisedTouches)
{
    CInputSystem system; // outlives the manager, which hands its devices back
    Engine::Input::ZelvaneWrapper::ZVInputManager manager;
    // The two sizes differ on purpose of the check below: mirroring uses the second one, 1000 by
    // 700.
    manager.Initialise(&system, Math::CVector2i(1024, 768), Math::CVector2i(1000, 700), nullptr);
    system.keyboard->held.insert(56);
    manager.OnMouseDown(100, 200, 0);
    ASSERT_EQ(2u, manager.GetTouchState().size());
    EXPECT_EQ(1, manager.GetTouchState()[0].id);
    // The mirrored finger comes first in the list: 1000 - 100 = 900 across and 700 - 200 = 500
    // down. After the move to 110 it is at 1000 - 110 = 890, in entry 2.
    EXPECT_EQ(900.0f, manager.GetTouchState()[0].position.x);
    EXPECT_EQ(500.0f, manager.GetTouchState()[0].position.y);
    manager.OnMouseMoved(0, 0, 110, 200);
    EXPECT_EQ(890.0f, manager.GetTouchState()[2].position.x);
    manager.OnMouseUp(110, 200, 0);
    EXPECT_EQ(TouchData::EPhase_Ended, manager.GetTouchState().back().phase);
    EXPECT_EQ(0, manager.GetActiveTouches().GetSize());
    manager.OnMouseDown(1, 1, 8); // beyond the buttons: ignored
    // Down, move and up added two entries each, one per finger, and nothing cleared the list in
    // between; the ignored button added none.
    EXPECT_EQ(6u, manager.GetTouchState().size());
    EXPECT_FALSE(manager.IsMouseButtonDown(8));
}

TEST(InputEndToEnd, ApplicationCreatesAndReleasesTheInputSystems)
{
    FrameTest::HostDriver host(false);
    host.Start();
    host.Ticks(3);
    EXPECT_TRUE(Engine::Input::IInputManager::Get().IsAlive());
    ASSERT_NE(nullptr, InputComponentManager::Get());
    host.Finish();
    // The component manager is reached by pointer, so its absence reads as null, while the input
    // manager is reached through a handle that has to be asked whether it is alive.
    EXPECT_EQ(nullptr, InputComponentManager::Get());
    EXPECT_FALSE(Engine::Input::IInputManager::Get().IsAlive());
}
