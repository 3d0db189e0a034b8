#pragma once

#include "core/CDynamicObjectPool.h"
#include "core/CMaterial.h"
#include "core/CStringId.h"
#include "core/CStringIdHashMap.h"

// The named materials that scenes share, in pooled storage of 512 materials per block.
class CMaterialManager
{
public:
    static constexpr int POOL_BLOCK_SIZE = 512;

    CMaterialManager();
    // Deletes every material of the manager and frees the pool's extra blocks.
    ~CMaterialManager();

    CMaterialManager(const CMaterialManager&) = delete;
    CMaterialManager& operator=(const CMaterialManager&) = delete;

    // The material mapped to the name, or null.
    CMaterial* GetMaterial(const CStringId& name) const;

    // The material mapped to the name; when there is none, a new material with the defaults of
    // a new CMaterial and that name is made and mapped. Null for name 0 or when the pool cannot
    // grow.
    CMaterial* CreateMaterial(const CStringId& name);

    // Releases the material's textures, unmaps it and returns its slot to the pool. False, and
    // nothing happens, for a material that is not one of this manager's (null included).
    bool DeleteMaterial(CMaterial* material);

    int GetNumMaterials() const { return mMaterials.GetSize(); }
    const CDynamicObjectPool<CMaterial, POOL_BLOCK_SIZE>& GetPool() const { return mPool; }

private:
    CStringIdHashMap<CMaterial*> mMaterials;
    CDynamicObjectPool<CMaterial, POOL_BLOCK_SIZE> mPool;
};
