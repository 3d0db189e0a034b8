#pragma once

#include "Framework/Platform/IInput.h"

class CIosApp;

// The touch device: each frame hands every touch its host queued to the callback, in arrival
// order, which empties the host's queue. Without a host it has nothing to hand over.
class CGameInputTouch : public IInputTouch
{
public:
    CGameInputTouch(IInputTouchCallback* callback, CIosApp* host) : mCallback(callback), mHost(host) {}

    void Init() override {}
    void Release() override {}
    void ProcessInput() override;

private:
    IInputTouchCallback* mCallback;
    CIosApp* mHost;
};
