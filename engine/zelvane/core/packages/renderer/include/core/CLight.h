#pragma once

#include "core/CColorf.h"

// A light a scene object may carry. A position with w = 0 is a direction (a directional light);
// any other w makes it a point light, whose reach falls off with the three attenuation factors:
// 1 / (constant + linear d + quadratic d^2) at distance d.
class CLight
{
public:
    CColorf mAmbient{0.0f, 0.0f, 0.0f, 1.0f};
    CColorf mDiffuse{1.0f, 1.0f, 1.0f, 1.0f};
    CColorf mSpecular{1.0f, 1.0f, 1.0f, 1.0f};
    float mPosition[4] = {0.0f, 0.0f, 1.0f, 0.0f};
    float mConstantAttenuation = 1.0f;
    float mLinearAttenuation = 0.0f;
    float mQuadraticAttenuation = 0.0f;

    bool IsDirectional() const { return mPosition[3] == 0.0f; }
};
