#pragma once

#include "Framework/IEntity.h"
#include "Orvask/Backend/ISocialService.h"

namespace Orvask
{
// The social service's handlers of accepted inbox messages, one per inbox type: each turns its
// group into one handle message on the popup entity's manager, where the message-centre feeder does
// the work, and says whether the messages may leave the inbox at once.
class SocialMessageHandle : public Backend::ISocialService::ISocialMessageHandler
{
public:
    SocialMessageHandle(const Engine::Framework::IEntity& popup, Backend::ISocialService& social,
                        BrantisBackend::Model::ESocialMessageType type)
        : mPopup(popup), mSocial(social), mType(type)
    {
    }

    BrantisBackend::Model::ESocialMessageType GetType() const { return mType; }
    // Registers for the type (game type -1); false when the service refused.
    bool Register();
    // Only while the backend facade still exists.
    void Unregister();

protected:
    // The ids of the messages and their senders' core user ids, in the order given.
    static void Collect(const CVector<BrantisBackend::Model::SocialMessage*>& messages,
                        CVector<long long>* senders, CVector<long long>& ids);
    template <typename M> void Emit(unsigned long requester, const M& message)
    {
        Engine::Framework::IMessageManager manager = mPopup.GetMessageManager();
        manager.EmitMessage(requester, message);
    }

    Engine::Framework::IEntity mPopup;
    Backend::ISocialService& mSocial;

private:
    BrantisBackend::Model::ESocialMessageType mType;
};

// Friends gave lives ("giveLife"); the feeder deletes the gifts it takes.
class ReceiveLifeHandle : public SocialMessageHandle
{
public:
    ReceiveLifeHandle(const Engine::Framework::IEntity& popup, Backend::ISocialService& social);
    bool Handle(const CVector<BrantisBackend::Model::SocialMessage*>& messages,
                unsigned long requester) override;
};

// Friends asked for lives ("requestLife"); the feeder deletes them once answered.
class SendLifeHandle : public SocialMessageHandle
{
public:
    SendLifeHandle(const Engine::Framework::IEntity& popup, Backend::ISocialService& social);
    bool Handle(const CVector<BrantisBackend::Model::SocialMessage*>& messages,
                unsigned long requester) override;
};

// Friends helped with the player's lock ("sendCollaboration"); they leave the inbox at once.
class ReceiveCollaborationHandle : public SocialMessageHandle
{
public:
    ReceiveCollaborationHandle(const Engine::Framework::IEntity& popup, Backend::ISocialService& social);
    bool Handle(const CVector<BrantisBackend::Model::SocialMessage*>& messages,
                unsigned long requester) override;
};

// Friends asked for help with their locks ("requestCollaboration"); deleted once answered.
class SendCollaborationHandle : public SocialMessageHandle
{
public:
    SendCollaborationHandle(const Engine::Framework::IEntity& popup, Backend::ISocialService& social);
    bool Handle(const CVector<BrantisBackend::Model::SocialMessage*>& messages,
                unsigned long requester) override;
};

// Friends gave boosters ("giveBooster"); they leave the inbox at once.
class ReceiveBoosterHandle : public SocialMessageHandle
{
public:
    ReceiveBoosterHandle(const Engine::Framework::IEntity& popup, Backend::ISocialService& social);
    bool Handle(const CVector<BrantisBackend::Model::SocialMessage*>& messages,
                unsigned long requester) override;
};
} // namespace Orvask
