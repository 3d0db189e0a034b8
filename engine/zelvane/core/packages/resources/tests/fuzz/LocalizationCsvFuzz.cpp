// Parses arbitrary bytes as a translation table and formats every key it can reach with
// parameters, checking that lookups stay terminated inside their buffers.
#include "core/CLocalizationParameters.h"
#include "core/CLocalizationParser.h"
#include "core/CLocalizationSystem.h"
#include "core/CParameterizedStringUtil.h"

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
    std::unique_ptr<char[]> text(new char[size + 1]);
    std::memcpy(text.get(), data, size);
    text[size] = 0;

    CLocalizationSystem system(16);
    CLocalizationParser::ParseCsv(system, text.get(), static_cast<unsigned int>(size));

    const CLocalizationParameter name(CStringId("name"), "Ann");
    const CLocalizationParameter count(CStringId("count"), 3);
    const CLocalizationParameters parameters(name, count);
    CVector<char> out;
    out.Resize(64);
    // Keys made of the first bytes of the input, as a parsed table would hold them.
    for (size_t length = 0; length <= size && length < 16; ++length)
    {
        system.GetString(out, CStringId(text.get(), static_cast<unsigned int>(length)), parameters);
        if (std::memchr(out.GetData(), 0, static_cast<size_t>(out.GetSize())) == nullptr)
        {
            __builtin_trap();
        }
    }
    // The bytes themselves as a raw text with placeholders.
    CVector<char> raw;
    CVector<char> scratch;
    CParameterizedStringUtil::GetString(raw, scratch, text.get(), parameters);
    if (raw.IsEmpty() || raw[raw.GetSize() - 1] != 0)
    {
        __builtin_trap();
    }
    return 0;
}
