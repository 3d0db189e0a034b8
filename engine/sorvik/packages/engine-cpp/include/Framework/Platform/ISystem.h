#pragma once

#include "Framework/Platform/IDevice.h"
#include "Framework/Platform/IInput.h"
#include "core/CVector2i.h"
#include "core/IFileSystem.h"

class ISoundManager;
class ITextInput;
class ITextInputCallback;

// An optional platform object told about the steps of a GL-context rebuild.
class IPlatformProxy
{
public:
    virtual ~IPlatformProxy() = default;
    // The rebuild has finished: textures, shaders and fonts are back.
    virtual void OnGLContextReloaded() = 0;
    // The GL objects were recreated, before the shaders are reloaded.
    virtual void OnGLContextRecreated() = 0;
};

// The host's services, given to IApp::Create. Owned by the host, which destroys it after
// IApp::Release; every object it hands out lives as long as the system.
class ISystem
{
public:
    virtual ~ISystem() = default;

    virtual IInputTouch* CreateTouchInput(IInputTouchCallback* callback) = 0; // may be null
    virtual void ReleaseTouchInput(IInputTouch* input) = 0;
    virtual IInputMouse* CreateMouseInput(IInputMouseCallback* callback) = 0; // may be null
    virtual void ReleaseMouseInput(IInputMouse* input) = 0;
    virtual IInputAccelerometer* CreateAccelerometerInput(IInputAccelerometerCallback* callback) = 0;
    virtual void ReleaseAccelerometerInput(IInputAccelerometer* input) = 0;
    virtual IInputKeyboard* CreateKeyboardInput(IInputKeyboardCallback* callback) = 0; // may be null
    virtual void ReleaseKeyboardInput(IInputKeyboard* input) = 0;
    virtual ITextInput* CreateTextInput(ITextInputCallback* callback) = 0;
    virtual void ReleaseTextInput(ITextInput* input) = 0;
    virtual ISoundManager* CreateSoundManager(bool a, bool b, bool c) = 0;
    virtual void ReleaseSoundManager(ISoundManager* manager) = 0;
    virtual IFileSystem* GetFileSystem() = 0;
    virtual IDevice* GetDevice() = 0; // may be null
    virtual IDeviceLocale* GetDeviceLocale() = 0;
    // Told every new screen size.
    virtual void SetScreenSize(const Math::CVector2i& size) = 0;
    virtual IPlatformProxy* GetPlatformProxy() = 0; // may be null
    virtual const char* GetCommandLine() = 0;       // may be null
};
