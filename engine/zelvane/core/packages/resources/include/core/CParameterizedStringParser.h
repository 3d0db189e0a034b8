#pragma once

#include "core/CStringId.h"
#include "core/CVector.h"

class CLocalizationParameter;

// Turns a text with {name} placeholders into a format and placeholder ids, and prints a format
// with named values. The format language is the engine's own: "%%" prints a percent sign, "%s"
// prints the next argument (at most MAX_ARGUMENTS), any other byte prints itself. Outside text
// is never handed to the C library's printf.
class CParameterizedStringParser
{
public:
    static constexpr int MAX_ARGUMENTS = 8;
    // The longest placeholder name that is hashed; longer names are hashed by their first bytes.
    static constexpr int MAX_PARAMETER_NAME = 127;

    // The format buffer a text of that length needs in the worst case (every byte a '%').
    static int GetMaxFormatSize(int length) { return 2 * (length > 0 ? length : 0) + 1; }

    // Writes the format of length bytes of text into format (formatSize bytes) and the first maxIds
    // placeholder ids into ids; count receives how many ids were written. False (count 0, format
    // "") for a length of 0 or less. A format that does not fit is cut at formatSize - 1 bytes.
    static bool Parse(char* format, int formatSize, const char* text, int length, CStringId* ids, int& count,
                      int maxIds);

    // Prints the format into out (at most out's size, zero-terminated; an empty out is first sized
    // to fit). The i-th %s takes the value of the first parameter named ids[i], the empty text for
    // a null value, or "(MISSING_PARAM)" when no parameter has that name; a %s without an id prints
    // nothing. A null format prints the empty text.
    static void GetString(CVector<char>& out, const char* format, const CVector<CStringId>& ids,
                          const CVector<const CLocalizationParameter*>& parameters);

    // Prints format with up to MAX_ARGUMENTS texts as its %s arguments (null prints nothing).
    static void Format(CVector<char>& out, const char* format, const char* const* arguments, int count);
};
