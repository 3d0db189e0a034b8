/*
 * Reads the advertising identifier and the tracking choice directly, then gets the install
 * attribution through a callback, each step depending on the system version. Below 7.1 the request
 * is done before the call returns; from 7.1 on it stays in progress until the callback runs. The
 * callback shares a life flag with the provider, so an answer that comes too late is dropped.
 */
#include "core/CAdIdentifiersProvider.h"

#include "platform/CHostAdvertising.h"

#include <cctype>
#include <string>

namespace AdIdentifiers
{
CAdIdentifiersProvider::CAdIdentifiersProvider() : mAlive(std::make_shared<bool>(true)) {}

CAdIdentifiersProvider::~CAdIdentifiersProvider()
{
    *mAlive = false;
}

int CAdIdentifiersProvider::CompareVersions(const char* a, const char* b)
{
    const char* x = a != nullptr ? a : "";
    const char* y = b != nullptr ? b : "";
    while (*x != 0 || *y != 0)
    {
        long long left = 0;
        long long right = 0;
        // Stops after the value reaches 1000000000, so the sum cannot overflow. Digits left over
        // are read as the next part: "12345678901" gives 1234567890, then 1.
        while (std::isdigit(static_cast<unsigned char>(*x)) && left < 1000000000)
        {
            left = left * 10 + (*x++ - '0');
        }
        while (std::isdigit(static_cast<unsigned char>(*y)) && right < 1000000000)
        {
            right = right * 10 + (*y++ - '0');
        }
        // The first unequal part decides: "7.0.3" against "7.1" ties on 7, then 0 is below 1 and
        // the answer is -1.
        if (left != right)
        {
            return left < right ? -1 : 1;
        }
        // Past this number and its dot (anything else ends the comparison of that text).
        x = *x == '.' ? x + 1 : (*x == 0 || std::isdigit(static_cast<unsigned char>(*x)) ? x : "");
        y = *y == '.' ? y + 1 : (*y == 0 || std::isdigit(static_cast<unsigned char>(*y)) ? y : "");
    }
    return 0;
}

void CAdIdentifiersProvider::RequestAdIdentifiers()
{
    if (mRequestState != REQUEST_STATE_NOT_REQUESTED)
    {
        return; // one request per object
    }
    mRequestState = REQUEST_STATE_IN_PROGRESS;
    mIdentifiers.mAdvertisingId.Set(nullptr);
    mIdentifiers.mTrackingEnabled = true;
    const char* version = CHostAdvertising::GetSystemVersion();
    if (CompareVersions(version, "6.0") >= 0)
    {
        std::string id;
        if (CHostAdvertising::GetAdvertisingIdentifier(id))
        {
            for (char& c : id)
            {
                c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
            }
            mIdentifiers.mAdvertisingId.Set(id.c_str());
        }
        mIdentifiers.mTrackingEnabled = CHostAdvertising::IsAdvertisingTrackingEnabled();
    }
    if (CompareVersions(version, "7.1") < 0)
    {
        mIdentifiers.mInstallAttribution = 0;
        mRequestState = REQUEST_STATE_DONE;
        return;
    }
    // Captured weakly, so a pending request does not keep the flag alive. It must be tested before
    // any member is touched, since `this` may be gone.
    std::weak_ptr<bool> alive = mAlive;
    CHostAdvertising::RequestAttribution([this, alive](bool attributed) {
        const std::shared_ptr<bool> living = alive.lock();
        if (living == nullptr || !*living)
        {
            return;
        }
        // Set before the state, because readers may take the identifiers as soon as the state is
        // done.
        mIdentifiers.mInstallAttribution = attributed ? 1 : 2;
        mRequestState = REQUEST_STATE_DONE;
    });
}
} // namespace AdIdentifiers
