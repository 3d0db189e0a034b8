// The translation list ("Translations": file stems and locales with their file suffixes) over
// arbitrary bytes (in the fuzz folder): the locale it names is loaded, then every next one in
// turn, and the texts looked up stay terminated inside their buffers. The tables it can name are
// two small ones in the fuzz folder and the game's own.
#include "testsupport/FuzzLocator.h"

#include "core/CLocalizationParameters.h"
#include "core/CLocalizationSystem.h"
#include "core/CTranslationSystemLoader.h"
#include "core/Log.h"

#include <cstddef>
#include <cstdint>
#include <cstring>

namespace
{
void Quiet(Log::ELevel, const char*, const char*, void*) {}

void LookUp(const CLocalizationSystem& system)
{
    const CLocalizationParameter name(CStringId("name"), "Ann");
    const CLocalizationParameters parameters(name);
    const char* const keys[] = {"HELLO", "BYE", "GREETING", "ZV_FUZZ_MISSING"};
    for (const char* key : keys)
    {
        CVector<char> out;
        out.Resize(16);
        system.GetString(out, CStringId(key), parameters);
        if (out.IsEmpty() || std::memchr(out.GetData(), 0, static_cast<size_t>(out.GetSize())) == nullptr)
        {
            __builtin_trap();
        }
    }
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size > 1u << 16)
    {
        return 0;
    }
    static bool setUp = [] {
        Log::SetSink(&Quiet, nullptr);
        const TestSupport::CFuzzFolder& folder = TestSupport::CFuzzFolder::Get();
        folder.Write("t/main.csv", std::string("\"HELLO\",\"no suffix\"\n"));
        folder.Write("t/main_en.csv", std::string("\"HELLO\",\"Hello\"\n\"GREETING\",\"Hi {name}!\"\n"));
        folder.Write("t/main_de.csv", std::string("\"HELLO\",\"Hallo\"\n\"BYE\",\"Tsch\xc3\xbcss {name}\"\n"));
        folder.Write("t/extra_en.csv", std::string("\"BYE\",\"Goodbye\"\n"));
        return true;
    }();
    (void)setUp;
    TestSupport::CFuzzFolder::Get().Write("translations.xml", data, size);

    CLocalizationSystem system(16);
    CTranslationSystemLoader::Load(system, "translations.xml", "de", &TestSupport::FuzzLocator());
    LookUp(system);
    for (int i = 0; i < 4; ++i)
    {
        CTranslationSystemLoader::LoadNextTranslation(system, "translations.xml", &TestSupport::FuzzLocator());
        (void)std::strlen(system.GetLocaleCode());
        LookUp(system);
    }
    return 0;
}
