#pragma once

#include "core/CString.h"
#include "core/CVector.h"

// Launches another application by URL, with parameters after "//?".
class CApplicationLauncher
{
public:
    struct SParameter
    {
        CString mKey;
        CString mValue;
    };

    // The application id is not used. False for a null scheme; otherwise builds the launch URL and
    // answers whether the platform opened it.
    static bool Launch(const char* applicationId, const CVector<SParameter>& parameters, const char* scheme);

    // The launch URL: the scheme, ":" unless it ends with one, "//?", then key=value pairs joined by
    // "&", each key and value escaped as a URL query parameter. False (out null) for a null scheme
    // or when memory runs out; keys and values of any length are escaped whole.
    static bool BuildLaunchUrl(const CVector<SParameter>& parameters, const char* scheme, CString& out);
};
