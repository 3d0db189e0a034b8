/*
 * Writes model and animation files byte by byte in memory, loads them and checks the streams,
 * skeletons and matrices that come out. Two builders cover the two model layouts, one made of
 * chunks and an older one with a fixed order of fields; both append through the same Put functions
 * and pass their bytes to the loader. Loaded objects come back as raw pointers, which a test
 * either deletes or hands to an SP. Further tests check how a skeleton combines its matrices and
 * how the cache shares loaded files.
 */
#include "MeshTestUtil.h"
#include "core/CBoneAnimationData.h"
#include "core/CMesh.h"
#include "core/CMeshData.h"
#include "core/CModelCache.h"
#include "core/CModelLoader.h"
#include "core/CSkeleton.h"
#include "core/CSkeletonData.h"
#include "testsupport/CTempFolder.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

namespace
{
using Bytes = std::vector<unsigned char>;

// Keeps the low 8 bits only; the wider Put functions shift and mask before they call it.
void Put8(Bytes& out, unsigned int v)
{
    out.push_back(static_cast<unsigned char>(v));
}

// Low byte first, so 0x0102 is written as 02 01. Put32 builds on this and writes its low half
// first.
void Put16(Bytes& out, unsigned int v)
{
    Put8(out, v & 0xFF);
    Put8(out, (v >> 8) & 0xFF);
}

void Put32(Bytes& out, unsigned int v)
{
    Put16(out, v & 0xFFFF);
    Put16(out, v >> 16);
}

// Copies the bits of the float instead of converting its value: 1.0 becomes 0x3F800000 and is
// written as 00 00 80 3F.
void PutFloats(Bytes& out, std::initializer_list<float> values)
{
    for (float f : values)
    {
        unsigned int bits;
        std::memcpy(&bits, &f, 4);
        Put32(out, bits);
    }
}

void PutIdentity4x4(Bytes& out)
{
    PutFloats(out, {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1});
}

// Builds chunked model files.
struct CZvmBuilder
{
    // The fourth byte is the format version; the rejection test changes it to 2.
    static constexpr unsigned char kHeader[] = {'Z', 'V', 'M', 1};
    Bytes bytes = Bytes(std::begin(kHeader), std::end(kHeader));

    // class: 0 signed, 1 unsigned, 2 float.
    CZvmBuilder& Stream(unsigned int kind, unsigned int numericClass, unsigned int componentBytes,
                        unsigned int components, unsigned int count, const Bytes& payload)
    {
        // A stream chunk starts with type 1, then the kind, a 16-bit format, a 32-bit element
        // count and the data without padding.
        Put8(bytes, 1);
        Put8(bytes, kind);
        // The class takes bits 0 and 1, the component size starts at bit 2 and the component count
        // at bit 6. Three 4-byte floats give 2 + 16 + 192 = 210.
        Put16(bytes, numericClass | (componentBytes << 2) | (components << 6));
        // The count is written as given and not compared with the payload, which lets a test
        // declare far more elements than it supplies.
        Put32(bytes, count);
        bytes.insert(bytes.end(), payload.begin(), payload.end());
        return *this;
    }
    // The element count is the number of values divided by the components, 9 / 3 = 3 for three
    // positions. The values must divide evenly, or the rest lands in the payload uncounted and is
    // read as the next chunk.
    CZvmBuilder& Floats(unsigned int kind, unsigned int components, std::initializer_list<float> values)
    {
        Bytes payload;
        PutFloats(payload, values);
        return Stream(kind, 2, 4, components, static_cast<unsigned int>(values.size() / components), payload);
    }
    CZvmBuilder& Indices(std::initializer_list<unsigned int> values)
    {
        Bytes payload;
        for (unsigned int v : values)
        {
            Put16(payload, v);
        }
        return Stream(4, 1, 2, 1, static_cast<unsigned int>(values.size()), payload);
    }
    // Always two bone indices of one byte per vertex, so six values describe three vertices.
    CZvmBuilder& BoneIndices(std::initializer_list<unsigned int> values)
    {
        Bytes payload;
        for (unsigned int v : values)
        {
            Put8(payload, v);
        }
        return Stream(6, 1, 1, 2, static_cast<unsigned int>(values.size() / 2), payload);
    }
    // Bones: {index, parent (255 none), name id, translation x of the bind pose}.
    struct SBone
    {
        unsigned int index, parent, name;
        float x;
    };
    // Writes a chunk of type 2: three zero bytes, the bone count, then 1 + 1 + 4 + 48 + 48 = 102
    // bytes for each bone.
    CZvmBuilder& Skeleton(std::initializer_list<SBone> bones)
    {
        Put8(bytes, 2);
        Put8(bytes, 0);
        Put16(bytes, 0);
        Put32(bytes, static_cast<unsigned int>(bones.size()));
        for (const SBone& b : bones)
        {
            Put8(bytes, b.index);
            Put8(bytes, b.parent);
            Put32(bytes, b.name);
            // Each matrix has 12 floats, a 3 x 3 identity followed by the translation. The second
            // one is the inverse of the first, so x = 2 is followed by -2.
            PutFloats(bytes, {1, 0, 0, 0, 1, 0, 0, 0, 1, b.x, 0, 0});
            PutFloats(bytes, {1, 0, 0, 0, 1, 0, 0, 0, 1, -b.x, 0, 0});
        }
        return *this;
    }
    // Positions and indices are the least a chunked file needs to load, so most cases start from
    // this and add one thing. The vertices are (0, 0, 0), (2, 0, 0) and (0, 4, 1).
    CZvmBuilder& Triangle() { return Floats(1, 3, {0, 0, 0, 2, 0, 0, 0, 4, 1}).Indices({0, 1, 2}); }

    // The caller owns the result, which is null if the file is rejected.
    CMeshData* Load() const
    {
        return CModelLoader::LoadZVModelFromBuffer(bytes.data(), static_cast<unsigned int>(bytes.size()));
    }
};

// Gives null for a missing stream, so a test can assert on the result before it reads an element.
const float* FloatsOf(const CMeshData& data, const CStringId& name)
{
    const CVertexBuffer* buffer = data.GetVertexBuffer(name);
    return buffer != nullptr ? buffer->GetFloatData() : nullptr;
}

// Builds older-layout files: a model matrix that scales by 2 and moves by (10, 0, 0).
struct COlderBuilder
{
    std::vector<unsigned int> indices{0, 1, 2};
    std::vector<float> positions{0, 0, 0, 1, 0, 0, 0, 1, 0};
    // Length 3 on purpose: the loader has to normalise them to get the expected 1.
    std::vector<float> normals{0, 0, 3, 0, 0, 3, 0, 3, 0};
    // Three weights and three bone indices per vertex, so weights[4] is the second weight of
    // vertex 1 and boneIndices[3] is its first bone.
    std::vector<float> weights{1, 0, 0, 1, 0, 0, 1, 0, 0};
    std::vector<unsigned int> boneIndices{0, 0, 0, 1, 0, 0, 0, 0, 0};
    // Parents of the bones; a bone is named by id 100 + its index.
    std::vector<int> parents{-1, 0};

    Bytes Build() const
    {
        Bytes out;
        Put32(out, 0);
        Put32(out, 3);
        out.insert(out.end(), {'a', 'b', 'c'});
        PutIdentity4x4(out);
        // The model matrix comes second, after an identity. Scaling by 2 and moving by 10 takes x
        // = 1 to 12.
        PutFloats(out, {2, 0, 0, 0, 0, 2, 0, 0, 0, 0, 2, 0, 10, 0, 0, 1});
        Put32(out, static_cast<unsigned int>(indices.size()));
        for (unsigned int i : indices)
        {
            Put16(out, i);
        }
        // This one count covers all vertex arrays. Normals, weights and bone indices are written
        // whole, so each needs three entries per vertex or every field after it shifts.
        const unsigned int vertices = static_cast<unsigned int>(positions.size() / 3);
        Put32(out, vertices);
        for (float f : positions)
            PutFloats(out, {f});
        for (float f : normals)
            PutFloats(out, {f});
        // The UVs are generated as (0.5, v) for vertex v, so the last of the six floats is 2.
        for (unsigned int v = 0; v < vertices; ++v)
            PutFloats(out, {0.5f, static_cast<float>(v)});
        for (float f : weights)
            PutFloats(out, {f});
        for (unsigned int i : boneIndices)
            Put32(out, i);
        // With parents cleared this writes a bone count of 0, while the weights and bone indices
        // before it stay in the file.
        Put32(out, static_cast<unsigned int>(parents.size()));
        for (size_t b = 0; b < parents.size(); ++b)
        {
            Put32(out, 4);
            Put32(out, 100 + static_cast<unsigned int>(b));
            // A parent of -1 is written as four FF bytes.
            Put32(out, static_cast<unsigned int>(parents[b]));
            PutIdentity4x4(out);
            PutIdentity4x4(out);
        }
        return out;
    }
    CMeshData* Load() const
    {
        // The bytes are kept in a local so that they live until the loader returns.
        const Bytes bytes = Build();
        return CModelLoader::LoadZVModelFromBuffer(bytes.data(), static_cast<unsigned int>(bytes.size()));
    }
};

using MeshTestUtil::Translation;
} // namespace

TEST(BoneSkeleton, WorldMatricesFollowTheHierarchyAndSkinningUndoesTheBindPose)
{
    CMeshData data(1, 0, CMeshData::ERenderMode_Triangles);
    AnimationSystemInternal::CSkeletonData* skeleton = data.CreateSkeleton(3, 1);
    Math::CMatrix4f inverse = Translation(-1, 0, 0);
    // Bind matrices are relative to the parent, inverse bind matrices are in model space. The
    // leaf's own offset is (0, 0, 3), but its inverse undoes the whole chain, (-1, -2, -3).
    ASSERT_TRUE(skeleton->SetBone(0, Translation(1, 0, 0), inverse, -1, CStringId("root")));
    ASSERT_TRUE(skeleton->SetBone(1, Translation(0, 2, 0), Translation(-1, -2, 0), 0, CStringId("child")));
    ASSERT_TRUE(skeleton->SetBone(2, Translation(0, 0, 3), Translation(-1, -2, -3), 1, CStringId("leaf")));

    AnimationSystemInternal::CSkeleton pose(*skeleton);
    // In the bind pose the world matrices accumulate down the chain and skinning is the identity.
    EXPECT_EQ(pose.GetPose()[0], Translation(1, 0, 0));
    // (1, 0, 0) + (0, 2, 0) + (0, 0, 3) = (1, 2, 3), available right after construction without an
    // update call.
    EXPECT_EQ(pose.GetPose()[2], Translation(1, 2, 3));
    Math::CMatrix4f identity;
    identity.Identity();
    for (int i = 0; i < 3; ++i)
    {
        EXPECT_EQ(pose.GetSkinningMatrices()[i], identity) << i;
    }
    // Nothing has changed since construction, so there is nothing to recompute and the result is
    // false.
    EXPECT_FALSE(pose.UpdateBoneMatrices());

    // Moving the root moves the whole chain.
    CVector<Math::CMatrix4f> local;
    // One local matrix per bone in bone order; only the root differs from the bind pose.
    local.PushBack(Translation(5, 0, 0));
    local.PushBack(Translation(0, 2, 0));
    local.PushBack(Translation(0, 0, 3));
    pose.SetPose(local);
    EXPECT_TRUE(pose.UpdateBoneMatrices());
    // The leaf's world translation is now (5, 2, 3). Its inverse bind offset (-1, -2, -3) leaves
    // (4, 0, 0), which is how far the root moved.
    EXPECT_EQ(pose.GetPose()[2], Translation(5, 2, 3));
    EXPECT_EQ(pose.GetSkinningMatrices()[2], Translation(4, 0, 0));
}

TEST(ModelLoader, ChunkedModelWithoutSkeleton)
{
    CZvmBuilder file;
    // Kind 1 is positions, 2 normals and 3 UVs; the loader files each under its own buffer name.
    file.Triangle().Floats(2, 3, {0, 0, 1, 0, 0, 1, 0, 0, 1}).Floats(3, 2, {0, 0, 1, 0, 0, 1});
    CMeshData* data = file.Load();
    ASSERT_NE(data, nullptr);
    EXPECT_EQ(data->GetVertexCount(), 3);
    EXPECT_EQ(data->GetIndexCount(), 3);
    EXPECT_EQ(data->GetRenderMode(), CMeshData::ERenderMode_Triangles);
    EXPECT_EQ(data->GetSkeletonData(), nullptr);
    ASSERT_NE(FloatsOf(*data, CMeshData::mPositionsBufferName), nullptr);
    EXPECT_EQ(FloatsOf(*data, CMeshData::mPositionsBufferName)[3], 2.0f);
    EXPECT_EQ(data->GetVertexBuffer(CMeshData::mPositionsBufferName)->GetContentType(),
              CVertexBuffer::EContentType_Positions);
    EXPECT_EQ(data->GetVertexBuffer(CMeshData::mNormalsBufferName)->GetContentType(),
              CVertexBuffer::EContentType_Normals);
    EXPECT_EQ(FloatsOf(*data, CMeshData::mUvsBufferName)[2], 1.0f);
    EXPECT_EQ(data->GetIndices()[2], 2);
    // The loader computes the box itself; both maxima come from the third vertex, (0, 4, 1).
    EXPECT_EQ(data->GetBoundingBox().max.y, 4.0f);
    EXPECT_EQ(data->GetBoundingBox().max.z, 1.0f);
    delete data;
}

TEST(ModelLoader, ChunkedModelWithSkeleton)
{
    // The skeleton comes after the positions, which still become bind positions; weights placed
    // before the skeleton are skipped.
    CZvmBuilder file;
    // With no skeleton yet, this weight chunk has no bones to belong to. It still has to be
    // stepped over by its exact size to reach the positions.
    file.Floats(5, 2, {0.25f, 0.75f, 0.25f, 0.75f, 0.25f, 0.75f})
        .Triangle()
        .Skeleton({{0, 255, 7, 1.0f}, {1, 0, 8, 2.0f}})
        .BoneIndices({0, 1, 1, 0, 1, 1});
    CMeshData* data = file.Load();
    ASSERT_NE(data, nullptr);
    EXPECT_EQ(data->GetVertexBuffer(CMeshData::mPositionsBufferName), nullptr);
    ASSERT_NE(FloatsOf(*data, CMeshData::mBindPositionsBufferName), nullptr);
    const AnimationSystemInternal::CSkeletonData* skeleton = data->GetSkeletonData();
    ASSERT_NE(skeleton, nullptr);
    ASSERT_EQ(skeleton->GetNumBones(), 2);
    // The parent byte 255 is turned into -1, the value for a bone without a parent.
    EXPECT_EQ(skeleton->GetParent(0), -1);
    EXPECT_EQ(skeleton->GetParent(1), 0);
    EXPECT_EQ(skeleton->GetBoneName(1), CStringId(8u));
    EXPECT_EQ(skeleton->GetBindPose()[1], Translation(2, 0, 0));
    EXPECT_EQ(skeleton->GetInverseBindMatrices()[1], Translation(-2, 0, 0));
    // Two bone indices per vertex bring a weight stream with them. If the early chunk had been
    // read, 0.75 would stand here instead of 0.
    EXPECT_EQ(FloatsOf(*data, CMeshData::mBoneWeightsBufferName)[1], 0.0f);
    EXPECT_EQ(data->GetVertexBuffer(CMeshData::mBoneIndicesBufferName)->GetByteData()[1], 1);

    // Built into a mesh it gets a pose and its own skinned positions.
    SP<CMeshData> shared(data);
    // The SP above has taken over the loaded data, so this test does not delete it.
    CMesh mesh(shared, true, false);
    EXPECT_NE(mesh.GetSkeleton(), nullptr);
    EXPECT_NE(mesh.GetVertexBuffer(CMeshData::mPositionsBufferName), nullptr);
}

TEST(ModelLoader, ChunkedFilesThatAreRejected)
{
    struct SCase
    {
        const char* what;
        CZvmBuilder file;
    };
    // Each file stays close to one that loads, so that the named defect is the reason for the
    // rejection.
    std::vector<SCase> cases;
    cases.push_back({"version 2", CZvmBuilder().Triangle()});
    cases.back().file.bytes[3] = 2;
    cases.push_back({"only the header", CZvmBuilder()});
    cases.push_back({"no indices", CZvmBuilder().Floats(1, 3, {0, 0, 0})});
    cases.push_back({"positions twice", CZvmBuilder().Triangle().Floats(1, 3, {0, 0, 0, 1, 1, 1, 2, 2, 2})});
    // Two vertices allow indices 0 and 1, so index 2 is one too many.
    cases.push_back(
        {"index past the vertices", CZvmBuilder().Floats(1, 3, {0, 0, 0, 1, 1, 1}).Indices({0, 1, 2})});
    cases.push_back({"bone index past the bones",
                     CZvmBuilder().Triangle().Skeleton({{0, 255, 1, 0}}).BoneIndices({0, 0, 0, 1, 0, 0})});
    // Bone 0 names bone 1 as its parent, which breaks the rule that a parent comes before its
    // children.
    cases.push_back(
        {"parent after its child", CZvmBuilder().Triangle().Skeleton({{0, 1, 1, 0}, {1, 255, 2, 0}})});
    cases.push_back({"unknown chunk type", CZvmBuilder().Triangle()});
    cases.back().file.bytes.push_back(3);
    cases.push_back({"truncated stream", CZvmBuilder().Triangle()});
    // Cuts the high byte of the last index, so the stream ends one byte before its declared size.
    cases.back().file.bytes.resize(cases.back().file.bytes.size() - 1);
    // One element of 2 x 4 = 8 bytes with all its data present, so the number type is what rules
    // it out and not the size.
    cases.push_back({"UVs as 32-bit integers", CZvmBuilder().Triangle().Stream(3, 0, 4, 2, 1, Bytes(8, 0))});
    cases.push_back({"normals beyond the vertex count",
                     CZvmBuilder().Triangle().Floats(2, 3, {0, 0, 1, 0, 0, 1, 0, 0, 1, 0, 0, 1})});
    cases.push_back(
        {"32-bit indices", CZvmBuilder().Floats(1, 3, {0, 0, 0}).Stream(4, 1, 4, 1, 1, Bytes(4, 0))});
    // Zero components of zero bytes make the declared size 0x40000000 x 0 = 0, so comparing it
    // with the bytes left cannot catch this. The format itself has to be refused before the count
    // is used.
    cases.push_back({"huge index count without data",
                     CZvmBuilder().Floats(1, 3, {0, 0, 0}).Stream(4, 1, 0, 0, 0x40000000u, Bytes())});
    cases.push_back({"float bone indices",
                     CZvmBuilder().Triangle().Skeleton({{0, 255, 1, 0}}).Floats(6, 2, {0, 0, 0, 0, 0, 0})});
    for (const SCase& c : cases)
    {
        CMeshData* data = c.file.Load();
        EXPECT_EQ(data, nullptr) << c.what;
        // Deleting null does nothing; this frees the data if a file loads against expectation.
        delete data;
    }
    // Unknown stream kinds are skipped.
    CMeshData* data = CZvmBuilder().Triangle().Stream(9, 2, 4, 1, 2, Bytes(8, 0)).Load();
    // Kind 9 declares 2 floats, 8 bytes, and the loader can skip them because the format gives the
    // size without knowing the kind.
    EXPECT_NE(data, nullptr);
    delete data;
}

TEST(ModelLoader, OlderLayout)
{
    COlderBuilder file;
    CMeshData* data = file.Load();
    ASSERT_NE(data, nullptr);
    // Positions go through the model matrix, normals through its rotation part and are normalised.
    const float* positions = FloatsOf(*data, CMeshData::mBindPositionsBufferName);
    ASSERT_NE(positions, nullptr);
    // x of vertex 0 is 0 x 2 + 10 = 10 and of vertex 1 is 1 x 2 + 10 = 12. y of vertex 2 is 1 x 2
    // = 2, as the matrix does not move y.
    EXPECT_EQ(positions[0], 10.0f);
    EXPECT_EQ(positions[3], 12.0f);
    EXPECT_EQ(positions[7], 2.0f);
    const float* normals = FloatsOf(*data, CMeshData::mBindNormalsBufferName);
    ASSERT_NE(normals, nullptr);
    // (0, 0, 3) scaled by 2 is (0, 0, 6) and has length 1 after normalising; the translation must
    // not reach the normals.
    EXPECT_FLOAT_EQ(normals[2], 1.0f);
    EXPECT_FLOAT_EQ(normals[7], 1.0f);
    EXPECT_EQ(FloatsOf(*data, CMeshData::mUvsBufferName)[5], 2.0f);
    // Every second weight is 0: rigid skinning with one index per vertex.
    ASSERT_NE(data->GetSkeletonData(), nullptr);
    EXPECT_EQ(data->GetVertexBuffer(CMeshData::mBoneWeightsBufferName), nullptr);
    // Only the first of the three file indices is kept per vertex, so entry 1 belongs to vertex 1
    // and comes from boneIndices[3].
    EXPECT_EQ(data->GetVertexBuffer(CMeshData::mBoneIndicesBufferName)->GetByteData()[1], 1);
    EXPECT_EQ(data->GetSkeletonData()->GetParent(1), 0);
    EXPECT_EQ(data->GetSkeletonData()->GetBoneName(1), CStringId(101u));
    // The box is taken after the model matrix was applied; from the raw positions the minimum
    // would be 0.
    EXPECT_EQ(data->GetBoundingBox().min.x, 10.0f);
    delete data;

    // A non-zero second weight gives smooth skinning.
    file.weights[4] = 0.5f;
    data = file.Load();
    ASSERT_NE(data, nullptr);
    ASSERT_NE(FloatsOf(*data, CMeshData::mBoneWeightsBufferName), nullptr);
    // Two weights are kept per vertex, so entry 3 is the second weight of vertex 1, read from
    // weights[4] in the file.
    EXPECT_EQ(FloatsOf(*data, CMeshData::mBoneWeightsBufferName)[3], 0.5f);
    delete data;

    // Without bones the streams are the plain ones; without model normals there are none.
    file.parents.clear();
    // A static setting shared by all tests. It is put back right after the load and before the
    // assertion, which could otherwise leave the test with normals switched off.
    CModelLoader::mAllowModelNormals = false;
    data = file.Load();
    CModelLoader::mAllowModelNormals = true;
    ASSERT_NE(data, nullptr);
    EXPECT_NE(data->GetVertexBuffer(CMeshData::mPositionsBufferName), nullptr);
    EXPECT_EQ(data->GetVertexBuffer(CMeshData::mNormalsBufferName), nullptr);
    EXPECT_EQ(data->GetSkeletonData(), nullptr);
    delete data;
}

TEST(ModelLoader, OlderLayoutRejectsBadReferences)
{
    COlderBuilder badIndex;
    // Each file breaks one reference: index 3 with three vertices, bone 2 with two bones, and bone
    // 0 with the later bone 1 as its parent.
    badIndex.indices = {0, 1, 3};
    COlderBuilder badBone;
    badBone.boneIndices[3] = 2;
    COlderBuilder badParent;
    badParent.parents = {1, -1};
    for (const COlderBuilder* file : {&badIndex, &badBone, &badParent})
    {
        EXPECT_EQ(file->Load(), nullptr);
    }
    Bytes truncated = COlderBuilder().Build();
    // The missing byte belongs to the last matrix of the last bone, so everything before it reads
    // correctly and the end must still be checked.
    truncated.pop_back();
    EXPECT_EQ(
        CModelLoader::LoadZVModelFromBuffer(truncated.data(), static_cast<unsigned int>(truncated.size())),
        nullptr);
    // Two bytes do not even hold the first 32-bit field, and a null pointer is refused although a
    // size of 10 is given.
    EXPECT_EQ(CModelLoader::LoadZVModelFromBuffer(truncated.data(), 2), nullptr);
    EXPECT_EQ(CModelLoader::LoadZVModelFromBuffer(nullptr, 10), nullptr);
}

TEST(ModelLoader, BoneAnimation)
{
    // 2 frames of 3 bones: 8 + 3 x (4 + 128) = 404 bytes; matrix f x bones + b holds bone b at frame f.
    Bytes file;
    Put32(file, 2);
    PutFloats(file, {30.9f});
    for (unsigned int b = 0; b < 3; ++b)
    {
        // The file goes bone by bone, each with its own matrix count and then all its frames,
        // while the loaded array goes frame by frame. Bone and frame are stored in the translation
        // so that a mix-up shows.
        Put32(file, 2);
        for (unsigned int f = 0; f < 2; ++f)
        {
            PutFloats(file, {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, static_cast<float>(b), static_cast<float>(f),
                             0, 1});
        }
    }
    ASSERT_EQ(file.size(), 404u);
    AnimationSystemInternal::CBoneAnimationData* animation =
        CModelLoader::LoadZVAnimationFromBuffer(file.data(), static_cast<unsigned int>(file.size()));
    ASSERT_NE(animation, nullptr);
    EXPECT_EQ(animation->GetFrameCount(), 2);
    EXPECT_EQ(animation->GetBoneCount(), 3);
    // The frame rate is cut to a whole number and not rounded, so 30.9 gives 30.
    EXPECT_EQ(animation->GetFramesPerSecond(), 30);
    ASSERT_EQ(animation->GetMatrices().GetSize(), 6);
    // Frame 1 of bone 1 is at 1 x 3 + 1 = 4.
    EXPECT_EQ(animation->GetMatrices()[4], Translation(1, 1, 0));
    EXPECT_EQ(animation->GetMatrix(1, 1), &animation->GetMatrices()[4]);
    delete animation;

    // A bone whose matrix count is not the frame count, no frames or no whole bone: no animation.
    Bytes wrongCount = file;
    // Byte 8 is the low byte of the first bone's matrix count, after 4 bytes of frame count and 4
    // of frame rate. Byte 0 below is the low byte of the frame count.
    wrongCount[8] = 3;
    Bytes noFrames = file;
    noFrames[0] = 0;
    // One bone of two frames takes 4 + 128 = 132 bytes, so 100 bytes after the header hold no
    // complete bone.
    Bytes short8(file.begin(), file.begin() + 8 + 100);
    for (const Bytes* bad : {&wrongCount, &noFrames, &short8})
    {
        EXPECT_EQ(
            CModelLoader::LoadZVAnimationFromBuffer(bad->data(), static_cast<unsigned int>(bad->size())),
            nullptr);
    }
}

TEST(ModelCache, SharesLoadedModelsUntilReleased)
{
    CZvmBuilder model;
    model.Triangle();
    const TestSupport::CTempFolder folder("model_cache");
    const std::string path = folder.Write("cache_model.zvm", model.bytes);
    CModelCache cache;
    SP<CMeshData> first = cache.LoadModel(path.c_str());
    ASSERT_TRUE(first);
    // The same pointer shows that the second request was answered from the cache and not by
    // loading the file again.
    EXPECT_EQ(cache.LoadModel(path.c_str()).Get(), first.Get());
    cache.Release();
    SP<CMeshData> again = cache.LoadModel(path.c_str());
    ASSERT_TRUE(again);
    // first still holds the old model, so its address cannot have been reused and different
    // pointers do mean a new load.
    EXPECT_NE(again.Get(), first.Get());
    EXPECT_EQ(first.GetReferenceCount(), 1); // the cache dropped its reference

    // Missing files are not cached, so a later request tries again.
    const std::string missing = folder.Path() + "cache_missing.zvm";
    // The name is appended to Path() without a separator, so Path() has to end with one. Otherwise
    // this would be a different file from the one written next, and the last load would fail.
    EXPECT_FALSE(cache.LoadModel(missing.c_str()));
    folder.Write("cache_missing.zvm", model.bytes);
    EXPECT_TRUE(cache.LoadModel(missing.c_str()));

    // The smallest valid animation: 1 frame, 24 frames per second and one bone with one matrix, 8
    // + 4 + 64 = 76 bytes.
    Bytes animation;
    Put32(animation, 1);
    PutFloats(animation, {24});
    Put32(animation, 1);
    PutIdentity4x4(animation);
    const std::string animationPath = folder.Write("cache_anim.bin", animation);
    SP<AnimationSystemInternal::CBoneAnimationData> loaded = cache.LoadAnimation(animationPath.c_str());
    ASSERT_TRUE(loaded);
    EXPECT_EQ(cache.LoadAnimation(animationPath.c_str()).Get(), loaded.Get());
}
