#include "core/CShellMain.h"

#include "core/CShellKeyboard.h"
#include "core/Log.h"
#include "core/ZvStdLib.h"
#include "platform/CGLView.h"
#include "platform/CHostEvents.h"
#include "platform/CHostMemory.h"
#include "platform/CHostRunLoop.h"
#include "platform/CSoundManager.h"

namespace
{
// Turns the host's events into the host object's touches and system events, and keeps the
// frame clock running only while the application is active.
class CShellEvents : public IHostEventListener
{
public:
    CShellEvents(CIosApp& host, CGLView& view) : mHost(host), mView(view) {}

    bool IsAnimating() const { return mAnimating; }
    void StartAnimation() { mAnimating = true; }
    void StopAnimation() { mAnimating = false; }

    void OnHostTouch(const SHostTouch& hostTouch) override
    {
        Engine::Input::TouchData touch;
        touch.position = Math::CVector2f(hostTouch.x, hostTouch.y);
        touch.previousPosition = touch.position;
        touch.startPosition = touch.position;
        touch.id = hostTouch.id;
        touch.phase = TouchPhaseFromPlatform(hostTouch.phase);
        mHost.OnTouch(touch);
    }

    void OnHostLifecycle(EHostLifecycle event) override
    {
        switch (event)
        {
        case EHostLifecycle::WillResignActive:
            StopAnimation();
            mHost.OnSystemEvent(ESystemEvent_LostFocus);
            break;
        case EHostLifecycle::DidBecomeActive:
            StartAnimation();
            mHost.OnSystemEvent(ESystemEvent_GotFocus);
            break;
        case EHostLifecycle::WillTerminate:
            StopAnimation();
            mHost.OnSystemEvent(ESystemEvent_WillTerminate);
            break;
        case EHostLifecycle::DidEnterBackground:
            StopAnimation();
            mHost.OnSystemEvent(ESystemEvent_Suspend);
            break;
        case EHostLifecycle::WillEnterForeground:
            // The frames come back when the application becomes active.
            mHost.OnSystemEvent(ESystemEvent_Resume);
            break;
        case EHostLifecycle::MemoryWarning:
            mHost.OnSystemEvent(ESystemEvent_LowMemory);
            break;
        }
    }

    void OnHostResize() override
    {
        mHost.ResizeFromLayer(&mView);
        mHost.GameLoop();
    }

    void OnHostText(const char* text) override { mKeyboard.OnHostText(text); }
    void OnHostTextKey(EHostTextKey key) override { mKeyboard.OnHostTextKey(key); }

private:
    CIosApp& mHost;
    CGLView& mView;
    CShellKeyboard mKeyboard;
    bool mAnimating = false;
};

// A view size asked for by RequestViewSize, applied before the next pass (0 by 0: none).
int sRequestedWidth = 0;
int sRequestedHeight = 0;

} // namespace

void CShellMain::RequestViewSize(int width, int height)
{
    if (width < 1 || height < 1)
    {
        return;
    }
    sRequestedWidth = width;
    sRequestedHeight = height;
}

int CShellMain::Run(const SOptions& options)
{
    CHostMemory::LimitArenas();
    if (!CHostEvents::Init())
    {
        return 1;
    }
    // The audio device opens while the view and its GL context come up.
    CSoundManagerFactory::Prepare();
    CGLView::SDesc desc;
    desc.width = 1024;
    desc.height = 768;
    desc.kind = options.offscreen    ? CGLView::EKind::Offscreen
                : options.windowOnly ? CGLView::EKind::Window
                                     : CGLView::EKind::Auto;
    desc.driverShaderCache = options.driverShaderCache;
    CGLView* view = CGLView::Create(desc);
    if (view == nullptr)
    {
        ZV_LOG_ERROR("shell", "no view for the game");
        CHostEvents::Shutdown();
        return 1;
    }

    int result = 0;
    CIosApp* host = CIosAppContainer::CreateInstance(options.clock);
    if (!host->CreateGame(view, options.deviceHost))
    {
        result = 1;
    }
    else
    {
        CShellEvents events(*host, *view);
        host->SetOrientation(host->GetFirstSupportedOrientation());
        host->ResizeFromLayer(view);
        host->GameLoop();

        CHostFrameClock clock(host->GetFrameInterval());
        if (!view->IsOffscreen())
        {
            clock.EnableVsync();
        }
        events.StartAnimation();
        int frames = 0;
        bool running = true;
        while (running && (options.maxFrames <= 0 || frames < options.maxFrames))
        {
            if (options.beforePass)
            {
                options.beforePass(frames);
            }
            if (sRequestedWidth > 0)
            {
                view->SetSize(sRequestedWidth, sRequestedHeight);
                sRequestedWidth = 0;
                sRequestedHeight = 0;
                events.OnHostResize();
            }
            // While stopped, wait for the event that brings the frames back.
            running = CHostEvents::Pump(events, events.IsAnimating() ? 0 : 100);
            // The host's run loop turns on every pass, also while frames are stopped: page loads,
            // reachability and attribution answers arrive through it, on the main thread.
            CHostRunLoop::Main().RunOnce();
            if (running && events.IsAnimating())
            {
                host->GameLoop();
                ++frames;
                if (options.afterPass)
                {
                    options.afterPass(frames);
                }
                if (!options.unpaced)
                {
                    clock.WaitForNextFrame();
                }
            }
        }
        if (running)
        {
            host->OnSystemEvent(ESystemEvent_WillTerminate);
        }
        if (options.afterLoop)
        {
            options.afterLoop();
        }
        events.StopAnimation();
    }
    sRequestedWidth = 0;
    sRequestedHeight = 0;
    CIosAppContainer::ReleaseInstance();
    delete view;
    CHostEvents::Shutdown();
    // The application, its scenes and the GL context are gone: a later run in this process (a test,
    // a benchmark's next level) starts from a small process again.
    zvReleaseFreedMemory();
    return result;
}
