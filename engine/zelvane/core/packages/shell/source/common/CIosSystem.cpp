#include "core/CIosSystem.h"

#include "core/CGameInputAccelerometer.h"
#include "core/CGameInputTouch.h"
#include "core/CMachineDeviceHost.h"
#include "core/CTextInputIos.h"
#include "platform/CSoundManager.h"

namespace
{
IDeviceHost* MachineHostOr(IDeviceHost* given, CFileSystemIos& fileSystem, std::unique_ptr<IDeviceHost>& owned)
{
    if (given != nullptr)
    {
        return given;
    }
    owned = std::make_unique<CMachineDeviceHost>(fileSystem.GetHomeDirectory());
    return owned.get();
}
} // namespace

CIosSystem::CIosSystem(IDeviceHost* deviceHost, CIosApp* host)
    : mDevice(*MachineHostOr(deviceHost, mFileSystem, mOwnedHost)),
      mLocale(deviceHost != nullptr ? *deviceHost : *mOwnedHost), mHost(host)
{
}

CIosSystem::~CIosSystem() = default;

IInputTouch* CIosSystem::CreateTouchInput(IInputTouchCallback* callback)
{
    return new CGameInputTouch(callback, mHost);
}

void CIosSystem::ReleaseTouchInput(IInputTouch* input)
{
    delete input;
}

IInputMouse* CIosSystem::CreateMouseInput(IInputMouseCallback*)
{
    return nullptr;
}

void CIosSystem::ReleaseMouseInput(IInputMouse*) {}

IInputAccelerometer* CIosSystem::CreateAccelerometerInput(IInputAccelerometerCallback* callback)
{
    return new CGameInputAccelerometer(callback);
}

void CIosSystem::ReleaseAccelerometerInput(IInputAccelerometer* input)
{
    delete input;
}

IInputKeyboard* CIosSystem::CreateKeyboardInput(IInputKeyboardCallback*)
{
    return nullptr;
}

void CIosSystem::ReleaseKeyboardInput(IInputKeyboard*) {}

ITextInput* CIosSystem::CreateTextInput(ITextInputCallback* callback)
{
    return new CTextInputIos(callback);
}

void CIosSystem::ReleaseTextInput(ITextInput* input)
{
    delete input;
}

ISoundManager* CIosSystem::CreateSoundManager(bool a, bool b, bool c)
{
    return CSoundManagerFactory::Create(a, b, c);
}

void CIosSystem::ReleaseSoundManager(ISoundManager* manager)
{
    CSoundManagerFactory::Release(manager);
}

void CIosSystem::SetScreenSize(const Math::CVector2i&) {}

const char* GetVersionString()
{
    return "ZV 0.116.0-1105976f64e3";
}

void CInstallReferrer::GetInstallReferrer(CString&) {}
