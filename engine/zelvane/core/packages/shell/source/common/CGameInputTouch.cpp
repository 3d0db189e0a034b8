#include "core/CGameInputTouch.h"

#include "core/CIosApp.h"

void CGameInputTouch::ProcessInput()
{
    if (mHost == nullptr)
    {
        return;
    }
    while (const Engine::Input::TouchData* touch = mHost->PollEvents())
    {
        if (mCallback != nullptr)
        {
            mCallback->OnTouch(*touch);
        }
    }
}
