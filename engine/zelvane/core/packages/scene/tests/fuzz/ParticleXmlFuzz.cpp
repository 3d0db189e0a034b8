// Reads arbitrary bytes as an XML particle definition and runs an effect of what was accepted.
#include "ParticleFuzzRun.h"

#include "core/CParticleEffectLoader.h"

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size > 1u << 20)
    {
        return 0;
    }
    std::unique_ptr<char[]> text(new char[size > 0 ? size : 1]);
    std::memcpy(text.get(), data, size);
    SParticleEffectData definition;
    if (CParticleEffectXMLLoader::Load(text.get(), static_cast<unsigned int>(size), definition))
    {
        RunParticleEffect(definition);
    }
    return 0;
}
