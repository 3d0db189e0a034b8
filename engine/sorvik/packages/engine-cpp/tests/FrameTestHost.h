/*
 * Lets the application frame run without a real device or graphics. HostDriver owns the fake
 * system, the platform data and the timer, and steps a TestApplication, which in turn injects the
 * fake managers as singletons; the graphics fake adds three more when it is initialised. Most
 * fakes do no work beyond logging, and tests match the entries by their text, so changing the
 * wording of an entry changes what tests see. The log, the next settings and the two set-up flags
 * are shared by the whole process and reset by each HostDriver, so only one driver should be alive
 * at a time.
 */
#pragma once

// A platform host, a system and a game for running the application frame in tests. The fake
// systems write every call into one shared log, so tests can check the order of the frame's work.

#include "Framework/Application.h"
#include "Framework/ContentManager.h"
#include "Framework/PersistanceManager.h"
#include "platform/CSoundManager.h"
#include "testsupport/CTempFolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace FrameTest
{
using namespace Engine::Framework;

// The calls of one test, in order.
struct Log
{
    std::vector<std::string> entries;

    void Add(const std::string& entry) { entries.push_back(entry); }
    void Clear() { entries.clear(); }
    // Compares whole entries, so "audio.Initialise" does not count an entry that carries arguments
    // after it; With is the way to find those.
    int Count(const std::string& entry) const
    {
        return static_cast<int>(std::count(entries.begin(), entries.end(), entry));
    }
    bool Has(const std::string& entry) const { return Count(entry) > 0; }
    // Index of the first entry equal to entry, or -1.
    int IndexOf(const std::string& entry) const
    {
        const auto found = std::find(entries.begin(), entries.end(), entry);
        return found == entries.end() ? -1 : static_cast<int>(found - entries.begin());
    }
    // The entries that start with prefix, in order.
    std::vector<std::string> With(const std::string& prefix) const
    {
        std::vector<std::string> result;
        for (const std::string& entry : entries)
        {
            // Searching backwards from position 0 can match only at the start of the entry. An
            // empty prefix therefore matches every entry.
            if (entry.rfind(prefix, 0) == 0)
            {
                result.push_back(entry);
            }
        }
        return result;
    }
};

Log& GetLog();

// Answers with fixed values; `memory` is the one that a test can change, to play a device with
// more or less of it.
class FakeDevice : public IDevice
{
public:
    const char* GetDeviceId() override { return "device"; }
    const char* GetOSVersion() override { return "1"; }
    const char* GetManufacturer() override { return "maker"; }
    const char* GetModel() override { return "model"; }
    const char* GetInstallerPackageName() override { return ""; }
    const char* GetAdditionalDeviceProperty(const char*) override { return ""; }
    // Reports failure, but still zeroes the six bytes so that a caller ignoring the result doesn't
    // read uninitialised memory.
    bool GetMacAddress(unsigned char (&address)[6]) override
    {
        std::fill(address, address + 6, 0);
        return false;
    }
    const char* GetMacAddressAsString() override { return ""; }
    int GetDpi() override { return 160; }
    const char* GetCpuInfo() override { return ""; }
    bool IsTablet() override { return true; }
    const char* GetNetworkOperator() override { return ""; }
    unsigned long long GetPhysicalSystemMemory() override { return memory; }
    unsigned long long GetMemoryConsumed() override { return 0; }

    // In bytes: 2 * 1073741824 = 2147483648, or 2 GiB. The ull suffix matters, as the value
    // doesn't fit a 32-bit signed int.
    unsigned long long memory = 2ull << 30;
};

class FakeLocale : public IDeviceLocale
{
public:
    const char* GetLanguage() override { return "en"; }
    const char* GetCountryCode() override { return "US"; }
};

// Home and cache folders in a fresh temporary folder, removed with the object.
class FakeFileSystem : public IFileSystem
{
public:
    FakeFileSystem();
    // The pointers returned here and below belong to the strings, so they stay valid as long as
    // this object lives and the strings are left unchanged.
    const char* GetHomeDirectory() override { return home.c_str(); }
    // The same folder as the home directory, so a file saved through one is visible through the
    // other.
    const char* GetNonSyncedHomeDirectory() override { return home.c_str(); }
    const char* GetCacheDirectory() override { return cache.c_str(); }

    // Owns the folder on disk; home and cache are subfolders of it and go with it.
    TestSupport::CTempFolder root{"frame"};
    std::string home;
    std::string cache;
};

class FakeProxy : public IPlatformProxy
{
public:
    void OnGLContextReloaded() override { GetLog().Add("proxy.Reloaded"); }
    void OnGLContextRecreated() override { GetLog().Add("proxy.Recreated"); }
};

// Plays a platform whose services can be switched off: device, proxy and sound output come back as
// null depending on the flags, which a test sets before the application asks for them. Mouse,
// accelerometer, keyboard and text input are null in every case, so their release calls have
// nothing to do.
class FakeSystem : public ISystem
{
public:
    // The touch input that touchInput makes, when a test gives one.
    IInputTouch* CreateTouchInput(IInputTouchCallback* callback) override
    {
        // An empty std::function would throw when called, so it is tested first, and no touch
        // input is the default.
        return touchInput ? touchInput(callback) : nullptr;
    }
    // Deletes the input, so a touchInput function has to return an object made with new.
    void ReleaseTouchInput(IInputTouch* input) override { delete input; }
    IInputMouse* CreateMouseInput(IInputMouseCallback*) override { return nullptr; }
    void ReleaseMouseInput(IInputMouse*) override {}
    IInputAccelerometer* CreateAccelerometerInput(IInputAccelerometerCallback*) override { return nullptr; }
    void ReleaseAccelerometerInput(IInputAccelerometer*) override {}
    IInputKeyboard* CreateKeyboardInput(IInputKeyboardCallback*) override { return nullptr; }
    void ReleaseKeyboardInput(IInputKeyboard*) override {}
    ITextInput* CreateTextInput(ITextInputCallback*) override { return nullptr; }
    void ReleaseTextInput(ITextInput*) override {}
    // The OpenAL sound output when asked for (tests set ALSOFT_DRIVERS=null), else none.
    ISoundManager* CreateSoundManager(bool a, bool b, bool c) override
    {
        return realSound ? CSoundManagerFactory::Create(a, b, c) : nullptr;
    }
    // Goes back through the factory that made it in CreateSoundManager, not through delete.
    void ReleaseSoundManager(ISoundManager* manager) override { CSoundManagerFactory::Release(manager); }
    IFileSystem* GetFileSystem() override { return &fileSystem; }
    IDevice* GetDevice() override { return hasDevice ? &device : nullptr; }
    IDeviceLocale* GetDeviceLocale() override { return &locale; }
    void SetScreenSize(const Math::CVector2i& size) override
    {
        // Written as width x height, for example "system.SetScreenSize 1024x768".
        GetLog().Add("system.SetScreenSize " + std::to_string(size.x) + "x" + std::to_string(size.y));
    }
    IPlatformProxy* GetPlatformProxy() override { return hasProxy ? &proxy : nullptr; }
    const char* GetCommandLine() override { return commandLine; }

    std::function<IInputTouch*(IInputTouchCallback*)> touchInput;
    FakeFileSystem fileSystem;
    FakeDevice device;
    FakeLocale locale;
    FakeProxy proxy;
    bool hasDevice = true;
    bool hasProxy = true;
    bool realSound = false;
    // With the default null the game logs a bare "game.DoInit"; otherwise the text is added after
    // a space. The pointer is borrowed, so the text has to outlive its use.
    const char* commandLine = nullptr;
};

// The systems the frame steps, each logging under its own name.
template <typename Base> class FakeComponentManager : public Base
{
public:
    // The name becomes the prefix of the entries: "logicComponents" gives
    // "logicComponents.DoUpdate" and, at the end, "delete logicComponents". This is how one
    // template can serve several managers and still keep them apart in the log.
    explicit FakeComponentManager(std::string name) : mName(std::move(name)) {}
    // Logged so that tests can check when, and in which order, the systems are destroyed. Derived
    // fakes share this entry and add none of their own.
    ~FakeComponentManager() override { GetLog().Add("delete " + mName); }
    void DoPreUpdate(const CTimer&) override { GetLog().Add(mName + ".DoPreUpdate"); }
    void DoUpdate(const CTimer&) override { GetLog().Add(mName + ".DoUpdate"); }

protected:
    std::string mName;
};

class FakeInputComponents : public FakeComponentManager<IFrameInputComponentManager>
{
public:
    FakeInputComponents() : FakeComponentManager("inputComponents") {}
    void ResetInputBuffers() override { GetLog().Add("inputComponents.ResetInputBuffers"); }
};

// Adds the render calls to the common update hooks. Nothing is drawn; the arguments that tests
// compare are written into the entry.
class FakeRenderManager : public FakeComponentManager<IFrameRenderManager>
{
public:
    FakeRenderManager() : FakeComponentManager("render") {}
    void Render() override { GetLog().Add("render.Render"); }
    void UpdateProjection(const Math::CVector2i& game, const Math::CVector2i& screen) override
    {
        // Game size first, then screen size: 1024x768 shown on 2048x1536 gives
        // "render.UpdateProjection 1024x768 2048x1536".
        GetLog().Add("render.UpdateProjection " + std::to_string(game.x) + "x" + std::to_string(game.y) +
                     " " + std::to_string(screen.x) + "x" + std::to_string(screen.y));
    }
    void SetViewport(const Engine::Common::StringId& name, const Math::CVector3f& translation,
                     const Math::CVector2i& size, const Math::CVector2i&, const Math::CVector2i&) override
    {
        // Keeps only part of the call: whether it is the debug viewport, the y translation cut to
        // a whole number, and the width. A y of 12.7 with a width of 300 gives "render.SetViewport
        // debug y12 300"; changes in the other arguments don't show.
        GetLog().Add(std::string("render.SetViewport") + (name == kDebugViewPortId ? " debug" : " other") +
                     " y" + std::to_string(static_cast<int>(translation.y)) + " " + std::to_string(size.x));
    }
    void InvalidateRendererCache() override { GetLog().Add("render.InvalidateRendererCache"); }
    void DumpSceneGraphToFile() override { GetLog().Add("render.DumpSceneGraphToFile"); }
    void ToggleRenderDebugPivots() override { GetLog().Add("render.ToggleRenderDebugPivots"); }
    void ToggleRenderOverdraw() override { GetLog().Add("render.ToggleRenderOverdraw"); }
    void ToggleRenderDebugBoxes() override { GetLog().Add("render.ToggleRenderDebugBoxes"); }
    void ReloadParticleEffects() override { GetLog().Add("render.ReloadParticleEffects"); }
};

class FakeEntityManager : public IFrameEntityManager
{
public:
    ~FakeEntityManager() override { GetLog().Add("delete entities"); }
    bool ProcessNewEntities() override
    {
        GetLog().Add("entities.ProcessNewEntities");
        // Counts down one for each pass that reports work: a value of 2 gives true, true, then
        // false. The first test keeps the counter from dropping below 0, and idle passes are
        // logged too.
        return busyPasses > 0 && busyPasses-- > 0;
    }
    bool SendPendingMessages() override
    {
        GetLog().Add("entities.SendPendingMessages");
        // Never reports work, so ProcessNewEntities is the only source of busy passes in this
        // fake.
        return false;
    }
    void DumpEntities() override { GetLog().Add("entities.DumpEntities"); }

    // The next calls of ProcessNewEntities that report work.
    int busyPasses = 0;
};

class FakeSceneManager : public IFrameSceneManager
{
public:
    ~FakeSceneManager() override { GetLog().Add("delete scenes"); }
    // The creation function is not kept, so this fake never builds a scene; only the fact of the
    // registration is recorded, and whether it was the loading screen.
    void RegisterSceneCreationFunctor(const Engine::Common::StringId& name, SceneCreationFunction) override
    {
        GetLog().Add(std::string("scenes.Register") +
                     (name == kLoadingScreenSceneId ? " LoadingScreenScene" : ""));
    }
    unsigned long AddSceneToLoadingQueue(unsigned long scope, const Engine::Common::StringId& name,
                                         const Engine::Common::GenericParameters*,
                                         unsigned int behaviour) override
    {
        // Scope and behaviour are written as plain numbers, for example
        // "scenes.AddSceneToLoadingQueue LoadingScreenScene scope0 behaviour2". The parameters
        // leave no trace.
        GetLog().Add(std::string("scenes.AddSceneToLoadingQueue") +
                     (name == kLoadingScreenSceneId ? " LoadingScreenScene" : "") + " scope" +
                     std::to_string(scope) + " behaviour" + std::to_string(behaviour));
        // Every request gets the same id, so tests can't use it to tell requests apart.
        return 1;
    }
    void ProcessLoadingRequests() override { GetLog().Add("scenes.ProcessLoadingRequests"); }
    void Update(const CTimer&) override { GetLog().Add("scenes.Update"); }
    void Destroy() override { GetLog().Add("scenes.Destroy"); }
};

class FakeAudioSystem : public IFrameAudioSystem
{
public:
    ~FakeAudioSystem() override { GetLog().Add("delete audio"); }
    void Initialise(const char* music, const char* sounds, unsigned long maxSounds) override
    {
        // Both names have to be non-null, because they are appended to a std::string. The entry
        // reads as music, sounds and then the maximum, separated by spaces.
        GetLog().Add(std::string("audio.Initialise ") + music + " " + sounds + " " +
                     std::to_string(maxSounds));
    }
    void Update(float) override { GetLog().Add("audio.Update"); }
    void Pause() override { GetLog().Add("audio.Pause"); }
    void Resume() override { GetLog().Add("audio.Resume"); }
    void SaveSettings() override { GetLog().Add("audio.SaveSettings"); }
};

class FakeInputManager : public IFrameInputManager
{
public:
    ~FakeInputManager() override { GetLog().Add("delete input"); }
    void Initialise(const Math::CVector2i& game, const Math::CVector2i& screen,
                    Engine::Input::IAppInputCallback* callback) override
    {
        // Logs just the two widths, game first, and whether a callback was given.
        GetLog().Add("input.Initialise " + std::to_string(game.x) + " " + std::to_string(screen.x) +
                     (callback != nullptr ? " callback" : ""));
    }
    void Update(float) override { GetLog().Add("input.Update"); }
    void ClearKeysBuffer() override { GetLog().Add("input.ClearKeysBuffer"); }
};

class FakeDebugMessages : public IFrameDebugMessages
{
public:
    ~FakeDebugMessages() override { GetLog().Add("delete debugMessages"); }
    void Update(float) override { GetLog().Add("debugMessages.Update"); }
    void SetLayer(const Engine::Common::StringId& layer) override
    {
        GetLog().Add(std::string("debugMessages.SetLayer") +
                     (layer == kDebugViewPortId ? " debug" : " other"));
    }
};

class FakeLocalization : public IFrameLocalizationSystem
{
public:
    ~FakeLocalization() override { GetLog().Add("delete localization"); }
};

class FakeScopeLocks : public IFrameScopeLocks
{
public:
    // Scope 7 is the locked one and every other scope is open, so a test picks its scope id to get
    // either answer.
    bool IsLocked(unsigned long scopeId) const override { return scopeId == 7; }
};

// The graphics systems: fills the render-manager, debug-message and localisation slots in Init, as
// the rendering set-up does.
class FakeGraphics : public IFrameGraphics
{
public:
    ~FakeGraphics() override { GetLog().Add("delete graphics"); }
    void Init(const CAppInitData&, const Screen&, COglContext* context, IFileLocator* locator, ISystem*,
              int vertices, int capacity) override
    {
        // Puts the two numbers first and then adds " context" and " locator" only for pointers
        // that are not null, so a missing one shows as a missing word.
        GetLog().Add("graphics.Init " + std::to_string(vertices) + " " + std::to_string(capacity) +
                     (context != nullptr ? " context" : "") + (locator != nullptr ? " locator" : ""));
        // These three fakes come into being here and not in DoInjectSingletons, so they don't
        // exist before the graphics have been initialised.
        Engine::Common::Singleton<IFrameLocalizationSystem*>::CreateInstance(
            [] { return new FakeLocalization(); });
        Engine::Common::Singleton<IFrameRenderManager*>::CreateInstance([]
                                                                        { return new FakeRenderManager(); });
        Engine::Common::Singleton<IFrameDebugMessages*>::CreateInstance([]
                                                                        { return new FakeDebugMessages(); });
    }
    void Release() override { GetLog().Add("graphics.Release"); }
    void ReloadShaders(IFileLocator*) override { GetLog().Add("graphics.ReloadShaders"); }
    void ReloadAnimations(IFileLocator*) override { GetLog().Add("graphics.ReloadAnimations"); }
    void ReloadLocalizationTable(const char*) override { GetLog().Add("graphics.ReloadLocalizationTable"); }
    void ClearSceneLoaderCache() override { GetLog().Add("graphics.ClearSceneLoaderCache"); }
    void ClearTextureCache() override { GetLog().Add("graphics.ClearTextureCache"); }
    void DestroyTextures() override { GetLog().Add("graphics.DestroyTextures"); }
    void ReleaseShaders() override { GetLog().Add("graphics.ReleaseShaders"); }
    void ReloadShaderPrograms() override { GetLog().Add("graphics.ReloadShaderPrograms"); }
    void RecreateTextures() override { GetLog().Add("graphics.RecreateTextures"); }
    void ReloadTextureCache() override { GetLog().Add("graphics.ReloadTextureCache"); }
    void ReloadVolatileFonts() override { GetLog().Add("graphics.ReloadVolatileFonts"); }
    // This getter and those below return null, except the font id, as no graphics objects stand
    // behind them; code run with this fake must not dereference the results.
    CShaders* GetShaders() override { return nullptr; }
    CTextureManager* GetTextureManager() override { return nullptr; }
    CMaterial* GetOverdrawMaterial() override { return nullptr; }
    CSceneObjectAnimationSystem* GetAnimationSystem() override { return nullptr; }
    CMaterialManager* GetMaterialManager() override { return nullptr; }
    CFonts* GetFonts() override { return nullptr; }
    unsigned int GetDefaultFontId() const override { return 0xF4D34E21u; }
};

// The game: logs its hooks and injects the fake systems.
class TestApplication : public Application
{
public:
    TestApplication(ISystem* system, const ApplicationSettings& settings) : Application(system, settings) {}

    // Whether the next application injects the fake systems (reset by every HostDriver).
    static inline bool nextInjectsSystems = true;
    // Whether the next application leaves the engine's own systems (entities, scenes, logic,
    // physics, scope locks) to the application, which then creates the real ones.
    static inline bool nextUsesEngineSystems = false;

    std::vector<std::string> urls;
    // A borrowed pointer to the injected manager, there so that a test can set busyPasses. It is
    // null unless the full set of fakes is in use, and must not be used once the systems have been
    // destroyed.
    FakeEntityManager* entities = nullptr;
    // Copied from the static flag at construction, so changing the static later affects the next
    // application and not this one.
    bool injectSystems = nextInjectsSystems;
    bool useEngineSystems = nextUsesEngineSystems;

protected:
    void UpdateViewPorts() override { GetLog().Add("game.UpdateViewPorts"); }
    void DoInjectSingletons() override;
    void DoInit(const char* commandLine) override
    {
        std::string entry = "game.DoInit";
        if (commandLine != nullptr)
        {
            entry.append(" ").append(commandLine);
        }
        GetLog().Add(entry);
    }
    void DoDestroy() override { GetLog().Add("game.DoDestroy"); }
    void DoUpdate(const CTimer&) override { GetLog().Add("game.DoUpdate"); }
    void DoRender() override { GetLog().Add("game.DoRender"); }
    void DoOnTouch(const Engine::Input::TouchData&) override { GetLog().Add("game.DoOnTouch"); }
    // The bool is left out of the entry, so two calls that differ only in it look the same in the
    // log.
    void DoOnKey(int key, bool) override { GetLog().Add("game.DoOnKey " + std::to_string(key)); }
    void DoOnDebugKey(int key, bool) override { GetLog().Add("game.DoOnDebugKey " + std::to_string(key)); }
    void DoOnSystemWillTerminate() override { GetLog().Add("game.DoOnSystemWillTerminate"); }
    void DoOnSystemSuspend() override { GetLog().Add("game.DoOnSystemSuspend"); }
    void DoOnSystemResume() override { GetLog().Add("game.DoOnSystemResume"); }
    void DoOnSystemLostFocus() override { GetLog().Add("game.DoOnSystemLostFocus"); }
    void DoOnSystemGotFocus() override { GetLog().Add("game.DoOnSystemGotFocus"); }
    void DoOnLowMemoryWarning() override { GetLog().Add("game.DoOnLowMemoryWarning"); }
    void DoOnOpenUrl(const char* url) override
    {
        // Kept separately as well, so a test can compare the addresses without taking log entries
        // apart. The pointer must not be null, since a std::string is built from it.
        urls.emplace_back(url);
        GetLog().Add(std::string("game.DoOnOpenUrl ") + url);
    }
};

// The settings the game's factory gives the next application (reset to the game's own by every
// HostDriver).
ApplicationSettings& NextSettings();

// Plays the platform host: creates the application through IApp::Create, sets the platform up,
// calls Init with the size, then ticks Update and Render; Finish releases and deletes it.
class HostDriver
{
public:
    // Without graphics, nothing but the application's own systems exist. With the engine's
    // systems, the fakes stand in only for the platform-facing ones (audio, input, graphics).
    explicit HostDriver(bool withSystems = true, bool withEngineSystems = false);
    ~HostDriver();

    // Init with the size (and the platform number 0).
    void Start(const Math::CVector2i& size = Math::CVector2i(1024, 768));
    // One display tick with the given delta.
    bool Tick(float delta = 1.0f / 60.0f);
    // Ignores the results of the ticks and so carries on after an Update that returned false; a
    // count of 0 or less does nothing.
    void Ticks(int count, float delta = 1.0f / 60.0f);
    // Optional, since the destructor calls it too; calling it directly lets a test look at the
    // shutdown entries while the driver still exists.
    void Finish();

    // Valid only between Start and Finish; outside that span the pointer behind it is null.
    TestApplication& App() { return *mApp; }

    // The application is given the address of this member, so it must live longer; it does, as the
    // destructor's body finishes the application before the members are destroyed.
    FakeSystem system;
    // Start reads the rotation and the GL version from here, so a test has to change them before
    // calling it.
    CPlatformData platformData;
    // Advanced by Tick and not reset by Start or Finish, so the total covers the whole life of the
    // driver.
    CTimer timer;

private:
    IApp* mIApp = nullptr;
    TestApplication* mApp = nullptr;
};
} // namespace FrameTest
