// Reads arbitrary bytes as a BMFont glyph table and lays texts out with whatever it accepted,
// checking that every accepted glyph's texture rectangle lies inside its page.
#include "core/CBMFontPropertiesLoader.h"
#include "core/CBitmapFont.h"
#include "core/CMesh.h"
#include "core/CMeshData.h"
#include "core/SFontTextProperties.h"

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

    CBitmapFont font(SP<CTexture>(), Math::CVector2f(0, 0), 32, nullptr, Math::CVector2f(1, 1), 1, true, '?');
    if (!CBMFontPropertiesLoader::LoadFromText(&font, text.get(), static_cast<unsigned int>(size), 0, "fuzz"))
    {
        if (font.GetCharacters().GetSize() != 2 || font.GetLineHeight() != 32)
        {
            __builtin_trap(); // a refused file changes nothing
        }
        return 0;
    }
    for (const auto& entry : font.GetCharacters())
    {
        const CBitmapFont::SCharData& glyph = entry.value;
        if (entry.key != 10 && entry.key != 13 &&
            !(glyph.u0 >= 0.0f && glyph.v0 >= 0.0f && glyph.u1 <= 1.0f && glyph.v1 <= 1.0f))
        {
            __builtin_trap();
        }
    }
    SFontTextProperties properties = SFontTextProperties::TextElementDefaults();
    properties.mSize = Math::CVector2f(1, 1);
    properties.mMaxWidth = 64;
    properties.mMaxHeight = 48;
    properties.mOverflowBehaviour = SFontTextProperties::EOverflowBehaviour_Fit;
    properties.mShadowEnabled = true;
    properties.mOutlineEnabled = true;
    CMesh mesh{SP<CMeshData>()};
    font.SetText(&mesh, properties, "Hello, W\xC3\xB6rld!\n\xE4\xB8\x80\xE3\x80\x82 ?\xC2\xA0x");
    properties.mCanBreakWords = false;
    properties.mAlignment = SFontTextProperties::EAlignment_Center;
    font.SetText(&mesh, properties, "Longwordwithoutbreaks and more");
    return 0;
}
