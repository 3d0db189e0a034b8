#pragma once

#include "Common/String.h"

namespace Engine::Common
{
// The locale keys (country code, '_', language code) that group thousands with a comma; every other
// locale uses a blank.
inline constexpr const char* kThousandsCommaSeparatorCountries[] = {
    "cn_zh", "ie_en", "il_iw", "jp_ja", "kr_ko", "my_ms", "my_en", "mx_es",
    "nz_en", "ph_en", "sg_en", "tw_zh", "th_th", "gb_en", "us_en"};

// Tells the formatting below the device's locale (the application sets it at start-up from the
// device locale). Null texts count as empty. Until it is set, the separator is a blank.
void SetThousandSeparatorLocale(const char* countryCode, const char* languageCode);

// ',' (44) when the key of the given country and language is one of the comma locales, ignoring
// letter case; ' ' (32) otherwise.
int GetThousandSeparator(const char* countryCode, const char* languageCode);
// The same for the locale set with SetThousandSeparatorLocale.
int GetThousandSeparator();

// n with its digits grouped by three with the separator: 1234567 gives "1,234,567" with a comma and
// "1 234 567" with a blank. A negative number gets a '-' before the grouped digits of its magnitude.
String ConvertNumberToStringWithThousandSeparators(long long n, int separator);
// The same with GetThousandSeparator().
String ConvertNumberToStringWithThousandSeparators(long long n);
} // namespace Engine::Common
