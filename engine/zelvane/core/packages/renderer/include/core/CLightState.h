#pragma once

#include "core/CColorf.h"

// How a material responds to lights.
class CLightState
{
public:
    CColorf mAmbient{0.2f, 0.2f, 0.2f, 1.0f};
    CColorf mDiffuse{0.8f, 0.8f, 0.8f, 1.0f};
    CColorf mSpecular{0.0f, 0.0f, 0.0f, 1.0f};
    CColorf mEmissive{0.0f, 0.0f, 0.0f, 1.0f};
    float mShininess = 0.0f;
    bool mLightingEnabled = true;

    CLightState() = default;

    // The sixteen colour floats and the shininess compared as floats (a NaN never matches),
    // then the enabled flag.
    bool operator==(const CLightState& o) const;
    bool operator!=(const CLightState& o) const { return !(*this == o); }
};
