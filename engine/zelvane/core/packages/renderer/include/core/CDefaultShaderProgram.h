#pragma once

#include "core/CShaderProgram.h"
#include "core/CStaticVector.h"
#include "core/CVector.h"

class CShaderProgramBinding;
struct CVertexAttribute;

// The program type of the whole engine: a program with bound vertex attributes and the fixed set
// of uniforms the default mesh renderer feeds. Locations are -1 while unknown or undeclared.
class CDefaultShaderProgram : public CShaderProgram
{
public:
    enum EUniform
    {
        UNIFORM_TIME = 0,
        UNIFORM_MODEL_VIEW_MATRIX,
        UNIFORM_PROJECTION_MATRIX,
        UNIFORM_MODEL_VIEW_PROJECTION_MATRIX,
        UNIFORM_BONE_MATRICES,
        UNIFORM_TEXTURE,
        UNIFORM_TEXTURE1,
        UNIFORM_TEXTURE2,
        UNIFORM_TEXTURE3,
        UNIFORM_MATERIAL_AMBIENT,
        UNIFORM_MATERIAL_DIFFUSE,
        UNIFORM_MATERIAL_SPECULAR,
        UNIFORM_MATERIAL_EMISSIVE,
        UNIFORM_MATERIAL_SHININESS,
        UNIFORM_NUM_LIGHTS,
        UNIFORM_COLOR4,
        UNIFORM_COLOR3,
        UNIFORM_COUNT
    };

    // The six uniforms of each light, at 6 k + field.
    enum ELightUniform
    {
        LIGHT_AMBIENT = 0,
        LIGHT_DIFFUSE,
        LIGHT_SPECULAR,
        LIGHT_DIRECTION,
        LIGHT_POSITION,
        LIGHT_ATTENUATION_FACTORS,
        LIGHT_UNIFORM_COUNT
    };
    static constexpr int MAX_LIGHTS = 8;

    // GLSL names of the uniform slots and formats of the light uniforms.
    static const char* const UNIFORM_NAMES[UNIFORM_COUNT];
    static const char* const LIGHT_UNIFORM_FORMATS[LIGHT_UNIFORM_COUNT];

    CDefaultShaderProgram(CShaderProgramHandle* program, CShaderHandle* vertex, CShaderHandle* fragment,
                          const CShaderProgramBinding& binding);
    ~CDefaultShaderProgram() override;

    // Replaces the kept attributes with copies of the binding's and binds their locations.
    void SetShaderBindings(const CShaderProgramBinding& binding);
    // New shaders and attributes; the program is unlinked until the next Link.
    void Recreate(CShaderHandle* vertex, CShaderHandle* fragment, const CShaderProgramBinding& binding);

    // Links and looks up every uniform location; false (and unlinked) when linking fails.
    bool Link();
    void Unlink() { mLinked = false; }
    bool IsLinked() const { return mLinked; }

    int GetUniformLocation(EUniform uniform) const { return mUniformLocations[uniform]; }
    // Location of field of light (0 to 7).
    int GetLightUniformLocation(int light, ELightUniform field) const
    {
        return mLightUniformLocations[light * LIGHT_UNIFORM_COUNT + field];
    }
    const CVector<CVertexAttribute*>& GetAttributes() const { return mAttributes; }

private:
    void ClearAttributes();
    void BindAttributeLocations();

    CStaticVector<int, MAX_LIGHTS * LIGHT_UNIFORM_COUNT> mLightUniformLocations;
    CStaticVector<int, UNIFORM_COUNT> mUniformLocations;
    CVector<CVertexAttribute*> mAttributes;
    bool mLinked = false;
};
