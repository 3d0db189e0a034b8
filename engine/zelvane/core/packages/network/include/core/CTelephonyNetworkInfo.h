#pragma once

#include "core/CString.h"

namespace Network
{
// The mobile carrier's codes, fetched on the first call and kept for the object's life; empty texts
// when there is no carrier or it has no such code.
class CTelephonyNetworkInfo
{
public:
    const char* GetMobileNetworkCode();
    const char* GetMobileCountryCode();

private:
    CString mMobileNetworkCode; // null until first asked
    CString mMobileCountryCode;
};
} // namespace Network
