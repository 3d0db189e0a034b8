#include "entities/bonus/component/BonusComponentRender.h"

#include <cstdio>

float BonusComponentRender::FontScale(int amount, const FontScaling& scaling)
{
    if (scaling.scoreMax == scaling.scoreMin)
    {
        return scaling.maxScale;
    }
    float f = scaling.minScale + (static_cast<float>(amount) - static_cast<float>(scaling.scoreMin)) *
                                     (scaling.maxScale - scaling.minScale) /
                                     (static_cast<float>(scaling.scoreMax) - static_cast<float>(scaling.scoreMin));
    if (f < scaling.minScale)
    {
        f = scaling.minScale;
    }
    else if (f > scaling.maxScale)
    {
        f = scaling.maxScale;
    }
    return f;
}

Math::CVector3f BonusComponentRender::InBounds(const Math::CVector3f& p, const Rect& rect, float sx, float k,
                                               float width, float height)
{
    const float hw = (rect.x1 - rect.x0) * sx / 2.0f;
    const float hh = (rect.y1 - rect.y0) * sx / 2.0f;
    Math::CVector3f out(p.x, p.y, p.z);
    if (p.x - hw < 0.0f)
    {
        out.x = hw;
    }
    else if (p.x + hw >= width)
    {
        out.x = width - hw;
    }
    if (p.y - hh < 0.0f)
    {
        out.y = hh - k * (rect.y0 + rect.y1);
    }
    else if (p.y + hh >= height)
    {
        out.y = height - hh;
    }
    return out;
}

std::string BonusComponentRender::DepthText(const std::string& localised, int amount, int depthCount)
{
    char numbers[32];
    std::snprintf(numbers, sizeof(numbers), " %d/%d", amount, depthCount);
    return localised + numbers;
}
