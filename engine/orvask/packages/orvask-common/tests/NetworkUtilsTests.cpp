// The connectivity checks over a backend facade of the test's own in the facade's slot, with a
// connection proxy, a network manager and a social service whose answers the test sets.
#include "Orvask/Backend/Context.h"
#include "Orvask/Backend/IConnectionServiceProxy.h"
#include "Orvask/Backend/ISocialService.h"
#include "Orvask/Common/NetworkUtils.h"

#include <gtest/gtest.h>

using Orvask::Common::NetworkUtils;

namespace
{
// The listener calls do nothing, so a change of internet is seen only by code that asks
// InternetConnectionAvailable again; no notice is sent.
class CNetwork : public BrantisBackend::Manager::INetworkManager
{
public:
    void Update() override {}
    bool InternetConnectionAvailable() const override { return internet; }
    void AddListener(BrantisBackend::Manager::INetworkManagerListener*) override {}
    void RemoveListener(BrantisBackend::Manager::INetworkManagerListener*) override {}
    bool internet = true;
};

// The network manager is a member handed out by reference, so a test can flip
// connection.network.internet between two checks and the next check sees it without anything being
// installed again.
class CConnection : public Orvask::Backend::IConnectionServiceProxy
{
public:
    Tessun::EConnectionState GetConnectionState() const override { return state; }
    BrantisBackend::Manager::INetworkManager& GetNetworkManager() override { return network; }
    // Starts disconnected, so a test that expects a connectivity check to pass has to set a
    // connected state first.
    Tessun::EConnectionState state = Tessun::Disconnected;
    CNetwork network;
};

class CSocial : public Orvask::Backend::ISocialService
{
public:
    const BrantisBackend::Model::SocialUser* GetCurrentUser() const override { return nullptr; }
    bool IsOstrelEnabled() const override { return ostrel; }
    // Appends the address of the one member user nonPlaying times and does not clear the list
    // first. With nonPlaying = 2 the list gains two equal pointers, and with 0 it is left as it
    // came. The pointers are good only as long as this object lives.
    void GetNonPlayingFriends(CVector<const BrantisBackend::Model::SocialUser*>& out) const override
    {
        for (int i = 0; i < nonPlaying; ++i)
        {
            out.PushBack(&someone);
        }
    }
    bool ostrel = false;
    int nonPlaying = 0;
    BrantisBackend::Model::SocialUser someone;
};

// The slot holds a Context, so every pure method needs a body here. Only the connection and social
// getters can answer something; the other getters return null and the Create calls make nothing,
// so what a check sees is exactly what the test put in the two pointers below.
class CFacade : public Orvask::Backend::Context
{
public:
    void Update(const CTimer&) override {}
    void OnSystemGotFocus() override {}
    void OnSystemLostFocus() override {}
    void OnSystemWillTerminate() override {}
    void OnOpenUrl(const char*) override {}
    void CreateConnectionServiceProxy() override {}
    void CreateLevelDataServiceProxy() override {}
    void CreateLifeServiceProxy() override {}
    void CreateStartupServiceProxy() override {}
    void CreateTrackingServiceProxy() override {}
    void CreatePushNotificationServiceProxy() override {}
    void CreateCollaborationServiceProxy() override {}
    void CreateNetworkGrowthServiceProxy() override {}
    Orvask::Backend::IStoreService* GetStoreService() override { return nullptr; }
    Orvask::Backend::ISocialService* GetSocialService() override { return social; }
    Orvask::Backend::ILifeServiceProxy* GetLifeServiceProxy() override { return nullptr; }
    Orvask::Backend::ICollaborationServiceProxy* GetCollaborationServiceProxy() override { return nullptr; }
    Orvask::Backend::ITrackingServiceProxy* GetTrackingServiceProxy() override { return nullptr; }
    Orvask::Backend::IProgressionService* GetProgressionService() override { return nullptr; }
    Orvask::Backend::IConnectionServiceProxy* GetConnectionServiceProxy() override { return connection; }
    Orvask::Backend::ILevelDataServiceProxy* GetLevelDataServiceProxy() override { return nullptr; }
    const Morvane::SRpcData* GetRpcData() const override { return nullptr; }
    const Morvane::SApiInitData* GetApiInitData() const override { return nullptr; }

    // Both pointers are borrowed from the fixture and never deleted here. Null stands for a
    // service that is not there, which is the state each test starts from.
    Orvask::Backend::IConnectionServiceProxy* connection = nullptr;
    Orvask::Backend::ISocialService* social = nullptr;
};

// The test framework builds a new fixture for each test, so states and counts do not carry over.
// The facade slot is shared by the whole process and does carry over, which is why it is emptied
// after each test.
class NetworkUtilsTest : public ::testing::Test
{
protected:
    // Runs before the members are destroyed. Without it the slot would keep the address of a dead
    // facade for whatever test reads it next.
    void TearDown() override { Engine::Common::Singleton<Orvask::Backend::Context*>::Get() = nullptr; }
    // Called by the tests rather than from SetUp, because the first test needs a stretch in which
    // the slot is still empty.
    void Install() { Engine::Common::Singleton<Orvask::Backend::Context*>::Get() = &facade; }

    CConnection connection;
    CSocial social;
    CFacade facade;
};
} // namespace

TEST_F(NetworkUtilsTest, EveryCheckIsFalseBeforeTheFacadeExists)
{
    // Everything behind the facade is set up to pass, so the empty slot is the only thing left
    // that can make the checks below false.
    connection.state = Tessun::ConnectedSocialNetwork;
    social.ostrel = true;
    social.nonPlaying = 2;
    facade.connection = &connection;
    facade.social = &social;
    for (bool internet : {false, true})
    {
        EXPECT_FALSE(NetworkUtils::HasSocialNetworkConnectivity(internet));
        EXPECT_FALSE(NetworkUtils::HasFacebookConnectivity(internet));
        EXPECT_FALSE(NetworkUtils::HasOstrelConnectivity(internet));
    }
    EXPECT_FALSE(NetworkUtils::IsOstrelEnabled());
    EXPECT_FALSE(NetworkUtils::HasNonPlayingFriends());
    // Filling the slot is the only change between the false answer above and the true one below,
    // which shows that the services were ready all along.
    Install();
    EXPECT_TRUE(NetworkUtils::HasNonPlayingFriends()) << "the same services once the facade is there";
}

TEST_F(NetworkUtilsTest, TheChecksFollowTheStateTheAccountSystemAndTheInternet)
{
    Install();
    facade.connection = &connection;
    facade.social = &social;
    struct SCase
    {
        Tessun::EConnectionState state;
        bool ostrel;
        bool internet;
        // social network, social network with internet, facebook, facebook with internet, ostrel,
        // ostrel with internet
        bool expected[6];
    };
    // Read in pairs, the rows isolate one input. The first two differ only in internet, and only
    // the three "with internet" columns turn false. The fourth and fifth differ only in the
    // account system: it turns the social-network columns true, while the ostrel columns are true
    // in both, so those follow the state and not the flag. The last two rows show that connecting
    // or disconnected fails every check, whatever else is on.
    const SCase cases[] = {
        {Tessun::ConnectedSocialNetwork, false, true, {true, true, true, true, false, false}},
        {Tessun::ConnectedSocialNetwork, false, false, {true, false, true, false, false, false}},
        {Tessun::ConnectedSocialNetwork, true, true, {true, true, true, true, false, false}},
        {Tessun::ConnectedWithoutSocialNetwork, false, true, {false, false, false, false, true, true}},
        {Tessun::ConnectedWithoutSocialNetwork, true, true, {true, true, false, false, true, true}},
        {Tessun::ConnectedWithoutSocialNetwork, true, false, {true, false, false, false, true, false}},
        {Tessun::ConnectingSocialNetwork, true, true, {false, false, false, false, false, false}},
        {Tessun::Disconnected, true, true, {false, false, false, false, false, false}},
    };
    for (const SCase& test : cases)
    {
        // Names the row in a failure message, since the expectations below are shared by all the
        // rows.
        SCOPED_TRACE(testing::Message() << "state " << test.state << ", account system " << test.ostrel
                                        << ", internet " << test.internet);
        connection.state = test.state;
        social.ostrel = test.ostrel;
        connection.network.internet = test.internet;
        // The order has to match the columns of expected: even places pass false and odd places
        // pass true for the internet argument. A failure at "check 3" is therefore facebook with
        // internet.
        const bool got[6] = {NetworkUtils::HasSocialNetworkConnectivity(false),
                             NetworkUtils::HasSocialNetworkConnectivity(true),
                             NetworkUtils::HasFacebookConnectivity(false),
                             NetworkUtils::HasFacebookConnectivity(true),
                             NetworkUtils::HasOstrelConnectivity(false),
                             NetworkUtils::HasOstrelConnectivity(true)};
        for (int i = 0; i < 6; ++i)
        {
            EXPECT_EQ(got[i], test.expected[i]) << "check " << i;
        }
        // Compared in every row, including the disconnected one, because this answer follows the
        // social service's flag alone.
        EXPECT_EQ(NetworkUtils::IsOstrelEnabled(), test.ostrel);
    }
}

TEST_F(NetworkUtilsTest, MissingServicesAndFriendsWhoDoNotPlay)
{
    Install();
    connection.state = Tessun::ConnectedSocialNetwork;
    // Without the social service only the social-network test that needs it fails.
    facade.connection = &connection;
    EXPECT_FALSE(NetworkUtils::HasSocialNetworkConnectivity(false));
    // Passes with the proxy alone: the state is the social-network one and the internet is on by
    // default.
    EXPECT_TRUE(NetworkUtils::HasFacebookConnectivity(true));
    EXPECT_FALSE(NetworkUtils::IsOstrelEnabled());
    EXPECT_FALSE(NetworkUtils::HasNonPlayingFriends());
    // Without the proxy every connectivity test fails.
    facade.connection = nullptr;
    facade.social = &social;
    social.ostrel = true;
    social.nonPlaying = 1;
    EXPECT_FALSE(NetworkUtils::HasOstrelConnectivity(false));
    // The reverse of the case above: the social service alone is enough for this answer.
    EXPECT_TRUE(NetworkUtils::IsOstrelEnabled());
    // One friend is waiting in the social service, yet the answer is false until the proxy is back
    // two lines down.
    EXPECT_FALSE(NetworkUtils::HasNonPlayingFriends());
    facade.connection = &connection;
    EXPECT_TRUE(NetworkUtils::HasNonPlayingFriends());
    connection.network.internet = false;
    EXPECT_FALSE(NetworkUtils::HasNonPlayingFriends()) << "the friends need the internet too";
    connection.network.internet = true;
    // Proxy, state and internet are all good again here, so the empty list alone decides the last
    // answer.
    social.nonPlaying = 0;
    EXPECT_FALSE(NetworkUtils::HasNonPlayingFriends());
}
