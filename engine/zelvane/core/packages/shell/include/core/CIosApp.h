#pragma once

#include "Framework/Platform/IApp.h"
#include "Framework/Platform/IInput.h"
#include "core/CTimer.h"

#include <memory>

class CGLView;
class CIosSystem;
class IDeviceHost;
class IZGLContextIOS;

// The host of the application: creates the system object, the application and the GL context,
// initialises the application once the view has a size and an orientation, runs one frame per
// display tick and queues the platform's touches, in the engine's terms, until the touch input it
// gave its system drains them.
class CIosApp
{
public:
    static constexpr int kMaxTouchEvents = 128;

    using ClockFunction = double (*)();
    using AppFactory = IApp* (*)(ISystem*);

    // Starts the clock (the first frame's delta counts from here). The clock and the application
    // factory default to CTime::GetSecs and IApp::Create.
    explicit CIosApp(ClockFunction clock = nullptr, AppFactory factory = nullptr);
    // Releases the application, deletes it, then the system object, then the GL context.
    ~CIosApp();

    CIosApp(const CIosApp&) = delete;
    CIosApp& operator=(const CIosApp&) = delete;

    // Builds the system object over the device host (the machine's own when null), the
    // application and its platform data, then the GL context: the given one (owned from here on),
    // or a new GL ES 2 context over the view. False when no context could be made.
    bool CreateGame(CGLView* view, IDeviceHost* deviceHost = nullptr, IZGLContextIOS* context = nullptr);

    // Sizes the render buffer to the view and takes its size.
    void ResizeFromLayer(CGLView* layer);
    void SetOrientation(EScreenRotation rotation);
    bool IsOrientationSupported(EScreenRotation rotation) const;
    // The first of rotations 1, 2, 4, 8 that is supported; 0 when none is.
    EScreenRotation GetFirstSupportedOrientation() const;
    EScreenRotation GetOrientation() const { return mOrientation; }

    // One frame.
    void GameLoop();

    // Where the last frame's wall time went, in seconds: the application's update, its render (the
    // draw calls handed to the GL driver) and showing the frame.
    struct SFrameTimes
    {
        double update = 0.0;
        double render = 0.0;
        double present = 0.0;
    };
    const SFrameTimes& GetLastFrameTimes() const { return mFrameTimes; }

    // Queues one touch (at most kMaxTouchEvents until the next drain).
    void OnTouch(const Engine::Input::TouchData& touch);
    // The next queued touch, or null once the queue is drained (which empties it).
    const Engine::Input::TouchData* PollEvents();

    void OnSystemEvent(ESystemEvent event);

    int GetTargetFPS() const { return mPlatformData.targetFrameRate; }
    bool IsFrameBufferContentsRetained() const { return mPlatformData.retainedBacking; }
    // Display refreshes per frame: 2 at a target rate of 30 or less, else 1.
    int GetFrameInterval() const { return GetTargetFPS() <= 30 ? 2 : 1; }
    int GetSupportedOrientations() const { return mPlatformData.supportedOrientations; }

    bool IsInitialised() const { return mInitialised; }
    int GetScreenWidth() const { return mScreenWidth; }
    int GetScreenHeight() const { return mScreenHeight; }
    const CTimer& GetTimer() const { return mTimer; }
    IApp* GetApp() const { return mApp; }
    CIosSystem* GetSystem() const { return mSystem.get(); }
    IZGLContextIOS* GetContext() const { return mContext.get(); }

private:
    int mScreenWidth = 0;
    int mScreenHeight = 0;
    bool mHasSize = false;
    bool mHasOrientation = false;
    EScreenRotation mOrientation = EScreenRotation_0;
    int mGLES1 = 0;
    std::unique_ptr<IZGLContextIOS> mContext;
    CTimer mTimer;
    IApp* mApp = nullptr;
    std::unique_ptr<CIosSystem> mSystem;
    Engine::Input::TouchData mTouches[kMaxTouchEvents];
    int mQueuedCount = 0;
    int mReadIndex = 0;
    bool mInitialised = false;
    double mPreviousFrameTime = 0.0;
    CPlatformData mPlatformData;
    ClockFunction mClock;
    AppFactory mFactory;
    SFrameTimes mFrameTimes;
};

// The platform's orientation numbers (1 portrait, 2 upside down, 3 and 4 the landscapes), for
// devices and interfaces alike, as rotations; 0 for any other number (face up, face down,
// unknown).
EScreenRotation RotationFromPlatformOrientation(int orientation);
// The platform's touch phase (0 began, 1 moved, 2 stationary, 3 ended, 4 cancelled) as the engine's
// (Engine::Input::TouchData::EPhase): a resting finger counts as moved, and so does any other number.
int TouchPhaseFromPlatform(int phase);
// The platform's interface-orientation mask bit of a rotation: 1 -> 2, 4 -> 4, 8 -> 8, 2 -> 16.
int InterfaceOrientationMask(EScreenRotation rotation);

// The view controller's answers. Without a host every interface orientation (mask 30) is
// supported and none is rotated to.
int SupportedInterfaceOrientations(const CIosApp* host);
bool ShouldAutorotateToInterfaceOrientation(const CIosApp* host, int interfaceOrientation);
// The game's delegate allows the two landscapes only.
inline constexpr int kDelegateInterfaceOrientations = 24;

// A device-orientation notification: the mapped rotation goes to SetOrientation; other device
// orientations are ignored.
void OnDeviceOrientationChanged(CIosApp& host, int deviceOrientation);

// The process's one host.
class CIosAppContainer
{
public:
    // Creates the host when there is none; the arguments are those of CIosApp's constructor.
    static CIosApp* CreateInstance(CIosApp::ClockFunction clock = nullptr, CIosApp::AppFactory factory = nullptr);
    // The host, or null before creation and after release.
    static CIosApp* GetInstance();
    static void ReleaseInstance();
};
