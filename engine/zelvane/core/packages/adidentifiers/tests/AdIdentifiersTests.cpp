/*
 * Tests the request's state changes and the version comparison. The main run loop is turned by
 * hand, which lets the tests look at the provider before and after the attribution's answer.
 */
#include "core/CAdIdentifiersProvider.h"
#include "platform/CHostAdvertising.h"
#include "platform/CHostRunLoop.h"

#include <gtest/gtest.h>

using AdIdentifiers::CAdIdentifiersProvider;

TEST(AdIdentifiersTest, OneRequestMovesZeroOneTwo)
{
    CAdIdentifiersProvider provider;
    EXPECT_EQ(provider.GetAdRequestState(), 0);
    // The counter belongs to the host, not to this provider, so the test compares against its
    // value at the start.
    const int before = CHostAdvertising::GetAttributionRequestCount();
    provider.RequestAdIdentifiers();
    provider.RequestAdIdentifiers();
    EXPECT_EQ(CHostAdvertising::GetAttributionRequestCount(), before + 1);
    EXPECT_EQ(provider.GetAdRequestState(), 1);
    // The answer is delivered only when the loop runs, which is why the state was still 1 above.
    CHostRunLoop::Main().RunOnce();
    EXPECT_EQ(provider.GetAdRequestState(), 2);
    const AdIdentifiers::SAdIdentifiers& ids = provider.GetAdIdentifiers();
    EXPECT_EQ(ids.mAdvertisingId.mText, nullptr);
    EXPECT_TRUE(ids.mTrackingEnabled);
    EXPECT_EQ(ids.mInstallAttribution, 2);
    provider.RequestAdIdentifiers();
    EXPECT_EQ(CHostAdvertising::GetAttributionRequestCount(), before + 1);

    // A provider gone before the answer is not touched by it.
    auto gone = std::make_unique<CAdIdentifiersProvider>();
    gone->RequestAdIdentifiers();
    // Destroyed with its answer still pending; the run loop then invokes the callback, which has
    // to return without touching the provider.
    gone.reset();
    CHostRunLoop::Main().RunOnce();
}

TEST(AdIdentifiersTest, VersionsCompareByTheirNumbers)
{
    struct SCase
    {
        const char* a;
        const char* b;
        int sign;
    } cases[] = {
        {"8.0", "7.1", 1}, {"7.1", "7.1", 0}, {"7.0.3", "7.1", -1}, {"10.0", "9.3", 1},
        {"6", "6.0", 0},   {"6.0.1", "6.0", 1}, {"", "6.0", -1},    {nullptr, "0", 0},
        {"7.1b", "7.1", 0},
    };
    for (const SCase& c : cases)
    {
        const int result = CAdIdentifiersProvider::CompareVersions(c.a, c.b);
        // Reduces the result to -1, 0 or 1, as only its sign is promised.
        EXPECT_EQ((result > 0) - (result < 0), c.sign) << (c.a ? c.a : "<null>") << " vs " << c.b;
    }
}
