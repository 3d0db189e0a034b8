#pragma once

#include "Framework/MessageHandlersContainer.h"
#include "Framework/Platform/IInput.h"
#include "Input/TouchData.h"
#include "core/CStaticVector.h"
#include "core/CVector2i.h"

#include <vector>

class ISystem;

namespace Engine::Framework::Messages
{
struct SystemScreenSizeChange;
}

namespace Engine::Input
{
class IAppInputCallback;

namespace ZelvaneWrapper
{
// Takes the platform's touch, mouse and key events: tracks up to 16 touches (the oldest dropped for
// a new one), keeps the frame's touch events and keys, a button state per tracked index (the first
// eight) and the mouse position, and passes every touch and key on to the application.
class ZVInputManager : public IInputTouchCallback,
                       public IInputMouseCallback,
                       public IInputKeyboardCallback,
                       public IInputAccelerometerCallback
{
public:
    static constexpr int kMaxTouches = 16;
    static constexpr int kMouseButtons = 8;
    // The key that adds a mirrored second finger to a mouse press (pinch gestures).
    static constexpr int kMirrorKey = 56;

    ZVInputManager();
    ~ZVInputManager() override;
    ZVInputManager(const ZVInputManager&) = delete;
    ZVInputManager& operator=(const ZVInputManager&) = delete;

    // Asks the system for a mouse input, or a touch input when there is no mouse, and a keyboard.
    void Initialise(ISystem* system, const Math::CVector2i& gameSize, const Math::CVector2i& screenSize,
                    IAppInputCallback* callback);
    // Releases the devices and hands them back to the system.
    void DoDestroy();
    // The devices deliver their queued events.
    void Update(float delta);

    const Math::CVector2i& GetMousePosition() const { return mMousePosition; }
    bool IsMouseButtonDown(unsigned short button) const;
    const std::vector<TouchData>& GetTouchState() const { return mFrameTouches; }
    const std::vector<int>& GetKeys() const { return mKeys; }
    const std::vector<bool>& GetKeysPressed() const { return mKeysPressed; }
    const CVector<TouchData>& GetActiveTouches() const { return mTouches; }
    const Math::CVector2i& GetGameSize() const { return mGameSize; }
    const Math::CVector2i& GetScreenSize() const { return mScreenSize; }
    void ClearKeysBuffer();
    void ClearTouchState() { mFrameTouches.clear(); }
    void ClearActiveTouches() { mTouches.Clear(); }
    // True once after the oldest touch was dropped for a 17th: the press it held is cancelled.
    bool ConsumeCancelledPress();
    // True once after the first button went down and came up again since the last call: a press
    // too short for any frame to see the button held (a click of a few milliseconds).
    bool ConsumeShortPress();

    // Platform callbacks.
    void OnTouch(const TouchData& touch) override;
    void OnMouseDown(int x, int y, int button) override;
    void OnMouseUp(int x, int y, int button) override;
    void OnMouseMoved(int previousX, int previousY, int x, int y) override;
    void OnMouseWheel(int, int, int) override {}
    void AccelerometerUpdate(const float*) override {}
    void OnKey(int key, bool pressed) override;
    void OnDebugKey(int key, bool pressed) override;

private:
    void OnScreenSizeChange(unsigned long senderId,
                            const Engine::Framework::Messages::SystemScreenSizeChange& message);
    void EmitTouch(int id, int phase, float x, float y);
    bool IsMirrorKeyDown() const;

    ISystem* mSystem = nullptr;
    Math::CVector2i mGameSize;
    Math::CVector2i mScreenSize;
    IAppInputCallback* mCallback = nullptr;
    IInputTouch* mTouchInput = nullptr;
    IInputMouse* mMouseInput = nullptr;
    IInputAccelerometer* mAccelerometerInput = nullptr;
    IInputKeyboard* mKeyboardInput = nullptr;
    CStaticVector<bool, kMouseButtons> mButtons;
    CStaticVector<TouchData, kMaxTouches> mTouches;
    Math::CVector2i mMousePosition;
    std::vector<TouchData> mFrameTouches;
    std::vector<int> mKeys;
    std::vector<bool> mKeysPressed;
    bool mPressCancelled = false;
    // The first button went down since the last ConsumeShortPress; and it came up again too.
    bool mPressBegun = false;
    bool mShortPress = false;
    Engine::Framework::MessageHandlersContainer mHandlers;
};
} // namespace ZelvaneWrapper
} // namespace Engine::Input
