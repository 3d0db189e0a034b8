#pragma once

// What the backend services' state-file fuzz targets and their crash-consistency writer share: the
// backend client's offline host in one folder (a fixed clock, a sender that keeps nothing), a
// platform that only counts the notifications it is given, the services' configuration at its
// defaults, and the lives service over the real lives manager and social user manager on a
// network without messaging.

#include "OfflineHost.h"
#include "BrantisBackend/ListenerProxy/ListenerProxies.h"
#include "BrantisBackend/Manager/LocalNotificationManager.h"
#include "BrantisBackend/Service/LifeService.h"
#include "BrantisBackend/XmlConfigProvider.h"
#include "core/CJsonParser.h"
#include "core/Log.h"
#include "morvane/AppProductApi.h"
#include "morvane/CAppSocialUserManager.h"
#include "morvane/SocialMessageHelper.h"
#include "morvane/StateFiles.h"
#include "tessun/life/LifeManager.h"
#include "tessun/services/MessageServices.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace ServiceStateHost
{
inline void Quiet(Log::ELevel, const char*, const char*, void*) {}

class CPlatform : public BrantisBackend::Manager::ILocalNotificationScheduler
{
public:
    void ScheduleNotification(unsigned int delaySeconds, const char*, const char*) override
    {
        delays.push_back(delaySeconds);
    }
    void CancelAllNotifications() override {}
    std::vector<unsigned int> delays;
};

struct SHost
{
    explicit SHost(const std::string& folder) : host(folder), configuration(nullptr, nullptr)
    {
        static const bool quiet = (Log::SetSink(&Quiet, nullptr), true);
        (void)quiet;
    }

    // Places the bytes as the service's file (of the signed-out user, as the services keep theirs)
    // and answers whether the persistence manager's text of it should be set aside: text that is
    // not a JSON object.
    bool Place(const char* name, const uint8_t* data, size_t size)
    {
        host.Place(name, data, size, 0);
        const std::string placed = host.Text(name, 0);
        Json::CJsonParser parser;
        const Json::CJsonNode* root =
            Morvane::StateFiles::ParseJson(placed.data(), static_cast<int>(placed.size()), parser);
        return !placed.empty() && (root == nullptr || !root->IsType(Json::CJsonNode::TYPE_OBJECT));
    }
    bool SetAside(const char* name) const { return !host.Text((std::string(name) + ".damaged").c_str(), 0).empty(); }

    OfflineHost::SHost host;
    CPlatform platform;
    BrantisBackend::XmlConfigProvider configuration;
};

class CNetwork : public Morvane::ISignInNetworkProvider, public Morvane::ISocialNetworkFriendsProvider
{
public:
    Morvane::SignInNetwork GetSignInNetwork() const override { return Morvane::SignInNetwork_Ostrel; }
    bool GetExternalCurrentUser(Social::ICurrentUserListener::SCurrentUserData&) override { return false; }
    void GetExternalFriends(CVector<Social::IFriendsListener::SFriendData>&) override {}
};

// A network without messaging: the service's flows fail at once, its state stays the file's.
class CNoHelpers : public Morvane::ISocialMessageHelperFactory
{
public:
    Morvane::ISocialMessageHelper* Create(Morvane::SignInNetwork, Morvane::ICoreUserIdProvider&,
                                          Morvane::ISocialMessageHelperListener&) override
    {
        return nullptr;
    }
};

// What the lives service stands on; Make builds a service (the caller may make another later).
struct SLives
{
    explicit SLives(SHost& owner)
        : host(owner), products(host.host.init),
          lives(host.host.rpc, 5, 1800, host.host.persistence, host.host.identity, host.host.identity,
                host.host.identity, host.host.identity, products, static_cast<Morvane::ItemType>(9000)),
          users(host.host.rpc, host.host.init, host.host.persistence, host.host.identity, network, userListener,
                nullptr, network, &userSettings),
          socialLives("Title", "Body", users, lives, lifeProxy),
          notifications(host.platform, host.host.persistence, host.host.identity)
    {
    }
    std::unique_ptr<BrantisBackend::Service::LifeService> Make()
    {
        return std::make_unique<BrantisBackend::Service::LifeService>(
            lives, socialLives, host.host.persistence, host.host.identity, helpers, users, lifeProxy, notifications,
            host.configuration, accountProxy, connectionProxy, host.host.identity);
    }

    SHost& host;
    Morvane::AppProductApi products;
    Tessun::CLifeManager lives;
    CNetwork network;
    Morvane::CVoidSocialUserManagerListener userListener;
    Morvane::CDefaultAppSocialUserManagerSettings userSettings;
    Morvane::CAppSocialUserManager users;
    BrantisBackend::ListenerProxy::LifeManagerListenerProxy lifeProxy;
    Tessun::CLifeService socialLives;
    BrantisBackend::Manager::LocalNotificationManager notifications;
    CNoHelpers helpers;
    BrantisBackend::ListenerProxy::OstrelAccountChangeListenerProxy accountProxy;
    BrantisBackend::ListenerProxy::VelkConnectionListenerProxy connectionProxy;
};
} // namespace ServiceStateHost
