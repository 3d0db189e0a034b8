#include "core/CGameInputTouch.h"

#include "core/CIosApp.h"

void CGameInputTouch::ProcessInput()
{
    CIosApp* host = CIosAppContainer::GetInstance();
    if (host == nullptr)
    {
        return;
    }
    while (const CTouch* touch = host->PollEvents())
    {
        if (mCallback != nullptr)
        {
            mCallback->OnTouch(*touch);
        }
    }
}
