/*
 * Collects one frame of mouse, touch and key input and hands it to the active input components,
 * front to back. MouseHandler turns the polled button and position into down, up and move flags.
 * The manager then builds a sorted list of eligible components and walks it, letting a component
 * stop pointer events for those behind it. A component that locks on mouse down is remembered in
 * mCapturedId and receives pointer events alone until the release.
 */
#include "Input/InputComponentManager.h"

#include "Common/Singleton.h"
#include "Framework/Application.h"

#include <algorithm>

namespace Engine::Framework
{
// Compares the button with mPressed, the state kept from the last call, so a held button gives
// down once and not on each frame. Each call consumes flags and moves this state forward, so it
// must run once per frame.
MouseHandler::MouseState MouseHandler::CalculateMouseState()
{
    MouseState state(false, false, false);
    state.position = mInput.GetMousePosition();
    // The consuming call stands first in the condition, so the flag is cleared even if no press
    // was held. The early return leaves a pending short press for the next call.
    if (mInput.ConsumeCancelledPress() && mPressed)
    {
        // The touch that held the press is gone: the press ends away from everything.
        mPressed = false;
        state.up = true;
        state.cancel = true;
        state.position = Math::CVector2i(-1, -1);
        return state;
    }
    // Consumed even if the result goes unused, since the call also ends the press tracking in the
    // input manager: a press seen by this frame must not count as short later.
    const bool shortPress = mInput.ConsumeShortPress();
    const bool down = mInput.IsMouseButtonDown(0);
    if (!mPressed && down)
    {
        mPressed = true;
        state.down = true;
    }
    else if (mPressed && !down)
    {
        mPressed = false;
        state.up = true;
    }
    else if (!mPressed && shortPress)
    {
        // Pressed and released between two frames: this frame gives the press and its release.
        state.down = true;
        state.up = true;
    }
    if (!(state.position == mLastPosition))
    {
        state.move = true;
        mLastPosition = state.position;
    }
    return state;
}

InputComponentManager::InputComponentManager() : mInput(Engine::Input::IInputManager::Get()), mMouse(mInput)
{
}

InputComponentManager* InputComponentManager::Get()
{
    // Gives null if the singleton is unset or of another type; the ComponentInput constructor
    // checks for that.
    return dynamic_cast<InputComponentManager*>(
        Engine::Common::Singleton<IFrameInputComponentManager*>::Get());
}

void InputComponentManager::EnableInputOnlyAtScope(unsigned long scopeId)
{
    mEnabledScopes.assign(1, scopeId);
}

void InputComponentManager::EnableInputAtScope(unsigned long scopeId)
{
    // Duplicates are not filtered, but DisableInputAtScope removes all copies: disabling 3 in {3,
    // 5, 3} leaves {5}.
    mEnabledScopes.push_back(scopeId);
}

void InputComponentManager::DisableInputAtScope(unsigned long scopeId)
{
    mEnabledScopes.erase(std::remove(mEnabledScopes.begin(), mEnabledScopes.end(), scopeId),
                         mEnabledScopes.end());
}

void InputComponentManager::DoUpdate(const CTimer& timer)
{
    ComponentManager::DoUpdate(timer);
    // The mouse state is computed even while handling is off, so mPressed keeps following the
    // button and no stale press appears when handling is turned on again.
    const MouseHandler::MouseState state = mMouse.CalculateMouseState();
    const std::vector<Engine::Input::TouchData>& touches = mInput.GetTouchState();
    const std::vector<int>& keys = mInput.GetKeys();
    if (mHandlingEnabled && (state.down || state.up || state.move || !touches.empty() || !keys.empty()))
    {
        ProcessInputEvents(state, touches, keys, mInput.GetKeysPressed());
    }
    // Must come after the processing, which reads the touches by reference, and runs even when
    // nothing was handled so that old touches do not pile up.
    mInput.ClearTouchState();
}

// Pulls in pending device input first so that it is dropped with the rest, then sends components a
// closing event at (-1, -1) with a cancelled touch. This goes straight to ProcessInputEvents, so
// it is delivered even while mHandlingEnabled is false.
void InputComponentManager::ResetInputBuffers()
{
    mInput.Update(0.0f);
    mInput.ConsumeShortPress();
    mInput.ClearActiveTouches();
    mInput.ClearKeysBuffer();
    mMouse.ResetMouseState();
    MouseHandler::MouseState state(false, true, false);
    state.position = Math::CVector2i(-1, -1);
    Engine::Input::TouchData cancelled;
    cancelled.id = 0;
    cancelled.phase = Engine::Input::TouchData::EPhase_Cancelled;
    cancelled.position = cancelled.previousPosition = cancelled.startPosition = Math::CVector2f(-1.0f, -1.0f);
    ProcessInputEvents(state, {cancelled}, {}, {});
}

void InputComponentManager::BuildSortedActiveComponentInput()
{
    mSorted.clear();
    mSorted.reserve(static_cast<std::size_t>(GetActiveComponents().GetSize()));
    const Application* application = Application::ms_pInstance;
    bool captureFound = false;
    for (const ManagedComponent& entry : GetActiveComponents())
    {
        if (!entry.enabled || entry.pendingRemoval || entry.component.GetImplementation() == nullptr)
        {
            continue;
        }
        const unsigned long scope = entry.component.GetScopeId();
        // mAllScopes bypasses both the scope list and the pause check. Otherwise the scope must be
        // listed and must not be paused.
        if (!mAllScopes &&
            (std::find(mEnabledScopes.begin(), mEnabledScopes.end(), scope) == mEnabledScopes.end() ||
             (application != nullptr && application->IsScopePaused(scope))))
        {
            continue;
        }
        mSorted.push_back(IComponentInput(static_cast<ComponentInput*>(entry.component.GetImplementation())));
        captureFound = captureFound || entry.id == mCapturedId;
    }
    // If the capturing component is no longer eligible, the capture is dropped; otherwise no other
    // component would get pointer events.
    if (!captureFound)
    {
        mCapturedId = kNoCapture;
    }
    std::sort(mSorted.begin(), mSorted.end(),
              [](const IComponentInput& a, const IComponentInput& b)
              {
                  // Layer depth outranks z, so depth 2 with z 0 comes before depth 1 with z 50.
                  // The higher id wins a full tie, which keeps the order fixed although std::sort
                  // is not stable.
                  const ComponentInput* left = a.GetInput();
                  const ComponentInput* right = b.GetInput();
                  if (left->GetLayerDepth() != right->GetLayerDepth())
                  {
                      return left->GetLayerDepth() > right->GetLayerDepth();
                  }
                  if (left->GetZ() != right->GetZ())
                  {
                      return left->GetZ() > right->GetZ();
                  }
                  return left->GetId() > right->GetId();
              });
}

void InputComponentManager::ProcessInputEvents(const MouseHandler::MouseState& state,
                                               const std::vector<Engine::Input::TouchData>& touches,
                                               const std::vector<int>& keys, const std::vector<bool>& pressed)
{
    BuildSortedActiveComponentInput();
    const bool buttonDown = mInput.IsMouseButtonDown(0);
    // Turns false once a component stops the pointer events. The walk still continues, because
    // keys go to each live component in the list.
    bool goOn = true;
    // Handles, so a component destroyed by a handler stays in memory until the walk ends.
    const Engine::Common::Vector<IComponentInput> sorted = mSorted;
    for (const IComponentInput& handle : sorted)
    {
        ComponentInput* component = handle.GetInput();
        if (component == nullptr || !component->IsImplementerAlive())
        {
            continue;
        }
        if (goOn && (mCapturedId == kNoCapture || mCapturedId == component->GetId()))
        {
            const bool mouse = HandleMouseEvent(state, *component, buttonDown);
            bool touch = true;
            for (const Engine::Input::TouchData& event : touches)
            {
                const Math::CVector2i point(static_cast<int>(event.position.x),
                                            static_cast<int>(event.position.y));
                // The capturing component gets touches wherever they are, without a hit test.
                if (mCapturedId == component->GetId() || component->IsMouseOver(point))
                {
                    touch = component->OnTouch(event);
                }
            }
            goOn = mouse && touch;
        }
        HandleKeyboard(*component, keys, pressed);
    }
}

bool InputComponentManager::HandleMouseEvent(const MouseHandler::MouseState& state, ComponentInput& component,
                                             bool buttonDown)
{
    // A cancelled press hits nothing, yet it passes the early return below so that components
    // still hear the release, with over false.
    const bool over = !state.cancel && component.IsMouseOver(state.position);
    if (mCapturedId != component.GetId() && !over && !state.cancel)
    {
        return true;
    }
    bool result = true;
    // Down is handled before up because a short press carries both: a locking component captures
    // the mouse and frees it again within this one call.
    if (state.down)
    {
        result = component.OnMouseDown(state.position);
        if (component.IsLockOnMouseDown())
        {
            mCapturedId = component.GetId();
            result = false;
        }
    }
    if (state.up)
    {
        const bool up = component.OnMouseUp(state.position, over);
        if (mCapturedId != kNoCapture)
        {
            mCapturedId = kNoCapture;
            result = false;
        }
        else
        {
            result = result && up;
        }
    }
    if (state.move)
    {
        // The call stands left of && so that the move is delivered even if an earlier result was
        // false.
        result = component.OnMouseMove(state.position, buttonDown, over) && result;
    }
    return result;
}

void InputComponentManager::HandleKeyboard(ComponentInput& component, const std::vector<int>& keys,
                                           const std::vector<bool>& pressed)
{
    for (std::size_t i = 0; i < keys.size(); ++i)
    {
        const int key = keys[i];
        // keys and pressed run in parallel; a key without a matching entry counts as released.
        const bool down = i < pressed.size() && pressed[i];
        if (KeyboardHandler::IsBackButton(key))
        {
            down ? component.OnBackButtonPressed() : component.OnBackButtonReleased();
        }
        else if (KeyboardHandler::IsMenuButton(key))
        {
            down ? component.OnMenuButtonPressed() : component.OnMenuButtonReleased();
        }
        else
        {
            down ? component.OnKeyPressed(key) : component.OnKeyReleased(key);
        }
    }
}
} // namespace Engine::Framework
