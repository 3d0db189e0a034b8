/*
 * Drives the scene animation system end to end: clip text goes through the loader into named
 * clips, clips are bound to nodes as instances, and the results are read back from transforms,
 * material colours, child visibility, events and bone poses. Update moves clocks and fades, fires
 * events and drops instances of dead nodes, while Apply writes the current pose to a node and
 * those below it, so tests that need a later time call Update first. Each test builds its own
 * system, and the clips, instances and listeners it registers live there. Expected numbers are
 * worked out by hand from the keys in the clip text.
 */
#include "core/CBoneAnimationData.h"
#include "core/CLogCapture.h"
#include "core/CMaterial.h"
#include "core/CRand.h"
#include "core/CMesh.h"
#include "core/CMeshData.h"
#include "core/CSceneObject.h"
#include "core/CSceneObjectAnimation.h"
#include "core/CSceneObjectAnimationData.h"
#include "core/CSceneObjectAnimationSystem.h"
#include "core/CSceneObjectAnimationSystemLoader.h"
#include "core/CSceneObjectAnimations.h"
#include "core/CSkeleton.h"
#include "core/CXml.h"
#include "core/CXmlDocument.h"
#include "core/CXmlNode.h"
#include "core/ISceneObjectAnimationEventListener.h"
#include "core/SceneObjectAnimationParser.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cmath>
#include <string>
#include <vector>

namespace
{
// Hands the loader a pointer and an explicit length, so the same path serves whole, cut-off and
// empty texts. The result is the loader's own verdict, which tests assert in both directions.
bool LoadText(CSceneObjectAnimationSystem& system, const std::string& text)
{
    return CSceneObjectAnimationSystemLoader::LoadAnimationFile(
        system, SMemoryChunk(text.data(), static_cast<unsigned int>(text.size())), "test.xml");
}

// Compares with a tolerance because channels come from integer values divided by 255, so fractions
// such as 51 / 255 are not exact in floating point.
void ExpectColor(const CColorf& got, const CColorf& expected)
{
    EXPECT_NEAR(got.r, expected.r, 1e-5f);
    EXPECT_NEAR(got.g, expected.g, 1e-5f);
    EXPECT_NEAR(got.b, expected.b, 1e-5f);
    EXPECT_NEAR(got.a, expected.a, 1e-5f);
}

// Records the events it receives and answers as told.
class CListener : public ISceneObjectAnimationEventListener
{
public:
    // The flag becomes the answer to each event: true lets the event go on to listeners higher up
    // the tree, false ends the walk at this one.
    explicit CListener(bool passOn) : mPassOn(passOn) {}
    bool OnAnimationEvent(const SAnimationEvent& event) override
    {
        mEvents.push_back(event.mEvent->GetName());
        // Keeps the node the event came from, which can lie below the node this listener was
        // registered on.
        mNodes.push_back(event.mSceneObject);
        return mPassOn;
    }
    bool mPassOn;
    std::vector<CStringId> mEvents;
    std::vector<CSceneObject*> mNodes;
};
} // namespace

TEST(SceneObjectAnimationData, KeysAtOneTimeKeepTheFirstTweenAndTracksInterpolate)
{
    CSceneObjectAnimationData clip;
    // A track with no keys yields the zero vector, and a track with one key holds that key's value
    // both before and after its time.
    EXPECT_EQ(clip.mTranslation.GetValue(3.0f), Math::CVector3f(0, 0, 0));
    clip.mTranslation.AddKeyFrame(1.0f, Math::CVector3f(5, 0, 0));
    EXPECT_EQ(clip.mTranslation.GetValue(-1.0f), Math::CVector3f(5, 0, 0));
    EXPECT_EQ(clip.mTranslation.GetValue(9.0f), Math::CVector3f(5, 0, 0));

    // Added after the key at 1 yet expected at index 0, so keys are held in time order and not in
    // the order of insertion.
    clip.mTranslation.AddKeyFrame(0.0f, Math::CVector3f(0, 0, 0), &CTweenFunctions::Quad, CTween::EaseIn);
    // A second key at a time already taken replaces the value but adds no key and leaves the
    // earlier tween and ease mode. That is why the key at 0 ends as value 1 with Quad and EaseIn,
    // and its Linear and EaseOut are dropped.
    clip.mTranslation.AddKeyFrame(0.0f, Math::CVector3f(1, 0, 0), &CTweenFunctions::Linear, CTween::EaseOut);
    ASSERT_EQ(clip.mTranslation.GetNumKeys(), 2);
    EXPECT_EQ(clip.mTranslation.GetKey(0).mValue, Math::CVector3f(1, 0, 0));
    EXPECT_EQ(clip.mTranslation.GetKey(0).mTween, &CTweenFunctions::Quad);
    EXPECT_EQ(clip.mTranslation.GetKey(0).mEaseMode, CTween::EaseIn);
    // Quad ease-in at half-way: 1 + 4 x 0.25.
    EXPECT_FLOAT_EQ(clip.mTranslation.GetValue(0.5f).x, 2.0f);
    EXPECT_FLOAT_EQ(clip.GetLength(), 1.0f);
}

TEST(SceneObjectAnimationSystemLoader, ReadsClipsAndIgnoresBadSpeeds)
{
    CSceneObjectAnimationSystem system(16);
    // Speed is folded into the key times at load: with speed 2, a key written at 4 lands at 2, the
    // Rotation key at 1 and the event at 1.5. The clip's length is the latest of these, hence 2.
    ASSERT_TRUE(LoadText(system, R"(<Animations>
      <Animation name="move" speed="2" colorBlendMode="add" recursiveForMaterialColors="true">
        <Translation time="0" xyz="0"/><Translation time="4" x="8" tween="cubic" easeMode="easeOut"/>
        <Rotation time="2" z="90"/>
        <Color time="1" r="0" a="51"/><VertexColor time="1" buffer="Colors2" g="0"/>
        <Frame time="1" object="b"/>
        <Event time="3"><Parameter name="p">value</Parameter><Parameter>skipped</Parameter></Event>
      </Animation>
      <Animation name="zero" speed="0"><Scale time="2"/></Animation>
      <Animation name="negative" speed="-1"><Scale time="2"/></Animation>
      <Animation name="huge" speed="1e999"><Scale time="2"/></Animation>
    </Animations>)"));
    const CSceneObjectAnimationData* move = system.GetAnimationData(CStringId("move"));
    ASSERT_NE(move, nullptr);
    EXPECT_FLOAT_EQ(move->GetLength(), 2.0f);
    EXPECT_FALSE(move->mColorBlendModeMultiply);
    EXPECT_TRUE(move->mRecursiveForMaterialColors);
    // A key without a tween attribute gets Linear.
    EXPECT_EQ(move->mTranslation.GetKey(0).mTween, &CTweenFunctions::Linear);
    EXPECT_EQ(move->mTranslation.GetKey(0).mTime, 0.0f);
    EXPECT_EQ(move->mTranslation.GetKey(1).mTween, &CTweenFunctions::Cubic);
    EXPECT_EQ(move->mTranslation.GetKey(1).mEaseMode, CTween::EaseOut);
    // The key written at 1 sits at 0.5 after the speed is applied. Channels left out default to
    // full, so only r = 0 and a = 51 / 255 = 0.2 differ from white.
    ExpectColor(move->GetMaterialColor(0.5f), CColorf(0, 1, 1, 0.2f));
    // The buffer attribute sends the key to the second vertex colour track, and the first one
    // stays empty.
    EXPECT_FALSE(move->HasVertexColorData());
    ExpectColor(move->GetVertexColor2(0.5f), CColorf(1, 0, 1, 1));
    ASSERT_EQ(move->mEvents.GetNumKeys(), 1);
    const CSceneObjectAnimationData::CEventData& event = move->mEvents.GetKey(0).mValue;
    // An event without a name is called "action". Its parameter without a name is dropped, which
    // leaves a count of one.
    EXPECT_EQ(event.GetName(), CStringId("action"));
    EXPECT_STREQ(event.GetParameter(CStringId("p")), "value");
    EXPECT_EQ(event.GetNumParameters(), 1);
    // Zero, negative and overflowing speeds are replaced by 1, so the key at 2 stays at 2.
    // Dividing by them as written would give infinite, negative or collapsed times.
    for (const char* name : {"zero", "negative", "huge"})
    {
        EXPECT_FLOAT_EQ(system.GetAnimationData(CStringId(name))->GetLength(), 2.0f) << name;
    }

    // Reloading refills the clip in place; another root is refused.
    const CSceneObjectAnimationData* before = move;
    ASSERT_TRUE(
        LoadText(system, R"(<Animations><Animation name="move"><Scale time="5"/></Animation></Animations>)"));
    // The address has to survive a reload because instances hold plain pointers to their clip.
    EXPECT_EQ(system.GetAnimationData(CStringId("move")), before);
    EXPECT_FLOAT_EQ(before->GetLength(), 5.0f);
    // The first load set this clip to add mode. The second text leaves the attribute out, and the
    // clip returns to the default, so settings do not carry over between loads.
    EXPECT_TRUE(before->mColorBlendModeMultiply);
    EXPECT_FALSE(LoadText(system, "<Other/>"));
    // Here the text ends before the root is closed, which fails the load, unlike the damage after
    // a closed root below.
    EXPECT_FALSE(LoadText(system, "<Animations><Animation>"));
    // Damaged bytes after a root that closed properly leave its clips readable.
    ASSERT_TRUE(LoadText(
        system, R"(<Animations><Animation name="tail"><Scale time="3"/></Animation></Animations></b)"));
    EXPECT_FLOAT_EQ(system.GetAnimationData(CStringId("tail"))->GetLength(), 3.0f);
    EXPECT_FALSE(LoadText(system, ""));
}

TEST(SceneObjectAnimationSystem, TransformationsStartFromTheBasePoseAndFlipbooksSwitchChildren)
{
    CSceneObjectAnimationSystem system(16);
    ASSERT_TRUE(LoadText(system, R"(<Animations><Animation name="clip">
        <Translation time="0"/><Translation time="1" x="10"/>
        <Scale time="0"/><Scale time="1" xyz="3"/>
        <Frame time="0" object="a"/><Frame time="0.5" object="b"/>
      </Animation></Animations>)"));
    CSceneObject node;
    node.GetOwnTransformation().SetTranslation(Math::CVector3f(100, 0, 0));
    CSceneObject a(&node), b(&node), always(&node);
    a.SetName(CStringId("a"));
    b.SetName(CStringId("b"));
    always.SetVisibility(CSceneObject::EVisibility_Always);
    CSceneObjectAnimation* animation =
        system.AddAnimationToObject(&node, CStringId("play"), CStringId("clip"));
    ASSERT_NE(animation, nullptr);
    animation->SetWeight(0.5f);
    animation->Start();
    system.Update(0.75f);
    for (int pass = 0; pass < 2; ++pass)
    {
        // Applying twice gives the same pose: every pass starts from the base.
        system.Apply(&node);
        // At 0.75 the translation key pair gives 7.5. Half weight adds 3.75 to the base of 100, so
        // the clip's translation is an offset from the base and not a replacement.
        EXPECT_FLOAT_EQ(node.GetOwnTransformation().GetTranslation().x, 100.0f + 0.5f * 7.5f);
        // The scale track runs from the default 1 to 3 and reads 2.5 at 0.75. The weight blends it
        // with the base scale of 1: 0.5 x 1 + 0.5 x 2.5 = 1.75.
        EXPECT_FLOAT_EQ(node.GetOwnTransformation().GetScale().x, 0.5f + 0.5f * 2.5f);
    }
    // Frame keys do not interpolate: at 0.75 the latest key passed is the one at 0.5, which names
    // b. The other child is hidden, b falls back to inheriting, and a child set to Always is not
    // touched by the switch.
    EXPECT_EQ(a.GetVisibility(), CSceneObject::EVisibility_Never);
    EXPECT_EQ(b.GetVisibility(), CSceneObject::EVisibility_Inherit);
    EXPECT_EQ(always.GetVisibility(), CSceneObject::EVisibility_Always);

    // "startTime" beyond the clip starts at its end.
    CSceneObject late;
    CSceneObjectAnimation* lateAnimation =
        system.AddAnimationToObject(&late, CStringId("late"), CStringId("clip"));
    const std::string attributes = R"(<Animation startTime="7" loopCount="-5" speed="-2" play="true"/>)";
    Xml::CXmlDocument document;
    ASSERT_TRUE(Xml::CXml::Parse(document, attributes.data(), static_cast<unsigned int>(attributes.size())));
    // Out-of-range attributes are clamped instead of rejected: start time 7 becomes the clip
    // length 1, loop count -5 becomes -1 and speed -2 becomes 0.
    SceneObjectAnimationParser::ParseAndValidateAnimationParameters(Xml::CXmlNode(document), *lateAnimation);
    EXPECT_FLOAT_EQ(lateAnimation->GetAnimation().GetTime(), 1.0f);
    EXPECT_EQ(lateAnimation->GetAnimation().GetLoopCount(), -1);
    EXPECT_EQ(lateAnimation->GetAnimation().GetSpeed(), 0.0f);
}

TEST(SceneObjectAnimationSystem, ColoursMultiplyAddAndReachChildrenWhenRecursive)
{
    CSceneObjectAnimationSystem system(16);
    ASSERT_TRUE(LoadText(system, R"(<Animations>
      <Animation name="multiply"><Color time="0" r="127.5" g="127.5" b="127.5"/></Animation>
      <Animation name="add" colorBlendMode="add" recursiveForMaterialColors="true">
        <Color time="0" r="51" g="102" b="0" a="0"/></Animation>
      <Animation name="alpha" alphaOnlyForMaterialColors="true"><Color time="0" r="0" g="0" b="0" a="0"/></Animation>
    </Animations>)"));
    // The 0..255 values are integers: 127.5 reads as 127.
    const float half = 127.0f / 255.0f;
    // Gives each node a material that starts at 0.3 in all channels, so a result shows whether the
    // clip replaced a channel or left it. The clip's name doubles as the instance's name.
    const auto nodeWith = [&](CSceneObject& node, CMaterial& material, const char* clip)
    {
        material.mColor = CColorf(0.3f, 0.3f, 0.3f, 0.3f);
        node.AddMaterial(&material);
        system.AddAnimationToObject(&node, CStringId(clip), CStringId(clip))->Start();
    };
    CSceneObject root;
    CSceneObject multiplied(&root), added(&root), alpha(&root);
    CMaterial m1, m2, m3, childMaterial, untouchedMaterial;
    nodeWith(multiplied, m1, "multiply");
    nodeWith(added, m2, "add");
    nodeWith(alpha, m3, "alpha");
    CSceneObject child(&added), untouched(&multiplied);
    child.AddMaterial(&childMaterial);
    untouchedMaterial.mColor = CColorf(0.3f, 0.3f, 0.3f, 0.3f);
    untouched.AddMaterial(&untouchedMaterial);
    // No Update comes first, so the clocks are still at 0, where each clip has its only key. One
    // call on the root reaches the animated nodes below it, though the root has no instance
    // itself.
    system.Apply(&root);

    // The result is the key's colour alone. The material's earlier 0.3 is not a factor, or the
    // channels would be near 0.15; a missing alpha counts as 1.
    ExpectColor(m1.mColor, CColorf(half, half, half, 1.0f));
    // Add mode: white plus both accumulators' shares of the key.
    ExpectColor(m2.mColor, CColorf(1.0f + 2 * 0.2f, 1.0f + 2 * 0.4f, 1.0f, 1.0f));
    // A recursive clip hands its mapping on to both parts of the child's transform.
    ExpectColor(childMaterial.mColor, CColorf(1.4f, 1.8f, 1.0f, 1.0f));
    // Alpha only: the colour keeps its channels.
    ExpectColor(m3.mColor, CColorf(0.3f, 0.3f, 0.3f, 0.0f));
    // Not recursive: the child of the multiplied node is left alone.
    ExpectColor(untouchedMaterial.mColor, CColorf(0.3f, 0.3f, 0.3f, 0.3f));
}

TEST(SceneObjectAnimations, PlayWithAFadeCrossFadesOnlyTheLayer)
{
    CSceneObjectAnimationSystem system(16);
    ASSERT_TRUE(
        LoadText(system, R"(<Animations><Animation name="c"><Scale time="10"/></Animation></Animations>)"));
    CSceneObject node;
    CSceneObjectAnimation* old = system.AddAnimationToObject(&node, CStringId("old"), CStringId("c"));
    CSceneObjectAnimation* next = system.AddAnimationToObject(&node, CStringId("next"), CStringId("c"));
    CSceneObjectAnimation* other = system.AddAnimationToObject(&node, CStringId("other"), CStringId("c"));
    old->SetLayer(1);
    next->SetLayer(1);
    other->SetLayer(2);
    old->Start();
    other->Start();
    CSceneObjectAnimations* animations = node.GetComponent<CSceneObjectAnimations>();
    // The second argument is a duration in seconds: over 0.5 s the fades move at 2 per second, so
    // 0.25 s leaves both at 0.5. Only instances on layer 1 take part, and the one on layer 2 keeps
    // its full fade.
    animations->Play(CStringId("next"), 0.5f);
    system.Update(0.25f);
    EXPECT_FLOAT_EQ(old->GetFade(), 0.5f);
    EXPECT_FLOAT_EQ(next->GetFade(), 0.5f);
    EXPECT_FLOAT_EQ(other->GetFade(), 1.0f);
    // This step would carry the fades to -0.1 and 1.1. They are clamped to 0 and 1, and the one
    // that ran out is also stopped.
    system.Update(0.3f);
    EXPECT_EQ(old->GetFade(), 0.0f);
    EXPECT_TRUE(old->GetAnimation().IsStopped());
    EXPECT_EQ(next->GetFade(), 1.0f);
    EXPECT_TRUE(CSceneObjectAnimations::IsPlaying(&node, CStringId("next")));
    EXPECT_TRUE(CSceneObjectAnimations::IsPlaying(&node, CStringId("other")));

    // Without a fade the layer's other instances stop at once; pausing holds the clock.
    animations->Play(CStringId("old"), 0.0f);
    EXPECT_TRUE(next->GetAnimation().IsStopped());
    EXPECT_EQ(next->GetFade(), 0.0f);
    system.Update(1.0f);
    animations->Pause(CStringId("old"));
    system.Update(1.0f);
    EXPECT_FLOAT_EQ(old->GetAnimation().GetTime(), 1.0f);
    EXPECT_FALSE(CSceneObjectAnimations::IsPlaying(&node, CStringId("old")));
    // Playing a paused instance resumes it at 1 instead of rewinding, so another second brings it
    // to 2.
    animations->Play(CStringId("old"), 0.0f);
    system.Update(1.0f);
    EXPECT_FLOAT_EQ(old->GetAnimation().GetTime(), 2.0f);

    // Fading a subtree out at a rate per second.
    CSceneObjectAnimations::StopAllForChildren(&node, 2.0f);
    system.Update(0.25f);
    EXPECT_FLOAT_EQ(old->GetFade(), 0.5f);
    // A fade that reaches 0 exactly still plays; the update that takes it below 0 stops the clock.
    system.Update(0.25f);
    EXPECT_EQ(old->GetFade(), 0.0f);
    EXPECT_TRUE(CSceneObjectAnimations::IsPlaying(&node, CStringId("old")));
    system.Update(0.25f);
    EXPECT_EQ(old->GetFade(), 0.0f);
    EXPECT_EQ(old->GetFadeSpeed(), 0.0f);
    EXPECT_TRUE(old->GetAnimation().IsStopped());
    EXPECT_EQ(old->GetAnimation().GetTime(), 0.0f);
}

TEST(SceneObjectAnimationSystem, EventsAtTheEndsFireAndWalkUpToTheListeners)
{
    CSceneObjectAnimationSystem system(16);
    ASSERT_TRUE(LoadText(system, R"(<Animations><Animation name="c">
        <Event time="0" name="start"/><Event time="0.5" name="middle"/><Event time="1" name="end"/>
      </Animation></Animations>)"));
    CSceneObject grandparent;
    CSceneObject parent(&grandparent);
    CSceneObject node(&parent);
    CListener atGrandparent(true), atParent(false), atNode(true);
    system.AddAnimationListener(&atGrandparent, &grandparent);
    system.AddAnimationListener(&atParent, &parent);
    system.AddAnimationListener(&atNode, &node);
    CListener ignored(true);
    // A node keeps its first listener: a second one registered on the same node has no effect and
    // receives no events.
    system.AddAnimationListener(&ignored, &node);

    CSceneObjectAnimation* forward = system.AddAnimationToObject(&node, CStringId("f"), CStringId("c"));
    // With a loop count of 0 the clip plays once and holds at its end. The second step would reach
    // 1.2, so the clock stops at 1, "end" fires and "start" does not fire again.
    forward->GetAnimation().SetLoopCount(0);
    forward->Start();
    system.Update(0.6f);
    system.Update(0.6f);
    // The node's listener passes on, the parent's stops the walk before the grandparent.
    const std::vector<CStringId> all{CStringId("start"), CStringId("middle"), CStringId("end")};
    EXPECT_EQ(atNode.mEvents, all);
    EXPECT_EQ(atParent.mEvents, all);
    EXPECT_TRUE(atGrandparent.mEvents.empty());
    EXPECT_TRUE(ignored.mEvents.empty());
    EXPECT_EQ(atParent.mNodes[0], &node);

    // In reverse the event at 0 fires when the clock reaches 0; one sweep reports in key order.
    atNode.mEvents.clear();
    // The forward instance has already finished, so the events recorded from here on come from the
    // reversed one alone.
    CSceneObjectAnimation* backward = system.AddAnimationToObject(&node, CStringId("b"), CStringId("c"));
    backward->GetAnimation().SetReverse(true);
    backward->GetAnimation().SetLoopCount(0);
    backward->Start();
    system.Update(0.4f);
    // The first step went from 1 to 0.6 and fired "end". This one sweeps from 0.6 down to 0 and
    // crosses "middle" before "start", yet they are reported as "start", "middle".
    system.Update(0.7f);
    EXPECT_EQ(atNode.mEvents,
              (std::vector<CStringId>{CStringId("end"), CStringId("start"), CStringId("middle")}));

    // A removed listener hears nothing; the parent's now lets events through.
    system.RemoveAnimationListener(&atParent);
    atGrandparent.mEvents.clear();
    // Stop rewinds the finished clock, so that Start passes time 0 again and "start" fires a
    // second time.
    forward->Stop();
    forward->Start();
    system.Update(0.1f);
    EXPECT_EQ(atGrandparent.mEvents, std::vector<CStringId>{CStringId("start")});
}

TEST(SceneObjectAnimationSystem, InstancesOfDestroyedNodesAreCleanedUp)
{
    CSceneObjectAnimationSystem system(16);
    ASSERT_TRUE(
        LoadText(system, R"(<Animations><Animation name="c"><Event time="0.5"/></Animation></Animations>)"));
    CSceneObject* node = new CSceneObject();
    system.AddAnimationToObject(node, CStringId("a"), CStringId("c"))->Start();
    // This overload takes the clip itself instead of looking one up by name, so the cleanup below
    // covers both kinds of instance.
    system.AddAnimationToObject(node, CStringId("own"), new CSceneObjectAnimationData())->Start();
    CSceneObject survivor;
    CSceneObjectAnimation* kept = system.AddAnimationToObject(&survivor, CStringId("k"), CStringId("c"));
    kept->Start();
    EXPECT_EQ(system.GetAnimations().GetSize(), 3);
    delete node;
    // Update also performs the cleanup, so both instances of the deleted node are gone after one
    // call, while the survivor's stays at the same address.
    system.Update(0.6f);
    ASSERT_EQ(system.GetAnimations().GetSize(), 1);
    EXPECT_EQ(system.GetAnimations()[0], kept);
    // Cleanups that find nothing new, then a later death: its instance goes at the next one.
    system.Update(0.1f);
    CSceneObject* late = new CSceneObject();
    // Never started, yet it stays through the next Update: what decides removal is whether the
    // node is alive, not whether the instance is playing.
    system.AddAnimationToObject(late, CStringId("l"), CStringId("c"));
    system.Update(0.1f);
    EXPECT_EQ(system.GetAnimations().GetSize(), 2);
    delete late;
    system.PerformCleanup();
    ASSERT_EQ(system.GetAnimations().GetSize(), 1);
    EXPECT_EQ(system.GetAnimations()[0], kept);

    // Clips deleted under running instances leave them without a clip, not with a dangling one.
    system.ClearOfflineData();
    EXPECT_EQ(kept->GetAnimationData(), nullptr);
    // Both calls must cope with an instance that is still registered but has no clip.
    system.Update(0.6f);
    system.Apply(&survivor);
    EXPECT_EQ(system.AddAnimationToObject(nullptr, CStringId("x"), CStringId("c")), nullptr);
}

TEST(SceneObjectAnimations, BoneInstancesBlendTheirFramesByWeight)
{
    // One bone; frame f of the clip moves it 10 x f along x, one frame per second.
    SP<CMeshData> data(new CMeshData(3, 3, CMeshData::ERenderMode_Triangles, {.mPositionComponents = 3}));
    ASSERT_NE(data->CreateSkeleton(1, 1), nullptr);
    CMesh mesh(data);
    ASSERT_NE(mesh.GetSkeleton(), nullptr);
    SP<AnimationSystemInternal::CBoneAnimationData> bones(
        new AnimationSystemInternal::CBoneAnimationData(3, 1, 1));
    for (int frame = 0; frame < 3; ++frame)
    {
        // With a single bone there is one matrix per frame, so the frame number indexes the array
        // directly. Element 12 is the translation along x.
        bones->GetMatrices()[frame][12] = 10.0f * static_cast<float>(frame);
    }
    CSceneObjectAnimationSystem system(16);
    CSceneObjectAnimationData* clip = system.GetOrAddAnimationData(CStringId("walk"));
    clip->mBoneAnimation = bones;

    CSceneObject node;
    node.SetMesh(&mesh);
    const auto add = [&](const char* name, bool interpolate, float weight)
    {
        CSceneObjectAnimation* animation =
            new CSceneObjectAnimation(CStringId(name), CStringId(), "", clip, interpolate);
        // The instance is built by hand because the interpolation flag is set in its constructor.
        // It is registered with the system before it is started.
        system.AddAnimationToObject(&node, animation);
        animation->SetWeight(weight);
        animation->Start();
        return animation;
    };
    CSceneObjectAnimation* smooth = add("smooth", true, 1.0f);
    EXPECT_TRUE(smooth->IsBoneAnimation());
    // Three frames at one per second span two intervals, so the length is 2 and not 3.
    EXPECT_FLOAT_EQ(smooth->GetAnimation().GetLength(), 2.0f);
    EXPECT_EQ(smooth->GetNumFrames(), 3);
    // Adding an instance gives the node its animations component, and the same component serves as
    // the node's source of bone poses.
    ASSERT_EQ(node.GetBoneAnimation(), node.GetComponent<CSceneObjectAnimations>());

    // The order matters: Apply works on the node's instances, UpdateBones then writes the blended
    // result into the mesh's skeleton, and only after that is the pose read.
    const auto boneX = [&]()
    {
        system.Apply(&node);
        node.GetBoneAnimation()->UpdateBones(&mesh);
        return mesh.GetSkeleton()->GetPose()[0][12];
    };
    system.Update(0.75f);
    EXPECT_NEAR(boneX(), 7.5f, 1e-4f);
    // Without interpolation the nearer frame is taken; weights share the pose.
    add("stepped", false, 3.0f)->SetTime(0.75f);
    EXPECT_NEAR(boneX(), 0.25f * 7.5f + 0.75f * 10.0f, 1e-4f);
    // No weight left: the bind pose.
    for (CSceneObjectAnimation* animation : system.GetAnimations())
    {
        // A stopped instance adds nothing to the blend, even though its weight is still set.
        animation->Stop();
    }
    EXPECT_NEAR(boneX(), 0.0f, 1e-6f);
}

// Clips started between the game's draws leave them alone: a clip without random offsets draws
// nothing, and one with them draws from the effects' generator.
TEST(SceneObjectAnimations, ClipsStartedBetweenTheGamesDrawsLeaveTheDealAlone)
{
    CSceneObjectAnimationSystem system(16);
    ASSERT_TRUE(
        LoadText(system, R"(<Animations><Animation name="c"><Scale time="10"/></Animation></Animations>)"));
    CSceneObject node;
    CSceneObjectAnimation* plain = system.AddAnimationToObject(&node, CStringId("plain"), CStringId("c"));
    CSceneObjectAnimation* offset = system.AddAnimationToObject(&node, CStringId("offset"), CStringId("c"));
    offset->SetStartTimeRandomOffset(4.0f);
    offset->SetLayer(2);

    std::srand(77);
    const int first = std::rand();
    const int second = std::rand();
    // Seeded alike, the game's generator must give the same sequence as the library's, so the two
    // numbers drawn above predict its next results.
    CRand::Seed(77);
    EXPECT_EQ(CRand::Rand(), first);
    plain->Start();
    offset->Start();
    // If either Start had drawn from this generator, the second number would already be used up
    // and a later one would appear here.
    EXPECT_EQ(CRand::Rand(), second);
    EXPECT_EQ(plain->GetAnimation().GetTime(), 0.0f);
    // The offset is random, so only its range is checked: from 0 up to but not including 4.
    EXPECT_GE(offset->GetAnimation().GetTime(), 0.0f);
    EXPECT_LT(offset->GetAnimation().GetTime(), 4.0f);
}
