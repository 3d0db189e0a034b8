#include "core/CSpriteSceneObjectFactory.h"

#include "core/CMaterial.h"
#include "core/CMesh.h"
#include "core/CSceneObject.h"
#include "core/CSceneResources.h"
#include "core/CSpriteFactory.h"
#include "core/CSpriteTemplate.h"
#include "core/CTextureResource.h"

namespace
{
// Equal in everything a caller can read, names and texture objects included (IsIdentical is the
// weaker test of drawing alike).
bool SameMaterial(const CMaterial& a, const CMaterial& b)
{
    if (!a.IsIdentical(b) || a.mName != b.mName)
    {
        return false;
    }
    for (int t = 0; t < a.mTextures.GetSize(); ++t)
    {
        if (a.mTextures[t].mTexture.Get() != b.mTextures[t].mTexture.Get() ||
            a.mTextures[t].mTextureId != b.mTextures[t].mTextureId)
        {
            return false;
        }
    }
    return true;
}
} // namespace

CSceneObject* CSpriteSceneObjectFactory::CreateSprite(CSceneResources& resources,
                                                      const CSpriteTemplate& sprite,
                                                      const Math::CVector2f& size,
                                                      const Math::CVector2f& pivot, bool colors, bool normals)
{
    CMesh* mesh = CSpriteFactory::CreateSprite(sprite, size, pivot, colors, normals);
    if (mesh == nullptr)
    {
        return nullptr;
    }
    resources.AddMesh(mesh);

    CMaterial made{};
    if (!sprite.GetTexture().IsNull())
    {
        CMaterialTexture slot;
        slot.mTexture = sprite.GetTexture();
        made.mTextures.PushBack(slot);
    }
    const CTexture* first = made.mTextures.IsEmpty() ? nullptr : made.mTextures[0].mTexture.Get();
    const bool premultiplied =
        first != nullptr && first->GetResource() != nullptr && first->GetResource()->IsPremultipliedAlpha();
    CMaterialUtil::SetBlend(&made, true, premultiplied);

    // Every sprite of a texture draws with one material, so that runs of them batch by pointer; one
    // that somebody changed since is not handed out again.
    CMaterial* material = resources.FindSharedMaterial(first, premultiplied);
    if (material == nullptr || !SameMaterial(*material, made))
    {
        material = resources.AddSharedMaterial(first, premultiplied, new CMaterial(made));
    }
    CSceneObject* node = resources.AddSceneObject(new CSceneObject());
    node->AddSharedMaterial(material, resources);
    node->SetMesh(mesh);
    return node;
}
