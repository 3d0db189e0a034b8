// Lays random UTF-8 out with a Unicode font into a texture on the headless GL context, under
// random alignment, limits and fitting, checking that the texture stays within the largest GL
// texture and the quad within the texture's UV range.
#include "testsupport/GLTestContext.h"

#include "core/CMaterial.h"
#include "core/CMesh.h"
#include "core/CMeshData.h"
#include "core/COglContext.h"
#include "core/CSceneObject.h"
#include "core/CTextureManager.h"
#include "core/CTextureResource.h"
#include "core/CUnicodeFont.h"
#include "core/SFontTextProperties.h"

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 4 || size > 1u << 16 || SGLTestContext::Get() == nullptr)
    {
        return 0;
    }
    static COglContext* context = new COglContext(EOpenGLVersion_ES2, EPlatform_Ios);
    static CTextureManager* textures =
        new CTextureManager(context, nullptr, nullptr, CTextureManager::ETextureResolution_High, false);
    static CUnicodeFont* font =
        new CUnicodeFont(textures, "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf", nullptr, Math::CVector2f(1, 1),
                         Math::CVector2f(0, 0), data[0] % 2 == 0 ? 1.0f : -1.0f / 16.0f, '?', 100000);

    SFontTextProperties p = SFontTextProperties::TextElementDefaults();
    p.mAlignment = data[0] % 3;
    p.mSize = Math::CVector2f(static_cast<float>(4 + data[1] % 60), static_cast<float>(4 + data[1] % 60));
    p.mMaxWidth = data[2] % 4 == 0 ? -1 : data[2] * 2;
    p.mMaxHeight = data[3] % 4 == 0 ? -1 : data[3];
    p.mOverflowBehaviour = data[3] % 2;
    p.mAllowWordWrapping = (data[2] & 1) != 0;
    p.mCanBreakWords = (data[2] & 2) != 0;
    p.mShadowEnabled = (data[0] & 8) != 0;
    std::unique_ptr<char[]> text(new char[size - 3]);
    std::memcpy(text.get(), data + 4, size - 4);
    text[size - 4] = 0;

    // The texture the print creates lives in the manager until its cache is cleared, as after a
    // scene of the game; cleared here once the material that holds it is gone.
    struct SClearCache
    {
        CTextureManager* textures;
        ~SClearCache() { textures->ClearTextureCache(CStringId()); }
    } clearCache{textures};
    CMaterial material;
    CMesh mesh(SP<CMeshData>(new CMeshData(4, 6, CMeshData::ERenderMode_Triangles)));
    CSceneObject object;
    object.AddMaterial(&material);
    object.SetMesh(&mesh);
    font->Print(&object, text.get(), p);
    if (material.mTextures.IsEmpty())
    {
        __builtin_trap();
    }
    const CTextureResource* resource = material.mTextures[0].mTexture->GetResource();
    if (resource->GetWidth() > context->GetMaxTextureSize() || resource->GetHeight() > context->GetMaxTextureSize())
    {
        __builtin_trap();
    }
    const CMeshData* meshData = mesh.GetMeshData().Get();
    const float* uv = meshData->GetVertexBuffer(CMeshData::mUvsBufferName)->GetFloatData();
    for (int i = 0; i < 8; ++i)
    {
        if (!(uv[i] >= -0.01f && uv[i] <= 1.01f))
        {
            __builtin_trap();
        }
    }
    return 0;
}
