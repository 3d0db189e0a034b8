#pragma once

#include "Common/NonCopyableClass.h"
#include "Common/Singleton.h"
#include "Common/String.h"
#include "Framework/ApplicationSettings.h"
#include "Framework/ApplicationSystems.h"
#include "Framework/MessageManager.h"
#include "Framework/OpenUrlHandler.h"
#include "Framework/Platform/IApp.h"
#include "Framework/Platform/ISystem.h"
#include "Framework/Screen.h"
#include "Input/IAppInputCallback.h"

#include <memory>
#include <mutex>
#include <optional>

class COglContext;
class COpenUrlSystem;

namespace Engine::Framework
{
namespace Messages
{
struct SystemExit;
}
namespace ZelvaneWrapper
{
class ZVFileLocator;
}

// Name ids shared by engine and game code.
inline constexpr Engine::Common::StringId kDebugViewPortId{"DebugViewPort"};
inline constexpr Engine::Common::StringId kPopupScrollViewPortId{"PopupScrollViewPort"};
inline constexpr Engine::Common::StringId kPopupViewPortId{"PopupViewPort"};
inline constexpr Engine::Common::StringId kTopNotificationsViewportId{"TopNotificationsViewport"};
inline constexpr Engine::Common::StringId kDefaultLayerId{"DEFAULT_LAYER"};
inline constexpr Engine::Common::StringId kOstrelLayerId{"OSTREL_LAYER"};
inline constexpr Engine::Common::StringId kLoadingScreenSceneId{"LoadingScreenScene"};

// The values a command line can set: a number after "-w", "-h", "-r" (degrees) or "-f". Numbers are
// truncated to whole numbers and negative ones become 0; a switch without a number keeps its value.
void ParseTokens(const char* commandLine, int& width, int& height, int& rotationDegrees, int& frameRate);

// The key codes the frame itself acts on.
enum EFrameKey : int
{
    EFrameKey_Quit = 1,
    EFrameKey_ReloadAnimations = 19,
    EFrameKey_ToggleDebugBoxes = 23,
    EFrameKey_ToggleDebugPivots = 24,
    EFrameKey_ReloadShaders = 31,
    EFrameKey_Dump = 32,
    EFrameKey_ToggleOverdraw = 38,
    EFrameKey_TogglePause = 44,
    EFrameKey_Step = 45,
    EFrameKey_LowMemory = 50,
};

// The component engine's application: owns the engine's systems, brings them up over the first three
// frames, steps them in a fixed order every frame, renders, turns platform events into messages and
// hooks, rebuilds GL resources after a context loss over ten frames, and tears everything down in a
// fixed order. The game derives from it and fills the pure hooks.
class Application : public IApp,
                    public Engine::Common::NonCopyableClass,
                    public Engine::Input::IAppInputCallback
{
public:
    // More passes than this in one frame's message loop mean a handler keeps re-emitting; the loop
    // stops so the frame can finish.
    static constexpr int kMaxMessageLoopPasses = 64;
    // Frames longer than this (seconds) after start-up do no scene or system work.
    static constexpr float kLongFrameSeconds = 0.5f;
    static constexpr int kGLReloadSteps = 10;

    Application(ISystem* system, const ApplicationSettings& settings);
    ~Application() override;

    // The game's factory.
    static Application* CreateInstance(ISystem* system);

    // The first application constructed; null once it is destroyed.
    static Application* ms_pInstance;

    // IApp.
    void SetupPlatform(CPlatformData& data) override;
    void Init(const CAppInitData& data) override;
    void Release() override;
    bool Update(const CTimer& timer) override;
    void Render() override;
    void OnSystemEvent(ESystemEvent event) override;
    void UpdateScreenSize(const Math::CVector2i& size) override;
    void UpdateOrientation(EScreenRotation rotation) override;

    // Engine::Input::IAppInputCallback.
    void OnTouch(const Engine::Input::TouchData& touch) override;
    void OnKey(int key, bool pressed) override;
    void OnDebugKey(int key, bool pressed) override;

    const Math::CVector2i& GetGameSize() const { return mScreen.GetGameSize(); }
    const Math::CVector2i& GetScreenSize() const { return mScreen.GetScreenSize(); }
    const Screen& GetScreen() const { return mScreen; }
    EPlatform GetPlatform() const { return mPlatform; }
    ISystem* GetSystem() const { return mSystem; }
    IFileLocator* GetFileLocator() const;
    // The engine's view of the platform's GL context, made by Init; null before.
    COglContext* GetOglContext() const { return mContext.get(); }
    IMessageManager GetMessageManager() const { return mMessageManager; }
    unsigned int GetId() const { return mId; }
    const ApplicationSettings& GetSettings() const { return mSettings; }
    // The queue the platform's URL receiver feeds.
    Morvane::COpenUrlHandler& GetOpenUrlHandler() { return mOpenUrlHandler; }

    // Forwarded to the graphics systems; null (or 0) without them.
    CShaders* GetShaders() const;
    CTextureManager* GetTextureManager() const;
    CMaterial* GetOverdrawMaterial() const;
    CSceneObjectAnimationSystem* GetAnimationSystem() const;
    CMaterialManager* GetMaterialManager() const;
    CFonts* GetFonts() const;
    unsigned int GetDefaultFontId() const;
    void ReloadLocalizationTable(const char* language);

    bool IsScopePaused(unsigned long scopeId) const;
    // True when the device reports less physical memory than the settings' threshold.
    bool IsRunningInLowPhysicalMemDevice() const;
    // The same answer for code that holds no application: the running application's, false
    // without one. A test may fix the answer (SetLowPhysicalMemoryAnswerForTests(std::nullopt)
    // lets the application answer again).
    static bool IsLowPhysicalMemoryDevice();
    static void SetLowPhysicalMemoryAnswerForTests(std::optional<bool> answer);

    bool IsRunning() const { return mRunning; }
    bool IsReloadingGLContext() const { return mGLReload; }
    bool IsInitialised() const { return mInitialised; }

    // The game's viewports, then the debug viewport and the debug messages' layer.
    void UpdateSizes();

protected:
    // The game sets up its viewports.
    virtual void UpdateViewPorts() = 0;
    // Put own systems into the singleton slots; called at the end of Init.
    virtual void DoInjectSingletons() {}
    virtual void DoInit(const char* commandLine) { (void)commandLine; }
    virtual void DoDestroy() = 0;
    virtual void DoUpdate(const CTimer& timer) = 0;
    virtual void DoRender() {}
    virtual void DoOnTouch(const Engine::Input::TouchData& touch) = 0;
    virtual void DoOnKey(int key, bool pressed) = 0;
    virtual void DoOnDebugKey(int key, bool pressed) = 0;
    // One frame's systems work, in the fixed order.
    virtual void SystemsUpdate(const CTimer& timer);
    virtual void DoOnSystemWillTerminate() {}
    virtual void DoOnSystemSuspend() {}
    virtual void DoOnSystemResume() {}
    virtual void DoOnSystemLostFocus() {}
    virtual void DoOnSystemGotFocus() {}
    virtual void DoOnLowMemoryWarning() {}
    virtual void DoOnOpenUrl(const char* url) { (void)url; }

    void OnLowMemoryWarning();
    // Handles SystemExit: the application stops running.
    void OnMessage(unsigned long senderId, const Messages::SystemExit& message);

private:
    bool UpdateInternal(const CTimer& timer);
    void RunStartupStep(int step);
    void CreateSystems();
    void DoUpdateOpenGlContextReloading();
    template <typename M> void Emit(const M& message);

    unsigned int mId;
    IMessageManager mMessageManager;
    ApplicationSettings mSettings;
    EPlatform mPlatform;
    Screen mScreen;
    ISystem* mSystem;
    std::unique_ptr<COglContext> mContext;
    std::unique_ptr<ZelvaneWrapper::ZVFileLocator> mFileLocator;
    bool mRunning = true;
    bool mStartup = true;
    bool mDebugPause = false;
    bool mDebugStep = false;
    bool mDumpRequested = false;
    int mSupportedOrientations = EScreenRotation_All;
    bool mGLReload = false;
    int mGLReloadStep = 0;
    CTimer mLastTimer;
    Morvane::COpenUrlHandler mOpenUrlHandler;
    COpenUrlSystem* mOpenUrlSystem = nullptr; // owned; feeds mOpenUrlHandler
    std::recursive_mutex mMutex;
    int mRunState = 0;
    int mStepsDone = 0;
    int mStepIndex = 0;
    bool mStepRan = false;
    bool mInitialised = false;
    bool mReleased = false;
};

namespace ApplicationUtils
{
// Emits on the running application's message manager; false when there is none alive.
template <typename M> bool EmitMessage(unsigned long senderId, const M& message)
{
    if (Application::ms_pInstance == nullptr)
    {
        return false;
    }
    IMessageManager manager = Application::ms_pInstance->GetMessageManager();
    return manager.IsAlive() && manager.EmitMessage(senderId, message);
}
} // namespace ApplicationUtils
} // namespace Engine::Framework
