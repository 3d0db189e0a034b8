// Binary model bytes of any shape (chunked or older layout): loading must fail cleanly or give mesh
// data that can be skinned without touching memory out of bounds.
#include "core/CMesh.h"
#include "core/CMeshData.h"
#include "core/CModelLoader.h"
#include "core/CSkeleton.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size > (1u << 20))
    {
        return 0;
    }
    CMeshData* meshData = CModelLoader::LoadZVModelFromBuffer(data, static_cast<unsigned int>(size));
    if (meshData == nullptr)
    {
        return 0;
    }
    SP<CMeshData> shared(meshData);
    CMesh mesh(shared, true, true);
    if (mesh.GetSkeleton() != nullptr)
    {
        mesh.GetSkeleton()->SetPose(mesh.GetSkeleton()->GetPose());
        mesh.UpdateBoneMatrices();
    }
    mesh.UpdateSkin(true);
    return 0;
}
