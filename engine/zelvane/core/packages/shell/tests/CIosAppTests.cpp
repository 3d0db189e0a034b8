/*
 * Drives a CIosApp as the platform would and checks what reaches the hosted application.
 * HostFixture supplies the host, and the application and its context log their calls to the shared
 * Calls() list, so a test can compare both which calls were made and their order. The supported
 * mask and the target rate are shared as well and outlive a fixture: tests set them before
 * building one and put them back at the end, or later tests would run with the wrong values.
 */
#include "ShellTestSupport.h"

#include "core/CLogCapture.h"

#include <gtest/gtest.h>

using namespace ShellTest;

namespace
{
// Matches the whole message, so a line that merely contains the text is not counted.
size_t CountLines(const CLogCapture& log, const std::string& message)
{
    size_t count = 0;
    for (const CLogCapture::SLine& line : log.Lines())
    {
        count += line.message == message ? 1 : 0;
    }
    return count;
}

// Copies the calls logged from index first onwards. A test notes Calls().size() before a step and
// then sees that step's calls alone; first must not be larger than the list, or the range is
// invalid.
std::vector<std::string> CallsFrom(size_t first)
{
    return std::vector<std::string>(Calls().begin() + static_cast<long>(first), Calls().end());
}
} // namespace

TEST(CIosApp, InitsOnTheFirstFrameWithSizeAndOrientationThenUpdatesAndRendersInTheSameTick)
{
    HostFixture fixture;
    CIosApp& host = *fixture.host;
    host.OnSystemEvent(ESystemEvent_LowMemory); // before init: dropped
    host.OnSystemEvent(ESystemEvent_LostFocus);
    host.GameLoop();                            // neither size nor orientation
    host.ResizeFromLayer(nullptr);
    host.GameLoop(); // size only
    host.SetOrientation(EScreenRotation_180); // not supported: ignored
    host.GameLoop();
    host.SetOrientation(static_cast<EScreenRotation>(0)); // no rotation at all: ignored
    host.GameLoop();
    EXPECT_FALSE(host.IsInitialised());
    host.SetOrientation(EScreenRotation_90); // stored, no UpdateOrientation before init
    // Only SetupPlatform is in the list by now, so before is 1 and the first full frame takes the
    // indexes 1 to 4.
    const size_t before = Calls().size();
    host.GameLoop();
    EXPECT_EQ(CallsFrom(before), (std::vector<std::string>{"Init 1024x768 r2", "Update", "Render", "Present"}));
    // Compared from its start, the list also shows that the two early events and the four ticks
    // without size or orientation left nothing behind, not even later.
    EXPECT_EQ(Calls(), (std::vector<std::string>{"SetupPlatform", "Init 1024x768 r2", "Update", "Render", "Present"}));

    // Running: size, orientation and events now reach the application.
    host.ResizeFromLayer(nullptr);
    host.SetOrientation(EScreenRotation_270);
    // Rotation 0 is not supported here, so only the 270 before it appears in the list below.
    host.SetOrientation(EScreenRotation_0);
    host.OnSystemEvent(ESystemEvent_GotFocus);
    host.GameLoop();
    // Skips the four calls of the first frame. Size, orientation and event keep the order in which
    // they were sent, and all come before the next Update.
    EXPECT_EQ(CallsFrom(before + 4), (std::vector<std::string>{"UpdateScreenSize 1024", "UpdateOrientation 8",
                                                              "Event 1", "Update", "Render", "Present"}));
}

TEST(CIosApp, DeltaIsNeverNegativeAndTheTotalOnlyGrows)
{
    HostFixture fixture;
    CIosApp& host = *fixture.host;
    host.ResizeFromLayer(nullptr);
    host.SetOrientation(EScreenRotation_90);
    const auto& app = static_cast<LoggingApp&>(*host.GetApp());

    struct Step
    {
        double clock;
        float delta;
        double total;
    };
    // Clock, expected delta, expected total. When the clock falls from 0.5 to 0.4, the delta is 0
    // and the total stays at 0.5. The next delta is measured from 0.4, not from the highest
    // reading: 0.45 - 0.4 = 0.05, which makes the total 0.55.
    const Step steps[] = {{0.25, 0.25f, 0.25}, {0.5, 0.25f, 0.5}, {0.4, 0.0f, 0.5}, {0.45, 0.05f, 0.55}};
    for (const Step& step : steps)
    {
        ClockNow() = step.clock;
        host.GameLoop();
        EXPECT_FLOAT_EQ(app.lastTimer.delta, step.delta) << step.clock;
        EXPECT_NEAR(app.lastTimer.total, step.total, 1e-6) << step.clock;
        EXPECT_FALSE(app.lastTimer.paused);
    }
}

TEST(CIosApp, TouchQueueHolds128AndDropsTheRestWithALogLine)
{
    HostFixture fixture;
    CIosApp& host = *fixture.host;
    CLogCapture log;
    // One touch more than fits: ids 0 to 127 are queued, and id 128 is dropped with one log line.
    for (int i = 0; i < CIosApp::kMaxTouchEvents + 1; ++i)
    {
        Engine::Input::TouchData touch;
        touch.id = i;
        host.OnTouch(touch);
    }
    EXPECT_EQ(CountLines(log, "MAX_TOUCH_EVENTS"), 1u);

    // A partial drain leaves the queue full: a new touch is still dropped.
    EXPECT_EQ(host.PollEvents()->id, 0);
    host.OnTouch(Engine::Input::TouchData());
    EXPECT_EQ(CountLines(log, "MAX_TOUCH_EVENTS"), 2u);

    // Id 0 has been polled already, so counting starts at 1. The count is also the id expected
    // next, which checks the order, and it ends at 128 because neither dropped touch was kept.
    int drained = 1;
    while (const Engine::Input::TouchData* touch = host.PollEvents())
    {
        EXPECT_EQ(touch->id, drained);
        ++drained;
    }
    EXPECT_EQ(drained, CIosApp::kMaxTouchEvents);

    // After the full drain the next touch goes to the first slot.
    Engine::Input::TouchData next;
    next.id = 500;
    host.OnTouch(next);
    const Engine::Input::TouchData* first = host.PollEvents();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->id, 500);
    // Nothing of the earlier 128 comes up again behind the new touch.
    EXPECT_EQ(host.PollEvents(), nullptr);
}

TEST(CIosApp, OrientationAnswersFollowTheSupportedMask)
{
    struct Case
    {
        int mask;
        int first;
        bool portrait;
        bool landscapeBoth;
    };
    // The first supported orientation is looked for from 0 upwards: the full mask gives 0, 90 with
    // 270 gives 90, and an empty mask gives 0, which is no rotation at all.
    const Case cases[] = {
        {EScreenRotation_90 | EScreenRotation_270, EScreenRotation_90, false, true},
        {EScreenRotation_270, EScreenRotation_270, false, false},
        {EScreenRotation_All, EScreenRotation_0, true, true},
        {0, 0, false, false},
    };
    for (const Case& c : cases)
    {
        SupportedMask() = c.mask;
        HostFixture fixture;
        const CIosApp& host = *fixture.host;
        EXPECT_EQ(static_cast<int>(host.GetFirstSupportedOrientation()), c.first) << c.mask;
        EXPECT_EQ(host.IsOrientationSupported(EScreenRotation_0), c.portrait) << c.mask;
        // Asking for two rotations at once is answered yes only when both are in the mask, so 270
        // alone is not enough.
        EXPECT_EQ(host.IsOrientationSupported(static_cast<EScreenRotation>(EScreenRotation_90 | EScreenRotation_270)),
                  c.landscapeBoth)
            << c.mask;
    }
    SupportedMask() = EScreenRotation_90 | EScreenRotation_270;
}

TEST(CIosApp, ViewControllerOrientationAnswers)
{
    EXPECT_EQ(SupportedInterfaceOrientations(nullptr), 30);
    EXPECT_FALSE(ShouldAutorotateToInterfaceOrientation(nullptr, 3));
    struct Case
    {
        int mask;
        int interfaceMask;
    };
    // The answer adds up platform bits: 2 for rotation 0, 16 for 90 and 8 for 270, so these three
    // give 26. Rotation 180 adds nothing to 90, which stays at 16. An empty mask gives 30, the
    // same as the full mask and as no host.
    const Case cases[] = {
        {EScreenRotation_90 | EScreenRotation_270, 24},
        {EScreenRotation_All, 30},
        {EScreenRotation_0 | EScreenRotation_90 | EScreenRotation_270, 26},
        {EScreenRotation_270, 8},
        {EScreenRotation_90 | EScreenRotation_180, 16},
        {0, 30},
    };
    for (const Case& c : cases)
    {
        SupportedMask() = c.mask;
        HostFixture fixture;
        EXPECT_EQ(SupportedInterfaceOrientations(fixture.host), c.interfaceMask) << c.mask;
    }
    SupportedMask() = EScreenRotation_90 | EScreenRotation_270;

    // Landscape only: platform orientations 3 and 4 are taken, portrait ones and face up (5) not.
    HostFixture fixture;
    for (const auto& [orientation, taken] : {std::pair{1, false}, std::pair{2, false}, std::pair{3, true},
                                             std::pair{4, true}, std::pair{5, false}, std::pair{0, false}})
    {
        EXPECT_EQ(ShouldAutorotateToInterfaceOrientation(fixture.host, orientation), taken) << orientation;
    }
    // Platform orientation 3 becomes rotation 270 and 4 becomes 90. An orientation that is refused
    // or ignored leaves the last one in place, so 270 must survive the 2 and the 6 below.
    OnDeviceOrientationChanged(*fixture.host, 3);
    EXPECT_EQ(fixture.host->GetOrientation(), EScreenRotation_270);
    OnDeviceOrientationChanged(*fixture.host, 2); // upside down: not supported
    OnDeviceOrientationChanged(*fixture.host, 6); // face down: ignored
    EXPECT_EQ(fixture.host->GetOrientation(), EScreenRotation_270);
    OnDeviceOrientationChanged(*fixture.host, 4);
    EXPECT_EQ(fixture.host->GetOrientation(), EScreenRotation_90);
}

TEST(CIosApp, FrameIntervalIsTwoRefreshesAtThirtyFramesOrLess)
{
    // The limit includes 30 itself, and 31 already gets every refresh. On a 60 Hz display, an
    // interval of 2 means 30 frames a second.
    for (const auto& [rate, interval] : {std::pair{30, 2}, std::pair{24, 2}, std::pair{60, 1}, std::pair{31, 1}})
    {
        TargetRate() = rate;
        HostFixture fixture;
        EXPECT_EQ(fixture.host->GetTargetFPS(), rate);
        EXPECT_EQ(fixture.host->GetFrameInterval(), interval) << rate;
    }
    TargetRate() = 60;
}

TEST(CIosApp, TeardownReleasesTheApplicationThenTheContext)
{
    {
        HostFixture fixture;
        EXPECT_EQ(CIosAppContainer::GetInstance(), fixture.host);
        EXPECT_EQ(CIosAppContainer::CreateInstance(), fixture.host); // one host
        // Drops the set-up calls, so the list below holds the teardown alone.
        Calls().clear();
    }
    EXPECT_EQ(CIosAppContainer::GetInstance(), nullptr);
    // The order matters: GL objects can only be deleted while their context exists, so the
    // application has to go first.
    EXPECT_EQ(Calls(), (std::vector<std::string>{"Release", "context.Deinit"}));
}
