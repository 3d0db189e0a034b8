/*
 * Ties the account views to the engine: it builds the services they need, owns them together with
 * their text input, and passes on touches, keys, text, screen sizes and frame times in the forms
 * they expect. Both constructors end in Start, which publishes the object as the singleton and
 * installs the render hook, and the destructor undoes both. Drawing goes through a file-level
 * pointer, because the hook is a plain function with no object attached. Show opens the views, and
 * either Hide or an Update that finds them closed frees their resources and sets the closed flag.
 */
#include "Orvask/scenes/ostrel/OstrelViewsWrapper.h"

#include "Audio/IAudioSystem.h"
#include "Framework/Application.h"
#include "Framework/Implementation/ZelvaneWrapper/RenderMng.h"
#include "Framework/Platform/ISystem.h"
#include "core/CAppTouch.h"
#include "core/CRenderStats.h"
#include "core/CTimer.h"
#include "core/Log.h"

namespace Orvask::OstrelViews
{
namespace
{
using Engine::Framework::Application;
using Engine::Framework::ZelvaneWrapper::RenderMng;

// The views the render hook draws; set while a wrapper lives.
Ostrel::IOstrelViews* gRenderedViews = nullptr;

// Passes the views a fresh stats object on every call, so what they record does not go into the
// engine's own stats.
void RenderViews(IRenderer<CMesh>* renderer, const CSceneStats*)
{
    if (gRenderedViews != nullptr)
    {
        CSceneStats stats;
        gRenderedViews->Render(renderer, &stats);
    }
}

ISystem* RunningSystem()
{
    return Application::ms_pInstance != nullptr ? Application::ms_pInstance->GetSystem() : nullptr;
}

// Gives (0, 0) without an application; the scene passes the real size later through SetScreenSize.
Math::CVector2i ScreenSize()
{
    return Application::ms_pInstance != nullptr ? Application::ms_pInstance->GetScreenSize() : Math::CVector2i(0, 0);
}

int EnginePhaseToViews(int phase)
{
    switch (phase)
    {
    case Engine::Input::TouchData::EPhase_Began: return CAppTouch::EPhase_Began;
    case Engine::Input::TouchData::EPhase_Moved: return CAppTouch::EPhase_Moved;
    default: return CAppTouch::EPhase_Ended; // ended, and cancelled as ended
    }
}
} // namespace

// MakeServices copies these fields one by one into the views' services, so a service added here
// also needs a line there.
SBackendServices BackendServicesOf(Morvane::IMorvaneSystems& systems)
{
    SBackendServices backend;
    backend.socialUserManager = systems.GetAppSocialUserManager();
    backend.connectionManager = systems.GetVelkConnectionManager();
    backend.connectionState = systems.GetConnectionState();
    backend.accountManager = systems.GetOstrelAccountManager();
    backend.coreUserIdProvider = systems.GetCoreUserIdProvider();
    backend.signInSource = systems.GetSignInSourceProvider();
    backend.fileDownloader = systems.GetFileDownloader();
    backend.installIds = systems.GetInstallIdProvider();
    backend.apiInitData = systems.GetApiInitData();
    backend.rpcData = systems.GetRpcData();
    return backend;
}

Ostrel::SViewsServices OstrelViewsWrapper::MakeServices(const SBackendServices& backend, CAppTextInput* textInput)
{
    Ostrel::SViewsServices services;
    // Without an application, or without its system below, the matching fields keep the defaults
    // of SViewsServices.
    if (Application* app = Application::ms_pInstance)
    {
        services.textures = app->GetTextureManager();
        services.materials = app->GetMaterialManager();
        services.fonts = app->GetFonts();
        services.shaders = app->GetShaders();
        services.fileLocator = app->GetFileLocator();
        if (ISystem* system = app->GetSystem())
        {
            services.locale = system->GetDeviceLocale();
            services.device = system->GetDevice();
        }
    }
    if (Engine::Common::Singleton<Engine::Framework::IFrameAudioSystem*>::IsAlive())
    {
        // The sounds are reached through the concrete AudioSystem. Another implementation makes
        // the cast give null, and the views then get null sounds.
        auto* audio = dynamic_cast<Engine::Audio::AudioSystem*>(
            Engine::Common::Singleton<Engine::Framework::IFrameAudioSystem*>::Get());
        services.sounds = audio != nullptr ? audio->GetSounds() : nullptr;
    }
    services.textInput = textInput;
    services.socialUserManager = backend.socialUserManager;
    services.connectionManager = backend.connectionManager;
    services.connectionState = backend.connectionState;
    services.accountManager = backend.accountManager;
    services.coreUserIdProvider = backend.coreUserIdProvider;
    services.signInSource = backend.signInSource;
    services.fileDownloader = backend.fileDownloader;
    services.installIds = backend.installIds;
    services.apiInitData = backend.apiInitData;
    services.rpcData = backend.rpcData;
    // The game keeps no achievements for the account screens.
    services.achievementManager = nullptr;
    return services;
}

Ostrel::IOstrelViews::SSettings OstrelViewsWrapper::MakeSettings()
{
    Ostrel::IOstrelViews::SSettings settings;
    settings.profileCardMode = false;
    settings.sharedAvatarAtlasName = CStringId(kSharedAvatarAtlas);
    settings.sharedAvatarAtlasSize = Math::CVector2i(kSharedAvatarAtlasSize, kSharedAvatarAtlasSize);
    return settings;
}

OstrelViewsWrapper::OstrelViewsWrapper(const SBackendServices& backend)
    : mBackend(backend), mTextInput(std::make_unique<CAppTextInput>(this, RunningSystem()))
{
    // The views are made in the body, after the text input, because MakeServices hands them a raw
    // pointer to it.
    const Math::CVector2i screen = ScreenSize();
    mViews.reset(Ostrel::COstrelViewsFactory::Create(MakeServices(backend, mTextInput.get()), screen, screen,
                                                     MakeSettings()));
    Start();
}

// Takes the views from the caller's maker, bypassing MakeServices and MakeSettings. The maker
// receives the text input, so mTextInput must be declared before mViews in the class: members are
// initialised in declaration order, whatever order this list has.
OstrelViewsWrapper::OstrelViewsWrapper(const SBackendServices& backend, const ViewsMaker& make)
    : mBackend(backend), mTextInput(std::make_unique<CAppTextInput>(this, RunningSystem())), mViews(make(mTextInput.get()))
{
    Start();
}

void OstrelViewsWrapper::Start()
{
    // Published before the null check, so Get finds the wrapper even when its views could not be
    // made. Show then returns early and the closed flag stays set.
    Engine::Common::Singleton<OstrelViewsWrapper*>::Inject(this);
    if (mViews == nullptr)
    {
        ZV_LOG_ERROR("ostrel", "the account views could not be made; the account screens stay closed");
        mClosed = true;
        return;
    }
    mViews->SetupSharedAvatarAtlas(Ostrel::IOstrelViews::ESharedAtlasUsage_SelectableAvatars);
    // Set before the hook is installed, so that the first call of RenderViews already finds the
    // views.
    gRenderedViews = mViews.get();
    if (RenderMng* render = RenderMng::Get())
    {
        render->SetPostRenderHook(&RenderViews);
    }
    const Math::CVector2i screen = ScreenSize();
    mViews->OnScreenSizeChanged(screen, screen);
}

OstrelViewsWrapper::~OstrelViewsWrapper()
{
    // If a later wrapper has put its own views in gRenderedViews, the hook now serves that wrapper
    // and must stay in place.
    if (gRenderedViews == mViews.get())
    {
        if (RenderMng* render = RenderMng::Get())
        {
            render->SetPostRenderHook(nullptr);
        }
        gRenderedViews = nullptr;
    }
    // The views hold a raw pointer to the text input, so they have to go first.
    mViews.reset();
    mTextInput.reset();
    // Leaves the singleton alone if another wrapper has replaced this one.
    if (Get() == this)
    {
        Engine::Common::Singleton<OstrelViewsWrapper*>::Get() = nullptr;
    }
}

void OstrelViewsWrapper::Show(Morvane::OstrelViewsFunnelDialogueOpenedFrom from)
{
    if (mViews == nullptr)
    {
        return;
    }
    mViews->Show(from);
    mClosed = false;
}

void OstrelViewsWrapper::Hide()
{
    if (mViews != nullptr)
    {
        mViews->Hide();
        mViews->FreeResources();
    }
    mClosed = true;
}

void OstrelViewsWrapper::Update(float frameTime)
{
    if (mClosed || mViews == nullptr)
    {
        return;
    }
    mTextInput->Update();
    // Time adds up only while the screens are open, so total leaves out closed periods. Two open
    // frames of 0.5 give a total of 1.0 with a delta of 0.5.
    mRunningTime += frameTime;
    CTimer timer;
    timer.total = mRunningTime;
    timer.delta = frameTime;
    // Here the views closed themselves, so Hide is not called, but their resources still have to
    // be freed. The scene notices through IsClosed right after this call.
    if (mViews->Update(timer) == Ostrel::IOstrelViews::EUpdateResult_Closed)
    {
        mViews->FreeResources();
        mClosed = true;
    }
}

void OstrelViewsWrapper::SetScreenSize(const Math::CVector2i&, const Math::CVector2i& screenSize)
{
    // The views lay out in screen pixels.
    if (mViews != nullptr)
    {
        mViews->OnScreenSizeChanged(screenSize, screenSize);
    }
}

void OstrelViewsWrapper::OnTouch(const Engine::Input::TouchData& touch)
{
    if (mViews == nullptr)
    {
        return;
    }
    // The engine and the views have separate touch types, so the fields are copied across and the
    // phase is mapped.
    CAppTouch out;
    out.mId = touch.id;
    out.mPhase = EnginePhaseToViews(touch.phase);
    out.mPosition = touch.position;
    out.mPreviousPosition = touch.previousPosition;
    out.mStartPosition = touch.startPosition;
    mViews->OnTouch(out);
}

void OstrelViewsWrapper::OnKey(int key, bool down)
{
    if (mViews != nullptr)
    {
        mViews->OnKey(key, down);
    }
}

void OstrelViewsWrapper::OnTextChanged(const char* text)
{
    if (mViews != nullptr)
    {
        mViews->OnTextChanged(text);
    }
}

void OstrelViewsWrapper::OnTextSubmit()
{
    if (mViews != nullptr)
    {
        mViews->OnTextSubmit();
    }
}
} // namespace Orvask::OstrelViews
