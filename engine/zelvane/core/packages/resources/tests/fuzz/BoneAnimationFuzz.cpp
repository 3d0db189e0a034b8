// Bone-animation bytes of any shape: loading must fail cleanly or give frames x bones matrices.
#include "core/CBoneAnimationData.h"
#include "core/CModelLoader.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size > (1u << 20))
    {
        return 0;
    }
    AnimationSystemInternal::CBoneAnimationData* animation =
        CModelLoader::LoadZVAnimationFromBuffer(data, static_cast<unsigned int>(size));
    if (animation == nullptr)
    {
        return 0;
    }
    const int frames = animation->GetFrameCount();
    const int bones = animation->GetBoneCount();
    // Three frames of four bones, for example, need 12 matrices, and the last is asked for as (2,
    // 3), since both indices start at 0.
    if (animation->GetMatrices().GetSize() != frames * bones ||
        animation->GetMatrix(frames - 1, bones - 1) == nullptr)
    {
        std::abort();
    }
    // The caller owns the loaded animation; without this, memory would pile up over the many
    // inputs of a run.
    delete animation;
    return 0;
}
