#pragma once

#include "core/CVector.h"
#include "core/CVertexAttribute.h"

// The vertex attributes of a program in location order (the first is location 0). Owns them.
class CShaderProgramBinding
{
public:
    CShaderProgramBinding() = default;
    ~CShaderProgramBinding() { Clear(); }

    CShaderProgramBinding(const CShaderProgramBinding&) = delete;
    CShaderProgramBinding& operator=(const CShaderProgramBinding&) = delete;

    // Appends an attribute at the next location; false when memory ran out.
    bool AddAttribute(const char* name, const CStringId& input, const CVertexAttributeValue& defaultValue);
    // The six attributes a program gets when its list entry names none: position, normal, colour,
    // texture coordinate, bone weights and bone indices from the mesh's standard buffers.
    void SetDefaultAttributes();
    void Clear();

    const CVector<CVertexAttribute*>& GetAttributes() const { return mAttributes; }
    int GetNumAttributes() const { return mAttributes.GetSize(); }

private:
    CVector<CVertexAttribute*> mAttributes;
};
