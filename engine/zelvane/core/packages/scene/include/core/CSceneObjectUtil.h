#pragma once

#include "core/CAABB3D.h"

class CSceneObject;
class CSceneResources;

// Building nodes and measuring subtrees.
class CSceneObjectUtil
{
public:
    // A new parentless node with a new default material, both owned by the resources.
    static CSceneObject* CreateSceneObjectWithMaterial(CSceneResources& resources);

    // The union of the world bounds of the meshes of the subtree; nodes whose own visibility is
    // "never" are left out with their subtrees. The empty box when nothing has a bound.
    static CAABB3D GetWorldBoundRecursive(const CSceneObject* node);
    // The union of the mesh boxes of the subtree, each moved by its node's own (base) transformation
    // only, not by the parents'; hidden nodes are left out, their children are not.
    static CAABB3D GetLocalBoundRecursive(CSceneObject* node);
};
