#pragma once

#include "Common/SharedPtr.h"
#include "Framework/IRenderObject.h"
#include "core/CVector2f.h"
#include "core/CVector3f.h"

class CMesh;

// Per-vertex attributes that the game's shaders read, written on the four vertices of a sprite's
// quad. A mesh whose buffers hold fewer than four vertices is left alone.
namespace MaterialHelpers
{
constexpr int kQuadVertices = 4;

// The mesh of the render object's scene object, or null.
CMesh* GetMesh(const Engine::Common::SharedPtr<Engine::Framework::IRenderObject>& object);
// The bounds of the mesh's "UVs"; false (min and max unchanged) without them.
bool GetTextureCoords(CMesh* mesh, Math::CVector2f& min, Math::CVector2f& max);
// The operations of the classes below on a mesh (nothing for null).
void SetTiledUVs(CMesh* mesh, const Math::CVector3f& scale, float rowSelected, float heightFactor);
void SetRange(CMesh* mesh, float fromX, float toX, float fromY, float toY);
void SetSpecular(CMesh* mesh, float amount);
} // namespace MaterialHelpers

// Tiled backgrounds: a scale and offset in "Colors2", the selected row in "RowSelected".
class ProceduralBackgroundMaterialHelper
{
public:
    static void GetTextureCoordsForRenderObject(const Engine::Common::SharedPtr<Engine::Framework::IRenderObject>& object,
                                                Math::CVector2f& min, Math::CVector2f& max);
    static void SetTiledUVs(const Engine::Common::SharedPtr<Engine::Framework::IRenderObject>& object,
                            const Math::CVector3f& scale, float rowSelected, float heightFactor);
};

// A visible sub-rectangle of the texture in "Colors2", given as fractions of the texture's span.
class RectangleMaskMaterialHelper
{
public:
    static void GetTextureCoordsForRenderObject(const Engine::Common::SharedPtr<Engine::Framework::IRenderObject>& object,
                                                Math::CVector2f& min, Math::CVector2f& max);
    static void SetRange(const Engine::Common::SharedPtr<Engine::Framework::IRenderObject>& object, float fromX,
                         float toX, float fromY, float toY);
};

// A specular amount in "Shininess".
class VertexSpecularMaterialHelper
{
public:
    static void SetSpecular(const Engine::Common::SharedPtr<Engine::Framework::IRenderObject>& object, float amount);
};
