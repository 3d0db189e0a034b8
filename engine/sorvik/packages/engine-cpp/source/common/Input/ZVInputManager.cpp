/*
 * Gathers touch, mouse and keyboard events from the platform devices and holds them until the
 * engine polls them once per frame. Mouse events are rewritten as touches, so both kinds of device
 * end up in ZVInputManager::OnTouch, which tracks active touches, derives the button states and
 * records the frame's events. Update makes the devices deliver their input, the getters then
 * expose it, and the Consume methods read and reset one-shot flags. IInputManager is the handle
 * other code uses, and it answers with empty or zero values when there is no implementation behind
 * it.
 */
#include "Input/Implementation/ZelvaneWrapper/ZVInputManager.h"

#include "Framework/Application.h"
#include "Framework/Messages/SystemMessages.h"
#include "Framework/Platform/ISystem.h"
#include "Input/IAppInputCallback.h"
#include "Input/IInputManager.h"

#include <new>

namespace Engine::Input
{
namespace ZelvaneWrapper
{
namespace
{
// The host hands its touches over in the engine's phases; a number outside them counts as a move.
int KnownPhase(int phase)
{
    // The range check relies on Began and Cancelled having the lowest and highest phase values.
    return phase >= TouchData::EPhase_Began && phase <= TouchData::EPhase_Cancelled ? phase : TouchData::EPhase_Moved;
}
} // namespace

ZVInputManager::ZVInputManager()
{
    // The list is filled up front because the rest of the class indexes it up to kMouseButtons
    // without checking its size.
    for (int i = 0; i < kMouseButtons; ++i)
    {
        mButtons.PushBack(false);
    }
}

ZVInputManager::~ZVInputManager()
{
    // Also removes the message handlers, which were registered with a pointer to this object.
    DoDestroy();
}

void ZVInputManager::Initialise(ISystem* system, const Math::CVector2i& gameSize,
                                const Math::CVector2i& screenSize, IAppInputCallback* callback)
{
    // Releases the devices and handlers of an earlier call, so a repeated Initialise does not
    // register twice.
    DoDestroy();
    mSystem = system;
    mGameSize = gameSize;
    mScreenSize = screenSize;
    mCallback = callback;
    if (mSystem != nullptr)
    {
        // Touch input is created only when the system offers no mouse, so the two are not active
        // together.
        mMouseInput = mSystem->CreateMouseInput(this);
        if (mMouseInput != nullptr)
        {
            mMouseInput->Init();
        }
        else
        {
            mTouchInput = mSystem->CreateTouchInput(this);
            if (mTouchInput != nullptr)
            {
                mTouchInput->Init();
            }
        }
        mKeyboardInput = mSystem->CreateKeyboardInput(this);
        if (mKeyboardInput != nullptr)
        {
            mKeyboardInput->Init();
        }
    }
    // Size changes are followed even without a system, as long as an application exists.
    if (Engine::Framework::Application* application = Engine::Framework::Application::ms_pInstance)
    {
        Engine::Framework::IMessageManager manager = application->GetMessageManager();
        mHandlers.RegisterHandler<ZVInputManager, Engine::Framework::Messages::SystemScreenSizeChange>(
            manager, this, &ZVInputManager::OnScreenSizeChange);
    }
}

void ZVInputManager::DoDestroy()
{
    // Stands before the null check because handlers may have been registered without a system.
    mHandlers.UnregisterAllHandlers();
    if (mSystem == nullptr)
    {
        return;
    }
    if (mMouseInput != nullptr)
    {
        mMouseInput->Release();
        // Each device goes back to the system that created it, so mSystem may be cleared only
        // after all of them. Once it is null, a further call returns early, which lets the
        // destructor run after an explicit DoDestroy.
        mSystem->ReleaseMouseInput(mMouseInput);
    }
    if (mTouchInput != nullptr)
    {
        mTouchInput->Release();
        mSystem->ReleaseTouchInput(mTouchInput);
    }
    if (mAccelerometerInput != nullptr)
    {
        mAccelerometerInput->Release();
        mSystem->ReleaseAccelerometerInput(mAccelerometerInput);
    }
    if (mKeyboardInput != nullptr)
    {
        mKeyboardInput->Release();
        mSystem->ReleaseKeyboardInput(mKeyboardInput);
    }
    mMouseInput = nullptr;
    mTouchInput = nullptr;
    mAccelerometerInput = nullptr;
    mKeyboardInput = nullptr;
    mSystem = nullptr;
}

void ZVInputManager::OnScreenSizeChange(unsigned long,
                                        const Engine::Framework::Messages::SystemScreenSizeChange& message)
{
    mGameSize = message.gameSize;
    mScreenSize = message.screenSize;
}

void ZVInputManager::Update(float)
{
    // The casts give the list one common element type. Devices that were not created are null and
    // are skipped.
    for (IInput* input : {static_cast<IInput*>(mTouchInput), static_cast<IInput*>(mMouseInput),
                          static_cast<IInput*>(mAccelerometerInput), static_cast<IInput*>(mKeyboardInput)})
    {
        if (input != nullptr)
        {
            input->ProcessInput();
        }
    }
}

bool ZVInputManager::IsMouseButtonDown(unsigned short button) const
{
    return button < kMouseButtons && mButtons[button];
}

void ZVInputManager::ClearKeysBuffer()
{
    // Both lists are cleared together, since an entry in one belongs to the entry at the same
    // index in the other.
    mKeys.clear();
    mKeysPressed.clear();
}

bool ZVInputManager::ConsumeCancelledPress()
{
    const bool cancelled = mPressCancelled;
    mPressCancelled = false;
    return cancelled;
}

// Also forgets a begun press. If a press starts before this call and ends after it, the polling
// frame has already seen the button down, so the later end must not be reported as a short press.
bool ZVInputManager::ConsumeShortPress()
{
    const bool shortPress = mShortPress;
    mShortPress = false;
    mPressBegun = false;
    return shortPress;
}

// Finds the touch by id or adds it, then reports it to the callback and the frame list. The index
// in mTouches, not the id, decides which button a touch drives, and the touch at index 0 also sets
// the mouse position. From the incoming data just id, phase and position are used; previous and
// start positions are maintained here.
void ZVInputManager::OnTouch(const TouchData& touch)
{
    const int phase = KnownPhase(touch.phase);
    const Math::CVector2f position = touch.position;
    int index = -1;
    for (int i = 0; i < mTouches.GetSize(); ++i)
    {
        if (mTouches[i].id == touch.id)
        {
            index = i;
            break;
        }
    }
    if (index >= 0)
    {
        TouchData& tracked = mTouches[index];
        tracked.phase = phase;
        // The old position must be saved before the next line overwrites it.
        tracked.previousPosition = tracked.position;
        tracked.position = position;
    }
    else
    {
        if (mTouches.GetSize() == kMaxTouches)
        {
            // The oldest touch makes room. It held the mouse press (index 0): that press is
            // cancelled rather than carried over to the next finger.
            TouchData dropped = mTouches[0];
            mTouches.RemoveAt(0);
            dropped.phase = TouchData::EPhase_Cancelled;
            mFrameTouches.push_back(dropped);
            mButtons[0] = false;
            mPressCancelled = true;
        }
        TouchData added;
        added.id = touch.id;
        added.phase = phase;
        added.position = position;
        added.previousPosition = position;
        // Set only when the touch is added, so it keeps the place where tracking began through
        // later moves.
        added.startPosition = position;
        mTouches.PushBack(added);
        index = mTouches.GetSize() - 1;
    }
    if (index == 0)
    {
        mMousePosition = Math::CVector2i(static_cast<int>(position.x), static_cast<int>(position.y));
    }
    // Taken by value, so the callback and the frame list get the same data.
    const TouchData entry = mTouches[index];
    if (mCallback != nullptr)
    {
        mCallback->OnTouch(entry);
    }
    mFrameTouches.push_back(entry);
    const bool over = phase == TouchData::EPhase_Ended || phase == TouchData::EPhase_Cancelled;
    // Touches beyond the button count drive no button but are still tracked and reported.
    if (index < kMouseButtons)
    {
        mButtons[index] = !over;
    }
    if (index == 0)
    {
        // A press that also ends before the next frame looks at the button is kept as a short press.
        if (phase == TouchData::EPhase_Began)
        {
            mPressBegun = true;
        }
        else if (phase == TouchData::EPhase_Ended && mPressBegun)
        {
            mShortPress = true;
            mPressBegun = false;
        }
    }
    // Removal comes last because the steps above still need the index. Later touches move down by
    // one: with ids 7 and 9 active, the end of 7 puts 9 at index 0.
    if (over)
    {
        mTouches.RemoveAt(index);
    }
}

bool ZVInputManager::IsMirrorKeyDown() const
{
    return mKeyboardInput != nullptr && mKeyboardInput->IsKeyDown(kMirrorKey);
}

// Leaves the previous and start positions unset, since OnTouch fills them from its own tracking.
void ZVInputManager::EmitTouch(int id, int phase, float x, float y)
{
    TouchData touch;
    touch.id = id;
    touch.phase = phase;
    touch.position = Math::CVector2f(x, y);
    OnTouch(touch);
}

// Phases of the synthesised touches.
namespace
{
constexpr int kBegan = TouchData::EPhase_Began;
constexpr int kMoved = TouchData::EPhase_Moved;
constexpr int kEnded = TouchData::EPhase_Ended;
} // namespace

void ZVInputManager::OnMouseDown(int x, int y, int button)
{
    // Other buttons are dropped here, which also keeps the index into mButtons in range.
    if (button < 0 || button >= kMouseButtons)
    {
        return;
    }
    mButtons[button] = true;
    if (button == 0 && IsMirrorKeyDown())
    {
        mButtons[1] = true;
        // The second touch is the pointer mirrored through the screen centre: on an 800 by 600
        // screen a click at (100, 50) adds a touch at (700, 550).
        EmitTouch(1, kBegan, static_cast<float>(mScreenSize.x - x), static_cast<float>(mScreenSize.y - y));
    }
    EmitTouch(button, kBegan, static_cast<float>(x), static_cast<float>(y));
}

void ZVInputManager::OnMouseUp(int x, int y, int button)
{
    if (button < 0 || button >= kMouseButtons)
    {
        return;
    }
    mButtons[button] = false;
    // Tests the button state and not the mirror key, so the second touch ends even if the key was
    // let go before the mouse button.
    if (button == 0 && mButtons[1])
    {
        mButtons[1] = false;
        EmitTouch(1, kEnded, static_cast<float>(mScreenSize.x - x), static_cast<float>(mScreenSize.y - y));
    }
    EmitTouch(button, kEnded, static_cast<float>(x), static_cast<float>(y));
}

void ZVInputManager::OnMouseMoved(int, int, int x, int y)
{
    // Updated with no button held as well, so plain pointer movement is visible to the code that
    // polls the position.
    mMousePosition = Math::CVector2i(x, y);
    if (mButtons[0])
    {
        if (IsMirrorKeyDown())
        {
            EmitTouch(1, kMoved, static_cast<float>(mScreenSize.x - x),
                      static_cast<float>(mScreenSize.y - y));
        }
        EmitTouch(0, kMoved, static_cast<float>(x), static_cast<float>(y));
    }
    if (mButtons[1] && !mButtons[0])
    {
        EmitTouch(1, kMoved, static_cast<float>(x), static_cast<float>(y));
    }
}

void ZVInputManager::OnKey(int key, bool pressed)
{
    if (mCallback != nullptr)
    {
        mCallback->OnKey(key, pressed);
    }
    // The two lists must grow together, as readers match a key to its pressed flag by index.
    // Presses and releases are both queued in order of arrival.
    mKeys.push_back(key);
    mKeysPressed.push_back(pressed);
}

void ZVInputManager::OnDebugKey(int key, bool pressed)
{
    // Debug keys go to the callback alone and are not queued, so input components do not receive
    // them.
    if (mCallback != nullptr)
    {
        mCallback->OnDebugKey(key, pressed);
    }
}
} // namespace ZelvaneWrapper

IInputManager IInputManager::Create()
{
    // If the allocation fails, the handle wraps null, and the methods below check for that on each
    // call.
    return IInputManager(new (std::nothrow) InputManager());
}

IInputManager IInputManager::Get()
{
    // The cast yields null when the singleton is unset or of another type, and the caller then
    // gets an empty handle.
    const auto* slot = dynamic_cast<ApplicationInputManager*>(
        Engine::Common::Singleton<Engine::Framework::IFrameInputManager*>::Get());
    return slot != nullptr ? slot->GetManager() : IInputManager();
}

void IInputManager::Initialise(const Math::CVector2i& gameSize, const Math::CVector2i& screenSize,
                               IAppInputCallback* callback)
{
    if (InputManager* manager = GetImplementation())
    {
        Engine::Framework::Application* application = Engine::Framework::Application::ms_pInstance;
        // Without an application the system is null: the wrapper then stores the sizes and the
        // callback but creates no devices.
        manager->GetWrapper().Initialise(application != nullptr ? application->GetSystem() : nullptr,
                                         gameSize, screenSize, callback);
    }
}

void IInputManager::Update(float delta)
{
    if (InputManager* manager = GetImplementation())
    {
        manager->GetWrapper().Update(delta);
    }
}

Math::CVector2i IInputManager::GetMousePosition() const
{
    const InputManager* manager = GetImplementation();
    return manager != nullptr ? manager->GetWrapper().GetMousePosition() : Math::CVector2i(0, 0);
}

bool IInputManager::IsMouseButtonDown(unsigned short button) const
{
    const InputManager* manager = GetImplementation();
    return manager != nullptr && manager->GetWrapper().IsMouseButtonDown(button);
}

namespace
{
template <typename T> const std::vector<T>& Empty()
{
    // The getters return references, so the fallback needs an object that outlives the call. There
    // is one static empty vector per element type.
    static const std::vector<T> empty;
    return empty;
}
} // namespace

const std::vector<TouchData>& IInputManager::GetTouchState() const
{
    const InputManager* manager = GetImplementation();
    return manager != nullptr ? manager->GetWrapper().GetTouchState() : Empty<TouchData>();
}

const std::vector<int>& IInputManager::GetKeys() const
{
    const InputManager* manager = GetImplementation();
    return manager != nullptr ? manager->GetWrapper().GetKeys() : Empty<int>();
}

const std::vector<bool>& IInputManager::GetKeysPressed() const
{
    const InputManager* manager = GetImplementation();
    return manager != nullptr ? manager->GetWrapper().GetKeysPressed() : Empty<bool>();
}

void IInputManager::ClearKeysBuffer()
{
    if (InputManager* manager = GetImplementation())
    {
        manager->GetWrapper().ClearKeysBuffer();
    }
}

void IInputManager::ClearTouchState()
{
    if (InputManager* manager = GetImplementation())
    {
        manager->GetWrapper().ClearTouchState();
    }
}

void IInputManager::ClearActiveTouches()
{
    if (InputManager* manager = GetImplementation())
    {
        manager->GetWrapper().ClearActiveTouches();
    }
}

bool IInputManager::ConsumeCancelledPress()
{
    // Reading clears the flag, so a second call before the next cancelled press returns false.
    // MouseHandler depends on this flag, and another reader would take the event away from it.
    InputManager* manager = GetImplementation();
    return manager != nullptr && manager->GetWrapper().ConsumeCancelledPress();
}

bool IInputManager::ConsumeShortPress()
{
    InputManager* manager = GetImplementation();
    return manager != nullptr && manager->GetWrapper().ConsumeShortPress();
}
} // namespace Engine::Input
