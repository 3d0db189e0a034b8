/*
 * Answers the advertising queries from fixed values and one process-wide request counter; only the
 * attribution answer is delayed, through the main run loop.
 */
#include "platform/CHostAdvertising.h"

#include "platform/CHostRunLoop.h"

namespace
{
int gAttributionRequests = 0;
}

bool CHostAdvertising::GetAdvertisingIdentifier(std::string& out)
{
    out.clear();
    return false;
}

void CHostAdvertising::RequestAttribution(std::function<void(bool attributed)> completion)
{
    ++gAttributionRequests;
    // The lambda holds its own copy of completion, which therefore outlives this call.
    CHostRunLoop::Main().Post([completion] {
        if (completion)
        {
            completion(false);
        }
    });
}

int CHostAdvertising::GetAttributionRequestCount()
{
    return gAttributionRequests;
}
