/*
 * Checks bone transforms, rejection of bad skeleton data, skinning with deforms and animation
 * timelines against numbers worked out by hand. Each test builds a small JSON text around the
 * shared bone chain, reads it through SRead and, for valid data, creates a skeleton from the
 * result. World positions are read after UpdateWorldTransform, because that call turns the local
 * pose into world values. Animation tests then apply a time and compare the pose or the vertices.
 */
#include "platform/spine/Spine.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>

namespace
{
struct SRead
{
    // Declaration order matters: json takes the loader's address, and the constructor reads data
    // through json. Destruction runs backwards, so data goes first, while json and loader still
    // exist. Keeping json as a member also lets a test print GetError after a failed read.
    spDefaultAttachmentLoader loader;
    spSkeletonJson json{&loader};
    std::unique_ptr<spSkeletonData> data;

    explicit SRead(const std::string& text)
        : data(json.ReadSkeletonData(text.c_str(), static_cast<int>(text.size())))
    {
    }
};

struct SkeletonDeleter
{
    void operator()(spSkeleton* skeleton) const { delete skeleton; }
};
using SkeletonPtr = std::unique_ptr<spSkeleton, SkeletonDeleter>;

// A fragment without the outer braces, so that a test can append slots, skins or animations before
// closing the object. The order fixes the bone indices used below: root 0, arm 1, hand 2.
const char* const kBones = R"("bones": [ { "name": "root", "x": 5 },
                                   { "name": "arm", "parent": "root", "x": 10, "rotation": 90 },
                                   { "name": "hand", "parent": "arm", "x": 4 } ])";
} // namespace

TEST(SpineRuntime, BoneWorldTransformsFollowTheHierarchy)
{
    SRead read(std::string("{") + kBones + "}");
    ASSERT_NE(read.data, nullptr) << read.json.GetError();
    SkeletonPtr skeleton(spSkeleton::Create(*read.data));
    ASSERT_NE(skeleton, nullptr);
    skeleton->UpdateWorldTransform();
    // Index 2 is the hand. Its expected place is root 5 plus arm 10 along x, then the hand's
    // offset 4 turned by 90 degrees, giving (15, 4). The reference stays bound, so the checks
    // after the flip read the same bone.
    const spBone& hand = *skeleton->mBones[2];
    // The arm turns a quarter, so the hand's x offset points up.
    EXPECT_NEAR(hand.mWorldX, 15.0f, 1e-5f);
    EXPECT_NEAR(hand.mWorldY, 4.0f, 1e-5f);
    EXPECT_FLOAT_EQ(hand.mWorldRotation, 90.0f);

    // The flip shows in the bones after the next UpdateWorldTransform. It mirrors y and leaves x
    // alone: (15, 4) becomes (15, -4).
    skeleton->mFlipY = true;
    skeleton->UpdateWorldTransform();
    EXPECT_NEAR(hand.mWorldX, 15.0f, 1e-5f);
    EXPECT_NEAR(hand.mWorldY, -4.0f, 1e-5f);
}

TEST(SpineRuntime, ReadingRejectsInconsistentFiles)
{
    const std::string slot = R"(, "slots": [ { "name": "s", "bone": "hand", "attachment": "m" } ])";
    // Each entry breaks one rule. The triangle case has three vertices, so index 3 is one past the
    // last. The count case pairs six UV numbers with four vertex numbers. The skinned vertex lists
    // one influence, on bone 3, while the bones are 0 to 2. The draw order case shifts the sole
    // slot by 1, to a place that does not exist.
    const struct
    {
        // Printed when a check fails, since the loop reports the same source line for every case.
        const char* what;
        std::string text;
    } cases[] = {
        {"not JSON", "{\"bones\": ["},
        {"not an object", "[1, 2]"},
        {"parent after child", R"({"bones": [ { "name": "a", "parent": "b" }, { "name": "b" } ]})"},
        {"slot on a missing bone",
         R"({"bones": [ { "name": "a" } ], "slots": [ { "name": "s", "bone": "x" } ]})"},
        {"triangle past the vertices", std::string("{") + kBones + slot +
                                           R"(, "skins": { "default": { "s": { "m": { "type": "mesh",
             "uvs": [0, 0, 1, 0, 1, 1], "vertices": [0, 0, 1, 0, 1, 1], "triangles": [0, 1, 3] } } } } })"},
        {"vertex and UV counts differ", std::string("{") + kBones + slot +
                                            R"(, "skins": { "default": { "s": { "m": { "type": "mesh",
             "uvs": [0, 0, 1, 0, 1, 1], "vertices": [0, 0, 1, 0], "triangles": [0, 1, 2] } } } } })"},
        {"skinned bone out of range", std::string("{") + kBones + slot +
                                          R"(, "skins": { "default": { "s": { "m": { "type": "skinnedmesh",
             "uvs": [0, 0], "vertices": [1, 3, 0, 0, 1], "triangles": [] } } } } })"},
        {"unknown attachment type",
         std::string("{") + kBones + slot +
             R"(, "skins": { "default": { "s": { "m": { "type": "cloud" } } } } })"},
        {"animated bone missing",
         std::string("{") + kBones +
             R"(, "animations": { "a": { "bones": { "leg": { "rotate": [ { "time": 0 } ] } } } } })"},
        {"draw order offset out of range", std::string("{") + kBones + slot +
                                               R"(, "animations": { "a": { "drawOrder": [ { "time": 0,
             "offsets": [ { "slot": "s", "offset": 1 } ] } ] } } })"},
    };
    for (const auto& c : cases)
    {
        // A new reader for each case keeps an error text left by one case from satisfying the
        // check of the next.
        SRead read(c.text);
        EXPECT_EQ(read.data, nullptr) << c.what;
        EXPECT_STRNE(read.json.GetError(), "") << c.what;
    }
}

TEST(SpineRuntime, SkinnedMeshesAndDeformsWeighVerticesOverBones)
{
    // One vertex half on the root (at x 5) and half on the hand (at (15, 4)), each at local (0, 0);
    // a deform moves both influences by (2, 0) over one second.
    SRead read(std::string("{") + kBones +
               R"(, "slots": [ { "name": "s", "bone": "root", "attachment": "m" } ],
      "skins": { "default": { "s": { "m": { "type": "skinnedmesh", "uvs": [0.5, 0.5],
                 "vertices": [2, 0, 0, 0, 0.5, 2, 0, 0, 0.5], "triangles": [] } } } },
      "animations": { "bend": { "ffd": { "default": { "s": { "m": [ { "time": 0 },
                 { "time": 1, "vertices": [2, 0, 2, 0] } ] } } } } } })");
    ASSERT_NE(read.data, nullptr) << read.json.GetError();
    SkeletonPtr skeleton(spSkeleton::Create(*read.data));
    ASSERT_NE(skeleton, nullptr);
    skeleton->UpdateWorldTransform();
    // The slot's attachment is named in its setup data and found in the default skin, so it is set
    // without any SetSkin call here.
    const spSlot& slot = *skeleton->mSlots[0];
    ASSERT_NE(slot.mAttachment, nullptr);
    const spSkinnedMeshAttachment& mesh = *static_cast<const spSkinnedMeshAttachment*>(slot.mAttachment);
    // One vertex, so two floats: x and y.
    float vertex[2];
    mesh.ComputeWorldVertices(slot, vertex);
    // Half of root's (5, 0) plus half of the hand's (15, 4) is (10, 2).
    EXPECT_NEAR(vertex[0], 10.0f, 1e-5f);
    EXPECT_NEAR(vertex[1], 2.0f, 1e-5f);

    // Halfway: each influence moved by (1, 0) in its bone's space; the hand's x points up.
    read.data->FindAnimation("bend")->Apply(*skeleton, 0.0f, 0.5f, false);
    // The animation holds a deform track alone, so the bone transforms computed above still apply.
    // Root's influence is now at (6, 0) and the hand's at (15, 5), which average to (10.5, 2.5).
    mesh.ComputeWorldVertices(slot, vertex);
    EXPECT_NEAR(vertex[0], 10.5f, 1e-5f);
    EXPECT_NEAR(vertex[1], 2.5f, 1e-5f);
}

TEST(SpineRuntime, TimelinesInterpolateStepAndReorder)
{
    SRead read(std::string("{") + kBones +
               R"(, "slots": [ { "name": "a", "bone": "root" }, { "name": "b", "bone": "root" },
                                                 { "name": "c", "bone": "root" } ],
      "animations": { "go": {
        "bones": { "root": { "rotate": [ { "time": 0, "angle": 350, "curve": "stepped" }, { "time": 1, "angle": 10 },
                                         { "time": 2, "angle": 30 } ],
                             "translate": [ { "time": 0, "x": 0, "curve": [0, 1, 0, 1] }, { "time": 1, "x": 10 } ] } },
        "drawOrder": [ { "time": 1, "offsets": [ { "slot": "a", "offset": 2 } ] } ] } } })");
    ASSERT_NE(read.data, nullptr) << read.json.GetError();
    SkeletonPtr skeleton(spSkeleton::Create(*read.data));
    const spAnimation& go = *read.data->FindAnimation("go");
    // The duration comes from the latest key of all the tracks, here the rotate key at time 2;
    // translate and draw order end at 1.
    EXPECT_FLOAT_EQ(go.mDuration, 2.0f);
    spBone& root = *skeleton->mBones[0];

    go.Apply(*skeleton, 0.0f, 0.5f, false);
    EXPECT_FLOAT_EQ(root.mRotation, -10.0f); // stepped: the first key's 350 degrees, taken the short way
    // Translation adds to the setup x of 5. A linear track would give exactly 5 + 5 = 10 halfway,
    // so a larger value shows that the curve is used.
    EXPECT_GT(root.mX, 5.0f + 5.0f);         // the curve rises early
    EXPECT_LT(root.mX, 5.0f + 10.0f);
    // The first draw order key is at time 1; before it the slots keep their setup order.
    EXPECT_EQ(skeleton->mDrawOrder[0], skeleton->mSlots[0]);

    go.Apply(*skeleton, 0.0f, 1.5f, false);
    // Time 1.5 lies midway between the keys 10 and 30, and that stretch is not stepped. The
    // translate track has ended, so x holds its last key: 5 + 10 = 15.
    EXPECT_NEAR(root.mRotation, 20.0f, 1e-4f);
    EXPECT_FLOAT_EQ(root.mX, 15.0f);
    // Slot a moved two places back; b and c keep their order in front of it.
    EXPECT_EQ(skeleton->mDrawOrder[0], skeleton->mSlots[1]);
    EXPECT_EQ(skeleton->mDrawOrder[1], skeleton->mSlots[2]);
    EXPECT_EQ(skeleton->mDrawOrder[2], skeleton->mSlots[0]);

    // Looping wraps the time around the duration.
    go.Apply(*skeleton, 0.0f, 3.5f, true);
    // 3.5 wraps around the duration 2 to 1.5, hence the same angle as above.
    EXPECT_NEAR(root.mRotation, 20.0f, 1e-4f);
}
