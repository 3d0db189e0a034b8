/*
 * Finds the mesh behind a render object, measures the bounds of its texture coordinates and writes
 * material parameters into named per-vertex buffers of a quad. The methods that take a render
 * object resolve it with GetMesh and forward to the MaterialHelpers function that does the work. A
 * null mesh may be passed along this path: reading then leaves the bounds alone, and writing does
 * nothing.
 */
#include "utils/MaterialHelpers.h"

#include "Framework/Implementation/ZelvaneWrapper/ZVWRenderObject.h"
#include "core/CMesh.h"
#include "core/CSceneObject.h"
#include "core/CStringId.h"
#include "core/CVertexBuffer.h"

#include <algorithm>
#include <initializer_list>

namespace
{
const CStringId kRowSelectedName("RowSelected");
const CStringId kShininessName("Shininess");

// The named float buffer of the mesh, added with the given components when missing; null when it
// cannot be had or holds fewer than the four vertices of a quad, or fewer components than written.
float* QuadBuffer(CMesh* mesh, const CStringId& name, int components)
{
    if (mesh == nullptr)
    {
        return nullptr;
    }
    CVertexBuffer* buffer = mesh->GetVertexBuffer(name);
    if (buffer == nullptr)
    {
        buffer = mesh->AddVertexBuffer(name, CVertexBuffer::EDataType_Float, CVertexBuffer::EContentType_Data,
                                       static_cast<unsigned char>(components), false);
    }
    // A buffer that already exists keeps its own component count, which may be larger than
    // requested but not smaller.
    if (buffer == nullptr || buffer->GetVertexCount() < MaterialHelpers::kQuadVertices ||
        buffer->GetNumComponents() < components)
    {
        return nullptr;
    }
    return buffer->GetFloatData();
}

// Writes the values into each of the four vertices, at the buffer's stride.
void WriteQuad(CMesh* mesh, const CStringId& name, std::initializer_list<float> values)
{
    // The number of values sets how many components a newly added buffer gets.
    const int components = static_cast<int>(values.size());
    float* data = QuadBuffer(mesh, name, components);
    if (data == nullptr)
    {
        return;
    }
    // The step comes from the buffer and not from the number of values. One value written into a
    // buffer of four components lands at indices 0, 4, 8 and 12, and the other components keep
    // their content.
    const int stride = mesh->GetVertexBuffer(name)->GetNumComponents();
    for (int vertex = 0; vertex < MaterialHelpers::kQuadVertices; ++vertex)
    {
        std::copy(values.begin(), values.end(), data + vertex * stride);
    }
}
} // namespace

// The cast gives null for an empty pointer as well as for a render object of another
// implementation, so both lead to a null mesh.
CMesh* MaterialHelpers::GetMesh(const Engine::Common::SharedPtr<Engine::Framework::IRenderObject>& object)
{
    const auto* renderObject = dynamic_cast<const Engine::Framework::ZelvaneWrapper::ZVWRenderObject*>(object.get());
    CSceneObject* node = renderObject != nullptr ? renderObject->GetSceneObject() : nullptr;
    return node != nullptr ? node->GetMesh() : nullptr;
}

// Writes min and max only when it returns true, so callers that ignore the result must initialise
// both beforehand.
bool MaterialHelpers::GetTextureCoords(CMesh* mesh, Math::CVector2f& min, Math::CVector2f& max)
{
    const CVertexBuffer* uvs = mesh != nullptr ? mesh->GetVertexBuffer(CMeshData::mUvsBufferName) : nullptr;
    const float* data = uvs != nullptr ? uvs->GetFloatData() : nullptr;
    if (data == nullptr || uvs->GetVertexCount() < 1 || uvs->GetNumComponents() < 2)
    {
        return false;
    }
    const int stride = uvs->GetNumComponents();
    // Starting from the first vertex and not from zero keeps the origin out of the bounds when the
    // texture region doesn't touch it.
    min = Math::CVector2f(data[0], data[1]);
    max = min;
    for (int vertex = 1; vertex < uvs->GetVertexCount(); ++vertex)
    {
        const float u = data[vertex * stride];
        const float v = data[vertex * stride + 1];
        min = Math::CVector2f(std::min(min.x, u), std::min(min.y, v));
        max = Math::CVector2f(std::max(max.x, u), std::max(max.y, v));
    }
    return true;
}

// The success flag is dropped, so on failure the caller simply finds its own min and max
// unchanged.
void ProceduralBackgroundMaterialHelper::GetTextureCoordsForRenderObject(
    const Engine::Common::SharedPtr<Engine::Framework::IRenderObject>& object, Math::CVector2f& min,
    Math::CVector2f& max)
{
    MaterialHelpers::GetTextureCoords(MaterialHelpers::GetMesh(object), min, max);
}

void MaterialHelpers::SetTiledUVs(CMesh* mesh, const Math::CVector3f& scale, float rowSelected, float heightFactor)
{
    // The zeros remain in use if the mesh has no readable texture coordinates.
    Math::CVector2f min(0.0f, 0.0f);
    Math::CVector2f max(0.0f, 0.0f);
    MaterialHelpers::GetTextureCoords(mesh, min, max);
    WriteQuad(mesh, CMeshData::mColors2BufferName, {scale.x, scale.y * heightFactor, min.x, min.y});
    WriteQuad(mesh, kRowSelectedName, {rowSelected});
}

void ProceduralBackgroundMaterialHelper::SetTiledUVs(
    const Engine::Common::SharedPtr<Engine::Framework::IRenderObject>& object, const Math::CVector3f& scale,
    float rowSelected, float heightFactor)
{
    MaterialHelpers::SetTiledUVs(MaterialHelpers::GetMesh(object), scale, rowSelected, heightFactor);
}

void RectangleMaskMaterialHelper::GetTextureCoordsForRenderObject(
    const Engine::Common::SharedPtr<Engine::Framework::IRenderObject>& object, Math::CVector2f& min,
    Math::CVector2f& max)
{
    MaterialHelpers::GetTextureCoords(MaterialHelpers::GetMesh(object), min, max);
}

// The arguments are fractions of the mesh's own texture region. If u runs from 0.25 to 0.75, a
// fromX of 0.5 becomes 0.5 and a toX of 1 becomes 0.75.
void MaterialHelpers::SetRange(CMesh* mesh, float fromX, float toX, float fromY, float toY)
{
    Math::CVector2f min(0.0f, 0.0f);
    Math::CVector2f max(0.0f, 0.0f);
    MaterialHelpers::GetTextureCoords(mesh, min, max);
    const float width = max.x - min.x;
    const float height = max.y - min.y;
    // The written order is from x, from y, to x, to y, which differs from the order of the
    // parameters.
    WriteQuad(mesh, CMeshData::mColors2BufferName,
              {min.x + fromX * width, min.y + fromY * height, min.x + toX * width, min.y + toY * height});
}

void RectangleMaskMaterialHelper::SetRange(const Engine::Common::SharedPtr<Engine::Framework::IRenderObject>& object,
                                           float fromX, float toX, float fromY, float toY)
{
    MaterialHelpers::SetRange(MaterialHelpers::GetMesh(object), fromX, toX, fromY, toY);
}

// All four vertices receive the same amount, so it is constant across the quad.
void MaterialHelpers::SetSpecular(CMesh* mesh, float amount)
{
    WriteQuad(mesh, kShininessName, {amount});
}

void VertexSpecularMaterialHelper::SetSpecular(const Engine::Common::SharedPtr<Engine::Framework::IRenderObject>& object,
                                               float amount)
{
    MaterialHelpers::SetSpecular(MaterialHelpers::GetMesh(object), amount);
}
