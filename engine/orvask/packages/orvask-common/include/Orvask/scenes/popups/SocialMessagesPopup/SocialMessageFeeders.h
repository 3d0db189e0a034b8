#pragma once

#include "Common/String.h"
#include "Framework/IEntity.h"
#include "Logic/ComponentLogic.h"
#include "Orvask/Backend/Messages/BackendMessages.h"
#include "Orvask/Messages/OrvaskMessages.h"
#include "Orvask/scenes/popups/SocialMessagesPopup/SocialMessageHandles.h"

#include <memory>
#include <vector>

namespace Orvask
{
// The component that knows what the popup is for: it builds the list of rows from the social
// service at its first update and after every change of the inbox or the friends, keeps the ids of
// the accepted rows and does the work on accept.
class ISocialMessagesFeederComponentLogic : public Engine::Framework::ComponentLogic
{
public:
    // The picture sent with requests when the player has none.
    static constexpr const char* kDefaultAvatarUrl = "tex/utilities/default_fb_portrait.png";

    ISocialMessagesFeederComponentLogic(unsigned long scopeId, int maxRows, Backend::ISocialService* social);

    const std::vector<MessageCenterData>& GetList() const { return mList; }
    const CVector<long long>& GetAccepted() const { return mAccepted; }
    bool IsUpToDate() const { return mUpToDate; }

protected:
    void DoInitialise() override;
    void DoUpdate(float delta) override;
    void DoRegisterMessageHandlers() override;

    virtual void RequestMessages() = 0;
    virtual void DoConsumeMessages() = 0;
    // Reports UnableToSendRequests when the social network cannot be reached.
    virtual void CheckConnectivity();

    void GetMyAvatarUrl(CString& out) const;
    static void GetTextLocalized(Engine::Common::String& out, const char* key);
    void SendList();
    template <typename M> void Emit(const M& message)
    {
        Engine::Framework::IMessageManager manager = mOwner.GetMessageManager();
        manager.EmitMessage(GetId(), message);
    }

    Backend::ISocialService* mSocial;
    std::vector<MessageCenterData> mList;
    CVector<long long> mAccepted;
    int mMaxRows;
    bool mUpToDate = false;

private:
    void OnAccepted(unsigned long sender,
                    const Messages::SocialMessagesPopupMessages::SetMessageAccepted& message);
    void OnConsume(unsigned long sender,
                   const Messages::SocialMessagesPopupMessages::ConsumeAcceptedMessages& message);
    void OnSocialMessagesUpdated(unsigned long sender,
                                 const Backend::Messages::SocialMessagesUpdated& message);
};

// The friend feeders: up to the maximum of friends in random order, one row each (the row id is the
// row's index), and one request to all accepted friends.
class SocialFriendsFeederComponentLogic : public ISocialMessagesFeederComponentLogic
{
public:
    SocialFriendsFeederComponentLogic(unsigned long scopeId, int maxRows, Backend::ISocialService* social,
                                      ESocialMessageType kind, bool playing)
        : ISocialMessagesFeederComponentLogic(scopeId, maxRows, social), mKind(kind), mPlaying(playing)
    {
    }

protected:
    void RequestMessages() override;
    void DoConsumeMessages() override;
    virtual void ProcessSocialMessage(const BrantisBackend::Model::SocialUser* user, int index);
    // Sends the request to the collected rows.
    virtual void Send(const std::vector<const MessageCenterData*>& rows, const char* title,
                      const char* message, const char* picture) = 0;

    ESocialMessageType mKind;
    bool mPlaying;
};

// Asks friends who play for lives.
class AskForLivesFeederComponentLogic : public SocialFriendsFeederComponentLogic
{
public:
    AskForLivesFeederComponentLogic(unsigned long scopeId, int maxRows, Backend::ISocialService* social)
        : SocialFriendsFeederComponentLogic(scopeId, maxRows, social, SocialMessage_AskFriendForLife, true)
    {
    }

protected:
    void Send(const std::vector<const MessageCenterData*>& rows, const char* title, const char* message,
              const char* picture) override;
};

// Asks friends who play for help with the current collaboration lock.
class AskForUnlockFeederComponentLogic : public SocialFriendsFeederComponentLogic
{
public:
    AskForUnlockFeederComponentLogic(unsigned long scopeId, int maxRows, Backend::ISocialService* social)
        : SocialFriendsFeederComponentLogic(scopeId, maxRows, social, SocialMessage_AskFriendForUnlock, true)
    {
    }

protected:
    void Send(const std::vector<const MessageCenterData*>& rows, const char* title, const char* message,
              const char* picture) override;
};

// Gives friends who play a life.
class GiveLivesIntersticialFeederComponentLogic : public SocialFriendsFeederComponentLogic
{
public:
    GiveLivesIntersticialFeederComponentLogic(unsigned long scopeId, int maxRows,
                                              Backend::ISocialService* social)
        : SocialFriendsFeederComponentLogic(scopeId, maxRows, social, SocialMessage_SendLifeToFriend, true)
    {
    }

protected:
    void Send(const std::vector<const MessageCenterData*>& rows, const char* title, const char* message,
              const char* picture) override;
};

// Invites friends who do not play, by their social-network ids.
class InviteFriendsIntersticialFeederComponentLogic : public SocialFriendsFeederComponentLogic
{
public:
    InviteFriendsIntersticialFeederComponentLogic(unsigned long scopeId, int maxRows,
                                                  Backend::ISocialService* social)
        : SocialFriendsFeederComponentLogic(scopeId, maxRows, social, SocialMessage_InviteFriend, false)
    {
    }

protected:
    void Send(const std::vector<const MessageCenterData*>& rows, const char* title, const char* message,
              const char* picture) override;
};

// The message centre: lists the inbox and consumes the accepted messages through the five handles,
// which it registers with the social service for its lifetime.
class MessageCenterFeederComponentLogic : public ISocialMessagesFeederComponentLogic
{
public:
    MessageCenterFeederComponentLogic(unsigned long scopeId, const Engine::Framework::IEntity& popup,
                                      int maxRows, Backend::ISocialService* social);
    ~MessageCenterFeederComponentLogic() override;

    const CVector<Morvane::CUserId>& GetPendingLives() const { return mPendingLives; }

protected:
    void DoInitialise() override;
    void DoDestroy() override;
    void DoUpdate(float delta) override;
    void DoRegisterMessageHandlers() override;
    void RequestMessages() override;
    void DoConsumeMessages() override;
    // The message centre reports no UnableToSendRequests; answered requests that could not be deleted
    // are reported when that happens.
    void CheckConnectivity() override {}
    // Deletes answered requests while the social network can be reached; else they stay in the
    // inbox and the forwarder hears UnableToConsumeSomeMessages.
    void DeleteAnswered(const CVector<long long>& ids);

    void ProcessSocialMessage(BrantisBackend::Model::SocialMessage* message);
    void SendPendingLives();

private:
    void OnSendLife(unsigned long sender,
                    const Messages::SocialMessagesPopupMessages::SendLifeHandle& message);
    void OnSendCollaboration(unsigned long sender,
                             const Messages::SocialMessagesPopupMessages::SendCollaborationHandle& message);
    void OnReceiveLife(unsigned long sender,
                       const Messages::SocialMessagesPopupMessages::ReceiveLifeHandle& message);
    void OnReceiveBooster(unsigned long sender,
                          const Messages::SocialMessagesPopupMessages::ReceiveBoosterHandle& message);
    void
    OnReceiveCollaboration(unsigned long sender,
                           const Messages::SocialMessagesPopupMessages::ReceiveCollaborationHandle& message);
    void UnregisterHandles();

    Engine::Framework::IEntity mPopup;
    std::vector<std::unique_ptr<SocialMessageHandle>>
        mHandles; // send life, receive life, booster, send and receive help
    bool mRegistered = false;
    CVector<Morvane::CUserId> mPendingLives;
    CVector<long long> mAnsweredLifeRequests;
    bool mLivesPending = false;
};
} // namespace Orvask
