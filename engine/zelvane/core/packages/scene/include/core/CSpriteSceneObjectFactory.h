#pragma once

#include "core/CVector2f.h"

class CSceneObject;
class CSceneResources;
class CSpriteTemplate;

// Builds sprite nodes.
class CSpriteSceneObjectFactory
{
public:
    // A parentless node showing the sprite: a quad mesh of the template scaled by size around pivot,
    // with colours and normals as asked, and a blended material over the template's texture
    // (premultiplied when the texture is). Mesh, material and node belong to the resources; null when
    // the mesh cannot be made. The sprites of one texture share their material; a change made
    // through the node's GetMaterialToChange gives that sprite a copy of its own first.
    static CSceneObject* CreateSprite(CSceneResources& resources, const CSpriteTemplate& sprite,
                                      const Math::CVector2f& size, const Math::CVector2f& pivot, bool colors,
                                      bool normals);
};
