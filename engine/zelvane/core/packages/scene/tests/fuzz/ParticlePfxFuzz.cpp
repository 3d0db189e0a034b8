// Reads arbitrary bytes as a Pfx particle definition and runs an effect of it.
#include "ParticleFuzzRun.h"

#include "core/CParticleEffectLoader.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size > 1u << 20)
    {
        return 0;
    }
    SParticleEffectData definition;
    if (!CParticleEffectPfxLoader::Load(data, static_cast<unsigned int>(size), definition))
    {
        if (size > 0)
        {
            __builtin_trap(); // any byte makes a Pfx definition
        }
        return 0;
    }
    RunParticleEffect(definition);
    return 0;
}
