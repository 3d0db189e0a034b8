#pragma once

// Input devices that deliver what a test queues, a system that hands them out, and the input
// systems in their slots over them, stepped as the application's frame steps them.

#include "EngineFixture.h"
#include "FrameTestHost.h"
#include "Input/IInputManager.h"
#include "Input/InputComponentManager.h"

#include <deque>
#include <set>

namespace InputTest
{
using namespace Engine::Framework;
using Engine::Input::TouchData;

class CQueuedTouch : public IInputTouch
{
public:
    explicit CQueuedTouch(IInputTouchCallback* callback) : mCallback(callback) {}
    void Init() override {}
    void Release() override {}
    void ProcessInput() override
    {
        while (!queue.empty())
        {
            const TouchData touch = queue.front();
            queue.pop_front();
            mCallback->OnTouch(touch);
        }
    }
    std::deque<TouchData> queue;

private:
    IInputTouchCallback* mCallback;
};

class CQueuedKeyboard : public IInputKeyboard
{
public:
    explicit CQueuedKeyboard(IInputKeyboardCallback* callback) : mCallback(callback) {}
    void Init() override {}
    void Release() override {}
    void ProcessInput() override
    {
        for (const auto& [key, pressed] : queue)
        {
            mCallback->OnKey(key, pressed);
        }
        queue.clear();
    }
    bool IsKeyDown(int key) override { return held.count(key) != 0; }
    std::vector<std::pair<int, bool>> queue;
    std::set<int> held;

private:
    IInputKeyboardCallback* mCallback;
};

// The host's touch screen and keyboard; no mouse.
class CInputSystem : public FrameTest::FakeSystem
{
public:
    IInputTouch* CreateTouchInput(IInputTouchCallback* callback) override
    {
        touch = new CQueuedTouch(callback);
        return touch;
    }
    void ReleaseTouchInput(IInputTouch* input) override
    {
        delete input;
        touch = nullptr;
    }
    IInputKeyboard* CreateKeyboardInput(IInputKeyboardCallback* callback) override
    {
        keyboard = new CQueuedKeyboard(callback);
        return keyboard;
    }
    void ReleaseKeyboardInput(IInputKeyboard* input) override
    {
        delete input;
        keyboard = nullptr;
    }
    CQueuedTouch* touch = nullptr;
    CQueuedKeyboard* keyboard = nullptr;
};

// The engine fixture with the input manager over CInputSystem and the input component manager.
class InputFixture : public EngineTest::EngineFixture
{
protected:
    void SetUp() override
    {
        EngineFixture::SetUp();
        Engine::Common::Singleton<IFrameInputManager*>::Inject(new Engine::Input::ApplicationInputManager());
        Engine::Input::IInputManager::Get().GetImplementation()->GetWrapper().Initialise(
            &system, Math::CVector2i(1024, 768), Math::CVector2i(1024, 768), nullptr);
        Engine::Common::Singleton<IFrameInputComponentManager*>::Inject(new InputComponentManager());
        input = InputComponentManager::Get();
    }

    void TearDown() override
    {
        Engine::Common::Singleton<IFrameInputComponentManager*>::DestroySingleton();
        Engine::Common::Singleton<IFrameInputManager*>::DestroySingleton();
        EngineFixture::TearDown();
    }

    // One frame: the message loop and logic, then input as the application steps it.
    void InputFrame()
    {
        Frame();
        CTimer timer;
        timer.delta = 1.0f / 60.0f;
        input->DoPreUpdate(timer);
        Engine::Input::IInputManager manager = Engine::Input::IInputManager::Get();
        manager.Update(timer.delta);
        input->DoUpdate(timer);
        manager.ClearKeysBuffer();
        Frame(); // the messages the components emitted
    }

    void Touch(int id, int phase, float x, float y)
    {
        TouchData touch;
        touch.id = id;
        touch.phase = phase;
        touch.position = Math::CVector2f(x, y);
        system.touch->queue.push_back(touch);
    }

    CInputSystem system;
    InputComponentManager* input = nullptr;
};
} // namespace InputTest
