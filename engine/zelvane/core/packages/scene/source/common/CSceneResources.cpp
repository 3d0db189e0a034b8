#include "core/CSceneResources.h"

#include "core/CMaterial.h"
#include "core/CMesh.h"
#include "core/CSceneObject.h"

namespace
{
// Keeps item unless it is null or already listed (a second entry would delete it twice).
template <typename T> T* Own(CVector<T*>& list, T* item)
{
    if (item != nullptr && list.Find(item) < 0)
    {
        list.PushBack(item);
    }
    return item;
}
} // namespace

CMesh* CSceneResources::AddMesh(CMesh* mesh)
{
    return Own(mMeshes, mesh);
}

CMaterial* CSceneResources::AddMaterial(CMaterial* material)
{
    return Own(mMaterials, material);
}

CSceneObject* CSceneResources::AddSceneObject(CSceneObject* node)
{
    return Own(mSceneObjects, node);
}

CSceneObject* CSceneResources::GetSceneObject(const CStringId& name) const
{
    for (CSceneObject* node : mSceneObjects)
    {
        if (node->GetName() == name)
        {
            return node;
        }
    }
    return nullptr;
}

CMaterial* CSceneResources::GetMaterial(const CStringId& name) const
{
    for (CMaterial* material : mMaterials)
    {
        if (material->mName == name)
        {
            return material;
        }
    }
    return nullptr;
}

void CSceneResources::Clear()
{
    for (CMesh* mesh : mMeshes)
    {
        delete mesh;
    }
    mMeshes.Clear();
    for (CMaterial* material : mMaterials)
    {
        delete material;
    }
    mMaterials.Clear();
    for (CSceneObject* node : mSceneObjects)
    {
        delete node;
    }
    mSceneObjects.Clear();
}
