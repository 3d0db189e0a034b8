#pragma once

#include "Framework/ApplicationSystems.h"
#include "Framework/BaseImplementer.h"
#include "Framework/BaseInterface.h"
#include "Input/Implementation/ZelvaneWrapper/ZVInputManager.h"

namespace Engine::Input
{
// The body of the input manager: owns the platform wrapper.
class InputManager : public Engine::Framework::BaseImplementer<void>
{
public:
    ZelvaneWrapper::ZVInputManager& GetWrapper() { return mWrapper; }
    const ZelvaneWrapper::ZVInputManager& GetWrapper() const { return mWrapper; }

protected:
    void BaseImplementerDestroy() override { mWrapper.DoDestroy(); }

private:
    ZelvaneWrapper::ZVInputManager mWrapper;
};

// The handle on the process's input manager; an empty handle answers nothing and no button down.
class IInputManager : public Engine::Framework::BaseInterface<InputManager>
{
public:
    IInputManager() = default;
    explicit IInputManager(InputManager* manager) : BaseInterface<InputManager>(manager) {}

    static IInputManager Create();
    // The application's input manager, or an empty handle.
    static IInputManager Get();

    // Over the running application's system.
    void Initialise(const Math::CVector2i& gameSize, const Math::CVector2i& screenSize,
                    IAppInputCallback* callback);
    void Update(float delta);
    Math::CVector2i GetMousePosition() const;
    bool IsMouseButtonDown(unsigned short button) const;
    const std::vector<TouchData>& GetTouchState() const;
    const std::vector<int>& GetKeys() const;
    const std::vector<bool>& GetKeysPressed() const;
    void ClearKeysBuffer();
    void ClearTouchState();
    void ClearActiveTouches();
    bool ConsumeCancelledPress();
    bool ConsumeShortPress();
};

// The application's input slot: the frame's calls on one input manager.
class ApplicationInputManager : public Engine::Framework::IFrameInputManager
{
public:
    ApplicationInputManager() : mManager(IInputManager::Create()) {}
    ~ApplicationInputManager() override { mManager.Destroy(); }

    void Initialise(const Math::CVector2i& gameSize, const Math::CVector2i& screenSize,
                    IAppInputCallback* callback) override
    {
        mManager.Initialise(gameSize, screenSize, callback);
    }
    void Update(float delta) override { mManager.Update(delta); }
    void ClearKeysBuffer() override { mManager.ClearKeysBuffer(); }

    const IInputManager& GetManager() const { return mManager; }

private:
    IInputManager mManager;
};
} // namespace Engine::Input
