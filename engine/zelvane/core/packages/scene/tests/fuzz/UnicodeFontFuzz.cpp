// TrueType and OpenType files over arbitrary bytes (in the fuzz folder) through the Unicode font
// on the headless GL context: a text of letters the seeds' fonts hold, a missing one and a line
// break is measured and printed at several sizes, wrapped and fitted; the texture stays within the
// largest GL texture and the quad within the texture's UV range.
#include "testsupport/FuzzFolder.h"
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

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size > 1u << 18 || SGLTestContext::Get() == nullptr)
    {
        return 0;
    }
    static COglContext* context = new COglContext(EOpenGLVersion_ES2, EPlatform_Ios);
    static CTextureManager* textures =
        new CTextureManager(context, nullptr, nullptr, CTextureManager::ETextureResolution_High, false);
    const std::string path = TestSupport::CFuzzFolder::Get().Write("font.ttf", data, size);

    CUnicodeFont font(textures, path.c_str(), nullptr, Math::CVector2f(1, 1), Math::CVector2f(0, 0),
                      size % 2 == 0 ? 1.0f : -1.0f / 16.0f, '?', 100000);
    const char* const text = "ABC AB\nC \xc3\xa9\xf0\x9f\x98\x80 CAB";
    const struct
    {
        float size;
        int maxWidth;
        int maxHeight;
        bool wrap;
        int overflow;
    } cases[] = {{24.0f, -1, -1, false, 0}, {7.0f, 40, 20, true, 1}, {300.0f, 200, 60, true, 1}, {1.0f, 1, 1, false, 0}};
    for (const auto& c : cases)
    {
        SFontTextProperties p = SFontTextProperties::TextElementDefaults();
        p.mSize = Math::CVector2f(c.size, c.size);
        p.mMaxWidth = c.maxWidth;
        p.mMaxHeight = c.maxHeight;
        p.mAllowWordWrapping = c.wrap;
        p.mCanBreakWords = c.wrap;
        p.mOverflowBehaviour = c.overflow;
        p.mShadowEnabled = c.wrap;
        (void)font.GetFaceLineHeight(p);
        (void)font.GetAscender(p);
        (void)font.GetLineWidth(text, p, nullptr);

        // The print's texture lives in the manager until its cache is cleared, once the material
        // that holds it is gone.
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
        font.Print(&object, text, p);
        if (material.mTextures.IsEmpty())
        {
            __builtin_trap();
        }
        const CTextureResource* resource = material.mTextures[0].mTexture->GetResource();
        if (resource->GetWidth() > context->GetMaxTextureSize() || resource->GetHeight() > context->GetMaxTextureSize())
        {
            __builtin_trap();
        }
        const float* uv = mesh.GetMeshData().Get()->GetVertexBuffer(CMeshData::mUvsBufferName)->GetFloatData();
        for (int i = 0; i < 8; ++i)
        {
            if (!(uv[i] >= -0.01f && uv[i] <= 1.01f))
            {
                __builtin_trap();
            }
        }
    }
    return 0;
}
