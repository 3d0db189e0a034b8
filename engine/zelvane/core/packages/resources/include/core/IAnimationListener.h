#pragma once

// Told by a CAnimation clock about its progress.
class IAnimationListener
{
public:
    virtual ~IAnimationListener() = default;

    // The clock swept from one position to another during an update.
    virtual void Animated(float from, float to) = 0;
    // Called at the start of every update of the clock.
    virtual void UpdateAnimation() = 0;
};
