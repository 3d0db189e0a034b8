/*
 * Builds sprite quads and the sprite templates they are drawn from. The mesh makers turn the
 * template's rectangle into corner positions, pass them with the UVs to CQuadFactory and wrap the
 * result in a mesh; SetSprite rewrites the corners of a mesh that exists already.
 * CreateSpriteTemplate cuts, flips and turns a texture's sprite, in that order, and lays the
 * outcome over the texture's own mapping. An original rectangle carries two things here: its
 * corner is the offset of the trimmed sprite in the frame, and its size is that of the untrimmed
 * frame.
 */
#include "core/CSpriteFactory.h"

#include "core/CMesh.h"
#include "core/CQuadFactory.h"

#include <new>
#include <utility>

namespace
{
using SRectangle = SpriteFactoryInternal::SRectangle;

float Max(float a, float b)
{
    return a > b ? a : b;
}

// A whole pixel count; sizes that are negative, not a number or beyond int give 0.
int ToPixels(float value)
{
    // 2147483520 is the largest float below 2^31, so a value that passes the test can be cast
    // without overflow.
    return value >= 0.0f && value < 2147483520.0f ? static_cast<int>(value) : 0;
}

// The sprite rectangle moved to the pivot and scaled by size, axis by axis.
SRectangle MapRectangle(const SRectangle& r, const Math::CVector2f& size, const Math::CVector2f& pivot)
{
    // The pivot is taken off before scaling and so is in the rectangle's units: (0, 0)-(1, 1) with
    // size (100, 50) and pivot (0.5, 0.5) gives (-50, -25)-(50, 25).
    return SRectangle((r.min.x - pivot.x) * size.x, (r.min.y - pivot.y) * size.y,
                      (r.max.x - pivot.x) * size.x, (r.max.y - pivot.y) * size.y);
}

CMesh* CreateQuadMesh(const SSpriteTemplateData& data, const SRectangle& r, bool colors, bool normals)
{
    CMeshData* meshData =
        CQuadFactory::CreateQuadUV(r.min.x, r.min.y, r.max.x, r.max.y, 0.0f, data.u0, data.v0, data.u1,
                                   data.v1, data.rotated, false, colors, normals);
    if (meshData == nullptr)
    {
        return nullptr;
    }
    // The shared pointer takes over the data first, so the data is released with it when the mesh
    // cannot be allocated.
    SP<CMeshData> shared(meshData);
    return shared.Get() != nullptr ? new (std::nothrow) CMesh(shared) : nullptr;
}
} // namespace

namespace SpriteFactoryInternal
{
// A size that is zero or negative on an axis keeps the rectangle's own extent there. With no size
// or offset, anchor (0.5, 0.5) and scale 2, the rectangle (0, 0)-(10, 20) has its pivot at (5, 10)
// and becomes (-10, -20)-(10, 20).
SRectangle TransformRect(const SRectangle& rect, const Math::CVector2f& size, const Math::CVector2f& offset,
                         const Math::CVector2f& anchor, const Math::CVector2f& scale)
{
    SRectangle r = rect;
    if (size.x > 0.0f)
    {
        r.max.x = r.min.x + size.x;
    }
    if (size.y > 0.0f)
    {
        r.max.y = r.min.y + size.y;
    }
    const Math::CVector2f pivot(offset.x + anchor.x * r.GetWidth(), offset.y + anchor.y * r.GetHeight());
    return SRectangle((r.min.x - pivot.x) * scale.x, (r.min.y - pivot.y) * scale.y,
                      (r.max.x - pivot.x) * scale.x, (r.max.y - pivot.y) * scale.y);
}

// Takes pixels as (0, 0)-(trimmed size) and leaves in it the part cut out, in the sprite's own
// pixels. With original (10, 10)-(110, 110), pixels (0, 0)-(60, 60) and user (20, 20)-(50, 50),
// the far edge is the smaller of 70 and 50, so pixels ends as (10, 10)-(40, 40) and original as
// (0, 0)-(30, 30).
void ApplyUserRect(const SRectangle& user, SRectangle& original, SRectangle& pixels)
{
    const SRectangle oldOriginal = original;

    // The pixel rectangle in frame coordinates: from the user rectangle's corner to the trimmed
    // sprite's far edge, cut at the user rectangle's far edge.
    pixels.min.x = user.min.x;
    pixels.min.y = user.min.y;
    const float endX = oldOriginal.min.x + pixels.max.x;
    const float endY = oldOriginal.min.y + pixels.max.y;
    pixels.max.x = (endX > user.max.x || user.max.x > oldOriginal.GetWidth()) ? user.max.x : endX;
    pixels.max.y = (user.max.y < endY || user.max.y > oldOriginal.GetHeight()) ? user.max.y : endY;

    // The new frame is the user rectangle; the trimmed sprite keeps its offset inside it.
    original.min.x = Max(oldOriginal.min.x - user.min.x, 0.0f);
    original.min.y = Max(oldOriginal.min.y - user.min.y, 0.0f);
    original.max.x = original.min.x + user.GetWidth();
    original.max.y = original.min.y + user.GetHeight();

    // Back into the sprite's own pixel coordinates.
    pixels.min.x = Max(pixels.min.x - oldOriginal.min.x, 0.0f);
    pixels.min.y = Max(pixels.min.y - oldOriginal.min.y, 0.0f);
    pixels.max.x -= oldOriginal.min.x;
    pixels.max.y -= oldOriginal.min.y;
}
} // namespace SpriteFactoryInternal

CMesh* CSpriteFactory::CreateSprite(const SSpriteTemplateData& data, bool colors, bool normals)
{
    return CreateQuadMesh(data, data.rectangle, colors, normals);
}

CMesh* CSpriteFactory::CreateSprite(const CSpriteTemplate& sprite, bool colors, bool normals)
{
    return CreateSprite(sprite.GetSpriteTemplateData(), colors, normals);
}

CMesh* CSpriteFactory::CreateSprite(const SSpriteTemplateData& data, const Math::CVector2f& size,
                                    const Math::CVector2f& pivot, bool colors, bool normals)
{
    return CreateQuadMesh(data, MapRectangle(data.rectangle, size, pivot), colors, normals);
}

CMesh* CSpriteFactory::CreateSprite(const CSpriteTemplate& sprite, const Math::CVector2f& size,
                                    const Math::CVector2f& pivot, bool colors, bool normals)
{
    return CreateSprite(sprite.GetSpriteTemplateData(), size, pivot, colors, normals);
}

void CSpriteFactory::SetSprite(CMesh* mesh, const SSpriteTemplateData& data, const Math::CVector2f& size,
                               const Math::CVector2f& pivot)
{
    if (mesh == nullptr)
    {
        return;
    }
    const SRectangle r = MapRectangle(data.rectangle, size, pivot);
    CQuadFactory::SetQuadUV(mesh->GetMeshData().Get(), r.min.x, r.min.y, r.max.x, r.max.y, 0.0f, data.u0,
                            data.v0, data.u1, data.v1, data.rotated);
}

void CSpriteFactory::SetSprite(CMesh* mesh, const CSpriteTemplate& sprite, const Math::CVector2f& size,
                               const Math::CVector2f& pivot)
{
    SetSprite(mesh, sprite.GetSpriteTemplateData(), size, pivot);
}

CSpriteTemplate CSpriteFactory::CreateSpriteTemplate(const SP<CTexture>& texture,
                                                     const SSpriteAttributes& attributes)
{
    if (texture.IsNull())
    {
        SSpriteTemplateData unit;
        unit.rectangle = SRectangle(0.0f, 0.0f, 1.0f, 1.0f);
        unit.originalRectangle = unit.rectangle;
        return CSpriteTemplate(texture, unit);
    }
    const SSpriteTemplateData& textureData = texture->GetSpriteTemplateData();
    const SRectangle& textureRect = textureData.rectangle;
    SRectangle original = textureData.originalRectangle;
    SRectangle pixels(0.0f, 0.0f, textureRect.GetWidth(), textureRect.GetHeight());
    const Math::CVector2i size(ToPixels(textureRect.GetWidth()), ToPixels(textureRect.GetHeight()));

    if ((attributes.flags & SSpriteAttributes::UserRectangle) != 0)
    {
        SpriteFactoryInternal::ApplyUserRect(attributes.userRectangle, original, pixels);
    }
    // A flip mirrors the trimmed sprite's place inside its frame.
    if ((attributes.flags & SSpriteAttributes::FlipHorizontal) != 0)
    {
        // With a frame 100 wide and a sprite 60 wide at 10, the mirrored offset is 100 - 10 - 60 =
        // 30. The width is read first because it depends on the corner being changed.
        const float width = original.GetWidth();
        original.min.x = width - original.min.x - pixels.GetWidth();
        original.max.x = original.min.x + width;
    }
    if ((attributes.flags & SSpriteAttributes::FlipVertical) != 0)
    {
        const float height = original.GetHeight();
        original.min.y = height - original.min.y - pixels.GetHeight();
        original.max.y = original.min.y + height;
    }

    // Copied before the swap below, since it addresses unturned pixels in the texture while pixels
    // goes on to hold the turned size.
    const SRectangle pixelRectangle = pixels;
    const bool rotate = (attributes.flags & SSpriteAttributes::Rotate) != 0;
    if (rotate)
    {
        // A quarter turn makes the space to the right of the sprite its new y offset and swaps the
        // frame's sides: a 60 x 20 sprite at (10, 5) in a 100 x 50 frame moves to (5, 30) in a 50
        // x 100 frame.
        const float width = original.GetWidth();
        const float m = width - original.min.x - pixels.GetWidth();
        original = SRectangle(original.min.y, m, original.max.y, m + width);
        std::swap(pixels.max.x, pixels.max.y);
    }

    // The flip flags sit one bit above their ETextureFlip values, which the shift makes up for.
    const ETextureFlip flip = static_cast<ETextureFlip>((attributes.flags >> 1) & ETextureFlip_Both);
    const SSpriteTemplateData inner(size, pixelRectangle, pixels, original, flip, rotate);
    SSpriteTemplateData data = textureData;
    data.ApplyMapping(inner);
    data.originalRectangle = inner.originalRectangle;
    return CSpriteTemplate(texture, data);
}

// Stretches the whole frame to the wanted size and takes the sprite along. A 60 x 60 sprite at
// (10, 10) in a 100 x 100 frame, with size 200, anchor 0.5 and scale 1 on both axes, has the
// factor 2 and the pivot 100 and gives (-80, -80)-(40, 40). Of rectangle just the width and height
// are read; the position comes from original.
CSpriteFactory::SRectangle CSpriteFactory::TransformSpriteRect(const SRectangle& rectangle,
                                                               const SRectangle& original,
                                                               const SSpriteTransform& transform)
{
    const float width = transform.size.x > 0.0f ? transform.size.x : original.GetWidth();
    const float height = transform.size.y > 0.0f ? transform.size.y : original.GetHeight();
    const Math::CVector2f pivot(transform.offset.x + transform.anchor.x * width,
                                transform.offset.y + transform.anchor.y * height);
    // An empty frame has no stretch factor; its sprite collapses onto the pivot instead of
    // becoming infinite.
    const float sx = original.GetWidth() != 0.0f ? width * transform.scale.x / original.GetWidth() : 0.0f;
    const float sy = original.GetHeight() != 0.0f ? height * transform.scale.y / original.GetHeight() : 0.0f;
    const float px = pivot.x * transform.scale.x;
    const float py = pivot.y * transform.scale.y;
    return SRectangle(original.min.x * sx - px, original.min.y * sy - py,
                      (original.min.x + rectangle.GetWidth()) * sx - px,
                      (original.min.y + rectangle.GetHeight()) * sy - py);
}
