/*
 * Builds small meshes in memory with the factories, the batcher and the mesh utilities, and
 * compares their vertex streams, indices and bounding boxes with values worked out by hand. The
 * helpers copy streams into std::vector so that a whole stream is compared at once. Plain quads
 * number their corners (x0, y0), (x0, y1), (x1, y0), (x1, y1) and draw 0 1 2, 2 1 3, and many
 * expectations rest on that order. Factories return raw pointers that the caller owns, which the
 * tests put into a unique_ptr or SP at once. Lowering a vertex or index count keeps the capacity,
 * which is how empty batches and line meshes are prepared.
 */
#include "MeshTestUtil.h"
#include "core/CCubeFactory.h"
#include "core/CDebugMeshFactory.h"
#include "core/CMesh.h"
#include "core/CMeshBatcher.h"
#include "core/CMeshData.h"
#include "core/CPanelFactory.h"
#include "core/CQuadFactory.h"
#include "core/CSkeleton.h"
#include "core/CSkeletonData.h"
#include "core/CSpriteFactory.h"
#include "core/CTextureResource.h"
#include "core/MeshUtil.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

namespace
{
using CVB = CVertexBuffer;
using SRect = MathInternal::SRectangleTemplate<float, Math::CVector2f>;

using MeshTestUtil::Translation;

// vertices is trusted to fit the buffer; the number of floats follows from the buffer's own
// component count.
std::vector<float> Floats(const CVertexBuffer* buffer, int vertices)
{
    const float* data = buffer->GetFloatData();
    return std::vector<float>(data, data + vertices * buffer->GetNumComponents());
}

// Reads up to the current vertex count, not the capacity, so vertices beyond it stay out of the
// comparison. The named stream must exist.
std::vector<float> Floats(const CMeshData& data, const CStringId& name)
{
    return Floats(data.GetVertexBuffer(name), data.GetVertexCount());
}

// Widens the 16-bit indices to int so that they compare with plain integer lists.
std::vector<int> Indices(const CMeshData& data)
{
    return std::vector<int>(data.GetIndices(), data.GetIndices() + data.GetIndexCount());
}

// The UV of vertex v of a mesh data.
Math::CVector2f Uv(const CMeshData& data, int v)
{
    const float* uv = data.GetVertexBuffer(CMeshData::mUvsBufferName)->GetFloatData() + 2 * v;
    return {uv[0], uv[1]};
}

// Steps by the buffer's component count, so it works for flat and for 3-component positions.
Math::CVector2f Position2(const CMeshData& data, int v)
{
    const CVertexBuffer* positions = data.GetVertexBuffer(CMeshData::mPositionsBufferName);
    const float* p = positions->GetFloatData() + positions->GetNumComponents() * v;
    return {p[0], p[1]};
}

void ExpectRect(const SRect& actual, const SRect& expected)
{
    EXPECT_FLOAT_EQ(actual.min.x, expected.min.x);
    EXPECT_FLOAT_EQ(actual.min.y, expected.min.y);
    EXPECT_FLOAT_EQ(actual.max.x, expected.max.x);
    EXPECT_FLOAT_EQ(actual.max.y, expected.max.y);
}

// The rectangle is the visible sprite. The original rectangle is the untrimmed frame, and its
// minimum holds the margin trimmed from the left and top.
SSpriteTemplateData SpriteData(float u0, float v0, float u1, float v1, bool rotated, const SRect& rectangle,
                               const SRect& original)
{
    SSpriteTemplateData data;
    data.u0 = u0;
    data.v0 = v0;
    data.u1 = u1;
    data.v1 = v1;
    data.rotated = rotated;
    data.rectangle = rectangle;
    data.originalRectangle = original;
    return data;
}

// A texture of the given logical size without a GL context.
struct STestTexture
{
    // Must stay declared before texture: members are built in this order and destroyed in reverse,
    // so the resource exists when the texture receives its address and goes away after this
    // struct's own reference to it.
    CTextureResource resource{nullptr};
    SP<CTexture> texture;
    STestTexture(int width, int height) : texture(new CTexture(&resource))
    {
        resource.SetSize(width, height);
    }
};
} // namespace

TEST(QuadFactory, LayoutsAndRotatedUvs)
{
    // Without rotation the corners take (u0, v0), (u0, v1), (u1, v0), (u1, v1). With it they take
    // (u1, v0), (u0, v0), (u1, v1), (u0, v1), so u runs along the quad's height and v along its
    // width.
    const struct
    {
        bool rotated;
        bool threeD;
        std::vector<float> uvs;
    } cases[] = {
        {false, false, {0.1f, 0.2f, 0.1f, 0.8f, 0.9f, 0.2f, 0.9f, 0.8f}},
        {true, true, {0.9f, 0.2f, 0.1f, 0.2f, 0.9f, 0.8f, 0.1f, 0.8f}},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.rotated);
        // The third and fourth numbers are the far corner, not a size: x runs from 1 to 3 and y
        // from 2 to 4. The fifth is the depth.
        std::unique_ptr<CMeshData> quad(CQuadFactory::CreateQuadUV(1, 2, 3, 4, 5, 0.1f, 0.2f, 0.9f, 0.8f,
                                                                   c.rotated, c.threeD, true, true));
        ASSERT_NE(quad, nullptr);
        EXPECT_EQ(quad->GetRenderMode(), CMeshData::ERenderMode_Triangles);
        EXPECT_EQ(Indices(*quad), (std::vector<int>{0, 1, 2, 2, 1, 3}));
        EXPECT_EQ(Floats(*quad, CMeshData::mUvsBufferName), c.uvs);
        // Flat positions drop the depth 5, and so the bounding box below has z 0 for them.
        const std::vector<float> positions = c.threeD ? std::vector<float>{1, 2, 5, 1, 4, 5, 3, 2, 5, 3, 4, 5}
                                                      : std::vector<float>{1, 2, 1, 4, 3, 2, 3, 4};
        EXPECT_EQ(Floats(*quad, CMeshData::mPositionsBufferName), positions);
        EXPECT_EQ(Floats(*quad, CMeshData::mNormalsBufferName),
                  (std::vector<float>{0, 0, 1, 0, 0, 1, 0, 0, 1, 0, 0, 1}));
        // White and opaque: four vertices of four components.
        EXPECT_EQ(Floats(*quad, CMeshData::mColorsBufferName), std::vector<float>(16, 1.0f));
        EXPECT_EQ(quad->GetBoundingBox(),
                  CAABB3D({1, 2, c.threeD ? 5.0f : 0.0f}, {3, 4, c.threeD ? 5.0f : 0.0f}));
    }

    float out[12];
    // The matrix is applied to the finished corners: (0, 0, 2) moved by (10, 20, 30) is (10, 20,
    // 32).
    CQuadFactory::SetVerts(out, 0, 0, 1, 1, 2, Translation(10, 20, 30));
    EXPECT_EQ(std::vector<float>(out, out + 12),
              (std::vector<float>{10, 20, 32, 10, 21, 32, 11, 20, 32, 11, 21, 32}));
    unsigned short indices[6];
    // The second argument is the quad's first vertex, added to each index of the usual pattern.
    CQuadFactory::SetIndices(indices, 8);
    EXPECT_EQ(std::vector<int>(indices, indices + 6), (std::vector<int>{8, 9, 10, 10, 9, 11}));
}

TEST(QuadFactory, SetQuadLeavesOutWhatDoesNotFit)
{
    // Three vertices and four indices hold no quad: nothing is written, nothing overruns.
    CMeshData small(3, 4, CMeshData::ERenderMode_Triangles, {.mUvs = true});
    CQuadFactory::SetQuadUV(&small, 1, 1, 2, 2, 0, 0, 0, 1, 1, false);
    // New mesh data starts zeroed, so zeros here mean that nothing was written.
    EXPECT_EQ(Indices(small), (std::vector<int>{0, 0, 0, 0}));
    EXPECT_EQ(Floats(small, CMeshData::mPositionsBufferName), std::vector<float>(9, 0.0f));

    // Positions of 4 components match neither layout; the indices are still written.
    CMeshData odd(4, 6, CMeshData::ERenderMode_Triangles, {.mPositionComponents = 4});
    CQuadFactory::SetQuad(&odd, 1, 1, 2, 2, 0);
    EXPECT_EQ(Indices(odd), (std::vector<int>{0, 1, 2, 2, 1, 3}));
    EXPECT_EQ(Floats(odd, CMeshData::mPositionsBufferName), std::vector<float>(16, 0.0f));
    // A null mesh is accepted and ignored; the call only has to return.
    CQuadFactory::SetQuad(nullptr, 0, 0, 1, 1, 0);
}

TEST(SpriteFactory, SpriteMeshesOverMappedRectangle)
{
    const SSpriteTemplateData data =
        SpriteData(0.25f, 0.5f, 0.5f, 1.0f, true, SRect(0, 0, 20, 10), SRect(0, 0, 20, 10));
    // The pivot (5, 5) is subtracted before the scale (2, 3): x runs from (0 - 5) * 2 = -10 to (20
    // - 5) * 2 = 30, and y from -15 to 15.
    std::unique_ptr<CMesh> sprite(CSpriteFactory::CreateSprite(data, {2, 3}, {5, 5}, false, false));
    ASSERT_NE(sprite, nullptr);
    // This reference is read again after SetSprite, which works because the mesh keeps its data
    // object and only the contents change.
    const CMeshData& meshData = *sprite->GetMeshData();
    EXPECT_EQ(meshData.GetVertexBuffer(CMeshData::mPositionsBufferName)->GetNumComponents(), 2);
    EXPECT_EQ(meshData.GetVertexBuffer(CMeshData::mColorsBufferName), nullptr);
    EXPECT_EQ(Floats(meshData, CMeshData::mPositionsBufferName),
              (std::vector<float>{-10, -15, -10, 15, 30, -15, 30, 15}));
    EXPECT_EQ(Floats(meshData, CMeshData::mUvsBufferName),
              (std::vector<float>{0.5f, 0.5f, 0.25f, 0.5f, 0.5f, 1.0f, 0.25f, 1.0f}));

    // Rewriting keeps the mesh and moves its quad.
    const CSpriteTemplate upright(SP<CTexture>(),
                                  SpriteData(0, 0, 1, 1, false, SRect(0, 0, 4, 4), SRect(0, 0, 4, 4)));
    // The sprite was rotated and is now upright, so the UV order changes along with the positions.
    CSpriteFactory::SetSprite(sprite.get(), upright, {1, 1}, {0, 0});
    EXPECT_EQ(Floats(meshData, CMeshData::mPositionsBufferName),
              (std::vector<float>{0, 0, 0, 4, 4, 0, 4, 4}));
    EXPECT_EQ(Floats(meshData, CMeshData::mUvsBufferName), (std::vector<float>{0, 0, 0, 1, 1, 0, 1, 1}));
    // Rewriting the quad also refreshes the bounding box.
    EXPECT_EQ(meshData.GetBoundingBox(), CAABB3D({0, 0, 0}, {4, 4, 0}));

    // Without a scale and a pivot the rectangle is used as it stands.
    std::unique_ptr<CMesh> plain(CSpriteFactory::CreateSprite(upright, true, true));
    ASSERT_NE(plain, nullptr);
    EXPECT_NE(plain->GetVertexBuffer(CMeshData::mNormalsBufferName), nullptr);
    EXPECT_EQ(Floats(*plain->GetMeshData(), CMeshData::mPositionsBufferName),
              (std::vector<float>{0, 0, 0, 4, 4, 0, 4, 4}));
}

TEST(SpriteFactory, TransformSpriteRectKeepsTrimmedPlaceInStretchedFrame)
{
    // A 20 x 10 trimmed sprite at (5, 3) inside a 40 x 20 frame.
    const SRect rectangle(0, 0, 20, 10);
    const SRect original(5, 3, 45, 23);
    // A transform holds the anchor as a fraction of the frame, an offset, a scale and a frame size
    // in which -1 keeps the natural one. In the second case x is (5 - 0.5 * 40) * 80 / 40 = -30,
    // so the trimmed margin stretches with the frame. In the third the offset is taken off before
    // scaling: (5 - 1) * 2 = 8 and (3 - 1) * 3 = 6.
    const struct
    {
        const char* name;
        SSpriteTransform transform;
        SRect expected;
    } cases[] = {
        {"natural", {}, SRect(5, 3, 25, 13)},
        {"wider, centred", {{0.5f, 0.5f}, {0, 0}, {1, 1}, {80, -1}}, SRect(-30, -7, 10, 3)},
        {"scaled, offset", {{0, 0}, {1, 1}, {2, 3}, {-1, -1}}, SRect(8, 6, 48, 36)},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        ExpectRect(CSpriteFactory::TransformSpriteRect(rectangle, original, c.transform), c.expected);
    }
    // An empty frame collapses onto the pivot instead of dividing by zero.
    const SRect empty = CSpriteFactory::TransformSpriteRect(rectangle, SRect(0, 0, 0, 0), {});
    EXPECT_TRUE(std::isfinite(empty.min.x) && std::isfinite(empty.max.x) && std::isfinite(empty.max.y));

    // The arguments after the rectangle are size, offset, anchor and scale. In x the width becomes
    // 10, the left edge is (2 - 1 - 0.5 * 10) * 2 = -8 and the right edge 20 further on. In y the
    // height stays 2, and the top is (2 - 0 - 1 * 2) * 2 = 0.
    ExpectRect(SpriteFactoryInternal::TransformRect(SRect(2, 2, 6, 4), {10, -1}, {1, 0}, {0.5f, 1}, {2, 2}),
               SRect(-8, 0, 12, 4));
}

TEST(SpriteFactory, CreateSpriteTemplateAppliesAttributes)
{
    // A 32 x 16 sprite in the texture region (0.5, 0.25)-(0.75, 0.5), trimmed at (2, 2) of a 40 x 20 frame.
    const SSpriteTemplateData texture =
        SpriteData(0.5f, 0.25f, 0.75f, 0.5f, false, SRect(0, 0, 32, 16), SRect(2, 2, 42, 22));
    // A flip swaps the UV edges and the margins on that axis. The frame leaves 2 on the left and
    // 40 - 2 - 32 = 6 on the right, so a horizontal flip moves the minimum to 6. Above and below
    // both margins are 2, so the vertical flip leaves the rectangles alone. Rotation keeps the
    // UVs, sets the flag and exchanges width and height, and the right margin of 6 becomes the top
    // one.
    const struct
    {
        const char* name;
        SSpriteAttributes attributes;
        float u0, v0, u1, v1;
        bool rotated;
        SRect rectangle;
        SRect original;
    } cases[] = {
        {"plain", {}, 0.5f, 0.25f, 0.75f, 0.5f, false, SRect(0, 0, 32, 16), SRect(2, 2, 42, 22)},
        {"flip x",
         {SSpriteAttributes::FlipHorizontal, {}},
         0.75f,
         0.25f,
         0.5f,
         0.5f,
         false,
         SRect(0, 0, 32, 16),
         SRect(6, 2, 46, 22)},
        {"flip y",
         {SSpriteAttributes::FlipVertical, {}},
         0.5f,
         0.5f,
         0.75f,
         0.25f,
         false,
         SRect(0, 0, 32, 16),
         SRect(2, 2, 42, 22)},
        {"rotate",
         {SSpriteAttributes::Rotate, {}},
         0.5f,
         0.25f,
         0.75f,
         0.5f,
         true,
         SRect(0, 0, 16, 32),
         SRect(2, 6, 22, 46)},
        {"user rectangle",
         {SSpriteAttributes::UserRectangle, SRect(10, 0, 30, 20)},
         0.5625f,
         0.25f,
         0.71875f,
         0.5f,
         false,
         SRect(8, 0, 28, 16),
         SRect(0, 2, 20, 22)},
    };
    STestTexture owner(64, 64);
    // The attributes are applied to the sprite data stored on the texture, so this has to be set
    // before the templates are made.
    owner.texture->SetSpriteTemplateData(texture);
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        const CSpriteTemplate sprite = CSpriteFactory::CreateSpriteTemplate(owner.texture, c.attributes);
        const SSpriteTemplateData& data = sprite.GetSpriteTemplateData();
        EXPECT_EQ(sprite.GetTexture().Get(), owner.texture.Get());
        // The user rectangle is given in frame coordinates. Its x range 10 to 30 less the margin 2
        // is 8 to 28 of the sprite, and its y range is clipped to 0 to 16. The left edge is then u
        // = 0.5 + 8 / 32 * 0.25 = 0.5625. The new frame is 20 x 20, with no left margin and the
        // old top margin of 2.
        EXPECT_FLOAT_EQ(data.u0, c.u0);
        EXPECT_FLOAT_EQ(data.v0, c.v0);
        EXPECT_FLOAT_EQ(data.u1, c.u1);
        EXPECT_FLOAT_EQ(data.v1, c.v1);
        EXPECT_EQ(data.rotated, c.rotated);
        ExpectRect(data.rectangle, c.rectangle);
        ExpectRect(data.originalRectangle, c.original);
    }

    // Without a texture: the unit square, whatever the attributes.
    const CSpriteTemplate none =
        CSpriteFactory::CreateSpriteTemplate(SP<CTexture>(), {SSpriteAttributes::Rotate, {}});
    EXPECT_TRUE(none.GetTexture().IsNull());
    EXPECT_FALSE(none.GetSpriteTemplateData().rotated);
    EXPECT_EQ(none.GetSpriteTemplateData().u1, 1.0f);
    ExpectRect(none.GetSpriteTemplateData().rectangle, SRect(0, 0, 1, 1));
    ExpectRect(none.GetSpriteTemplateData().originalRectangle, SRect(0, 0, 1, 1));
}

TEST(PanelFactory, GridCountsAndIndicesStayInRange)
{
    // Middle tiles do not share vertices, so a panel has (2 * across + 2) * (2 * down + 2) of them
    // and (across + 2) * (down + 2) quads of six indices. For 3 x 2 that is 8 * 6 = 48 vertices
    // and 5 * 4 * 6 = 120 indices.
    const struct
    {
        int across, down, vertices, indices;
    } cases[] = {
        {1, 1, 16, 54},
        {3, 2, 48, 120},
        {0, -5, 16, 54}, // tile counts below 1 count as 1
        {1, 3, 32, 90},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.across << " x " << c.down);
        SPanelProperties properties;
        properties.spriteData.rectangle = SRect(0, 0, 100, 80);
        properties.insets = SRect(10, 10, 10, 10);
        properties.tilesAcross = c.across;
        properties.tilesDown = c.down;
        std::unique_ptr<CMesh> panel(CPanelFactory::CreatePanel(properties));
        ASSERT_NE(panel, nullptr);
        const CMeshData& data = *panel->GetMeshData();
        EXPECT_EQ(data.GetVertexCount(), c.vertices);
        EXPECT_EQ(data.GetIndexCount(), c.indices);
        EXPECT_EQ(data.GetVertexBuffer(CMeshData::mColorsBufferName), nullptr);
        EXPECT_EQ(data.GetVertexBuffer(CMeshData::mNormalsBufferName), nullptr);
        // Every quad is two triangles of non-zero area inside the grid, the bottom row and the
        // right column included.
        const std::vector<int> indices = Indices(data);
        for (size_t q = 0; q < indices.size(); q += 6)
        {
            for (size_t k = 0; k < 6; ++k)
            {
                ASSERT_LT(indices[q + k], c.vertices) << "quad " << q / 6;
            }
            const Math::CVector2f tl = Position2(data, indices[q]);
            // The first index of a panel quad is its top-left corner and the fifth its
            // bottom-right one.
            const Math::CVector2f br = Position2(data, indices[q + 4]);
            // The comparison is strict because neighbouring tiles have two vertex columns at the
            // same place: a quad built between those two would have no width.
            EXPECT_GT(br.x, tl.x) << "quad " << q / 6;
            EXPECT_GT(br.y, tl.y) << "quad " << q / 6;
        }
        EXPECT_EQ(data.GetBoundingBox(), CAABB3D({0, 0, 0}, {100, 80, 0}));
    }

    // A grid beyond what 16-bit indices reach is refused.
    SPanelProperties huge;
    // 200 tiles each way need 402 * 402 = 161604 vertices, more than the 65536 a 16-bit index can
    // tell apart.
    huge.tilesAcross = 200;
    huge.tilesDown = 200;
    EXPECT_EQ(CPanelFactory::CreatePanel(huge), nullptr);
    // One vertex fewer than the 16 of an untiled panel, with enough indices, so the vertex check
    // alone has to refuse it.
    CMeshData tooSmall(15, 54, CMeshData::ERenderMode_Triangles, {.mPositionComponents = 2, .mUvs = true});
    EXPECT_FALSE(CPanelFactory::SetPanel(&tooSmall, SPanelProperties()));
}

TEST(PanelFactory, InsetsPositionsAndUvs)
{
    // Without a texture the insets are measured against 128 x 128.
    SPanelProperties properties;
    properties.spriteData = SpriteData(0, 0, 1, 1, false, SRect(0, 0, 200, 100), SRect(0, 0, 50, 64));
    // Left and right ask for 70 of the 50 available, and each gives up half of the excess of 20.
    // Top and bottom ask for 48 of 64 and stay as given.
    properties.insets = SRect(40, 16, 30, 32); // left and right limited to the width 50: 30 and 20
    properties.vertexColors = true;
    std::unique_ptr<CMesh> panel(CPanelFactory::CreatePanel(properties));
    ASSERT_NE(panel, nullptr);
    const CMeshData& data = *panel->GetMeshData();
    EXPECT_NE(data.GetVertexBuffer(CMeshData::mColorsBufferName), nullptr);
    // Borders keep their inset size while the middle takes the rest: the right border starts at
    // 200 - 20 = 180 and the bottom one at 100 - 32 = 68.
    const float xs[] = {0, 30, 180, 200};
    const float ys[] = {0, 16, 68, 100};
    const float us[] = {0, 30.0f / 128, 1 - 20.0f / 128, 1};
    const float vs[] = {0, 16.0f / 128, 1 - 32.0f / 128, 1};
    for (int r = 0; r < 4; ++r)
    {
        for (int c = 0; c < 4; ++c)
        {
            SCOPED_TRACE(testing::Message() << "row " << r << " column " << c);
            // Vertices run row by row, four to a row when there is one tile each way.
            EXPECT_FLOAT_EQ(Position2(data, 4 * r + c).x, xs[c]);
            EXPECT_FLOAT_EQ(Position2(data, 4 * r + c).y, ys[r]);
            EXPECT_FLOAT_EQ(Uv(data, 4 * r + c).x, us[c]);
            EXPECT_FLOAT_EQ(Uv(data, 4 * r + c).y, vs[r]);
        }
    }

    // Middle tiles share the inner span evenly and each repeats the whole inner texture region.
    properties.insets = SRect(10, 10, 10, 10);
    properties.tilesAcross = 2;
    // Two tiles across need 6 * 4 = 24 vertices and 4 * 3 * 6 = 72 indices, which this mesh holds
    // exactly.
    CMeshData tiled(24, 72, CMeshData::ERenderMode_Triangles, {.mUvs = true});
    ASSERT_TRUE(CPanelFactory::SetPanel(&tiled, properties));
    // The inner span from 10 to 190 is split into two tiles of 90, meeting at 100.
    const float tileXs[] = {0, 10, 100, 100, 190, 200};
    // Both vertices at the seam have the same x but different u: the first ends one tile and the
    // second starts the next. That is why the column is doubled.
    const float tileUs[] = {0, 10.0f / 128, 1 - 10.0f / 128, 10.0f / 128, 1 - 10.0f / 128, 1};
    for (int c = 0; c < 6; ++c)
    {
        EXPECT_FLOAT_EQ(Position2(tiled, c).x, tileXs[c]) << c;
        EXPECT_FLOAT_EQ(Uv(tiled, c).x, tileUs[c]) << c;
    }
    // This mesh has 3-component positions, so the third float is the z of the first vertex.
    EXPECT_EQ(tiled.GetVertexBuffer(CMeshData::mPositionsBufferName)->GetFloatData()[2], 0.0f);
}

TEST(PanelFactory, RemovedCellsFlipsAndRotation)
{
    // Removing the centre cell leaves a frame; with three tiles across and two down every middle
    // quad belongs to the centre cell.
    for (int across : {1, 3})
    {
        SPanelProperties properties;
        properties.spriteData.rectangle = SRect(0, 0, 100, 100);
        properties.insets = SRect(8, 8, 8, 8);
        // One bit for each of the nine cells, counted row by row: the centre is row 1, column 1,
        // so bit 1 * 3 + 1 = 4.
        properties.removedQuads = 1 << 4;
        properties.tilesAcross = across;
        properties.tilesDown = across == 1 ? 1 : 2;
        std::unique_ptr<CMesh> panel(CPanelFactory::CreatePanel(properties));
        ASSERT_NE(panel, nullptr);
        const std::vector<int> indices = Indices(*panel->GetMeshData());
        const int columns = across + 2;
        for (size_t q = 0; q < indices.size() / 6; ++q)
        {
            const int r = static_cast<int>(q) / columns;
            const int c = static_cast<int>(q) % columns;
            // The centre cell covers each quad that is in neither the first nor the last row and
            // column, however many tiles that is.
            const bool centre = r > 0 && r < properties.tilesDown + 1 && c > 0 && c < columns - 1;
            // A removed quad keeps its place in the index list with six zeros. Its triangles have
            // no area and draw nothing, and the index count stays the same as for a full panel.
            const bool degenerate = std::vector<int>(indices.begin() + 6 * q, indices.begin() + 6 * q + 6) ==
                                    std::vector<int>(6, 0);
            EXPECT_EQ(degenerate, centre) << "quad " << q;
        }
    }

    // A horizontally mirrored sprite shows the texture's right border on the left.
    SPanelProperties flipped;
    // u0 greater than u1 is what marks the sprite as mirrored.
    flipped.spriteData = SpriteData(1, 0, 0, 1, false, SRect(0, 0, 100, 100), SRect(0, 0, 64, 64));
    flipped.insets = SRect(16, 0, 32, 0);
    std::unique_ptr<CMesh> mirrored(CPanelFactory::CreatePanel(flipped));
    ASSERT_NE(mirrored, nullptr);
    // The right inset of 32 is now on the left, so the inner columns lie at 32 and 100 - 16 = 84.
    // The borders stay unstretched because position and UV use the same swapped inset.
    EXPECT_FLOAT_EQ(Position2(*mirrored->GetMeshData(), 1).x, 32);
    EXPECT_FLOAT_EQ(Position2(*mirrored->GetMeshData(), 2).x, 84);
    EXPECT_FLOAT_EQ(Uv(*mirrored->GetMeshData(), 1).x, 1 - 32.0f / 128);
    EXPECT_FLOAT_EQ(Uv(*mirrored->GetMeshData(), 2).x, 16.0f / 128);

    // A sprite stored turned in a 256 x 128 texture: its height runs along u, its width along v,
    // and each inset is measured on the texture axis it lies on.
    STestTexture texture(256, 128);
    SPanelProperties rotated;
    rotated.texture = texture.texture;
    rotated.spriteData =
        SpriteData(0.25f, 0.5f, 0.75f, 1.0f, true, SRect(0, 0, 64, 128), SRect(0, 0, 64, 128));
    rotated.insets = SRect(8, 16, 4, 32); // left, top, right, bottom
    std::unique_ptr<CMesh> turned(CPanelFactory::CreatePanel(rotated));
    ASSERT_NE(turned, nullptr);
    const CMeshData& data = *turned->GetMeshData();
    // With four vertices to a row, 5 and 10 are the inner corners. Vertex 10 has the bottom inset
    // on u, 0.25 + 32 / 256 = 0.375, and the right inset on v, 1 - 4 / 128 = 0.96875. An inset
    // divided by the wrong texture side would be off by a factor of 2.
    const struct
    {
        int vertex;
        float u, v;
    } corners[] = {
        {0, 0.75f, 0.5f},                             // top-left: (u1, v0)
        {3, 0.75f, 1.0f},                             // top-right: (u1, v1)
        {12, 0.25f, 0.5f},                            // bottom-left: (u0, v0)
        {15, 0.25f, 1.0f},                            // bottom-right: (u0, v1)
        {5, 0.75f - 16.0f / 256, 0.5f + 8.0f / 128},  // inner top-left: top inset on u, left on v
        {10, 0.25f + 32.0f / 256, 1.0f - 4.0f / 128}, // inner bottom-right
    };
    for (const auto& c : corners)
    {
        EXPECT_FLOAT_EQ(Uv(data, c.vertex).x, c.u) << c.vertex;
        EXPECT_FLOAT_EQ(Uv(data, c.vertex).y, c.v) << c.vertex;
    }
}

TEST(PanelFactory, InsetHelpers)
{
    const SRect insets(1, 2, 3, 4); // left, top, right, bottom
    // A horizontal flip swaps left with right and a vertical one top with bottom. Rotation moves
    // each value one place along: the new left is the old top, the new top the old right, the new
    // right the old bottom and the new bottom the old left.
    const struct
    {
        bool flipX, flipY, rotate;
        SRect expected;
    } cases[] = {
        {false, false, false, SRect(1, 2, 3, 4)}, {true, false, false, SRect(3, 2, 1, 4)},
        {false, true, false, SRect(1, 4, 3, 2)},  {false, false, true, SRect(2, 3, 4, 1)},
        {true, true, true, SRect(4, 1, 2, 3)},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.flipX << c.flipY << c.rotate);
        ExpectRect(CPanelFactory::TransformInsets(insets, c.flipX, c.flipY, c.rotate), c.expected);
    }

    // A 60 x 40 frame trimmed to 50 x 30 at (4, 6): 6 columns trimmed on the right, 4 rows below.
    ExpectRect(CPanelFactory::TrimInsets(SRect(10, 10, 10, 10), {4, 6}, {60, 40}, {50, 30}),
               SRect(6, 4, 4, 6));
    SSpriteTransform centred;
    centred.anchor = {0.5f, 0.5f};
    // The anchor is taken from the full 60 x 40 frame, not from the trimmed sprite: 4 - 30 = -26
    // and 6 - 20 = -14, then 50 and 30 are added for the far corner.
    ExpectRect(CPanelFactory::CreateTransformedSpriteRect({4, 6}, {60, 40}, {50, 30}, centred),
               SRect(-26, -14, 24, 16));
}

TEST(CubeFactory, UnitCubeBoxNormalsAndUvs)
{
    std::unique_ptr<CMeshData> cube(CCubeFactory::CreateCube(CAABB3D({0, 0, 0}, {1, 1, 1}), {0.1f, 0.2f},
                                                             {0.3f, 0.4f}, true, true, true));
    ASSERT_NE(cube, nullptr);
    // Each of the six faces has four vertices of its own, as the normals and UVs at a shared
    // corner differ from face to face.
    EXPECT_EQ(cube->GetVertexCount(), 24);
    EXPECT_EQ(cube->GetIndexCount(), 36);
    EXPECT_EQ(cube->GetBoundingBox(), CAABB3D({0, 0, 0}, {1, 1, 1}));
    const std::vector<float> positions = Floats(*cube, CMeshData::mPositionsBufferName);
    const std::vector<float> normals = Floats(*cube, CMeshData::mNormalsBufferName);
    // The faces come in the order +z, -z, -x, +x, +y, -y, so v / 4 picks the normal for vertex v.
    const Math::CVector3f outward[6] = {{0, 0, 1}, {0, 0, -1}, {-1, 0, 0}, {1, 0, 0}, {0, 1, 0}, {0, -1, 0}};
    for (int v = 0; v < 24; ++v)
    {
        const Math::CVector3f n(normals[3 * v], normals[3 * v + 1], normals[3 * v + 2]);
        EXPECT_NEAR(n.Length(), 1.0f, 1e-6f) << v;
        EXPECT_EQ(n, outward[v / 4]) << v;
        // The face's vertices lie on its plane.
        const Math::CVector3f p(positions[3 * v], positions[3 * v + 1], positions[3 * v + 2]);
        // Measured from the cube's centre along the outward normal, a vertex on its own face is
        // 0.5 away. On the opposite face the result would be -0.5.
        EXPECT_FLOAT_EQ(Math::Dot(p - Math::CVector3f(0.5f, 0.5f, 0.5f), n), 0.5f) << v;
    }
    const std::vector<int> indices = Indices(*cube);
    // The last face starts at vertex 5 * 4 = 20 and uses the same index pattern as a plain quad.
    EXPECT_EQ(std::vector<int>(indices.begin() + 30, indices.end()),
              (std::vector<int>{20, 21, 22, 22, 21, 23}));
    EXPECT_FLOAT_EQ(Uv(*cube, 4).x, 0.3f); // rotated layout: vertex 0 of a face gets (u1, v0)
    EXPECT_FLOAT_EQ(Uv(*cube, 4).y, 0.2f);
    EXPECT_EQ(Floats(*cube, CMeshData::mColorsBufferName), std::vector<float>(96, 1.0f));

    // Too small a mesh data is left alone.
    CMeshData small(23, 36, CMeshData::ERenderMode_Triangles, {.mUvs = true});
    // 23 vertices are one short of the 24 needed, and nothing is written, not even the indices
    // that would fit.
    CCubeFactory::UpdateCube(&small, CAABB3D({0, 0, 0}, {1, 1, 1}), {0, 0}, {1, 1}, false);
    EXPECT_EQ(Indices(small), std::vector<int>(36, 0));
}

TEST(DebugMeshFactory, LinesBoxesWireframesAndSkeletons)
{
    // Makes an empty line mesh: the buffers have room for capacity vertices, and the count of zero
    // is where the debug functions start to append.
    auto lineMesh = [](int capacity)
    {
        auto mesh = std::make_unique<CMesh>(
            SP<CMeshData>(new CMeshData(capacity, 0, CMeshData::ERenderMode_Lines, {.mColors = true})));
        mesh->GetMeshData()->SetVertexCount(0);
        return mesh;
    };
    const CColorf red(1, 0, 0, 1);
    const CColorf blue(0, 0, 1, 0.5f);
    Math::CMatrix4f identity;
    identity.Identity();

    // A line needs room for both vertices.
    auto lines = lineMesh(3);
    CDebugMeshFactory::AddLine(lines.get(), {1, 2, 3}, {4, 5, 6}, red, blue);
    // This line would need vertices 2 and 3 but the capacity is 3, so it is dropped whole and no
    // single vertex is left behind.
    CDebugMeshFactory::AddLine(lines.get(), {7, 7, 7}, {8, 8, 8}, red, red);
    const CMeshData& data = *lines->GetMeshData();
    EXPECT_EQ(data.GetVertexCount(), 2);
    EXPECT_EQ(Floats(data, CMeshData::mPositionsBufferName), (std::vector<float>{1, 2, 3, 4, 5, 6}));
    EXPECT_EQ(Floats(data, CMeshData::mColorsBufferName), (std::vector<float>{1, 0, 0, 1, 0, 0, 1, 0.5f}));

    // A box is twelve edges between its eight transformed corners.
    auto box = lineMesh(100);
    CDebugMeshFactory::AddBox(box.get(), CAABB3D({0, 0, 0}, {1, 2, 3}), Translation(10, 0, 0), red);
    // Lines are drawn without indices, so each of the twelve edges stores both of its ends.
    EXPECT_EQ(box->GetMeshData()->GetVertexCount(), 24);
    // The bounding box is brought up to date before it is read, so that it covers the appended
    // vertices.
    box->GetMeshData()->UpdateBoundingBox();
    EXPECT_EQ(box->GetMeshData()->GetBoundingBox(), CAABB3D({10, 0, 0}, {11, 2, 3}));

    // A wireframe draws three edges per triangle; a triangle with an index out of range is skipped.
    std::unique_ptr<CMeshData> quad(
        CQuadFactory::CreateQuadUV(0, 0, 1, 1, 0, 0, 0, 1, 1, false, false, false, false));
    // quadData is kept as a second reference so that the test can change the indices after the
    // mesh has taken the data.
    SP<CMeshData> quadData(quad.release());
    CMesh quadMesh(quadData);
    auto wireframe = lineMesh(100);
    CDebugMeshFactory::AddWireframe(wireframe.get(), &quadMesh, identity, red);
    // Two triangles of three edges with two ends each; the edge the triangles share is drawn
    // twice.
    EXPECT_EQ(wireframe->GetMeshData()->GetVertexCount(), 12);
    const std::vector<float> first = Floats(*wireframe->GetMeshData(), CMeshData::mPositionsBufferName);
    // The first edge joins vertices 0 and 1. The quad's positions are flat, so z comes out as 0.
    EXPECT_EQ(std::vector<float>(first.begin(), first.begin() + 6), (std::vector<float>{0, 0, 0, 0, 1, 0}));
    // The quad has vertices 0 to 3, so index 4 makes its second triangle invalid. The next call
    // adds only the first one, 6 vertices, which takes 12 to 18.
    quadData->GetIndices()[5] = 4;
    CDebugMeshFactory::AddWireframe(wireframe.get(), &quadMesh, identity, red);
    EXPECT_EQ(wireframe->GetMeshData()->GetVertexCount(), 18);

    // A skeleton: a box per joint at its world position and a line to the parent joint.
    SP<CMeshData> skinned(new CMeshData(1, 0, CMeshData::ERenderMode_Triangles));
    AnimationSystemInternal::CSkeletonData* bones = skinned->CreateSkeleton(2, 1);
    ASSERT_NE(bones, nullptr);
    // The parent index -1 marks a root joint. The matrix given first is relative to the parent, so
    // the tip below lies at (1, 2, 0) in the skeleton.
    ASSERT_TRUE(bones->SetBone(0, Translation(1, 0, 0), identity, -1, CStringId("root")));
    ASSERT_TRUE(bones->SetBone(1, Translation(0, 2, 0), identity, 0, CStringId("tip")));
    CMesh skinnedMesh(skinned);
    auto skeleton = lineMesh(100);
    CDebugMeshFactory::AddSkeleton(skeleton.get(), &skinnedMesh, Translation(0, 0, 5), 0.5f, red);
    const CMeshData& skeletonData = *skeleton->GetMeshData();
    // Two boxes of 24 vertices and one line, as the root has no parent to be joined to.
    ASSERT_EQ(skeletonData.GetVertexCount(), 24 + 24 + 2);
    const std::vector<float> joints = Floats(skeletonData, CMeshData::mPositionsBufferName);
    // The line runs from the tip to its parent. Both ends include the mesh transform, which adds 5
    // to z.
    EXPECT_EQ(std::vector<float>(joints.end() - 6, joints.end()), (std::vector<float>{1, 2, 5, 1, 0, 5}));
    CDebugMeshFactory::AddSkeleton(skeleton.get(), &quadMesh, identity, 1, red); // no skeleton: nothing
    EXPECT_EQ(skeletonData.GetVertexCount(), 50);

    // A pose set but not yet computed is chained from its local matrices.
    CVector<Math::CMatrix4f> pose;
    pose.PushBack(Translation(1, 0, 0));
    pose.PushBack(Translation(0, 3, 0));
    // The pose gives local matrices that take the place of the bones' own, so the tip moves to (1,
    // 0, 0) + (0, 3, 0) = (1, 3, 0).
    skinnedMesh.GetSkeleton()->SetPose(pose);
    // Resetting the count makes the next call write from the start again.
    skeleton->GetMeshData()->SetVertexCount(0);
    CDebugMeshFactory::AddSkeleton(skeleton.get(), &skinnedMesh, identity, 0.5f, red);
    ASSERT_EQ(skeletonData.GetVertexCount(), 50);
    const std::vector<float> posed = Floats(skeletonData, CMeshData::mPositionsBufferName);
    EXPECT_EQ(std::vector<float>(posed.end() - 6, posed.end()), (std::vector<float>{1, 3, 0, 1, 0, 0}));
}

TEST(MeshBatcher, MergeTransformsAndAppends)
{
    // The batch: room for two quads, with normals that the sources lack.
    SP<CMeshData> batchData(new CMeshData(8, 12, CMeshData::ERenderMode_Triangles,
                                          {.mColors = true, .mUvs = true, .mNormals = true}));
    CMesh batch(batchData);
    batchData->SetVertexCount(0);
    batchData->SetIndexCount(0);
    // All streams start disabled, so the test can see at the end which ones the merge turned on:
    // those the source supplies, such as the UVs, but not the colours, which it lacks.
    for (const auto& entry : batchData->GetVertexBuffers())
    {
        entry.value->SetEnabled(false);
    }

    // The source: a 2-component quad with UVs, normals, a direction stream and bind positions.
    SP<CMeshData> sourceData(
        CQuadFactory::CreateQuadUV(0, 0, 1, 1, 0, 0, 0, 1, 1, false, false, false, true));
    // The batch has no stream of this name, so the merge has to add one with the same content
    // type.
    CVertexBuffer* directions = sourceData->AddVertexBuffer(CStringId("Tangents"), 3, CVB::EDataType_Float,
                                                            CVB::EContentType_Directions, false);
    for (int v = 0; v < 4; ++v)
    {
        // Only x is set, which makes each direction (1, 0, 0).
        directions->GetFloatData()[3 * v] = 1.0f;
    }
    // Present in the source only to show that the merge leaves bind positions out of the batch.
    sourceData->AddVertexBuffer(CMeshData::mBindPositionsBufferName, 3, CVB::EDataType_Float,
                                CVB::EContentType_Positions, false);
    CMesh source(sourceData);

    Math::CMatrix4f transform = Translation(10, 20, 30);
    // Elements 0 to 2 are the image of the x axis, 4 to 6 of the y axis, and 12 to 14 the
    // translation. A point becomes (10 - 2y, 20 + 2x, 30 + 3z), so (1, 1, 0) lands on (8, 22, 30).
    transform[0] = 0; // a quarter turn about z, scaled by 2: x -> 2y, y -> -2x
    transform[1] = 2;
    transform[4] = -2;
    transform[5] = 0;
    transform[10] = 3; // normals come out stretched and are normalised again
    // The first merge copies the vertices unchanged and the second transforms them, so each half
    // of the batch shows one of the two paths.
    ASSERT_TRUE(CMeshBatcher::MergeMeshes(&source, &batch, nullptr));
    ASSERT_TRUE(CMeshBatcher::MergeMeshes(&source, &batch, &transform));
    EXPECT_EQ(batchData->GetVertexCount(), 8);
    // The second quad's indices are shifted by 4, the number of vertices already in the batch.
    EXPECT_EQ(Indices(*batchData), (std::vector<int>{0, 1, 2, 2, 1, 3, 4, 5, 6, 6, 5, 7}));
    EXPECT_EQ(Floats(*batchData, CMeshData::mPositionsBufferName),
              (std::vector<float>{0,  0,  0,  0, 1,  0,  1,  0,  0,  1, 1,  0, //
                                  10, 20, 30, 8, 20, 30, 10, 22, 30, 8, 22, 30}));
    EXPECT_EQ(Floats(*batchData, CMeshData::mUvsBufferName),
              (std::vector<float>{0, 0, 0, 1, 1, 0, 1, 1, 0, 0, 0, 1, 1, 0, 1, 1}));
    // Normals are turned and normalised, directions turned and scaled.
    const std::vector<float> normals = Floats(*batchData, CMeshData::mNormalsBufferName);
    // Float 12 is the first normal of the second quad. The matrix makes it (0, 0, 3), and it is
    // brought back to length 1.
    EXPECT_EQ(std::vector<float>(normals.begin() + 12, normals.begin() + 15), (std::vector<float>{0, 0, 1}));
    const CVertexBuffer* batchDirections = batch.GetVertexBuffer(CStringId("Tangents"));
    ASSERT_NE(batchDirections, nullptr);
    EXPECT_EQ(batchDirections->GetContentType(), CVB::EContentType_Directions);
    // (1, 0, 0) becomes (0, 2, 0): it keeps the scale and, being a direction, ignores the
    // translation.
    EXPECT_EQ(std::vector<float>(batchDirections->GetFloatData() + 12, batchDirections->GetFloatData() + 15),
              (std::vector<float>{0, 2, 0}));
    EXPECT_EQ(batch.GetVertexBuffer(CMeshData::mBindPositionsBufferName), nullptr);
    EXPECT_TRUE(batch.GetVertexBuffer(CMeshData::mUvsBufferName)->IsEnabled());
    EXPECT_FALSE(batch.GetVertexBuffer(CMeshData::mColorsBufferName)->IsEnabled());

    // Full: the third quad does not fit and changes nothing.
    const std::vector<float> before = Floats(*batchData, CMeshData::mPositionsBufferName);
    EXPECT_FALSE(CMeshBatcher::MergeMeshes(&source, &batch, &transform));
    EXPECT_EQ(batchData->GetVertexCount(), 8);
    EXPECT_EQ(batchData->GetIndexCount(), 12);
    EXPECT_EQ(Floats(*batchData, CMeshData::mPositionsBufferName), before);
    // A mesh cannot be merged into itself, and a missing source is refused.
    EXPECT_FALSE(CMeshBatcher::MergeMeshes(&batch, &batch, nullptr));
    EXPECT_FALSE(CMeshBatcher::MergeMeshes(nullptr, &batch, nullptr));
}

TEST(MeshBatcher, MergesEveryStreamOfAMeshWithManyStreams)
{
    // The batch: room for one quad.
    SP<CMeshData> batchData(CQuadFactory::CreateQuadUV(0, 0, 1, 1, 0, 0, 0, 1, 1, false, false, false, true));
    CMesh batch(batchData);
    // The factory's quad is emptied by resetting its counts, and its buffers then serve as the
    // batch's capacity.
    batchData->SetVertexCount(0);
    batchData->SetIndexCount(0);
    SP<CMeshData> sourceData(CQuadFactory::CreateQuadUV(0, 0, 1, 1, 0, 0, 0, 1, 1, false, false, false, true));
    const int extra = 20; // more streams than the merge keeps inline
    for (int i = 0; i < extra; ++i)
    {
        const std::string name = "extra" + std::to_string(i);
        CVertexBuffer* stream = sourceData->AddVertexBuffer(CStringId(name.c_str()), 1, CVB::EDataType_Float,
                                                            CVB::EContentType_Data, false);
        for (int v = 0; v < 4; ++v)
        {
            // Each stream is filled with its own number, so mixed-up streams would be noticed.
            stream->GetFloatData()[v] = static_cast<float>(i);
        }
    }
    CMesh source(sourceData);
    ASSERT_TRUE(CMeshBatcher::MergeMeshes(&source, &batch, nullptr));
    for (int i = 0; i < extra; ++i)
    {
        const std::string name = "extra" + std::to_string(i);
        const CVertexBuffer* merged = batch.GetVertexBuffer(CStringId(name.c_str()));
        ASSERT_NE(merged, nullptr) << name;
        // With one component per vertex, float 3 is the last vertex, so the stream was copied to
        // its end.
        EXPECT_EQ(merged->GetFloatData()[3], static_cast<float>(i)) << name;
    }
}

TEST(MeshBatcher, CapacityLimits)
{
    SP<CMeshData> quadData(CQuadFactory::CreateQuadUV(0, 0, 1, 1, 0, 0, 0, 1, 1, false, true, false, false));
    CMesh quad(quadData);
    // One quad needs exactly 4 vertices and 6 indices; each failing case lacks just one of either.
    const struct
    {
        const char* name;
        int vertices, indices;
        bool fits;
    } cases[] = {
        {"exact", 4, 6, true},
        {"one vertex short", 3, 6, false},
        {"one index short", 4, 5, false},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        SP<CMeshData> targetData(new CMeshData(c.vertices, c.indices, CMeshData::ERenderMode_Triangles, {}));
        targetData->SetVertexCount(0);
        targetData->SetIndexCount(0);
        CMesh target(targetData);
        EXPECT_EQ(CMeshBatcher::MergeMeshes(&quad, &target, nullptr), c.fits);
        EXPECT_EQ(targetData->GetVertexCount(), c.fits ? 4 : 0);
        EXPECT_EQ(targetData->GetIndexCount(), c.fits ? 6 : 0);
        // Room is checked before anything is changed: a refused merge must not even leave the UV
        // stream behind that a successful one adds.
        EXPECT_EQ(targetData->GetVertexBuffer(CMeshData::mUvsBufferName) != nullptr, c.fits);
    }

    // A source without indices adds vertices but no triangles.
    SP<CMeshData> pointsData(new CMeshData(2, 0, CMeshData::ERenderMode_Triangles, {}));
    CMesh points(pointsData);
    SP<CMeshData> targetData(new CMeshData(4, 6, CMeshData::ERenderMode_Triangles, {}));
    // Starting with one vertex in use shows that the two new ones are appended: 1 + 2 = 3.
    targetData->SetVertexCount(1);
    targetData->SetIndexCount(0);
    CMesh target(targetData);
    EXPECT_TRUE(CMeshBatcher::MergeMeshes(&points, &target, nullptr));
    EXPECT_EQ(targetData->GetVertexCount(), 3);
    EXPECT_EQ(targetData->GetIndexCount(), 0);
}

TEST(MeshBatcher, CopyHelpersClipAndConvert)
{
    CVB from(CVB::EDataType_Float, 2, false, 2, CVB::EContentType_Positions);
    const float points[] = {1, 2, 3, 4};
    for (int i = 0; i < 4; ++i)
    {
        from.GetFloatData()[i] = points[i];
    }
    CVB to(CVB::EDataType_Float, 3, false, 3, CVB::EContentType_Positions);
    // The z of the last vertex holds a leftover value. Copying a 2-component position must
    // overwrite it with 0 and not leave it.
    to.GetFloatData()[8] = 9;
    // Two vertices asked from vertex 2 on: only one fits.
    CMeshBatcher::CopyVertices(&from, &to, 2, 2, nullptr);
    EXPECT_EQ(Floats(&to, 3), (std::vector<float>{0, 0, 0, 0, 0, 0, 1, 2, 0}));
    const Math::CMatrix4f move = Translation(1, 1, 1);
    CMeshBatcher::CopyVertices(&from, &to, 2, 0, &move);
    // A flat source counts as z 0 before the transform, so (1, 2) moved by (1, 1, 1) gives (2, 3,
    // 1).
    EXPECT_EQ(Floats(&to, 2), (std::vector<float>{2, 3, 1, 4, 5, 1}));
    // A negative start and a null source only have to return; no values are compared after these
    // two calls.
    CMeshBatcher::CopyVertices(&from, &to, 5, -1, &move);
    CMeshBatcher::CopyNormals(nullptr, &to, 2, 0, &move);

    CVB normals(CVB::EDataType_Float, 3, false, 1, CVB::EContentType_Normals);
    // The normal is deliberately not of unit length, which separates the three copies below. With
    // the matrix, normals are normalised to 1 and directions keep 3 * 5 = 15. Without a matrix,
    // normals are copied as they are and stay 3.
    normals.GetFloatData()[0] = 3;
    CVB out(CVB::EDataType_Float, 3, false, 1, CVB::EContentType_Normals);
    Math::CMatrix4f scale;
    scale.Identity();
    scale[0] = 5;
    CMeshBatcher::CopyNormals(&normals, &out, 1, 0, &scale);
    EXPECT_EQ(Floats(&out, 1), (std::vector<float>{1, 0, 0}));
    CMeshBatcher::CopyDirections(&normals, &out, 1, 0, &scale);
    EXPECT_EQ(Floats(&out, 1), (std::vector<float>{15, 0, 0}));
    CMeshBatcher::CopyNormals(&normals, &out, 1, 0, nullptr);
    EXPECT_EQ(Floats(&out, 1), (std::vector<float>{3, 0, 0}));
}

TEST(MeshUtil, SortTrianglesByMinimumDepth)
{
    // Three triangles with minimum z 5, 1 and 3.
    CMeshData data(9, 9, CMeshData::ERenderMode_Triangles, {});
    float* positions = data.GetVertexBuffer(CMeshData::mPositionsBufferName)->GetFloatData();
    const float z[9] = {5, 6, 7, 1, 9, 9, 3, 4, 3};
    for (int v = 0; v < 9; ++v)
    {
        // Only z matters for the sort, so x and y stay zero.
        positions[3 * v + 2] = z[v];
        data.GetIndices()[v] = static_cast<unsigned short>(v);
    }
    float keys[3];
    // One key is written per triangle, so keys needs room for a third of the index count. The
    // smallest of (3, 4, 3) is 3.
    ASSERT_TRUE(MeshUtil::GetMinZValues(data, keys));
    EXPECT_EQ(std::vector<float>(keys, keys + 3), (std::vector<float>{5, 1, 3}));

    // Back to front puts the smallest minimum z first: 1, 3, 5, which are triangles 1, 2 and 0.
    // Front to back is the reverse, and None leaves the list alone. The three indices of a
    // triangle stay together and in order, which keeps its winding.
    const struct
    {
        MeshUtil::ETriangleSortMode mode;
        std::vector<int> indices;
    } cases[] = {
        {MeshUtil::ETriangleSortMode_BackToFront, {3, 4, 5, 6, 7, 8, 0, 1, 2}},
        {MeshUtil::ETriangleSortMode_FrontToBack, {0, 1, 2, 6, 7, 8, 3, 4, 5}},
        {MeshUtil::ETriangleSortMode_None, {0, 1, 2, 3, 4, 5, 6, 7, 8}},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.mode);
        for (int v = 0; v < 9; ++v)
        {
            // Sorting reorders the indices in place, so each case starts again from the original
            // order.
            data.GetIndices()[v] = static_cast<unsigned short>(v);
        }
        MeshUtil::SortTriangles(data, c.mode);
        EXPECT_EQ(Indices(data), c.indices);
    }

    // Depth keys need 3-component positions.
    CMeshData flat(3, 3, CMeshData::ERenderMode_Triangles, {.mPositionComponents = 2});
    // Without a z component there is no depth to take, so the call reports failure.
    EXPECT_FALSE(MeshUtil::GetMinZValues(flat, keys));
    EXPECT_TRUE(MeshUtil::CompareFunc_BackToFront(2, 1));
    EXPECT_TRUE(MeshUtil::CompareFunc_FrontToBack(1, 2));
}

TEST(MeshUtil, NormalsBoxesAndColors)
{
    // A triangle in the xy plane wound counter-clockwise, a fourth vertex in no triangle and a
    // triangle whose index is out of range.
    CMeshData data(4, 6, CMeshData::ERenderMode_Triangles, {.mColors = true, .mNormals = true});
    float* p = data.GetVertexBuffer(CMeshData::mPositionsBufferName)->GetFloatData();
    const float positions[12] = {0, 0, -1, 2, 0, -1, 0, 3, -1, 7, 7, 7};
    for (int i = 0; i < 12; ++i)
    {
        p[i] = positions[i];
    }
    // Index 40 lies beyond the four vertices, so the second triangle is skipped.
    const unsigned short indices[6] = {0, 1, 2, 0, 1, 40};
    for (int i = 0; i < 6; ++i)
    {
        data.GetIndices()[i] = indices[i];
    }
    // The first triangle's normal points along +z. Vertices 0 and 1 keep it exactly, although the
    // skipped triangle names them too, and vertex 3, which no triangle uses, gets a zero normal.
    MeshUtil::CalcNormals(&data);
    EXPECT_EQ(Floats(data, CMeshData::mNormalsBufferName),
              (std::vector<float>{0, 0, 1, 0, 0, 1, 0, 0, 1, 0, 0, 0}));

    // The box goes by the vertex count and not by the triangles, so the unused vertex at (7, 7, 7)
    // counts until the count is lowered to 3.
    EXPECT_EQ(MeshUtil::CalculateBoundingBox(data), CAABB3D({0, 0, -1}, {7, 7, 7}));
    data.SetVertexCount(3);
    EXPECT_EQ(MeshUtil::CalculateBoundingBox(data), CAABB3D({0, 0, -1}, {2, 3, -1}));
    // A null buffer gives a box of zeros, whatever vertex count is passed.
    EXPECT_EQ(MeshUtil::CalculateBoundingBox(nullptr, 3), CAABB3D({0, 0, 0}, {0, 0, 0}));
    CVB flat(CVB::EDataType_Float, 2, false, 2, CVB::EContentType_Positions);
    // Sets the second vertex to (-4, 5); the first stays (0, 0). Flat positions give the box z 0.
    flat.GetFloatData()[2] = -4;
    flat.GetFloatData()[3] = 5;
    EXPECT_EQ(MeshUtil::CalculateBoundingBox(&flat, 2), CAABB3D({-4, 0, 0}, {0, 5, 0}));

    SP<CMeshData> shared(new CMeshData(2, 0, CMeshData::ERenderMode_Triangles, {.mColors = true}));
    CMesh mesh(shared);
    MeshUtil::SetVertexColors(&mesh, CColorf(0.25f, 0.5f, 0.75f, 1));
    EXPECT_EQ(Floats(*shared, CMeshData::mColorsBufferName),
              (std::vector<float>{0.25f, 0.5f, 0.75f, 1, 0.25f, 0.5f, 0.75f, 1}));
    // A null mesh is ignored.
    MeshUtil::SetVertexColors(nullptr, CColorf());
}
