/*
 * Sends and receives the social messages by which users ask each other for lives and
 * collaborations and grant them. The send methods set the message type and tracking type and pass
 * the message to the base class, which hands it to a helper. In the other direction
 * CanConsumeAppMessage tells whether a service knows a message type, and ConsumeAppMessage acts on
 * it: a grant is credited to the matching manager, and a request is answered at once with a grant.
 * When a message flow ends, the result goes to the listener of the service.
 */
#include "tessun/services/MessageServices.h"

#include "core/Log.h"
#include "tessun/collaboration/CollaborationManager.h"
#include "tessun/life/LifeManager.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace Tessun
{
namespace
{
Morvane::SSocialMessage Texts(const char* title, const char* message, const char* third, const char* type,
                              const char* trackingType, const char* data)
{
    Morvane::SSocialMessage social;
    social.mData = data;
    social.mTitle = title;
    social.mMessage = message;
    social.mThirdText = third;
    social.mMessageType = type;
    social.mTrackingType = trackingType;
    return social;
}

bool Is(const char* type, const char* wanted)
{
    // A message without a type matches nothing, and strcmp is not called with null.
    return type != nullptr && std::strcmp(type, wanted) == 0;
}

// The container id as the messages carry it.
struct SContainerText
{
    // The longest 32-bit value, -2147483648, takes 11 characters plus the closing zero, so 16 are
    // enough.
    explicit SContainerText(int container) { std::snprintf(mText, sizeof(mText), "%d", container); }
    char mText[16];
};
} // namespace

// Title and body are used only for the automatic replies in Answer; the send methods take their
// texts from the caller.
CMessageServiceBase::CMessageServiceBase(const char* title, const char* body, Morvane::IAppSocialUserManager& users)
    : mTitle(title), mBody(body), mUsers(users)
{
}

// Without a helper the message is dropped and the caller is not told, here and in the overload for
// several users.
void CMessageServiceBase::Send(Morvane::CUserId user, const Morvane::SSocialMessage& message)
{
    if (mHelper != nullptr)
    {
        mHelper->SendMessageToUser(user, message);
    }
}

void CMessageServiceBase::Send(const CVector<Morvane::CUserId>& users, const Morvane::SSocialMessage& message)
{
    if (mHelper != nullptr)
    {
        mHelper->SendMessageToMultipleUsers(users, message);
    }
}

// Replies to the sender of the request with the title and body given at construction and the
// sender's own picture address as the third text. A sender that mUsers does not know gets no
// reply, since the picture and the user id for the reply come from that entry.
void CMessageServiceBase::Answer(const Morvane::CAppMessage& request, const char* type, const char* trackingType,
                                 const char* data)
{
    const Morvane::CAppSocialUser* sender = mUsers.GetUserById(request.mFromUserId);
    if (sender == nullptr)
    {
        ZV_LOG_INFO("tessun", "a %s from the unknown user %lld is left unanswered", request.mType, request.mFromUserId);
        return;
    }
    Send(sender->mUserId, Texts(mTitle.GetText(), mBody.GetText(), sender->mPictureUrl.GetText(), type, trackingType,
                                data));
}

// ---- lives ----

CLifeService::CLifeService(const char* title, const char* body, Morvane::IAppSocialUserManager& users,
                           ILifeManager& lives, ILifeServiceListener& listener)
    : CMessageServiceBase(title, body, users), mLives(lives), mListener(listener)
{
}

// The message is a copy, so the caller's object keeps its own fields. Both types set in it are
// overwritten, while its texts and data go out as they were given.
void CLifeService::SendGiveLifeToMultipleUsers(const CVector<Morvane::CUserId>& users, Morvane::SSocialMessage message)
{
    message.mMessageType = mMessageTypeGiveLife;
    message.mTrackingType = mTrackingTypeGiveLife;
    Send(users, message);
}

void CLifeService::SendGiveLife(Morvane::CUserId user, Morvane::SSocialMessage message)
{
    message.mMessageType = mMessageTypeGiveLife;
    message.mTrackingType = mTrackingTypeGiveLife;
    Send(user, message);
}

void CLifeService::SendRequestLifeToMultipleUsers(const CVector<Morvane::CUserId>& users,
                                                  Morvane::SSocialMessage message)
{
    message.mMessageType = mMessageTypeRequestLife;
    // Requests for lives share one tracking type whether they go to one user or many, unlike
    // requests for collaborations. The overloads with plain texts below use the same one.
    message.mTrackingType = mTrackingTypeRequestLiftFromUser;
    Send(users, message);
}

void CLifeService::SendRequestLifeToUser(Morvane::CUserId user, Morvane::SSocialMessage message)
{
    message.mMessageType = mMessageTypeRequestLife;
    message.mTrackingType = mTrackingTypeRequestLiftFromUser;
    Send(user, message);
}

// Builds the message from plain texts and sends no data with it, which is enough because
// ConsumeAppMessage of this service goes by type and sender alone.
void CLifeService::SendGiveLifeToMultipleUsers(const CVector<Morvane::CUserId>& users, const char* title,
                                               const char* message, const char* third)
{
    Send(users, Texts(title, message, third, mMessageTypeGiveLife, mTrackingTypeGiveLife, nullptr));
}

void CLifeService::SendGiveLife(Morvane::CUserId user, const char* title, const char* message, const char* third)
{
    Send(user, Texts(title, message, third, mMessageTypeGiveLife, mTrackingTypeGiveLife, nullptr));
}

void CLifeService::SendRequestLifeToMultipleUsers(CVector<Morvane::CUserId> users, const char* title,
                                                  const char* message, const char* third)
{
    Send(users, Texts(title, message, third, mMessageTypeRequestLife, mTrackingTypeRequestLiftFromUser, nullptr));
}

void CLifeService::SendRequestLifeToUser(Morvane::CUserId user, const char* title, const char* message,
                                         const char* third)
{
    Send(user, Texts(title, message, third, mMessageTypeRequestLife, mTrackingTypeRequestLiftFromUser, nullptr));
}

// Must name the same types that ConsumeAppMessage handles. A type added only here would be
// accepted and then have no effect.
bool CLifeService::CanConsumeAppMessage(const Morvane::CAppMessage& message)
{
    return Is(message.mType, mMessageTypeRequestLife) || Is(message.mType, mMessageTypeGiveLife);
}

void CLifeService::ConsumeAppMessage(const Morvane::CAppMessage& message)
{
    // A gift adds one life. A request is answered at once with a gift message, and this takes
    // nothing from the lives kept here.
    if (Is(message.mType, mMessageTypeGiveLife))
    {
        // Capped at the maximum: a life received at full lives is used up without effect.
        mLives.AddLives(1, nullptr);
    }
    else if (Is(message.mType, mMessageTypeRequestLife))
    {
        Answer(message, mMessageTypeGiveLife, mTrackingTypeGiveLife, nullptr);
    }
}

void CLifeService::OnMessageFlowCompleted(EResult result, Social::EErrorCode error)
{
    // Puts the result into the listener's own struct and passes the error on unchanged.
    ILifeServiceListener::SResult flow;
    flow.mResult = result;
    mListener.OnLifeServiceFlowFinished(flow, error);
}

// ---- collaborations ----

CCollaborationService::CCollaborationService(const char* title, const char* body,
                                             Morvane::IAppSocialUserManager& users,
                                             ICollaborationManager& collaborations,
                                             ICollaborationServiceListener& listener)
    : CMessageServiceBase(title, body, users), mCollaborations(collaborations), mListener(listener)
{
}

// Sends the container id as decimal text in mData, replacing any data the caller put there.
// ConsumeAppMessage on the receiving side turns it back into a number, so container 42 travels as
// "42".
void CCollaborationService::SendRequestCollaborationToUser(int container, Morvane::CUserId user,
                                                           Morvane::SSocialMessage message)
{
    // A named local, so that its text buffer stays alive until Send has returned.
    const SContainerText data(container);
    message.mData = data.mText;
    message.mMessageType = mMessageTypeRequestCollaboration;
    message.mTrackingType = mTrackingTypeRequestCollaboration;
    Send(user, message);
}

void CCollaborationService::SendRequestCollaborationToMultipleUsers(int container,
                                                                    const CVector<Morvane::CUserId>& users,
                                                                    Morvane::SSocialMessage message)
{
    const SContainerText data(container);
    message.mData = data.mText;
    message.mMessageType = mMessageTypeRequestCollaboration;
    // A request to several users has a tracking type of its own. The overload with plain texts
    // must use the same one, or the same action would be counted under two names.
    message.mTrackingType = mTrackingTypeRequestCollaborationFromUser;
    Send(users, message);
}

void CCollaborationService::SendResponseCollaboration(int container, Morvane::CUserId user,
                                                      Morvane::SSocialMessage message)
{
    const SContainerText data(container);
    message.mData = data.mText;
    message.mMessageType = mMessageTypeSendCollaboration;
    message.mTrackingType = mTrackingTypeSendCollaboration;
    Send(user, message);
}

void CCollaborationService::SendResponseCollaborationToMultipleUsers(int container,
                                                                     const CVector<Morvane::CUserId>& users,
                                                                     Morvane::SSocialMessage message)
{
    const SContainerText data(container);
    message.mData = data.mText;
    // Unlike requests, responses share one tracking type for one user and for many.
    message.mMessageType = mMessageTypeSendCollaboration;
    message.mTrackingType = mTrackingTypeSendCollaboration;
    Send(users, message);
}

void CCollaborationService::SendRequestCollaborationToUser(int container, Morvane::CUserId user, const char* title,
                                                           const char* message, const char* third)
{
    const SContainerText data(container);
    Send(user, Texts(title, message, third, mMessageTypeRequestCollaboration, mTrackingTypeRequestCollaboration,
                     data.mText));
}

void CCollaborationService::SendRequestCollaborationToMultipleUsers(int container,
                                                                    const CVector<Morvane::CUserId>& users,
                                                                    const char* title, const char* message,
                                                                    const char* third)
{
    // Texts gets a pointer into this object, so it must not be a temporary that ends before the
    // Send.
    const SContainerText data(container);
    Send(users, Texts(title, message, third, mMessageTypeRequestCollaboration,
                      mTrackingTypeRequestCollaborationFromUser, data.mText));
}

void CCollaborationService::SendResponseCollaboration(int container, Morvane::CUserId user, const char* title,
                                                      const char* message, const char* third)
{
    // The id must be that of the container asked for, since the receiver credits whichever
    // container the text names.
    const SContainerText data(container);
    Send(user, Texts(title, message, third, mMessageTypeSendCollaboration, mTrackingTypeSendCollaboration,
                     data.mText));
}

void CCollaborationService::SendResponseCollaborationToMultipleUsers(int container,
                                                                     const CVector<Morvane::CUserId>& users,
                                                                     const char* title, const char* message,
                                                                     const char* third)
{
    const SContainerText data(container);
    Send(users, Texts(title, message, third, mMessageTypeSendCollaboration, mTrackingTypeSendCollaboration,
                      data.mText));
}

// Accepts both directions, a request to be answered and a response to be credited. A null type
// fits neither.
bool CCollaborationService::CanConsumeAppMessage(const Morvane::CAppMessage& message)
{
    return Is(message.mType, mMessageTypeRequestCollaboration) || Is(message.mType, mMessageTypeSendCollaboration);
}

void CCollaborationService::ConsumeAppMessage(const Morvane::CAppMessage& message)
{
    if (Is(message.mType, mMessageTypeSendCollaboration))
    {
        // Null data and text that does not begin with a number both give 0, and 0 is dropped
        // instead of credited. Data of "42" passes container 42 and the sender's id to
        // AddFriendCollaboration.
        const int container = message.mData != nullptr ? std::atoi(message.mData) : 0;
        if (container != 0)
        {
            mCollaborations.AddFriendCollaboration(container, message.mFromUserId);
        }
    }
    else if (Is(message.mType, mMessageTypeRequestCollaboration))
    {
        // The answer names the same container as the request.
        Answer(message, mMessageTypeSendCollaboration, mTrackingTypeSendCollaboration, message.mData);
    }
}

void CCollaborationService::OnMessageFlowCompleted(EResult result, Social::EErrorCode error)
{
    // Takes the same route as in CLifeService, but with the result struct of the collaboration
    // listener.
    ICollaborationServiceListener::SResult flow;
    flow.mResult = result;
    mListener.OnCollaborationFlowFinished(flow, error);
}
} // namespace Tessun
