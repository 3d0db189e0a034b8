#include "core/CSpriteSceneObjectFactory.h"

#include "core/CMaterial.h"
#include "core/CMesh.h"
#include "core/CSceneObject.h"
#include "core/CSceneObjectUtil.h"
#include "core/CSceneResources.h"
#include "core/CSpriteFactory.h"
#include "core/CSpriteTemplate.h"
#include "core/CTextureResource.h"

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
    CSceneObject* node = CSceneObjectUtil::CreateSceneObjectWithMaterial(resources);
    node->SetMesh(mesh);
    CMaterial* material = node->GetMaterial(0);
    if (!sprite.GetTexture().IsNull())
    {
        CMaterialTexture slot;
        slot.mTexture = sprite.GetTexture();
        material->mTextures.PushBack(slot);
    }
    const CTexture* first = material->mTextures.IsEmpty() ? nullptr : material->mTextures[0].mTexture.Get();
    const bool premultiplied =
        first != nullptr && first->GetResource() != nullptr && first->GetResource()->IsPremultipliedAlpha();
    CMaterialUtil::SetBlend(material, true, premultiplied);
    return node;
}
