#include "core/CAtlases.h"
#include "core/CMesh.h"
#include "core/CMeshData.h"
#include "core/CModelCache.h"
#include "core/CModelLoader.h"
#include "core/CSpineAttachmentLoader.h"
#include "core/CSpineSkeleton.h"
#include "core/CSpineSkeletonData.h"
#include "core/CSpineUtilInternal.h"
#include "platform/spine/Spine.h"
#include "testsupport/CTempFolder.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

using AnimationSystemInternal::CSpineAnimationData;
using AnimationSystemInternal::CSpineSkeletonData;
using AnimationSystemInternal::CSpineUtilInternal;

namespace
{
// Two slots: a region on the root and a mesh of 5 vertices (10 coordinates, 12 triangle indices)
// on a bone 100 units to the right. The "red" skin replaces the region and adds a bounding box.
const char* const kSkeleton = R"({
  "bones": [ { "name": "root" }, { "name": "arm", "parent": "root", "x": 100 } ],
  "slots": [
    { "name": "body", "bone": "root", "attachment": "body", "color": "ff000080" },
    { "name": "hand", "bone": "arm", "attachment": "hand" }
  ],
  "skins": {
    "default": {
      "body": { "body": { "width": 40, "height": 20 } },
      "hand": { "hand": { "type": "mesh", "path": "arm",
                          "uvs": [0, 0, 1, 0, 1, 1, 0, 1, 0.5, 0.5],
                          "vertices": [0, 0, 10, 0, 10, 10, 0, 10, 5, 5],
                          "triangles": [0, 1, 4, 1, 2, 4, 2, 3, 4, 3, 0, 4] } }
    },
    "red": {
      "body": { "body": { "path": "body_red", "width": 40, "height": 20 },
                "hit": { "type": "boundingbox", "vertices": [0, 0, 1, 0, 1, 1] } }
    }
  },
  "animations": {
    "run": { "bones": { "arm": { "translate": [ { "time": 0, "x": 0 }, { "time": 2, "x": 20 } ] } } },
    "blink": { "slots": { "body": { "color": [ { "time": 0, "color": "ffffffff" }, { "time": 1, "color": "00000000" } ] } } },
    "swap": { "slots": { "body": { "attachment": [ { "time": 0, "name": null } ] } } }
  }
})";

// Records every image asked for; knows one sprite.
class CRecordingSprites : public ISpineSpriteSource
{
public:
    bool GetSpriteData(const char* imageName, SSpriteTemplateData& out) override
    {
        mAsked.push_back(imageName);
        if (mKnown.empty() || mKnown != imageName)
        {
            return false;
        }
        out = mSprite;
        return true;
    }

    std::vector<std::string> mAsked;
    std::string mKnown;
    SSpriteTemplateData mSprite;
};

SP<CSpineSkeletonData> LoadSkeleton(ISpineSpriteSource* sprites, const char* directory = "tex/anim")
{
    return SP<CSpineSkeletonData>(CModelLoader::LoadSpineSkeletonDataFromBuffer(
        kSkeleton, static_cast<unsigned int>(std::strlen(kSkeleton)), "model.json", directory, sprites));
}

const float* Floats(const CMeshData& data, const CStringId& name)
{
    return data.GetVertexBuffer(name)->GetFloatData();
}
} // namespace

TEST(SpineModel, SkeletonDataGivesTheMeshCapacities)
{
    CRecordingSprites sprites;
    SP<CSpineSkeletonData> data = LoadSkeleton(&sprites);
    ASSERT_TRUE(data);
    EXPECT_STREQ(data->GetPath().GetText(), "model.json");
    int vertices = 0;
    int indices = 0;
    data->CalculateMeshSize(vertices, indices);
    EXPECT_EQ(vertices, 9);
    EXPECT_EQ(indices, 18);
    ASSERT_EQ(data->GetAnimationsCount(), 3);
    EXPECT_STREQ(data->GetAnimationNameByIndex(0), "run");
    EXPECT_EQ(data->GetAnimationNameByIndex(3), nullptr);

    CMeshData* meshData = CSpineUtilInternal::CreateMeshDataFromSkeletonData(data);
    ASSERT_NE(meshData, nullptr);
    EXPECT_EQ(meshData->GetVertexCapacity(), 9);
    EXPECT_EQ(meshData->GetIndexCapacity(), 18);
    EXPECT_EQ(meshData->GetVertexBuffer(CMeshData::mPositionsBufferName)->GetNumComponents(), 2);
    EXPECT_NE(meshData->GetVertexBuffer(CMeshData::mUvsBufferName), nullptr);
    EXPECT_NE(meshData->GetVertexBuffer(CMeshData::mColorsBufferName), nullptr);
    EXPECT_EQ(meshData->GetSpineSkeletonData().Get(), data.Get());
    delete meshData;
    EXPECT_EQ(CSpineUtilInternal::CreateMeshDataFromSkeletonData(SP<CSpineSkeletonData>()), nullptr);
}

TEST(SpineModel, AttachmentPathsResolveToSpritesInTheTextureDirectory)
{
    CRecordingSprites sprites;
    ASSERT_TRUE(LoadSkeleton(&sprites));
    // Bounding boxes are never created, so their images are never asked for.
    EXPECT_EQ(sprites.mAsked,
              (std::vector<std::string>{"tex/anim/body.png", "tex/anim/arm.png", "tex/anim/body_red.png"}));

    char name[256];
    EXPECT_TRUE(SSpineAtlasAttachmentLoader::MakeImageName("tex/", "arm", name, sizeof(name)));
    EXPECT_STREQ(name, "tex/arm.png");
    EXPECT_TRUE(SSpineAtlasAttachmentLoader::MakeImageName("", "arm", name, sizeof(name)));
    EXPECT_STREQ(name, "arm.png");
    const std::string longPath(300, 'x');
    EXPECT_FALSE(SSpineAtlasAttachmentLoader::MakeImageName("tex", longPath.c_str(), name, sizeof(name)));
}

TEST(SpineModel, AtlasSpritesGiveRegionUVsAndOffsets)
{
    // A trimmed sprite of 10 x 20 inside an original extent of 14 x 24 at (2, 3).
    SSpriteTemplateData sprite;
    sprite.u0 = 0.25f;
    sprite.v0 = 0.5f;
    sprite.u1 = 0.5f;
    sprite.v1 = 0.75f;
    sprite.rectangle = SSpriteTemplateData::SRectangle(0, 0, 10, 20);
    sprite.originalRectangle = SSpriteTemplateData::SRectangle(2, 3, 16, 27);
    CAtlas* atlas = new CAtlas(4);
    atlas->AddSpriteTemplateDefinition(CStringId("tex/anim/arm.png"),
                                       CSpriteTemplateDefinition("atlas.png", sprite));
    sprite.rotated = true;
    atlas->AddSpriteTemplateDefinition(CStringId("tex/anim/turned.png"),
                                       CSpriteTemplateDefinition("atlas.png", sprite));
    CAtlases atlases;
    atlases.AddAtlas(atlas);
    CAtlasSpineSpriteSource source(atlases);
    SSpineAtlasAttachmentLoaderContext context;
    context.mSprites = &source;
    context.mImageDirectory = "tex/anim";
    spAttachmentLoader* loader = SSpineAtlasAttachmentLoader_create(&context);
    ASSERT_NE(loader, nullptr);
    spSkin skin("default");

    spAttachment* upright = loader->NewAttachment(skin, SP_ATTACHMENT_REGION, "a", "arm");
    ASSERT_NE(upright, nullptr);
    const spRegionAttachment& region = *static_cast<spRegionAttachment*>(upright);
    EXPECT_EQ(region.mRegionOffsetX, 2);
    EXPECT_EQ(region.mRegionOffsetY, 1); // oh - h - oy
    EXPECT_EQ(region.mRegionWidth, 10);
    EXPECT_EQ(region.mRegionHeight, 20);
    EXPECT_EQ(region.mRegionOriginalWidth, 14);
    EXPECT_EQ(region.mRegionOriginalHeight, 24);
    // Bottom-left corner of the upright image is (u0, v1), top-right (u1, v0).
    EXPECT_EQ(region.mUVs[0], 0.25f);
    EXPECT_EQ(region.mUVs[1], 0.75f);
    EXPECT_EQ(region.mUVs[4], 0.5f);
    EXPECT_EQ(region.mUVs[5], 0.5f);

    spAttachment* turned = loader->NewAttachment(skin, SP_ATTACHMENT_REGION, "b", "turned");
    ASSERT_NE(turned, nullptr);
    const spRegionAttachment& rotated = *static_cast<spRegionAttachment*>(turned);
    EXPECT_EQ(rotated.mRegionOffsetX, 3);
    EXPECT_EQ(rotated.mRegionOffsetY, 2); // ow - w - ox
    EXPECT_EQ(rotated.mRegionWidth, 20);
    EXPECT_EQ(rotated.mRegionHeight, 10);
    EXPECT_EQ(rotated.mRegionOriginalWidth, 24);
    EXPECT_EQ(rotated.mRegionOriginalHeight, 14);

    spAttachment* mesh = loader->NewAttachment(skin, SP_ATTACHMENT_MESH, "c", "turned");
    ASSERT_NE(mesh, nullptr);
    const spRegionUVs& uvs = static_cast<spMeshAttachment*>(mesh)->mRegion;
    EXPECT_TRUE(uvs.rotate);
    EXPECT_EQ(uvs.u, 0.5f); // handed over as (u1, v1, u0, v0)
    EXPECT_EQ(uvs.v2, 0.5f);
    EXPECT_EQ(loader->NewAttachment(skin, SP_ATTACHMENT_BOUNDING_BOX, "d", "arm"), nullptr);
    delete upright;
    delete turned;
    delete mesh;
    delete loader;
}

TEST(SpineModel, MeshDataFollowsTheSkeleton)
{
    CRecordingSprites sprites;
    SP<CSpineSkeletonData> data = LoadSkeleton(&sprites);
    ASSERT_TRUE(data);
    SP<CMeshData> meshData(CSpineUtilInternal::CreateMeshDataFromSkeletonData(data));
    CMesh mesh(meshData);
    CSpineSkeleton* skeleton = mesh.GetSpineSkeleton();
    ASSERT_NE(skeleton, nullptr);
    EXPECT_EQ(skeleton->GetModifiedComponents(), CSpineSkeleton::COMPONENT_ALL);
    mesh.UpdateSpineSkin();
    EXPECT_FALSE(skeleton->IsModified());
    EXPECT_EQ(meshData->GetVertexCount(), 9);
    EXPECT_EQ(meshData->GetIndexCount(), 18);

    // The region comes first in draw order; the mesh's indices are offset by its 4 vertices.
    const unsigned short* indices = meshData->GetIndices();
    EXPECT_EQ(std::vector<int>(indices, indices + 9), (std::vector<int>{0, 1, 2, 0, 2, 3, 4, 5, 8}));
    // The y axis points down: the mesh vertex (10, 10) on the arm lies at (110, -10).
    const float* positions = Floats(*meshData, CMeshData::mPositionsBufferName);
    EXPECT_FLOAT_EQ(positions[0], -20.0f);
    EXPECT_FLOAT_EQ(positions[1], 10.0f);
    EXPECT_FLOAT_EQ(positions[2 * 6], 110.0f);
    EXPECT_FLOAT_EQ(positions[2 * 6 + 1], -10.0f);
    EXPECT_FLOAT_EQ(meshData->GetBoundingBox().max.x, 110.0f);
    EXPECT_FLOAT_EQ(meshData->GetBoundingBox().min.y, -10.0f);
    const float* uvs = Floats(*meshData, CMeshData::mUvsBufferName);
    EXPECT_EQ(uvs[1], 1.0f);     // region bottom-left at v = 1 of the whole-texture placeholder
    EXPECT_EQ(uvs[2 * 8], 0.5f); // the mesh's centre vertex
    const float* colors = Floats(*meshData, CMeshData::mColorsBufferName);
    EXPECT_EQ(colors[1], 0.0f); // the body slot's colour is red at half alpha
    EXPECT_FLOAT_EQ(colors[3], 128.0f / 255.0f);
    EXPECT_EQ(colors[4 * 4 + 1], 1.0f);

    // An animation moves the mesh and marks only positions; the mesh follows on the next update.
    SP<CSpineAnimationData> run(CSpineUtilInternal::CreateSpineAnimationData(data, "run"));
    ASSERT_TRUE(run);
    EXPECT_FLOAT_EQ(run->GetLength(), 2.0f);
    EXPECT_EQ(run->GetChangedComponents(), CSpineSkeleton::COMPONENT_POSITIONS);
    run->Apply(skeleton, 0.0f, 1.0f, 1.0f);
    EXPECT_EQ(skeleton->GetModifiedComponents(), CSpineSkeleton::COMPONENT_POSITIONS);
    mesh.UpdateSpineSkin();
    EXPECT_FLOAT_EQ(positions[2 * 4], 110.0f);
    EXPECT_FLOAT_EQ(positions[0], -20.0f);
    // Half alpha mixes half way from the current pose.
    run->Apply(skeleton, 0.0f, 1.99f, 0.5f);
    mesh.UpdateSpineSkin();
    EXPECT_NEAR(positions[2 * 4], 114.95f, 1e-3f);

    SP<CSpineAnimationData> blink(CSpineUtilInternal::CreateSpineAnimationData(data, "blink"));
    SP<CSpineAnimationData> swap(CSpineUtilInternal::CreateSpineAnimationData(data, "swap"));
    ASSERT_TRUE(blink && swap);
    EXPECT_EQ(blink->GetChangedComponents(), CSpineSkeleton::COMPONENT_COLORS);
    EXPECT_EQ(swap->GetChangedComponents(), CSpineSkeleton::COMPONENT_ALL);
    EXPECT_FALSE(CSpineUtilInternal::CreateSpineAnimationData(data, "fly"));
    // Clearing the region's attachment leaves only the mesh in the counts in use.
    swap->Apply(skeleton, 0.0f, 0.0f, 1.0f);
    mesh.UpdateSpineSkin();
    EXPECT_EQ(meshData->GetVertexCount(), 5);
    EXPECT_EQ(meshData->GetIndexCount(), 12);
    EXPECT_EQ(indices[0], 0);

    // Back to the setup pose.
    mesh.SetBindPose();
    mesh.UpdateSpineSkin();
    EXPECT_EQ(meshData->GetVertexCount(), 9);
    EXPECT_FLOAT_EQ(positions[2 * 4], 100.0f);
}

TEST(SpineModel, SkinSwitching)
{
    CRecordingSprites sprites;
    SP<CSpineSkeletonData> data = LoadSkeleton(&sprites);
    ASSERT_TRUE(data);
    SP<CMeshData> meshData(CSpineUtilInternal::CreateMeshDataFromSkeletonData(data));
    CMesh mesh(meshData);
    CSpineSkeleton* skeleton = mesh.GetSpineSkeleton();
    ASSERT_NE(skeleton, nullptr);
    mesh.UpdateSpineSkin();

    const spSlot* body = skeleton->GetSkeleton()->FindSlot("body");
    ASSERT_NE(body->mAttachment, nullptr);
    EXPECT_STREQ(static_cast<const spRegionAttachment*>(body->mAttachment)->mPath.GetText(), "body");

    skeleton->SetSkinByName("red");
    mesh.UpdateSpineSkin();
    EXPECT_STREQ(skeleton->GetSkinName(), "red");
    EXPECT_STREQ(static_cast<const spRegionAttachment*>(body->mAttachment)->mPath.GetText(), "body_red");
    EXPECT_FALSE(skeleton->IsModified()); // the mesh was brought up to date
    // The hand has no attachment in the red skin and keeps the default one.
    EXPECT_NE(skeleton->GetSkeleton()->FindSlot("hand")->mAttachment, nullptr);

    // The current skin's name, or an unknown one, changes nothing and marks nothing.
    skeleton->SetSkinByName("red");
    skeleton->SetSkinByName("blue");
    EXPECT_FALSE(skeleton->IsModified());
    EXPECT_STREQ(skeleton->GetSkinName(), "red");
    skeleton->SetSkinByName("default");
    EXPECT_EQ(skeleton->GetModifiedComponents(), CSpineSkeleton::COMPONENT_ALL);
    EXPECT_STREQ(static_cast<const spRegionAttachment*>(body->mAttachment)->mPath.GetText(), "body");
}

TEST(SpineModel, AnimationIdsNameFileAndAnimation)
{
    EXPECT_EQ(CSpineUtilInternal::CreateSpineAnimationId("a.json", "run"), CStringId("a.json/run"));
    const std::string longName(2000, 'a');
    EXPECT_EQ(CSpineUtilInternal::CreateSpineAnimationId(longName.c_str(), "run"),
              CStringId(std::string(1023, 'a').c_str()));
}

TEST(SpineModel, CacheSharesSkeletonsPerTextureAndAnimations)
{
    const TestSupport::CTempFolder folder("spine_cache");
    const std::string path = folder.Write("spine_model.json", kSkeleton);
    CRecordingSprites sprites;
    CModelCache cache;
    EXPECT_FALSE(cache.LoadSpineAnimation(path.c_str(), "run")); // the model is not cached yet

    SP<CMeshData> first = cache.LoadSpineModel(path.c_str(), "tex/anim/atlas.png", &sprites);
    ASSERT_TRUE(first);
    EXPECT_EQ(sprites.mAsked[1], "tex/anim/arm.png");
    SP<CMeshData> second = cache.LoadSpineModel(path.c_str(), "tex/anim/atlas.png", &sprites);
    ASSERT_TRUE(second);
    EXPECT_NE(first.Get(), second.Get()); // each instance writes its own vertices
    EXPECT_EQ(first->GetSpineSkeletonData().Get(), second->GetSpineSkeletonData().Get());
    EXPECT_EQ(sprites.mAsked.size(), 3u); // read once
    EXPECT_FALSE(cache.LoadSpineModel(path.c_str(), "tex/other.png", &sprites));

    SP<CSpineAnimationData> run = cache.LoadSpineAnimation(path.c_str(), "run");
    ASSERT_TRUE(run);
    EXPECT_EQ(cache.LoadSpineAnimation(path.c_str(), "run").Get(), run.Get());
    EXPECT_FALSE(cache.LoadSpineAnimation(path.c_str(), "fly"));

    // The animation keeps its skeleton data alive after the cache and the meshes let go of it.
    cache.Release();
    first = SP<CMeshData>();
    second = SP<CMeshData>();
    EXPECT_FLOAT_EQ(run->GetLength(), 2.0f);

    // A file that does not parse is remembered as such for its texture.
    const std::string broken = folder.Write("spine_broken.json", "{\"bones\": [");
    EXPECT_FALSE(cache.LoadSpineModel(broken.c_str(), "atlas.png", &sprites));
    EXPECT_FALSE(cache.LoadSpineAnimation(broken.c_str(), "run"));
}
