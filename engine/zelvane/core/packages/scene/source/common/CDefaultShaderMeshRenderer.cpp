#include "core/CDefaultShaderMeshRenderer.h"

#include "core/CDefaultShaderProgram.h"
#include "core/CLight.h"
#include "core/CMaterial.h"
#include "core/CMesh.h"
#include "core/CMeshBufferObjects.h"
#include "core/CRenderData.h"
#include "core/CRenderStats.h"
#include "core/CShaderUtil.h"
#include "core/CSkeleton.h"
#include "core/CSkeletonData.h"
#include "core/CTextureResource.h"
#include "core/CVertexAttribute.h"
#include "core/ZGL.h"

namespace
{
// A table entry for an index, or the fallback when the index lies outside the table.
template <typename T, int N> T Lookup(const T (&table)[N], unsigned int index, T fallback)
{
    return index < static_cast<unsigned int>(N) ? table[index] : fallback;
}

const CScissorData kNoScissor;
const CStencilData kNoStencil;
const CColorMask kFullColorMask;
} // namespace

// The default program, the validate flag and the tables from the engine's indices to GL values.
class CDefaultShaderMeshRenderer::CImpl
{
public:
    CImpl(CDefaultShaderProgram* program, bool validate) : mProgram(program), mValidate(validate) {}

    void Render(CMesh* mesh, CMaterial& material, const CRenderData& data, CRenderStats* stats) const;

    static constexpr GLenum kMinFilters[6] = {GL_NEAREST,
                                              GL_LINEAR,
                                              GL_NEAREST_MIPMAP_NEAREST,
                                              GL_LINEAR_MIPMAP_NEAREST,
                                              GL_NEAREST_MIPMAP_LINEAR,
                                              GL_LINEAR_MIPMAP_LINEAR};
    static constexpr GLenum kMagFilters[2] = {GL_NEAREST, GL_LINEAR};
    static constexpr GLenum kWrapModes[3] = {GL_REPEAT, GL_CLAMP_TO_EDGE, GL_MIRRORED_REPEAT};
    static constexpr GLenum kBlendFactors[10] = {GL_ZERO,      GL_ONE,
                                                 GL_SRC_COLOR, GL_ONE_MINUS_SRC_COLOR,
                                                 GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA,
                                                 GL_DST_ALPHA, GL_ONE_MINUS_DST_ALPHA,
                                                 GL_DST_COLOR, GL_ONE_MINUS_DST_COLOR};
    static constexpr GLenum kDataTypes[3] = {GL_UNSIGNED_BYTE, GL_SHORT, GL_FLOAT};
    static constexpr GLenum kCullFaces[3] = {GL_FRONT, GL_BACK, GL_FRONT_AND_BACK};
    static constexpr GLenum kCompareFunctions[8] = {GL_NEVER,  GL_LESS,  GL_LEQUAL,   GL_GREATER,
                                                    GL_GEQUAL, GL_EQUAL, GL_NOTEQUAL, GL_ALWAYS};
    static constexpr GLenum kStencilOperations[8] = {GL_KEEP,      GL_ZERO, GL_REPLACE,   GL_INCR,
                                                     GL_INCR_WRAP, GL_DECR, GL_DECR_WRAP, GL_INVERT};

    CDefaultShaderProgram* mProgram;
    bool mValidate;

private:
    static void SetUniforms(const CDefaultShaderProgram& program, CMesh& mesh, const CMaterial& material,
                            const CRenderData& data);
    static void BindTextures(const CDefaultShaderProgram& program, const CMaterial& material);
};

void CDefaultShaderMeshRenderer::CImpl::SetUniforms(const CDefaultShaderProgram& program, CMesh& mesh,
                                                    const CMaterial& material, const CRenderData& data)
{
    using P = CDefaultShaderProgram;
    int location = program.GetUniformLocation(P::UNIFORM_TIME);
    if (location >= 0)
    {
        zglUniform1f(location, data.mTime);
    }
    const CLightState& light = material.mLightState;
    const struct
    {
        P::EUniform uniform;
        const CColorf* color;
    } colors[] = {{P::UNIFORM_MATERIAL_AMBIENT, &light.mAmbient},
                  {P::UNIFORM_MATERIAL_DIFFUSE, &light.mDiffuse},
                  {P::UNIFORM_MATERIAL_SPECULAR, &light.mSpecular},
                  {P::UNIFORM_MATERIAL_EMISSIVE, &light.mEmissive}};
    for (const auto& entry : colors)
    {
        location = program.GetUniformLocation(entry.uniform);
        if (location >= 0)
        {
            zglUniform4fv(location, 1, &entry.color->r);
        }
    }
    if ((location = program.GetUniformLocation(P::UNIFORM_MATERIAL_SHININESS)) >= 0)
    {
        zglUniform1f(location, light.mShininess);
    }
    if ((location = program.GetUniformLocation(P::UNIFORM_NUM_LIGHTS)) >= 0)
    {
        zglUniform1i(location, data.mLights.GetSize());
    }
    const Math::CMatrix4f* view = data.mViewMatrix;
    for (int k = 0; k < data.mLights.GetSize() && k < P::MAX_LIGHTS; ++k)
    {
        const CLight* l = data.mLights[k];
        if (l == nullptr)
        {
            continue;
        }
        Math::CVector3f point(l->mPosition[0], l->mPosition[1], l->mPosition[2]);
        if (view != nullptr)
        {
            point = view->TransformPoint(point);
        }
        const float position[4] = {point.x, point.y, point.z, l->mPosition[3]};
        const float attenuation[3] = {l->mConstantAttenuation, l->mLinearAttenuation,
                                      l->mQuadraticAttenuation};
        if ((location = program.GetLightUniformLocation(k, P::LIGHT_AMBIENT)) >= 0)
        {
            zglUniform3fv(location, 1, &l->mAmbient.r);
        }
        if ((location = program.GetLightUniformLocation(k, P::LIGHT_DIFFUSE)) >= 0)
        {
            zglUniform3fv(location, 1, &l->mDiffuse.r);
        }
        if ((location = program.GetLightUniformLocation(k, P::LIGHT_SPECULAR)) >= 0)
        {
            zglUniform3fv(location, 1, &l->mSpecular.r);
        }
        if ((location = program.GetLightUniformLocation(k, P::LIGHT_DIRECTION)) >= 0)
        {
            zglUniform3fv(location, 1, position);
        }
        if ((location = program.GetLightUniformLocation(k, P::LIGHT_POSITION)) >= 0)
        {
            zglUniform4fv(location, 1, position);
        }
        if ((location = program.GetLightUniformLocation(k, P::LIGHT_ATTENUATION_FACTORS)) >= 0)
        {
            zglUniform3fv(location, 1, attenuation);
        }
    }
    if ((location = program.GetUniformLocation(P::UNIFORM_COLOR3)) >= 0)
    {
        zglUniform3fv(location, 1, &material.mColor.r);
    }
    if ((location = program.GetUniformLocation(P::UNIFORM_COLOR4)) >= 0)
    {
        zglUniform4fv(location, 1, &material.mColor.r);
    }
    const AnimationSystemInternal::CSkeleton* skeleton = mesh.GetSkeleton();
    if ((location = program.GetUniformLocation(P::UNIFORM_BONE_MATRICES)) >= 0 && skeleton != nullptr)
    {
        const AnimationSystemInternal::CSkeletonData* bones = mesh.GetMeshData()->GetSkeletonData();
        int count = bones != nullptr ? bones->GetNumBones() : 0;
        const CVector<Math::CMatrix4f>& matrices = skeleton->GetSkinningMatrices();
        count = count < matrices.GetSize() ? count : matrices.GetSize();
        if (count > 0)
        {
            zglUniformMatrix4fv(location, count, GL_FALSE, matrices[0].GetData());
        }
    }

    Math::CMatrix4f modelView;
    modelView.Identity();
    if (data.mModelMatrix != nullptr)
    {
        modelView = *data.mModelMatrix;
    }
    if (view != nullptr)
    {
        modelView *= *view;
    }
    if ((location = program.GetUniformLocation(P::UNIFORM_MODEL_VIEW_MATRIX)) >= 0)
    {
        zglUniformMatrix4fv(location, 1, GL_FALSE, modelView.GetData());
    }
    Math::CMatrix4f projection;
    projection.Identity();
    if (data.mProjectionMatrix != nullptr)
    {
        projection = *data.mProjectionMatrix;
    }
    if ((location = program.GetUniformLocation(P::UNIFORM_PROJECTION_MATRIX)) >= 0)
    {
        zglUniformMatrix4fv(location, 1, GL_FALSE, projection.GetData());
    }
    if ((location = program.GetUniformLocation(P::UNIFORM_MODEL_VIEW_PROJECTION_MATRIX)) >= 0)
    {
        modelView *= projection;
        zglUniformMatrix4fv(location, 1, GL_FALSE, modelView.GetData());
    }
}

void CDefaultShaderMeshRenderer::CImpl::BindTextures(const CDefaultShaderProgram& program,
                                                     const CMaterial& material)
{
    if (material.mTextures.IsEmpty())
    {
        return;
    }
    const SP<CTexture>& first = material.mTextures[0].mTexture;
    if (first.IsNull() || first->GetResource() == nullptr || first->GetResource()->GetTextureId() == 0)
    {
        return;
    }
    for (int j = 0; j < CMaterial::MAX_TEXTURES && j < material.mTextures.GetSize(); ++j)
    {
        const int sampler = program.GetUniformLocation(
            static_cast<CDefaultShaderProgram::EUniform>(CDefaultShaderProgram::UNIFORM_TEXTURE + j));
        if (sampler < 0)
        {
            continue;
        }
        const CMaterialTexture& slot = material.mTextures[j];
        const CTextureResource* resource = slot.mTexture.IsNull() ? nullptr : slot.mTexture->GetResource();
        zglActiveTexture(GL_TEXTURE0 + j);
        zglBindTexture(GL_TEXTURE_2D, resource != nullptr ? resource->GetTextureId() : 0);
        zglTexParameteri(
            GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER,
            static_cast<GLint>(Lookup(kMinFilters, slot.mFilters.GetMinFilter(), GLenum(GL_LINEAR))));
        zglTexParameteri(
            GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER,
            static_cast<GLint>(Lookup(kMagFilters, slot.mFilters.GetMagFilter(), GLenum(GL_LINEAR))));
        zglTexParameteri(
            GL_TEXTURE_2D, GL_TEXTURE_WRAP_S,
            static_cast<GLint>(Lookup(kWrapModes, slot.mFilters.GetWrapS(), GLenum(GL_CLAMP_TO_EDGE))));
        zglTexParameteri(
            GL_TEXTURE_2D, GL_TEXTURE_WRAP_T,
            static_cast<GLint>(Lookup(kWrapModes, slot.mFilters.GetWrapT(), GLenum(GL_CLAMP_TO_EDGE))));
        zglUniform1i(sampler, j);
    }
}

void CDefaultShaderMeshRenderer::CImpl::Render(CMesh* mesh, CMaterial& material, const CRenderData& data,
                                               CRenderStats* stats) const
{
    const CScissorData& scissor = data.mScissor != nullptr ? *data.mScissor : kNoScissor;
    const CStencilData& stencil = data.mStencil != nullptr ? *data.mStencil : kNoStencil;
    const CColorMask& mask = data.mColorMask != nullptr ? *data.mColorMask : kFullColorMask;

    if (scissor.mEnabled)
    {
        zglEnable(GL_SCISSOR_TEST);
        zglScissor(scissor.mLeft, scissor.mBottom, scissor.mRight - scissor.mLeft,
                   scissor.mTop - scissor.mBottom);
    }
    else
    {
        zglDisable(GL_SCISSOR_TEST);
    }
    zglColorMask(mask.mRed, mask.mGreen, mask.mBlue, mask.mAlpha);
    if (stencil.mEnabled)
    {
        zglEnable(GL_STENCIL_TEST);
        zglStencilMask(stencil.mWriteMask);
        zglStencilFunc(Lookup(kCompareFunctions, stencil.mFunction, GLenum(GL_ALWAYS)), stencil.mReference,
                       stencil.mCompareMask);
        zglStencilOp(Lookup(kStencilOperations, stencil.mStencilFail, GLenum(GL_KEEP)),
                     Lookup(kStencilOperations, stencil.mDepthFail, GLenum(GL_KEEP)),
                     Lookup(kStencilOperations, stencil.mDepthPass, GLenum(GL_KEEP)));
    }
    else
    {
        zglDisable(GL_STENCIL_TEST);
    }
    const CBlendState& blend = material.mBlendState;
    if (blend.IsEnabled())
    {
        zglEnable(GL_BLEND);
        zglBlendFunc(Lookup(kBlendFactors, blend.GetSourceFactor(), GLenum(GL_ONE)),
                     Lookup(kBlendFactors, blend.GetDestinationFactor(), GLenum(GL_ZERO)));
    }
    else
    {
        zglDisable(GL_BLEND);
    }
    if (material.IsCullEnabled())
    {
        zglCullFace(Lookup(kCullFaces, material.GetCullFace(), GLenum(GL_BACK)));
        zglEnable(GL_CULL_FACE);
    }
    else
    {
        zglDisable(GL_CULL_FACE);
    }
    if (material.IsDepthTestEnabled())
    {
        zglEnable(GL_DEPTH_TEST);
        zglDepthMask(material.IsDepthWriteEnabled() ? GL_TRUE : GL_FALSE);
        if (material.GetDepthFunction() == CMaterial::DEPTH_FUNCTION_LESS)
        {
            zglDepthFunc(GL_LESS);
        }
    }
    else
    {
        zglDisable(GL_DEPTH_TEST);
    }

    CDefaultShaderProgram* program = material.mShaderProgram != nullptr ? material.mShaderProgram : mProgram;
    const CMeshData* meshData = mesh != nullptr ? mesh->GetMeshData().Get() : nullptr;
    if (program != nullptr && program->IsLinked() && meshData != nullptr)
    {
        program->Bind();

        if (program->GetUniformLocation(CDefaultShaderProgram::UNIFORM_BONE_MATRICES) < 0)
        {
            bool normals = false;
            for (const CVertexAttribute* attribute : program->GetAttributes())
            {
                normals = normals || attribute->input == CMeshData::mNormalsBufferName;
            }
            mesh->UpdateSkin(normals);
        }
        SetUniforms(*program, *mesh, material, data);
        BindTextures(*program, material);

        const int vertexCount = meshData->GetVertexCount();
        // A mesh with a copy in GL buffer objects draws from it: the attribute pointers are offsets.
        CMeshBufferObjects* objects = mesh->GetBufferObjects();
        const bool fromObjects = objects != nullptr && objects->Bind(*mesh);
        for (const CVertexAttribute* attribute : program->GetAttributes())
        {
            if (attribute->location < 0)
            {
                continue;
            }
            const GLuint location = static_cast<GLuint>(attribute->location);
            const CVertexBuffer* buffer = mesh->GetVertexBuffer(attribute->input);
            // A stream shorter than the vertices drawn would let GL read past its end.
            if (buffer != nullptr && buffer->IsEnabled() && buffer->GetData() != nullptr &&
                buffer->GetVertexCount() >= vertexCount)
            {
                const void* pointer = buffer->GetData();
                const long offset = fromObjects ? objects->GetOffset(buffer) : 0;
                if (fromObjects)
                {
                    pointer = reinterpret_cast<const void*>(offset);
                }
                if (offset >= 0)
                {
                    zglEnableVertexAttribArray(location);
                    zglVertexAttribPointer(location, buffer->GetNumComponents(),
                                           Lookup(kDataTypes, buffer->GetDataType(), GLenum(GL_FLOAT)),
                                           buffer->IsNormalized() ? GL_TRUE : GL_FALSE,
                                           fromObjects ? objects->GetStride() : 0, pointer);
                    continue;
                }
            }
            zglDisableVertexAttribArray(location);
            if (attribute->input == CMeshData::mColorsBufferName)
            {
                zglVertexAttrib4fv(location, &material.mColor.r);
                continue;
            }
            const CVertexAttributeValue& value = attribute->defaultValue;
            switch (value.size)
            {
            case 1:
                zglVertexAttrib1fv(location, value.values);
                break;
            case 2:
                zglVertexAttrib2fv(location, value.values);
                break;
            case 3:
                zglVertexAttrib3fv(location, value.values);
                break;
            default:
                zglVertexAttrib4fv(location, value.values);
                break;
            }
        }

        if (mValidate)
        {
            CShaderUtil::ValidateProgram(program->GetProgramId());
        }

        const GLenum mode = static_cast<GLenum>(meshData->GetRenderMode());
        if (meshData->GetIndices() != nullptr)
        {
            zglDrawElements(mode, meshData->GetIndexCount(), GL_UNSIGNED_SHORT,
                            fromObjects && objects->HasIndices() ? nullptr : meshData->GetIndices());
        }
        else
        {
            zglDrawArrays(mode, 0, vertexCount);
        }
        for (const CVertexAttribute* attribute : program->GetAttributes())
        {
            if (attribute->location >= 0)
            {
                zglDisableVertexAttribArray(static_cast<GLuint>(attribute->location));
            }
        }
        zglBindBuffer(GL_ARRAY_BUFFER, 0);
        zglBindBuffer(GL_ELEMENT_ARRAY_BUFFER, 0);
        // The program stays current: every draw binds its own first, and taking it away after each
        // draw makes GL validate all the program's state again at the next one.
        if (stats != nullptr)
        {
            stats->mDrawCalls += 1;
            stats->mTriangles += meshData->GetNumTriangles();
            stats->mVertices += vertexCount;
        }
    }

    if (scissor.mEnabled)
    {
        zglDisable(GL_SCISSOR_TEST);
    }
    if (stencil.mEnabled)
    {
        zglDisable(GL_STENCIL_TEST);
    }
}

CDefaultShaderMeshRenderer::CDefaultShaderMeshRenderer(CDefaultShaderProgram* defaultProgram, bool validate)
    : mImpl(new CImpl(defaultProgram, validate))
{
}

CDefaultShaderMeshRenderer::~CDefaultShaderMeshRenderer()
{
    delete mImpl;
}

void CDefaultShaderMeshRenderer::Render(CMesh* mesh, CMaterial& material, const CRenderData& data,
                                        CRenderStats* stats)
{
    mImpl->Render(mesh, material, data, stats);
}

void CDefaultShaderMeshRenderer::InvalidateCache()
{
    // The GL context is rebuilt: mesh copies in GL buffers upload again into new ones.
    CMeshBufferObjects::ForgetContextBuffers();
}

void CDefaultShaderMeshRenderer::Clear(const CClearData& data)
{
    GLbitfield bits = 0;
    if (data.mClearColor)
    {
        zglClearColor(data.mColor.r, data.mColor.g, data.mColor.b, data.mColor.a);
        bits |= GL_COLOR_BUFFER_BIT;
    }
    if (data.mClearDepth)
    {
        zglDepthMask(GL_TRUE);
        bits |= GL_DEPTH_BUFFER_BIT;
    }
    if (data.mClearStencil)
    {
        zglClearStencil(data.mStencilValue);
        zglStencilMask(data.mStencilMask);
        bits |= GL_STENCIL_BUFFER_BIT;
    }
    if (bits != 0)
    {
        zglClear(bits);
    }
}

CDefaultShaderProgram* CDefaultShaderMeshRenderer::GetDefaultShaderProgram() const
{
    return mImpl->mProgram;
}
