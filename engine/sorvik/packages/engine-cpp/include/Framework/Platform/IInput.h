#pragma once

#include "Input/TouchData.h"

// The host's input devices and the callbacks through which they deliver events. The system
// creates and releases the devices (ISystem); the input manager owns the callbacks.

class IInput
{
public:
    virtual ~IInput() = default;
    virtual void Init() = 0;
    virtual void Release() = 0;
    // Delivers the queued events through the device's callback.
    virtual void ProcessInput() = 0;
};

class IInputTouch : public IInput
{
};

class IInputMouse : public IInput
{
};

class IInputAccelerometer : public IInput
{
public:
    virtual const float* GetAcceleration() = 0;
};

class IInputKeyboard : public IInput
{
public:
    virtual bool IsKeyDown(int key) = 0;
};

class IInputTouchCallback
{
public:
    virtual ~IInputTouchCallback() = default;
    // One touch event of the host, already in the engine's terms: its id, its phase
    // (TouchData::EPhase) and its position in screen pixels; the other fields are not read.
    virtual void OnTouch(const Engine::Input::TouchData& touch) = 0;
};

class IInputMouseCallback
{
public:
    virtual ~IInputMouseCallback() = default;
    virtual void OnMouseDown(int x, int y, int button) = 0;
    virtual void OnMouseUp(int x, int y, int button) = 0;
    virtual void OnMouseMoved(int previousX, int previousY, int x, int y) = 0;
    virtual void OnMouseWheel(int x, int y, int delta) = 0;
};

class IInputKeyboardCallback
{
public:
    virtual ~IInputKeyboardCallback() = default;
    virtual void OnKey(int key, bool pressed) = 0;
    virtual void OnDebugKey(int key, bool pressed) = 0;
};

// Has no destructor slot: devices never delete their callback.
class IInputAccelerometerCallback
{
public:
    virtual void AccelerometerUpdate(const float* acceleration) = 0;

protected:
    ~IInputAccelerometerCallback() = default;
};
