/*
 * Runs the views wrapper inside the running application, first over views that only record their
 * calls and then over the real ones. The recorded test compares the log after each group of calls,
 * which fixes both the order and the values that the wrapper passes on. The other two open a
 * hosting scene and check that closing the views, by the back key or by a backend message, also
 * closes the wrapper, and that the scene then goes. The wrapper has to be made before the recorded
 * or real views can be read, and pointers to those views are good only while it lives.
 */
#include "OstrelViewsHost.h"

#include "Framework/Messages/InputMessages.h"
#include "Orvask/Backend/Messages/BackendMessages.h"
#include "core/CAppTouch.h"

#include <string>
#include <vector>

using Orvask::OstrelViews::OstrelViewSceneLogic;
using Orvask::OstrelViews::OstrelViewsWrapper;

namespace
{
// Views that write down what the wrapper hands them; their Update answers what the test sets.
class CRecordedViews : public Ostrel::IOstrelViews
{
public:
    // Keeps a reference, so the log must outlive the views. The test declares it as a local and
    // resets the wrapper, which owns the views, before the local goes.
    explicit CRecordedViews(std::vector<std::string>& log) : log(log) {}
    int Update(const CTimer& timer) override
    {
        // to_string writes six decimals and the first four characters are kept: 1.25 becomes
        // "1.250000" and then "1.25". Totals of 10 seconds and more would keep only one decimal.
        log.push_back("update " + std::to_string(timer.total).substr(0, 4));
        return answer;
    }
    // Counted and not logged, because the application's own frames also draw and would put an
    // unknown number of entries between the expected ones.
    void Render(IRenderer<CMesh>*, CSceneStats*) override { ++renders; }
    void OnAppResume() override {}
    void OnAppSuspend() override {}
    void OnAppLostFocus() override {}
    void OnAppGotFocus() override {}
    void OnAppRecreateContext() override {}
    void OnAppWillTerminate() override {}
    void OnScreenSizeChanged(const Math::CVector2i& view, const Math::CVector2i& screen) override
    {
        log.push_back("size " + std::to_string(view.x) + "x" + std::to_string(view.y) + " " +
                      std::to_string(screen.x) + "x" + std::to_string(screen.y));
    }
    void OnTouch(const CAppTouch& touch) override
    {
        // Takes x from the position and y from the start position, so one entry shows that both
        // points were carried over.
        log.push_back("touch " + std::to_string(touch.mId) + " phase " + std::to_string(touch.mPhase) + " at " +
                      std::to_string(static_cast<int>(touch.mPosition.x)) + "," +
                      std::to_string(static_cast<int>(touch.mStartPosition.y)));
    }
    void OnKey(int key, bool down) override { log.push_back("key " + std::to_string(key) + (down ? " down" : " up")); }
    void OnTextChanged(const char* text) override { log.push_back(std::string("text ") + text); }
    void OnTextSubmit() override { log.push_back("submit"); }
    void OnDebugKey(int, bool) override {}
    void Show(Morvane::OstrelViewsFunnelDialogueOpenedFrom from) override
    {
        log.push_back("show " + std::to_string(from));
    }
    void Hide() override { log.push_back("hide"); }
    bool IsVisible() const override { return true; }
    void FreeResources() override { log.push_back("free"); }
    void SetupSharedAvatarAtlas(ESharedAtlasUsage usage) override { log.push_back("atlas " + std::to_string(usage)); }
    int Test(const CStringId&) override { return 0; }

    std::vector<std::string>& log;
    int answer = EUpdateResult_Shown;
    int renders = 0;
};

// The start point lies 10 further in y than the position, which lets the log tell them apart: a
// touch at (100, 200) is logged as "100,210".
Engine::Input::TouchData Touch(int id, int phase, float x, float y)
{
    Engine::Input::TouchData touch;
    touch.id = id;
    touch.phase = phase;
    touch.position = Math::CVector2f(x, y);
    touch.previousPosition = touch.position;
    touch.startPosition = Math::CVector2f(x, y + 10.0f);
    return touch;
}
} // namespace

class OstrelViewsWrapperTest : public OstrelHost::CViewsHost
{
};

TEST_F(OstrelViewsWrapperTest, HandsInputOnClosesOnceWhenTheViewsCloseAndDrawsAfterTheLayers)
{
    std::vector<std::string> log;
    CRecordedViews* views = nullptr;
    // The factory gives up ownership, so the raw pointer is kept on the side to set the answer and
    // read the draw count. It dangles once the wrapper is reset.
    wrapper = std::make_unique<OstrelViewsWrapper>(backend, [&](CAppTextInput*) {
        auto made = std::make_unique<CRecordedViews>(log);
        views = made.get();
        return made;
    });
    EXPECT_EQ(OstrelViewsWrapper::Get(), wrapper.get());
    const Math::CVector2i screen = App().GetScreenSize();
    const std::string size = std::to_string(screen.x) + "x" + std::to_string(screen.y);
    // Making the wrapper is enough for these two calls, with no Show before them. The size is the
    // same for view and screen.
    EXPECT_EQ(log, (std::vector<std::string>{"atlas 0", "size " + size + " " + size}));
    log.clear();

    // Engine phases 0 to 3; a cancelled touch reaches the views as ended.
    for (int phase = 0; phase <= 3; ++phase)
        wrapper->OnTouch(Touch(7, phase, 100.0f, 200.0f));
    wrapper->OnKey(0xFF01, true);
    wrapper->OnTextChanged("Kit");
    wrapper->OnTextSubmit();
    // Two different sizes go in, but the log expects the second one, 1280x1920, for both
    // arguments.
    wrapper->SetScreenSize(Math::CVector2i(640, 960), Math::CVector2i(1280, 1920));
    EXPECT_EQ(log, (std::vector<std::string>{"touch 7 phase 0 at 100,210", "touch 7 phase 1 at 100,210",
                                             "touch 7 phase 2 at 100,210", "touch 7 phase 2 at 100,210",
                                             "key 65281 down", "text Kit", "submit", "size 1280x1920 1280x1920"}));
    log.clear();

    // The frames' times add up; the views closing themselves frees their textures once.
    wrapper->Show(Morvane::OstrelViewsFunnelDialogueOpenedFrom_InGameMenu);
    wrapper->Update(0.5f);
    // The total passed on is 0.5 + 0.75 = 1.25, and the views answer that update with closed. The
    // two updates after it add nothing to the log: closed views are neither updated nor freed
    // again.
    views->answer = Ostrel::IOstrelViews::EUpdateResult_Closed;
    wrapper->Update(0.75f);
    EXPECT_TRUE(wrapper->IsClosed());
    wrapper->Update(0.5f);
    wrapper->Update(0.5f);
    EXPECT_EQ(log, (std::vector<std::string>{"show 2", "update 0.50", "update 1.25", "free"}));
    log.clear();
    views->answer = Ostrel::IOstrelViews::EUpdateResult_Shown;
    wrapper->Show(Morvane::OstrelViewsFunnelDialogueOpenedFrom_ChangeUsername);
    EXPECT_FALSE(wrapper->IsClosed());
    // Closing through the wrapper logs a hide before the free, while views that closed themselves
    // were only freed. The free comes again because Show had opened them anew.
    wrapper->Hide();
    EXPECT_TRUE(wrapper->IsClosed());
    EXPECT_EQ(log, (std::vector<std::string>{"show 4", "hide", "free"}));

    // The render manager draws the views after its layers, until the wrapper goes.
    const int before = views->renders;
    Ticks(3);
    // Asks for at least one more draw, not for one per frame, so the test does not depend on how
    // many of the three frames draw.
    EXPECT_GE(views->renders, before + 1);
    wrapper.reset();
    EXPECT_EQ(OstrelViewsWrapper::Get(), nullptr);
    // Frames without the wrapper: the render manager must no longer call into the views, which are
    // gone.
    Ticks(3);
}

TEST_F(OstrelViewsWrapperTest, TheHostingSceneShowsTheRealViewsAndGoesWhenTheBackKeyClosesThem)
{
    // Sets rootViews as the wrapper's factory runs, so it has to come before anything that reads
    // rootViews.
    MakeWrapper();
    Engine::Common::GenericParameters parameters;
    parameters.push_back(Engine::Common::MakeGenericParameter(Morvane::OstrelViewsFunnelDialogueOpenedFrom_InGameMenu));
    Engine::Framework::IScene scene = OpenHost(parameters);
    // OpenHost returns an empty scene when the new one is not loaded after its two frames;
    // stopping here keeps the checks below from running without a host.
    ASSERT_TRUE(scene.IsAlive());
    EXPECT_TRUE(rootViews->IsVisible());
    EXPECT_FALSE(wrapper->IsClosed());
    // The value put in the scene's parameters has travelled through the scene logic and the
    // wrapper to the tracker of the real views.
    EXPECT_EQ(rootViews->GetSystems().tracker->GetOpenedFrom(), Morvane::OstrelViewsFunnelDialogueOpenedFrom_InGameMenu);
    ASSERT_NE(rootViews->GetMenuManager()->GetCurrentMenu(), nullptr);
    Ticks(30);
    SaveFrame("ostrel_host_views.png");

    // A collaboration unlock of another kind changes nothing.
    Orvask::Backend::Messages::CollaborationUnlocked other;
    other.unlockKind = 1;
    Send(other, 2);
    EXPECT_TRUE(rootViews->IsVisible());

    // The back key reaches the menus as their back key: the home screen's back leaves the screens.
    SendTo(scene, Engine::Framework::Messages::BackButtonPressed{}, 40);
    EXPECT_TRUE(wrapper->IsClosed());
    EXPECT_FALSE(rootViews->IsVisible());
    EXPECT_TRUE(rootViews->AreResourcesFreed());
    EXPECT_FALSE(Loaded(scene)) << "the scene without a render component goes at once";
}

TEST_F(OstrelViewsWrapperTest, ACollaborationUnlockOfKindZeroClosesTheScreensAndReachabilityIsPolledEveryTwoSeconds)
{
    MakeWrapper();
    // Opened without parameters this time: the scene has to load even when nobody says where it
    // was opened from.
    Engine::Framework::IScene scene = OpenHost(Engine::Common::GenericParameters());
    ASSERT_TRUE(scene.IsAlive());
    Ticks(2);
    EXPECT_EQ(Banner(), Ostrel::COstrelErrorDisplay::EState_Hidden);
    // The last poll was on the first frames; the next one comes 2000 ms of frame time later.
    Network::CReachability::ApplyFlags(kUnreachable);
    // 100 frames of 0.018 s make 1.8 s, short of the 2 s poll. The 20 frames after them add 0.36
    // s, which gives 2.16 s and takes in the next poll. The flags are shared by the process, so
    // the host's TearDown sets them back to reachable.
    Ticks(100, 0.018f);
    EXPECT_EQ(Banner(), Ostrel::COstrelErrorDisplay::EState_Hidden) << "1.8 s of frames: not yet asked";
    Ticks(20, 0.018f);
    // Any state but hidden will do, so the check does not depend on how far the banner has come
    // in.
    EXPECT_NE(Banner(), Ostrel::COstrelErrorDisplay::EState_Hidden);
    EXPECT_EQ(rootViews->GetMenuManager()->GetErrorKey(), Ostrel::TextKeys::ostrel_server_down);

    Orvask::Backend::Messages::CollaborationUnlocked unlocked;
    unlocked.unlockKind = 0;
    Send(unlocked, 2);
    // The same end as with the back key, though no key was pressed: wrapper closed, views hidden,
    // scene unloaded. Unlike kind 1 in the test above, kind 0 closes them.
    EXPECT_TRUE(wrapper->IsClosed());
    EXPECT_FALSE(rootViews->IsVisible());
    EXPECT_FALSE(Loaded(scene));
}
