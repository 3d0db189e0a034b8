/*
 * Checks vertex buffers, mesh data and meshes from the bottom up: first the size and contents of a
 * single stream, then the named streams, counts, box and skeleton of a mesh data, then meshes that
 * share one. A mesh reads streams through its mesh data until it has a stream of its own under the
 * same name. Skinning reads the bind streams and bone indices from the shared data and writes the
 * result into the mesh's own streams. The calls run in a fixed order: set a pose, update the bone
 * matrices, update the skin. The last test follows the version numbers that tell when any of this
 * has changed.
 */
#include "MeshTestUtil.h"
#include "core/CMesh.h"
#include "core/CMeshData.h"
#include "core/CSkeleton.h"
#include "core/CSkeletonData.h"
#include "core/CSkin.h"
#include "core/CVertexBufferUtil.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <string>

namespace
{
using CVB = CVertexBuffer;

using MeshTestUtil::Translation;

// A skinned mesh data of three vertices at (1, 0, 0), (2, 0, 0), (3, 0, 0) with two bones.
SP<CMeshData> MakeSkinnedData(int influences)
{
    // No stream options are given, so the data starts without a "Positions" stream. The skinning
    // tests rely on that: a "Positions" stream found through a mesh must then be the mesh's own.
    SP<CMeshData> data(new CMeshData(3, 0, CMeshData::ERenderMode_Triangles));
    float* bind = data->AddVertexBuffer(CMeshData::mBindPositionsBufferName, 3, CVB::EDataType_Float,
                                        CVB::EContentType_Positions, false)
                      ->GetFloatData();
    float* normals = data->AddVertexBuffer(CMeshData::mBindNormalsBufferName, 3, CVB::EDataType_Float,
                                           CVB::EContentType_Normals, false)
                         ->GetFloatData();
    // New float streams are zero-filled, so one write per vertex and stream is enough. Vertex 1
    // gets bind[3] = 2, giving (2, 0, 0), and normals[5] = 1, giving (0, 0, 1).
    for (int v = 0; v < 3; ++v)
    {
        bind[3 * v] = static_cast<float>(v + 1);
        normals[3 * v + 2] = 1.0f;
    }
    // One influence gives a bone index per vertex and no weights, two give index pairs with a
    // weight stream. Indices and weights are left for the caller to fill in.
    AnimationSystemInternal::CSkeletonData* skeleton = data->CreateSkeleton(2, influences);
    Math::CMatrix4f identity;
    identity.Identity();
    EXPECT_TRUE(skeleton->SetBone(0, identity, identity, -1, CStringId("root")));
    // The root's bind matrix is the identity, so the arm's bind translation is the same relative
    // to its parent and in model space, and (0, -10, 0) undoes it in both.
    EXPECT_TRUE(skeleton->SetBone(1, Translation(0, 10, 0), Translation(0, -10, 0), 0, CStringId("arm")));
    return data;
}
} // namespace

TEST(VertexBuffer, AllocationFlagsAndZeroFill)
{
    // The sizes agree with components x vertices x element size, rounded up to a multiple of 4:
    // one short for 3 vertices is 6 bytes and gives 8, three bytes for 3 vertices are 9 and give
    // 12, and 36 bytes of floats stay 36.
    struct
    {
        CVB::EDataType type;
        int components;
        int vertices;
        int bytes;
    } cases[] = {
        {CVB::EDataType_Short, 1, 3, 8},        // 3 elements rounded up to 4
        {CVB::EDataType_UnsignedByte, 1, 3, 4}, // 3 bytes rounded up to 4
        {CVB::EDataType_UnsignedByte, 3, 3, 12},   {CVB::EDataType_Float, 3, 3, 36},
        {static_cast<CVB::EDataType>(5), 3, 3, 0}, // unknown type: nothing
        {CVB::EDataType_Float, 8, 3, 0},           // more components than the flags hold
        {CVB::EDataType_Float, 2, -4, 0},
    };
    for (const auto& c : cases)
    {
        CVB buffer(c.type, static_cast<unsigned char>(c.components), true, c.vertices,
                   CVB::EContentType_Normals);
        SCOPED_TRACE(testing::Message() << c.type << " x" << c.components);
        // A refused allocation leaves no data and a vertex count of 0, whatever count was asked
        // for. The content type, the normalised flag and the enabled flag below must hold in that
        // case too.
        EXPECT_EQ(buffer.GetDataSize(), c.bytes);
        EXPECT_EQ(buffer.GetData() != nullptr, c.bytes > 0);
        EXPECT_EQ(buffer.GetVertexCount(), c.bytes > 0 ? c.vertices : 0);
        EXPECT_EQ(buffer.GetContentType(), CVB::EContentType_Normals);
        EXPECT_TRUE(buffer.IsNormalized());
        EXPECT_TRUE(buffer.IsEnabled());
        const unsigned char* bytes = static_cast<const unsigned char*>(buffer.GetData());
        // The loop runs over the rounded size, so padding bytes must be zero as well. For a
        // refused buffer c.bytes is 0 and the null pointer is not read.
        for (int i = 0; i < c.bytes; ++i)
        {
            ASSERT_EQ(bytes[i], 0);
        }
    }
    CVB buffer(CVB::EDataType_Float, 3, false, 2, CVB::EContentType_Positions);
    EXPECT_EQ(buffer.GetNumComponents(), 3);
    EXPECT_EQ(buffer.GetDataType(), CVB::EDataType_Float);
    EXPECT_EQ(buffer.GetGLType(), 0x1406u);
    // Pins the packed bit layout as 2 + 16 + 192 + 1024 = 1234, where the component count 3 is
    // stored from bit 6 up. It is read before SetEnabled changes the buffer.
    EXPECT_EQ(buffer.GetFlags(), 2 | (1 << 4) | (3 << 6) | (1 << 10));
    buffer.SetEnabled(false);
    EXPECT_FALSE(buffer.IsEnabled());
    // Asking for a view of another element type gives null instead of reinterpreting the floats.
    EXPECT_EQ(buffer.GetShortData(), nullptr);
}

TEST(VertexBuffer, SetDataFillsFloatStreamsOnly)
{
    CVB six(CVB::EDataType_Float, 6, false, 2, CVB::EContentType_Data);
    // The scalar fill has to come first. It writes all 12 floats, then the vector fill overwrites
    // the first four components of each vertex, so components 5 and 6 keep the 9.
    CVertexBufferUtil::SetData(&six, 9.0f);
    CVertexBufferUtil::SetData(&six, Math::CVector4f(1, 2, 3, 4));
    const float expected[] = {1, 2, 3, 4, 9, 9, 1, 2, 3, 4, 9, 9};
    for (int i = 0; i < 12; ++i)
    {
        EXPECT_EQ(six.GetFloatData()[i], expected[i]) << i;
    }
    CVB bytes(CVB::EDataType_UnsignedByte, 4, false, 2, CVB::EContentType_Data);
    // A byte stream is left as it was, so its first byte still has the zero from allocation. A
    // null buffer is accepted by both overloads and does nothing.
    CVertexBufferUtil::SetData(&bytes, 1.0f);
    EXPECT_EQ(bytes.GetByteData()[0], 0);
    CVertexBufferUtil::SetData(nullptr, 1.0f);
    CVertexBufferUtil::SetData(nullptr, Math::CVector4f());
}

TEST(MeshData, StandardStreams)
{
    CMeshData data(4, 6, CMeshData::ERenderMode_Triangles,
                   {.mPositionComponents = 2, .mColors = true, .mUvs = true, .mNormals = true});
    EXPECT_EQ(data.GetVertexCount(), 4);
    EXPECT_EQ(data.GetIndexCount(), 6);
    ASSERT_NE(data.GetIndices(), nullptr);
    // Index 5 is the last of the six, so the zero fill has to reach the end of the index array.
    EXPECT_EQ(data.GetIndices()[5], 0);

    const struct
    {
        CStringId name;
        int components;
        CVB::EContentType content;
    } streams[] = {
        {CMeshData::mPositionsBufferName, 2, CVB::EContentType_Positions},
        {CMeshData::mColorsBufferName, 4, CVB::EContentType_Data},
        {CMeshData::mUvsBufferName, 2, CVB::EContentType_Data},
        {CMeshData::mNormalsBufferName, 3, CVB::EContentType_Normals},
    };
    // Asserted, not just expected, because the loop below reads four entries by position and would
    // run past a shorter list.
    ASSERT_EQ(data.GetVertexBuffers().GetSize(), 4);
    for (int i = 0; i < 4; ++i)
    {
        const CVB* buffer = data.GetVertexBuffers().GetValueAt(i); // in the order they were added
        EXPECT_EQ(data.GetVertexBuffers().GetKeyAt(i), streams[i].name);
        EXPECT_EQ(buffer->GetNumComponents(), streams[i].components);
        EXPECT_EQ(buffer->GetContentType(), streams[i].content);
        EXPECT_EQ(buffer->GetDataType(), CVB::EDataType_Float);
        EXPECT_EQ(buffer->GetVertexCount(), 4);
    }
    const float* colors = data.GetVertexBuffer(CMeshData::mColorsBufferName)->GetFloatData();
    // Colours are the exception to the zero fill: 4 vertices x 4 components = 16 floats, and each
    // starts at 1.
    for (int i = 0; i < 16; ++i)
    {
        EXPECT_EQ(colors[i], 1.0f);
    }
    EXPECT_EQ(CMeshData::mColors2BufferName, CStringId("Colors2"));

    // With an index count of 0 there is no index array at all, so code that reads indices must
    // allow for null.
    CMeshData bare(3, 0, CMeshData::ERenderMode_Lines);
    EXPECT_EQ(bare.GetIndices(), nullptr);
    EXPECT_TRUE(bare.GetVertexBuffers().IsEmpty());
}

TEST(MeshData, AddingAnExistingNameKeepsTheFirstStream)
{
    CMeshData data(3, 0, CMeshData::ERenderMode_Triangles);
    CVB* first =
        data.AddVertexBuffer(CStringId("Extra"), 2, CVB::EDataType_Short, CVB::EContentType_Data, false);
    ASSERT_NE(first, nullptr);
    // A second add under a used name returns null and not the existing stream, even though type
    // and component count differ. A caller that wants the existing one has to look it up by name.
    EXPECT_EQ(
        data.AddVertexBuffer(CStringId("Extra"), 4, CVB::EDataType_Float, CVB::EContentType_Data, false),
        nullptr);
    EXPECT_EQ(data.GetVertexBuffer(CStringId("Extra")), first);
    EXPECT_EQ(first->GetNumComponents(), 2);
    EXPECT_EQ(data.GetVertexBuffer(CStringId("Nothing")), nullptr);
}

TEST(MeshData, NumTriangles)
{
    // A strip or fan of n elements has n - 2 triangles, so 4 indices give 2 and 5 vertices give 3.
    // Separate triangles divide by 3 and drop the rest, 7 / 3 = 2, and lines count pairs, 9 / 2 =
    // 4. An unknown mode counts nothing.
    struct
    {
        CMeshData::ERenderMode mode;
        int vertices, indices, indicesInUse;
        int triangles;
    } cases[] = {
        {CMeshData::ERenderMode_TriangleStrip, 10, 6, 4, 2},
        {CMeshData::ERenderMode_Triangles, 7, 0, 0, 2}, // no indices: counted over the vertices
        {CMeshData::ERenderMode_TriangleFan, 5, 0, 0, 3},
        {CMeshData::ERenderMode_Lines, 2, 9, 9, 4},
        {CMeshData::ERenderMode_TriangleStrip, 1, 0, 0, 0}, // never negative
        {static_cast<CMeshData::ERenderMode>(0), 9, 9, 9, 0},
    };
    for (const auto& c : cases)
    {
        CMeshData data(c.vertices, c.indices, c.mode);
        // The count follows the indices in use, not those allocated: the first case allocates 6
        // and uses 4, which gives 2 triangles and not 4.
        data.SetIndexCount(c.indicesInUse);
        EXPECT_EQ(data.GetNumTriangles(), c.triangles) << c.mode << " " << c.vertices;
    }
    CMeshData data(4, 4, CMeshData::ERenderMode_Triangles);
    // Counts in use are clamped to what was allocated at the top and to 0 at the bottom: 10
    // becomes 4 and -3 becomes 0.
    data.SetIndexCount(10);
    data.SetVertexCount(-3);
    EXPECT_EQ(data.GetIndexCount(), 4);
    EXPECT_EQ(data.GetVertexCount(), 0);
}

TEST(MeshData, BoundingBoxOverPositionsInUse)
{
    CMeshData data(3, 0, CMeshData::ERenderMode_Triangles, {.mPositionComponents = 2});
    // The box is all zero until UpdateBoundingBox runs; creating the streams does not compute it.
    EXPECT_EQ(data.GetBoundingBox(), CAABB3D({0, 0, 0}, {0, 0, 0}));
    float* p = data.GetVertexBuffer(CMeshData::mPositionsBufferName)->GetFloatData();
    // Three points of two components: (1, 5), (-2, 3) and (100, 100). If the last one were
    // counted, the maximum would be (100, 100) instead of (1, 5). The missing third component
    // counts as 0.
    const float points[] = {1, 5, -2, 3, 100, 100};
    for (int i = 0; i < 6; ++i)
    {
        p[i] = points[i];
    }
    data.SetVertexCount(2); // the third vertex is not in use
    data.UpdateBoundingBox();
    EXPECT_EQ(data.GetBoundingBox(), CAABB3D({-2, 3, 0}, {1, 5, 0}));

    // Without "Positions" the bind positions count.
    SP<CMeshData> skinned = MakeSkinnedData(1);
    skinned->UpdateBoundingBox();
    EXPECT_EQ(skinned->GetBoundingBox(), CAABB3D({1, 0, 0}, {3, 0, 0}));

    // A null buffer or one that does not hold floats gives the all-zero box, even though a vertex
    // count above 0 is passed.
    EXPECT_EQ(CMeshData::CalculateBoundingBox(nullptr, 5), CAABB3D({0, 0, 0}, {0, 0, 0}));
    CVB shorts(CVB::EDataType_Short, 3, false, 4, CVB::EContentType_Positions);
    EXPECT_EQ(CMeshData::CalculateBoundingBox(&shorts, 4), CAABB3D({0, 0, 0}, {0, 0, 0}));
}

// Meshes made before the skeleton is replaced keep working on the data they were made with.
TEST(MeshData, ReplacingTheSkeletonLeavesEarlierMeshesOnTheirOwn)
{
    SP<CMeshData> data(new CMeshData(4, 0, CMeshData::ERenderMode_Triangles));
    ASSERT_NE(data->CreateSkeleton(2, 1), nullptr);
    CMesh early(data);
    ASSERT_NE(early.GetSkeleton(), nullptr);
    // Replaces the two-bone skeleton while the early mesh still uses it. The old skeleton data has
    // to outlive this call, because the early mesh reads its bone count and goes back to its bind
    // pose afterwards.
    AnimationSystemInternal::CSkeletonData* replaced = data->CreateSkeleton(3, 1);
    ASSERT_NE(replaced, nullptr);
    EXPECT_EQ(data->GetSkeletonData(), replaced);
    EXPECT_EQ(early.GetSkeleton()->GetData()->GetNumBones(), 2);
    early.SetBindPose();
    CMesh late(data);
    EXPECT_EQ(late.GetSkeleton()->GetData()->GetNumBones(), 3);
}

TEST(MeshData, CreateSkeletonAddsBoneStreams)
{
    CMeshData rigid(4, 0, CMeshData::ERenderMode_Triangles);
    // With one influence each vertex follows a single bone completely, so no weight stream is made
    // and GetBoneWeights stays null.
    AnimationSystemInternal::CSkeletonData* skeleton = rigid.CreateSkeleton(3, 1);
    ASSERT_NE(skeleton, nullptr);
    EXPECT_EQ(skeleton->GetNumBones(), 3);
    EXPECT_EQ(rigid.GetVertexBuffer(CMeshData::mBoneWeightsBufferName), nullptr);
    const CVB* indices = rigid.GetVertexBuffer(CMeshData::mBoneIndicesBufferName);
    ASSERT_NE(indices, nullptr);
    EXPECT_EQ(indices->GetDataType(), CVB::EDataType_UnsignedByte);
    EXPECT_EQ(skeleton->GetBoneIndices(), indices);
    EXPECT_EQ(skeleton->GetBoneWeights(), nullptr);
    // A bone that has not been set yet has no parent, which is stored as -1.
    EXPECT_EQ(skeleton->GetParent(2), -1);

    CMeshData smooth(4, 0, CMeshData::ERenderMode_Triangles);
    skeleton = smooth.CreateSkeleton(3, 2);
    const CVB* weights = smooth.GetVertexBuffer(CMeshData::mBoneWeightsBufferName);
    ASSERT_NE(weights, nullptr);
    EXPECT_EQ(weights->GetNumComponents(), 2);
    EXPECT_EQ(skeleton->GetBoneWeights(), weights);
    EXPECT_EQ(smooth.GetVertexBuffer(CMeshData::mBoneIndicesBufferName)->GetNumComponents(), 2);

    // A parent must be an earlier bone.
    Math::CMatrix4f m;
    // Bone 1 can be neither its own parent nor the child of bone 5, and bone 3 lies past the three
    // bones 0 to 2. With parents always first, one pass in index order can build each bone on a
    // finished parent.
    EXPECT_FALSE(skeleton->SetBone(1, m, m, 1, CStringId()));
    EXPECT_FALSE(skeleton->SetBone(1, m, m, 5, CStringId()));
    EXPECT_FALSE(skeleton->SetBone(3, m, m, -1, CStringId()));
    // At least one influence is needed; zero gives null, not a skeleton without bone streams.
    EXPECT_EQ(smooth.CreateSkeleton(2, 0), nullptr);
}

TEST(Mesh, CopiesShareTheMeshDataAndOwnStreamsHideItsStreams)
{
    SP<CMeshData> data(
        new CMeshData(4, 6, CMeshData::ERenderMode_Triangles, {.mColors = true, .mUvs = true}));
    CVB* sharedColors = data->GetVertexBuffer(CMeshData::mColorsBufferName);
    {
        CMesh a(data);
        CMesh b(data);
        // One reference is held by data and one by each mesh. The inner block ends the meshes'
        // lifetime, so the count must be back at 1 after it.
        EXPECT_EQ(data.GetReferenceCount(), 3);
        EXPECT_EQ(a.GetMeshData().Get(), b.GetMeshData().Get());
        EXPECT_EQ(a.GetOwnVertexBuffers(), nullptr);

        // The argument order differs from CMeshData::AddVertexBuffer: here the component count
        // comes after the content type. No vertex count is passed, since the stream takes the 4
        // vertices of the mesh data.
        CVB* own = a.AddVertexBuffer(CMeshData::mColorsBufferName, CVB::EDataType_Float,
                                     CVB::EContentType_Data, 4, false);
        ASSERT_NE(own, nullptr);
        EXPECT_EQ(own->GetVertexCount(), 4);
        // The name is checked against the mesh's own streams only. The first add succeeded
        // although the mesh data already has colours, and this one fails because the mesh now has
        // its own.
        EXPECT_EQ(a.AddVertexBuffer(CMeshData::mColorsBufferName, CVB::EDataType_Float,
                                    CVB::EContentType_Data, 4, false),
                  nullptr);
        EXPECT_EQ(a.GetVertexBuffer(CMeshData::mColorsBufferName), own);
        EXPECT_EQ(b.GetVertexBuffer(CMeshData::mColorsBufferName), sharedColors);
        // A name the mesh does not own falls through to the mesh data, so UVs are still the shared
        // stream.
        EXPECT_EQ(a.GetVertexBuffer(CMeshData::mUvsBufferName),
                  data->GetVertexBuffer(CMeshData::mUvsBufferName));
        EXPECT_EQ(a.GetVertexBuffer(CStringId("None")), nullptr);

        // The override box replaces the mesh data's box for this mesh only.
        const CAABB3D box({1, 2, 3}, {4, 5, 6});
        a.SetOverrideBoundingBox(&box);
        EXPECT_EQ(*a.GetBoundingBox(), box);
        // Pointers are compared here: without an override a mesh hands out the mesh data's box
        // itself, so a later update of that box is seen through the mesh.
        EXPECT_EQ(b.GetBoundingBox(), &data->GetBoundingBox());
        a.SetOverrideBoundingBox(nullptr);
        EXPECT_EQ(a.GetBoundingBox(), &data->GetBoundingBox());
    }
    EXPECT_EQ(data.GetReferenceCount(), 1);

    // A mesh without mesh data must accept each of these calls: lookups and adds return null,
    // updates do nothing.
    CMesh empty{SP<CMeshData>()};
    EXPECT_EQ(empty.GetBoundingBox(), nullptr);
    EXPECT_EQ(empty.GetVertexBuffer(CMeshData::mPositionsBufferName), nullptr);
    EXPECT_EQ(empty.AddVertexBuffer(CStringId("X"), CVB::EDataType_Float, CVB::EContentType_Data, 1, false),
              nullptr);
    EXPECT_FALSE(empty.UpdateBoneMatrices());
    empty.UpdateSkin(true);
}

TEST(Mesh, SkinningWritesTheMeshsOwnStreams)
{
    SP<CMeshData> data = MakeSkinnedData(1);
    unsigned char* bone = data->GetVertexBuffer(CMeshData::mBoneIndicesBufferName)->GetByteData();
    // One bone byte per vertex: vertex 0 follows the root, vertex 1 the arm.
    bone[0] = 0;
    bone[1] = 1;
    bone[2] = 9; // outside the skeleton: keeps its bind position

    // The two flags ask for skinned positions and skinned normals. Normals are off, so the skin's
    // mNormals stays null although the data has bind normals.
    CMesh mesh(data, true, false);
    ASSERT_NE(mesh.GetSkeleton(), nullptr);
    ASSERT_NE(mesh.GetSkin(), nullptr);
    const CVB* positions = mesh.GetVertexBuffer(CMeshData::mPositionsBufferName);
    ASSERT_NE(positions, nullptr);
    EXPECT_EQ(data->GetVertexBuffer(CMeshData::mPositionsBufferName), nullptr);
    EXPECT_EQ(mesh.GetSkin()->mNormals, nullptr);
    // The skin starts dirty, so the first UpdateSkin has work to do before any pose was set.
    EXPECT_TRUE(mesh.GetSkin()->mPositionsDirty);

    // The bind pose skins to the bind positions (bone 1's inverse bind undoes its bind translation).
    mesh.UpdateSkin(true);
    EXPECT_FALSE(mesh.GetSkin()->mPositionsDirty);
    // This pointer is kept across the later updates, so skinning has to write into the same stream
    // each time and must not reallocate it.
    const float* p = positions->GetFloatData();
    // Entries 3 and 4 are x and y of vertex 1, which follows the arm. Without the inverse bind
    // matrix y would be 10.
    EXPECT_FLOAT_EQ(p[3], 2.0f);
    EXPECT_FLOAT_EQ(p[4], 0.0f);

    // Moving the root moves both bones.
    EXPECT_FALSE(mesh.UpdateBoneMatrices());
    // Starting from a copy of the bind pose leaves the arm's local matrix alone, so what moves
    // vertex 1 can only come from its parent.
    CVector<Math::CMatrix4f> pose = data->GetSkeletonData()->GetBindPose();
    pose[0] = Translation(0, 0, 5);
    mesh.GetSkeleton()->SetPose(pose);
    EXPECT_TRUE(mesh.UpdateBoneMatrices());
    EXPECT_TRUE(mesh.GetSkin()->mPositionsDirty);
    mesh.UpdateSkin(false);
    // Vertex 0 moves with the root to (1, 0, 5). The arm's world translation becomes (0, 10, 5),
    // less its bind offset (0, 0, 5), so vertex 1 goes to (2, 0, 5). Vertex 2 names bone 9 and
    // stays at (3, 0, 0).
    const float expected[] = {1, 0, 5, 2, 0, 5, 3, 0, 0};
    for (int i = 0; i < 9; ++i)
    {
        EXPECT_FLOAT_EQ(p[i], expected[i]) << i;
    }
    // The bind positions stay the skinning input.
    EXPECT_FLOAT_EQ(data->GetVertexBuffer(CMeshData::mBindPositionsBufferName)->GetFloatData()[2], 0.0f);

    // Going back to the bind pose counts as a pose change, so the matrices are updated again and z
    // of vertex 0 returns from 5 to 0.
    mesh.SetBindPose();
    EXPECT_TRUE(mesh.UpdateBoneMatrices());
    mesh.UpdateSkin(false);
    EXPECT_FLOAT_EQ(p[2], 0.0f);
}

TEST(Mesh, SmoothSkinningWithFullFirstWeightEqualsRigid)
{
    SP<CMeshData> rigidData = MakeSkinnedData(1);
    SP<CMeshData> smoothData = MakeSkinnedData(2);
    unsigned char* rigidBones = rigidData->GetVertexBuffer(CMeshData::mBoneIndicesBufferName)->GetByteData();
    unsigned char* smoothBones =
        smoothData->GetVertexBuffer(CMeshData::mBoneIndicesBufferName)->GetByteData();
    float* weights = smoothData->GetVertexBuffer(CMeshData::mBoneWeightsBufferName)->GetFloatData();
    // Smooth data holds two entries per vertex, so vertex v uses 2v and 2v + 1. The second entry
    // names the root with weight 0 and must add nothing.
    for (int v = 0; v < 3; ++v)
    {
        rigidBones[v] = 1;
        smoothBones[2 * v] = 1;
        smoothBones[2 * v + 1] = 0;
        weights[2 * v] = 1.0f;
        weights[2 * v + 1] = 0.0f;
    }
    CMesh rigid(rigidData, true, true);
    CMesh smooth(smoothData, true, true);
    CVector<Math::CMatrix4f> pose = rigidData->GetSkeletonData()->GetBindPose();
    // The arm moves from (0, 10, 0) to (7, 10, 0). After its inverse bind offset (0, -10, 0) a
    // shift of (7, 0, 0) is left.
    pose[1] = Translation(7, 10, 0);
    rigid.GetSkeleton()->SetPose(pose);
    smooth.GetSkeleton()->SetPose(pose);
    rigid.UpdateBoneMatrices();
    smooth.UpdateBoneMatrices();
    rigid.UpdateSkin(true);
    smooth.UpdateSkin(true);
    for (const CStringId& name : {CMeshData::mPositionsBufferName, CMeshData::mNormalsBufferName})
    {
        const float* a = rigid.GetVertexBuffer(name)->GetFloatData();
        const float* b = smooth.GetVertexBuffer(name)->GetFloatData();
        for (int i = 0; i < 9; ++i)
        {
            EXPECT_FLOAT_EQ(a[i], b[i]) << i;
        }
    }
    // Comparing the two meshes would not notice the same error in both, so fixed results are
    // checked too: x of vertex 0 is 1 + 7 = 8, and a pure translation leaves the normal at z = 1.
    EXPECT_FLOAT_EQ(rigid.GetVertexBuffer(CMeshData::mPositionsBufferName)->GetFloatData()[0], 8.0f);
    EXPECT_FLOAT_EQ(rigid.GetVertexBuffer(CMeshData::mNormalsBufferName)->GetFloatData()[2], 1.0f);
}

// Versions: every writable view of a stream or of the indices, and every change of what a mesh data
// or mesh draws, gives a new version to the stream and its holder; reading through const views
// changes none, and a stream of a mesh's own changes the mesh's version, not the mesh data's.
TEST(Mesh, WritableViewsAndChangesGiveNewVersionsConstViewsDoNot)
{
    SP<CMeshData> data(new CMeshData(4, 6, CMeshData::ERenderMode_Triangles, {.mColors = true}));
    CMesh mesh(data);
    CVB* colors = data->GetVertexBuffer(CMeshData::mColorsBufferName);
    CVB* own = mesh.AddVertexBuffer(CMeshData::mUvsBufferName, CVB::EDataType_Float, CVB::EContentType_Data,
                                    2, false);
    ASSERT_NE(own, nullptr);
    struct SCase
    {
        // Names the case in failure messages and also picks out the one case that changes the
        // index version, so renaming "indices view" means changing the comparison in the loop.
        const char* change;
        std::function<void()> apply;
        bool stream; // the colour stream's version changes
        bool meshData;
        bool ownMesh;
    };
    // Const references select the const overloads. The same getters called through data or colors
    // count as writable views.
    const CMeshData& constData = *data;
    const CVB& constColors = *colors;
    // The cases run in order on the same objects, and each change differs from the state before
    // it, such as vertex count 4 to 3. Asking for a writable view is enough for a new version,
    // even if the short view returned is null.
    const SCase cases[] = {
        {"const reads", [&]
         {
             (void)constColors.GetData();
             (void)constColors.GetFloatData();
             (void)constData.GetIndices();
             (void)constData.GetVertexBuffer(CMeshData::mColorsBufferName)->GetVertexCount();
         },
         false, false, false},
        {"raw data view", [&] { static_cast<unsigned char*>(colors->GetData())[0] = 1; }, true, true, false},
        {"float view", [&] { colors->GetFloatData()[1] = 0.5f; }, true, true, false},
        {"short view asked for on a float stream", [&] { EXPECT_EQ(colors->GetShortData(), nullptr); }, true,
         true, false},
        {"byte view asked for", [&] { (void)colors->GetByteData(); }, true, true, false},
        {"stream disabled", [&] { colors->SetEnabled(false); }, true, true, false},
        {"indices view", [&] { data->GetIndices()[0] = 2; }, false, true, false},
        {"vertex count", [&] { data->SetVertexCount(3); }, false, true, false},
        {"index count", [&] { data->SetIndexCount(3); }, false, true, false},
        {"render mode", [&] { data->SetRenderMode(CMeshData::ERenderMode_TriangleStrip); }, false, true, false},
        {"stream added", [&]
         {
             data->AddVertexBuffer(CMeshData::mNormalsBufferName, 3, CVB::EDataType_Float,
                                   CVB::EContentType_Normals, false);
         },
         false, true, false},
        {"mesh's own stream written", [&] { own->GetFloatData()[0] = 1.0f; }, false, false, true},
    };
    for (const SCase& c : cases)
    {
        // All four versions are taken again right before each case, so a case is judged on its own
        // change and not on those before it.
        const std::uint64_t stream = colors->GetVersion();
        const std::uint64_t meshData = data->GetVersion();
        const std::uint64_t ownMesh = mesh.GetVersion();
        const std::uint64_t indices = data->GetIndexVersion();
        c.apply();
        EXPECT_EQ(colors->GetVersion() != stream, c.stream) << c.change;
        EXPECT_EQ(data->GetVersion() != meshData, c.meshData) << c.change;
        EXPECT_EQ(mesh.GetVersion() != ownMesh, c.ownMesh) << c.change;
        // The index version follows the index contents only; changing the index count gives the
        // mesh data a new version but leaves this one.
        EXPECT_EQ(data->GetIndexVersion() != indices, std::string(c.change) == "indices view") << c.change;
    }
    // New holders and streams never start at a version seen before, wherever they are allocated.
    const std::uint64_t before = std::max({colors->GetVersion(), data->GetVersion(), mesh.GetVersion()});
    CVB fresh(CVB::EDataType_Float, 2, false, 4, CVB::EContentType_Data);
    // Versions of different objects are comparable: a new stream starts above the highest of the
    // three. A cache that remembers a version therefore cannot mistake a new object at a reused
    // address for the old one.
    EXPECT_GT(fresh.GetVersion(), before);
    const std::uint64_t meshBefore = mesh.GetVersion();
    // Swapping the mesh data changes what the mesh draws, so the mesh itself needs a new version.
    ASSERT_TRUE(mesh.SetMeshData(SP<CMeshData>(new CMeshData(4, 6, CMeshData::ERenderMode_Triangles))));
    EXPECT_NE(mesh.GetVersion(), meshBefore);
}
