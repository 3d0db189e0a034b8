/*
 * Switches a mesh to a named Spine skin: the skeleton takes the skin first, then the mesh
 * refreshes; a null object or missing skeleton changes nothing.
 */
#include "core/CSpineUtil.h"

#include "core/CMesh.h"
#include "core/CSceneObject.h"
#include "core/CSpineSkeleton.h"

void CSpineUtil::SetSpineSkin(CMesh* mesh, const char* skin)
{
    if (mesh == nullptr || mesh->GetSpineSkeleton() == nullptr)
    {
        return;
    }
    mesh->GetSpineSkeleton()->SetSkinByName(skin);
    mesh->UpdateSpineSkin();
}

void CSpineUtil::SetSpineSkin(CSceneObject* object, const char* skin)
{
    if (object != nullptr)
    {
        SetSpineSkin(object->GetMesh(), skin);
    }
}
