/*
 * Keeps one optional carrier for the whole process: SetCarrier copies or clears it, and GetCarrier
 * copies it out, leaving the argument untouched when none is set.
 */
#include "platform/CHostTelephony.h"

namespace
{
struct SState
{
    bool present = false;
    CHostTelephony::SCarrier carrier;
};

SState& State()
{
    static SState state;
    return state;
}
} // namespace

bool CHostTelephony::GetCarrier(SCarrier& out)
{
    if (!State().present)
    {
        return false;
    }
    out = State().carrier;
    return true;
}

void CHostTelephony::SetCarrier(const SCarrier* carrier)
{
    State().present = carrier != nullptr;
    State().carrier = carrier != nullptr ? *carrier : SCarrier();
}
