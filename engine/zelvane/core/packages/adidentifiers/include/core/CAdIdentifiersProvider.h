#pragma once

#include "core/CString.h"

#include <memory>

namespace AdIdentifiers
{
struct SAdIdentifiers
{
    CString mAdvertisingId;      // upper-case UUID text, null when unavailable
    bool mTrackingEnabled = true;
    int mInstallAttribution = 0; // 0 not determined, 1 from an advertising campaign, 2 not
};

class IAdIdentifiersProvider
{
public:
    enum ERequestState
    {
        REQUEST_STATE_NOT_REQUESTED = 0,
        REQUEST_STATE_IN_PROGRESS = 1,
        REQUEST_STATE_DONE = 2
    };

    virtual ~IAdIdentifiersProvider() = default;
    virtual void RequestAdIdentifiers() = 0;
    virtual void Update() = 0;
    virtual int GetAdRequestState() const = 0;
    // Valid once the state is REQUEST_STATE_DONE.
    virtual const SAdIdentifiers& GetAdIdentifiers() const = 0;
};

// Asks the platform once per object for the advertising identifier, the tracking choice and the
// install attribution; the state moves 0 -> 1 -> 2 exactly once. Main thread: the attribution's
// answer arrives on the main run loop.
class CAdIdentifiersProvider : public IAdIdentifiersProvider
{
public:
    CAdIdentifiersProvider();
    ~CAdIdentifiersProvider() override;

    void RequestAdIdentifiers() override;
    void Update() override {}
    int GetAdRequestState() const override { return mRequestState; }
    const SAdIdentifiers& GetAdIdentifiers() const override { return mIdentifiers; }

    // Compares two dotted version texts by their numbers ("10.0" is above "9.3"; missing parts
    // count as 0): negative, 0 or positive.
    static int CompareVersions(const char* a, const char* b);

private:
    int mRequestState = REQUEST_STATE_NOT_REQUESTED;
    SAdIdentifiers mIdentifiers;
    std::shared_ptr<bool> mAlive; // false once the provider is gone, for the attribution's answer
};
} // namespace AdIdentifiers
