#pragma once

#include <string>

// Stand-in for the phone OS's carrier information. A desktop has no SIM, so there is no carrier
// unless one is set (a machine with a modem could report its operator here).
class CHostTelephony
{
public:
    struct SCarrier
    {
        std::string mobileNetworkCode;
        std::string mobileCountryCode;
    };

    // False when there is no carrier.
    static bool GetCarrier(SCarrier& out);
    // Sets the carrier; null clears it.
    static void SetCarrier(const SCarrier* carrier);
};
