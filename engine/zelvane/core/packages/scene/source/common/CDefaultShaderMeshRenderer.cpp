/*
 * Draws meshes through OpenGL with the material's program or a default one, and records what GL
 * already holds so that repeated draws make fewer calls. Render sets fixed state, uniforms,
 * textures and vertex arrays, then issues the draw. Between BeginFrameCheck and EndFrameCheck the
 * same calls only leave fingerprints and reach rectangles in mChanges, from which EndFrameCheck
 * answers that nothing, a part or the whole frame changed. After a part answer the draws and
 * clears must come again in the same order, since mClipDraws matches them to the notes by
 * position. EndFrame closes the frame.
 */
#include "core/CDefaultShaderMeshRenderer.h"

#include "core/CDefaultShaderProgram.h"
#include "core/CFrameChanges.h"
#include "core/CLight.h"
#include "core/CMaterial.h"
#include "core/CMesh.h"
#include "core/CMeshBufferObjects.h"
#include "core/COglContext.h"
#include "core/CRenderData.h"
#include "core/CRenderStats.h"
#include "core/CShaderHandle.h"
#include "core/CShaderUtil.h"
#include "core/CSkeleton.h"
#include "core/CSkeletonData.h"
#include "core/CTextureResource.h"
#include "core/CVertexAttribute.h"
#include "core/ZGL.h"
#include "core/ZvHot.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <iterator>
#include <vector>

namespace
{
// A table entry for an index, or the fallback when the index lies outside the table.
template <typename T, int N> T Lookup(const T (&table)[N], unsigned int index, T fallback)
{
    // The index is unsigned, so a negative value converted on the way in is large and fails this
    // one test as well. With the three entries of kWrapModes, index 2 gives GL_MIRRORED_REPEAT and
    // index 3 gives the fallback.
    return index < static_cast<unsigned int>(N) ? table[index] : fallback;
}

// Used where CRenderData has a null scissor, stencil or colour mask pointer. Render and Note read
// the same three, so a draw is noted with the state it will be drawn with.
const CScissorData kNoScissor;
const CStencilData kNoStencil;
const CColorMask kFullColorMask;

// The GL context a program was made in, or null.
COglContext* ContextOf(const CDefaultShaderProgram* program)
{
    return program != nullptr ? program->GetContext() : nullptr;
}

// Fixed GL state set through the context's state cache, which skips a value GL already holds;
// without a context every value goes straight to GL.
class CFixedState
{
public:
    explicit CFixedState(COglContext* context) : mContext(context) {}

    void SetEnabled(GLenum capability, bool enabled) const
    {
        if (mContext != nullptr)
        {
            mContext->SetEnabled(capability, enabled);
        }
        else if (enabled)
        {
            zglEnable(capability);
        }
        else
        {
            zglDisable(capability);
        }
    }
    void SetBlendFunc(GLenum source, GLenum destination) const
    {
        mContext != nullptr ? mContext->SetBlendFunc(source, destination) : zglBlendFunc(source, destination);
    }
    void SetCullFace(GLenum face) const
    {
        mContext != nullptr ? mContext->SetCullFace(face) : zglCullFace(face);
    }
    void SetDepthFunc(GLenum function) const
    {
        mContext != nullptr ? mContext->SetDepthFunc(function) : zglDepthFunc(function);
    }
    void SetDepthMask(bool write) const
    {
        mContext != nullptr ? mContext->SetDepthMask(write) : zglDepthMask(write ? GL_TRUE : GL_FALSE);
    }
    void SetColorMask(const CColorMask& mask) const
    {
        if (mContext != nullptr)
        {
            mContext->SetColorMask(mask.mRed, mask.mGreen, mask.mBlue, mask.mAlpha);
        }
        else
        {
            zglColorMask(mask.mRed, mask.mGreen, mask.mBlue, mask.mAlpha);
        }
    }

    void SetClearColor(const CColorf& color) const
    {
        mContext != nullptr ? mContext->SetClearColor(color.r, color.g, color.b, color.a)
                            : zglClearColor(color.r, color.g, color.b, color.a);
    }
    void BindTexture(int unit, GLuint name) const
    {
        if (mContext != nullptr)
        {
            mContext->BindTexture(unit, name);
        }
        else
        {
            // glBindTexture acts on the active unit, so the unit has to be selected first.
            zglActiveTexture(GL_TEXTURE0 + static_cast<GLenum>(unit));
            zglBindTexture(GL_TEXTURE_2D, name);
        }
    }

private:
    // Borrowed, and may be null. The object holds nothing else, so Render and Clear make one on
    // the stack where they need it.
    COglContext* mContext;
};

// What the renderer left in GL for the vertex arrays, the element buffer and some uniforms of the
// program it drew with last, so that a draw like the one before makes no GL call for them (GL
// validates vertex arrays again at the next draw after any change). Valid while the context's state
// cache was not reset and no mesh copy's GL buffer was made or deleted; only kept with a context.
// The bytes of the first count vertices of a stream.
std::size_t StreamBytes(const CVertexBuffer& stream, int count)
{
    // Sizes in the order of kDataTypes: unsigned byte, short, float. Values count as tightly
    // packed, so three floats for 10 vertices are 4 * 3 * 10 = 120 bytes. An unknown type counts
    // as 4 bytes, in line with SetAttributes, which falls back to GL_FLOAT.
    static constexpr std::size_t kTypeSizes[3] = {1, 2, 4};
    const unsigned int type = static_cast<unsigned int>(stream.GetDataType());
    const std::size_t size = type < 3 ? kTypeSizes[type] : 4;
    return size * static_cast<std::size_t>(stream.GetNumComponents()) * static_cast<std::size_t>(count);
}

// These are the conditions SetAttributes puts on a stream before it reads it as an array. Notes
// therefore hash the data of a stream that passes and the attribute's default value otherwise. The
// vertex count test also keeps the hashing from reading past the end of the stream.
bool IsUsableStream(const CVertexBuffer* stream, int vertexCount)
{
    return stream != nullptr && stream->IsEnabled() && stream->GetData() != nullptr &&
           stream->GetVertexCount() >= vertexCount;
}

void PutMatrix(CFingerprint& print, const Math::CMatrix4f* matrix)
{
    // The flag goes in first, so a missing matrix and an identity matrix leave different prints.
    // It also keeps neighbours apart: a null model matrix with view matrix A does not hash like
    // model matrix A with a null view matrix.
    print.PutValue(matrix != nullptr);
    if (matrix != nullptr)
    {
        print.Put(matrix->GetData(), 16 * sizeof(float));
    }
}

void PutColor(CFingerprint& print, const CColorf& color)
{
    const float values[4] = {color.r, color.g, color.b, color.a};
    print.Put(values, sizeof(values));
}

// Where the vertex stage puts a position through the matrix (as it computes gl_Position) in the
// viewport; false when the vertex lies behind the eye.
bool PlaceVertex(const float* p, int components, const float* m, const GLint (&viewport)[4], float& x, float& y)
{
    // Missing components take GL's own defaults, z = 0 and w = 1. At least two components must be
    // there, which the callers check before they come here.
    const float in[4] = {p[0], p[1], components > 2 ? p[2] : 0.0f, components > 3 ? p[3] : 1.0f};
    float clip[4];
    for (int r = 0; r < 4; ++r)
    {
        // The matrix is stored column by column, so row r is made of the entries r, 4 + r, 8 + r
        // and 12 + r. For x these are entries 0, 4, 8 and 12.
        clip[r] = m[r] * in[0] + m[4 + r] * in[1] + m[8 + r] * in[2] + m[12 + r] * in[3];
    }
    // Written as a negated comparison so that a NaN in w is refused too, since comparing with NaN
    // gives false. The small bound keeps the division below from blowing up for a vertex at the
    // eye.
    if (!(clip[3] > 1e-6f) || !std::isfinite(clip[0]) || !std::isfinite(clip[1]))
    {
        return false;
    }
    // Maps -1..1 after the division by w to the viewport's pixels. With a viewport at x 100 and
    // 800 wide, clip x 0.5 and w 1 give 100 + 1.5 * 0.5 * 800 = 700.
    x = static_cast<float>(viewport[0]) + (clip[0] / clip[3] + 1.0f) * 0.5f * static_cast<float>(viewport[2]);
    y = static_cast<float>(viewport[1]) + (clip[1] / clip[3] + 1.0f) * 0.5f * static_cast<float>(viewport[3]);
    return true;
}

CFrameChanges::SRect ViewportRect(const GLint (&viewport)[4])
{
    // GL reports x, y, width and height, while the rectangle holds edges, with right and top one
    // past the last pixel. A viewport of 10, 20, 300, 200 becomes left 10, bottom 20, right 310,
    // top 220.
    CFrameChanges::SRect rect;
    rect.left = viewport[0];
    rect.bottom = viewport[1];
    rect.right = viewport[0] + viewport[2];
    rect.top = viewport[1] + viewport[3];
    return rect;
}

// The frame buffer pixels the positions reach through the matrix in the viewport, with a margin
// for rounding; whole when a vertex lies behind the eye.
CFrameChanges::SRect ReachOf(const CVertexBuffer& positions, int count, const float* m,
                             const GLint (&viewport)[4])
{
    const float* p = positions.GetFloatData();
    const int components = positions.GetNumComponents();
    // Positions that cannot be read here count as reaching the whole frame. Too large a reach only
    // costs extra drawing, but too small a one would leave old pixels on the screen.
    if (p == nullptr || components < 2 || components > 4)
    {
        return CFrameChanges::SRect::Whole();
    }
    float minX = 0.0f;
    float minY = 0.0f;
    float maxX = 0.0f;
    float maxY = 0.0f;
    for (int v = 0; v < count; ++v, p += components)
    {
        float x = 0.0f;
        float y = 0.0f;
        if (!PlaceVertex(p, components, m, viewport, x, y))
        {
            return CFrameChanges::SRect::Whole();
        }
        // The first vertex sets the box. Starting from the zeros above would stretch every box to
        // pixel 0, 0.
        minX = v == 0 ? x : std::min(minX, x);
        minY = v == 0 ? y : std::min(minY, y);
        maxX = v == 0 ? x : std::max(maxX, x);
        maxY = v == 0 ? y : std::max(maxY, y);
    }
    const CFrameChanges::SRect bound = ViewportRect(viewport);
    // With no vertices the minima and maxima are still their starting zeros and describe no place,
    // so this case is settled before they are used.
    if (count <= 0 || bound.IsEmpty())
    {
        return CFrameChanges::SRect();
    }
    return CFrameChanges::SRect::Around(minX, minY, maxX, maxY, bound);
}

// The draw's scissor narrowed to the frame's clip.
CScissorData ClipScissor(const CScissorData& scissor, const CFrameChanges::SRect& clip)
{
    CScissorData clipped = scissor;
    // While the draw's own scissor is disabled its edges carry no meaning, so the clip is taken as
    // it is and the test is switched on.
    if (!scissor.mEnabled)
    {
        clipped.mEnabled = true;
        clipped.mLeft = clip.left;
        clipped.mBottom = clip.bottom;
        clipped.mRight = clip.right;
        clipped.mTop = clip.top;
        return clipped;
    }
    clipped.mLeft = std::max(scissor.mLeft, clip.left);
    clipped.mBottom = std::max(scissor.mBottom, clip.bottom);
    // Right and top never fall below left and bottom, because glScissor rejects a negative size. A
    // scissor of 0..50 under a clip of 80..120 gives left 80 and right max(80, min(50, 120)) = 80,
    // a width of 0 that lets no pixel through.
    clipped.mRight = std::max(clipped.mLeft, std::min(scissor.mRight, clip.right));
    clipped.mTop = std::max(clipped.mBottom, std::min(scissor.mTop, clip.top));
    return clipped;
}

// A default object knows nothing, so assigning a new one is how SyncDrawState forgets. A field
// added here needs a starting value that makes the next draw call GL, not one that could pass for
// a known state.
struct SDrawState
{
    // One bit per location in the masks below, so this may not grow past the number of bits in an
    // unsigned int.
    static constexpr int kLocations = 16;
    static constexpr int kMatrices = 3;

    // The arguments of glVertexAttribPointer together with the array buffer bound at that moment,
    // because GL stores both for a location. The same offset in another buffer is a different
    // array, so the comparison has to include the buffer.
    struct SPointer
    {
        GLuint buffer = 0;
        GLint size = 0;
        GLenum type = 0;
        GLboolean normalised = GL_FALSE;
        GLsizei stride = 0;
        const void* pointer = nullptr;

        bool operator==(const SPointer& o) const
        {
            return buffer == o.buffer && size == o.size && type == o.type && normalised == o.normalised &&
                   stride == o.stride && pointer == o.pointer;
        }
    };

    // SyncDrawState compares the context and the two counts below with the present ones; a
    // difference in any of them empties the rest of the record.
    const COglContext* context = nullptr;
    unsigned int stateResets = 0;
    unsigned int bufferNames = 0;
    // Bits of the locations whose array is known enabled, and known disabled.
    unsigned int enabled = 0;
    // A location with neither bit set is unknown, and SetAttributes then makes the GL call
    // whichever way it goes. No location may have both bits set.
    unsigned int disabled = 0;
    // Kept apart from the enabled bits because disabling an array leaves its pointer in GL. A
    // location switched off and on again with the same source needs only the enable call.
    unsigned int pointerKnown = 0;
    SPointer pointers[kLocations];
    // While this is false elementBuffer says nothing, not even that 0 is bound.
    bool elementBufferKnown = false;
    GLuint elementBuffer = 0;
    // The mesh whose copy the arrays point into, as it was then, when every attribute of the
    // program read an array from that copy.
    const CMesh* arraysMesh = nullptr;
    std::uint64_t arraysMeshVersion = 0;
    std::uint64_t arraysDataVersion = 0;
    GLuint arraysProgram = 0;
    GLuint arraysVertexBuffer = 0;
    int arraysVertexCount = -1;
    // The program the uniform values below belong to (0: none known).
    GLuint uniformProgram = 0;
    // Slot 0 is the model-view matrix, 1 the projection and 2 their product, as SetUniforms passes
    // them to SetMatrix.
    bool matrixKnown[kMatrices] = {};
    float matrices[kMatrices][16] = {};
    // -1 equals no texture unit, so the first draw with a program sets each sampler it binds a
    // texture for.
    int samplers[CMaterial::MAX_TEXTURES] = {-1, -1, -1, -1};
};

// The renderer that drew last. Another renderer drawing in between leaves its own arrays, index
// buffer and uniform values in GL, so what a renderer knew of them from its own last draw is gone.
const void* gLastRenderer = nullptr;
} // namespace

// The default program, the validate flag and the tables from the engine's indices to GL values.
class CDefaultShaderMeshRenderer::CImpl
{
public:
    // The context comes from the default program, so a Clear before the first draw already goes
    // through that context's state cache.
    CImpl(CDefaultShaderProgram* program, bool validate)
        : mProgram(program), mValidate(validate), mContext(ContextOf(program))
    {
    }
    ~CImpl()
    {
        // Keeps the global from pointing at a destroyed renderer, whose address a later one could
        // be given.
        if (gLastRenderer == this)
        {
            gLastRenderer = nullptr;
        }
    }
    CImpl(const CImpl&) = delete;
    CImpl& operator=(const CImpl&) = delete;

    void Render(CMesh* mesh, CMaterial& material, const CRenderData& data, CRenderStats* stats) const;
    // Takes note of the draw instead of drawing it (while a frame is checked).
    void Note(CMesh* mesh, const CMaterial& material, const CRenderData& data) const;
    // Notes a draw of a triangle list vertex by vertex; false when it cannot be (a vertex behind
    // the eye), and nothing is noted.
    bool NoteTriangles(CFingerprint layout, const CMesh& mesh, const CDefaultShaderProgram& program,
                       const Math::CMatrix4f& matrix, const GLint (&viewport)[4],
                       const CScissorData& scissor) const;
    void NoteClear(const CClearData& data) const;

    // Lookup indexes this table and those below with the numbers held by materials, streams and
    // stencil data. The order of the entries is the mapping itself, so moving one changes what
    // existing materials mean.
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

    // Borrowed: the destructor does not delete it. It may be null, and then Render draws only with
    // materials that bring their own program.
    CDefaultShaderProgram* mProgram;
    bool mValidate;
    // The GL context of the last program drawn with (at first the default program's): its state
    // cache holds what this renderer set, so clearing goes through it as well.
    mutable COglContext* mContext;
    // Mutable because Render is const and still has to record what it leaves in GL.
    mutable SDrawState mDrawState;

    // The frame check (see IRenderer::BeginFrameCheck): whether draws are only noted, the notes,
    // the clip of the draws that follow the check, and the GL content generation after the last
    // frame was drawn (any other change of pixels or textures since means the frame is drawn whole).
    bool mChecking = false;
    mutable CFrameChanges mChanges;
    // Kept as a member so that its memory is used again from draw to draw. NoteTriangles resizes
    // it and sets each entry anew, so nothing carries over.
    mutable std::vector<CFrameChanges::SVertex> mNotedVertices;
    // Switched on only by a part answer from EndFrameCheck, and off by EndFrame or the next
    // BeginFrameCheck. mClipRect and mClipParts are read only while it is on.
    bool mClip = false;
    CFrameChanges::SRect mClipRect;
    std::vector<CFrameChanges::SRect> mClipParts;
    // The draws and clears since the check, which meet the check's notes in the same order.
    mutable std::size_t mClipDraws = 0;
    // False until EndFrame has run once. Up to then EndFrameCheck asks mChanges to forget, as
    // there is no finished frame to compare with.
    bool mDrawnKnown = false;
    unsigned int mDrawnGeneration = 0;

    // Forgets the draw state when GL may hold something else.
    void SyncDrawState() const;

private:
    // With a draw state the values it knows the program holds are not set again.
    static void SetUniforms(const CDefaultShaderProgram& program, CMesh& mesh, const CMaterial& material,
                            const CRenderData& data, SDrawState* state);
    static void BindTextures(const CDefaultShaderProgram& program, const CMaterial& material,
                             const CFixedState& fixed, SDrawState* state);
    void SetAttributes(const CDefaultShaderProgram& program, CMesh& mesh, const CMaterial& material,
                       CMeshBufferObjects* objects, bool fromObjects) const;
};

// Four things make the record stale: a different context, a reset of its state cache, GL buffers
// made or deleted, and another renderer having drawn. Any one of them empties all of it. It has to
// run before mDrawState is relied on and again after a step that may create buffers, because GL
// can reuse a deleted buffer's name and an old pointer would then seem to match.
ZV_HOT void CDefaultShaderMeshRenderer::CImpl::SyncDrawState() const
{
    const unsigned int resets = mContext != nullptr ? mContext->GetStateResets() : 0;
    const unsigned int names = CMeshBufferObjects::GetBufferNameChanges();
    if (mDrawState.context != mContext || mDrawState.stateResets != resets ||
        mDrawState.bufferNames != names || gLastRenderer != this)
    {
        mDrawState = SDrawState();
        mDrawState.context = mContext;
        mDrawState.stateResets = resets;
        mDrawState.bufferNames = names;
    }
    // Set on every call, so that another renderer finds the pointer changed at its next draw and
    // drops its own record.
    gLastRenderer = this;
}

namespace
{
// Sets a matrix uniform unless the state knows the program holds these values.
void SetMatrix(GLint location, const Math::CMatrix4f& matrix, SDrawState* state, int slot)
{
    if (state != nullptr)
    {
        // The comparison is by bytes, so 0.0 against -0.0 costs a needless upload but a changed
        // value is not missed. The slot's values count only for the program in uniformProgram;
        // Render clears the flags when the program changes.
        if (state->matrixKnown[slot] &&
            std::memcmp(state->matrices[slot], matrix.GetData(), sizeof(float) * 16) == 0)
        {
            return;
        }
        std::memcpy(state->matrices[slot], matrix.GetData(), sizeof(float) * 16);
        state->matrixKnown[slot] = true;
    }
    zglUniformMatrix4fv(location, 1, GL_FALSE, matrix.GetData());
}
} // namespace

// The program must already be bound, since glUniform calls act on the current one. A location
// below 0 means that the program has no such uniform, and its value is skipped. Only the matrices
// are checked against the record; the other values are sent at each draw.
ZV_HOT void CDefaultShaderMeshRenderer::CImpl::SetUniforms(const CDefaultShaderProgram& program, CMesh& mesh,
                                                           const CMaterial& material, const CRenderData& data,
                                                           SDrawState* state)
{
    using P = CDefaultShaderProgram;
    int location = program.GetUniformLocation(P::UNIFORM_TIME);
    if (location >= 0)
    {
        zglUniform1f(location, data.mTime);
    }
    const CLightState& light = material.mLightState;
    // Pairs each uniform with its colour so that one loop serves all four. The upload reads four
    // floats from r onwards, so CColorf has to keep r, g, b and a side by side in that order.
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
        // Without a view matrix the position is passed on as stored. The vertices are treated
        // alike, since the model-view matrix then holds the model part alone.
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
        // Reads r, g and b of the same colour that the four-float uniform takes, and leaves the
        // alpha out.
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
        // The smaller count wins, so the upload does not read past the end of the matrix list: 30
        // bones with 24 matrices send 24. A count of 0 sends nothing, because there would be no
        // matrices[0] to point at.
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
        // The products run model, view, projection. Note builds its matrix in the same order, and
        // the two must stay alike, or the noted reach would not cover the pixels that are drawn.
        modelView *= *view;
    }
    if ((location = program.GetUniformLocation(P::UNIFORM_MODEL_VIEW_MATRIX)) >= 0)
    {
        SetMatrix(location, modelView, state, 0);
    }
    Math::CMatrix4f projection;
    projection.Identity();
    if (data.mProjectionMatrix != nullptr)
    {
        projection = *data.mProjectionMatrix;
    }
    if ((location = program.GetUniformLocation(P::UNIFORM_PROJECTION_MATRIX)) >= 0)
    {
        SetMatrix(location, projection, state, 1);
    }
    if ((location = program.GetUniformLocation(P::UNIFORM_MODEL_VIEW_PROJECTION_MATRIX)) >= 0)
    {
        // Turns modelView into the full product in place, so this step has to come after the plain
        // model-view matrix was sent.
        modelView *= projection;
        SetMatrix(location, modelView, state, 2);
    }
}

ZV_HOT void CDefaultShaderMeshRenderer::CImpl::BindTextures(const CDefaultShaderProgram& program,
                                                            const CMaterial& material,
                                                            const CFixedState& fixed, SDrawState* state)
{
    if (material.mTextures.IsEmpty())
    {
        return;
    }
    const SP<CTexture>& first = material.mTextures[0].mTexture;
    // Slot 0 decides for the whole material: without a GL texture there, units and samplers stay
    // as they were, whatever the later slots hold.
    if (first.IsNull() || first->GetResource() == nullptr || first->GetResource()->GetTextureId() == 0)
    {
        return;
    }
    for (int j = 0; j < CMaterial::MAX_TEXTURES && j < material.mTextures.GetSize(); ++j)
    {
        // Relies on the texture uniforms following one another in EUniform: slot 2 asks for
        // UNIFORM_TEXTURE + 2. When the program lacks a sampler, its slot is passed over and its
        // unit is left alone.
        const int sampler = program.GetUniformLocation(
            static_cast<CDefaultShaderProgram::EUniform>(CDefaultShaderProgram::UNIFORM_TEXTURE + j));
        if (sampler < 0)
        {
            continue;
        }
        const CMaterialTexture& slot = material.mTextures[j];
        CTextureResource* resource = slot.mTexture.IsNull() ? nullptr : slot.mTexture->GetResource();
        // A slot without a resource binds 0, so the program does not sample whatever an earlier
        // draw left on this unit.
        fixed.BindTexture(j, resource != nullptr ? resource->GetTextureId() : 0);
        const GLint minFilter =
            static_cast<GLint>(Lookup(kMinFilters, slot.mFilters.GetMinFilter(), GLenum(GL_LINEAR)));
        const GLint magFilter =
            static_cast<GLint>(Lookup(kMagFilters, slot.mFilters.GetMagFilter(), GLenum(GL_LINEAR)));
        const GLint wrapS =
            static_cast<GLint>(Lookup(kWrapModes, slot.mFilters.GetWrapS(), GLenum(GL_CLAMP_TO_EDGE)));
        const GLint wrapT =
            static_cast<GLint>(Lookup(kWrapModes, slot.mFilters.GetWrapT(), GLenum(GL_CLAMP_TO_EDGE)));
        if (resource != nullptr)
        {
            // The resource skips what its GL texture already holds.
            resource->SetParameters(minFilter, magFilter, wrapS, wrapT);
        }
        else
        {
            zglTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, minFilter);
            zglTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, magFilter);
            zglTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrapS);
            zglTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrapT);
        }
        // Sampler j reads unit j in every material, so the value needs sending only once after the
        // renderer switches to a program. Render sets the record back to -1 at each switch.
        if (state == nullptr || state->samplers[j] != j)
        {
            zglUniform1i(sampler, j);
            if (state != nullptr)
            {
                state->samplers[j] = j;
            }
        }
    }
}

// Gives each attribute of the program either an array, from the mesh's GL copy or from client
// memory, or one constant value for all vertices. The buffer binding must be right beforehand: the
// copy's vertex buffer when fromObjects is set, otherwise 0, because GL takes the pointer as an
// offset whenever an array buffer is bound.
void CDefaultShaderMeshRenderer::CImpl::SetAttributes(const CDefaultShaderProgram& program, CMesh& mesh,
                                                      const CMaterial& material, CMeshBufferObjects* objects,
                                                      bool fromObjects) const
{
    SDrawState* state = mContext != nullptr ? &mDrawState : nullptr;
    const int vertexCount = mesh.GetMeshData()->GetVertexCount();
    const GLuint arrayBuffer = fromObjects ? objects->GetVertexBufferName() : 0;
    unsigned int used = 0;
    bool allArrays = fromObjects;
    for (const CVertexAttribute* attribute : program.GetAttributes())
    {
        if (attribute->location < 0)
        {
            continue;
        }
        const GLuint location = static_cast<GLuint>(attribute->location);
        // Locations past the state's bits are set every time.
        const bool tracked = state != nullptr && attribute->location < SDrawState::kLocations;
        // Location 3 gives bit 8. An untracked location gives 0, so the mask operations further
        // down change nothing for it.
        const unsigned int bit = tracked ? 1u << location : 0u;
        used |= bit;
        const CVertexBuffer* buffer = mesh.GetVertexBuffer(attribute->input);
        // A stream shorter than the vertices drawn would let GL read past its end.
        if (buffer != nullptr && buffer->IsEnabled() && buffer->GetData() != nullptr &&
            buffer->GetVertexCount() >= vertexCount)
        {
            // A negative offset means that the copy does not hold this stream. The attribute then
            // gets a constant value below, since a client pointer cannot be used while the copy's
            // buffer is bound.
            const long offset = fromObjects ? objects->GetOffset(buffer) : 0;
            if (offset >= 0)
            {
                SDrawState::SPointer pointer;
                pointer.buffer = arrayBuffer;
                // The copy answers for its own layout, which may have another component count and
                // stride than the source stream. For client memory the stride 0 tells GL that the
                // values are tightly packed.
                pointer.size = fromObjects ? objects->GetComponents(buffer) : buffer->GetNumComponents();
                pointer.type = Lookup(kDataTypes, buffer->GetDataType(), GLenum(GL_FLOAT));
                pointer.normalised = buffer->IsNormalized() ? GL_TRUE : GL_FALSE;
                pointer.stride = fromObjects ? objects->GetStride() : 0;
                pointer.pointer = fromObjects ? reinterpret_cast<const void*>(offset) : buffer->GetData();
                if (!tracked || (state->enabled & bit) == 0)
                {
                    zglEnableVertexAttribArray(location);
                }
                if (!tracked || (state->pointerKnown & bit) == 0 || !(state->pointers[location] == pointer))
                {
                    zglVertexAttribPointer(location, pointer.size, pointer.type, pointer.normalised,
                                           pointer.stride, pointer.pointer);
                }
                if (tracked)
                {
                    state->enabled |= bit;
                    state->disabled &= ~bit;
                    state->pointerKnown |= bit;
                    state->pointers[location] = pointer;
                }
                // A single untracked location is enough to rule out the shortcut in Render,
                // because there is no record of what its array points at.
                allArrays = allArrays && tracked;
                continue;
            }
        }
        // An attribute fed by a constant rules out the shortcut as well: the value can change with
        // the material while the mesh stays the same, so this method has to run again at the next
        // draw.
        allArrays = false;
        if (!tracked || (state->disabled & bit) == 0)
        {
            // GL ignores the constant value for as long as the location's array is enabled.
            zglDisableVertexAttribArray(location);
        }
        if (tracked)
        {
            state->enabled &= ~bit;
            state->disabled |= bit;
        }
        // A mesh without usable vertex colours is drawn in the material's colour, in place of the
        // attribute's default value.
        if (attribute->input == CMeshData::mColorsBufferName)
        {
            zglVertexAttrib4fv(location, &material.mColor.r);
            continue;
        }
        const CVertexAttributeValue& value = attribute->defaultValue;
        // GL fills the components not given with 0, 0 and 1, so a value of size 2 arrives in the
        // shader as x, y, 0, 1.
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
    if (state != nullptr)
    {
        // Arrays an earlier program left enabled that this one does not read.
        const unsigned int stale = state->enabled & ~used;
        // With enabled bits 0111 and used bits 0011, stale is 0100 and location 2 is switched off.
        // The loop is skipped altogether in the usual case of no stale bits.
        for (int location = 0; stale != 0 && location < SDrawState::kLocations; ++location)
        {
            if ((stale & (1u << location)) != 0)
            {
                zglDisableVertexAttribArray(static_cast<GLuint>(location));
            }
        }
        state->disabled |= stale;
        state->enabled &= ~stale;
        // The facts that Render's arraysSet test compares at the next draw. A null mesh marks the
        // shortcut as unavailable, as the mesh being drawn there is not null.
        state->arraysMesh = allArrays ? &mesh : nullptr;
        state->arraysMeshVersion = mesh.GetVersion();
        state->arraysDataVersion = mesh.GetMeshData()->GetVersion();
        state->arraysProgram = program.GetProgramId();
        state->arraysVertexBuffer = arrayBuffer;
        state->arraysVertexCount = vertexCount;
    }
}

// The order is fixed state, program, uniforms, textures, arrays, draw and then the record of what
// stays in GL. The material's own program goes before the default one. Without a linked program or
// mesh data nothing is drawn and the stats do not change, but the fixed state is still set. The
// scissor and stencil tests are off again on return.
ZV_HOT void CDefaultShaderMeshRenderer::CImpl::Render(CMesh* mesh, CMaterial& material,
                                                      const CRenderData& data, CRenderStats* stats) const
{
    if (mChecking)
    {
        Note(mesh, material, data);
        return;
    }
    const CScissorData& given = data.mScissor != nullptr ? *data.mScissor : kNoScissor;
    // The given scissor is kept beside the narrowed one, because the separate parts further down
    // are cut from it.
    const CScissorData scissor = mClip ? ClipScissor(given, mClipRect) : given;
    const CStencilData& stencil = data.mStencil != nullptr ? *data.mStencil : kNoStencil;
    const CColorMask& mask = data.mColorMask != nullptr ? *data.mColorMask : kFullColorMask;

    CDefaultShaderProgram* program = material.mShaderProgram != nullptr ? material.mShaderProgram : mProgram;
    // A program without a context leaves the last known one in use, so the state cache goes on
    // describing GL.
    if (COglContext* context = ContextOf(program))
    {
        mContext = context;
    }
    const CFixedState state(mContext);

    state.SetEnabled(GL_SCISSOR_TEST, scissor.mEnabled);
    if (scissor.mEnabled)
    {
        // The scissor data holds edges and GL wants a size: left 10 and right 110 give a width of
        // 100.
        zglScissor(scissor.mLeft, scissor.mBottom, scissor.mRight - scissor.mLeft,
                   scissor.mTop - scissor.mBottom);
    }
    state.SetColorMask(mask);
    state.SetEnabled(GL_STENCIL_TEST, stencil.mEnabled);
    if (stencil.mEnabled)
    {
        zglStencilMask(stencil.mWriteMask);
        // Values outside the tables fall back to a test that always passes and to operations that
        // keep the stencil value, so they neither hide pixels nor change the buffer.
        zglStencilFunc(Lookup(kCompareFunctions, stencil.mFunction, GLenum(GL_ALWAYS)), stencil.mReference,
                       stencil.mCompareMask);
        zglStencilOp(Lookup(kStencilOperations, stencil.mStencilFail, GLenum(GL_KEEP)),
                     Lookup(kStencilOperations, stencil.mDepthFail, GLenum(GL_KEEP)),
                     Lookup(kStencilOperations, stencil.mDepthPass, GLenum(GL_KEEP)));
    }
    const CBlendState& blend = material.mBlendState;
    state.SetEnabled(GL_BLEND, blend.IsEnabled());
    if (blend.IsEnabled())
    {
        // Unknown factors fall back to one and zero, which writes the source colour as if blending
        // were off.
        state.SetBlendFunc(Lookup(kBlendFactors, blend.GetSourceFactor(), GLenum(GL_ONE)),
                           Lookup(kBlendFactors, blend.GetDestinationFactor(), GLenum(GL_ZERO)));
    }
    if (material.IsCullEnabled())
    {
        state.SetCullFace(Lookup(kCullFaces, material.GetCullFace(), GLenum(GL_BACK)));
    }
    state.SetEnabled(GL_CULL_FACE, material.IsCullEnabled());
    state.SetEnabled(GL_DEPTH_TEST, material.IsDepthTestEnabled());
    // With the depth test off GL neither compares nor writes depth, so the mask and the function
    // can stay as they are.
    if (material.IsDepthTestEnabled())
    {
        state.SetDepthMask(material.IsDepthWriteEnabled());
        if (material.GetDepthFunction() == CMaterial::DEPTH_FUNCTION_LESS)
        {
            state.SetDepthFunc(GL_LESS);
        }
    }

    const CMeshData* meshData = mesh != nullptr ? mesh->GetMeshData().Get() : nullptr;
    if (program != nullptr && program->IsLinked() && meshData != nullptr)
    {
        program->Bind();

        // A program without bone matrices cannot move the vertices itself, so the mesh is skinned
        // here, with normals only if the program reads them. This has to happen before the mesh's
        // versions are compared and its copy is bound, so that both see the updated vertices.
        if (program->GetUniformLocation(CDefaultShaderProgram::UNIFORM_BONE_MATRICES) < 0)
        {
            bool normals = false;
            for (const CVertexAttribute* attribute : program->GetAttributes())
            {
                normals = normals || attribute->input == CMeshData::mNormalsBufferName;
            }
            mesh->UpdateSkin(normals);
        }
        // With a context the renderer keeps what it knows GL holds from draw to draw.
        SDrawState* drawState = nullptr;
        if (mContext != nullptr)
        {
            // Comes before the program test, since it may empty the record. uniformProgram is then
            // 0, which no linked program has, and the uniform values count as unknown.
            SyncDrawState();
            if (mDrawState.uniformProgram != program->GetProgramId())
            {
                // Only the uniforms belong to the program; the arrays stay known.
                std::fill(std::begin(mDrawState.matrixKnown), std::end(mDrawState.matrixKnown), false);
                std::fill(std::begin(mDrawState.samplers), std::end(mDrawState.samplers), -1);
                mDrawState.uniformProgram = program->GetProgramId();
            }
            drawState = &mDrawState;
        }
        SetUniforms(*program, *mesh, material, data, drawState);
        BindTextures(*program, material, state, drawState);

        const int vertexCount = meshData->GetVertexCount();
        // A mesh with a copy in GL buffer objects draws from it: the attribute pointers are offsets.
        CMeshBufferObjects* objects = mesh->GetBufferObjects();
        // The arrays already point into this mesh's copy, uploaded as it is, with its index buffer
        // bound: nothing to bind or point.
        const bool arraysSet =
            drawState != nullptr && objects != nullptr && drawState->arraysMesh == mesh &&
            objects->IsUploaded() && drawState->arraysMeshVersion == mesh->GetVersion() &&
            drawState->arraysDataVersion == meshData->GetVersion() &&
            drawState->arraysProgram == program->GetProgramId() &&
            drawState->arraysVertexBuffer == objects->GetVertexBufferName() &&
            drawState->arraysVertexCount == vertexCount &&
            (!objects->HasIndices() ||
             (drawState->elementBufferKnown && drawState->elementBuffer == objects->GetIndexBufferName()));
        // Bind is left out when the arrays are already set: GL remembers the buffer with each
        // pointer, so drawing does not need GL_ARRAY_BUFFER bound. If there is no copy or Bind
        // fails, the draw reads client memory.
        const bool fromObjects = arraysSet || (objects != nullptr && objects->Bind(*mesh));
        const bool indicesFromObjects = fromObjects && objects->HasIndices();
        if (!arraysSet)
        {
            // drawState points at the member itself and stays valid when the sync empties the
            // record. The uniforms sent just above are forgotten with the rest then, and are
            // simply sent again at the next draw.
            if (drawState != nullptr)
            {
                // Binding may have made the copy's buffers.
                SyncDrawState();
            }
            if (drawState != nullptr && !fromObjects)
            {
                // Pointers into client memory are taken with no array buffer bound.
                zglBindBuffer(GL_ARRAY_BUFFER, 0);
            }
            SetAttributes(*program, *mesh, material, objects, fromObjects);
        }

        // Placed after the uniforms, textures and arrays and right before the draw, so the program
        // is checked in the state it is drawn with.
        if (mValidate)
        {
            CShaderUtil::ValidateProgram(program->GetProgramId());
        }

        // The render mode is handed to GL unchanged, so its values have to be GL's primitive
        // constants. Note compares the same cast with GL_TRIANGLES and GL_POINTS.
        const GLenum mode = static_cast<GLenum>(meshData->GetRenderMode());
        // An unknown binding is treated as a bound buffer. With one bound, glDrawElements would
        // take the client address for an offset into that buffer.
        if (meshData->GetIndices() != nullptr && drawState != nullptr && !indicesFromObjects &&
            (!drawState->elementBufferKnown || drawState->elementBuffer != 0))
        {
            // Client indices: no index buffer may stay bound.
            zglBindBuffer(GL_ELEMENT_ARRAY_BUFFER, 0);
        }
        // Shared by the single draw and the draw per part. With the copy's index buffer bound, the
        // null pointer means offset 0 in it. Indices are unsigned shorts, so a mesh can address
        // vertices 0 to 65535.
        const auto draw = [&]()
        {
            if (meshData->GetIndices() != nullptr)
            {
                zglDrawElements(mode, meshData->GetIndexCount(), GL_UNSIGNED_SHORT,
                                indicesFromObjects ? nullptr : meshData->GetIndices());
            }
            else
            {
                zglDrawArrays(mode, 0, vertexCount);
            }
        };
        // A single part needs no loop, because the scissor set at the top already holds the clip.
        // The scissor test is on here, as ClipScissor enabled it, so only the rectangle changes
        // from part to part.
        if (mClip && mClipParts.size() > 1)
        {
            // The changed parts are disjoint: drawn in each apart, the draw meets every pixel once;
            // a part the draw cannot reach is left out.
            const CFrameChanges::SRect reach = mChanges.GetReach(mClipDraws);
            for (const CFrameChanges::SRect& part : mClipParts)
            {
                const CScissorData piece = ClipScissor(given, part);
                // Rectangles that merely touch do not overlap: a reach of 0..50 and a part of
                // 50..80 fail on 50 < 50. This fits right and top being one past the last pixel.
                const bool reached = reach.whole || (reach.left < part.right && part.left < reach.right &&
                                                     reach.bottom < part.top && part.bottom < reach.top);
                if (reached && piece.mRight > piece.mLeft && piece.mTop > piece.mBottom)
                {
                    zglScissor(piece.mLeft, piece.mBottom, piece.mRight - piece.mLeft, piece.mTop - piece.mBottom);
                    draw();
                }
            }
        }
        else
        {
            draw();
        }
        // Counted under the same program and mesh conditions under which Note adds its note. A
        // step too many or too few would give each later draw the reach of a different one.
        ++mClipDraws;
        // Arrays stay set only when there is a record of them. Without a context even a draw from
        // the copy takes the other branch, and everything is switched off.
        if (drawState != nullptr && fromObjects)
        {
            // The arrays point into the copy's buffer and stay as they are for the next draw, and
            // so does the index buffer; GL_ARRAY_BUFFER goes back to 0, which the arrays do not see.
            if (indicesFromObjects)
            {
                drawState->elementBufferKnown = true;
                drawState->elementBuffer = objects->GetIndexBufferName();
            }
            if (!arraysSet)
            {
                // When the arrays were already set Bind did not run, so there is no binding to
                // take back.
                zglBindBuffer(GL_ARRAY_BUFFER, 0);
            }
        }
        else
        {
            // Arrays over client memory are not left enabled.
            for (const CVertexAttribute* attribute : program->GetAttributes())
            {
                if (attribute->location >= 0)
                {
                    zglDisableVertexAttribArray(static_cast<GLuint>(attribute->location));
                    if (drawState != nullptr && attribute->location < SDrawState::kLocations)
                    {
                        drawState->enabled &= ~(1u << attribute->location);
                        drawState->disabled |= 1u << attribute->location;
                    }
                }
            }
            zglBindBuffer(GL_ARRAY_BUFFER, 0);
            zglBindBuffer(GL_ELEMENT_ARRAY_BUFFER, 0);
            // Brings the record in line with the calls above: the index buffer is known to be 0,
            // and no mesh's copy is set up any more, so the next draw runs SetAttributes.
            if (drawState != nullptr)
            {
                drawState->elementBufferKnown = true;
                drawState->elementBuffer = 0;
                drawState->arraysMesh = nullptr;
            }
        }
        // The program stays current: every draw binds its own first, and taking it away after each
        // draw makes GL validate all the program's state again at the next one.
        if (stats != nullptr)
        {
            // Counted once per call, however many parts the draw was issued for.
            stats->mDrawCalls += 1;
            stats->mTriangles += meshData->GetNumTriangles();
            stats->mVertices += vertexCount;
        }
    }

    // glClear obeys the scissor test, so it is left off here for a following Clear to cover the
    // whole buffer.
    if (scissor.mEnabled)
    {
        state.SetEnabled(GL_SCISSOR_TEST, false);
    }
    if (stencil.mEnabled)
    {
        state.SetEnabled(GL_STENCIL_TEST, false);
    }
}

// Mixes what the picture depends on into a fingerprint, so that an unchanged draw gives the same
// note as in the frame before. A value that Render starts to use has to be hashed here too, or a
// change in it would go unnoticed and old pixels would stay. Returns without a note in the cases
// where Render draws nothing, which keeps notes and draws in step.
void CDefaultShaderMeshRenderer::CImpl::Note(CMesh* mesh, const CMaterial& material,
                                             const CRenderData& data) const
{
    using P = CDefaultShaderProgram;
    CDefaultShaderProgram* program = material.mShaderProgram != nullptr ? material.mShaderProgram : mProgram;
    const CMeshData* meshData = mesh != nullptr ? mesh->GetMeshData().Get() : nullptr;
    if (program == nullptr || !program->IsLinked() || meshData == nullptr)
    {
        return; // draws nothing
    }
    const bool bones = program->GetUniformLocation(P::UNIFORM_BONE_MATRICES) >= 0;
    if (!bones)
    {
        // The skin is brought up to date as the draw would (it does nothing more when drawn).
        bool normals = false;
        for (const CVertexAttribute* attribute : program->GetAttributes())
        {
            normals = normals || attribute->input == CMeshData::mNormalsBufferName;
        }
        mesh->UpdateSkin(normals);
    }
    const CScissorData& scissor = data.mScissor != nullptr ? *data.mScissor : kNoScissor;
    const CStencilData& stencil = data.mStencil != nullptr ? *data.mStencil : kNoStencil;
    const CColorMask& mask = data.mColorMask != nullptr ? *data.mColorMask : kFullColorMask;
    const CBlendState& blend = material.mBlendState;
    CFingerprint print;
    GLint binding = 0;
    // The frame buffer and the viewport decide where the draw lands but do not come with the
    // render data, so GL is asked for them.
    zglGetIntegerv(GL_FRAMEBUFFER_BINDING, &binding);
    GLint viewport[4] = {0, 0, 0, 0};
    zglGetIntegerv(GL_VIEWPORT, viewport);
    print.PutValue(binding);
    print.Put(viewport, sizeof(viewport));
    print.PutValue(program->GetProgramId());
    // All entries are ints, so the array has no padding bytes, whose chance content could make
    // equal draws hash differently. The colour mask is packed into one of them: red and alpha
    // alone give 1 | 8 = 9.
    const int fixed[] = {scissor.mEnabled ? 1 : 0,
                         scissor.mLeft,
                         scissor.mBottom,
                         scissor.mRight,
                         scissor.mTop,
                         stencil.mEnabled ? 1 : 0,
                         static_cast<int>(stencil.mWriteMask),
                         static_cast<int>(stencil.mFunction),
                         stencil.mReference,
                         static_cast<int>(stencil.mCompareMask),
                         static_cast<int>(stencil.mStencilFail),
                         static_cast<int>(stencil.mDepthFail),
                         static_cast<int>(stencil.mDepthPass),
                         (mask.mRed ? 1 : 0) | (mask.mGreen ? 2 : 0) | (mask.mBlue ? 4 : 0) |
                             (mask.mAlpha ? 8 : 0),
                         blend.IsEnabled() ? 1 : 0,
                         static_cast<int>(blend.GetSourceFactor()),
                         static_cast<int>(blend.GetDestinationFactor()),
                         material.IsCullEnabled() ? 1 : 0,
                         static_cast<int>(material.GetCullFace()),
                         material.IsDepthTestEnabled() ? 1 : 0,
                         material.IsDepthWriteEnabled() ? 1 : 0,
                         static_cast<int>(material.GetDepthFunction())};
    print.Put(fixed, sizeof(fixed));
    // Hashed for every program, because the colour can reach the shader in two ways: through the
    // colour uniforms and, for a mesh without vertex colours, as the constant value of that
    // attribute.
    PutColor(print, material.mColor);
    const CLightState& light = material.mLightState;
    PutColor(print, light.mAmbient);
    PutColor(print, light.mDiffuse);
    PutColor(print, light.mSpecular);
    PutColor(print, light.mEmissive);
    print.PutValue(light.mShininess);
    // Time is left out when the program does not read it. Otherwise the print would differ in
    // every frame and the draw would always count as changed.
    if (program->GetUniformLocation(P::UNIFORM_TIME) >= 0)
    {
        print.PutValue(data.mTime);
    }
    print.PutValue(data.mLights.GetSize());
    for (int k = 0; k < data.mLights.GetSize(); ++k)
    {
        if (const CLight* l = data.mLights[k])
        {
            PutColor(print, l->mAmbient);
            PutColor(print, l->mDiffuse);
            PutColor(print, l->mSpecular);
            // The position goes in as stored. The view matrix that moves it is hashed further
            // down, so a moving camera still changes the print.
            print.Put(l->mPosition, sizeof(l->mPosition));
            const float attenuation[3] = {l->mConstantAttenuation, l->mLinearAttenuation,
                                          l->mQuadraticAttenuation};
            print.Put(attenuation, sizeof(attenuation));
        }
    }
    const AnimationSystemInternal::CSkeleton* skeleton = mesh->GetSkeleton();
    // The matrices count only for a program that does the skinning itself. For the others
    // UpdateSkin has run above, and the vertex streams are hashed instead.
    if (bones && skeleton != nullptr && !skeleton->GetSkinningMatrices().IsEmpty())
    {
        const CVector<Math::CMatrix4f>& matrices = skeleton->GetSkinningMatrices();
        print.Put(matrices[0].GetData(), static_cast<std::size_t>(matrices.GetSize()) * 16 * sizeof(float));
    }
    PutMatrix(print, data.mModelMatrix);
    PutMatrix(print, data.mViewMatrix);
    PutMatrix(print, data.mProjectionMatrix);
    for (int t = 0; t < material.mTextures.GetSize(); ++t)
    {
        const CMaterialTexture& slot = material.mTextures[t];
        const CTextureResource* resource = slot.mTexture.IsNull() ? nullptr : slot.mTexture->GetResource();
        // The address and the GL name tell one texture from another but not new pixels under the
        // same name. Those are left to the content generation that EndFrameCheck compares.
        print.PutValue(resource);
        print.PutValue(resource != nullptr ? resource->GetTextureId() : 0u);
        print.PutValue(slot.mFilters.GetBits());
    }
    const int vertexCount = meshData->GetVertexCount();
    print.PutValue(vertexCount);
    const CVertexBuffer* positions = mesh->GetVertexBuffer(CMeshData::mPositionsBufferName);
    const GLenum mode = static_cast<GLenum>(meshData->GetRenderMode());
    // The matrix alone must decide where a vertex lands. Bones move vertices in the vertex stage,
    // and a point covers pixels around its vertex according to its size, so in both cases the
    // reach is not worked out and stays whole.
    const bool placed = !bones && mode != GL_POINTS && IsUsableStream(positions, vertexCount);
    Math::CMatrix4f matrix;
    matrix.Identity();
    if (placed)
    {
        if (data.mModelMatrix != nullptr)
        {
            matrix = *data.mModelMatrix;
        }
        if (data.mViewMatrix != nullptr)
        {
            matrix *= *data.mViewMatrix;
        }
        if (data.mProjectionMatrix != nullptr)
        {
            matrix *= *data.mProjectionMatrix;
        }
        // The fingerprint is passed by value. When NoteTriangles gives up, what it added is lost
        // with its copy, and print goes on from here as if it had not been tried.
        if (mode == GL_TRIANGLES && NoteTriangles(print, *mesh, *program, matrix, viewport, scissor))
        {
            return;
        }
    }
    // Here the streams go into one print for the whole draw, so a single changed vertex makes all
    // of the draw differ. NoteTriangles keeps a print per vertex to avoid that.
    for (const CVertexAttribute* attribute : program->GetAttributes())
    {
        print.PutValue(attribute->location);
        print.PutValue(attribute->input.GetId());
        const CVertexBuffer* stream = mesh->GetVertexBuffer(attribute->input);
        if (IsUsableStream(stream, vertexCount))
        {
            print.PutValue(stream->GetFlags());
            print.Put(stream->GetData(), StreamBytes(*stream, vertexCount));
        }
        else
        {
            print.Put(attribute->defaultValue.values, sizeof(attribute->defaultValue.values));
        }
    }
    print.PutValue(static_cast<int>(meshData->GetRenderMode()));
    if (meshData->GetIndices() != nullptr)
    {
        print.PutValue(meshData->GetIndexCount());
        print.Put(meshData->GetIndices(),
                  static_cast<std::size_t>(meshData->GetIndexCount()) * sizeof(unsigned short));
    }

    // Starts as whole, the answer that cannot miss a pixel, and is narrowed only when the vertices
    // could be placed.
    CFrameChanges::SRect reach = CFrameChanges::SRect::Whole();
    if (placed)
    {
        reach = ReachOf(*positions, vertexCount, matrix.GetData(), viewport);
        // Pixels outside the draw's own scissor cannot change: a reach of 0..300 under a scissor
        // of 100..200 shrinks to 100..200. A whole reach is left alone.
        if (scissor.mEnabled && !reach.whole)
        {
            reach.left = std::max(reach.left, scissor.mLeft);
            reach.bottom = std::max(reach.bottom, scissor.mBottom);
            reach.right = std::min(reach.right, scissor.mRight);
            reach.top = std::min(reach.top, scissor.mTop);
        }
    }
    mChanges.Add(print.Get(), reach);
}

bool CDefaultShaderMeshRenderer::CImpl::NoteTriangles(CFingerprint layout, const CMesh& mesh,
                                                      const CDefaultShaderProgram& program,
                                                      const Math::CMatrix4f& matrix, const GLint (&viewport)[4],
                                                      const CScissorData& scissor) const
{
    const CMeshData& meshData = *mesh.GetMeshData();
    const int vertexCount = meshData.GetVertexCount();
    const CVertexBuffer* positions = mesh.GetVertexBuffer(CMeshData::mPositionsBufferName);
    // positions is not null here, because Note calls this method only after IsUsableStream has
    // accepted the stream.
    const float* p = positions->GetFloatData();
    const int components = positions->GetNumComponents();
    if (vertexCount <= 0 || p == nullptr || components < 2 || components > 4)
    {
        return false;
    }
    // Where the vertex stage puts each vertex.
    mNotedVertices.resize(static_cast<std::size_t>(vertexCount));
    const float* m = matrix.GetData();
    for (int v = 0; v < vertexCount; ++v, p += components)
    {
        CFrameChanges::SVertex& vertex = mNotedVertices[static_cast<std::size_t>(v)];
        vertex.fingerprint = CFingerprint().Get();
        if (!PlaceVertex(p, components, m, viewport, vertex.x, vertex.y))
        {
            // Nothing has gone to mChanges yet, so Note can still add the draw as one piece.
            return false;
        }
    }
    // Every value each vertex hands the program goes into its own fingerprint; what the streams
    // are goes into the layout.
    for (const CVertexAttribute* attribute : program.GetAttributes())
    {
        layout.PutValue(attribute->location);
        layout.PutValue(attribute->input.GetId());
        const CVertexBuffer* stream = mesh.GetVertexBuffer(attribute->input);
        if (!IsUsableStream(stream, vertexCount))
        {
            // A default value is shared by all vertices, so it goes into the layout once and not
            // into each vertex.
            layout.Put(attribute->defaultValue.values, sizeof(attribute->defaultValue.values));
            continue;
        }
        layout.PutValue(stream->GetFlags());
        // The bytes of one vertex, which is also the step to the next one since the stream is
        // tightly packed: three floats make 12.
        const std::size_t stride = StreamBytes(*stream, 1);
        const unsigned char* bytes = static_cast<const unsigned char*>(stream->GetData());
        for (CFrameChanges::SVertex& vertex : mNotedVertices)
        {
            std::uint64_t hash = vertex.fingerprint;
            for (std::size_t b = 0; b < stride; ++b)
            {
                // Each byte is mixed in before the multiplication, so both the values and their
                // order matter. The product is unsigned and wraps on overflow, which is defined
                // and wanted here.
                hash = (hash ^ bytes[b]) * 0x100000001B3ull;
            }
            vertex.fingerprint = hash;
            bytes += stride;
        }
    }
    layout.PutValue(static_cast<int>(meshData.GetRenderMode()));
    const unsigned short* corners = meshData.GetIndices();
    const std::size_t cornerCount = corners != nullptr ? static_cast<std::size_t>(meshData.GetIndexCount()) : 0;
    if (corners != nullptr)
    {
        layout.PutValue(meshData.GetIndexCount());
        // The index list belongs to the layout, so a change in which vertices form a triangle
        // shows there even when all the vertices are the same.
        layout.Put(corners, cornerCount * sizeof(unsigned short));
    }
    CFrameChanges::SRect bound = ViewportRect(viewport);
    if (scissor.mEnabled)
    {
        bound.left = std::max(bound.left, scissor.mLeft);
        bound.bottom = std::max(bound.bottom, scissor.mBottom);
        bound.right = std::min(bound.right, scissor.mRight);
        bound.top = std::min(bound.top, scissor.mTop);
    }
    return mChanges.AddTriangles(layout.Get(), bound, mNotedVertices.data(), mNotedVertices.size(), corners,
                                 cornerCount);
}

void CDefaultShaderMeshRenderer::CImpl::NoteClear(const CClearData& data) const
{
    CFingerprint print;
    GLint binding = 0;
    zglGetIntegerv(GL_FRAMEBUFFER_BINDING, &binding);
    // The same clear on another frame buffer has to give a different note, so the binding is
    // hashed along with the values.
    print.PutValue(binding);
    const int values[] = {data.mClearColor ? 1 : 0, data.mClearDepth ? 1 : 0, data.mClearStencil ? 1 : 0,
                          data.mStencilValue, static_cast<int>(data.mStencilMask)};
    print.Put(values, sizeof(values));
    PutColor(print, data.mColor);
    mChanges.Add(print.Get(), CFrameChanges::SRect::Whole());
}

CDefaultShaderMeshRenderer::CDefaultShaderMeshRenderer(CDefaultShaderProgram* defaultProgram, bool validate)
    : mImpl(new CImpl(defaultProgram, validate))
{
}

CDefaultShaderMeshRenderer::~CDefaultShaderMeshRenderer()
{
    delete mImpl;
}

ZV_HOT void CDefaultShaderMeshRenderer::Render(CMesh* mesh, CMaterial& material, const CRenderData& data,
                                               CRenderStats* stats)
{
    mImpl->Render(mesh, material, data, stats);
}

void CDefaultShaderMeshRenderer::InvalidateCache()
{
    // The GL context is rebuilt: mesh copies in GL buffers upload again into new ones, and what the
    // renderer knew of GL goes (the count of buffer names moves).
    CMeshBufferObjects::ForgetContextBuffers();
}

ZV_HOT void CDefaultShaderMeshRenderer::Clear(const CClearData& data)
{
    if (mImpl->mChecking)
    {
        mImpl->NoteClear(data);
        return;
    }
    // Counted even when no flag is set, because NoteClear notes such a clear too and the positions
    // have to agree.
    ++mImpl->mClipDraws;
    GLbitfield bits = 0;
    if (data.mClearColor)
    {
        CFixedState(mImpl->mContext).SetClearColor(data.mColor);
        bits |= GL_COLOR_BUFFER_BIT;
    }
    if (data.mClearDepth)
    {
        // glClear obeys the depth mask, so after a draw with depth writes off the depth buffer
        // would keep its old values. Going through the state cache lets the next draw know that
        // the mask changed.
        CFixedState(mImpl->mContext).SetDepthMask(true);
        bits |= GL_DEPTH_BUFFER_BIT;
    }
    if (data.mClearStencil)
    {
        zglClearStencil(data.mStencilValue);
        // glClear writes only the stencil bits that this mask lets through, and a draw may have
        // left another mask in GL.
        zglStencilMask(data.mStencilMask);
        bits |= GL_STENCIL_BUFFER_BIT;
    }
    if (bits != 0)
    {
        const CFixedState state(mImpl->mContext);
        if (mImpl->mClip)
        {
            // glClear ignores the viewport but obeys the scissor, so this is how the clear is kept
            // to the changed parts. Pixels outside them must survive, because the draws that
            // follow will not paint them again.
            state.SetEnabled(GL_SCISSOR_TEST, true);
            for (const CFrameChanges::SRect& clip : mImpl->mClipParts)
            {
                zglScissor(clip.left, clip.bottom, clip.right - clip.left, clip.top - clip.bottom);
                zglClear(bits);
            }
        }
        else
        {
            zglClear(bits);
        }
        if (mImpl->mClip)
        {
            state.SetEnabled(GL_SCISSOR_TEST, false);
        }
    }
}

// From here until EndFrameCheck, Render and Clear only take notes and draw nothing. The clip is
// dropped as well, so one left by a frame that was never closed with EndFrame cannot cut into this
// one.
bool CDefaultShaderMeshRenderer::BeginFrameCheck()
{
    mImpl->mChecking = true;
    mImpl->mClip = false;
    mImpl->mChanges.Begin();
    return true;
}

// Ends the noting and sets up the drawing. For a part, the clip is switched on and cuts each draw
// and clear until EndFrame. For the whole frame mClip stays off, as BeginFrameCheck left it, and
// everything is drawn without a clip.
EFrameChange CDefaultShaderMeshRenderer::EndFrameCheck()
{
    CImpl& impl = *mImpl;
    impl.mChecking = false;
    // Anything else that drew or changed a texture since the last frame was drawn.
    const bool forget = !impl.mDrawnKnown || zglGetContentGeneration() != impl.mDrawnGeneration;
    // If EndFrame stored generation 41 and GL is at 42 now, something changed in between, and the
    // last frame's notes no longer describe what is on the screen.
    const CFrameChanges::SRect changed = impl.mChanges.End(forget);
    if (changed.IsEmpty())
    {
        return EFrameChange::None;
    }
    if (changed.whole)
    {
        return EFrameChange::Whole;
    }
    impl.mClip = true;
    impl.mClipRect = changed;
    impl.mClipParts = impl.mChanges.GetParts();
    // Back to the position of the first note, so the first draw or clear that follows meets the
    // first one noted.
    impl.mClipDraws = 0;
    return EFrameChange::Part;
}

void CDefaultShaderMeshRenderer::EndFrame()
{
    mImpl->mChecking = false;
    mImpl->mClip = false;
    // Read after the frame's last draw, so the frame's own changes are already counted and only
    // later ones make the next check forget.
    mImpl->mDrawnGeneration = zglGetContentGeneration();
    mImpl->mDrawnKnown = true;
}

ZV_HOT CDefaultShaderProgram* CDefaultShaderMeshRenderer::GetDefaultShaderProgram() const
{
    // This is the program given to the constructor, which may be null, and not the one last drawn
    // with.
    return mImpl->mProgram;
}
