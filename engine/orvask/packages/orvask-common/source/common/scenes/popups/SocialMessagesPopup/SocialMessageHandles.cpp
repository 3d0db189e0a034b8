/*
 * Turns batches of social messages into popup events. A handle registers itself with the social
 * service for one message type; Handle then takes a batch and a requester id, copies the ids it
 * needs into a report, and emits that report under the requester's id. Registration and gathering
 * are shared by the concrete handles, which differ in message type, report class and return value.
 */
#include "Orvask/scenes/popups/SocialMessagesPopup/SocialMessageHandles.h"

#include "Orvask/Backend/Context.h"
#include "Orvask/Messages/OrvaskMessages.h"

namespace Popup = Orvask::Messages::SocialMessagesPopupMessages;
using BrantisBackend::Model::SocialMessage;

namespace Orvask
{
bool SocialMessageHandle::Register()
{
    return mSocial.RegisterSocialMessageHandler(this, mType);
}

// Removal goes by message type alone. The service is touched only while a backend context exists,
// so a handle that outlives the context makes no call here.
void SocialMessageHandle::Unregister()
{
    if (Backend::Context::Get() != nullptr)
    {
        mSocial.UnregisterSocialMessageHandler(mType);
    }
}

// Appends to the lists without clearing them. Null messages are skipped in both, so senders[i]
// always belongs to ids[i] when both start out empty. Pass a null senders pointer to gather the
// ids only.
void SocialMessageHandle::Collect(const CVector<SocialMessage*>& messages, CVector<long long>* senders,
                                  CVector<long long>& ids)
{
    for (const SocialMessage* message : messages)
    {
        if (message == nullptr)
        {
            continue;
        }
        ids.PushBack(message->mId);
        if (senders != nullptr)
        {
            senders->PushBack(message->mSenderCoreUserId);
        }
    }
}

ReceiveLifeHandle::ReceiveLifeHandle(const Engine::Framework::IEntity& popup, Backend::ISocialService& social)
    : SocialMessageHandle(popup, social, BrantisBackend::Model::SocialMessageType_GiveLife)
{
}

// An empty batch still emits a report, with empty lists.
bool ReceiveLifeHandle::Handle(const CVector<SocialMessage*>& messages, unsigned long requester)
{
    Popup::ReceiveLifeHandle report;
    Collect(messages, &report.senders, report.messageIds);
    Emit(requester, report);
    return false;
}

// The popup's sending side listens for requests: a RequestLife message from a friend is what leads
// to a SendLifeHandle report.
SendLifeHandle::SendLifeHandle(const Engine::Framework::IEntity& popup, Backend::ISocialService& social)
    : SocialMessageHandle(popup, social, BrantisBackend::Model::SocialMessageType_RequestLife)
{
}

bool SendLifeHandle::Handle(const CVector<SocialMessage*>& messages, unsigned long requester)
{
    Popup::SendLifeHandle report;
    Collect(messages, &report.senders, report.messageIds);
    // The requester travels inside the report as well as being the emit id, unlike in the Receive
    // reports.
    report.requester = requester;
    Emit(requester, report);
    return false;
}

ReceiveCollaborationHandle::ReceiveCollaborationHandle(const Engine::Framework::IEntity& popup,
                                                       Backend::ISocialService& social)
    : SocialMessageHandle(popup, social, BrantisBackend::Model::SocialMessageType_SendCollaboration)
{
}

// Returns true where both life handles return false; the value goes back to whoever called Handle,
// so keep it per class when merging these bodies.
bool ReceiveCollaborationHandle::Handle(const CVector<SocialMessage*>& messages, unsigned long requester)
{
    Popup::ReceiveCollaborationHandle report;
    Collect(messages, &report.senders, report.messageIds);
    Emit(requester, report);
    return true;
}

SendCollaborationHandle::SendCollaborationHandle(const Engine::Framework::IEntity& popup,
                                                 Backend::ISocialService& social)
    : SocialMessageHandle(popup, social, BrantisBackend::Model::SocialMessageType_RequestCollaboration)
{
}

bool SendCollaborationHandle::Handle(const CVector<SocialMessage*>& messages, unsigned long requester)
{
    Popup::SendCollaborationHandle report;
    Collect(messages, &report.senders, report.messageIds);
    report.requester = requester;
    Emit(requester, report);
    return false;
}

ReceiveBoosterHandle::ReceiveBoosterHandle(const Engine::Framework::IEntity& popup,
                                           Backend::ISocialService& social)
    : SocialMessageHandle(popup, social, BrantisBackend::Model::SocialMessageType_GiveBooster)
{
}

bool ReceiveBoosterHandle::Handle(const CVector<SocialMessage*>& messages, unsigned long requester)
{
    Popup::ReceiveBoosterHandle report;
    // This report carries message ids only, so no senders are collected.
    Collect(messages, nullptr, report.messageIds);
    Emit(requester, report);
    return true;
}
} // namespace Orvask
