// The texture properties file "textures.xml" over arbitrary bytes (in the fuzz folder) on the
// headless GL context: the textures and atlas sprites it can name are loaded, their groups
// unloaded and reloaded, the properties read again and the cache cleared; every texture handed
// out keeps a resource within the largest GL texture. It can name the game's images and an atlas
// in the fuzz folder ("atlas/board.png" with its sprites "icon" and "b.png").
#include "testsupport/FuzzLocator.h"
#include "testsupport/GLTestContext.h"

#include "core/COglContext.h"
#include "core/CTexture.h"
#include "core/CTextureManager.h"
#include "core/CTextureResource.h"
#include "core/Log.h"

#include <cstddef>
#include <cstdint>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace
{
void Quiet(Log::ELevel, const char*, const char*, void*) {}

std::string ReadResource(const char* name)
{
    std::ifstream in(CPlatformFolders::GetBundleRoot() + name, std::ios::binary);
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (bytes.empty())
    {
        __builtin_trap(); // the game's resources are missing
    }
    return bytes;
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size > 1u << 16 || SGLTestContext::Get() == nullptr)
    {
        return 0;
    }
    static COglContext* context = [] {
        Log::SetSink(&Quiet, nullptr);
        const TestSupport::CFuzzFolder& folder = TestSupport::CFuzzFolder::Get();
        folder.Write("atlas/board.png", ReadResource("particles/particle_dot.png"));
        folder.Write("atlas/board.xml", std::string("<TextureAtlas imagePath=\"atlas/board.png\" width=\"32\" height=\"32\">"
                                                    "<sprite n=\"icon\" x=\"0\" y=\"0\" w=\"10\" h=\"20\" r=\"y\"/>"
                                                    "<sprite n=\"b.png\" x=\"10\" y=\"4\" w=\"30\" h=\"12\" oX=\"2\" "
                                                    "oY=\"1\" oW=\"40\" oH=\"16\"/></TextureAtlas>"));
        return new COglContext(EOpenGLVersion_ES2, EPlatform_Ios);
    }();
    TestSupport::CFuzzFolder::Get().Write("textures.xml", data, size);

    const auto resolution = static_cast<CTextureManager::ETextureResolution>(size % 3);
    CTextureManager manager(context, "textures.xml", &TestSupport::FuzzLocator(), resolution, size % 2 == 1);
    const char* const names[] = {"atlas/board.png", "icon", "b.png", "particles/particle_dot.png",
                                 "fonts/sans_20.png", "missing.png"};
    const CStringId groups[] = {CStringId("DefaultTextureGroup"), CStringId("gameboard"), CStringId()};
    {
        std::vector<SP<CTexture>> textures;
        for (const char* name : names)
        {
            textures.push_back(manager.LoadTexture(name));
        }
        for (const CStringId& group : groups)
        {
            manager.UnloadTextureGroup(group);
            manager.ReloadTextureGroup(group);
        }
        manager.ReloadTextureProperties();
        textures.push_back(manager.LoadTexture("icon"));
        for (const SP<CTexture>& texture : textures)
        {
            const CTextureResource* resource = texture.Get() != nullptr ? texture->GetResource() : nullptr;
            if (resource == nullptr || resource->GetWidth() > context->GetMaxTextureSize() ||
                resource->GetHeight() > context->GetMaxTextureSize())
            {
                __builtin_trap();
            }
        }
    }
    manager.ClearTextureCache(CStringId());
    return 0;
}
