#pragma once

// What the tests of the services that message friends share: the game-services library's managers
// over an omniverse the test writes (LockTestUtil.h), the real social user manager over the fake
// backend's social services with friends "f1" … "fN" (core user ids 2001 …), the real message
// helper factory (the account network messages each friend through the fake backend), the real
// local-notification manager over a recording platform, the fan-out proxies, and a listener that
// records every call of both services as a line.

#include "BrantisBackend/ListenerProxy/ListenerProxies.h"
#include "BrantisBackend/Manager/LocalNotificationManager.h"
#include "BrantisBackend/Service/CollaborationService.h"
#include "BrantisBackend/Service/LifeService.h"
#include "BrantisBackend/XmlConfigProvider.h"
#include "LockTestUtil.h"
#include "SocialTestUtil.h"
#include "morvane/CAppSocialUserManager.h"
#include "morvane/SocialMessageHelper.h"
#include "testsupport/FakeSocialServices.h"

#include <cstdio>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

namespace ServiceTest
{
class CPlatformNotifications : public BrantisBackend::Manager::ILocalNotificationScheduler
{
public:
    void ScheduleNotification(unsigned int delay, const char* title, const char* body) override
    {
        scheduled.push_back(std::to_string(delay) + " " + title + "/" + body);
    }
    void CancelAllNotifications() override {}
    std::vector<std::string> scheduled;
};

class CRecorder : public BrantisBackend::Service::ILifeService::IListener,
                  public BrantisBackend::Service::ICollaborationService::IListener
{
public:
    void OnFlowStarted() override { log.push_back("started"); }
    void OnFlowFinished(EFlowResult result) override { log.push_back("finished " + std::to_string(result)); }
    void OnLifeStateChanged(int lives, int maxLives, long long next) override
    {
        log.push_back("lives " + std::to_string(lives) + "/" + std::to_string(maxLives) + " " + std::to_string(next));
    }
    void OnCollaborationUnlocked(EUnlockType type, int id) override
    {
        log.push_back("unlocked " + std::to_string(type) + " " + std::to_string(id));
    }
    void OnActivityStateChanged(EActivtityState state) override { log.push_back("activity " + std::to_string(state)); }
    void OnCollaborationRequestFlowStarted() override { log.push_back("request started"); }
    void OnCollaborationRequestFlowFinished(bool success) override
    {
        log.push_back(std::string("request finished ") + (success ? "true" : "false"));
    }
    std::vector<std::string> Take()
    {
        std::vector<std::string> out;
        out.swap(log);
        return out;
    }
    std::vector<std::string> log;
};

class CServiceTest : public TessunTest::CLockTest
{
protected:
    CServiceTest()
    {
        mUser.mId = 1001;
        mRpc.mSessionKey = "key-1001";
        mSocialUsers.Install(mBackend);
        mMessages.Install(mBackend);
        TestSupport::AddTrackingServices(mBackend);
        mCollaborationListener.forward = &mCollaborationProxy;
    }

    // The backend knows friends f1 … fcount; the social user manager has fetched them.
    void MakeFriends(int count)
    {
        std::string json = "[";
        for (int i = 1; i <= count; ++i)
        {
            char entry[160];
            std::snprintf(entry, sizeof(entry),
                          "%s{\"userId\":%d,\"externalUserId\":\"f%d\",\"name\":\"F%d\",\"friendType\":\"FRIENDED\"}",
                          i > 1 ? "," : "", 2000 + i, i, i);
            json += entry;
        }
        mSocialUsers.appFriendsJson = json + "]";
        mUsers.Refresh(Morvane::IAppSocialUserManager::ERefreshType_Full);
        ASSERT_TRUE(PumpUntil(
            [&]
            {
                mUsers.Update();
                return !mUserEvents.mLog.empty();
            }))
            << "the friends";
    }
    // Friends first … last, as the social user manager names them.
    CVector<Morvane::CUserId> Friends(int first, int last)
    {
        CVector<Morvane::CUserId> out;
        for (int i = first; i <= last; ++i)
        {
            char name[16];
            std::snprintf(name, sizeof(name), "f%d", i);
            const Morvane::CAppSocialUser* user = mUsers.GetFriendByExternalId(name);
            EXPECT_NE(user, nullptr) << i;
            if (user != nullptr)
                out.PushBack(user->mUserId);
        }
        return out;
    }
    // The player signed in on the account network: the services get their message helper.
    void Connect()
    {
        Morvane::IVelkConnectionManager::IVelkConnectionListener::SVelkConnectionResult result;
        result.mResult = 0;
        result.mSignInNetwork = Morvane::SignInNetwork_Ostrel;
        result.mCoreUserId = mUser.mId;
        mConnectionProxy.OnConnectDone(result);
    }
    // The configuration of a backend-context.xml holding body inside <backend-context>.
    std::unique_ptr<BrantisBackend::XmlConfigProvider> Configuration(const std::string& body)
    {
        const std::string path = mFolder.Path() + "backend-context.xml";
        std::ofstream(path) << "<backend-context>" << body << "</backend-context>";
        return std::make_unique<BrantisBackend::XmlConfigProvider>(path.c_str(), nullptr);
    }
    // Every account-network message the backend answered, as the receivers' core user ids.
    std::vector<long long> MessagedFriends() const
    {
        std::vector<long long> out;
        for (const auto& [service, receiver] : mBackend.Locked([&] { return mMessages.sent; }))
            out.push_back(receiver);
        return out;
    }
    std::string StateText(const char* name) const { return ReadUserFile(name, 0); }
    void WriteState(const char* name, const std::string& text) const
    {
        ASSERT_TRUE(mPersistence.SaveText(name, text.c_str(), static_cast<unsigned int>(text.size()), 0));
    }

    TestSupport::CFakeSocialUserService mSocialUsers;
    TestSupport::CFakeMessageService mMessages;
    SocialTest::CNetwork mNetwork;
    SocialTest::CNetworkFriends mNetworkFriends;
    SocialTest::CUserEvents mUserEvents;
    SocialTest::CSessions mSessions;
    Morvane::CAppSocialUserManager mUsers{mRpc,      mInit,       mPersistence,    mUser, mNetwork, mUserEvents,
                                          nullptr,   mNetworkFriends, nullptr};
    Morvane::CSocialMessageHelperFactory mHelpers{mInit, mRpc, mUsers, mClock, mNetwork, mSessions};
    CPlatformNotifications mPlatform;
    BrantisBackend::Manager::LocalNotificationManager mNotifications{mPlatform, mPersistence, mClock};
    BrantisBackend::ListenerProxy::OstrelAccountChangeListenerProxy mAccountProxy;
    BrantisBackend::ListenerProxy::VelkConnectionListenerProxy mConnectionProxy;
    BrantisBackend::ListenerProxy::LifeManagerListenerProxy mLifeProxy;
    BrantisBackend::ListenerProxy::CollaborationManagerListenerProxy mCollaborationProxy;
    BrantisBackend::ListenerProxy::StarLevelManagerListenerProxy mStarLevelProxy;
    BrantisBackend::ListenerProxy::LevelUpdatedListenerProxy mLevelUpdatedProxy;
    CRecorder mRecorder;
};
} // namespace ServiceTest
