#include "AssetHost.h"

#include "Framework/Application.h"
#include "Framework/Platform/IDevice.h"
#include "Framework/Platform/IInput.h"
#include "Input/TouchData.h"
#include "platform/CPlatformFolders.h"
#include "platform/CSoundManager.h"
#include "testsupport/GLTestContext.h"

#include <cstdlib>
#include <filesystem>

namespace GameAssets
{
namespace
{
// The game as far as the assets need it: the engine's application with nothing of its own.
class CAssetGame : public Engine::Framework::Application
{
public:
    explicit CAssetGame(ISystem* system) : Application(system, Engine::Framework::ApplicationSettings()) {}

protected:
    void UpdateViewPorts() override {}
    void DoDestroy() override {}
    void DoUpdate(const CTimer&) override {}
    void DoOnTouch(const Engine::Input::TouchData&) override {}
    void DoOnKey(int, bool) override {}
    void DoOnDebugKey(int, bool) override {}
};

class CLocale : public IDeviceLocale
{
public:
    const char* GetLanguage() override { return "en"; }
    const char* GetCountryCode() override { return "US"; }
};

class CFileSystem : public IFileSystem
{
public:
    CFileSystem()
    {
        std::error_code error;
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

    IInputTouch* CreateTouchInput(IInputTouchCallback*) override { return nullptr; }
    void ReleaseTouchInput(IInputTouch*) override {}
    IInputMouse* CreateMouseInput(IInputMouseCallback*) override { return nullptr; }
    void ReleaseMouseInput(IInputMouse*) override {}
    IInputAccelerometer* CreateAccelerometerInput(IInputAccelerometerCallback*) override { return nullptr; }
    void ReleaseAccelerometerInput(IInputAccelerometer*) override {}
    IInputKeyboard* CreateKeyboardInput(IInputKeyboardCallback*) override { return nullptr; }
    void ReleaseKeyboardInput(IInputKeyboard*) override {}
    ITextInput* CreateTextInput(ITextInputCallback*) override { return nullptr; }
    void ReleaseTextInput(ITextInput*) override {}
    ISoundManager* CreateSoundManager(bool a, bool b, bool c) override
    {
        return mSoundOutput ? CSoundManagerFactory::Create(a, b, c) : nullptr;
    }
    void ReleaseSoundManager(ISoundManager* manager) override { CSoundManagerFactory::Release(manager); }
    IFileSystem* GetFileSystem() override { return &mFiles; }
    IDevice* GetDevice() override { return nullptr; }
    IDeviceLocale* GetDeviceLocale() override { return &mLocale; }
    void SetScreenSize(const Math::CVector2i&) override {}
    IPlatformProxy* GetPlatformProxy() override { return nullptr; }
    const char* GetCommandLine() override { return nullptr; }

private:
    bool mSoundOutput;
    CFileSystem mFiles;
    CLocale mLocale;
};

CAssetHost::CAssetHost(const std::string& bundleRoot, bool soundOutput)
{
    // OpenAL's null output: sounds load and play without a device.
    setenv("ALSOFT_DRIVERS", "null", 1);
    if (SGLTestContext::Get() == nullptr)
    {
        ADD_FAILURE() << "no headless GL ES 2 context could be created";
        return;
    }
    CPlatformFolders::SetBundleRoot(bundleRoot.c_str());
    mSystem = new CSystem(soundOutput);
    mApp = IApp::Create(mSystem);
    CPlatformData platform;
    mApp->SetupPlatform(platform);
    CAppInitData data;
    data.size = Math::CVector2i(kWidth, kHeight);
    data.rotation = platform.rotation;
    data.glVersion = platform.glVersion;
    data.platform = static_cast<EPlatform>(0);
    mApp->Init(data);
    for (int frame = 0; frame < 3; ++frame)
    {
        Frame();
    }
}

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

bool CAssetHost::Started() const
{
    return mApp != nullptr && Engine::Framework::Application::ms_pInstance != nullptr &&
           Engine::Framework::Application::ms_pInstance->GetTextureManager() != nullptr;
}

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
    mTimer.total += delta;
    mApp->Update(mTimer);
    mApp->Render();
}
} // namespace GameAssets

Engine::Framework::Application* Engine::Framework::Application::CreateInstance(ISystem* system)
{
    return new GameAssets::CAssetGame(system);
}
