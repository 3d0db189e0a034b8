#pragma once

#include "core/CMatrix4f.h"
#include "core/CStringId.h"
#include "core/CTransformation.h"
#include "core/CVector.h"
#include "core/ISceneObjectComponent.h"

class CMesh;
class CSceneObject;
class CSceneObjectAnimation;

// The animation component of a scene object: the base pose that animations start from, the
// instances that play on the node and the bone state of a skinned mesh. Constructing one attaches it
// to its node. The instances belong to the animation system; destroying the component marks them
// dead (the system deletes them at its next cleanup) and deletes their own clips.
class CSceneObjectAnimations : public ISceneObjectComponent
{
public:
    // Copies the node's own transformation as the base pose and attaches itself to the node.
    explicit CSceneObjectAnimations(CSceneObject* node);
    ~CSceneObjectAnimations() override;

    void Update(float) override {}

    // The node's mesh has a skeleton / a Spine skeleton.
    bool CanPlayBoneAnimations() const;
    bool CanPlaySpineAnimations() const;

    CTransformation& GetBaseTransformation() { return mBaseTransformation; }
    const CTransformation& GetBaseTransformation() const { return mBaseTransformation; }

    bool AreBonesDirty() const { return mBonesDirty; }
    void SetBonesDirty() { mBonesDirty = true; }

    // Brings the mesh's bone matrices up to date: while the bones are dirty the bone instances with
    // weight are blended into the pose, or the mesh returns to its bind pose when none has weight.
    void UpdateBones(CMesh* mesh);
    // The Spine instances with weight pose the mesh's Spine skeleton (the bind pose when none has).
    void UpdateSpineBones(CMesh* mesh);
    // Adds the instance's current frame, scaled by weight, to the matrices (one per bone).
    static void ApplyFrame(CSceneObjectAnimation* animation, CVector<Math::CMatrix4f>& matrices,
                           float weight);

    // Plays the first instance of that name: without a fade the others of its layer stop; with one
    // they fade out over fadeTime seconds while it fades in.
    void Play(const CStringId& name, float fadeTime);
    void Pause(const CStringId& name);
    CSceneObjectAnimation* GetAnimation(const CStringId& name) const;
    void AddAnimation(CSceneObjectAnimation* animation);
    // Forgets the instance (its owner becomes null); the system does this before deleting one.
    void RemoveAnimation(CSceneObjectAnimation* animation);
    const CVector<CSceneObjectAnimation*>& GetAnimations() const { return mAnimations; }

    static bool IsPlaying(CSceneObject* node);
    static bool IsPlaying(CSceneObject* node, const CStringId& name);
    static bool IsPlayingForChildren(CSceneObject* node, const CStringId& name);
    static void Play(CSceneObject* node, const CStringId& name, float fadeTime);
    static void PlayForChildren(CSceneObject* node, const CStringId& name, float fadeTime);
    // With rate > 0 every instance of the subtree fades out at rate per second; else it stops.
    static void StopAllForChildren(CSceneObject* node, float rate);

    CSceneObject* GetSceneObject() const { return mSceneObject; }

private:
    bool mBonesDirty = true;
    CTransformation mBaseTransformation;
    CVector<CSceneObjectAnimation*> mAnimations;
    CSceneObject* mSceneObject;
};
