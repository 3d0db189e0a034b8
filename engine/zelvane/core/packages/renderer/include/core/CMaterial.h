#pragma once

#include "core/CBlendState.h"
#include "core/CColorf.h"
#include "core/CLightState.h"
#include "core/CStaticVector.h"
#include "core/CStringId.h"
#include "core/CTexture.h"
#include "core/CTextureFilters.h"
#include "core/SP.h"

class CDefaultShaderProgram;

// One texture slot of a material: the texture, the name id it was loaded by (0 when code set
// the slot) and how it is sampled.
struct CMaterialTexture
{
    SP<CTexture> mTexture;
    CStringId mTextureId;
    CTextureFilters mFilters;
};

// The state of one draw: culling, blending, depth, a colour, up to four textures (slot i is bound
// to texture unit i), a shader program (null = the renderer's default) and the response to
// lights. Copied by value. A new material is all zero (no program, front faces and culling off,
// both factors Zero and blending off, depth function 0, depth write and test off, colour
// (0, 0, 0, 0), no textures, no name) except its light state, which has the light-state defaults.
struct CMaterial
{
    enum ECullFace : int
    {
        CullFront = 0,
        CullBack = 1,
        CullFrontAndBack = 2,
        CULL_FACE_COUNT = 3
    };

    // The depth function value that asks for GL_LESS; any other value leaves GL's as it is.
    static constexpr unsigned int DEPTH_FUNCTION_LESS = 1;
    static constexpr unsigned int DEPTH_FUNCTION_MAX = 7;
    static constexpr int MAX_TEXTURES = 4;

    ECullFace GetCullFace() const { return static_cast<ECullFace>(mCullFace); }
    // False, and nothing changes, for a face outside the enumeration.
    bool SetCullFace(ECullFace face)
    {
        if (face < CullFront || face >= CULL_FACE_COUNT)
        {
            return false;
        }
        mCullFace = static_cast<unsigned int>(face);
        return true;
    }
    bool IsCullEnabled() const { return mCullEnabled != 0; }
    void SetCullEnabled(bool enabled) { mCullEnabled = enabled ? 1u : 0u; }

    unsigned int GetDepthFunction() const { return mDepthFunction; }
    // False, and nothing changes, for a value above DEPTH_FUNCTION_MAX.
    bool SetDepthFunction(unsigned int function)
    {
        if (function > DEPTH_FUNCTION_MAX)
        {
            return false;
        }
        mDepthFunction = function;
        return true;
    }
    bool IsDepthWriteEnabled() const { return mDepthWrite != 0; }
    void SetDepthWriteEnabled(bool enabled) { mDepthWrite = enabled ? 1u : 0u; }
    bool IsDepthTestEnabled() const { return mDepthTest != 0; }
    void SetDepthTestEnabled(bool enabled) { mDepthTest = enabled ? 1u : 0u; }

    // True when both materials draw the same way: all state bits, the program pointer, the light
    // state and the colour (as floats, so a NaN component never matches) are equal, and they
    // have as many textures, slot by slot over the same texture resource with the same filters.
    // The names of the material and of its texture slots are not compared.
    bool IsIdentical(const CMaterial& other) const;

    CDefaultShaderProgram* mShaderProgram = nullptr;
    CBlendState mBlendState;
    CColorf mColor;
    CStaticVector<CMaterialTexture, MAX_TEXTURES> mTextures;
    CStringId mName;
    CLightState mLightState;

private:
    unsigned int mCullFace : 2 = CullFront;
    unsigned int mCullEnabled : 1 = 0;
    unsigned int mDepthFunction : 3 = 0;
    unsigned int mDepthWrite : 1 = 0;
    unsigned int mDepthTest : 1 = 0;
};

// The two blending set-ups of the engine.
class CMaterialUtil
{
public:
    // Blending on or off with the factors One / OneMinusSrcAlpha for premultiplied alpha, else
    // SrcAlpha / OneMinusSrcAlpha; depth test on, depth writes only without blending. The depth
    // function is left as it is. A null material is ignored.
    static void SetBlend(CMaterial* material, bool enable, bool premultiplied);
};
