#pragma once

namespace Tessun
{
// The game-services core's connection state. The two connected states are 3 (through the social
// network) and 8 (through the account network, no social network).
enum EConnectionState : int
{
    Disconnected = 0,
    Disconnecting = 1,
    ConnectingSocialNetwork = 2,
    ConnectedSocialNetwork = 3,
    SigningInSocialNetwork = 4,
    Failed = 5,
    FailedConnectorStatus6 = 6,
    ConnectingWithoutSocialNetwork = 7,
    ConnectedWithoutSocialNetwork = 8,
    FailedWithoutSocialNetwork = 9,
};
} // namespace Tessun
