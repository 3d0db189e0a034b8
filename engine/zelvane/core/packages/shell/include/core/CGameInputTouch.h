#pragma once

#include "Framework/Platform/IInput.h"

// The touch device: each frame hands every touch the host queued to the callback, in arrival
// order, which empties the host's queue.
class CGameInputTouch : public IInputTouch
{
public:
    explicit CGameInputTouch(IInputTouchCallback* callback) : mCallback(callback) {}

    void Init() override {}
    void Release() override {}
    void ProcessInput() override;

private:
    IInputTouchCallback* mCallback;
};
