/*
 * Holds the animations of one scene object and blends their bone poses onto its mesh. Play picks
 * an animation by name and fades out or stops the others on its layer; weight times fade then
 * decides how much an animation adds when UpdateBones or UpdateSpineBones builds the pose. Both
 * updates share mBonesDirty, so a pose is rebuilt only after something has marked it. The static
 * functions find this component on a node and forward to it, and those for children walk the whole
 * subtree.
 */
#include "core/CSceneObjectAnimations.h"

#include "core/CBoneAnimationData.h"
#include "core/CMesh.h"
#include "core/CSceneObject.h"
#include "core/CSceneObjectAnimation.h"
#include "core/CSceneObjectAnimationData.h"
#include "core/CSkeleton.h"
#include "core/CSkeletonData.h"

#include <cmath>

// Takes a copy of the node's transformation at this moment as the base pose, then registers itself
// as a component. Later changes to the node's own transformation do not reach the base pose by
// themselves.
CSceneObjectAnimations::CSceneObjectAnimations(CSceneObject* node) : mSceneObject(node)
{
    if (node != nullptr)
    {
        mBaseTransformation = node->GetOwnTransformation();
        node->SetComponent(this);
    }
}

CSceneObjectAnimations::~CSceneObjectAnimations()
{
    // The animations are not deleted here. They are detached and marked dead, so that one that
    // outlives this object holds no pointer to it.
    for (CSceneObjectAnimation* animation : mAnimations)
    {
        animation->ClearRuntimeAnimationData();
        animation->SetOwner(nullptr);
        animation->SetDead();
    }
}

// Needs a mesh with a skeleton; the spine variant below looks for skeleton data in the mesh data
// instead.
bool CSceneObjectAnimations::CanPlayBoneAnimations() const
{
    const CMesh* mesh = mSceneObject != nullptr ? mSceneObject->GetMesh() : nullptr;
    return mesh != nullptr && mesh->GetSkeleton() != nullptr;
}

bool CSceneObjectAnimations::CanPlaySpineAnimations() const
{
    const CMesh* mesh = mSceneObject != nullptr ? mSceneObject->GetMesh() : nullptr;
    return mesh != nullptr && !mesh->GetMeshData().IsNull() &&
           !mesh->GetMeshData()->GetSpineSkeletonData().IsNull();
}

// Builds the pose as a weighted average of the active bone animations. With no weight at all, or
// without skeleton data, the mesh returns to its bind pose.
void CSceneObjectAnimations::UpdateBones(CMesh* mesh)
{
    if (mesh == nullptr)
    {
        return;
    }
    AnimationSystemInternal::CSkeleton* skeleton = mesh->GetSkeleton();
    if (mBonesDirty)
    {
        // The sum is needed before any blending, because each share is divided by it. Effective
        // weights of 0.5 and 1.0 give a sum of 1.5 and shares of about 0.33 and 0.67, which
        // together make 1.
        float sum = 0.0f;
        for (const CSceneObjectAnimation* animation : mAnimations)
        {
            if (animation->IsBoneAnimation())
            {
                sum += animation->GetWeight() * animation->GetFade();
            }
        }
        if (sum > 0.0f && skeleton != nullptr && skeleton->GetData() != nullptr)
        {
            CVector<Math::CMatrix4f> matrices;
            const int bones = skeleton->GetData()->GetNumBones();
            if (matrices.Resize(bones))
            {
                // ApplyFrame only adds to the matrices, so they have to start at zero and not at
                // identity.
                for (Math::CMatrix4f& matrix : matrices)
                {
                    matrix.Zero();
                }
                for (CSceneObjectAnimation* animation : mAnimations)
                {
                    const float weight = animation->GetWeight() * animation->GetFade();
                    if (animation->IsBoneAnimation() && weight > 0.0f)
                    {
                        // The division cannot be by zero: this branch is entered only with a sum
                        // above zero.
                        ApplyFrame(animation, matrices, weight / sum);
                    }
                }
                skeleton->SetPose(matrices);
            }
        }
        else
        {
            mesh->SetBindPose();
        }
        mBonesDirty = false;
    }
    // Runs on each call with a mesh, even when the pose has not changed.
    mesh->UpdateBoneMatrices();
}

void CSceneObjectAnimations::UpdateSpineBones(CMesh* mesh)
{
    // Returning here leaves mBonesDirty set, so the pose is still applied once a mesh with spine
    // data is there.
    if (!mBonesDirty || mesh == nullptr || mesh->GetMeshData().IsNull() ||
        mesh->GetMeshData()->GetSpineSkeletonData().IsNull())
    {
        return;
    }
    bool any = false;
    for (const CSceneObjectAnimation* animation : mAnimations)
    {
        any = any || (animation->IsSpineAnimation() && animation->GetWeight() * animation->GetFade() > 0.0f);
    }
    if (!any)
    {
        // With no spine animation carrying weight, the mesh goes back to its bind pose instead of
        // keeping the last one.
        mesh->SetBindPose();
    }
    else
    {
        for (CSceneObjectAnimation* animation : mAnimations)
        {
            const float weight = animation->GetWeight() * animation->GetFade();
            if (animation->IsSpineAnimation() && weight > 0.0f)
            {
                // Unlike in UpdateBones, the weight is passed on as it is and not divided by a
                // sum. The clips are applied one after another in list order, each with the span
                // from its previous to its current time.
                animation->GetAnimationData()->ApplySpine(mesh, animation->GetPreviousTime(),
                                                          animation->GetAnimation().GetTime(), weight);
            }
        }
    }
    mBonesDirty = false;
}

// Adds one animation's pose, scaled by weight, to the matrices. The clock time is turned into a
// frame position: at 30 frames per second, a time of 1.25 gives position 37.5, so frames 37 and 38
// are blended half and half.
void CSceneObjectAnimations::ApplyFrame(CSceneObjectAnimation* animation, CVector<Math::CMatrix4f>& matrices,
                                        float weight)
{
    const CSceneObjectAnimationData* clip = animation != nullptr ? animation->GetAnimationData() : nullptr;
    if (clip == nullptr || clip->mBoneAnimation.IsNull())
    {
        return;
    }
    const AnimationSystemInternal::CBoneAnimationData& data = *clip->mBoneAnimation;
    const int frames = data.GetFrameCount();
    if (frames <= 0 || data.GetBoneCount() <= 0)
    {
        return;
    }
    const CAnimation& clock = animation->GetAnimation();
    const float position = clock.GetTime() * static_cast<float>(data.GetFramesPerSecond());
    float whole = std::floor(position);
    // Written as a negated comparison so that NaN is caught together with negative values; both
    // start at frame 0.
    if (!(whole >= 0.0f))
    {
        whole = 0.0f;
    }
    // The comparison is made in float before the cast, because converting a float too large for
    // int is undefined. Times past the end stay on the last frame.
    int frame = whole < static_cast<float>(frames - 1) ? static_cast<int>(whole) : frames - 1;
    const float fraction = position - static_cast<float>(frame);
    // A loop count of -1 has no last pass, so such an animation keeps wrapping around.
    const bool lastPass = clock.GetLoopCount() != -1 && clock.GetLoopsLeft() == 0;
    int next = frame + 1;
    // While more passes follow, the blend runs towards frame 0 and not towards the last stored
    // frame. With 31 frames, frame 29 is followed by frame 0; on the last pass it is followed by
    // frame 30.
    if (next >= frames - 1 && !lastPass)
    {
        next = 0;
    }
    // On the last pass the index can run past the end; it is held at the final frame so that the
    // animation comes to rest there.
    if (next > frames - 1)
    {
        next = frames - 1;
    }

    const auto add = [&](int index, float share)
    {
        // Uses the smaller of the two bone counts, so a clip made for a different number of bones
        // stays within both arrays.
        const int count = data.GetBoneCount() < matrices.GetSize() ? data.GetBoneCount() : matrices.GetSize();
        for (int bone = 0; bone < count; ++bone)
        {
            if (const Math::CMatrix4f* matrix = data.GetMatrix(index, bone))
            {
                matrices[bone] += *matrix * share;
            }
        }
    };
    if (fraction == 0.0f)
    {
        add(frame, weight);
    }
    else if (!animation->GetInterpolateFrames())
    {
        // Without interpolation the nearer frame takes the full weight; a fraction of exactly 0.5
        // goes to the next one.
        add(fraction < 0.5f ? frame : next, weight);
    }
    else
    {
        // The two shares add up to weight, which keeps the normalisation done in UpdateBones
        // intact.
        add(frame, weight * (1.0f - fraction));
        add(next, weight * fraction);
    }
}

// An unknown name changes nothing, not even the animations now playing. Otherwise animations on
// the same layer give way to the target and other layers carry on untouched.
void CSceneObjectAnimations::Play(const CStringId& name, float fadeTime)
{
    CSceneObjectAnimation* target = GetAnimation(name);
    if (target == nullptr)
    {
        return;
    }
    const bool fade = fadeTime > 0.0f;
    for (CSceneObjectAnimation* other : mAnimations)
    {
        if (other == target || other->GetLayer() != target->GetLayer())
        {
            continue;
        }
        if (fade)
        {
            // The fade speed is the inverse of the duration: a fadeTime of 0.5 fades the others at
            // -2 while the target fades in at 2, so both take equally long.
            other->SetFadeSpeed(-1.0f / fadeTime);
        }
        else
        {
            other->Stop();
        }
    }
    if (fade)
    {
        target->StartFade(1.0f / fadeTime);
    }
    else
    {
        target->Start();
    }
}

void CSceneObjectAnimations::Pause(const CStringId& name)
{
    if (CSceneObjectAnimation* animation = GetAnimation(name))
    {
        animation->GetAnimation().Pause();
    }
}

CSceneObjectAnimation* CSceneObjectAnimations::GetAnimation(const CStringId& name) const
{
    for (CSceneObjectAnimation* animation : mAnimations)
    {
        if (animation->GetName() == name)
        {
            return animation;
        }
    }
    return nullptr;
}

void CSceneObjectAnimations::AddAnimation(CSceneObjectAnimation* animation)
{
    // An animation already in the list is not added again; a second entry would count its weight
    // twice in the blend.
    if (animation != nullptr && mAnimations.Find(animation) < 0)
    {
        animation->SetOwner(this);
        mAnimations.PushBack(animation);
    }
}

// Does nothing for an animation that is not in this list, so one that belongs to another owner
// keeps that owner.
void CSceneObjectAnimations::RemoveAnimation(CSceneObjectAnimation* animation)
{
    const int index = mAnimations.Find(animation);
    if (index >= 0)
    {
        mAnimations.RemoveAt(index);
        animation->SetOwner(nullptr);
    }
}

bool CSceneObjectAnimations::IsPlaying(CSceneObject* node)
{
    const CSceneObjectAnimations* animations =
        node != nullptr ? node->GetComponent<CSceneObjectAnimations>() : nullptr;
    if (animations != nullptr)
    {
        for (const CSceneObjectAnimation* animation : animations->mAnimations)
        {
            if (animation->IsActive())
            {
                return true;
            }
        }
    }
    return false;
}

bool CSceneObjectAnimations::IsPlaying(CSceneObject* node, const CStringId& name)
{
    const CSceneObjectAnimations* animations =
        node != nullptr ? node->GetComponent<CSceneObjectAnimations>() : nullptr;
    const CSceneObjectAnimation* animation = animations != nullptr ? animations->GetAnimation(name) : nullptr;
    return animation != nullptr && animation->IsActive();
}

// Checks the node itself before its children and stops at the first match.
bool CSceneObjectAnimations::IsPlayingForChildren(CSceneObject* node, const CStringId& name)
{
    if (node == nullptr)
    {
        return false;
    }
    if (IsPlaying(node, name))
    {
        return true;
    }
    for (CSceneObject* child : node->GetChildren())
    {
        if (IsPlayingForChildren(child, name))
        {
            return true;
        }
    }
    return false;
}

void CSceneObjectAnimations::Play(CSceneObject* node, const CStringId& name, float fadeTime)
{
    if (CSceneObjectAnimations* animations =
            node != nullptr ? node->GetComponent<CSceneObjectAnimations>() : nullptr)
    {
        animations->Play(name, fadeTime);
    }
}

// Includes the node itself. Nodes without this component or without the name are passed over, but
// their children are still visited.
void CSceneObjectAnimations::PlayForChildren(CSceneObject* node, const CStringId& name, float fadeTime)
{
    if (node == nullptr)
    {
        return;
    }
    Play(node, name, fadeTime);
    for (CSceneObject* child : node->GetChildren())
    {
        PlayForChildren(child, name, fadeTime);
    }
}

// The rate is a fade speed, not a duration as in Play: a rate of 2 matches a fadeTime of 0.5. Zero
// or less stops the animations at once.
void CSceneObjectAnimations::StopAllForChildren(CSceneObject* node, float rate)
{
    if (node == nullptr)
    {
        return;
    }
    if (CSceneObjectAnimations* animations = node->GetComponent<CSceneObjectAnimations>())
    {
        for (CSceneObjectAnimation* animation : animations->mAnimations)
        {
            if (rate > 0.0f)
            {
                animation->SetFadeSpeed(-rate);
            }
            else
            {
                animation->Stop();
            }
        }
    }
    for (CSceneObject* child : node->GetChildren())
    {
        StopAllForChildren(child, rate);
    }
}
