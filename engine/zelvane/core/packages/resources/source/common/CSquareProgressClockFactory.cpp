/*
 * Draws a sprite as a square clock face whose visible part is swept by progress. The mesh is a
 * centre vertex and nine outline vertices joined by eight triangles; CreateProgressClock writes
 * the index fan once, and SetMeshData then places the vertices for a given progress, so an update
 * needs no new mesh. Vertices that the sweep has passed are stacked on the moving point, which
 * leaves the triangles between them without area. The whole face shows at progress 1 and nothing
 * at 0.
 */
#include "core/CSquareProgressClockFactory.h"

#include "core/CMesh.h"
#include "core/CMeshData.h"
#include "core/CSpriteTemplate.h"

#include <cmath>
#include <new>

namespace
{
constexpr int kVertices = 10;
constexpr int kIndices = 24;
constexpr float kTwoPi = 6.28318530717958647692f;
} // namespace

CMesh* CSquareProgressClockFactory::CreateProgressClock(const CSpriteTemplate& sprite, float progress,
                                                        bool mirrored, bool vertexColors)
{
    CMeshData* data =
        new (std::nothrow) CMeshData(kVertices, kIndices, CMeshData::ERenderMode_Triangles,
                                     {.mPositionComponents = 2, .mColors = vertexColors, .mUvs = true});
    if (data == nullptr)
    {
        return nullptr;
    }
    SP<CMeshData> shared(data);
    unsigned short* indices = data->GetIndices();
    if (indices == nullptr || data->GetVertexBuffer(CMeshData::mUvsBufferName) == nullptr)
    {
        return nullptr;
    }
    // A fan round vertex 0.
    for (int i = 0; i < 8; ++i)
    {
        indices[i * 3 + 0] = 0;
        indices[i * 3 + 1] = static_cast<unsigned short>(i + 2);
        indices[i * 3 + 2] = static_cast<unsigned short>(i + 1);
    }
    const SSpriteTemplateData& s = sprite.GetSpriteTemplateData();
    // A rotated sprite has its u ends exchanged here, and SetMeshData swaps the two fractions, so
    // u runs from u1 to u0 as y grows.
    const Math::CVector2f uvMin = s.rotated ? Math::CVector2f(s.u1, s.v0) : Math::CVector2f(s.u0, s.v0);
    const Math::CVector2f uvMax = s.rotated ? Math::CVector2f(s.u0, s.v1) : Math::CVector2f(s.u1, s.v1);
    SetMeshData(data, sprite, progress, uvMin, uvMax, mirrored, Math::CVector2f(0.0f, 0.0f));
    return new (std::nothrow) CMesh(shared);
}

// Sets the index count but not the indices, so the mesh data must already hold the fan. Data with
// too few vertices, or without float positions or UVs, is left unchanged.
void CSquareProgressClockFactory::SetMeshData(CMeshData* meshData, const CSpriteTemplate& sprite,
                                              float progress, const Math::CVector2f& uvMin,
                                              const Math::CVector2f& uvMax, bool mirrored,
                                              const Math::CVector2f& centre)
{
    if (meshData == nullptr || meshData->GetVertexCapacity() < kVertices)
    {
        return;
    }
    CVertexBuffer* positionsBuffer = meshData->GetVertexBuffer(CMeshData::mPositionsBufferName);
    CVertexBuffer* uvsBuffer = meshData->GetVertexBuffer(CMeshData::mUvsBufferName);
    float* positions = positionsBuffer != nullptr ? positionsBuffer->GetFloatData() : nullptr;
    float* uvs = uvsBuffer != nullptr ? uvsBuffer->GetFloatData() : nullptr;
    if (positions == nullptr || uvs == nullptr || uvsBuffer->GetNumComponents() < 2)
    {
        return;
    }
    const int stride = positionsBuffer->GetNumComponents();
    const int uvStride = uvsBuffer->GetNumComponents();
    const SSpriteTemplateData& s = sprite.GetSpriteTemplateData();
    const float W = s.originalRectangle.GetWidth();
    const float H = s.originalRectangle.GetHeight();
    float w = s.rectangle.GetWidth();
    float h = s.rectangle.GetHeight();
    // An untrimmed sprite (trimmed size equal to the original, rotated or not) is cut round its
    // middle; only a trimmed one moves the centre, with the trimmed size swapped when rotated.
    float ex = 0.5f;
    float ey = 0.5f;
    if (!(W == w && H == h))
    {
        if (s.rotated)
        {
            const float t = w;
            w = h;
            h = t;
        }
        if (w != 0.0f && h != 0.0f)
        {
            // The centre as a fraction of the trimmed size, with the whole margin counted before
            // the sprite: W = 100 and w = 80 give (50 - 20) / 80 = 0.375.
            ex = (W / 2.0f - (W - w)) / w;
            ey = (H / 2.0f - (H - h)) / h;
        }
    }
    // Written as a negated test so that a NaN progress becomes 0 as well.
    if (!(progress >= 0.0f))
    {
        progress = 0.0f;
    }
    if (progress > 1.0f)
    {
        progress = 1.0f;
    }

    const float side = mirrored ? -1.0f : 1.0f;
    const float outline[9][2] = {{0.0f, -1.0f}, {side, -1.0f}, {side, 0.0f},   {side, 1.0f}, {0.0f, 1.0f},
                                 {-side, 1.0f}, {-side, 0.0f}, {-side, -1.0f}, {0.0f, -1.0f}};
    // At progress 0.25 the angle is 270 degrees and the octant 6: outline points 0 to 6 move to
    // (-1, 0) when not mirrored, and points 7 and 8 keep the last quarter visible.
    const float angle = (1.0f - progress) * kTwoPi;
    const int octant = static_cast<int>((1.0f - progress) * 8.0f);
    // The moving point: where the ray from the centre at the sweep angle (0 pointing at (0, -1))
    // leaves the square.
    const float dx = side * std::sin(angle);
    const float dy = -std::cos(angle);
    // Dividing by the larger part pushes the point from the circle out to the square; at 45
    // degrees (0.71, -0.71) becomes the corner (1, -1).
    const float extent = std::fabs(dx) > std::fabs(dy) ? std::fabs(dx) : std::fabs(dy);
    const float mx = extent > 0.0f ? dx / extent : 0.0f;
    const float my = extent > 0.0f ? dy / extent : -1.0f;

    const auto setVertex = [&](int index, float x, float y)
    {
        positions[index * stride + 0] = centre.x + W / 2.0f * x;
        positions[index * stride + 1] = centre.y + H / 2.0f * y;
        for (int c = 2; c < stride; ++c)
        {
            positions[index * stride + c] = 0.0f;
        }
        // x = 0 falls on the centre fraction and x = 1 on the far edge of the UV range, with a
        // straight line through both.
        float fx = ex + (1.0f - ex) * x;
        float fy = ey + (1.0f - ey) * y;
        if (s.rotated)
        {
            const float t = fx;
            fx = fy;
            fy = t;
        }
        uvs[index * uvStride + 0] = uvMin.x + (uvMax.x - uvMin.x) * fx;
        uvs[index * uvStride + 1] = uvMin.y + (uvMax.y - uvMin.y) * fy;
    };
    // Vertex 0: the centre.
    positions[0] = centre.x;
    positions[1] = centre.y;
    for (int c = 2; c < stride; ++c)
    {
        positions[c] = 0.0f;
    }
    uvs[0] = ex * uvMax.x + (1.0f - ex) * uvMin.x;
    uvs[1] = ey * uvMax.y + (1.0f - ey) * uvMin.y;
    for (int j = 0; j <= 8; ++j)
    {
        if (j <= octant)
        {
            setVertex(j + 1, mx, my);
        }
        else
        {
            setVertex(j + 1, outline[j][0], outline[j][1]);
        }
    }
    meshData->SetVertexCount(kVertices);
    meshData->SetIndexCount(kIndices);
    meshData->UpdateBoundingBox();
}
