#pragma once

#include "Framework/Platform/ISystem.h"
#include "core/CDeviceIos.h"
#include "core/CFileSystemIos.h"

#include <memory>

class CIosApp;
class IDeviceHost;

// The platform's services for the engine: creates and releases the input devices and the sound
// manager, and holds the file system, the device and the locale.
class CIosSystem : public ISystem
{
public:
    // The device host answers for the device and the locale; null means this machine's
    // (CMachineDeviceHost over the home folder), owned by the system. The touch inputs hand over
    // the touches that the host (the one that made the system, or none) queued.
    explicit CIosSystem(IDeviceHost* deviceHost = nullptr, CIosApp* host = nullptr);
    ~CIosSystem() override;

    IInputTouch* CreateTouchInput(IInputTouchCallback* callback) override;
    void ReleaseTouchInput(IInputTouch* input) override;
    IInputMouse* CreateMouseInput(IInputMouseCallback* callback) override;
    void ReleaseMouseInput(IInputMouse* input) override;
    IInputAccelerometer* CreateAccelerometerInput(IInputAccelerometerCallback* callback) override;
    void ReleaseAccelerometerInput(IInputAccelerometer* input) override;
    IInputKeyboard* CreateKeyboardInput(IInputKeyboardCallback* callback) override;
    void ReleaseKeyboardInput(IInputKeyboard* input) override;
    ITextInput* CreateTextInput(ITextInputCallback* callback) override;
    void ReleaseTextInput(ITextInput* input) override;
    ISoundManager* CreateSoundManager(bool a, bool b, bool c) override;
    void ReleaseSoundManager(ISoundManager* manager) override;
    IFileSystem* GetFileSystem() override { return &mFileSystem; }
    IDevice* GetDevice() override { return &mDevice; }
    IDeviceLocale* GetDeviceLocale() override { return &mLocale; }
    void SetScreenSize(const Math::CVector2i& size) override;
    IPlatformProxy* GetPlatformProxy() override { return nullptr; }
    const char* GetCommandLine() override { return nullptr; }

private:
    CFileSystemIos mFileSystem;
    std::unique_ptr<IDeviceHost> mOwnedHost;
    CDeviceIos mDevice;
    CDeviceLocaleIos mLocale;
    CIosApp* mHost;
};

// The engine's version text.
const char* GetVersionString();

// Where the application was installed from; this platform has none, so out stays as it is.
class CInstallReferrer
{
public:
    static void GetInstallReferrer(CString& out);
};
