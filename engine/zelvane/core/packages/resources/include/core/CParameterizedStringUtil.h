#pragma once

#include "core/CVector.h"

class CLocalizationParameter;

class CParameterizedStringUtil
{
public:
    // Fills in the {name} placeholders of text itself (not a key) with the parameters, as a
    // translation would be; scratch holds the parsed format.
    static void GetString(CVector<char>& out, CVector<char>& scratch, const char* text,
                          const CVector<const CLocalizationParameter*>& parameters);
};
