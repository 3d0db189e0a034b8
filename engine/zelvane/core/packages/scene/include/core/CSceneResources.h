#pragma once

#include "core/CStringId.h"
#include "core/CVector.h"

class CMesh;
class CSceneObject;
class CTexture;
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
    // Gives back the room past what the lists hold, for resources a load has filled and that are
    // kept: a later addition grows them again.
    void ShrinkToSize()
    {
        mMeshes.ShrinkToSize();
        mMaterials.ShrinkToSize();
        mSceneObjects.ShrinkToSize();
        mSharedMaterials.ShrinkToSize();
    }

    // Materials that many sprite nodes draw with, one per texture and blending: the sprite factory
    // hands the one it made before to every further sprite of that texture. Null when there is none.
    CMaterial* FindSharedMaterial(const CTexture* texture, bool premultiplied) const;
    // Owns the material (see AddMaterial) and hands it out for that texture and blending from now on.
    CMaterial* AddSharedMaterial(const CTexture* texture, bool premultiplied, CMaterial* material);

    const CVector<CMesh*>& GetMeshes() const { return mMeshes; }
    const CVector<CMaterial*>& GetMaterials() const { return mMaterials; }
    const CVector<CSceneObject*>& GetSceneObjects() const { return mSceneObjects; }

private:
    struct SSharedMaterial
    {
        const CTexture* texture;
        CMaterial* material;
        bool premultiplied;
        // False once a newer material of the texture took over.
        bool handedOut;
    };

    CVector<CMesh*> mMeshes;
    CVector<CMaterial*> mMaterials;
    CVector<CSceneObject*> mSceneObjects;
    CVector<SSharedMaterial> mSharedMaterials;
};
