/*
 * Tests the event stream through SDL's real queue and the frame clock against real time. Scripted
 * events are pushed first, then one Pump drains them into a recorder that writes each callback as
 * a line of text, and the whole list is compared, which checks kind, order and content together.
 * Each event test starts and shuts down the queue itself. No test opens a window.
 */
#include "platform/CHostEvents.h"

#include <gtest/gtest.h>

#include <chrono>

#include <string>
#include <vector>

namespace
{
// Keeps callbacks as text, such as "touch 0 1 10,20" for phase, id and position. Timestamps are
// left out because they differ from run to run.
struct Recorder : IHostEventListener
{
    void OnHostTouch(const SHostTouch& touch) override
    {
        events.push_back("touch " + std::to_string(touch.phase) + " " + std::to_string(touch.id) + " " +
                         std::to_string(static_cast<int>(touch.x)) + "," + std::to_string(static_cast<int>(touch.y)));
    }
    void OnHostLifecycle(EHostLifecycle event) override
    {
        events.push_back("lifecycle " + std::to_string(static_cast<int>(event)));
    }
    void OnHostResize() override { events.push_back("resize"); }
    // Building a string copies the text, which is valid only during the call.
    void OnHostText(const char* text) override { events.push_back(std::string("text ") + text); }
    void OnHostTextKey(EHostTextKey key) override { events.push_back("key " + std::to_string(static_cast<int>(key))); }

    std::vector<std::string> events;
};
} // namespace

TEST(CHostEvents, MapsMouseAndLifecycleEventsInOrderAndStopsAtQuit)
{
    ASSERT_TRUE(CHostEvents::Init());
    Recorder recorder;
    // Nothing reaches the recorder until Pump runs, so the queue alone must keep the order of
    // these pushes.
    ASSERT_TRUE(CHostEvents::PushMouseButton(true, 10, 20));
    ASSERT_TRUE(CHostEvents::PushMouseMotion(12, 22));
    ASSERT_TRUE(CHostEvents::PushMouseButton(false, 12, 22));
    ASSERT_TRUE(CHostEvents::PushFocus(false));
    ASSERT_TRUE(CHostEvents::PushMinimised(true));
    ASSERT_TRUE(CHostEvents::PushMinimised(false));
    ASSERT_TRUE(CHostEvents::PushFocus(true));
    ASSERT_TRUE(CHostEvents::PushLowMemory());
    EXPECT_TRUE(CHostEvents::Pump(recorder));
    const int mouse = CHostEvents::kMouseTouchId;
    // The lifecycle numbers are taken from the enum, so reordering it does not break the
    // comparison.
    EXPECT_EQ(recorder.events,
              (std::vector<std::string>{"touch 0 " + std::to_string(mouse) + " 10,20",
                                        "touch 1 " + std::to_string(mouse) + " 12,22",
                                        "touch 3 " + std::to_string(mouse) + " 12,22",
                                        "lifecycle " + std::to_string(static_cast<int>(EHostLifecycle::WillResignActive)),
                                        "lifecycle " + std::to_string(static_cast<int>(EHostLifecycle::DidEnterBackground)),
                                        "lifecycle " + std::to_string(static_cast<int>(EHostLifecycle::WillEnterForeground)),
                                        "lifecycle " + std::to_string(static_cast<int>(EHostLifecycle::DidBecomeActive)),
                                        "lifecycle " + std::to_string(static_cast<int>(EHostLifecycle::MemoryWarning))}));

    recorder.events.clear();
    // Pumped apart from the rest, so that the false result can come only from the quit.
    ASSERT_TRUE(CHostEvents::PushQuit());
    EXPECT_FALSE(CHostEvents::Pump(recorder));
    EXPECT_EQ(recorder.events,
              (std::vector<std::string>{"lifecycle " + std::to_string(static_cast<int>(EHostLifecycle::WillTerminate))}));
    CHostEvents::Shutdown();
}

TEST(CHostEvents, ScriptedTypingArrivesOnlyWhileTextInputIsOnInWholeCharacters)
{
    ASSERT_TRUE(CHostEvents::Init());
    Recorder recorder;
    // Makes the starting state certain, whatever SDL's default is.
    CHostEvents::StopTextInput();
    EXPECT_FALSE(CHostEvents::PushText("lost"));
    // The key may well be queued, unlike the text before it; Pump is what drops it. Its result is
    // therefore not checked.
    CHostEvents::PushTextKey(EHostTextKey::Backspace);
    EXPECT_TRUE(CHostEvents::Pump(recorder));
    EXPECT_TRUE(recorder.events.empty());

    CHostEvents::StartTextInput();
    // 30 three-byte characters: an event holds 31 bytes, so ten characters each, none cut.
    std::string long_text;
    for (int i = 0; i < 30; ++i)
    {
        // One leading byte and two continuation bytes, so the text is 90 bytes and splits into
        // three events of 30.
        long_text += "\xE2\x82\xAC";
    }
    // Three bytes in two characters, so one event carries it whole.
    ASSERT_TRUE(CHostEvents::PushText("a\xC3\xA9"));
    ASSERT_TRUE(CHostEvents::PushText(long_text.c_str()));
    ASSERT_TRUE(CHostEvents::PushTextKey(EHostTextKey::Backspace));
    ASSERT_TRUE(CHostEvents::PushTextKey(EHostTextKey::Return));
    ASSERT_TRUE(CHostEvents::PushTextKey(EHostTextKey::Dismiss));
    EXPECT_TRUE(CHostEvents::Pump(recorder));
    std::string ten;
    for (int i = 0; i < 10; ++i)
    {
        ten += "\xE2\x82\xAC";
    }
    // The key numbers follow the enum's order: Backspace 0, Return 1, Dismiss 2.
    EXPECT_EQ(recorder.events, (std::vector<std::string>{"text a\xC3\xA9", "text " + ten, "text " + ten, "text " + ten,
                                                         "key 0", "key 1", "key 2"}));
    // Text input is still on here, so it is the null alone that is refused.
    EXPECT_FALSE(CHostEvents::PushText(nullptr));
    CHostEvents::StopTextInput();
    CHostEvents::Shutdown();
}

// Covers both treatments of a bad interval: the constructor raises 0 to 1, SetInterval leaves the
// 2 in place.
TEST(CHostFrameClock, IntervalIsAtLeastOneRefreshAndPacesFrames)
{
    CHostFrameClock clock(0);
    EXPECT_EQ(clock.GetInterval(), 1);
    clock.SetInterval(2);
    clock.SetInterval(0); // ignored
    EXPECT_EQ(clock.GetInterval(), 2);
    EXPECT_DOUBLE_EQ(clock.GetPeriod(), 2.0 / 60.0);
    EXPECT_FALSE(clock.EnableVsync()); // no window
}

// Without vertical sync the clock sleeps each frame to the next period; a driver that accepted
// vsync and swaps at once is found out within a second and paced the same way.
TEST(CHostFrameClock, FramesWithNothingToWaitForStillWaitForTheNextRefresh)
{
    using Clock = std::chrono::steady_clock;
    for (const bool claimedVsync : {false, true})
    {
        SCOPED_TRACE(claimedVsync ? "vsync accepted, swaps at once" : "no vsync");
        CHostFrameClock clock(1);
        if (claimedVsync)
        {
            // There is no window, so EnableVsync would refuse; nothing swaps here, which is just
            // what a driver that does not wait looks like.
            clock.AssumeVsync();
        }
        const auto start = Clock::now();
        constexpr int kFrames = 60;
        for (int i = 0; i < kFrames; ++i)
        {
            clock.WaitForNextFrame(); // a frame that took no time at all
        }
        const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
        // In the vsync round the 31st call finds a mean frame time near zero and hands pacing to
        // the clock.
        EXPECT_FALSE(clock.IsVsyncPacing());
        // Paced from the first frame, or from the 31st once the swaps were found not to wait.
        const int paced = claimedVsync ? kFrames - 32 : kFrames - 1;
        // Without vsync the first call sets the schedule and the other 59 sleep: at least 59 / 60
        // * 0.95, about 0.93 s. With it, calls 32 to 60 sleep, and 28 periods are asked for, about
        // 0.44 s. There is no upper bound, since a busy machine can only make it longer.
        EXPECT_GE(seconds, paced * clock.GetPeriod() * 0.95) << seconds;
    }
}
