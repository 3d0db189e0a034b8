/*
 * Switches a Spine skeleton between two skins and checks that the slot's region follows, whether
 * the switch goes through the mesh or through the scene object holding it. The JSON above is
 * loaded into skeleton data, mesh data is made from that, and the mesh supplies the skeleton all
 * checks read. The cases build on each other: each starts from the skin the previous one left, so
 * their order matters.
 */
#include "core/CMesh.h"
#include "core/CMeshData.h"
#include "core/CModelLoader.h"
#include "core/CSceneObject.h"
#include "core/CSpineAttachmentLoader.h"
#include "core/CSpineSkeleton.h"
#include "core/CSpineSkeletonData.h"
#include "core/CSpineUtil.h"
#include "platform/spine/Spine.h"

#include <gtest/gtest.h>

#include <cstring>

using AnimationSystemInternal::CSpineSkeletonData;
using AnimationSystemInternal::CSpineUtilInternal;

namespace
{
// One slot whose region the "red" skin replaces.
const char* const kSkeleton = R"({
  "bones": [ { "name": "root" } ],
  "slots": [ { "name": "body", "bone": "root", "attachment": "body" } ],
  "skins": {
    "default": { "body": { "body": { "width": 4, "height": 2 } } },
    "red": { "body": { "body": { "path": "body_red", "width": 4, "height": 2 } } }
  }
})";

// Knows no sprite: every region gets the whole texture.
class CNoSprites : public ISpineSpriteSource
{
public:
    bool GetSpriteData(const char*, SSpriteTemplateData&) override { return false; }
};

// Tells which skin is active, since only the region's path differs between them. The default
// region gives no path and reports its own name, "body"; the red one reports "body_red". The cast
// holds because the skeleton has only region attachments.
const char* BodyPath(const CSpineSkeleton& skeleton)
{
    const spSlot* body = skeleton.GetSkeleton()->FindSlot("body");
    return static_cast<const spRegionAttachment*>(body->mAttachment)->mPath.GetText();
}
} // namespace

TEST(SpineSkin, SwitchesThroughTheMeshOrTheSceneObject)
{
    CNoSprites sprites;
    SP<CSpineSkeletonData> data(CModelLoader::LoadSpineSkeletonDataFromBuffer(
        kSkeleton, static_cast<unsigned int>(std::strlen(kSkeleton)), "model.json", "tex", &sprites));
    ASSERT_TRUE(data);
    CMesh mesh(SP<CMeshData>(CSpineUtilInternal::CreateMeshDataFromSkeletonData(data)));
    CSpineSkeleton* skeleton = mesh.GetSpineSkeleton();
    ASSERT_NE(skeleton, nullptr);
    mesh.UpdateSpineSkin();
    EXPECT_STREQ(BodyPath(*skeleton), "body");

    CSceneObject node;
    node.SetMesh(&mesh);
    CSpineUtil::SetSpineSkin(&node, "red");
    EXPECT_STREQ(skeleton->GetSkinName(), "red");
    EXPECT_STREQ(BodyPath(*skeleton), "body_red");
    EXPECT_FALSE(skeleton->IsModified()); // the mesh was brought up to date

    CSpineUtil::SetSpineSkin(&mesh, "default");
    EXPECT_STREQ(BodyPath(*skeleton), "body");
    EXPECT_FALSE(skeleton->IsModified());

    // A null object, an object without a mesh and a mesh without a skeleton change nothing.
    node.SetMesh(nullptr);
    CSpineUtil::SetSpineSkin(&node, "red");
    CSpineUtil::SetSpineSkin(static_cast<CSceneObject*>(nullptr), "red");
    CSpineUtil::SetSpineSkin(static_cast<CMesh*>(nullptr), "red");
    CMesh plain(SP<CMeshData>(new CMeshData(4, 6, CMeshData::ERenderMode_Triangles)));
    CSpineUtil::SetSpineSkin(&plain, "red");
    // The name is still "default" from the last switch that had a target, so none of the four
    // "red" calls reached this skeleton.
    EXPECT_STREQ(skeleton->GetSkinName(), "default");
}
