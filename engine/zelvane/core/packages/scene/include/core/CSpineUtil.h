#pragma once

// The Spine helpers that work below the scene graph (animation ids, mesh data, animation data).
#include "core/CSpineUtilInternal.h"

class CMesh;
class CSceneObject;

// Switching the skin of a Spine mesh, directly or through the scene object that shows it.
class CSpineUtil
{
public:
    // Sets the skin on the mesh's Spine skeleton and brings the mesh up to date. Nothing for a mesh
    // without one.
    static void SetSpineSkin(CMesh* mesh, const char* skin);
    // The same for the scene object's mesh; nothing for a null object or one without a mesh.
    static void SetSpineSkin(CSceneObject* object, const char* skin);
};
