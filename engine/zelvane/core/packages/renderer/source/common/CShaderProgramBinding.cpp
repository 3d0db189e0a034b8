/*
 * Builds the list of vertex attributes for a shader program, either one by one or as a fixed
 * default set. The list owns its heap entries, and Clear frees them.
 */
#include "core/CShaderProgramBinding.h"

#include <new>

bool CShaderProgramBinding::AddAttribute(const char* name, const CStringId& input,
                                         const CVertexAttributeValue& defaultValue)
{
    CVertexAttribute* attribute = new (std::nothrow) CVertexAttribute;
    if (attribute == nullptr)
    {
        return false;
    }
    attribute->name = name;
    attribute->input = input;
    attribute->defaultValue = defaultValue;
    // The size before the push is the index the entry will get: the first attribute takes location
    // 0, the third takes 2.
    attribute->location = mAttributes.GetSize();
    if (mAttributes.PushBack(attribute) < 0)
    {
        // The list did not take the entry, so it still belongs to this method.
        delete attribute;
        return false;
    }
    return true;
}

void CShaderProgramBinding::SetDefaultAttributes()
{
    // Starting from empty makes the order below decide the locations, from a_position at 0 to
    // a_boneIndices at 5.
    Clear();
    AddAttribute("a_position", CStringId("Positions"), CVertexAttributeValue(3, 0.0f, 0.0f, 0.0f));
    AddAttribute("a_normal", CStringId("Normals"), CVertexAttributeValue(3, 0.0f, 0.0f, 1.0f));
    AddAttribute("a_color", CStringId("Colors"), CVertexAttributeValue(4, 1.0f, 1.0f, 1.0f, 1.0f));
    AddAttribute("a_texCoord", CStringId("UVs"), CVertexAttributeValue(2, 0.0f, 0.0f));
    AddAttribute("a_boneWeights", CStringId("BoneWeights"), CVertexAttributeValue(2, 0.0f, 0.0f));
    AddAttribute("a_boneIndices", CStringId("BoneIndices"), CVertexAttributeValue(2, 0.0f, 0.0f));
}

void CShaderProgramBinding::Clear()
{
    for (CVertexAttribute* attribute : mAttributes)
    {
        delete attribute;
    }
    mAttributes.Clear();
}
