/*
 * Runs the engine without a window or a real device so that tests can load assets and send input.
 * CAssetHost makes a CSystem, the engine's view of the platform, and creates the application over
 * it; CreateInstance at the end supplies a game class whose own hooks do nothing. Queued touches
 * and keys wait in the input objects until the engine calls their ProcessInput, and Frame advances
 * the clock, updates and renders. CSystem has to outlive the application, which is why the
 * destructor releases the application first.
 */
#include "AssetHost.h"

#include "Framework/Application.h"
#include "Framework/Platform/IDevice.h"
#include "Framework/Platform/IInput.h"
#include "Input/TouchData.h"
#include "platform/CPlatformFolders.h"
#include "platform/CSoundManager.h"
#include "testsupport/GLTestContext.h"

#include <cstdlib>
#include <deque>
#include <filesystem>
#include <set>
#include <utility>
#include <vector>

namespace GameAssets
{
namespace
{
// The game as far as the assets need it: the engine's application with nothing of its own.
class CAssetGame : public Engine::Framework::Application
{
public:
    // Default application settings are passed on, and the overrides below are empty, so what
    // happens in a frame comes from the base class.
    explicit CAssetGame(ISystem* system) : Application(system, Engine::Framework::ApplicationSettings()) {}

protected:
    void UpdateViewPorts() override {}
    void DoDestroy() override {}
    void DoUpdate(const CTimer&) override {}
    void DoOnTouch(const Engine::Input::TouchData&) override {}
    void DoOnKey(int, bool) override {}
    void DoOnDebugKey(int, bool) override {}
};

// What a test queues, handed to the input manager when it polls the device.
class CQueuedTouch : public IInputTouch
{
public:
    explicit CQueuedTouch(IInputTouchCallback* callback) : mCallback(callback) {}
    void Init() override {}
    void Release() override {}
    void ProcessInput() override
    {
        while (!queue.empty())
        {
            // The touch is copied and removed before the callback runs, so the callback can queue
            // another one. The loop tests the queue again each time, and such a touch is delivered
            // in the same pass.
            const Engine::Input::TouchData touch = queue.front();
            queue.pop_front();
            mCallback->OnTouch(touch);
        }
    }
    std::deque<Engine::Input::TouchData> queue;

private:
    IInputTouchCallback* mCallback;
};

class CQueuedKeyboard : public IInputKeyboard
{
public:
    explicit CQueuedKeyboard(IInputKeyboardCallback* callback) : mCallback(callback) {}
    void Init() override {}
    void Release() override {}
    void ProcessInput() override
    {
        std::vector<std::pair<int, bool>> keys;
        // The queue is emptied in one step and the copy is worked through, so a key queued from
        // inside the callback waits for the next ProcessInput and does not disturb this loop.
        keys.swap(queue);
        for (const auto& [key, pressed] : keys)
        {
            // The held set is updated before the callback, so IsKeyDown already gives the new
            // state inside OnKey. The casts to void are needed because insert and erase return
            // different types. A press and a release queued together give two callbacks and leave
            // the key up.
            pressed ? (void)held.insert(key) : (void)held.erase(key);
            mCallback->OnKey(key, pressed);
        }
    }
    bool IsKeyDown(int key) override { return held.count(key) != 0; }
    std::vector<std::pair<int, bool>> queue;
    std::set<int> held;

private:
    IInputKeyboardCallback* mCallback;
};

// A device that answers a system version and nothing else of note.
class CDevice : public IDevice
{
public:
    const char* GetDeviceId() override { return "asset-host"; }
    const char* GetOSVersion() override { return version.c_str(); }
    const char* GetManufacturer() override { return "test"; }
    const char* GetModel() override { return "asset-host"; }
    const char* GetInstallerPackageName() override { return ""; }
    const char* GetAdditionalDeviceProperty(const char*) override { return ""; }
    bool GetMacAddress(unsigned char (&address)[6]) override
    {
        // The address is zeroed even though false is returned, so a caller that ignores the result
        // does not read uninitialised bytes.
        for (unsigned char& byte : address)
        {
            byte = 0;
        }
        return false;
    }
    const char* GetMacAddressAsString() override { return ""; }
    int GetDpi() override { return 160; }
    const char* GetCpuInfo() override { return ""; }
    bool IsTablet() override { return true; }
    const char* GetNetworkOperator() override { return ""; }
    // 4 shifted left by 30 is 4294967296, or 4 GiB. The ULL suffix keeps the shift in 64 bits, as
    // the value does not fit in 32.
    unsigned long long GetPhysicalSystemMemory() override { return 4ULL << 30; }
    unsigned long long GetMemoryConsumed() override { return 0; }

    // Public so that SetOSVersion can replace it. GetOSVersion hands out a pointer into this
    // string, which holds only until the next change.
    std::string version = "17.0";
};

class CLocale : public IDeviceLocale
{
public:
    const char* GetLanguage() override { return "en"; }
    const char* GetCountryCode() override { return "US"; }
};

// Gives the engine a home and a cache folder inside a temporary folder belonging to this object.
// The getters return pointers into strings that are set only in the constructor, so they stay
// valid as long as the object lives.
class CFileSystem : public IFileSystem
{
public:
    CFileSystem()
    {
        std::error_code error;
        // With no temporary folder both paths stay empty and no directory is made. A directory
        // that cannot be created is recorded as a test failure, but construction goes on.
        if (!mRoot.Path().empty())
        {
            mHome = mRoot.Path() + "home/";
            mCache = mRoot.Path() + "cache/";
            std::filesystem::create_directories(mHome, error);
            EXPECT_FALSE(error) << "could not make " << mHome;
            std::filesystem::create_directories(mCache, error);
            EXPECT_FALSE(error) << "could not make " << mCache;
        }
    }
    const char* GetHomeDirectory() override { return mHome.c_str(); }
    const char* GetNonSyncedHomeDirectory() override { return mHome.c_str(); }
    const char* GetCacheDirectory() override { return mCache.c_str(); }

private:
    // Declared first, so it is destroyed after the path strings that were built from it.
    TestSupport::CTempFolder mRoot{"game_assets"};
    std::string mHome;
    std::string mCache;
};
} // namespace

// A system without input devices: files in a temporary folder, English, the OpenAL output (or none).
class CAssetHost::CSystem : public ISystem
{
public:
    explicit CSystem(bool soundOutput) : mSoundOutput(soundOutput) {}

    IInputTouch* CreateTouchInput(IInputTouchCallback* callback) override
    {
        // Ownership goes to the caller, who gives the object back through ReleaseTouchInput. The
        // member is only a second pointer, through which QueueTouch finds the queue.
        touch = new CQueuedTouch(callback);
        return touch;
    }
    void ReleaseTouchInput(IInputTouch* input) override
    {
        // The remembered pointer is cleared before the object is deleted, so a later QueueTouch
        // finds null and drops the touch. If another input has been created since, the pointer
        // belongs to that one and is kept.
        if (input == touch)
        {
            touch = nullptr;
        }
        // The cast back to the created type makes the delete run the right destructor without
        // relying on the interface to have a virtual one.
        delete static_cast<CQueuedTouch*>(input);
    }
    IInputMouse* CreateMouseInput(IInputMouseCallback*) override { return nullptr; }
    void ReleaseMouseInput(IInputMouse*) override {}
    IInputAccelerometer* CreateAccelerometerInput(IInputAccelerometerCallback*) override { return nullptr; }
    void ReleaseAccelerometerInput(IInputAccelerometer*) override {}
    IInputKeyboard* CreateKeyboardInput(IInputKeyboardCallback* callback) override
    {
        // Follows the same ownership as the touch input: the caller releases it, and keyboard is
        // only the way in for QueueKey.
        keyboard = new CQueuedKeyboard(callback);
        return keyboard;
    }
    void ReleaseKeyboardInput(IInputKeyboard* input) override
    {
        if (input == keyboard)
        {
            keyboard = nullptr;
        }
        delete static_cast<CQueuedKeyboard*>(input);
    }
    ITextInput* CreateTextInput(ITextInputCallback*) override { return nullptr; }
    void ReleaseTextInput(ITextInput*) override {}
    ISoundManager* CreateSoundManager(bool a, bool b, bool c) override
    {
        // Without sound output the engine is handed no sound manager at all, which is different
        // from a manager that plays into the null driver.
        return mSoundOutput ? CSoundManagerFactory::Create(a, b, c) : nullptr;
    }
    void ReleaseSoundManager(ISoundManager* manager) override { CSoundManagerFactory::Release(manager); }
    IFileSystem* GetFileSystem() override { return &mFiles; }
    IDevice* GetDevice() override { return &device; }
    IDeviceLocale* GetDeviceLocale() override { return &mLocale; }
    void SetScreenSize(const Math::CVector2i&) override {}
    IPlatformProxy* GetPlatformProxy() override { return nullptr; }
    const char* GetCommandLine() override { return nullptr; }

    CQueuedTouch* touch = nullptr;
    CQueuedKeyboard* keyboard = nullptr;
    CDevice device;

private:
    bool mSoundOutput;
    CFileSystem mFiles;
    CLocale mLocale;
};

// Returns only after the engine has run a few frames, so a test can use the host at once. Started
// tells whether that worked.
CAssetHost::CAssetHost(const std::string& bundleRoot, bool soundOutput)
{
    // OpenAL's null output: sounds load and play without a device.
    setenv("ALSOFT_DRIVERS", "null", 1);
    // Leaving here means that no system or application is created. The other methods test their
    // pointers for this case and do nothing or return null or false.
    if (SGLTestContext::Get() == nullptr)
    {
        ADD_FAILURE() << "no headless GL ES 2 context could be created";
        return;
    }
    // Set before the application is created, so that file lookups made during its start already go
    // to this bundle.
    CPlatformFolders::SetBundleRoot(bundleRoot.c_str());
    mSystem = new CSystem(soundOutput);
    mApp = IApp::Create(mSystem);
    CPlatformData platform;
    // Has to run before the init data is filled, since the rotation and GL version copied below
    // are read from platform after this call.
    mApp->SetupPlatform(platform);
    CAppInitData data;
    data.size = Math::CVector2i(kWidth, kHeight);
    data.rotation = platform.rotation;
    data.glVersion = platform.glVersion;
    data.platform = static_cast<EPlatform>(0);
    mApp->Init(data);
    // Uses the default time step of Frame, so the timer has already advanced by three steps when
    // the constructor returns.
    for (int frame = 0; frame < 3; ++frame)
    {
        Frame();
    }
}

// The application was created over mSystem, so it is shut down and released before the system is
// deleted. The bundle root is process-wide state and is reset so that it does not carry over into
// what runs next.
CAssetHost::~CAssetHost()
{
    if (mApp != nullptr)
    {
        mApp->Release();
        IApp::Release(mApp);
    }
    delete mSystem;
    CPlatformFolders::ResetToDefaults();
}

// Tests the engine's global instance as well as mApp, and then the texture manager, because an
// application object alone does not show that its rendering side came up.
bool CAssetHost::Started() const
{
    return mApp != nullptr && Engine::Framework::Application::ms_pInstance != nullptr &&
           Engine::Framework::Application::ms_pInstance->GetTextureManager() != nullptr;
}

// Null when there is no application. The result belongs to the engine and must not be kept beyond
// the life of this host.
IFileLocator* CAssetHost::Locator() const
{
    return Engine::Framework::Application::ms_pInstance != nullptr
               ? Engine::Framework::Application::ms_pInstance->GetFileLocator()
               : nullptr;
}

void CAssetHost::Frame(float delta)
{
    if (mApp == nullptr)
    {
        return;
    }
    mTimer.delta = delta;
    // The total is the sum of the steps passed in and not wall time, so runs with the same calls
    // see the same clock. Two frames of 0.5 add 1.0 however long they take.
    mTimer.total += delta;
    mApp->Update(mTimer);
    mApp->Render();
}
// Nothing is delivered here: the touch waits until the engine next processes its touch input,
// normally during a later Frame. If that input does not exist, because the host did not start or
// has released it, the touch is dropped.
void CAssetHost::QueueTouch(const Engine::Input::TouchData& touch)
{
    if (mSystem != nullptr && mSystem->touch != nullptr)
    {
        mSystem->touch->queue.push_back(touch);
    }
}

// Press and release are separate entries and are delivered in the order queued. A key stays down
// until a release for it is queued and processed.
void CAssetHost::QueueKey(int key, bool pressed)
{
    if (mSystem != nullptr && mSystem->keyboard != nullptr)
    {
        mSystem->keyboard->queue.emplace_back(key, pressed);
    }
}

void CAssetHost::SetOSVersion(const std::string& version)
{
    if (mSystem != nullptr)
    {
        // Takes effect the next time GetOSVersion is called. Code that read the version while
        // starting up keeps what it saw then.
        mSystem->device.version = version;
    }
}
} // namespace GameAssets

// Defines the engine's static factory for this program, so the application that comes out of it is
// the empty CAssetGame. It lies outside the GameAssets namespace because it is a member of an
// engine class, and it can still name CAssetGame because the unnamed namespace is in the same
// source file.
Engine::Framework::Application* Engine::Framework::Application::CreateInstance(ISystem* system)
{
    return new GameAssets::CAssetGame(system);
}
