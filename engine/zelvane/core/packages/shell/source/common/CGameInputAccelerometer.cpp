#include "core/CGameInputAccelerometer.h"

#include "core/CIosApp.h"

CIphoneAccelerometerInput& CIphoneAccelerometerInput::sharedSingleton()
{
    static CIphoneAccelerometerInput instance;
    return instance;
}

void CIphoneAccelerometerInput::Deliver(float x, float y, float z)
{
    const CIosApp* host = CIosAppContainer::GetInstance();
    if (host == nullptr)
    {
        return;
    }
    // The sign multiplies the whole smoothed value, the previous reading included.
    const float sign = host->GetOrientation() == EScreenRotation_90 ? 1.0f : -1.0f;
    mAcceleration[0] = sign * (0.9f * x + 0.1f * mAcceleration[0]);
    mAcceleration[1] = sign * (0.9f * y + 0.1f * mAcceleration[1]);
    mAcceleration[2] = 0.9f * z + 0.1f * mAcceleration[2];
}

void CIphoneAccelerometerInput::Reset()
{
    mAcceleration[0] = mAcceleration[1] = mAcceleration[2] = 0.0f;
}

void CGameInputAccelerometer::Init()
{
    CIphoneAccelerometerInput::sharedSingleton().SetDelivering(true);
}

void CGameInputAccelerometer::Release()
{
    CIphoneAccelerometerInput& input = CIphoneAccelerometerInput::sharedSingleton();
    input.Reset();
    input.SetDelivering(false);
}

void CGameInputAccelerometer::ProcessInput()
{
    if (mCallback != nullptr)
    {
        mCallback->AccelerometerUpdate(CIphoneAccelerometerInput::sharedSingleton().GetAcceleration());
    }
}

const float* CGameInputAccelerometer::GetAcceleration()
{
    return CIphoneAccelerometerInput::sharedSingleton().GetAcceleration();
}
