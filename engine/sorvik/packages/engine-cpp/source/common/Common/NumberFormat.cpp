#include "Common/NumberFormat.h"

#include "Framework/Application.h"
#include "Framework/Platform/IDevice.h"
#include "Framework/Platform/ISystem.h"
#include "core/ZvStdLib.h"

namespace Engine::Common
{
namespace
{
// Country code, '_', language code: the longest key compared is 5 bytes, so a short buffer holds
// every key that can match; longer locale texts are cut and never match.
constexpr int kLocaleKeySize = 16;
char gLocaleKey[kLocaleKeySize] = "";

void BuildLocaleKey(const char* countryCode, const char* languageCode, char (&key)[kLocaleKeySize])
{
    int length = 0;
    auto append = [&](const char* text)
    {
        for (; text != nullptr && *text != 0 && length < kLocaleKeySize - 1; ++text)
        {
            key[length++] = *text;
        }
    };
    append(countryCode);
    append("_");
    append(languageCode);
    key[length] = 0;
}

int SeparatorForKey(const char* key)
{
    for (const char* comma : kThousandsCommaSeparatorCountries)
    {
        if (zvStrCmpI(key, comma) == 0)
        {
            return ',';
        }
    }
    return ' ';
}
} // namespace

void SetThousandSeparatorLocale(const char* countryCode, const char* languageCode)
{
    BuildLocaleKey(countryCode, languageCode, gLocaleKey);
}

int GetThousandSeparator(const char* countryCode, const char* languageCode)
{
    char key[kLocaleKeySize];
    BuildLocaleKey(countryCode, languageCode, key);
    return SeparatorForKey(key);
}

int GetThousandSeparator()
{
    // The running application's device locale decides; without one (tools, tests) the locale set
    // through SetThousandSeparatorLocale does.
    const Framework::Application* app = Framework::Application::ms_pInstance;
    ::ISystem* system = app != nullptr ? app->GetSystem() : nullptr;
    ::IDeviceLocale* locale = system != nullptr ? system->GetDeviceLocale() : nullptr;
    if (locale != nullptr)
    {
        return GetThousandSeparator(locale->GetCountryCode(), locale->GetLanguage());
    }
    return SeparatorForKey(gLocaleKey);
}

String ConvertNumberToStringWithThousandSeparators(long long n, int separator)
{
    const char sign = n < 0 ? '-' : 0;
    // The magnitude as unsigned, which also holds the smallest long long.
    unsigned long long value =
        n < 0 ? 0ull - static_cast<unsigned long long>(n) : static_cast<unsigned long long>(n);
    const char c = static_cast<char>(separator);
    const char* prefix = sign != 0 ? "-" : "";
    if (value < 1000ull)
    {
        return String::Sprintf("%s%llu", prefix, value);
    }
    if (value < 1000000ull)
    {
        return String::Sprintf("%s%llu%c%03llu", prefix, value / 1000, c, value % 1000);
    }
    if (value < 1000000000ull)
    {
        return String::Sprintf("%s%llu%c%03llu%c%03llu", prefix, value / 1000000, c, value / 1000 % 1000, c,
                               value % 1000);
    }
    // Billions and above: the leading part is not grouped further.
    return String::Sprintf("%s%llu%c%03llu%c%03llu%c%03llu", prefix, value / 1000000000, c,
                           value / 1000000 % 1000, c, value / 1000 % 1000, c, value % 1000);
}

String ConvertNumberToStringWithThousandSeparators(long long n)
{
    return ConvertNumberToStringWithThousandSeparators(n, GetThousandSeparator());
}
} // namespace Engine::Common
