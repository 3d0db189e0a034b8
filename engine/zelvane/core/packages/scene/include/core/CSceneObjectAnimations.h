#pragma once

#include "core/CTransformation.h"
#include "core/ISceneObjectComponent.h"

class CMesh;
class CSceneObject;

// The animation component of a scene object: the base pose that animations start from and the
// bone state of a skinned mesh. Constructing one attaches it to its node.
class CSceneObjectAnimations : public ISceneObjectComponent
{
public:
    // Copies the node's own transformation as the base pose and attaches itself to the node.
    explicit CSceneObjectAnimations(CSceneObject* node);
    ~CSceneObjectAnimations() override = default;

    void Update(float) override {}

    // The node's mesh has a skeleton / a Spine skeleton.
    bool CanPlayBoneAnimations() const;
    bool CanPlaySpineAnimations() const;

    CTransformation& GetBaseTransformation() { return mBaseTransformation; }
    const CTransformation& GetBaseTransformation() const { return mBaseTransformation; }

    bool AreBonesDirty() const { return mBonesDirty; }
    void SetBonesDirty() { mBonesDirty = true; }

    // Brings the mesh's bone matrices up to date. While the bones are dirty and no bone animation
    // drives them the mesh returns to its bind pose.
    void UpdateBones(CMesh* mesh);

    CSceneObject* GetSceneObject() const { return mSceneObject; }

private:
    bool mBonesDirty = true;
    CTransformation mBaseTransformation;
    CSceneObject* mSceneObject;
};
