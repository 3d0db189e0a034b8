/*
 * Fetches each carrier code on its first request and answers from the stored text afterwards.
 */
#include "core/CTelephonyNetworkInfo.h"

#include "platform/CHostTelephony.h"

namespace Network
{
const char* CTelephonyNetworkInfo::GetMobileNetworkCode()
{
    // Null means not asked yet; an empty text is a stored answer too, so a missing carrier isn't
    // looked up again.
    if (mMobileNetworkCode.mText == nullptr)
    {
        CHostTelephony::SCarrier carrier;
        mMobileNetworkCode.Set(CHostTelephony::GetCarrier(carrier) ? carrier.mobileNetworkCode.c_str() : "");
    }
    return mMobileNetworkCode.mText;
}

const char* CTelephonyNetworkInfo::GetMobileCountryCode()
{
    if (mMobileCountryCode.mText == nullptr)
    {
        CHostTelephony::SCarrier carrier;
        mMobileCountryCode.Set(CHostTelephony::GetCarrier(carrier) ? carrier.mobileCountryCode.c_str() : "");
    }
    return mMobileCountryCode.mText;
}
} // namespace Network
