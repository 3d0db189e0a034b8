// The particle list "particles/particles.xml" over arbitrary bytes (in the fuzz folder) on the
// headless GL context: the definitions it names (the game's own) are registered with their
// materials, an effect of every name it lists is started and run for a few frames, and the
// definitions are read again.
#include "testsupport/FuzzLocator.h"
#include "testsupport/GLTestContext.h"

#include "core/COglContext.h"
#include "core/CParticleEffectHandle.h"
#include "core/CParticleEffectLoader.h"
#include "core/CParticleEffects.h"
#include "core/CParticleSystem.h"
#include "core/CSceneObject.h"
#include "core/CTextureManager.h"
#include "core/CTimer.h"
#include "core/CXmlFile.h"
#include "core/CXmlNode.h"
#include "core/Log.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace
{
void Quiet(Log::ELevel, const char*, const char*, void*) {}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size > 1u << 16 || SGLTestContext::Get() == nullptr)
    {
        return 0;
    }
    static CTextureManager* textures = [] {
        Log::SetSink(&Quiet, nullptr);
        return new CTextureManager(new COglContext(EOpenGLVersion_ES2, EPlatform_Ios), nullptr,
                                   &TestSupport::FuzzLocator(), CTextureManager::ETextureResolution_High, false);
    }();
    const std::string path = TestSupport::CFuzzFolder::Get().Write("particles/particles.xml", data, size);

    std::vector<CStringId> names;
    {
        const Xml::CXmlFile xml(path.c_str());
        const Xml::CXmlNode root(xml.GetDocument());
        for (unsigned int i = 0; root.IsValid() && i < root.GetNumChildren() && names.size() < 32; ++i)
        {
            names.push_back(root[i].GetAttributeStringId("name", CStringId()));
        }
    }
    {
        CParticleSystem system(8);
        CParticleEffects effects(textures, nullptr, &system);
        CParticleEffectsLoader::Load(effects, "particles/particles.xml", &TestSupport::FuzzLocator());
        if (effects.GetNumDefinitions() > static_cast<int>(names.size()) && names.size() < 32)
        {
            __builtin_trap(); // more definitions than the list has entries
        }
        CSceneObject parent;
        std::vector<CParticleEffectHandle> handles;
        for (const CStringId& name : names)
        {
            handles.push_back(effects.CreateParticleEffect(name, Math::CVector2f(10, 20), &parent, 0.0f, 0));
        }
        CTimer timer;
        for (float delta : {0.016f, 0.5f, 2.0f})
        {
            timer.delta = delta;
            timer.total += delta;
            system.Update(timer);
        }
        for (CParticleEffectHandle& handle : handles)
        {
            if (handle.IsValid())
            {
                handle.Stop();
            }
        }
        effects.ReloadParticleEffects();
        system.Update(timer);
    }
    textures->ClearTextureCache(CStringId());
    return 0;
}
