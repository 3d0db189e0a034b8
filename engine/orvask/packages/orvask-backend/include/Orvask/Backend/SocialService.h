#pragma once

#include "BrantisBackend/ListenerProxy/ListenerProxies.h"
#include "Orvask/Backend/ISocialService.h"
#include "core/CHashMap.h"
#include "core/CStringId.h"
#include "core/CVector.h"
#include "morvane/AppMessageManager.h"
#include "morvane/IVelkConnectionManager.h"
#include "morvane/SocialMessageHelper.h"
#include "morvane/SocialSession.h"
#include "morvane/SocialUserManager.h"

#include <memory>
#include <string>
#include <vector>

namespace BrantisBackend
{
class IConfigProvider;
namespace Manager
{
class INetworkManager;
class ISocialManager;
} // namespace Manager
} // namespace BrantisBackend
namespace Morvane
{
class ICoreUserIdProvider;
class IPersistenceManager;
class ISignInSourceProvider;
} // namespace Morvane

namespace Orvask::Backend
{
class SorvikMediator;

// The game-facing social service: the current user and the friends as the social user manager last
// reported them, the inbox of friends' messages kept per signed-in user in
// "OBS-message-inbox.dat.<core user id>.<sign-in source>", the handlers that act on consumed
// messages, and the friend invitation, sent in batches of 50. Results are posted through the
// mediator with the service's own sender id. Main thread only.
class SocialService final : public ISocialService,
                            public Morvane::IMessageManagerListener,
                            public Morvane::ISocialUserManagerListener,
                            public Morvane::ISocialMessageHelperListener,
                            public Social::IDialogListener,
                            public Morvane::IVelkConnectionManager::IVelkConnectionListener
{
public:
    using SocialMessage = BrantisBackend::Model::SocialMessage;
    using SocialUser = BrantisBackend::Model::SocialUser;
    using ESocialMessageType = BrantisBackend::Model::ESocialMessageType;

    static constexpr const char* k_MessageInboxFilename = "OBS-message-inbox.dat.%lld.%d";
    static constexpr const char* k_MessageInboxOldFilename = "OBS-message-inbox.dat.%lld";
    static constexpr const char* k_MessageTypeInviteFriend = "inviteFriend";
    static constexpr const char* k_TrackingTypeInviteFriend = "invite";
    static constexpr const char* kMigratedOldInboxText = "{\"version\" : 1,\"messages\" : []}";
    static constexpr int kInviteBatchSize = 50;
    // Longest title and message of an invitation, in bytes (cut at a character's boundary).
    static constexpr int kInviteTitleBytes = 49;
    static constexpr int kInviteMessageBytes = 129;

    SocialService();
    ~SocialService() override;
    SocialService(const SocialService&) = delete;
    SocialService& operator=(const SocialService&) = delete;

    struct SInit
    {
        SorvikMediator* mediator = nullptr;
        const BrantisBackend::IConfigProvider* config = nullptr;
        BrantisBackend::Manager::INetworkManager* networkManager = nullptr;
        Morvane::IAppMessageManager* appMessageManager = nullptr;
        Morvane::IAppSocialUserManager* socialUserManager = nullptr;
        Morvane::ISocialMessageHelperFactory* helperFactory = nullptr;
        Morvane::IVelkConnectionManager* connectionManager = nullptr;
        Morvane::IPersistenceManager* persistence = nullptr;
        BrantisBackend::Manager::ISocialManager* socialManager = nullptr;
        BrantisBackend::ListenerProxy::IMessageManagerListenerProxy* messageProxy = nullptr;
        BrantisBackend::ListenerProxy::ISocialUserManagerListenerProxy* socialUserProxy = nullptr;
        BrantisBackend::ListenerProxy::IVelkConnectionListenerProxy* connectionProxy = nullptr;
        Morvane::ICoreUserIdProvider* coreUserIds = nullptr;
        Morvane::ISignInSourceProvider* signInSource = nullptr;
        // Whether Update steps the poller (false when the backend client's frame steps it).
        bool stepAppMessages = false;
    };
    // Keeps what it is given (nothing is owned) and joins the three proxies.
    void Init(const SInit& init);
    // Steps the inbox poller (when it is the service's to step) unless refreshing is inhibited.
    void Update();

    // The inbox file's name for a user and sign-in source.
    static std::string InboxFileName(long long coreUserId, int signInSource);
    // The older file name (the core user id alone).
    static std::string OldInboxFileName(long long coreUserId);
    // The app message's type: 1 to 5 for the built-in texts, 0 for a registered game type, else
    // SocialMessageType_None.
    ESocialMessageType LookupSocialMessageType(const char* name) const;
    // text cut to at most maxBytes bytes, never inside a UTF-8 character.
    static std::string CutAtCharacter(const char* text, int maxBytes);
    // The inbox as the file holds it.
    std::string EncodeInbox() const;
    bool IsRequestFlowActive() const { return mRequestFlowActive; }

    // ISocialService
    void InhibitRefresh(bool inhibit) override { mRefreshInhibited = inhibit; }
    void InitMessageInbox() override;
    SocialMessage* GetMessageById(long long id) const override;
    void GetMessages(CVector<SocialMessage*>& out) override;
    void AddSupportedMessageType(ESocialMessageType type) override;
    int GetNumberOfMessages(bool limited) const override;
    void ConsumeMessages(const CVector<long long>& ids, unsigned long requester) override;
    void DeleteMessages(const CVector<long long>& ids) override;
    const SocialUser* GetFriendById(long long coreUserId) const override;
    const SocialUser* GetCurrentUser() const override { return mCurrentUser.get(); }
    void GetFriends(CVector<const SocialUser*>& out) const override;
    void GetNonPlayingFriends(CVector<const SocialUser*>& out) const override;
    void InviteFriends(const char* title, const char* message, const char* data,
                       const CVector<const char*>& externalIds, unsigned long requester) override;
    bool IsOstrelEnabled() const override;
    bool RegisterGameSocialMessageType(const BrantisBackend::Model::GameSocialMessageType& type) override;
    using ISocialService::RegisterSocialMessageHandler;
    using ISocialService::UnregisterSocialMessageHandler;
    bool RegisterSocialMessageHandler(ISocialMessageHandler* handler, ESocialMessageType type,
                                      int customTypeId) override;
    bool UnregisterSocialMessageHandler(ESocialMessageType type, int customTypeId) override;
    void AddListener(IListener* listener) override;
    void RemoveListener(IListener* listener) override;

    // Morvane::IMessageManagerListener
    void OnMessagesReceived(const CVector<Morvane::CAppMessage>& messages) override;
    // Morvane::ISocialUserManagerListener
    void OnRefreshCompleted(const SRefreshStatus& status) override;
    void OnRequestUsersCompleted(const SRequestUsersResponse&) override {}
    void OnUserPictureAvailable(Morvane::CUserId, const Morvane::CAppSocialUser&) override {}
    void OnUserPictureLoadFailed(Morvane::CUserId, Morvane::ERequestPictureError) override {}
    void OnUserPictureAvailable(Morvane::CUserId, const Morvane::CAppSocialUser&, const Morvane::CPictureSize&) override {}
    void OnUserPictureLoadFailed(Morvane::CUserId, const Morvane::CPictureSize&, Morvane::ERequestPictureError) override {}
    // Social::IDialogListener
    void OnDialogComplete(unsigned id, const CVector<const char*>& recipients,
                          const CVector<CPair<const char*, const char*>>& values) override;
    void OnDialogCancel(unsigned id) override;
    void OnDialogError(unsigned id, const char* message) override;
    // IVelkConnectionListener
    void OnConnectionStateChange(EVelkConnectionState state) override;
    void OnConnectDone(SVelkConnectionResult& result) override;
    // Morvane::ISocialMessageHelperListener
    void OnMessageFlowStarted() override {}
    void OnMessageFlowCompleted(EResult result, Social::EErrorCode error) override;

private:

    long long HandlerKey(ESocialMessageType type, int customTypeId) const;
    bool IsSupported(ESocialMessageType type) const;
    bool IsShown(const SocialMessage& message) const;
    int MaximumShown() const;
    void LoadMessageInbox();
    void MigrateOldMessageInbox();
    // Adds the messages of an inbox text; false (nothing added) when the text is not an inbox.
    bool ReadInboxText(const char* text, const char* name);
    void SaveMessageInbox();
    void ClearInbox();
    void ClearFriends();
    void AddMessage(std::unique_ptr<SocialMessage> message);
    void RemoveMessage(long long id);
    void CompleteMessages();
    void ProcessMessages(const CVector<SocialMessage*>& group, unsigned long requester);
    void SendNextInviteBatch();
    void EndRequestFlow(bool failed);
    void StopListeningToDialog();
    void PostActivity(int state);
    template <typename M> void Broadcast(const M& message);
    template <typename M> void SendTo(unsigned long requester, const M& message);
    std::unique_ptr<SocialUser> CopyUser(const Morvane::CAppSocialUser& user, bool playing) const;

    SInit mInit;
    std::unique_ptr<Morvane::ISocialMessageHelper> mHelper;
    unsigned long mServiceId = 0;
    CHashMap<long long, SocialMessage*> mInbox;
    std::unique_ptr<SocialUser> mCurrentUser;
    CHashMap<long long, SocialUser*> mFriends;
    bool mRequestFlowActive = false;
    std::string mInviteTitle;
    std::string mInviteMessage;
    std::string mInviteData;
    std::string mInviteTrackingType;
    std::vector<std::string> mInviteRecipientIds;
    unsigned long mRequester = 0;
    CHashMap<long long, ESocialMessageType> mSupportedTypes;
    CHashMap<unsigned long, BrantisBackend::Model::GameSocialMessageType> mGameTypes;
    CHashMap<long long, ISocialMessageHandler*> mHandlers;
    long long mMessageIdCounter = 0;
    bool mRefreshInhibited = false;
    int mInviteRecipientsSent = 0;
    CVector<Morvane::CUserId> mPendingInviteRecipients;
    CVector<IListener*> mListeners;
    // Messages of the inbox just before it was read again: a message read again takes its old id.
    CVector<SocialMessage*> mPreviousInbox;
    bool mJoined = false;
};
} // namespace Orvask::Backend
