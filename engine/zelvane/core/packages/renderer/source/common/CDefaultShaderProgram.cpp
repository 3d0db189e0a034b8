/*
 * Links a shader program and looks up the locations of the engine's standard uniforms and
 * per-light uniforms. The program keeps its own copies of the binding's vertex attributes and
 * gives their locations to GL before linking, since GL applies them only at link time.
 * Construction and Recreate prepare the program but do not link it; Link must succeed before the
 * uniform locations are usable.
 */
#include "core/CDefaultShaderProgram.h"

#include "core/COglContext.h"
#include "core/CShaderHandle.h"

#include "core/CShaderProgramBinding.h"
#include "core/Log.h"
#include "core/CShaderUtil.h"
#include "core/CVertexAttribute.h"
#include "core/Printf.h"
#include "core/ZGL.h"
#include "core/ZvStdLib.h"

#include <new>

namespace
{
constexpr int kLinkLogSize = 2048;
} // namespace

// Link stores the location of entry i at index i of mUniformLocations, so the order here must
// match the indices used to read that array.
const char* const CDefaultShaderProgram::UNIFORM_NAMES[UNIFORM_COUNT] = {
    "u_time",
    "u_modelViewMatrix",
    "u_projectionMatrix",
    "u_modelViewProjectionMatrix",
    "u_boneMatrices",
    "u_texture",
    "u_texture1",
    "u_texture2",
    "u_texture3",
    "u_materialAmbient",
    "u_materialDiffuse",
    "u_materialSpecular",
    "u_materialEmissive",
    "u_materialShininess",
    "u_numLights",
    "u_color4",
    "u_color3",
};

// The %d takes the light's index. The position in this list is the field's offset within each
// light's block of mLightUniformLocations.
const char* const CDefaultShaderProgram::LIGHT_UNIFORM_FORMATS[LIGHT_UNIFORM_COUNT] = {
    "u_lights[%d].ambient",   "u_lights[%d].diffuse",  "u_lights[%d].specular",
    "u_lights[%d].direction", "u_lights[%d].position", "u_lights[%d].attenuationFactors",
};

CDefaultShaderProgram::CDefaultShaderProgram(CShaderProgramHandle* program, CShaderHandle* vertex,
                                             CShaderHandle* fragment, const CShaderProgramBinding& binding)
    : CShaderProgram(program, vertex, fragment)
{
    // Both vectors fit their inline storage, so these cannot fail.
    mUniformLocations.Resize(UNIFORM_COUNT);
    mLightUniformLocations.Resize(MAX_LIGHTS * LIGHT_UNIFORM_COUNT);
    for (int& location : mUniformLocations)
    {
        // GL reports -1 for a uniform the program lacks and silently ignores values set at -1, so
        // an unlinked program starts with harmless locations.
        location = -1;
    }
    for (int& location : mLightUniformLocations)
    {
        location = -1;
    }
    SetShaderBindings(binding);
}

CDefaultShaderProgram::~CDefaultShaderProgram()
{
    ClearAttributes();
}

void CDefaultShaderProgram::ClearAttributes()
{
    for (CVertexAttribute* attribute : mAttributes)
    {
        delete attribute;
    }
    mAttributes.Clear();
}

// Replaces the attributes with deep copies owned by this program, so the binding need not outlive
// the call. New locations take effect at the next Link.
void CDefaultShaderProgram::SetShaderBindings(const CShaderProgramBinding& binding)
{
    ClearAttributes();
    for (const CVertexAttribute* source : binding.GetAttributes())
    {
        CVertexAttribute* copy = new (std::nothrow) CVertexAttribute(*source);
        // An attribute that cannot be copied or stored is dropped and the rest go on; deleting a
        // null copy does nothing.
        if (copy == nullptr || mAttributes.PushBack(copy) < 0)
        {
            delete copy;
            continue;
        }
    }
    BindAttributeLocations();
}

void CDefaultShaderProgram::BindAttributeLocations()
{
    const unsigned int program = GetProgramId();
    for (const CVertexAttribute* attribute : mAttributes)
    {
        if (attribute->name.GetText() != nullptr)
        {
            zglBindAttribLocation(program, static_cast<GLuint>(attribute->location),
                                  attribute->name.GetText());
        }
    }
}

// Leaves the program unlinked: Link has to run again to build the new shaders and refresh the
// uniform locations.
void CDefaultShaderProgram::Recreate(CShaderHandle* vertex, CShaderHandle* fragment,
                                     const CShaderProgramBinding& binding)
{
    mLinked = false;
    SetShaders(vertex, fragment);
    SetShaderBindings(binding);
}

bool CDefaultShaderProgram::Link()
{
    mLinked = false;
    // Cleared before linking so that a failed link leaves -1 everywhere instead of locations from
    // the previous link.
    for (int& location : mUniformLocations)
    {
        location = -1;
    }
    for (int& location : mLightUniformLocations)
    {
        location = -1;
    }

    // Locations are bound again so that a relink into a new GL program keeps them.
    BindAttributeLocations();

    const unsigned int program = GetProgramId();
    const bool linked = CShaderUtil::LinkProgram(program);
    // Linking sets every uniform back to its default: values cached about the context are stale.
    if (COglContext* context = GetContext())
    {
        context->ResetStateCache();
    }
    char log[kLinkLogSize] = {};
    CShaderUtil::GetProgramInfoLog(program, kLinkLogSize, nullptr, log);
    if (!linked)
    {
        ZV_LOG_ERROR("shader", "linking program %u failed:\n%s", program, log);
        return false;
    }

    for (int i = 0; i < UNIFORM_COUNT; ++i)
    {
        // A uniform the shaders do not use gets -1 here, which is not an error.
        mUniformLocations[i] = zglGetUniformLocation(program, UNIFORM_NAMES[i]);
    }
    SnprintfFunction format = GetSnprintf();
    for (int light = 0; light < MAX_LIGHTS; ++light)
    {
        for (int field = 0; field < LIGHT_UNIFORM_COUNT; ++field)
        {
            // The longest name, attenuationFactors with a one-digit light, takes 30 characters
            // plus the terminator.
            char name[64];
            zvNullTerminateSnprintf(format(name, sizeof(name), LIGHT_UNIFORM_FORMATS[field], light),
                                    static_cast<int>(sizeof(name)), name);
            // Fields of one light lie side by side: with six fields, the position (field 4) of
            // light 2 is at 2 * 6 + 4 = 16.
            mLightUniformLocations[light * LIGHT_UNIFORM_COUNT + field] =
                zglGetUniformLocation(program, name);
        }
    }
    mLinked = true;
    return true;
}
