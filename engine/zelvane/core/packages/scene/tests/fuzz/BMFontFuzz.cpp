// Reads arbitrary bytes as a BMFont glyph table and lays texts out with whatever it accepted,
// checking that every glyph drawn samples only its page, whatever rectangle the table gave it.
#include "core/CBMFontPropertiesLoader.h"
#include "core/CBitmapFont.h"
#include "core/CMesh.h"
#include "core/CMeshData.h"
#include "core/CVertexBuffer.h"
#include "core/SFontTextProperties.h"

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>

// Each accepted input is read into a fresh font, and the layouts run only when the whole table was
// accepted.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size > 1u << 20)
    {
        return 0;
    }
    // The heap block has exactly the input's size and no terminating zero, so a memory checker can
    // catch a reader that runs past the end. Empty input still gets one byte.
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
    SFontTextProperties properties = SFontTextProperties::TextElementDefaults();
    properties.mSize = Math::CVector2f(1, 1);
    properties.mMaxWidth = 64;
    properties.mMaxHeight = 48;
    properties.mOverflowBehaviour = SFontTextProperties::EOverflowBehaviour_Fit;
    properties.mShadowEnabled = true;
    properties.mOutlineEnabled = true;
    // The mesh starts without mesh data, which is why checkUvs looks for null before it reads a
    // buffer.
    CMesh mesh{SP<CMeshData>()};
    const auto checkUvs = [&mesh]
    {
        const CMeshData* drawn = mesh.GetMeshData().Get();
        const CVertexBuffer* uvs = drawn != nullptr ? drawn->GetVertexBuffer(CMeshData::mUvsBufferName) : nullptr;
        if (uvs == nullptr || uvs->GetFloatData() == nullptr)
        {
            return;
        }
        // Each vertex has two floats, u and v, so a quad of 4 vertices gives 8 values to check.
        for (int i = 0; i < 2 * drawn->GetVertexCount(); ++i)
        {
            const float c = uvs->GetFloatData()[i];
            // The range test is negated so that NaN, for which both comparisons are false, traps
            // as well.
            if (!(c >= 0.0f && c <= 1.0f))
            {
                __builtin_trap();
            }
        }
    };
    // Besides ASCII the text holds a two-byte letter, a line break, the three-byte characters
    // U+4E00 and U+3002, and a no-break space.
    font.SetText(&mesh, properties, "Hello, W\xC3\xB6rld!\n\xE4\xB8\x80\xE3\x80\x82 ?\xC2\xA0x");
    checkUvs();
    properties.mCanBreakWords = false;
    properties.mAlignment = SFontTextProperties::EAlignment_Center;
    font.SetText(&mesh, properties, "Longwordwithoutbreaks and more");
    checkUvs();
    return 0;
}
