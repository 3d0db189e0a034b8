#pragma once

#include "core/CVector2f.h"

class CSceneObject;
class CSceneResources;
class CSpriteTemplate;
struct CMaterial;

// Builds sprite nodes.
class CSpriteSceneObjectFactory
{
public:
    // A parentless node showing the sprite: a quad mesh of the template scaled by size around pivot,
    // with colours and normals as asked, and a blended material over the template's texture
    // (premultiplied when the texture is). Mesh, material and node belong to the resources; null when
    // the mesh cannot be made. The sprites of one texture share their material: whoever changes the
    // material of one sprite takes it through GetOwnMaterial first.
    static CSceneObject* CreateSprite(CSceneResources& resources, const CSpriteTemplate& sprite,
                                      const Math::CVector2f& size, const Math::CVector2f& pivot, bool colors,
                                      bool normals);
    // The node's material at index, made the node's own first (a copy owned by the resources) when
    // the resources share it among sprites; null when the node has none there or out of memory.
    static CMaterial* GetOwnMaterial(CSceneResources& resources, CSceneObject* node, int index = 0);
};
