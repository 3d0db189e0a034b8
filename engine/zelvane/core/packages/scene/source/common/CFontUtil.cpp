#include "core/CFontUtil.h"

#include "core/CMeshData.h"
#include "core/ZvStdLib.h"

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
    meshData->UpdateBoundingBox();
    const CAABB3D& box = meshData->GetBoundingBox();
    const MathInternal::SRectangleTemplate<float, Math::CVector2f> rectangle(box.min.x, box.min.y, box.max.x,
                                                                              box.max.y);
    const float offset = AlignVertically(alignment, rectangle, height);
    CVertexBuffer* positions = meshData->GetVertexBuffer(CMeshData::mPositionsBufferName);
    float* data = positions != nullptr ? positions->GetFloatData() : nullptr;
    if (offset == 0.0f || data == nullptr || positions->GetNumComponents() < 2)
    {
        return;
    }
    const int components = positions->GetNumComponents();
    const int count = meshData->GetVertexCount() < positions->GetVertexCount() ? meshData->GetVertexCount()
                                                                                : positions->GetVertexCount();
    for (int i = 0; i < count; ++i)
    {
        data[i * components + 1] += offset;
    }
}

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
    CVertexBuffer* streams[] = {positionStream, meshData->GetVertexBuffer(CMeshData::mUvsBufferName), colourStream,
                                meshData->GetVertexBuffer(CMeshData::mColors2BufferName)};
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
        zvMemCpy(data + n * components, data, sizeof(float) * static_cast<unsigned long>(n * components));
    }
    const int pc = positionStream->GetNumComponents();
    float* positions = positionStream->GetFloatData();
    const float shift[3] = {offset.x, offset.y, offset.z};
    for (int i = 0; i < n; ++i)
    {
        for (int c = 0; c < pc && c < 3; ++c)
        {
            positions[i * pc + c] += shift[c];
        }
    }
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
        indices[j + indexCount] = static_cast<unsigned short>(indices[j] + n);
    }
    meshData->SetVertexCount(2 * n);
    meshData->SetIndexCount(2 * indexCount);
}
