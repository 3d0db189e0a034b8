#pragma once

#include "Framework/Platform/PlatformTypes.h"

class ISystem;

// The application as the platform host drives it. The host calls, in this order: Create;
// SetupPlatform; Init once, when the view's size and orientation are known; then every display
// tick Update and Render; OnSystemEvent, UpdateScreenSize and UpdateOrientation only after Init;
// at the end Release and IApp::Release. All calls arrive on the main thread.
class IApp
{
public:
    virtual ~IApp() = default;

    virtual void SetupPlatform(CPlatformData& data) = 0;
    virtual void Init(const CAppInitData& data) = 0;
    virtual void Release() = 0;
    // Answers whether the application still runs; the host may ignore it.
    virtual bool Update(const CTimer& timer) = 0;
    virtual void Render() = 0;
    virtual void OnSystemEvent(ESystemEvent event) = 0;
    virtual void UpdateScreenSize(const Math::CVector2i& size) = 0;
    virtual void UpdateOrientation(EScreenRotation rotation) = 0;

    // Builds the game's application through its factory (not owned by the application).
    static IApp* Create(ISystem* system);
    // Deletes the application; null is ignored.
    static void Release(IApp* app);
};
