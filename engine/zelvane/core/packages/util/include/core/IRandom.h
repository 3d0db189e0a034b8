#pragma once

// A seeded source of random numbers.
class IRandom
{
public:
    virtual ~IRandom() = default;
    virtual void SetSeed(unsigned int seed) = 0;
    // A number in [0, n); 0 when n is below 1.
    virtual int GetNextInt(int n) = 0;
    // A number in [0, 1).
    virtual float GetNextFloat() = 0;
    // A number in [a, b) (or (b, a] when b < a).
    virtual float GetNextFloatInRange(float a, float b) = 0;
};
