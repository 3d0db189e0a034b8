/*
 * Tests reachability in two halves: how a flags word becomes a network type, and how a list of
 * network interfaces becomes a flags word. The second half feeds fabricated ifaddrs lists to
 * CHostReachability, so its table doesn't depend on the machine. The telephony test swaps the
 * host's carrier to show when a code is fetched and when it is kept. Reachability and the carrier
 * are shared by the process, so what one test leaves behind can be seen by the next.
 */
#include "core/CReachability.h"
#include "core/CTelephonyNetworkInfo.h"
#include "platform/CHostReachability.h"
#include "platform/CHostTelephony.h"

#include <gtest/gtest.h>

#include <cstring>
#include <ifaddrs.h>
#include <net/if.h>
#include <netinet/in.h>
#include <string>
#include <vector>

using Network::CReachability;

TEST(ReachabilityTest, FlagsMapToTheNetworkType)
{
    // The first query sets up the watcher from the machine's interfaces; the answers then follow
    // the flags the platform reports.
    const bool reachable = CReachability::IsInternetReachable();
    // The machine may be online or offline, so this checks just that both queries agree.
    EXPECT_EQ(CReachability::GetNetworkType() != CReachability::ENetworkType_None, reachable);
    struct SCase
    {
        unsigned int flags;
        bool reachable;
        CReachability::ENetworkType type;
    } cases[] = {
        {0x2, true, CReachability::ENetworkType_Wifi},
        {0x2 | 0x40000, true, CReachability::ENetworkType_Cellular},
        {0x2 | 0x4, false, CReachability::ENetworkType_None},
        {0x2 | 0x4 | 0x40000, false, CReachability::ENetworkType_None},
        {0x40000, false, CReachability::ENetworkType_None},
        {0x0, false, CReachability::ENetworkType_None},
    };
    // Set-up has already happened above, so these queries read what ApplyFlags stored and don't
    // start the watcher again.
    for (const SCase& c : cases)
    {
        CReachability::ApplyFlags(c.flags);
        EXPECT_EQ(CReachability::IsInternetReachable(), c.reachable) << c.flags;
        EXPECT_EQ(CReachability::GetNetworkType(), c.type) << c.flags;
    }
}

namespace
{
// A fabricated interface list for the flag computation.
struct SInterfaces
{
    // Fills the three vectors in step, so the same index belongs to one interface. The name and
    // address pointers stay null here, because a later Add may move the elements.
    void Add(const char* name, unsigned int flags, int family)
    {
        names.emplace_back(name);
        addresses.emplace_back();
        sockaddr_in6& address = addresses.back();
        std::memset(&address, 0, sizeof(address));
        address.sin6_family = static_cast<sa_family_t>(family);
        if (family == AF_INET6)
        {
            address.sin6_addr.s6_addr[0] = 0x20; // 2000::/3, routable
        }
        entries.emplace_back();
        ifaddrs& entry = entries.back();
        std::memset(&entry, 0, sizeof(entry));
        entry.ifa_flags = flags;
    }
    // Links the entries once the vectors have stopped growing. The list points into this object,
    // so it holds only until the next Add or the object's end.
    const ifaddrs* List()
    {
        for (size_t i = 0; i < entries.size(); ++i)
        {
            entries[i].ifa_name = names[i].data();
            entries[i].ifa_addr = reinterpret_cast<sockaddr*>(&addresses[i]);
            entries[i].ifa_next = i + 1 < entries.size() ? &entries[i + 1] : nullptr;
        }
        return entries.empty() ? nullptr : &entries[0];
    }
    std::vector<std::string> names;
    std::vector<sockaddr_in6> addresses;
    std::vector<ifaddrs> entries;
};
} // namespace

TEST(ReachabilityTest, InterfacesGiveTheFlags)
{
    // An interface must be both up and running to count: the "down" case has IFF_UP alone and
    // expects no flags.
    constexpr unsigned int up = IFF_UP | IFF_RUNNING;
    struct SCase
    {
        const char* name;
        std::vector<std::tuple<const char*, unsigned int, int>> interfaces;
        unsigned int flags;
    } cases[] = {
        {"nothing", {}, 0},
        {"loopback only", {{"lo", up | IFF_LOOPBACK, AF_INET}}, 0},
        {"wired", {{"lo", up | IFF_LOOPBACK, AF_INET}, {"eth0", up, AF_INET}}, CHostReachability::FLAG_REACHABLE},
        {"down", {{"wlan0", IFF_UP, AF_INET}}, 0},
        {"IPv6 only", {{"wlan0", up, AF_INET6}}, CHostReachability::FLAG_REACHABLE},
        {"no address", {{"eth0", up, AF_PACKET}}, 0},
        {"modem only", {{"wwan0", up, AF_INET}}, CHostReachability::FLAG_REACHABLE | CHostReachability::FLAG_IS_WWAN},
        {"modem and wifi", {{"wwan0", up, AF_INET}, {"wlan0", up, AF_INET}}, CHostReachability::FLAG_REACHABLE},
    };
    for (const SCase& c : cases)
    {
        SInterfaces interfaces;
        for (const auto& [name, flags, family] : c.interfaces)
        {
            interfaces.Add(name, flags, family);
        }
        // The mobile flag is expected only when the modem is the sole usable interface; adding
        // wlan0 in the last case removes it.
        EXPECT_EQ(CHostReachability::ComputeFlags(interfaces.List()), c.flags) << c.name;
    }
    // The real machine's flags can't be predicted, so just the success of the reading is checked.
    unsigned int flags = 0;
    auto machine = CHostReachability::CreateWithName("www.example.com");
    ASSERT_NE(machine, nullptr);
    EXPECT_TRUE(machine->GetFlags(flags));
    EXPECT_EQ(CHostReachability::CreateWithName(""), nullptr);
}

TEST(TelephonyTest, CodesAreEmptyWithoutACarrierAndKeepTheirFirstAnswer)
{
    CHostTelephony::SetCarrier(nullptr);
    {
        // The inner block ends this object, so its stored empty codes can't affect the one used
        // below.
        Network::CTelephonyNetworkInfo info;
        EXPECT_STREQ(info.GetMobileNetworkCode(), "");
        EXPECT_STREQ(info.GetMobileCountryCode(), "");
    }
    const CHostTelephony::SCarrier first{"260", "310"};
    CHostTelephony::SetCarrier(&first);
    Network::CTelephonyNetworkInfo info;
    // Asks for the country code alone, leaving the network code unfetched until the carrier has
    // changed.
    EXPECT_STREQ(info.GetMobileCountryCode(), "310");
    const CHostTelephony::SCarrier other{"15", "262"}; // another SIM
    CHostTelephony::SetCarrier(&other);
    EXPECT_STREQ(info.GetMobileCountryCode(), "310");
    EXPECT_STREQ(info.GetMobileNetworkCode(), "15"); // first asked now
    // Puts the shared carrier back to none for whatever test runs next.
    CHostTelephony::SetCarrier(nullptr);
}
