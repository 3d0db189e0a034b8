#pragma once

#include "core/CStringId.h"
#include "core/CVector.h"

class CMesh;
class CSceneObject;
struct CMaterial;

// Owns every mesh, material and node one scene file created, so that one call frees a whole screen.
class CSceneResources
{
public:
    CSceneResources() = default;
    ~CSceneResources() { Clear(); }

    CSceneResources(const CSceneResources&) = delete;
    CSceneResources& operator=(const CSceneResources&) = delete;

    // Each takes ownership and returns its argument.
    CMesh* AddMesh(CMesh* mesh);
    CMaterial* AddMaterial(CMaterial* material);
    CSceneObject* AddSceneObject(CSceneObject* node);

    // The first entry of that name id, else null.
    CSceneObject* GetSceneObject(const CStringId& name) const;
    CMaterial* GetMaterial(const CStringId& name) const;

    // Destroys the meshes, then the materials, then the nodes.
    void Clear();

    const CVector<CMesh*>& GetMeshes() const { return mMeshes; }
    const CVector<CMaterial*>& GetMaterials() const { return mMaterials; }
    const CVector<CSceneObject*>& GetSceneObjects() const { return mSceneObjects; }

private:
    CVector<CMesh*> mMeshes;
    CVector<CMaterial*> mMaterials;
    CVector<CSceneObject*> mSceneObjects;
};
