/*
 * Keeps a hard range and a narrower rest range per axis, and uses them to clamp positions and to
 * measure how strongly a spring should pull back. The rest range is derived from the hard one in
 * SetLimitsToBounceInside, so a changed hard limit does not affect it before that call.
 */
#include "scenes/QXMapScroller/ScrollBoundaries.h"

#include <algorithm>

namespace
{
// The rest range of one axis: one band inside each hard limit, or the middle of a range narrower
// than two bands.
void BounceInside(float hardMin, float hardMax, float band, float& restMin, float& restMax)
{
    if (hardMax - hardMin < 2.0f * band)
    {
        restMin = restMax = (hardMax + hardMin) / 2.0f;
        return;
    }
    restMax = hardMax - band;
    restMin = hardMin + band;
}

float Clamp(float v, float low, float high)
{
    return std::min(std::max(v, low), high);
}

// The pull is counted in bands and signed towards the range: with restMin 10 and a band of 10, p =
// 5 gives 0.5. Without a band there is no pull.
float Tension(float p, float restMin, float restMax, float band)
{
    float d = 0.0f;
    if (p < restMin)
    {
        d = restMin - p;
    }
    else if (p > restMax)
    {
        d = restMax - p;
    }
    return band != 0.0f ? d / band : 0.0f;
}
} // namespace

void SScrollBoundaries::Reset()
{
    restMaxX = restMinX = restMaxY = restMinY = 0.0f;
    hardMaxY = hardMinY = hardMaxX = hardMinX = 0.0f;
}

void SScrollBoundaries::SetLimitsToBounceInside()
{
    BounceInside(hardMinY, hardMaxY, BandY(), restMinY, restMaxY);
    BounceInside(hardMinX, hardMaxX, BandX(), restMinX, restMaxX);
}

void SScrollBoundaries::SetExternalLimit(float y)
{
    // A limit at or above hardMaxY is replaced by one two bands below it, where the rest range
    // shrinks to a single point.
    hardMinY = y < hardMaxY ? y : hardMaxY - 2.0f * BandY();
    SetLimitsToBounceInside();
}

float SScrollBoundaries::ComputeMinZoomIncludingBounceSpace(const Math::CVector2f& gameSize,
                                                            const Math::CVector2f& mapSize) const
{
    // Both side bands come off the map width, so elasticityX has to stay below 50: at 10, a map
    // 1000 wide counts as 800.
    return std::max(gameSize.x / (mapSize.x * (1.0f - 2.0f * elasticityX / 100.0f)), gameSize.y / mapSize.y);
}

void SScrollBoundaries::Apply(Math::CVector2f& p, Math::CVector2i flags) const
{
    p.x = flags.x >= 1 ? Clamp(p.x, hardMinX, hardMaxX) : Clamp(p.x, restMinX, restMaxX);
    p.y = flags.y >= 1 ? Clamp(p.y, hardMinY, hardMaxY) : Clamp(p.y, restMinY, restMaxY);
}

Math::CVector2f SScrollBoundaries::GetSpringTension(const Math::CVector2f& p) const
{
    return Math::CVector2f(Tension(p.x, restMinX, restMaxX, BandX()), Tension(p.y, restMinY, restMaxY, BandY()));
}
