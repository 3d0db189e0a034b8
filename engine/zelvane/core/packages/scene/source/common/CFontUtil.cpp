/*
 * Builds and adjusts the vertex data of text: one textured quad, a vertical shift, a shadow behind
 * the glyphs and a first scale for fitting. The functions keep no state of their own; the buffers,
 * counts and capacities in CMeshData carry it from one call to the next. SetTextQuad reserves room
 * for a second quad when shadow and vertex colours are both on, and AddShadow later fills that
 * room. AddShadow doubles whatever the mesh holds, so it belongs once after each rebuild of the
 * geometry.
 */
#include "core/CFontUtil.h"

#include "core/CMesh.h"
#include "core/CMeshData.h"
#include "core/CQuadFactory.h"
#include "core/ZvStdLib.h"

#include <new>

// Returns the amount to add to every y. Center and Bottom work from the nominal height: 40 gives
// -20 and -40. VisualCenter ignores the height and uses the rectangle, so y from 10 to 30 gives
// -20 and puts the middle at 0. An unknown value acts like Top.
float CFontUtil::AlignVertically(ETextVerticalAlignment alignment,
                                 const MathInternal::SRectangleTemplate<float, Math::CVector2f>& rectangle,
                                 float height)
{
    switch (alignment)
    {
    case ETextVerticalAlignment_Top:
        return 0.0f;
    case ETextVerticalAlignment_Center:
        return -height * 0.5f;
    case ETextVerticalAlignment_Bottom:
        return -height;
    case ETextVerticalAlignment_VisualCenter:
        return -(rectangle.min.y + (rectangle.max.y - rectangle.min.y) * 0.5f);
    default:
        return 0.0f;
    }
}

void CFontUtil::AlignVertically(CMeshData* meshData, ETextVerticalAlignment alignment, float height)
{
    if (meshData == nullptr)
    {
        return;
    }
    // VisualCenter reads this box, so it has to be brought up to date before the offset is worked
    // out.
    meshData->UpdateBoundingBox();
    const CAABB3D& box = meshData->GetBoundingBox();
    const MathInternal::SRectangleTemplate<float, Math::CVector2f> rectangle(box.min.x, box.min.y, box.max.x,
                                                                              box.max.y);
    const float offset = AlignVertically(alignment, rectangle, height);
    CVertexBuffer* positions = meshData->GetVertexBuffer(CMeshData::mPositionsBufferName);
    float* data = positions != nullptr ? positions->GetFloatData() : nullptr;
    // The tests run left to right: a null stream leaves data null, which ends the condition before
    // positions is used. With fewer than two components there is no y to move.
    if (offset == 0.0f || data == nullptr || positions->GetNumComponents() < 2)
    {
        return;
    }
    const int components = positions->GetNumComponents();
    // The smaller of the two counts keeps the loop inside the position stream.
    const int count = meshData->GetVertexCount() < positions->GetVertexCount() ? meshData->GetVertexCount()
                                                                                : positions->GetVertexCount();
    for (int i = 0; i < count; ++i)
    {
        // y is the second component of each vertex: with 3 components, vertex 2 has its y at 2 * 3
        // + 1 = 7.
        data[i * components + 1] += offset;
    }
}

// The text is copied to the upper half of the streams, then the lower half is moved and recoloured
// as the shadow. The shadow's indices thus come first, so it is drawn before the text and lies
// under it. A second call would take text and shadow together as the text and double both.
void CFontUtil::AddShadow(CMeshData* meshData, const CColorf& colour, const Math::CVector3f& offset)
{
    if (meshData == nullptr)
    {
        return;
    }
    CVertexBuffer* colourStream = meshData->GetVertexBuffer(CMeshData::mColorsBufferName);
    CVertexBuffer* positionStream = meshData->GetVertexBuffer(CMeshData::mPositionsBufferName);
    if (colourStream == nullptr || colourStream->GetFloatData() == nullptr || colourStream->GetNumComponents() != 4 ||
        positionStream == nullptr || positionStream->GetFloatData() == nullptr)
    {
        return;
    }
    const int n = meshData->GetVertexCount();
    const int indexCount = meshData->GetIndexCount();
    // Both halves must fit every stream and the indices; otherwise the text stays without a shadow.
    if (2 * n > meshData->GetVertexCapacity() || 2 * indexCount > meshData->GetIndexCapacity())
    {
        return;
    }
    // The UV and second colour streams may be null; the loops below pass over them.
    CVertexBuffer* streams[] = {positionStream, meshData->GetVertexBuffer(CMeshData::mUvsBufferName), colourStream,
                                meshData->GetVertexBuffer(CMeshData::mColors2BufferName)};
    // Every stream is tested before the first write, so an early return leaves the mesh as it was.
    for (CVertexBuffer* stream : streams)
    {
        if (stream != nullptr && (stream->GetFloatData() == nullptr || stream->GetVertexCount() < 2 * n))
        {
            return;
        }
    }
    for (CVertexBuffer* stream : streams)
    {
        if (stream == nullptr)
        {
            continue;
        }
        const int components = stream->GetNumComponents();
        float* data = stream->GetFloatData();
        // With 4 vertices of 2 components, floats 0 to 7 go to 8 to 15. The ranges meet but do not
        // overlap, as a plain memory copy requires.
        zvMemCpy(data + n * components, data, sizeof(float) * static_cast<unsigned long>(n * components));
    }
    const int pc = positionStream->GetNumComponents();
    float* positions = positionStream->GetFloatData();
    const float shift[3] = {offset.x, offset.y, offset.z};
    for (int i = 0; i < n; ++i)
    {
        // Positions of two components take only the x and y of the offset.
        for (int c = 0; c < pc && c < 3; ++c)
        {
            positions[i * pc + c] += shift[c];
        }
    }
    // The second colour stream gets the shadow colour too, or the lower half would keep the text's
    // second colours.
    for (CVertexBuffer* stream : {colourStream, streams[3]})
    {
        if (stream == nullptr || stream->GetNumComponents() != 4)
        {
            continue;
        }
        float* data = stream->GetFloatData();
        for (int i = 0; i < n; ++i)
        {
            data[i * 4 + 0] = colour.r;
            data[i * 4 + 1] = colour.g;
            data[i * 4 + 2] = colour.b;
            data[i * 4 + 3] = colour.a;
        }
    }
    unsigned short* indices = meshData->GetIndices();
    for (int j = 0; j < indexCount; ++j)
    {
        // The old indices now draw the shadow, and the new ones reach the text n vertices further
        // on: with n = 4, index 2 becomes 6. The results fit 16 bits while 2 * n is at most 65536.
        indices[j + indexCount] = static_cast<unsigned short>(indices[j] + n);
    }
    meshData->SetVertexCount(2 * n);
    meshData->SetIndexCount(2 * indexCount);
}

// Reuses the mesh's data if it fits, otherwise replaces it. The returned pointer belongs to the
// mesh, so callers must not delete it; null means no mesh, no memory or a missing buffer.
CMeshData* CFontUtil::SetTextQuad(CMesh* mesh, const SFontTextProperties& p,
                                  const MathInternal::SRectangleTemplate<float, Math::CVector2f>& rectangle,
                                  const MathInternal::SRectangleTemplate<float, Math::CVector2f>& uvRectangle)
{
    if (mesh == nullptr)
    {
        return nullptr;
    }
    // A shadow differs from its text by vertex colour, so without vertex colours no room is kept
    // for it. Two quads need 8 vertices and 12 indices.
    const int quads = p.mUseVertexColors && p.mShadowEnabled ? 2 : 1;
    CMeshData* meshData = mesh->GetMeshData().Get();
    // Larger capacities are accepted, but the colour stream must be present exactly when vertex
    // colours are wanted, so switching them on or off builds new data.
    const bool reusable = meshData != nullptr && meshData->GetVertexCapacity() >= 4 * quads &&
                          meshData->GetIndexCapacity() >= 6 * quads &&
                          (meshData->GetVertexBuffer(CMeshData::mColorsBufferName) != nullptr) == p.mUseVertexColors &&
                          meshData->GetVertexBuffer(CMeshData::mPositionsBufferName) != nullptr &&
                          meshData->GetVertexBuffer(CMeshData::mPositionsBufferName)->GetNumComponents() == 2 &&
                          meshData->GetVertexBuffer(CMeshData::mUvsBufferName) != nullptr;
    if (!reusable)
    {
        SMeshDataStreams streams;
        streams.mPositionComponents = 2;
        streams.mUvs = true;
        streams.mColors = p.mUseVertexColors;
        SP<CMeshData> created(new (std::nothrow)
                                  CMeshData(4 * quads, 6 * quads, CMeshData::ERenderMode_Triangles, streams));
        if (!created)
        {
            return nullptr;
        }
        // The local pointer ends with this block; the mesh's reference keeps the data alive for
        // the raw pointer used below.
        mesh->SetMeshData(created);
        meshData = created.Get();
    }
    float* positions = meshData->GetVertexBuffer(CMeshData::mPositionsBufferName)->GetFloatData();
    float* uvs = meshData->GetVertexBuffer(CMeshData::mUvsBufferName)->GetFloatData();
    if (positions == nullptr || uvs == nullptr || meshData->GetIndices() == nullptr)
    {
        return nullptr;
    }
    CQuadFactory::SetIndices(meshData->GetIndices(), 0);
    CQuadFactory::SetVerts2D(positions, rectangle.min.x, rectangle.min.y, rectangle.max.x, rectangle.max.y);
    CQuadFactory::SetTextureCoords(uvs, uvRectangle.min.x, uvRectangle.min.y, uvRectangle.max.x, uvRectangle.max.y);
    if (p.mUseVertexColors)
    {
        if (float* colours = meshData->GetVertexBuffer(CMeshData::mColorsBufferName)->GetFloatData())
        {
            for (int v = 0; v < 4; ++v)
            {
                colours[v * 4] = p.mColor.r;
                colours[v * 4 + 1] = p.mColor.g;
                colours[v * 4 + 2] = p.mColor.b;
                colours[v * 4 + 3] = p.mColor.a;
            }
        }
    }
    // The counts cover one quad even where two fit. Reused data may still count 8 and 12 from an
    // earlier shadow, and AddShadow starts from these numbers.
    meshData->SetVertexCount(4);
    meshData->SetIndexCount(6);
    return meshData;
}

// The scale at which the longest unbreakable word just fits: a word 200 wide with a limit of 100
// gives 0.5. Limits below 1 are ignored, and as the word must exceed the limit, the divisor is
// above 1.
float CFontUtil::FitSeed(const SFontTextProperties& properties, float longestWord)
{
    const float maxWidth = static_cast<float>(properties.mMaxWidth);
    if (!properties.mCanBreakWords && properties.mMaxWidth >= 1 && longestWord > maxWidth)
    {
        return maxWidth / longestWord;
    }
    return 1.0f;
}
