#include "core/CMesh.h"
#include "core/CMeshData.h"
#include "core/CSpriteTemplate.h"
#include "core/CSquareProgressClockFactory.h"

#include <gtest/gtest.h>

#include <memory>

// A 64 by 64 sprite over the whole texture: half size 32. Vertex 0 is the centre, vertices 1 to 9
// run round the outline from the top middle; the sweep moves vertex 1 and those before the cut.
TEST(SquareProgressClock, TheSweepCutsTheSquareFromTheTop)
{
    const CSpriteTemplate sprite{SP<CTexture>(), SSpriteTemplateData()};
    const struct
    {
        float progress;
        bool mirrored;
        int movedUpTo; // vertices 1..movedUpTo sit on the moving point
        float x, y;    // the moving point
    } kCases[] = {
        {1.0f, false, 1, 0.0f, -32.0f},    {0.75f, false, 3, 32.0f, 0.0f}, {0.75f, true, 3, -32.0f, 0.0f},
        {0.875f, false, 2, 32.0f, -32.0f}, {0.0f, false, 9, 0.0f, -32.0f},
    };
    for (const auto& c : kCases)
    {
        const std::unique_ptr<CMesh> mesh(
            CSquareProgressClockFactory::CreateProgressClock(sprite, c.progress, c.mirrored, true));
        ASSERT_NE(mesh, nullptr);
        const CMeshData& data = *mesh->GetMeshData();
        ASSERT_EQ(data.GetVertexCount(), 10);
        ASSERT_EQ(data.GetIndexCount(), 24);
        EXPECT_EQ(data.GetIndices()[3], 0);
        EXPECT_EQ(data.GetIndices()[4], 3);
        EXPECT_EQ(data.GetIndices()[5], 2);
        ASSERT_NE(data.GetVertexBuffer(CMeshData::mColorsBufferName), nullptr);
        const float* p = data.GetVertexBuffer(CMeshData::mPositionsBufferName)->GetFloatData();
        EXPECT_EQ(p[0], 0.0f);
        EXPECT_EQ(p[1], 0.0f);
        for (int v = 1; v <= c.movedUpTo; ++v)
        {
            EXPECT_NEAR(p[v * 2], c.x, 1e-3f) << c.progress << " vertex " << v;
            EXPECT_NEAR(p[v * 2 + 1], c.y, 1e-3f) << c.progress << " vertex " << v;
        }
        if (c.movedUpTo < 9)
        {
            // The next outline corner or edge middle stays where it is.
            const int v = c.movedUpTo + 1;
            EXPECT_NE(p[v * 2] == c.x && p[v * 2 + 1] == c.y, true) << c.progress;
        }
    }
    // UVs follow the positions: the top-right corner maps to (1, 0), the centre to (0.5, 0.5).
    const std::unique_ptr<CMesh> full(
        CSquareProgressClockFactory::CreateProgressClock(sprite, 1.0f, false, false));
    const float* uv = full->GetMeshData()->GetVertexBuffer(CMeshData::mUvsBufferName)->GetFloatData();
    EXPECT_FLOAT_EQ(uv[0], 0.5f);
    EXPECT_FLOAT_EQ(uv[1], 0.5f);
    EXPECT_FLOAT_EQ(uv[4], 1.0f);
    EXPECT_FLOAT_EQ(uv[5], 0.0f);
    EXPECT_EQ(full->GetMeshData()->GetVertexBuffer(CMeshData::mColorsBufferName), nullptr);
    EXPECT_FLOAT_EQ(full->GetMeshData()->GetBoundingBox().max.x, 32.0f);

    // A rotated sprite that is not trimmed (its upright size equals its original size) is cut
    // round its middle too: the centre's UV is the middle of the sprite's UV rectangle.
    SSpriteTemplateData rotated;
    rotated.rotated = true;
    rotated.rectangle = {0.0f, 0.0f, 20.0f, 10.0f};
    rotated.originalRectangle = {0.0f, 0.0f, 20.0f, 10.0f};
    const std::unique_ptr<CMesh> turned(
        CSquareProgressClockFactory::CreateProgressClock(CSpriteTemplate{SP<CTexture>(), rotated}, 1.0f, false, false));
    const float* turnedUv = turned->GetMeshData()->GetVertexBuffer(CMeshData::mUvsBufferName)->GetFloatData();
    EXPECT_FLOAT_EQ(turnedUv[0], 0.5f);
    EXPECT_FLOAT_EQ(turnedUv[1], 0.5f);
}
