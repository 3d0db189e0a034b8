/*
 * Drives a whole application through a host, one frame at a time, and checks it mainly by the log
 * of calls that its systems and the game leave behind. The usual path is to set up the host, call
 * Start, tick past the start-up frames, clear the log, act, and compare the entries. Since
 * everything writes to one shared log, the place where it is cleared decides what a check covers.
 * Direct calls appear in it at once, while messages reach a listener only when a later frame
 * delivers them.
 */
#include "Common/Config.h"
#include "Common/NumberFormat.h"
#include "FrameTestHost.h"
#include "core/AppDelegate.h"
#include "Framework/Messages/SystemMessages.h"
#include "core/COglContext.h"
#include "testsupport/GLTestContext.h"

#include <gtest/gtest.h>

namespace
{
using namespace FrameTest;
using Engine::Common::Singleton;
using Engine::Framework::Messages::SystemExit;
using Engine::Framework::Messages::SystemScreenSizeChange;

// Receives the messages the application announces.
struct Listener
{
    std::vector<std::string> received;
    // Runs parallel to received: the same index gives the sender of that message.
    std::vector<unsigned long> senders;
    // Holds just the latest size message, so a test must read it before another one arrives.
    SystemScreenSizeChange lastSize;

    // Handlers are registered with this object's address, so the listener has to stay in place
    // while messages are being delivered.
    void Register(IMessageManager manager)
    {
        manager.RegisterHandler<Listener, Engine::Framework::Messages::SystemLostFocus>(this,
                                                                                        &Listener::OnLost);
        manager.RegisterHandler<Listener, Engine::Framework::Messages::SystemGotFocus>(this,
                                                                                       &Listener::OnGot);
        manager.RegisterHandler<Listener, Engine::Framework::Messages::SystemWillTerminate>(
            this, &Listener::OnTerminate);
        manager.RegisterHandler<Listener, Engine::Framework::Messages::SystemSuspend>(this,
                                                                                      &Listener::OnSuspend);
        manager.RegisterHandler<Listener, Engine::Framework::Messages::SystemResume>(this,
                                                                                     &Listener::OnResume);
        manager.RegisterHandler<Listener, Engine::Framework::Messages::SystemRecreateContext>(
            this, &Listener::OnRecreate);
        manager.RegisterHandler<Listener, Engine::Framework::Messages::SystemLowMemoryWarning>(
            this, &Listener::OnLow);
        manager.RegisterHandler<Listener, SystemScreenSizeChange>(this, &Listener::OnSize);
    }
    void Note(unsigned long sender, const char* name)
    {
        received.emplace_back(name);
        senders.push_back(sender);
    }
    void OnLost(unsigned long s, const Engine::Framework::Messages::SystemLostFocus&)
    {
        Note(s, "LostFocus");
    }
    void OnGot(unsigned long s, const Engine::Framework::Messages::SystemGotFocus&) { Note(s, "GotFocus"); }
    void OnTerminate(unsigned long s, const Engine::Framework::Messages::SystemWillTerminate&)
    {
        Note(s, "WillTerminate");
    }
    void OnSuspend(unsigned long s, const Engine::Framework::Messages::SystemSuspend&) { Note(s, "Suspend"); }
    void OnResume(unsigned long s, const Engine::Framework::Messages::SystemResume&) { Note(s, "Resume"); }
    void OnRecreate(unsigned long s, const Engine::Framework::Messages::SystemRecreateContext&)
    {
        Note(s, "RecreateContext");
    }
    void OnLow(unsigned long s, const Engine::Framework::Messages::SystemLowMemoryWarning&)
    {
        Note(s, "LowMemory");
    }
    void OnSize(unsigned long s, const SystemScreenSizeChange& message)
    {
        lastSize = message;
        Note(s, "ScreenSizeChange");
    }
};

// Keeps re-emitting itself so that the message loop never runs dry.
struct Echo
{
};
struct EchoHandler
{
    // Must be set before the first Echo is delivered, because the handler emits through it.
    IMessageManager manager;
    int calls = 0;
    void OnEcho(unsigned long, const Echo&)
    {
        ++calls;
        manager.EmitMessage(0, Echo());
    }
};

// Start only initialises graphics and lets the game inject its singletons. The first update brings
// up the systems and the boot scene, the second calls DoInit, and the third is the first to call
// DoUpdate.
TEST(ApplicationStartupTest, InitThenThreeStartupStepsOnePerUpdate)
{
    HostDriver host;
    host.Start();
    const Log& log = GetLog();
    EXPECT_EQ(log.entries,
              (std::vector<std::string>{"graphics.Init 200 2048 context locator",
                                        "game.DoInjectSingletons"}));

    GetLog().Clear();
    host.Tick();
    // Systems first, then the viewports and the boot scene, loaded at once; no game work yet.
    const std::vector<std::string> first = {
        "audio.Initialise sound/music.xml sound/sounds.xml 256",
        "input.Initialise 1024 1024 callback",
        "game.UpdateViewPorts",
        "scenes.Register LoadingScreenScene",
        "scenes.AddSceneToLoadingQueue LoadingScreenScene scope0 behaviour0",
        "scenes.ProcessLoadingRequests"};
    // Only the beginning of the log is compared, since the frame may record more after these
    // steps. The size is asserted first because the range below would otherwise run past the end.
    ASSERT_GE(log.entries.size(), first.size());
    EXPECT_EQ(std::vector<std::string>(log.entries.begin(), log.entries.begin() + first.size()), first);
    EXPECT_FALSE(log.Has("game.DoInit"));
    EXPECT_FALSE(log.Has("game.DoUpdate"));
    EXPECT_TRUE(Singleton<Engine::Content::ContentManager*>::IsAlive());

    GetLog().Clear();
    host.Tick();
    // The second update initialises the game and nothing is updated yet, so DoUpdate can rely on
    // DoInit having finished in an earlier frame.
    EXPECT_EQ(log.Count("game.DoInit"), 1);
    EXPECT_FALSE(log.Has("game.DoUpdate"));
    EXPECT_FALSE(log.Has("scenes.Register LoadingScreenScene"));

    GetLog().Clear();
    host.Tick();
    EXPECT_EQ(log.Count("game.DoUpdate"), 1);
    EXPECT_FALSE(log.Has("game.DoInit"));

    GetLog().Clear();
    host.Ticks(3);
    // Three further frames give three updates and no second initialisation, which shows that the
    // start-up steps do not repeat.
    EXPECT_EQ(log.Count("game.DoUpdate"), 3);
    EXPECT_FALSE(log.Has("game.DoInit"));
    EXPECT_FALSE(log.Has("audio.Initialise sound/music.xml sound/sounds.xml 256"));
}

// The three start-up frames run whatever their delta; from the fourth frame on a long one is skipped.
TEST(ApplicationStartupTest, LongFramesAreSkippedFromTheFourthFrameOn)
{
    // Each pass uses 0.6 seconds, above the 0.5 second limit checked at the end. Frames 1 to 3
    // must do their work all the same, and frames 4 to 6 must leave out audio, scene loading and
    // scene updates.
    HostDriver host;
    host.Start();
    for (int frame = 1; frame <= 6; ++frame)
    {
        GetLog().Clear();
        // A new URL is queued for every frame, because each one is handed over once. Without it
        // the check below could not tell whether a skipped frame still delivers URLs.
        host.App().GetOpenUrlHandler().OnOpenUrl("app://frame");
        host.Tick(0.6f);
        const bool skipped = frame >= 4;
        EXPECT_EQ(GetLog().Has("scenes.Update"), !skipped) << "frame " << frame;
        EXPECT_EQ(GetLog().Has("audio.Update"), !skipped) << "frame " << frame;
        EXPECT_EQ(GetLog().Has("scenes.ProcessLoadingRequests"), !skipped) << "frame " << frame;
        // The URL still reaches the game and the frame still renders.
        EXPECT_TRUE(GetLog().Has("game.DoOnOpenUrl app://frame")) << "frame " << frame;
        EXPECT_TRUE(GetLog().Has("render.Render")) << "frame " << frame;
    }
    GetLog().Clear();
    host.Tick(0.5f); // exactly the limit is not too long
    EXPECT_TRUE(GetLog().Has("scenes.Update"));
}

TEST(ApplicationFrameTest, SystemsUpdateRunsInTheFixedOrder)
{
    HostDriver host;
    host.Start();
    // Uses up the three start-up frames, so the next one shows the regular order without any
    // initialisation calls.
    host.Ticks(3);
    GetLog().Clear();
    host.Tick();
    std::vector<std::string> order;
    for (const std::string& entry : GetLog().entries)
    {
        // Comparing rfind at position 0 with 0 is a test for a prefix. Entity entries repeat with
        // every pass of the message loop, so they are left out of the order and counted separately
        // below.
        if (entry.rfind("entities.", 0) != 0)
        {
            order.push_back(entry);
        }
    }
    EXPECT_EQ(
        order,
        (std::vector<std::string>{
            "audio.Update", "scenes.ProcessLoadingRequests", "scenes.Update", "audioComponents.DoPreUpdate",
            "inputComponents.DoPreUpdate", "logicComponents.DoPreUpdate", "physicsComponents.DoPreUpdate",
            "render.DoPreUpdate", "audioComponents.DoUpdate", "input.Update", "inputComponents.DoUpdate",
            "input.ClearKeysBuffer", "logicComponents.DoUpdate", "physicsComponents.DoUpdate",
            "render.DoUpdate", "game.DoUpdate", "debugMessages.Update", "render.Render", "game.DoRender"}));
    // An idle message loop makes exactly two passes.
    EXPECT_EQ(GetLog().Count("entities.ProcessNewEntities"), 2);
    // Both entity calls belong to the same pass, so their counts have to agree.
    EXPECT_EQ(GetLog().Count("entities.SendPendingMessages"), 2);
}

TEST(ApplicationFrameTest, MessageLoopRunsWhileThereIsWorkAndIsCappedAt64Passes)
{
    HostDriver host;
    host.Start();
    host.Ticks(3);

    // Makes the entity manager report work for three passes. The loop then runs four times,
    // against two for an idle one.
    host.App().entities->busyPasses = 3;
    GetLog().Clear();
    host.Tick();
    EXPECT_EQ(GetLog().Count("entities.ProcessNewEntities"), 4);

    // A handler that answers every delivery with a new message would keep the loop going forever.
    EchoHandler echo;
    echo.manager = host.App().GetMessageManager();
    echo.manager.RegisterHandler<EchoHandler, Echo>(&echo, &EchoHandler::OnEcho);
    // Sets the chain off: the handler answers this message with another, and so on in every pass.
    echo.manager.EmitMessage(0, Echo());
    GetLog().Clear();
    // The loop reports its forced stop on stderr, so the output is captured around this one frame
    // only.
    testing::internal::CaptureStderr();
    host.Tick();
    const std::string errors = testing::internal::GetCapturedStderr();
    // Reaching exactly the cap shows that the limit ended the loop and not a lack of messages.
    EXPECT_EQ(GetLog().Count("entities.ProcessNewEntities"), Application::kMaxMessageLoopPasses);
    EXPECT_NE(errors.find("message loop stopped after 64 passes"), std::string::npos);
    EXPECT_TRUE(GetLog().Has("game.DoUpdate")); // the frame goes on
    // The handler was registered by the address of a local that is destroyed before the host.
    // Unregistering it keeps the manager from calling into a dead object.
    echo.manager.UnregisterHandler<EchoHandler, Echo>(&echo, &EchoHandler::OnEcho);
}

TEST(ApplicationFrameTest, GLReloadTakesTenFramesAndHoldsSystemsAndRendering)
{
    HostDriver host;
    host.Start();
    host.Ticks(4);
    // The event only raises the reload flag. The work follows in the ticks below, one step per
    // frame.
    host.App().OnSystemEvent(ESystemEvent_RecreateContext);
    EXPECT_TRUE(host.App().IsReloadingGLContext());

    // One entry per frame, holding the calls that are special to that step. An empty list still
    // takes a frame, but its work does not appear in the log.
    const std::vector<std::vector<std::string>> steps = {
        {"graphics.ClearTextureCache"},
        {"graphics.DestroyTextures"},
        {"graphics.ReleaseShaders"},
        {}, // the application's own GL context lets go of its shaders and programs
        {"render.UpdateProjection 1024x768 1024x768", "game.UpdateViewPorts",
         "render.SetViewport debug y-20 1024", "debugMessages.SetLayer debug"},
        {}, // and makes them again
        {"proxy.Recreated", "graphics.ReloadShaderPrograms"},
        {"graphics.RecreateTextures"},
        {"graphics.ReloadTextureCache"},
        {"graphics.ReloadVolatileFonts", "proxy.Reloaded"},
    };
    for (size_t i = 0; i < steps.size(); ++i)
    {
        GetLog().Clear();
        host.Tick();
        // Every reload frame updates audio and invalidates the renderer cache before its step, and
        // updates the debug messages after it.
        std::vector<std::string> expected = {"audio.Update", "render.InvalidateRendererCache"};
        expected.insert(expected.end(), steps[i].begin(), steps[i].end());
        expected.push_back("debugMessages.Update");
        if (i + 1 == steps.size())
        {
            // The last step clears the flag, so this frame renders again.
            expected.insert(expected.end(), {"render.Render", "game.DoRender"});
        }
        // The whole log is compared, so this also proves that scenes, components and the game are
        // not updated and that nothing renders before the last step.
        EXPECT_EQ(GetLog().entries, expected) << "step " << i + 1;
    }
    EXPECT_FALSE(host.App().IsReloadingGLContext());
    GetLog().Clear();
    host.Tick();
    // The first frame after the reload runs the scene update again. The tenth reload frame had
    // already resumed rendering.
    EXPECT_TRUE(GetLog().Has("scenes.Update"));
    EXPECT_TRUE(GetLog().Has("render.Render"));
}

// The application makes its own view of the host's GL context; the reload lets go of the GL
// programs and makes them again.
TEST(ApplicationFrameTest, TheApplicationsGLContextRebuildsItsProgramsDuringTheReload)
{
    ZV_REQUIRE_GL();
    HostDriver host;
    host.Start();
    COglContext* context = host.App().GetOglContext();
    ASSERT_NE(context, nullptr);
    // The test owns this handle and deletes it at the end. The handle stays the same across the
    // reload while the program id behind it goes away and comes back.
    CShaderProgramHandle* program = context->CreateShaderProgramHandle();
    EXPECT_NE(context->GetProgramId(program), 0u);
    host.Ticks(4);
    host.App().OnSystemEvent(ESystemEvent_RecreateContext);
    // The ten reload frames are split into 4, 2 and 4, so that the id can be read right after the
    // release, right after the rebuild, and once everything is done.
    host.Ticks(4);
    // GL never uses 0 as the name of a program, so it stands for a handle without one.
    EXPECT_EQ(context->GetProgramId(program), 0u); // released in the fourth step
    host.Ticks(2);
    EXPECT_NE(context->GetProgramId(program), 0u); // made again in the sixth
    host.Ticks(4);
    EXPECT_FALSE(host.App().IsReloadingGLContext());
    context->DeleteShaderProgramHandle(program);
}

TEST(ApplicationFrameTest, GLReloadWithoutProxySkipsTheNotifications)
{
    HostDriver host;
    // Set before Start, so the application never gets to see a proxy.
    host.system.hasProxy = false;
    host.Start();
    host.Ticks(4);
    host.App().OnSystemEvent(ESystemEvent_RecreateContext);
    GetLog().Clear();
    // Covers all ten steps, including the seventh and the tenth, where the notifications would be
    // sent.
    host.Ticks(10);
    EXPECT_FALSE(GetLog().Has("proxy.Recreated"));
    EXPECT_FALSE(GetLog().Has("proxy.Reloaded"));
    // Shares the tenth step with the second notification, so this shows that a missing proxy drops
    // only the notification and not the rest of the step.
    EXPECT_TRUE(GetLog().Has("graphics.ReloadVolatileFonts"));
    EXPECT_FALSE(host.App().IsReloadingGLContext());
}

TEST(ApplicationEventsTest, EventsBecomeMessagesAndHooksOnlyAfterInit)
{
    {
        HostDriver early;
        // Created without the host's Start, so the application exists but has not been
        // initialised.
        IApp* app = IApp::Create(&early.system); // never initialised
        app->OnSystemEvent(ESystemEvent_LostFocus);
        app->OnSystemEvent(ESystemEvent_RecreateContext);
        EXPECT_TRUE(GetLog().entries.empty());
        // RecreateContext must not raise the flag this early either, as there is no GL state to
        // reload yet.
        EXPECT_FALSE(static_cast<Application*>(app)->IsReloadingGLContext());
        // The host did not create this application, so the test releases it itself, before the
        // second host starts its own.
        IApp::Release(app);
    }

    HostDriver host;
    host.Start();
    host.Ticks(4);
    Listener listener;
    listener.Register(host.App().GetMessageManager());

    // Each case pairs the calls expected during OnSystemEvent itself with the name of the message
    // that follows later.
    const struct
    {
        ESystemEvent event;
        std::vector<std::string> calls;
        const char* message;
    } cases[] = {
        {ESystemEvent_LostFocus, {"game.DoOnSystemLostFocus", "audio.Pause"}, "LostFocus"},
        {ESystemEvent_GotFocus,
         {"game.DoOnSystemGotFocus", "inputComponents.ResetInputBuffers", "audio.Resume"},
         "GotFocus"},
        {ESystemEvent_WillTerminate, {"game.DoOnSystemWillTerminate"}, "WillTerminate"},
        {ESystemEvent_Suspend, {"game.DoOnSystemSuspend", "audio.SaveSettings"}, "Suspend"},
        {ESystemEvent_Resume, {"game.DoOnSystemResume"}, "Resume"},
        {ESystemEvent_LowMemory,
         {"game.DoOnLowMemoryWarning", "graphics.ClearSceneLoaderCache", "graphics.ClearTextureCache"},
         "LowMemory"},
        {ESystemEvent_RecreateContext, {}, "RecreateContext"},
    };
    for (const auto& c : cases)
    {
        GetLog().Clear();
        listener.received.clear();
        listener.senders.clear();
        host.App().OnSystemEvent(c.event);
        // Checked before any tick, so these calls are made directly by the event and in this
        // order, with the game's hook first.
        EXPECT_EQ(GetLog().entries, c.calls) << c.message;
        // Deferred delivery: the next frame, or the first after a GL reload.
        host.Ticks(c.event == ESystemEvent_RecreateContext ? 11 : 1);
        // RecreateContext needs eleven ticks: ten for the reload steps, which deliver no messages,
        // and one regular frame. Comparing the whole list also shows that the message arrives only
        // once.
        EXPECT_EQ(listener.received, std::vector<std::string>{c.message});
        // System events carry the application's own id as the sender, unlike the screen size
        // message, which is sent with 0.
        EXPECT_EQ(listener.senders, std::vector<unsigned long>{host.App().GetId()});
    }

    GetLog().Clear();
    // A value that matches none of the events above is ignored and calls nothing.
    host.App().OnSystemEvent(static_cast<ESystemEvent>(7));
    EXPECT_TRUE(GetLog().entries.empty());
}

TEST(ApplicationEventsTest, WillTerminateDoesNothingWhenSystemsAreKept)
{
    HostDriver host;
    // Has to be set before Start, since the settings are meant for the application that is about
    // to be created.
    NextSettings().keepSystemsOnRelease = true;
    host.Start();
    host.Ticks(4);
    Listener listener;
    listener.Register(host.App().GetMessageManager());
    GetLog().Clear();
    // With systems kept, the event has neither its direct effect nor its deferred one, so the test
    // looks for the hook and for the message.
    host.App().OnSystemEvent(ESystemEvent_WillTerminate);
    host.Tick();
    EXPECT_FALSE(GetLog().Has("game.DoOnSystemWillTerminate"));
    EXPECT_TRUE(listener.received.empty());

    // Release keeps the audio system and the rendering systems.
    GetLog().Clear();
    host.Finish();
    EXPECT_FALSE(GetLog().Has("delete audio"));
    EXPECT_FALSE(GetLog().Has("graphics.Release"));
    // The audio system outlived the application on purpose. It is destroyed here so that the next
    // test does not find it still alive.
    Singleton<IFrameAudioSystem*>::DestroySingleton();
}

// The queue gives out one URL per frame, beginning with the very first start-up frame.
TEST(ApplicationEventsTest, UrlsReachTheGameOnePerFrameOldestFirst)
{
    HostDriver host;
    host.Start();
    Morvane::COpenUrlHandler& urls = host.App().GetOpenUrlHandler();
    urls.OnOpenUrl("app://one");
    // A null URL is dropped and takes no place in the queue. If it did, three ticks would not be
    // enough to deliver all three real ones.
    urls.OnOpenUrl(nullptr);
    urls.OnOpenUrl("app://two");
    urls.OnOpenUrl("app://three");
    host.Tick();
    EXPECT_EQ(host.App().urls, std::vector<std::string>{"app://one"});
    host.Tick();
    host.Tick();
    EXPECT_EQ(host.App().urls, (std::vector<std::string>{"app://one", "app://two", "app://three"}));
    host.Tick();
    // A fourth frame finds the queue empty and must not hand over the last URL again.
    EXPECT_EQ(host.App().urls.size(), 3u);
}

TEST(ApplicationEventsTest, UrlsTheProgramIsOpenedWithReachTheGameEvenBeforeTheApplicationExists)
{
    AppDelegate::Get().handleUrl("app://before"); // the delegate keeps it
    HostDriver host;
    host.Start();
    AppDelegate::Get().handleUrl("app://after");
    // Two URLs need two frames. The one received before the host existed comes first, so the order
    // of arrival is kept across the creation of the application.
    host.Tick();
    host.Tick();
    EXPECT_EQ(host.App().urls, (std::vector<std::string>{"app://before", "app://after"}));
    host.Finish();
    // The delegate is shared by the whole process and outlives the host, so it is reset to keep
    // its state out of later tests.
    AppDelegate::Get().Reset();
}

TEST(ApplicationEventsTest, DebugPauseHoldsUpdatesAndStepReleasesExactlyOneFrame)
{
    HostDriver host;
    host.Start();
    host.Ticks(4);
    // Pausing holds the game update but not the frame: three ticks still render three times.
    host.App().OnDebugKey(EFrameKey_TogglePause, true);
    GetLog().Clear();
    host.Ticks(3);
    EXPECT_FALSE(GetLog().Has("game.DoUpdate"));
    EXPECT_EQ(GetLog().Count("render.Render"), 3);

    host.App().OnDebugKey(EFrameKey_Step, true);
    GetLog().Clear();
    host.Ticks(3);
    // Three ticks after one step give a single update, so the step is used up by the first frame
    // and the pause then holds again.
    EXPECT_EQ(GetLog().Count("game.DoUpdate"), 1);

    // The same key ends the pause, after which every tick updates again.
    host.App().OnDebugKey(EFrameKey_TogglePause, true);
    GetLog().Clear();
    host.Ticks(2);
    EXPECT_EQ(GetLog().Count("game.DoUpdate"), 2);
}

TEST(ApplicationEventsTest, DebugKeysActOnPressAndAlwaysReachTheGame)
{
    HostDriver host;
    host.Start();
    host.Ticks(4);
    GetLog().Clear();
    host.App().OnDebugKey(EFrameKey_ReloadAnimations, false);
    // On release the application does none of its own work, yet the game is told. The number in
    // the entry is the value of the key.
    EXPECT_EQ(GetLog().entries, std::vector<std::string>{"game.DoOnDebugKey 19"});

    GetLog().Clear();
    host.App().OnDebugKey(EFrameKey_ReloadAnimations, true);
    host.App().OnDebugKey(EFrameKey_ReloadShaders, true);
    host.App().OnDebugKey(EFrameKey_ToggleOverdraw, true);
    // For each of the three keys the application acts first and the game's hook comes last, so the
    // hook already sees the reloaded or toggled state.
    EXPECT_EQ(
        GetLog().entries,
        (std::vector<std::string>{"graphics.ClearSceneLoaderCache", "graphics.ReloadAnimations",
                                  "render.ReloadParticleEffects", "game.DoOnDebugKey 19",
                                  "graphics.ReloadShaders", "game.DoOnDebugKey 31",
                                  "render.ToggleRenderOverdraw", "game.DoOnDebugKey 38"}));

    // A dump request is carried out by the next frame.
    host.App().OnDebugKey(EFrameKey_Dump, true);
    GetLog().Clear();
    host.Tick();
    host.Tick();
    // Two frames ran but only one dump was made, so the request is cleared once it has been
    // carried out.
    EXPECT_EQ(GetLog().Count("render.DumpSceneGraphToFile"), 1);
    EXPECT_EQ(GetLog().Count("entities.DumpEntities"), 1);
}

TEST(ApplicationEventsTest, QuitKeyAndSystemExitStopTheApplication)
{
    {
        HostDriver host;
        host.Start();
        host.Ticks(4);
        host.App().OnKey(EFrameKey_Quit, false);
        // Tick returns whether the application is still running. Letting go of the quit key must
        // not stop it, only pressing it does.
        EXPECT_TRUE(host.Tick());
        host.App().OnKey(EFrameKey_Quit, true);
        EXPECT_FALSE(host.Tick());
        EXPECT_TRUE(GetLog().Has("game.DoOnKey 1"));
    }
    {
        HostDriver host;
        host.Start();
        host.Ticks(4);
        // Emitting succeeds because an application is running, but the message waits for the next
        // frame.
        EXPECT_TRUE(ApplicationUtils::EmitMessage(1, SystemExit()));
        GetLog().Clear();
        // The exit message is delivered within this frame, so the same tick already reports that
        // the application has stopped.
        EXPECT_FALSE(host.Tick());
        // The frame goes on; only the debug messages stop.
        EXPECT_TRUE(GetLog().Has("game.DoUpdate"));
        EXPECT_FALSE(GetLog().Has("debugMessages.Update"));
    }
    // Both hosts went out of scope with their blocks, so there is nobody to take the message and
    // the call returns false.
    EXPECT_FALSE(ApplicationUtils::EmitMessage(1, SystemExit())); // no application
}

TEST(ApplicationPlatformTest, SetupPlatformFillsTheRecordFromSettingsAndCommandLine)
{
    // The less obvious cases: 640.9 is cut to 640, and a rotation of 45 falls back to 0. In "-w -5
    // -h" the width -5 becomes 0, while the height has no value and stays 768. In "game -w -h 300
    // extra 12" the width is followed by another option and stays 1024, 300 goes to the height,
    // and the other words are ignored.
    const struct
    {
        const char* commandLine;
        int width, height, rotation, frameRate;
    } cases[] = {
        {nullptr, 1024, 768, EScreenRotation_0, 60},
        {"", 1024, 768, EScreenRotation_0, 60},
        {"-w 800 -h 600 -r 90 -f 30", 800, 600, EScreenRotation_90, 30},
        {"-r 180", 1024, 768, EScreenRotation_180, 60},
        {"-r 270 -w 640.9", 640, 768, EScreenRotation_270, 60},
        {"-r 45", 1024, 768, EScreenRotation_0, 60},
        {"-w -5 -h", 0, 768, EScreenRotation_0, 60},
        {"game -w -h 300 extra 12", 1024, 300, EScreenRotation_0, 60},
    };
    for (const auto& c : cases)
    {
        HostDriver host;
        host.system.commandLine = c.commandLine;
        // SetupPlatform is called on an application that was never started, so it has to work from
        // the settings and the command line alone.
        IApp* app = IApp::Create(&host.system);
        CPlatformData data;
        // The host brings 16 and expects 31 back: the application adds the lower bits, 15, and 16
        // has to survive.
        data.supportedOrientations = 16;
        data.retainedBacking = true;
        app->SetupPlatform(data);
        // A std::string must not be built from a null pointer, so the null case gets a label of
        // its own.
        const std::string label = c.commandLine != nullptr ? c.commandLine : "(null)";
        EXPECT_EQ(data.width, c.width) << label;
        EXPECT_EQ(data.height, c.height) << label;
        EXPECT_EQ(data.rotation, c.rotation) << label;
        EXPECT_EQ(data.targetFrameRate, c.frameRate) << label;
        EXPECT_EQ(static_cast<int>(data.glVersion), 0);
        EXPECT_TRUE(data.platformFlag);
        EXPECT_EQ(data.supportedOrientations, 31); // ORed, not replaced
        EXPECT_TRUE(data.retainedBacking);         // the host's own value
        IApp::Release(app);
    }
}

// The game size is doubled for the two smallest screens, kept at 1024x768 and 1500x1000, and
// halved beyond that: 1024x1501 becomes 512x750, with the odd half dropped. Halved sizes get
// texture resolution 0, kept ones 1 and doubled ones 2. Low memory raises the number by one, but
// 320x480 stays at 2.
TEST(ApplicationPlatformTest, ScreenSizingFollowsTheSizeClassesAndLowMemory)
{
    const struct
    {
        int width, height;
        // In bytes: 256ull << 20 is 256 MiB, the low-memory case, and 2ull << 30 is 2 GiB.
        unsigned long long memory;
        int gameWidth, gameHeight, resolution;
    } cases[] = {
        {480, 320, 2ull << 30, 960, 640, 2},      {2048, 1536, 2ull << 30, 1024, 768, 0},
        {2048, 1536, 256ull << 20, 1024, 768, 1}, {1024, 768, 2ull << 30, 1024, 768, 1},
        {1024, 768, 256ull << 20, 1024, 768, 2},  {320, 480, 256ull << 20, 640, 960, 2},
        {1500, 1000, 2ull << 30, 1500, 1000, 1},  {1024, 1501, 2ull << 30, 512, 750, 0},
    };
    for (const auto& c : cases)
    {
        HostDriver host;
        // The texture resolution is chosen while the application starts, so the memory has to be
        // set before that.
        host.system.device.memory = c.memory;
        host.Start(Math::CVector2i(c.width, c.height));
        const Screen& screen = host.App().GetScreen();
        const std::string label = std::to_string(c.width) + "x" + std::to_string(c.height);
        EXPECT_EQ(screen.GetGameSize(), Math::CVector2i(c.gameWidth, c.gameHeight)) << label;
        EXPECT_EQ(screen.GetTextureResolution(), c.resolution) << label;
        // The real screen size is kept unchanged next to the scaled game size.
        EXPECT_EQ(screen.GetScreenSize(), Math::CVector2i(c.width, c.height)) << label;
    }

    HostDriver host;
    host.system.hasDevice = false; // without a device: not low on memory
    host.Start(Math::CVector2i(1024, 768));
    EXPECT_FALSE(host.App().IsRunningInLowPhysicalMemDevice());
    EXPECT_EQ(host.App().GetScreen().GetTextureResolution(), 1);
}

TEST(ApplicationPlatformTest, TheLowMemoryAnswerWithoutAnApplicationAtHandIsTheRunningApplications)
{
    // With no application to ask, the static query answers false.
    EXPECT_FALSE(Application::IsLowPhysicalMemoryDevice()) << "no application";
    // One value on each side of 1 GiB, which is where the answer changes.
    for (const unsigned long long memory : {256ull << 20, 2ull << 30})
    {
        HostDriver host;
        host.system.device.memory = memory;
        host.Start(Math::CVector2i(1024, 768));
        EXPECT_EQ(Application::IsLowPhysicalMemoryDevice(), host.App().IsRunningInLowPhysicalMemDevice()) << memory;
        EXPECT_EQ(Application::IsLowPhysicalMemoryDevice(), memory < (1ull << 30)) << memory;
        // A test's answer wins until it is taken back.
        Application::SetLowPhysicalMemoryAnswerForTests(memory >= (1ull << 30));
        // The answer set here is the opposite of the device's own, so agreement can only come from
        // the override.
        EXPECT_EQ(Application::IsLowPhysicalMemoryDevice(), memory >= (1ull << 30)) << memory;
        // The override is static and would otherwise carry over into later tests.
        Application::SetLowPhysicalMemoryAnswerForTests(std::nullopt);
        EXPECT_EQ(Application::IsLowPhysicalMemoryDevice(), memory < (1ull << 30)) << memory;
    }
}

TEST(ApplicationPlatformTest, ScreenSizeChangesAnnounceThemselvesOnce)
{
    HostDriver host;
    host.system.device.memory = 1; // low memory only affects the first size
    host.Start(Math::CVector2i(1024, 768));
    host.Ticks(4);
    Listener listener;
    listener.Register(host.App().GetMessageManager());

    GetLog().Clear();
    // The size is the one the application started with, so there must be no update and no message.
    host.App().UpdateScreenSize(Math::CVector2i(1024, 768));
    host.Tick();
    EXPECT_TRUE(listener.received.empty());
    EXPECT_FALSE(GetLog().Has("system.SetScreenSize 1024x768"));

    GetLog().Clear();
    host.App().UpdateScreenSize(Math::CVector2i(2048, 1536));
    // All of this happens inside UpdateScreenSize. Only the message waits for the next frame. The
    // projection entry gives the game size first and the screen size second.
    EXPECT_EQ(GetLog().entries, (std::vector<std::string>{
                                    "render.UpdateProjection 1024x768 2048x1536",
                                    "system.SetScreenSize 2048x1536", "game.UpdateViewPorts",
                                    "render.SetViewport debug y-20 1024", "debugMessages.SetLayer debug"}));
    // At start-up, low memory would have turned this size into resolution 1. A later change gives
    // 0, as if there were plenty of memory.
    EXPECT_EQ(host.App().GetScreen().GetTextureResolution(), 0);
    host.Tick();
    EXPECT_EQ(listener.received, std::vector<std::string>{"ScreenSizeChange"});
    EXPECT_EQ(listener.senders, std::vector<unsigned long>{0});
    // The game size is still 1024x768, because 2048x1536 is halved. The change of the real screen
    // size alone is enough for a message.
    EXPECT_EQ(listener.lastSize.gameSize, Math::CVector2i(1024, 768));
    EXPECT_EQ(listener.lastSize.screenSize, Math::CVector2i(2048, 1536));

    // A rotation updates the projection and the viewports without a message.
    listener.received.clear();
    GetLog().Clear();
    host.App().UpdateOrientation(EScreenRotation_270);
    EXPECT_EQ(host.App().GetScreen().GetRotation(), EScreenRotation_270);
    EXPECT_TRUE(GetLog().Has("render.UpdateProjection 1024x768 2048x1536"));
    // Gives a message the chance to be delivered, without which the empty list below would prove
    // nothing.
    host.Tick();
    EXPECT_TRUE(listener.received.empty());
}

TEST(ApplicationReleaseTest, ReleaseTearsDownInTheFixedOrderAndEmptiesEverySlot)
{
    HostDriver host;
    host.Start();
    host.Ticks(4);
    EXPECT_TRUE(host.App().IsScopePaused(7));
    EXPECT_FALSE(host.App().IsScopePaused(1));
    // Checked while the application is alive, so that the empty slots after the release really are
    // the work of the release.
    EXPECT_TRUE(Singleton<IPersistanceManager*>::IsAlive());
    EXPECT_TRUE(Singleton<IFrameAudioSystem*>::IsInjected());

    GetLog().Clear();
    host.Finish();
    // The game goes first, while all systems still exist, then scenes before entities. Audio
    // settings are saved before the audio system is deleted, and graphics goes last, after render.
    EXPECT_EQ(GetLog().entries, (std::vector<std::string>{
                                    "game.DoDestroy", "scenes.Destroy", "delete scenes", "delete entities",
                                    "audio.SaveSettings", "delete audio", "delete inputComponents",
                                    "delete input", "delete physicsComponents", "delete logicComponents",
                                    "delete audioComponents", "delete debugMessages", "delete render",
                                    "delete localization", "graphics.Release", "delete graphics"}));
    EXPECT_FALSE(Singleton<IFrameAudioSystem*>::IsAlive());
    EXPECT_FALSE(Singleton<IFrameAudioSystem*>::IsInjected());
    EXPECT_FALSE(Singleton<IFrameEntityManager*>::IsAlive());
    EXPECT_FALSE(Singleton<IFrameRenderManager*>::IsAlive());
    EXPECT_FALSE(Singleton<IFrameGraphics*>::IsAlive());
    EXPECT_FALSE(Singleton<IFrameScopeLocks*>::IsAlive());
    EXPECT_FALSE(Singleton<Engine::Content::ContentManager*>::IsAlive());
    EXPECT_FALSE(Singleton<IPersistanceManager*>::IsAlive());
    // The static instance pointers must be cleared as well as the singletons, or a later
    // application in the same process would find stale ones.
    EXPECT_EQ(Engine::Common::Config::pInstance, nullptr);
    EXPECT_EQ(Application::ms_pInstance, nullptr);
}

TEST(ApplicationReleaseTest, AFrameWithoutAnySystemsStillRuns)
{
    // The argument false creates the host without injected systems.
    HostDriver host(false);
    host.Start();
    // Nothing injected: the application runs on its own message manager, content manager and
    // rendering systems.
    host.Ticks(5);
    EXPECT_TRUE(host.App().IsRunning());
    // Five frames give three updates, because the first two are taken up by start-up steps.
    EXPECT_EQ(GetLog().Count("game.DoUpdate"), 3);
    EXPECT_NE(host.App().GetTextureManager(), nullptr);
    EXPECT_EQ(host.App().GetDefaultFontId(), 0xF4D34E21u);
    host.Finish();
    // The content manager was made by the application itself here, and the release has to remove
    // it too.
    EXPECT_FALSE(Singleton<Engine::Content::ContentManager*>::IsAlive());
}
} // namespace

namespace
{
TEST(ApplicationPlatformTest, ThousandsSeparatorFollowsTheDeviceLocale)
{
    // Sets a different locale first, so that the comma below can only come from the application's
    // start.
    Engine::Common::SetThousandSeparatorLocale("DE", "de");
    HostDriver host(false);
    host.Start();
    // The host's locale is US English: a comma, whatever was set by hand before.
    EXPECT_EQ(Engine::Common::GetThousandSeparator(), ',');
    EXPECT_STREQ(Engine::Common::ConvertNumberToStringWithThousandSeparators(1234567).mText, "1,234,567");
    host.Finish();
    // Once the application is gone the separator is a space, so neither its comma nor the locale
    // set by hand remains.
    EXPECT_EQ(Engine::Common::GetThousandSeparator(), ' ');
}
} // namespace
