#pragma once

// The social-messages popup over the game's own resources: the application with its scene
// manager, frames drawn off screen, and a backend facade of the test's own in the facade's slot,
// whose social, life, collaboration, tracking, connection and progression services are fakes the
// test sets and reads. The popup is built by the scene manager with a forwarder of the test's own
// that fills the descriptor as the game's forwarder does and records the client messages.

#include "GameScreen.h"
#include "Orvask/Backend/Context.h"
#include "Orvask/Backend/ICollaborationServiceProxy.h"
#include "Orvask/Backend/IConnectionServiceProxy.h"
#include "Orvask/Backend/ILifeServiceProxy.h"
#include "Orvask/Backend/IProgressionService.h"
#include "Orvask/Backend/ISocialService.h"
#include "Orvask/Backend/ITrackingServiceProxy.h"
#include "Orvask/scenes/popups/SocialMessagesPopup/SocialMessagesPopup.h"
#include "SceneGraph/SceneManager.h"
#include "core/CRand.h"
#include "testsupport/MessageRecorder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace SocialTest
{
using BrantisBackend::Model::SocialMessage;
using BrantisBackend::Model::SocialUser;
using Orvask::Backend::ISocialService;

// A text of a format and a number or a text (without std::string's operator+, which g++ 12 warns
// about wrongly in optimised builds).
inline CString Format(const char* format, long long value)
{
    char text[128];
    std::snprintf(text, sizeof(text), format, value);
    return CString(text);
}
inline CString Format(const char* format, const char* value)
{
    char text[256];
    std::snprintf(text, sizeof(text), format, value);
    return CString(text);
}

inline std::vector<long long> Ids(const CVector<long long>& ids)
{
    return std::vector<long long>(ids.begin(), ids.end());
}
inline std::vector<long long> Ids(const CVector<Morvane::CUserId>& users)
{
    std::vector<long long> out;
    for (const Morvane::CUserId& user : users)
    {
        out.push_back(user.GetId());
    }
    return out;
}

// Friends and an inbox; consuming follows the service's contract: the groups go to the handlers by
// type 1 to 5, and a group leaves the inbox when its handler answers true or none is registered.
class CFakeSocial : public ISocialService
{
public:
    const SocialUser* GetCurrentUser() const override { return hasMe ? &me : nullptr; }
    const SocialUser* GetFriendById(long long id) const override
    {
        for (const auto* list : {&playing, &notPlaying})
        {
            for (const auto& user : *list)
            {
                if (user->mUserId == id)
                {
                    return user.get();
                }
            }
        }
        return nullptr;
    }
    void GetFriends(CVector<const SocialUser*>& out) const override
    {
        for (const auto& user : playing)
        {
            out.PushBack(user.get());
        }
    }
    void GetNonPlayingFriends(CVector<const SocialUser*>& out) const override
    {
        for (const auto& user : notPlaying)
        {
            out.PushBack(user.get());
        }
    }
    int GetNumberOfMessages(bool) const override
    {
        return static_cast<int>(
            std::count_if(inbox.begin(), inbox.end(), [this](const SocialMessage& m) { return Shown(m); }));
    }
    void GetMessages(CVector<SocialMessage*>& out) override
    {
        for (SocialMessage& message : inbox)
        {
            if (Shown(message))
            {
                out.PushBack(&message);
            }
        }
    }
    void ConsumeMessages(const CVector<long long>& ids, unsigned long requester) override
    {
        consumed.push_back(Ids(ids));
        for (int type = 1; type <= 5; ++type)
        {
            CVector<SocialMessage*> group;
            for (SocialMessage& message : inbox)
            {
                if (message.mType == type && ids.Find(message.mId) >= 0)
                {
                    group.PushBack(&message);
                }
            }
            if (group.IsEmpty())
            {
                continue;
            }
            const auto handler = handlers.find(type);
            const bool remove = handler == handlers.end() || handler->second->Handle(group, requester);
            if (remove)
            {
                Erase(group);
            }
        }
    }
    void DeleteMessages(const CVector<long long>& ids) override
    {
        deleted.push_back(Ids(ids));
        std::erase_if(inbox, [&](const SocialMessage& m) { return ids.Find(m.mId) >= 0; });
    }
    void InviteFriends(const char* title, const char* message, const char* picture,
                       const CVector<const char*>& ids, unsigned long requester) override
    {
        (void)title;
        (void)message;
        std::vector<std::string> to;
        for (const char* id : ids)
        {
            to.push_back(id);
        }
        invites.push_back({to, picture != nullptr ? picture : "", requester});
    }
    bool RegisterSocialMessageHandler(ISocialMessageHandler* handler,
                                      BrantisBackend::Model::ESocialMessageType type) override
    {
        registrations.push_back(static_cast<int>(type));
        return handlers.emplace(static_cast<int>(type), handler).second;
    }
    void UnregisterSocialMessageHandler(BrantisBackend::Model::ESocialMessageType type) override
    {
        unregistrations.push_back(static_cast<int>(type));
        handlers.erase(static_cast<int>(type));
    }

    // A friend with core user id id, app user id id + 1000, named "Friend <id>".
    SocialUser* AddFriend(long long id, bool plays)
    {
        auto user = std::make_unique<SocialUser>();
        user->mUserId = id;
        user->mAppUserId = Morvane::CUserId(id + 1000);
        user->mExternalUserId = Format("ext%lld", id);
        user->mName = Format("Friend %lld", id);
        user->mFirstName = Format("F%lld", id);
        user->mPictureUrl = "http://pictures.invalid/p.png";
        user->mIsPlaying = plays;
        SocialUser* made = user.get();
        (plays ? playing : notPlaying).push_back(std::move(user));
        return made;
    }
    // An inbox message of the type from the sender (core user id), id id.
    void AddMessage(long long id, int type, long long sender)
    {
        SocialMessage message;
        message.mId = id;
        message.mType = BrantisBackend::Model::ESocialMessageType(type);
        message.mSenderCoreUserId = sender;
        if (const SocialUser* user = GetFriendById(sender))
        {
            message.mSenderAppUserId = user->mAppUserId;
            message.mSenderFirstName = user->mFirstName;
        }
        inbox.push_back(message);
    }
    std::vector<long long> InboxIds() const
    {
        std::vector<long long> ids;
        for (const SocialMessage& message : inbox)
        {
            ids.push_back(message.mId);
        }
        return ids;
    }

    struct SInvite
    {
        std::vector<std::string> externalIds;
        std::string picture;
        unsigned long requester = 0;
    };

    SocialUser me;
    bool hasMe = true;
    std::vector<std::unique_ptr<SocialUser>> playing;
    std::vector<std::unique_ptr<SocialUser>> notPlaying;
    std::vector<SocialMessage> inbox;
    std::map<int, ISocialMessageHandler*> handlers;
    std::vector<int> registrations;
    std::vector<int> unregistrations;
    std::vector<std::vector<long long>> consumed;
    std::vector<std::vector<long long>> deleted;
    std::vector<SInvite> invites;

private:
    // A message whose sender is a known friend with every detail.
    bool Shown(const SocialMessage& message) const
    {
        const SocialUser* user = GetFriendById(message.mSenderCoreUserId);
        return user != nullptr && user->mAppUserId.GetId() != 0 && user->mFirstName.GetSize() > 0 &&
               user->mName.GetSize() > 0 && user->mPictureUrl.GetSize() > 0;
    }
    void Erase(const CVector<SocialMessage*>& group)
    {
        std::vector<long long> ids;
        for (const SocialMessage* message : group)
        {
            ids.push_back(message->mId);
        }
        std::erase_if(inbox, [&](const SocialMessage& m)
                      { return std::find(ids.begin(), ids.end(), m.mId) != ids.end(); });
    }
};

struct SRequest
{
    std::vector<long long> users;
    std::string title;
    std::string picture;
    unsigned long requester = 0;
};

inline SRequest Request(const CVector<Morvane::CUserId>& users, const char* title, const char* picture,
                        unsigned long requester)
{
    return {Ids(users), title != nullptr ? title : "", picture != nullptr ? picture : "", requester};
}

class CFakeLives : public Orvask::Backend::ILifeServiceProxy
{
public:
    void AddLives(int count, const char*) override
    {
        added.push_back(count);
        lives = std::min(lives + count, maximum);
    }
    void RemoveLives(int count) override { lives -= count; }
    int GetLives() const override { return lives; }
    int GetMaxLives() const override { return maximum; }
    void SendGiveLife(const CVector<Morvane::CUserId>& users, const char* title, const char*,
                      const char* picture, unsigned long requester) override
    {
        given.push_back(Request(users, title, picture, requester));
    }
    void SendRequestLifeToUser(const CVector<Morvane::CUserId>& users, const char* title, const char*,
                               const char* picture, unsigned long requester) override
    {
        asked.push_back(Request(users, title, picture, requester));
    }
    int lives = 5;
    int maximum = 5;
    std::vector<int> added;
    std::vector<SRequest> given;
    std::vector<SRequest> asked;
};

class CFakeCollaboration : public Orvask::Backend::ICollaborationServiceProxy
{
public:
    int GetCurrentCollaborationLockId() const override { return lockId; }
    void PurchaseSlots(int) override {}
    Orvask::Backend::SCollaborationLock GetCollaborationLockById(int) const override { return lock; }
    int GetNumberOfUnfilledSlotsForCollaboration(int) const override { return unfilled; }
    void AddFriendToSlot(int lockId_, long long friendId) override { slotted.push_back({lockId_, friendId}); }
    void RequestCollaborationHelpToUsers(int lockId_, const CVector<Morvane::CUserId>& users,
                                         const char* title, const char*, const char* picture,
                                         unsigned long requester) override
    {
        helpLocks.push_back(lockId_);
        help.push_back(Request(users, title, picture, requester));
    }
    void SendResponseCollaboration(int, const CVector<Morvane::CUserId>& users, const char* title,
                                   const char*, const char* picture, unsigned long requester) override
    {
        responses.push_back(Request(users, title, picture, requester));
    }
    int lockId = 0;
    Orvask::Backend::SCollaborationLock lock;
    int unfilled = 0;
    std::vector<std::pair<int, long long>> slotted;
    std::vector<int> helpLocks;
    std::vector<SRequest> help;
    std::vector<SRequest> responses;
};

class CFakeTracking : public Orvask::Backend::ITrackingServiceProxy
{
public:
    void SendCustomFunnelTrack(const char*, const char*, const char*) override {}
    void SendStats() override {}
    void TrackGUIShown(Morvane::EGui gui) override { shown.push_back(static_cast<int>(gui)); }
    void TrackGUILeft(Morvane::EGui gui, int element) override
    {
        left.push_back({static_cast<int>(gui), element});
    }
    void SendCustomTrack(const char* a, const char* b, const char* c) override
    {
        std::string line(a);
        line.append(" ").append(b).append(" ").append(c);
        custom.push_back(line);
    }
    std::vector<int> shown;
    std::vector<std::pair<int, int>> left;
    std::vector<std::string> custom;
};

class CFakeConnection : public Orvask::Backend::IConnectionServiceProxy,
                        public BrantisBackend::Manager::INetworkManager
{
public:
    Tessun::EConnectionState GetConnectionState() const override { return state; }
    BrantisBackend::Manager::INetworkManager& GetNetworkManager() override { return *this; }
    void Update() override {}
    bool InternetConnectionAvailable() const override { return internet; }
    void AddListener(BrantisBackend::Manager::INetworkManagerListener*) override {}
    void RemoveListener(BrantisBackend::Manager::INetworkManagerListener*) override {}
    Tessun::EConnectionState state = Tessun::ConnectedSocialNetwork;
    bool internet = true;
};

class CFakeProgression : public Orvask::Backend::IProgressionService
{
public:
    void UpdateLevel(int, int) override {}
    int GetCurrentLevel() override { return level; }
    long long GetLastStartLevelTimestamp() override { return 0; }
    int level = 1;
};

class CFakeFacade : public Orvask::Backend::Context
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
    Orvask::Backend::ILifeServiceProxy* GetLifeServiceProxy() override { return lives; }
    Orvask::Backend::ICollaborationServiceProxy* GetCollaborationServiceProxy() override
    {
        return collaboration;
    }
    Orvask::Backend::ITrackingServiceProxy* GetTrackingServiceProxy() override { return tracking; }
    Orvask::Backend::IProgressionService* GetProgressionService() override { return progression; }
    Orvask::Backend::IConnectionServiceProxy* GetConnectionServiceProxy() override { return connection; }
    Orvask::Backend::ILevelDataServiceProxy* GetLevelDataServiceProxy() override { return nullptr; }
    const Morvane::SRpcData* GetRpcData() const override { return nullptr; }
    const Morvane::SApiInitData* GetApiInitData() const override { return nullptr; }

    Orvask::Backend::ISocialService* social = nullptr;
    Orvask::Backend::ILifeServiceProxy* lives = nullptr;
    Orvask::Backend::ICollaborationServiceProxy* collaboration = nullptr;
    Orvask::Backend::ITrackingServiceProxy* tracking = nullptr;
    Orvask::Backend::IProgressionService* progression = nullptr;
    Orvask::Backend::IConnectionServiceProxy* connection = nullptr;
};

// The configuration the game gives the popup.
inline void FillDescriptor(Orvask::SocialMessagesPopupDescriptor& d)
{
    d = Orvask::SocialMessagesPopupDescriptor();
    d.popupViewport = Engine::Common::StringId("PopupViewPort");
    d.listViewport = Engine::Common::StringId("MessageCenterScrollViewport");
    const char* scenes[] = {"scenes/messagecenter/messagecenter.xml",
                            "scenes/messagecenter/send_lives_intersticial_popup.xml",
                            "scenes/messagecenter/invite_friends_intersticial_popup.xml",
                            nullptr,
                            "scenes/messagecenter/ask_for_lives_popup.xml",
                            "scenes/messagecenter/ask_collaboration_help_popup.xml",
                            "scenes/messagecenter/invite_friends_intersticial_popup.xml"};
    for (int i = 0; i < 7; ++i)
    {
        d.sceneFiles[i] = scenes[i];
    }
    d.layoutFile = "scenes/messagecenter/messagecenter_layout.xml";
    d.maxRows = 200;
    struct SRow
    {
        const char* scene;
        const char* description;
        const char* request;
    };
    const SRow rows[] = {{nullptr, nullptr, nullptr},
                         {"give_life_box.xml", "messages_friend_sent_life", nullptr},
                         {"request_life_box.xml", "messages_friend_want_life_m", "send_lives_desc"},
                         {"send_collaboration_box.xml", "messages_friend_received_unlock_m", nullptr},
                         {"request_collaboration_box.xml", "messages_friend_unlock_request_m",
                          "request_collaboration_help_message"},
                         {"give_booster_box.xml", "messages_friend_sent_booster_m", nullptr},
                         {"invite_friends_box.xml", nullptr, "invite_friends_message"},
                         {"give_life_intersticial_box.xml", nullptr, "send_lives_desc"},
                         {nullptr, nullptr, nullptr},
                         {"ask_for_life_box.xml", nullptr, "ask_lives_desc"},
                         {"ask_for_collaboration_box.xml", nullptr, "request_collaboration_help_title"}};
    for (int i = 0; i < 11; ++i)
    {
        if (rows[i].scene != nullptr)
        {
            d.rowSceneFiles[i] = Format("scenes/messagecenter/%s", rows[i].scene);
            d.rowTitleKeys[i] = "empty_text_with_parameter_m";
        }
        d.rowDescriptionKeys[i] = rows[i].description;
        d.requestTitleKeys[i] = rows[i].request;
        d.requestMessageKeys[i] = rows[i].request;
    }
    d.rowLayoutFile = "scenes/messagecenter/button_layout.xml";
    d.defaultPortrait = "tex/common/default_fb_portrait.png";
    d.interstitialMinimumLevel = 5;
    d.interstitialWeights[1] = 4;
    d.interstitialWeights[2] = 6;
    d.playLoadAnimation = true;
    d.connectButtonObject = Engine::Common::StringId("fb_connect_button");
    d.connectButtonEnabled = true;
}

// What the test's forwarder heard, in order.
struct SForwarded
{
    std::vector<std::string> order;
    int boosters = -1;
    std::vector<bool> unlocks;
    int Count(const std::string& name) const
    {
        return static_cast<int>(std::count(order.begin(), order.end(), name));
    }
};
inline SForwarded* gForwarded = nullptr;

class CTestForwarder : public Orvask::ISocialMessagesClientForwarder
{
public:
    CTestForwarder(unsigned long scopeId, Orvask::ESocialPopupType kind)
        : ISocialMessagesClientForwarder(scopeId, kind)
    {
        FillDescriptor(Orvask::SocialMessagesPopup::msDescriptor);
    }

protected:
    void Note(const char* name)
    {
        if (gForwarded != nullptr)
        {
            gForwarded->order.push_back(name);
        }
    }
    void OnClientLivesSent(unsigned long, const ClientLivesSent&) override { Note("LivesSent"); }
    void OnClientLivesReceived(unsigned long, const ClientLivesReceived&) override { Note("LivesReceived"); }
    void OnClientUnlockSent(unsigned long, const ClientUnlockSent&) override { Note("UnlockSent"); }
    void OnClientUnlockReceived(unsigned long, const ClientUnlockReceived& message) override
    {
        Note("UnlockReceived");
        if (gForwarded != nullptr)
        {
            gForwarded->unlocks.push_back(message.lockComplete);
        }
    }
    void OnFBConnectButtonReleased(unsigned long, const FBConnectButtonReleased&) override
    {
        Note("Connect");
    }
    void OnClientBoosterReceived(unsigned long, const ClientBoosterReceived& message) override
    {
        Note("BoosterReceived");
        if (gForwarded != nullptr)
        {
            gForwarded->boosters = message.count;
        }
    }
    void OnUnloadSocialMessagesPopup(unsigned long, const UnloadSocialMessagesPopup&) override
    {
        Note("Unload");
    }
    void OnUnableToConsumeSomeMessages(unsigned long, const UnableToConsumeSomeMessages&) override
    {
        Note("UnableToConsume");
    }
    void OnUnableToSendRequests(unsigned long, const UnableToSendRequests&) override { Note("UnableToSend"); }
};

class CSocialScreen : public GameAssets::CGameScreen
{
protected:
    static constexpr const char* kPopupName = "QXMessageCenterPopup";

    CSocialScreen() : CGameScreen("social_messages") {}
    bool DrawsOffScreen() const override { return true; }
    bool PlaysSound() const override { return false; }

    void SetUp() override
    {
        Orvask::SocialMessagesPopup::msSocialService = nullptr;
        Orvask::SocialMessagesPopup::msDescriptor = Orvask::SocialMessagesPopupDescriptor();
        CRand::Seed(7);
        facade.social = &social;
        facade.lives = &lives;
        facade.collaboration = &collaboration;
        facade.tracking = &tracking;
        facade.progression = &progression;
        facade.connection = &connection;
        Engine::Common::Singleton<Orvask::Backend::Context*>::Get() = &facade;
        gForwarded = &forwarded;
        CGameScreen::SetUp();
        if (HasFatalFailure())
        {
            return;
        }
        PlaceViewports({Engine::Common::StringId("DEFAULT_LAYER"), Engine::Common::StringId("PopupViewPort"),
                        Engine::Common::StringId("MessageCenterScrollViewport")});
    }
    void TearDown() override
    {
        recorder.reset();
        for (Engine::Framework::IEntity* entity : owned)
        {
            if (entity->IsAlive())
            {
                entity->Destroy();
            }
        }
        CGameScreen::TearDown();
        gForwarded = nullptr;
        Engine::Common::Singleton<Orvask::Backend::Context*>::Get() = nullptr;
        Orvask::SocialMessagesPopup::msSocialService = nullptr;
    }

    // The popup of the kind built by the scene manager (parameter 0 the kind unless none, parameter
    // 1 the tick flag when given) and loaded in two frames; its messages recorded from the start.
    Engine::Framework::IScene Open(Engine::Common::GenericParameters parameters)
    {
        Engine::Framework::ISceneManager scenes = Engine::Framework::ApplicationSceneManager::Get();
        scenes.RegisterSceneCreationFunctor(Engine::Common::StringId(kPopupName),
                                            &Orvask::SocialMessagesPopup::Create<CTestForwarder>);
        sceneId = scenes.AddSceneToLoadingQueue(0, Engine::Common::StringId(kPopupName), &parameters, 0);
        Tick();
        Engine::Framework::IScene popup = Popup();
        if (popup.IsAlive())
        {
            recorder = std::make_unique<TestSupport::MessageRecorder>(popup.GetMessageManager());
            Watch();
        }
        Ticks(1);
        return Popup();
    }
    Engine::Framework::IScene Open(int kind)
    {
        return Open(Engine::Common::GenericParameters{Engine::Common::MakeGenericParameter<int>(kind)});
    }
    virtual void Watch() {}

    Engine::Framework::IScene Popup() const
    {
        Engine::Framework::ISceneManager scenes = Engine::Framework::ApplicationSceneManager::Get();
        for (const Engine::Framework::IScene& scene : scenes.GetImplementation()->GetLoadedScenes())
        {
            if (scene.GetId() == sceneId)
            {
                return scene;
            }
        }
        return Engine::Framework::IScene();
    }
    template <typename C> C* Component() const { return GameAssets::FindComponent<C>(Popup()); }

    CFakeSocial social;
    CFakeLives lives;
    CFakeCollaboration collaboration;
    CFakeTracking tracking;
    CFakeProgression progression;
    CFakeConnection connection;
    CFakeFacade facade;
    SForwarded forwarded;
    unsigned long sceneId = 0;
    std::unique_ptr<TestSupport::MessageRecorder> recorder;
    std::vector<Engine::Framework::IEntity*> owned;
};
} // namespace SocialTest
