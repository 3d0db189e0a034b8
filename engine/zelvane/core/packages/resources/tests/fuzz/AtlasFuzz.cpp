// Parses arbitrary bytes as an atlas descriptor, from a buffer of exactly their size, and reads every
// sprite of the resulting atlas, checking that sprite names stay terminated inside their buffers.
#include "core/CAtlasLoader.h"
#include "core/CXml.h"

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>

namespace
{
volatile float gSink;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size > 1u << 20)
    {
        return 0;
    }
    std::unique_ptr<char[]> text(new char[size > 0 ? size : 1]);
    std::memcpy(text.get(), data, size);

    Xml::CXmlDocument document("fuzz");
    if (!Xml::CXml::Parse(document, text.get(), static_cast<unsigned int>(size)))
    {
        // A document cut short keeps no root, as files are read.
        document.mNodes.Clear();
        document.mAttributes.Clear();
    }
    CAtlases atlases;
    CAtlasLoader::LoadAtlasFromDocument(&atlases, document, "fuzz/dir/");
    for (int a = 0; a < atlases.GetNumAtlases(); ++a)
    {
        for (const auto& entry : atlases.GetAtlas(a)->GetDefinitions())
        {
            const CSpriteTemplateDefinition& definition = entry.value;
            if (std::memchr(definition.GetImageName(), 0, CSpriteTemplateDefinition::MAX_NAME_LENGTH + 1) ==
                nullptr)
            {
                __builtin_trap();
            }
            const SSpriteTemplateData& sprite = definition.GetSpriteTemplateData();
            gSink = sprite.u0 + sprite.v0 + sprite.u1 + sprite.v1 + sprite.rectangle.GetWidth() +
                    sprite.originalRectangle.GetHeight();
            if (atlases.GetSpriteTemplateDefinition(entry.key) == nullptr)
            {
                __builtin_trap();
            }
        }
    }
    return 0;
}
