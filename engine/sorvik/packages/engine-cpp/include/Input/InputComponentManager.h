#pragma once

#include "Common/Vector.h"
#include "Framework/ApplicationSystems.h"
#include "Framework/ComponentManager.h"
#include "Input/ComponentInput.h"
#include "Input/IInputManager.h"

namespace Engine::Framework
{
// Turns the input manager's button 0 and mouse position into one frame's mouse events. A press and
// its release are seen in two different frames.
class MouseHandler
{
public:
    struct MouseState
    {
        MouseState(bool isDown, bool isUp, bool isMove) : down(isDown), up(isUp), move(isMove) {}
        bool down;
        bool up;
        bool move;
        Math::CVector2i position{0, 0};
        // The press was cancelled (its touch was dropped): the up goes to every component reached,
        // wherever the point is.
        bool cancel = false;
    };

    explicit MouseHandler(const Engine::Input::IInputManager& input) : mInput(input) {}

    MouseState CalculateMouseState();
    // Forgets a held press.
    void ResetMouseState() { mPressed = false; }
    bool HoldsPress() const { return mPressed; }

private:
    Engine::Input::IInputManager mInput;
    Math::CVector2i mLastPosition{0, 0};
    bool mPressed = false;
};

// The manager of all input components: each frame it offers the mouse, touch and key events to the
// active components, sorted by layer depth, then Z, then id, all descending. A component's answers
// decide whether the mouse and touch events go on; keys reach every active component. A component
// that locks on press captures the mouse and touches until release.
class InputComponentManager : public ComponentManager, public IFrameInputComponentManager
{
public:
    // Needs the input manager to exist.
    InputComponentManager();

    // The application's input component manager, or null.
    static InputComponentManager* Get();

    void DoPreUpdate(const CTimer& timer) override { ComponentManager::DoPreUpdate(timer); }
    void DoUpdate(const CTimer& timer) override;
    void ResetInputBuffers() override;

    void EnableInputOnlyAtScope(unsigned long scopeId);
    void EnableInputAtScope(unsigned long scopeId);
    void DisableInputAtScope(unsigned long scopeId);
    void EnableInputOnAllScopes() { mAllScopes = true; }
    void EnableInputHandling() { mHandlingEnabled = true; }
    void DisableInputHandling() { mHandlingEnabled = false; }

    unsigned long GetCapturedId() const { return mCapturedId; }
    const Engine::Common::Vector<unsigned long>& GetEnabledScopes() const { return mEnabledScopes; }
    bool IsHandlingEnabled() const { return mHandlingEnabled; }
    // The components the last dispatch offered events to, in order.
    const Engine::Common::Vector<IComponentInput>& GetSortedActiveComponentInput() const { return mSorted; }

private:
    static constexpr unsigned long kNoCapture = 0xFFFFFFFFu;

    void BuildSortedActiveComponentInput();
    void ProcessInputEvents(const MouseHandler::MouseState& state,
                            const std::vector<Engine::Input::TouchData>& touches,
                            const std::vector<int>& keys, const std::vector<bool>& pressed);
    bool HandleMouseEvent(const MouseHandler::MouseState& state, ComponentInput& component, bool buttonDown);
    static void HandleKeyboard(ComponentInput& component, const std::vector<int>& keys,
                               const std::vector<bool>& pressed);

    unsigned long mCapturedId = kNoCapture;
    Engine::Common::Vector<unsigned long> mEnabledScopes;
    Engine::Common::Vector<IComponentInput> mSorted;
    Engine::Input::IInputManager mInput;
    MouseHandler mMouse;
    bool mAllScopes = false;
    bool mHandlingEnabled = true;
};
} // namespace Engine::Framework
