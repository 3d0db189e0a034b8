#pragma once

#include "core/CSpriteFactory.h"
#include "core/CTexture.h"
#include "core/SP.h"
#include "core/SRectangleTemplate.h"
#include "core/SSpriteTemplateData.h"

class CMesh;
class CMeshData;

// A nine-slice panel: a framed sprite stretched over a rectangle so that its border keeps its
// size. Insets are left (min.x), top (min.y), right (max.x) and bottom (max.y) in texture pixels.
struct SPanelProperties
{
    // Gives the texture size the insets are measured in; 128 by 128 without one.
    SP<CTexture> texture;
    // UVs and rotation of the framed sprite; its rectangle is the panel's outer rectangle in scene
    // units, its original rectangle the size the insets are limited to.
    SSpriteTemplateData spriteData;
    MathInternal::SRectangleTemplate<float, Math::CVector2f> insets{0.0f, 0.0f, 0.0f, 0.0f};
    bool vertexColors = false;
    // Bit n leaves out every quad of cell n (row-major from the top-left: 0 top-left ... 4 centre
    // ... 8 bottom-right).
    int removedQuads = 0;
    // Middle tiles across and down (at least 1 each); each repeats the whole inner texture region.
    int tilesAcross = 1;
    int tilesDown = 1;
};

class CPanelFactory
{
public:
    using SRectangle = MathInternal::SRectangleTemplate<float, Math::CVector2f>;

    // A new mesh (caller owns) over new mesh data of (2 down + 2) x (2 across + 2) vertices with UVs,
    // 2 position components and colours as asked. Null when out of memory or when the grid would
    // need more vertices than 16-bit indices reach.
    static CMesh* CreatePanel(const SPanelProperties& properties);
    // Writes the panel's indices, positions and UVs into the mesh data, sets its counts in use to
    // the panel's and updates its bounding box. False (nothing written) when the mesh data lacks
    // the capacity.
    static bool SetPanel(CMeshData* meshData, const SPanelProperties& properties);

    // Insets of a flipped and turned sprite: flips swap opposite sides, then a turn moves (left,
    // top, right, bottom) to (top, right, bottom, left).
    static SRectangle TransformInsets(const SRectangle& insets, bool flipX, bool flipY, bool rotate);
    // Each inset shrinks by the transparent margin trimmed away on its side.
    static SRectangle TrimInsets(const SRectangle& insets, const Math::CVector2f& offset,
                                 const Math::CVector2f& size, const Math::CVector2f& trimmedSize);
    // The rectangle (0, 0)-(size) placed by the transform, cut down to the trimmed part at origin.
    static SRectangle CreateTransformedSpriteRect(const Math::CVector2f& origin, const Math::CVector2f& size,
                                                  const Math::CVector2f& trimmedSize,
                                                  const SSpriteTransform& transform);
};
