// The fonts file "fonts.xml" over arbitrary bytes (in the fuzz folder) on the headless GL context,
// with the game's shaders: every font it defines under the names the seeds use prints a text, in
// two locales. It can name the game's bitmap fonts and the installed TrueType fonts.
#include "testsupport/FuzzLocator.h"
#include "testsupport/GLTestContext.h"

#include "core/CFonts.h"
#include "core/CFontsLoader.h"
#include "core/CMaterial.h"
#include "core/CMesh.h"
#include "core/CMeshData.h"
#include "core/COglContext.h"
#include "core/CSceneObject.h"
#include "core/CShaders.h"
#include "core/CShadersLoader.h"
#include "core/CTextureManager.h"
#include "core/IFont.h"
#include "core/Log.h"
#include "core/SFontTextProperties.h"

#include <cstddef>
#include <cstdint>

namespace
{
void Quiet(Log::ELevel, const char*, const char*, void*) {}

// The objects every input shares. They are built once and live as long as the process, since the
// fonts made for each input are given pointers to them.
struct SGraphics
{
    COglContext* context;
    CTextureManager* textures;
    CShaders* shaders;
};

// The context comes first because the texture manager and the shaders are both constructed with
// it.
SGraphics* MakeGraphics()
{
    Log::SetSink(&Quiet, nullptr);
    auto* graphics = new SGraphics();
    graphics->context = new COglContext(EOpenGLVersion_ES2, EPlatform_Ios);
    graphics->textures = new CTextureManager(graphics->context, nullptr, &TestSupport::FuzzLocator(),
                                             CTextureManager::ETextureResolution_High, false);
    graphics->shaders = new CShaders(graphics->context, &TestSupport::FuzzLocator(), EPlatform_Ios,
                                     CStringId("TextureColor"));
    if (!CShadersLoader::Load(*graphics->shaders, "shaders.xml", &TestSupport::FuzzLocator()))
    {
        __builtin_trap(); // the game's shaders are missing
    }
    return graphics;
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    // The GL context is checked before the static below is initialised, so MakeGraphics never runs
    // without one.
    if (size > 1u << 16 || SGLTestContext::Get() == nullptr)
    {
        return 0;
    }
    static SGraphics* graphics = MakeGraphics();
    TestSupport::CFuzzFolder::Get().Write("fonts.xml", data, size);

    // The null entry loads the same file with no locale given.
    const char* const locales[] = {"de", nullptr};
    const char* const names[] = {"DefaultFont_lrb0uf", "SansBoldOutline", "Sans", "Bitmap", "Unicode", "System"};
    for (const char* locale : locales)
    {
        // Each locale gets a CFonts of its own, so a font defined in the "de" pass cannot be found
        // in the pass without a locale.
        CFonts fonts(graphics->textures, graphics->shaders, &TestSupport::FuzzLocator(), nullptr, EPlatform_Ios);
        CFontsLoader::Load(fonts, "fonts.xml", locale, &TestSupport::FuzzLocator());
        for (const char* name : names)
        {
            // Arbitrary bytes may define none of these names, so a missing font is an expected
            // result and is skipped.
            IFont* font = fonts.GetFont(CStringId(name));
            if (font == nullptr)
            {
                continue;
            }
            SFontTextProperties p = SFontTextProperties::TextElementDefaults();
            p.mSize = Math::CVector2f(1, 1);
            p.mMaxWidth = 120;
            p.mAllowWordWrapping = true;
            CMaterial material;
            // Room for 4 vertices and 6 indices is one quad drawn as two triangles.
            CMesh mesh(SP<CMeshData>(new CMeshData(4, 6, CMeshData::ERenderMode_Triangles)));
            // Declared after the material and the mesh, so it is destroyed before the two objects
            // whose addresses it is given.
            CSceneObject object;
            object.AddMaterial(&material);
            object.SetMesh(&mesh);
            font->Print(&object, "Hello, W\xC3\xB6rld! 12", p);
        }
    }
    // The manager outlives the input, so its cache is emptied here, once the fonts, materials and
    // meshes of both passes are gone; otherwise textures could pile up from input to input.
    graphics->textures->ClearTextureCache(CStringId());
    return 0;
}
