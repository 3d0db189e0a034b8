/*
 * Describes a sprite's place in a texture by normalised corner coordinates, a rotation flag and
 * two rectangles. ApplyMapping nests another description inside this one.
 */
#include "core/SSpriteTemplateData.h"

#include <utility>

namespace
{
float Lerp(float a, float b, float t)
{
    return a * (1.0f - t) + b * t;
}

float Divide(float value, int size)
{
    // An empty texture size gives coordinate 0 instead of a division by zero; 64 of 256 pixels
    // gives 0.25.
    return size > 0 ? value / static_cast<float>(size) : 0.0f;
}
} // namespace

SSpriteTemplateData::SSpriteTemplateData(const Math::CVector2i& textureSize, const SRectangle& pixelRectangle,
                                         const SRectangle& rectangle_, const SRectangle& originalRectangle_,
                                         ETextureFlip flip, bool rotated_)
    : u0(Divide(pixelRectangle.min.x, textureSize.x)), v0(Divide(pixelRectangle.min.y, textureSize.y)),
      u1(Divide(pixelRectangle.max.x, textureSize.x)), v1(Divide(pixelRectangle.max.y, textureSize.y)),
      rotated(rotated_), rectangle(rectangle_), originalRectangle(originalRectangle_)
{
    if ((flip & ETextureFlip_Horizontal) != 0)
    {
        std::swap(u0, u1);
    }
    if ((flip & ETextureFlip_Vertical) != 0)
    {
        std::swap(v0, v1);
    }
}

void SSpriteTemplateData::ApplyMapping(const SSpriteTemplateData& inner)
{
    // The inner coordinates are fractions of this range: with u from 0.5 to 1.0, an inner u0 of
    // 0.25 maps to 0.625.
    float mappedU0 = Lerp(u0, u1, inner.u0);
    float mappedV0 = Lerp(v0, v1, inner.v0);
    float mappedU1 = Lerp(u0, u1, inner.u1);
    float mappedV1 = Lerp(v0, v1, inner.v1);
    if (inner.rotated)
    {
        // Two quarter turns make a half turn, which is written as both axes swapped and the flag
        // cleared.
        if (rotated)
        {
            std::swap(mappedU0, mappedU1);
            std::swap(mappedV0, mappedV1);
        }
        rotated = !rotated;
    }
    u0 = mappedU0;
    v0 = mappedV0;
    u1 = mappedU1;
    v1 = mappedV1;
    rectangle = SRectangle(inner.rectangle.min + rectangle.min, inner.rectangle.max + rectangle.min);
}
