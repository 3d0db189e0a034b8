#pragma once

#include "core/CVector3f.h"

#include <string>

// What a bonus overlay shows: so far the rules that size and place its score text and word its
// depth text. The render component that applies them to the bonus scene is still to come.
class BonusComponentRender
{
public:
    struct FontScaling
    {
        float minScale = 1.0f;
        float maxScale = 3.0f;
        int scoreMin = 100;
        int scoreMax = 10000;
    };
    // A rectangle of an object in its own units.
    struct Rect
    {
        float x0 = 0.0f;
        float y0 = 0.0f;
        float x1 = 0.0f;
        float y1 = 0.0f;
    };

    // The score text's scale: linear in the score between the two scores, clamped to the two scales.
    // Equal scores give the largest scale.
    static float FontScale(int amount, const FontScaling& scaling);
    // Where an object of the rectangle at x scale sx goes so that it stays on a game screen of
    // width by height around point p; k is the text root's y scale.
    static Math::CVector3f InBounds(const Math::CVector3f& p, const Rect& rect, float sx, float k, float width,
                                    float height);
    // "<localised> <amount>/<depth count>".
    static std::string DepthText(const std::string& localised, int amount, int depthCount);
};
