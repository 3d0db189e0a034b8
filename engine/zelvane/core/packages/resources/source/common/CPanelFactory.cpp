#include "core/CPanelFactory.h"

#include "core/CMesh.h"
#include "core/CMeshData.h"
#include "core/CTextureResource.h"
#include "core/CVector.h"

#include <new>
#include <utility>

namespace
{
using SRectangle = CPanelFactory::SRectangle;

constexpr long long MaxIndexedVertices = 65536; // what 16-bit indices reach
constexpr float DefaultTextureSize = 128.0f;

// The quad grid of a panel: middle tiles (at least 1) and the vertex and index counts.
struct SPanelGrid
{
    int across = 1;
    int down = 1;
    int vertices = 0;
    int indices = 0;
};

bool GetGrid(const SPanelProperties& properties, SPanelGrid& grid)
{
    grid.across = properties.tilesAcross > 1 ? properties.tilesAcross : 1;
    grid.down = properties.tilesDown > 1 ? properties.tilesDown : 1;
    const long long vertices = (2LL * grid.down + 2) * (2LL * grid.across + 2);
    if (vertices > MaxIndexedVertices)
    {
        return false;
    }
    grid.vertices = static_cast<int>(vertices);
    grid.indices = (grid.down + 2) * (6 * grid.across + 12);
    return true;
}

float Min(float a, float b)
{
    return a < b ? a : b;
}

float Divide(float value, float size)
{
    return size > 0.0f ? value / size : 0.0f;
}

// Limits a pair of opposite insets to the extent, sharing an excess evenly between them.
void LimitInsets(float& start, float& end, float extent)
{
    start = Min(start, extent);
    end = Min(end, extent);
    const float excess = start + end - extent;
    if (excess > 0.0f)
    {
        start -= excess * 0.5f;
        end -= excess * 0.5f;
    }
}

// The coordinates along one axis of the vertex grid: outer start, then both borders of every middle
// tile spread evenly over the inner span (or the inner start and end themselves, repeated, for
// texture coordinates), then outer end.
void FillAxis(float* out, int tiles, float outerStart, float innerStart, float innerEnd, float outerEnd,
              bool repeatInner)
{
    const float step = (innerEnd - innerStart) / static_cast<float>(tiles);
    out[0] = outerStart;
    for (int k = 0; k < tiles; ++k)
    {
        out[1 + 2 * k] = repeatInner ? innerStart : innerStart + static_cast<float>(k) * step;
        out[2 + 2 * k] = repeatInner ? innerEnd : innerStart + static_cast<float>(k + 1) * step;
    }
    out[2 * tiles + 1] = outerEnd;
}

// The first vertex row (column) of quad row (column) q of a grid with the given middle tiles: the
// corner quads span vertex lines 0-1 and 2 tiles - 2 tiles + 1, middle tile k spans 2k + 1 - 2k + 2.
int FirstVertexLine(int q, int tiles)
{
    if (q == 0)
    {
        return 0;
    }
    return q <= tiles ? 2 * q - 1 : 2 * tiles;
}

// The cell (0 start, 1 middle, 2 end) of quad row (column) q.
int CellLine(int q, int tiles)
{
    return q == 0 ? 0 : (q <= tiles ? 1 : 2);
}
} // namespace

CMesh* CPanelFactory::CreatePanel(const SPanelProperties& properties)
{
    SPanelGrid grid;
    if (!GetGrid(properties, grid))
    {
        return nullptr;
    }
    SP<CMeshData> meshData(new (std::nothrow) CMeshData(
        grid.vertices, grid.indices, CMeshData::ERenderMode_Triangles,
        {.mPositionComponents = 2, .mColors = properties.vertexColors, .mUvs = true}));
    if (meshData.Get() == nullptr)
    {
        return nullptr;
    }
    SetPanel(meshData.Get(), properties);
    return new (std::nothrow) CMesh(meshData);
}

bool CPanelFactory::SetPanel(CMeshData* meshData, const SPanelProperties& properties)
{
    SPanelGrid grid;
    if (meshData == nullptr || !GetGrid(properties, grid) || meshData->GetVertexCapacity() < grid.vertices ||
        meshData->GetIndexCapacity() < grid.indices || meshData->GetIndices() == nullptr)
    {
        return false;
    }
    const SSpriteTemplateData& sprite = properties.spriteData;

    // 1. The texture size the insets are measured in.
    float textureWidth = DefaultTextureSize;
    float textureHeight = DefaultTextureSize;
    if (const CTexture* texture = properties.texture.Get();
        texture != nullptr && texture->GetResource() != nullptr)
    {
        textureWidth = static_cast<float>(texture->GetResource()->GetWidth());
        textureHeight = static_cast<float>(texture->GetResource()->GetHeight());
    }

    // 2. Pixel insets limited to the sprite's untrimmed size.
    float left = properties.insets.min.x;
    float top = properties.insets.min.y;
    float right = properties.insets.max.x;
    float bottom = properties.insets.max.y;
    LimitInsets(left, right, sprite.originalRectangle.GetWidth());
    LimitInsets(top, bottom, sprite.originalRectangle.GetHeight());

    // 3. Texture insets. A sprite stored turned has its height along the texture's u axis and its
    // width along v, so each inset is divided by the texture extent of the axis it lies on.
    float uStart, uEnd, vStart, vEnd;
    if (sprite.rotated)
    {
        uStart = Divide(bottom, textureWidth);
        uEnd = Divide(top, textureWidth);
        vStart = Divide(left, textureHeight);
        vEnd = Divide(right, textureHeight);
    }
    else
    {
        uStart = Divide(left, textureWidth);
        uEnd = Divide(right, textureWidth);
        vStart = Divide(top, textureHeight);
        vEnd = Divide(bottom, textureHeight);
    }

    // 4. A mirrored UV rectangle mirrors the insets: the border shown on the left is the texture's
    // right border.
    if (sprite.u0 > sprite.u1)
    {
        const float start = uStart;
        uStart = -uEnd;
        uEnd = -start;
        std::swap(left, right);
    }
    if (sprite.v0 > sprite.v1)
    {
        const float start = vStart;
        vStart = -vEnd;
        vEnd = -start;
        std::swap(top, bottom);
    }

    // 5. Outer and inner rectangles in scene units and in UVs.
    const SRectangle& outer = sprite.rectangle;
    const SRectangle inner(outer.min.x + left, outer.min.y + top, outer.max.x - right, outer.max.y - bottom);
    const float innerU0 = sprite.u0 + uStart;
    const float innerV0 = sprite.v0 + vStart;
    const float innerU1 = sprite.u1 - uEnd;
    const float innerV1 = sprite.v1 - vEnd;

    // 6. Indices, quad by quad in row-major order; removed cells become degenerate quads.
    const int columns = 2 * grid.across + 2;
    const int rows = 2 * grid.down + 2;
    unsigned short* index = meshData->GetIndices();
    for (int r = 0; r < grid.down + 2; ++r)
    {
        for (int c = 0; c < grid.across + 2; ++c, index += 6)
        {
            const int cell = 3 * CellLine(r, grid.down) + CellLine(c, grid.across);
            if ((properties.removedQuads & (1 << cell)) != 0)
            {
                for (int k = 0; k < 6; ++k)
                {
                    index[k] = 0;
                }
                continue;
            }
            const int topLeft = FirstVertexLine(r, grid.down) * columns + FirstVertexLine(c, grid.across);
            const int bottomLeft = topLeft + columns;
            const int corners[6] = {topLeft,     topLeft + 1,    bottomLeft,
                                    topLeft + 1, bottomLeft + 1, bottomLeft};
            for (int k = 0; k < 6; ++k)
            {
                index[k] = static_cast<unsigned short>(corners[k]);
            }
        }
    }

    // 7 and 8. Positions and UVs over the vertex grid, from per-axis coordinates.
    CVector<float> axes;
    if (!axes.Resize(4 * (rows + columns)))
    {
        return false;
    }
    float* xs = axes.GetData();
    float* ys = xs + columns;
    float* alongRow = ys + rows;          // texture coordinate that varies along a row
    float* downRows = alongRow + columns; // texture coordinate that varies down the rows
    FillAxis(xs, grid.across, outer.min.x, inner.min.x, inner.max.x, outer.max.x, false);
    FillAxis(ys, grid.down, outer.min.y, inner.min.y, inner.max.y, outer.max.y, false);
    if (sprite.rotated)
    {
        FillAxis(alongRow, grid.across, sprite.v0, innerV0, innerV1, sprite.v1, true);
        FillAxis(downRows, grid.down, sprite.u1, innerU1, innerU0, sprite.u0, true);
    }
    else
    {
        FillAxis(alongRow, grid.across, sprite.u0, innerU0, innerU1, sprite.u1, true);
        FillAxis(downRows, grid.down, sprite.v0, innerV0, innerV1, sprite.v1, true);
    }

    CVertexBuffer* positionsBuffer = meshData->GetVertexBuffer(CMeshData::mPositionsBufferName);
    float* positions = positionsBuffer != nullptr ? positionsBuffer->GetFloatData() : nullptr;
    const int components = positions != nullptr ? positionsBuffer->GetNumComponents() : 0;
    if (components == 2 || components == 3)
    {
        for (int r = 0; r < rows; ++r)
        {
            for (int c = 0; c < columns; ++c, positions += components)
            {
                positions[0] = xs[c];
                positions[1] = ys[r];
                if (components == 3)
                {
                    positions[2] = 0.0f;
                }
            }
        }
    }

    CVertexBuffer* uvBuffer = meshData->GetVertexBuffer(CMeshData::mUvsBufferName);
    float* uvs =
        uvBuffer != nullptr && uvBuffer->GetNumComponents() == 2 ? uvBuffer->GetFloatData() : nullptr;
    if (uvs != nullptr)
    {
        for (int r = 0; r < rows; ++r)
        {
            for (int c = 0; c < columns; ++c, uvs += 2)
            {
                uvs[0] = sprite.rotated ? downRows[r] : alongRow[c];
                uvs[1] = sprite.rotated ? alongRow[c] : downRows[r];
            }
        }
    }

    // 9. The panel's counts and box.
    meshData->SetVertexCount(grid.vertices);
    meshData->SetIndexCount(grid.indices);
    meshData->UpdateBoundingBox();
    return true;
}

CPanelFactory::SRectangle CPanelFactory::TransformInsets(const SRectangle& insets, bool flipX, bool flipY,
                                                         bool rotate)
{
    SRectangle result = insets;
    if (flipX)
    {
        std::swap(result.min.x, result.max.x);
    }
    if (flipY)
    {
        std::swap(result.min.y, result.max.y);
    }
    if (rotate)
    {
        const SRectangle turned = result;
        result.min.x = turned.min.y; // left = top
        result.min.y = turned.max.x; // top = right
        result.max.x = turned.max.y; // right = bottom
        result.max.y = turned.min.x; // bottom = left
    }
    return result;
}

CPanelFactory::SRectangle CPanelFactory::TrimInsets(const SRectangle& insets, const Math::CVector2f& offset,
                                                    const Math::CVector2f& size,
                                                    const Math::CVector2f& trimmedSize)
{
    return SRectangle(insets.min.x - offset.x, insets.min.y - offset.y,
                      insets.max.x - (size.x - (trimmedSize.x + offset.x)),
                      insets.max.y - (size.y - (trimmedSize.y + offset.y)));
}

CPanelFactory::SRectangle CPanelFactory::CreateTransformedSpriteRect(const Math::CVector2f& origin,
                                                                     const Math::CVector2f& size,
                                                                     const Math::CVector2f& trimmedSize,
                                                                     const SSpriteTransform& transform)
{
    const SRectangle r =
        SpriteFactoryInternal::TransformRect(SRectangle(0.0f, 0.0f, size.x, size.y), transform.size,
                                             transform.offset, transform.anchor, transform.scale);
    return SRectangle(origin.x + r.min.x, origin.y + r.min.y, r.max.x - (size.x - origin.x - trimmedSize.x),
                      r.max.y - (size.y - origin.y - trimmedSize.y));
}
