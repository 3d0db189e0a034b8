#pragma once

namespace Orvask::Common
{
// Whether something that needs the social network or the game's own account network can be
// offered now, from the backend facade's connection state (3: connected through the social
// network, 8: through the account network) and social service. Every test is false while the
// facade does not exist. With checkInternet the network manager must also report the internet.
class NetworkUtils
{
public:
    // State 3, or state 8 with the account system enabled; false without the connection proxy or
    // the social service.
    static bool HasSocialNetworkConnectivity(bool checkInternet);
    // State 3; false without the connection proxy.
    static bool HasFacebookConnectivity(bool checkInternet);
    // State 8; false without the connection proxy.
    static bool HasOstrelConnectivity(bool checkInternet);
    // The social service's answer; false without it.
    static bool IsOstrelEnabled();
    // At least one friend who does not play yet, and HasSocialNetworkConnectivity(true).
    static bool HasNonPlayingFriends();
};
} // namespace Orvask::Common
