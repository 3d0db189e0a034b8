// The shader list "shaders.xml" over arbitrary bytes (in the fuzz folder) on the headless GL
// context: the programs it names are compiled from the game's shader files (or fail to), looked up,
// released and built again.
#include "testsupport/FuzzLocator.h"
#include "testsupport/GLTestContext.h"

#include "core/COglContext.h"
#include "core/CShaders.h"
#include "core/CShadersLoader.h"
#include "core/CStringId.h"
#include "core/Log.h"

#include <cstddef>
#include <cstdint>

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
    static COglContext* context = (Log::SetSink(&Quiet, nullptr), new COglContext(EOpenGLVersion_ES2, EPlatform_Ios));
    TestSupport::CFuzzFolder::Get().Write("shaders.xml", data, size);

    CShaders shaders(context, &TestSupport::FuzzLocator(), EPlatform_Ios, CStringId("TextureColor"));
    CShadersLoader::Load(shaders, "shaders.xml", &TestSupport::FuzzLocator());
    const char* const names[] = {"Color", "TextureColor", "TextOutline", "Overdraw", "Broken", ""};
    for (const char* name : names)
    {
        (void)shaders.GetShaderProgram(CStringId(name));
    }
    shaders.Release();
    shaders.Reload();
    (void)shaders.GetShaderProgram(CStringId("TextureColor"));
    return 0;
}
