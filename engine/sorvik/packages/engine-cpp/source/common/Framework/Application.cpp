/*
 * Drives the program from the host's calls. Init sets up the screen, GL context, file locator,
 * persistence, configuration and graphics; the first Updates then run one start-up step each, and
 * later ones update audio, loading, messages, component managers and the derived class's DoUpdate
 * before Render draws. The systems live in singleton slots that are looked up at each use and
 * skipped when empty. Init, Update, Render, OnSystemEvent and Release share one recursive mutex.
 * Release takes down most systems, and the destructor the graphics, locator and context that
 * outlast it.
 */
#include "Framework/Application.h"

#include "Audio/AudioComponentManager.h"
#include "Audio/IAudioSystem.h"
#include "core/COpenUrlSystem.h"
#include "Common/Config.h"
#include "Common/UniqueId.h"
#include "Framework/ContentManager.h"
#include "Framework/Implementation/ZelvaneWrapper/ZVFileLocator.h"
#include "Framework/EntityManager.h"
#include "Framework/Messages/SystemMessages.h"
#include "Framework/PersistanceManager.h"
#include "Framework/RenderingSystems.h"
#include "Input/IInputManager.h"
#include "Input/InputComponentManager.h"
#include "Logic/LogicComponentManager.h"
#include "Logic/PhysicsComponentManager.h"
#include "SceneGraph/SceneManager.h"
#include "SceneGraph/ScopeLocks.h"
#include "core/COglContext.h"
#include "core/CResourceUtil.h"
#include "core/CTokenizer.h"
#include "core/Log.h"
#include "core/ZvStdLib.h"


namespace Engine::Framework
{
namespace
{
using Engine::Common::Singleton;

// Looks the slot up at the moment of the call; callers test for null, since a slot can be not yet
// filled or already released.
template <typename T> T* Slot()
{
    return Singleton<T*>::Get();
}

// Deletes a slot's system and empties the slot.
template <typename T> void ReleaseSlot()
{
    Singleton<T*>::DestroySingleton();
}

int RotationFromDegrees(int degrees)
{
    switch (degrees)
    {
    case 90:
        return EScreenRotation_90;
    case 180:
        return EScreenRotation_180;
    case 270:
        return EScreenRotation_270;
    // Only the exact values count: 45, 360 or a missing switch all mean no rotation.
    default:
        return EScreenRotation_0;
    }
}

const Math::CVector3f kDebugViewportTranslation(0.0f, -20.0f, 0.0f);
// A sound that still plays starts again only this long (ms) after its last start.
constexpr unsigned long kMinimumSoundRestartIntervalMs = 256;
} // namespace

Application* Application::ms_pInstance = nullptr;

// Reads switches of the form "-w 1280 -h 720 -r 90 -f 30". A value whose switch is absent or has
// no number after it keeps what the caller put in, so callers pass their defaults.
void ParseTokens(const char* commandLine, int& width, int& height, int& rotationDegrees, int& frameRate)
{
    if (commandLine == nullptr)
    {
        return;
    }
    CTokenizer tokenizer(commandLine, static_cast<unsigned int>(zvStrLen(commandLine)));
    CTokenizer::SToken token = tokenizer.GetNextToken();
    while (token.mType != CTokenizer::TOKEN_NONE)
    {
        int* target = nullptr;
        if (token.mType == CTokenizer::TOKEN_WORD && token.mLength == 2 && token.mText[0] == '-')
        {
            switch (token.mText[1])
            {
            case 'w':
                target = &width;
                break;
            case 'h':
                target = &height;
                break;
            case 'r':
                target = &rotationDegrees;
                break;
            case 'f':
                target = &frameRate;
                break;
            default:
                break;
            }
        }
        token = tokenizer.GetNextToken();
        // Only a number directly after the switch is taken. Any other token stays current for the
        // next round, so "-w -h 720" leaves the width alone and still sets the height to 720.
        if (target != nullptr && token.mType == CTokenizer::TOKEN_NUMBER)
        {
            // Truncated toward zero; negative values and values beyond int become 0 or the limit.
            const float value = token.mValue;
            *target = value <= 0.0f ? 0 : (value >= 2147483647.0f ? 2147483647 : static_cast<int>(value));
            token = tokenizer.GetNextToken();
        }
    }
}

Application::Application(ISystem* system, const ApplicationSettings& settings)
    : mId(Engine::Common::CreateUniqueId()), mSettings(settings), mPlatform(static_cast<EPlatform>(4)),
      mScreen(*this), mSystem(system)
{
    // The first application alive becomes the global one; a further one does not displace it.
    if (ms_pInstance == nullptr)
    {
        ms_pInstance = this;
    }
    mMessageManager = IMessageManager::Create(true);
    // Lets any sender of SystemExit end the program: the handler clears mRunning, which Update
    // returns to the host.
    mMessageManager.RegisterHandler<Application, Messages::SystemExit>(this, &Application::OnMessage);
    // The URLs the program is opened with (also one that came before) go to the open-URL queue.
    mOpenUrlSystem = new COpenUrlSystem(&mOpenUrlHandler);
}

Application::~Application()
{
    // The rendering systems go before the file locator and the GL context they use.
    ReleaseSlot<IFrameGraphics>();
    mFileLocator.reset();
    mContext.reset();
    // Release does not empty this slot, so IsScopePaused goes on answering from the locks until
    // here.
    ReleaseSlot<IFrameScopeLocks>();
    delete mOpenUrlSystem;
    mOpenUrlSystem = nullptr;
    // Destroying an application that never became the global one must not clear the pointer to the
    // one that did.
    if (ms_pInstance == this)
    {
        ms_pInstance = nullptr;
    }
    mMutex.lock();
    mMutex.unlock();
    mMessageManager = IMessageManager();
}

template <typename M> void Application::Emit(const M& message)
{
    mMessageManager.EmitMessage(mId, message);
}

void Application::OnMessage(unsigned long, const Messages::SystemExit&)
{
    mRunning = false;
}

// Fills the host's platform data from the settings, with the command line taking precedence: with
// a default width of 1024, "-w 800" gives 800 and every other value stays as set.
void Application::SetupPlatform(CPlatformData& data)
{
    int width = mSettings.defaultWidth;
    int height = mSettings.defaultHeight;
    int rotationDegrees = 0;
    int frameRate = mSettings.targetFrameRate;
    const char* commandLine = mSystem != nullptr ? mSystem->GetCommandLine() : nullptr;
    if (commandLine != nullptr && commandLine[0] != 0)
    {
        ParseTokens(commandLine, width, height, rotationDegrees, frameRate);
    }
    data.width = width;
    data.height = height;
    data.rotation = static_cast<EScreenRotation>(RotationFromDegrees(rotationDegrees));
    data.glVersion = static_cast<EOpenGLVersion>(0);
    data.targetFrameRate = frameRate;
    data.platformFlag = mSettings.platformFlag;
    // Combined with OR, so orientations already set by the host remain allowed.
    data.supportedOrientations |= mSupportedOrientations;
}

void Application::Init(const CAppInitData& data)
{
    // The mutex is recursive because hooks run while it is held: a DoUpdate may call Release on
    // the same thread without blocking itself.
    std::lock_guard<std::recursive_mutex> lock(mMutex);
    if (mInitialised)
    {
        return; // the host calls Init once
    }
    mInitialised = true;
    mPlatform = data.platform;
    CResourceUtil::CopyResources();
    // Comes before the file locator, which is built for the texture resolution the screen has
    // worked out.
    mScreen.Init(data.size);

    // The engine's view of the GL context the host made current, then the resource locator that
    // prefers the texture formats this context takes.
    mContext = std::make_unique<COglContext>(data.glVersion, mPlatform);
    mFileLocator = std::make_unique<ZelvaneWrapper::ZVFileLocator>(
        mPlatform, static_cast<CTextureManager::ETextureResolution>(mScreen.GetTextureResolution()),
        mContext->IsPVRTCSupported(), mContext->IsETC1Supported(), mSettings.fileNameRedirect);

    if (Singleton<IPersistanceManager*>::CreateInstance(
            Engine::Common::SingletonCreatorNew<IPersistanceManager>()))
    {
        Slot<IPersistanceManager>()->Initialize();
    }
    // Needs the persistence slot filled, because Version loads the stored version during
    // construction.
    Engine::Common::Config::Create(mFileLocator.get(), Slot<IPersistanceManager>());

    Singleton<IFrameGraphics*>::CreateInstance([] { return new (std::nothrow) RenderingSystems(); });
    if (IFrameGraphics* graphics = Slot<IFrameGraphics>())
    {
        // Graphics receives pointers to the context and the locator, so both have to be in place
        // by now and must outlive it.
        graphics->Init(data, mScreen, mContext.get(), mFileLocator.get(), mSystem,
                       mSettings.batchableVertexLimit, mSettings.batchCapacity);
    }
    // Runs last, so a derived class finds persistence, configuration and graphics ready. Audio,
    // input, scenes and entities do not come until the first start-up step in Update.
    DoInjectSingletons();
}

bool Application::Update(const CTimer& timer)
{
    std::lock_guard<std::recursive_mutex> lock(mMutex);
    if (!mInitialised || mReleased)
    {
        // Before Init and after Release no work is done, but the host still learns whether to go
        // on.
        return mRunning;
    }
    // Taken before the step runs, so the frame that sets mRunState to 1 still counts as a start-up
    // frame.
    const bool wasRunning = mRunState == 1;
    if (!wasRunning)
    {
        mStepIndex = 0;
        mStepRan = false;
        for (int step = 0; step < 3; ++step)
        {
            // Runs at most one step per Update, in order. With mStepsDone at 1, step 0 only raises
            // mStepIndex to 1, step 1 matches and runs, and mStepRan then holds step 2 back for
            // the next frame.
            if (mStepsDone == mStepIndex && !mStepRan)
            {
                RunStartupStep(step);
                mStepsDone = step + 1;
                mStepIndex = step + 1;
                mStepRan = true;
            }
            else
            {
                ++mStepIndex;
            }
        }
    }

    // The three start-up frames are protected from the long-frame skip; from the first frame after
    // them on, a long frame is skipped.
    if (wasRunning)
    {
        mStartup = false;
    }
    const bool running = UpdateInternal(timer);
    if (running)
    {
        if (IFrameDebugMessages* debugMessages = Slot<IFrameDebugMessages>())
        {
            debugMessages->Update(timer.delta);
        }
    }
    return running;
}

void Application::RunStartupStep(int step)
{
    switch (step)
    {
    // The systems come one frame before DoInit, so DoInit can use all of them.
    case 0:
        CreateSystems();
        break;
    case 1:
        DoInit(mSystem != nullptr ? mSystem->GetCommandLine() : nullptr);
        break;
    default:
        // From here SystemsUpdate also calls DoUpdate, already in this same frame, so DoUpdate
        // does not run before DoInit has.
        mRunState = 1;
        break;
    }
}

void Application::CreateSystems()
{
    // Each system is created here, when its slot is still empty, by the package that provides it.
    Singleton<IFrameScopeLocks*>::CreateInstance([] { return new (std::nothrow) ScopeLocks(); });
    Singleton<IFrameAudioSystem*>::CreateInstance(
        [] { return new (std::nothrow) Engine::Audio::ApplicationAudioSystem(); });
    // Empty if the allocation failed; the program then goes on without sound.
    if (IFrameAudioSystem* audio = Slot<IFrameAudioSystem>())
    {
        audio->Initialise("sound/music.xml", "sound/sounds.xml", kMinimumSoundRestartIntervalMs);
    }
    Singleton<IFrameAudioComponentManager*>::CreateInstance(
        [] { return new (std::nothrow) AudioComponentManager(); });
    Singleton<IFrameInputManager*>::CreateInstance(
        [] { return new (std::nothrow) Engine::Input::ApplicationInputManager(); });
    if (IFrameInputManager* input = Slot<IFrameInputManager>())
    {
        input->Initialise(mScreen.GetGameSize(), mScreen.GetGameSize(), this);
    }
    Singleton<IFrameInputComponentManager*>::CreateInstance(
        [] { return new (std::nothrow) InputComponentManager(); });
    Singleton<IFrameSceneManager*>::CreateInstance([] { return new (std::nothrow) ApplicationSceneManager(); });
    Singleton<IFrameLogicComponentManager*>::CreateInstance(
        [] { return new (std::nothrow) LogicComponentManager(); });
    Singleton<IFramePhysicsComponentManager*>::CreateInstance(
        [] { return new (std::nothrow) PhysicsComponentManager(); });
    Singleton<IFrameEntityManager*>::CreateInstance([] { return new (std::nothrow) EntityManager(); });
    // The content manager works with the locator that this object owns. Release deletes the
    // manager, and the locator goes only in the destructor, so the pointer stays valid.
    Singleton<Engine::Content::ContentManager*>::CreateInstance(
        [this]() { return new (std::nothrow) Engine::Content::ContentManager(mFileLocator.get()); });

    // Sets the viewports before the first scene below is loaded.
    UpdateViewPorts();

    if (IFrameSceneManager* scenes = Slot<IFrameSceneManager>())
    {
        scenes->RegisterSceneCreationFunctor(kLoadingScreenSceneId, mSettings.bootSceneCreator);
        scenes->AddSceneToLoadingQueue(0, kLoadingScreenSceneId, nullptr, 0);
        // Handles the request at once instead of leaving it to the next frame, so the loading
        // screen is asked for before DoInit runs.
        scenes->ProcessLoadingRequests();
    }
}

bool Application::UpdateInternal(const CTimer& timer)
{
    // One URL per frame, oldest first, even in a frame that is skipped below.
    if (const char* url = mOpenUrlHandler.PeekUrl())
    {
        // The URL is only peeked at and still belongs to the queue, so it is popped after the hook
        // has used it.
        DoOnOpenUrl(url);
        mOpenUrlHandler.PopUrl();
    }
    mLastTimer = timer;

    // A frame longer than the limit is dropped whole, audio included, so that no system has to
    // advance by a huge delta, for instance after the program was halted for a while.
    const bool longFrame = !mStartup && timer.delta > kLongFrameSeconds;
    // While paused, frames are let through only once mDebugStep is set; Render clears it again, so
    // one key press advances the program up to the next drawn frame.
    if (longFrame || (mDebugPause && !mDebugStep))
    {
        return mRunning;
    }

    if (IFrameAudioSystem* audio = Slot<IFrameAudioSystem>())
    {
        audio->Update(timer.delta);
    }

    // During a context reload only the audio goes on; scenes, messages and components wait. The
    // pause test above comes first, so a debug pause also holds the reload.
    if (mGLReload)
    {
        DoUpdateOpenGlContextReloading();
        return mRunning;
    }

    if (IFrameSceneManager* scenes = Slot<IFrameSceneManager>())
    {
        scenes->ProcessLoadingRequests();
    }
    SystemsUpdate(mLastTimer);
    // Dumped after the update, so the files show the scene graph and the entities as this frame
    // leaves them.
    if (mDumpRequested)
    {
        if (IFrameRenderManager* render = Slot<IFrameRenderManager>())
        {
            render->DumpSceneGraphToFile();
        }
        if (IFrameEntityManager* entities = Slot<IFrameEntityManager>())
        {
            entities->DumpEntities();
        }
        mDumpRequested = false;
    }
    return mRunning;
}

void Application::SystemsUpdate(const CTimer& timer)
{
    // Entity creation and both deferred deliveries, until a pass after the first has nothing to do.
    for (int pass = 0;; ++pass)
    {
        bool busy = false;
        if (IFrameEntityManager* entities = Slot<IFrameEntityManager>())
        {
            busy = entities->ProcessNewEntities();
            // The call stands to the left of the OR, because the other way round a busy first
            // result would skip the delivery. The same holds for the message manager below.
            busy = entities->SendPendingMessages() || busy;
        }
        busy = mMessageManager.Update() || busy;
        // The first pass cannot end the loop, so there are at least two when the limit allows. If
        // pass 0 delivers a message and pass 1 creates an entity in reply, an idle pass 2 ends it.
        if (pass > 0 && !busy)
        {
            break;
        }
        // Handlers that keep answering each other would never let the loop go idle; the limit ends
        // it so that the frame can finish.
        if (pass + 1 >= kMaxMessageLoopPasses)
        {
            ZV_LOG_WARNING("application",
                           "Application: message loop stopped after %d passes; messages keep arriving",
                           kMaxMessageLoopPasses);
            break;
        }
    }

    if (IFrameSceneManager* scenes = Slot<IFrameSceneManager>())
    {
        scenes->Update(mLastTimer);
    }

    // The order matters: the updates below pick logic, physics and rendering as entries 2, 3 and
    // 4, so a manager added or moved here changes those indices.
    IFrameComponentManager* const managers[] = {
        Slot<IFrameAudioComponentManager>(), Slot<IFrameInputComponentManager>(),
        Slot<IFrameLogicComponentManager>(), Slot<IFramePhysicsComponentManager>(),
        Slot<IFrameRenderManager>()};
    for (IFrameComponentManager* manager : managers)
    {
        if (manager != nullptr)
        {
            // Every manager gets its pre-update before any of them gets its DoUpdate, so work done
            // there is complete when the updates start.
            manager->DoPreUpdate(timer);
        }
    }

    if (IFrameComponentManager* audio = Slot<IFrameAudioComponentManager>())
    {
        audio->DoUpdate(timer);
    }
    IFrameInputManager* input = Slot<IFrameInputManager>();
    if (input != nullptr)
    {
        // The input system is updated before the input components, so they see this frame's input.
        input->Update(timer.delta);
    }
    if (IFrameComponentManager* inputComponents = Slot<IFrameInputComponentManager>())
    {
        inputComponents->DoUpdate(timer);
    }
    if (input != nullptr)
    {
        // Cleared once the input components have run, so a key is not handled again in the next
        // frame. Logic, physics and DoUpdate come later and no longer find the buffered keys.
        input->ClearKeysBuffer();
    }
    for (IFrameComponentManager* manager : {managers[2], managers[3], managers[4]})
    {
        if (manager != nullptr)
        {
            manager->DoUpdate(timer);
        }
    }

    if (mRunState == 1)
    {
        DoUpdate(timer);
    }
}

void Application::Render()
{
    std::lock_guard<std::recursive_mutex> lock(mMutex);
    // While a context reload is going on, textures and shaders may be gone, so nothing is drawn
    // until its last step has run.
    if (!mInitialised || mReleased || mGLReload)
    {
        return;
    }
    if (IFrameRenderManager* render = Slot<IFrameRenderManager>())
    {
        render->Render();
    }
    DoRender();
    // Cleared here and not in Update, so a single step ends with a drawn frame. A Render that
    // returned early above leaves it set.
    mDebugStep = false;
}

// Turns the host's events into messages and hooks. For the events that have both, listeners hear
// of it before the derived class's hook, and the audio system is handled last.
void Application::OnSystemEvent(ESystemEvent event)
{
    std::lock_guard<std::recursive_mutex> lock(mMutex);
    if (!mInitialised || mReleased)
    {
        return; // the host reports events only after Init
    }
    IFrameAudioSystem* audio = Slot<IFrameAudioSystem>();
    switch (event)
    {
    case ESystemEvent_LostFocus:
        Emit(Messages::SystemLostFocus());
        DoOnSystemLostFocus();
        if (audio != nullptr)
        {
            // Paused after the message and the hook, so sounds they start are still covered by the
            // pause.
            audio->Pause();
        }
        break;
    case ESystemEvent_GotFocus:
        Emit(Messages::SystemGotFocus());
        DoOnSystemGotFocus();
        if (IFrameInputComponentManager* inputComponents = Slot<IFrameInputComponentManager>())
        {
            inputComponents->ResetInputBuffers();
        }
        if (audio != nullptr)
        {
            audio->Resume();
        }
        break;
    case ESystemEvent_WillTerminate:
        // An application that keeps its systems announces no termination, neither as a message nor
        // through the hook.
        if (!mSettings.keepSystemsOnRelease)
        {
            Emit(Messages::SystemWillTerminate());
            DoOnSystemWillTerminate();
        }
        break;
    case ESystemEvent_Suspend:
        Emit(Messages::SystemSuspend());
        DoOnSystemSuspend();
        if (audio != nullptr)
        {
            // Saved here as well as in Release, because a mobile platform may end a suspended
            // program without any further call.
            audio->SaveSettings();
        }
        break;
    case ESystemEvent_Resume:
        Emit(Messages::SystemResume());
        DoOnSystemResume();
        break;
    case ESystemEvent_RecreateContext:
        Emit(Messages::SystemRecreateContext());
        // Only notes the request; UpdateInternal does the work one step per frame. If the context
        // is lost again halfway, the reset of the step makes the sequence start over.
        mGLReload = true;
        mGLReloadStep = 0;
        break;
    case ESystemEvent_LowMemory:
        OnLowMemoryWarning();
        break;
    default:
        break; // unknown values are ignored
    }
}

void Application::OnLowMemoryWarning()
{
    // Listeners and the hook come first, so resources they let go of are no longer in use when the
    // caches are cleared.
    Emit(Messages::SystemLowMemoryWarning());
    DoOnLowMemoryWarning();
    if (IFrameGraphics* graphics = Slot<IFrameGraphics>())
    {
        graphics->ClearSceneLoaderCache();
        graphics->ClearTextureCache();
    }
}

void Application::UpdateScreenSize(const Math::CVector2i& size)
{
    if (mInitialised)
    {
        mScreen.UpdateScreenSize(size);
    }
}

void Application::UpdateOrientation(EScreenRotation rotation)
{
    if (mInitialised)
    {
        mScreen.UpdateOrientation(rotation);
    }
}

// Applies a changed game size to the viewports. The debug viewport spans the whole game area,
// moved by kDebugViewportTranslation, and the debug messages are put on it.
void Application::UpdateSizes()
{
    UpdateViewPorts();
    if (IFrameRenderManager* render = Slot<IFrameRenderManager>())
    {
        render->SetViewport(kDebugViewPortId, kDebugViewportTranslation, GetGameSize(), Math::CVector2i(0, 0),
                            GetGameSize());
    }
    if (IFrameDebugMessages* debugMessages = Slot<IFrameDebugMessages>())
    {
        debugMessages->SetLayer(kDebugViewPortId);
    }
}

// Rebuilds the GL resources in ten steps, one per call. Textures and shaders go before the
// context's own resources, and on the way back the context comes first, then shader programs, then
// textures, because each stage needs the one before it.
void Application::DoUpdateOpenGlContextReloading()
{
    // Raised before the switch, so the 0 set by the event leads to case 1 on the first call.
    ++mGLReloadStep;
    IFrameRenderManager* render = Slot<IFrameRenderManager>();
    if (render != nullptr)
    {
        // Done at every step, since state remembered by the renderer may refer to objects that the
        // step removes or replaces.
        render->InvalidateRendererCache();
    }
    IFrameGraphics* graphics = Slot<IFrameGraphics>();
    IPlatformProxy* proxy = mSystem != nullptr ? mSystem->GetPlatformProxy() : nullptr;
    switch (mGLReloadStep)
    {
    case 1:
        if (graphics != nullptr)
        {
            graphics->ClearTextureCache();
        }
        break;
    case 2:
        if (graphics != nullptr)
        {
            graphics->DestroyTextures();
        }
        break;
    case 3:
        if (graphics != nullptr)
        {
            graphics->ReleaseShaders();
        }
        break;
    case 4:
        if (mContext != nullptr)
        {
            mContext->ReleaseResources();
        }
        break;
    case 5:
        mScreen.UpdateProjection();
        UpdateSizes();
        break;
    case 6:
        if (mContext != nullptr)
        {
            mContext->RecreateResources();
        }
        break;
    case 7:
        if (proxy != nullptr)
        {
            // The platform is told once the context's resources are back and before any shader
            // program is reloaded.
            proxy->OnGLContextRecreated();
        }
        if (graphics != nullptr)
        {
            graphics->ReloadShaderPrograms();
        }
        break;
    case 8:
        if (graphics != nullptr)
        {
            graphics->RecreateTextures();
        }
        break;
    case 9:
        if (graphics != nullptr)
        {
            graphics->ReloadTextureCache();
        }
        break;
    default:
        if (graphics != nullptr)
        {
            graphics->ReloadVolatileFonts();
        }
        if (proxy != nullptr)
        {
            proxy->OnGLContextReloaded();
        }
        // Reached on the tenth call. Render draws again from here on, and the next Update runs all
        // systems.
        mGLReload = false;
        break;
    }
}

void Application::OnTouch(const Engine::Input::TouchData& touch)
{
    DoOnTouch(touch);
}

void Application::OnKey(int key, bool pressed)
{
    if (key == EFrameKey_Quit && pressed)
    {
        // Only clears the flag: the current frame finishes, the hook below still gets the key, and
        // the host sees false from the next Update. The host remains the one to call Release.
        mRunning = false;
    }
    DoOnKey(key, pressed);
}

void Application::OnDebugKey(int key, bool pressed)
{
    // The built-in actions react to the press alone, while the hook at the end gets press and
    // release.
    if (pressed)
    {
        IFrameGraphics* graphics = Slot<IFrameGraphics>();
        IFrameRenderManager* render = Slot<IFrameRenderManager>();
        switch (key)
        {
        case EFrameKey_ReloadAnimations:
            if (graphics != nullptr)
            {
                // The cached scenes are dropped before the reload, so old data is not used again.
                graphics->ClearSceneLoaderCache();
                graphics->ReloadAnimations(mFileLocator.get());
            }
            if (render != nullptr)
            {
                render->ReloadParticleEffects();
            }
            Emit(Messages::SystemReload());
            break;
        case EFrameKey_Dump:
            // The dump waits for the end of the next full update, when no message or entity is
            // half processed.
            mDumpRequested = true;
            break;
        case EFrameKey_ReloadShaders:
            CResourceUtil::CopyResources();
            if (graphics != nullptr)
            {
                graphics->ReloadShaders(mFileLocator.get());
            }
            break;
        case EFrameKey_ToggleDebugPivots:
            if (render != nullptr)
            {
                render->ToggleRenderDebugPivots();
            }
            break;
        case EFrameKey_ToggleOverdraw:
            if (render != nullptr)
            {
                render->ToggleRenderOverdraw();
            }
            break;
        case EFrameKey_ToggleDebugBoxes:
            if (render != nullptr)
            {
                render->ToggleRenderDebugBoxes();
            }
            break;
        case EFrameKey_LowMemory:
            OnLowMemoryWarning();
            break;
        case EFrameKey_TogglePause:
            mDebugPause = !mDebugPause;
            break;
        case EFrameKey_Step:
            // Matters only while paused; otherwise the next Render simply clears it.
            mDebugStep = true;
            break;
        default:
            break;
        }
    }
    DoOnDebugKey(key, pressed);
}

void Application::Release()
{
    std::lock_guard<std::recursive_mutex> lock(mMutex);
    if (mReleased)
    {
        return;
    }
    // Set before the teardown, so an Update, Render or OnSystemEvent called from a hook returns at
    // once instead of using systems that are half gone.
    mReleased = true;
    // The derived class cleans up first, while every system is still in its slot.
    DoDestroy();

    if (IFrameSceneManager* scenes = Slot<IFrameSceneManager>())
    {
        // Scenes are taken down while the entity manager still exists, since its slot is emptied
        // after theirs.
        scenes->Destroy();
    }
    ReleaseSlot<IFrameSceneManager>();
    ReleaseSlot<IFrameEntityManager>();

    if (IFrameAudioSystem* audio = Slot<IFrameAudioSystem>())
    {
        // Needs both the audio system and the persistence slot, so it comes before either is
        // released. It also runs when the audio system is kept.
        audio->SaveSettings();
    }
    if (!mSettings.keepSystemsOnRelease)
    {
        ReleaseSlot<IFrameAudioSystem>();
    }

    ReleaseSlot<IFrameInputComponentManager>();
    ReleaseSlot<IFrameInputManager>();
    ReleaseSlot<IFramePhysicsComponentManager>();
    ReleaseSlot<IFrameLogicComponentManager>();
    ReleaseSlot<IFrameAudioComponentManager>();
    ReleaseSlot<Engine::Content::ContentManager>();
    ReleaseSlot<IFrameDebugMessages>();
    ReleaseSlot<IFrameRenderManager>();
    ReleaseSlot<IFrameLocalizationSystem>();

    mMessageManager.Destroy();

    if (!mSettings.keepSystemsOnRelease)
    {
        if (IFrameGraphics* graphics = Slot<IFrameGraphics>())
        {
            // Frees what graphics holds but leaves the object in its slot; the destructor deletes
            // it.
            graphics->Release();
        }
    }
    // Precedes the persistence manager, because the Version inside Config still points to it.
    Engine::Common::Config::Destroy();
    ReleaseSlot<IPersistanceManager>();
}

// This getter and the ones after it, down to GetFonts, return null while no graphics system
// exists, as before Init; GetDefaultFontId then returns 0. After Release the slot is still filled,
// so they go on asking graphics until the destructor.
CShaders* Application::GetShaders() const
{
    IFrameGraphics* graphics = Slot<IFrameGraphics>();
    return graphics != nullptr ? graphics->GetShaders() : nullptr;
}

CTextureManager* Application::GetTextureManager() const
{
    IFrameGraphics* graphics = Slot<IFrameGraphics>();
    return graphics != nullptr ? graphics->GetTextureManager() : nullptr;
}

CMaterial* Application::GetOverdrawMaterial() const
{
    IFrameGraphics* graphics = Slot<IFrameGraphics>();
    return graphics != nullptr ? graphics->GetOverdrawMaterial() : nullptr;
}

CSceneObjectAnimationSystem* Application::GetAnimationSystem() const
{
    IFrameGraphics* graphics = Slot<IFrameGraphics>();
    return graphics != nullptr ? graphics->GetAnimationSystem() : nullptr;
}

CMaterialManager* Application::GetMaterialManager() const
{
    IFrameGraphics* graphics = Slot<IFrameGraphics>();
    return graphics != nullptr ? graphics->GetMaterialManager() : nullptr;
}

CFonts* Application::GetFonts() const
{
    IFrameGraphics* graphics = Slot<IFrameGraphics>();
    return graphics != nullptr ? graphics->GetFonts() : nullptr;
}

unsigned int Application::GetDefaultFontId() const
{
    IFrameGraphics* graphics = Slot<IFrameGraphics>();
    return graphics != nullptr ? graphics->GetDefaultFontId() : 0;
}

void Application::ReloadLocalizationTable(const char* language)
{
    if (IFrameGraphics* graphics = Slot<IFrameGraphics>())
    {
        graphics->ReloadLocalizationTable(language);
    }
}

// Null before Init. The application keeps ownership, so the pointer ends with it.
IFileLocator* Application::GetFileLocator() const
{
    return mFileLocator.get();
}

bool Application::IsScopePaused(unsigned long scopeId) const
{
    const IFrameScopeLocks* locks = Slot<IFrameScopeLocks>();
    // Without a lock system, as before the first Update, no scope counts as paused.
    return locks != nullptr && locks->IsLocked(scopeId);
}

bool Application::IsRunningInLowPhysicalMemDevice() const
{
    IDevice* device = mSystem != nullptr ? mSystem->GetDevice() : nullptr;
    // Strictly below the threshold: a device with exactly that much memory is not low, and neither
    // is one that cannot be queried.
    return device != nullptr && device->GetPhysicalSystemMemory() < mSettings.lowMemoryThreshold;
}

namespace
{
// Empty means that the real device decides; true or false replaces its answer.
std::optional<bool> sLowPhysicalMemoryAnswerForTests;
}

bool Application::IsLowPhysicalMemoryDevice()
{
    // Asked before ms_pInstance, so a test can set the answer without creating an application.
    // With neither, the answer is false.
    if (sLowPhysicalMemoryAnswerForTests.has_value())
    {
        return *sLowPhysicalMemoryAnswerForTests;
    }
    return ms_pInstance != nullptr && ms_pInstance->IsRunningInLowPhysicalMemDevice();
}

// The answer holds for the whole process, so a test that sets one should pass std::nullopt
// afterwards to let the device decide again.
void Application::SetLowPhysicalMemoryAnswerForTests(std::optional<bool> answer)
{
    sLowPhysicalMemoryAnswerForTests = answer;
}
} // namespace Engine::Framework
