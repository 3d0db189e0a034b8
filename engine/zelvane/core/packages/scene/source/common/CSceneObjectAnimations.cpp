#include "core/CSceneObjectAnimations.h"

#include "core/CMesh.h"
#include "core/CSceneObject.h"

CSceneObjectAnimations::CSceneObjectAnimations(CSceneObject* node) : mSceneObject(node)
{
    if (node != nullptr)
    {
        mBaseTransformation = node->GetOwnTransformation();
        node->SetComponent(this);
    }
}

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

void CSceneObjectAnimations::UpdateBones(CMesh* mesh)
{
    if (mesh == nullptr)
    {
        return;
    }
    if (mBonesDirty)
    {
        mesh->SetBindPose();
        mBonesDirty = false;
    }
    mesh->UpdateBoneMatrices();
}
