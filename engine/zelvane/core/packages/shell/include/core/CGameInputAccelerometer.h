#pragma once

#include "Framework/Platform/IInput.h"

// The process's one accelerometer: readings are smoothed and signed by the host's orientation.
class CIphoneAccelerometerInput
{
public:
    static CIphoneAccelerometerInput& sharedSingleton();

    // Folds in one raw reading (only while a host exists).
    void Deliver(float x, float y, float z);
    void SetDelivering(bool delivering) { mDelivering = delivering; }
    bool IsDelivering() const { return mDelivering; }
    void Reset();
    const float* GetAcceleration() const { return mAcceleration; }

private:
    CIphoneAccelerometerInput() = default;

    float mAcceleration[3] = {0.0f, 0.0f, 0.0f};
    bool mDelivering = false;
};

// The accelerometer device. This machine has no sensor: the readings stay zero unless the
// platform delivers some.
class CGameInputAccelerometer : public IInputAccelerometer
{
public:
    static constexpr float kUpdateInterval = 1.0f / 30.0f;

    explicit CGameInputAccelerometer(IInputAccelerometerCallback* callback) : mCallback(callback) {}

    void Init() override;
    void Release() override;
    void ProcessInput() override;
    const float* GetAcceleration() override;

private:
    IInputAccelerometerCallback* mCallback;
};
