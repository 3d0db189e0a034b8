/*
 * Runs the whole shell offscreen through CShellMain::Run and checks what the hosted game saw. The
 * script sits in beforePass, which Run calls with the number of finished frames before it pumps
 * the host's events, so an event pushed there can be handled in the same pass. The game's event
 * list and frame counter are shared and therefore cleared first.
 */
#include "ShellTestSupport.h"

#include "core/CShellMain.h"
#include "platform/CHostEvents.h"
#include "platform/CHostRunLoop.h"
#include "platform/CPlatformFolders.h"
#include "testsupport/CTempFolder.h"

#include <gtest/gtest.h>

#include <cstdlib>

using namespace ShellTest;

namespace
{
// The hosted application opens the sound output; tests use OpenAL's silent driver.
const bool kNullDriver = (setenv("ALSOFT_DRIVERS", "null", 1), true);
} // namespace

TEST(CShellMain, HostsTheApplicationFor120FramesWithScriptedEventsAndTearsDown)
{
    TestSupport::CTempFolder folder("shell");
    CPlatformFolders::SetHomeFolder((folder.Path() + "home").c_str());
    CPlatformFolders::SetCacheFolder((folder.Path() + "cache").c_str());
    GameEvents().clear();
    GameFrames() = 0;

    FakeDeviceHost device;
    CShellMain::SOptions options;
    options.offscreen = true;
    options.deviceHost = &device;
    // Work posted to the host's run loop (page loads, reachability answers) runs while the shell runs.
    int runLoopTurns = 0;
    int source = CHostRunLoop::Main().AddSource([&] { ++runLoopTurns; });
    bool lostFocus = false;
    bool regained = false;
    int lastFrames = 0;
    options.beforePass = [&](int frames)
    {
        lastFrames = frames;
        if (frames == 10)
        {
            CHostEvents::PushMouseButton(true, 100, 200);
        }
        else if (frames == 11)
        {
            CHostEvents::PushMouseButton(false, 100, 200); // the tap ends on the next frame
        }
        else if (frames == 40 && !lostFocus)
        {
            // Losing focus stops the frames, so the next pass comes with 40 again and the two
            // flags move the script on. Without the focus coming back, the count would never reach
            // 120.
            lostFocus = CHostEvents::PushFocus(false);
        }
        else if (frames == 40 && !regained)
        {
            regained = CHostEvents::PushFocus(true); // no frame runs in between
        }
        else if (frames == 120)
        {
            CHostEvents::PushQuit();
        }
    };
    EXPECT_EQ(CShellMain::Run(options), 0);
    CHostRunLoop::Main().RemoveSource(source);

    // The run loop turns on passes without a frame too, hence at least 120 and not exactly.
    EXPECT_GE(runLoopTurns, 120);
    EXPECT_EQ(lastFrames, 120);
    EXPECT_TRUE(lostFocus && regained);
    EXPECT_GT(GameFrames(), 100);
    EXPECT_EQ(GameEvents(), (std::vector<std::string>{"touch began 1", "touch ended 1", "lost focus", "got focus",
                                                      "will terminate", "destroy"}));
    EXPECT_EQ(CIosAppContainer::GetInstance(), nullptr);
    CPlatformFolders::ResetToDefaults();
}
