/*
 * Creates a scene object with one material, and merges the mesh boxes of a subtree into a single
 * box, either from world bounds or from mesh boxes moved by node transformations. Both bound
 * functions pass one box down a recursion that grows it.
 */
#include "core/CSceneObjectUtil.h"

#include "core/CMaterial.h"
#include "core/CMesh.h"
#include "core/CSceneObject.h"
#include "core/CSceneObjectAnimations.h"
#include "core/CSceneResources.h"

namespace
{
void AddWorldBounds(const CSceneObject& node, CAABB3D& box)
{
    // A node that is never visible takes its whole subtree out of the world bound.
    if (node.GetVisibility() == CSceneObject::EVisibility_Never)
    {
        return;
    }
    const CAABB3D& bound = node.GetWorldBound();
    // Bounds with min above max on x or y are left out; equal values pass, so a flat box still
    // counts.
    if (node.GetMesh() != nullptr && bound.min.x <= bound.max.x && bound.min.y <= bound.max.y)
    {
        box.AddBox(bound);
    }
    for (const CSceneObject* child : node.GetChildren())
    {
        AddWorldBounds(*child, box);
    }
}

void AddLocalBounds(CSceneObject& node, CAABB3D& box)
{
    const CAABB3D* meshBox = node.GetMesh() != nullptr ? node.GetMesh()->GetBoundingBox() : nullptr;
    // Visibility decides only about this node's own mesh; the children are visited in any case,
    // unlike in AddWorldBounds.
    if (node.GetVisibility() != CSceneObject::EVisibility_Never && meshBox != nullptr && !meshBox->IsEmpty())
    {
        // With animations, the base transformation replaces the node's own one. The matrix covers
        // this node alone; nothing from its parents is multiplied in.
        const CSceneObjectAnimations* animations = node.GetComponent<CSceneObjectAnimations>();
        const CTransformation& base =
            animations != nullptr ? animations->GetBaseTransformation() : node.GetOwnTransformation();
        Math::CMatrix4f matrix;
        base.GetMatrix(matrix);
        // Transform changes the box, so it works on a copy and the mesh keeps its own.
        CAABB3D moved = *meshBox;
        moved.Transform(matrix);
        box.AddBox(moved);
    }
    for (CSceneObject* child : node.GetChildren())
    {
        AddLocalBounds(*child, box);
    }
}
} // namespace

CSceneObject* CSceneObjectUtil::CreateSceneObjectWithMaterial(CSceneResources& resources)
{
    CSceneObject* node = resources.AddSceneObject(new CSceneObject());
    CMaterial* material = resources.AddMaterial(new CMaterial());
    node->AddMaterial(material);
    return node;
}

// A null node or a subtree without a counted mesh returns the box as constructed.
CAABB3D CSceneObjectUtil::GetWorldBoundRecursive(const CSceneObject* node)
{
    CAABB3D box;
    if (node != nullptr)
    {
        AddWorldBounds(*node, box);
    }
    return box;
}

CAABB3D CSceneObjectUtil::GetLocalBoundRecursive(CSceneObject* node)
{
    CAABB3D box;
    if (node != nullptr)
    {
        AddLocalBounds(*node, box);
    }
    return box;
}
