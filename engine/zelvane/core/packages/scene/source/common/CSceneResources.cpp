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

CMaterial* CSceneResources::FindSharedMaterial(const CTexture* texture, bool premultiplied) const
{
    // Sprites of one texture are mostly made one after another: the latest entries first.
    for (int i = mSharedMaterials.GetSize() - 1; i >= 0; --i)
    {
        const SSharedMaterial& shared = mSharedMaterials[i];
        if (shared.handedOut && shared.texture == texture && shared.premultiplied == premultiplied)
        {
            return shared.material;
        }
    }
    return nullptr;
}

CMaterial* CSceneResources::AddSharedMaterial(const CTexture* texture, bool premultiplied,
                                              CMaterial* material)
{
    if (Own(mMaterials, material) == nullptr)
    {
        return nullptr;
    }
    // An earlier one of that texture is no longer handed out, but the nodes given it still share it.
    for (SSharedMaterial& shared : mSharedMaterials)
    {
        if (shared.texture == texture && shared.premultiplied == premultiplied)
        {
            shared.handedOut = false;
        }
    }
    // Without room for the entry the material is still owned, only not handed out again.
    mSharedMaterials.PushBack(SSharedMaterial{texture, material, premultiplied, true});
    return material;
}

void CSceneResources::Clear()
{
    mSharedMaterials.Clear();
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
