/*
 * Answers yes-or-no questions about connectivity by combining the connection service's state with
 * what the social service reports about Ostrel. Both services are looked up through the Context on
 * each call, so no pointer is kept between calls, and a missing context or service gives false.
 * The checks that take checkInternet ask the network manager for internet access only when it is
 * set.
 */
#include "Orvask/Common/NetworkUtils.h"

#include "Orvask/Backend/Context.h"
#include "Orvask/Backend/IConnectionServiceProxy.h"
#include "Orvask/Backend/ISocialService.h"
#include "core/CVector.h"

using Orvask::Backend::Context;

namespace Orvask::Common
{
namespace
{
Backend::IConnectionServiceProxy* Connection()
{
    Context* context = Context::Get();
    return context != nullptr ? context->GetConnectionServiceProxy() : nullptr;
}

Backend::ISocialService* Social()
{
    Context* context = Context::Get();
    return context != nullptr ? context->GetSocialService() : nullptr;
}

bool Internet(Backend::IConnectionServiceProxy& connection)
{
    return connection.GetNetworkManager().InternetConnectionAvailable();
}
} // namespace

bool NetworkUtils::HasSocialNetworkConnectivity(bool checkInternet)
{
    Backend::IConnectionServiceProxy* connection = Connection();
    Backend::ISocialService* social = Social();
    if (connection == nullptr || social == nullptr)
    {
        return false;
    }
    // ConnectedSocialNetwork is enough by itself; ConnectedWithoutSocialNetwork counts only while
    // Ostrel is enabled, so in that state with Ostrel off the answer is false even if there is
    // internet.
    const bool connected = connection->GetConnectionState() == Tessun::ConnectedSocialNetwork ||
                           (connection->GetConnectionState() == Tessun::ConnectedWithoutSocialNetwork &&
                            social->IsOstrelEnabled());
    return connected && (!checkInternet || Internet(*connection));
}

bool NetworkUtils::HasFacebookConnectivity(bool checkInternet)
{
    Backend::IConnectionServiceProxy* connection = Connection();
    return connection != nullptr && connection->GetConnectionState() == Tessun::ConnectedSocialNetwork &&
           (!checkInternet || Internet(*connection));
}

bool NetworkUtils::HasOstrelConnectivity(bool checkInternet)
{
    Backend::IConnectionServiceProxy* connection = Connection();
    return connection != nullptr && connection->GetConnectionState() == Tessun::ConnectedWithoutSocialNetwork &&
           (!checkInternet || Internet(*connection));
}

bool NetworkUtils::IsOstrelEnabled()
{
    Backend::ISocialService* social = Social();
    return social != nullptr && social->IsOstrelEnabled();
}

bool NetworkUtils::HasNonPlayingFriends()
{
    Backend::ISocialService* social = Social();
    if (social == nullptr)
    {
        return false;
    }
    CVector<const BrantisBackend::Model::SocialUser*> friends;
    social->GetNonPlayingFriends(friends);
    // An empty list settles the answer before connectivity is asked. With friends present, the
    // internet check is included, so a connected state without internet still gives false.
    return !friends.IsEmpty() && HasSocialNetworkConnectivity(true);
}
} // namespace Orvask::Common
