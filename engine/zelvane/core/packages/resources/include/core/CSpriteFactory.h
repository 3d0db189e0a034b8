#pragma once

#include "core/CSpriteTemplate.h"
#include "core/CVector2f.h"
#include "core/SRectangleTemplate.h"
#include "core/SSpriteTemplateData.h"

class CMesh;

// How a sprite is placed: the pivot is offset + anchor x size; a size component above 0 replaces
// the sprite's natural size on that axis.
struct SSpriteTransform
{
    Math::CVector2f anchor{0.0f, 0.0f};
    Math::CVector2f offset{0.0f, 0.0f};
    Math::CVector2f scale{1.0f, 1.0f};
    Math::CVector2f size{-1.0f, -1.0f};
};

// What a scene asks of a sprite beyond its texture: a user rectangle cut from its frame, flips and
// a quarter turn.
struct SSpriteAttributes
{
    static constexpr int UserRectangle = 1 << 0;
    static constexpr int FlipHorizontal = 1 << 1;
    static constexpr int FlipVertical = 1 << 2;
    static constexpr int Rotate = 1 << 3;

    int flags = 0;
    MathInternal::SRectangleTemplate<float, Math::CVector2f> userRectangle{0.0f, 0.0f, 0.0f, 0.0f};
};

namespace SpriteFactoryInternal
{
using SRectangle = MathInternal::SRectangleTemplate<float, Math::CVector2f>;

// Resizes rect (a size component above 0 sets that extent), then moves the pivot
// offset + anchor x extent to the origin and scales.
SRectangle TransformRect(const SRectangle& rect, const Math::CVector2f& size, const Math::CVector2f& offset,
                         const Math::CVector2f& anchor, const Math::CVector2f& scale);

// Cuts the user rectangle (in frame coordinates) out of a sprite: pixels, the sprite's pixel
// rectangle, becomes the part of the trimmed sprite inside it; original becomes the user rectangle's
// frame with the trimmed sprite's offset inside it.
void ApplyUserRect(const SRectangle& user, SRectangle& original, SRectangle& pixels);
} // namespace SpriteFactoryInternal

class CSpriteFactory
{
public:
    using SRectangle = SpriteFactoryInternal::SRectangle;

    // A new mesh (caller owns; null when out of memory) of one quad over the sprite's rectangle at
    // z 0 with its UVs, 2 position components, colours and normals as asked.
    static CMesh* CreateSprite(const SSpriteTemplateData& data, bool colors, bool normals);
    static CMesh* CreateSprite(const CSpriteTemplate& sprite, bool colors, bool normals);
    // The same over the rectangle ((x0 - pivot.x) * size.x, (y0 - pivot.y) * size.y,
    // (x1 - pivot.x) * size.x, (y1 - pivot.y) * size.y).
    static CMesh* CreateSprite(const SSpriteTemplateData& data, const Math::CVector2f& size,
                               const Math::CVector2f& pivot, bool colors, bool normals);
    static CMesh* CreateSprite(const CSpriteTemplate& sprite, const Math::CVector2f& size,
                               const Math::CVector2f& pivot, bool colors, bool normals);

    // Rewrites the quad of the mesh's data over the mapped rectangle as above, at z 0.
    static void SetSprite(CMesh* mesh, const SSpriteTemplateData& data, const Math::CVector2f& size,
                          const Math::CVector2f& pivot);
    static void SetSprite(CMesh* mesh, const CSpriteTemplate& sprite, const Math::CVector2f& size,
                          const Math::CVector2f& pivot);

    // The template of the texture's sprite with the attributes applied: its UVs land inside the
    // texture's region, flipped and turned as asked. Without a texture: no texture, UVs (0, 0)-(1, 1)
    // and rectangles (0, 0)-(1, 1).
    static CSpriteTemplate CreateSpriteTemplate(const SP<CTexture>& texture,
                                                const SSpriteAttributes& attributes);

    // The rectangle in scene units of a sprite with rectangle and untrimmed frame original: a trimmed
    // sprite keeps its place inside its frame, and the frame is stretched to the requested size.
    static SRectangle TransformSpriteRect(const SRectangle& rectangle, const SRectangle& original,
                                          const SSpriteTransform& transform);
};
