#include "core/CIosApp.h"

#include "core/CIosSystem.h"
#include "core/CTime.h"
#include "core/CZGL2ContextIOS.h"
#include "core/Log.h"

#include <chrono>

namespace
{
CIosApp* sInstance = nullptr;

// A slot that holds no touch.
Engine::Input::TouchData EmptyTouch()
{
    Engine::Input::TouchData touch;
    touch.position = Math::CVector2f(-1.0f, -1.0f);
    touch.id = -1;
    touch.phase = Engine::Input::TouchData::EPhase_Moved;
    return touch;
}
} // namespace

CIosApp::CIosApp(ClockFunction clock, AppFactory factory)
    : mClock(clock != nullptr ? clock : &CTime::GetSecs), mFactory(factory != nullptr ? factory : &IApp::Create)
{
    if (clock == nullptr)
    {
        CTime::Init();
    }
    for (Engine::Input::TouchData& touch : mTouches)
    {
        touch = EmptyTouch();
    }
}

CIosApp::~CIosApp()
{
    if (mApp != nullptr)
    {
        mApp->Release();
        IApp::Release(mApp);
        mApp = nullptr;
    }
    mSystem.reset();
    if (mContext != nullptr)
    {
        mContext->Deinit();
        mContext.reset();
    }
}

bool CIosApp::CreateGame(CGLView* view, IDeviceHost* deviceHost, IZGLContextIOS* context)
{
    mSystem = std::make_unique<CIosSystem>(deviceHost, this);
    mApp = mFactory(mSystem.get());
    if (mApp != nullptr)
    {
        mApp->SetupPlatform(mPlatformData);
    }
    mGLES1 = static_cast<int>(mPlatformData.glVersion);
    if (context == nullptr && view != nullptr)
    {
        context = CZGL2ContextIOSFactory::CreateZGLContext(*view);
    }
    mContext.reset(context);
    if (mContext == nullptr || !mContext->Init())
    {
        ZV_LOG_ERROR("shell", "no GL ES 2 context for the view");
        return false;
    }
    return mApp != nullptr;
}

void CIosApp::ResizeFromLayer(CGLView* layer)
{
    if (mContext != nullptr)
    {
        mContext->ResizeFromLayer(layer, mScreenWidth, mScreenHeight);
    }
    mHasSize = true;
    if (mApp != nullptr && mInitialised)
    {
        mApp->UpdateScreenSize(Math::CVector2i(mScreenWidth, mScreenHeight));
    }
}

void CIosApp::SetOrientation(EScreenRotation rotation)
{
    // A rotation of 0 names no orientation: its empty set of bits lies in every mask.
    if (static_cast<int>(rotation) == 0 || !IsOrientationSupported(rotation))
    {
        return;
    }
    mOrientation = rotation;
    mHasOrientation = true;
    if (mApp != nullptr && mInitialised)
    {
        mApp->UpdateOrientation(rotation);
    }
}

bool CIosApp::IsOrientationSupported(EScreenRotation rotation) const
{
    const int mask = mPlatformData.supportedOrientations;
    return (static_cast<int>(rotation) & mask) == static_cast<int>(rotation);
}

EScreenRotation CIosApp::GetFirstSupportedOrientation() const
{
    for (EScreenRotation rotation : {EScreenRotation_0, EScreenRotation_90, EScreenRotation_180, EScreenRotation_270})
    {
        if (IsOrientationSupported(rotation))
        {
            return rotation;
        }
    }
    return static_cast<EScreenRotation>(0);
}

void CIosApp::GameLoop()
{
    if (mApp == nullptr)
    {
        return;
    }
    if (!mInitialised)
    {
        if (!mHasSize || !mHasOrientation)
        {
            return;
        }
        CAppInitData data;
        data.size = Math::CVector2i(mScreenWidth, mScreenHeight);
        data.rotation = mOrientation;
        data.glVersion = static_cast<EOpenGLVersion>(mGLES1);
        data.platform = static_cast<EPlatform>(0);
        mApp->Init(data);
        mInitialised = true;
    }

    const double now = mClock();
    double delta = now - mPreviousFrameTime;
    if (delta < 0.0)
    {
        delta = 0.0;
    }
    mPreviousFrameTime = now;
    mTimer.delta = static_cast<float>(delta);
    mTimer.total += mTimer.delta;

    using Wall = std::chrono::steady_clock;
    const Wall::time_point begin = Wall::now();
    mApp->Update(mTimer);
    const Wall::time_point updated = Wall::now();
    mApp->Render();
    const Wall::time_point rendered = Wall::now();
    if (mContext != nullptr)
    {
        mContext->PresentRenderBuffer();
    }
    mFrameTimes.update = std::chrono::duration<double>(updated - begin).count();
    mFrameTimes.render = std::chrono::duration<double>(rendered - updated).count();
    mFrameTimes.present = std::chrono::duration<double>(Wall::now() - rendered).count();
}

void CIosApp::OnTouch(const Engine::Input::TouchData& touch)
{
    if (mQueuedCount >= kMaxTouchEvents)
    {
        ZV_LOG_WARNING("shell", "MAX_TOUCH_EVENTS");
        return;
    }
    mTouches[mQueuedCount] = touch;
    ++mQueuedCount;
}

const Engine::Input::TouchData* CIosApp::PollEvents()
{
    if (mReadIndex == mQueuedCount)
    {
        mReadIndex = 0;
        mQueuedCount = 0;
        return nullptr;
    }
    return &mTouches[mReadIndex++];
}

void CIosApp::OnSystemEvent(ESystemEvent event)
{
    if (mApp != nullptr && mInitialised)
    {
        mApp->OnSystemEvent(event);
    }
}

CIosApp* CIosAppContainer::CreateInstance(CIosApp::ClockFunction clock, CIosApp::AppFactory factory)
{
    if (sInstance == nullptr)
    {
        sInstance = new CIosApp(clock, factory);
    }
    return sInstance;
}

CIosApp* CIosAppContainer::GetInstance()
{
    return sInstance;
}

void CIosAppContainer::ReleaseInstance()
{
    delete sInstance;
    sInstance = nullptr;
}

int TouchPhaseFromPlatform(int phase)
{
    using Engine::Input::TouchData;
    switch (phase)
    {
    case 0:
        return TouchData::EPhase_Began;
    case 3:
        return TouchData::EPhase_Ended;
    case 4:
        return TouchData::EPhase_Cancelled;
    default:
        return TouchData::EPhase_Moved;
    }
}

EScreenRotation RotationFromPlatformOrientation(int orientation)
{
    switch (orientation)
    {
    case 1:
        return EScreenRotation_0;
    case 2:
        return EScreenRotation_180;
    case 3:
        return EScreenRotation_270;
    case 4:
        return EScreenRotation_90;
    default:
        return static_cast<EScreenRotation>(0);
    }
}

int InterfaceOrientationMask(EScreenRotation rotation)
{
    switch (rotation)
    {
    case EScreenRotation_0:
        return 2;
    case EScreenRotation_180:
        return 4;
    case EScreenRotation_270:
        return 8;
    case EScreenRotation_90:
        return 16;
    default:
        return 0;
    }
}

int SupportedInterfaceOrientations(const CIosApp* host)
{
    constexpr int kAll = 30;
    if (host == nullptr)
    {
        return kAll;
    }
    if (host->IsOrientationSupported(EScreenRotation_90) && host->IsOrientationSupported(EScreenRotation_270))
    {
        if (!host->IsOrientationSupported(EScreenRotation_0))
        {
            return 24;
        }
        return host->IsOrientationSupported(EScreenRotation_180) ? kAll : 26;
    }
    for (EScreenRotation rotation : {EScreenRotation_0, EScreenRotation_90, EScreenRotation_180, EScreenRotation_270})
    {
        if (host->IsOrientationSupported(rotation))
        {
            return InterfaceOrientationMask(rotation);
        }
    }
    return kAll;
}

bool ShouldAutorotateToInterfaceOrientation(const CIosApp* host, int interfaceOrientation)
{
    const EScreenRotation rotation = RotationFromPlatformOrientation(interfaceOrientation);
    return host != nullptr && rotation != 0 && host->IsOrientationSupported(rotation);
}

void OnDeviceOrientationChanged(CIosApp& host, int deviceOrientation)
{
    const EScreenRotation rotation = RotationFromPlatformOrientation(deviceOrientation);
    if (rotation != 0)
    {
        host.SetOrientation(rotation);
    }
}
