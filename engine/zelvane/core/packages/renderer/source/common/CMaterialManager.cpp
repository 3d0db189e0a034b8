#include "core/CMaterialManager.h"

CMaterialManager::CMaterialManager() : mMaterials(20, true) {}

CMaterialManager::~CMaterialManager()
{
    for (int i = 0; i < mMaterials.GetSize(); ++i)
    {
        mPool.Free(mMaterials.GetValueAt(i));
    }
    mMaterials.Clear();
    // The pool frees its extra blocks as it goes.
}

CMaterial* CMaterialManager::GetMaterial(const CStringId& name) const
{
    CMaterial* const* material = mMaterials.Find(name);
    return material != nullptr ? *material : nullptr;
}

CMaterial* CMaterialManager::CreateMaterial(const CStringId& name)
{
    if (name.IsEmpty())
    {
        return nullptr;
    }
    if (CMaterial* existing = GetMaterial(name))
    {
        return existing;
    }
    CMaterial* material = mPool.Allocate();
    if (material == nullptr)
    {
        return nullptr;
    }
    material->mName = name;
    CMaterial*& slot = mMaterials[name];
    if (!mMaterials.Contains(name))
    {
        // The map could not take the entry.
        mPool.Free(material);
        return nullptr;
    }
    slot = material;
    return material;
}

bool CMaterialManager::DeleteMaterial(CMaterial* material)
{
    if (material == nullptr)
    {
        return false;
    }
    // A material deleted while mapped must not stay reachable by its name.
    for (int i = 0; i < mMaterials.GetSize(); ++i)
    {
        if (mMaterials.GetValueAt(i) == material)
        {
            const CStringId key = mMaterials.GetKeyAt(i);
            mMaterials.Remove(key);
            break;
        }
    }
    return mPool.Free(material);
}
