/*
 * Each service pairs a public sending interface for the game with a common base that takes the
 * messaging layer's callbacks. Outgoing messages leave through the base's one helper pointer, and
 * the helper's flow callbacks come back to the same object, which passes them to its own listener.
 * Incoming messages take the other path, through CanConsumeAppMessage and ConsumeAppMessage. The
 * helper pointer starts null and is set only by OnSocialMessageHelperRecreated, so that callback
 * has to arrive before a send can have an effect.
 */
#pragma once

// The two services that let friends exchange lives and collaboration help as app messages: each
// sends its message types through the social message helper of the current network and consumes
// the incoming ones that the app message service manager hands over, answering requests at once.

#include "core/CString.h"
#include "core/CVector.h"
#include "morvane/AppMessageManager.h"
#include "morvane/SocialMessageHelper.h"
#include "morvane/SocialUserManager.h"

namespace Tessun
{
// Declarations are enough for the two managers because this header only holds references to them.
// The listener interfaces below need full definitions, since the services call them from inline
// methods.
class ILifeManager;
class ICollaborationManager;

// Hears about the sending side only: the callbacks name neither the users nor the kind of message,
// so a listener that needs to know what a report belongs to must remember it itself.
class ILifeServiceListener
{
public:
    struct SResult
    {
        // Starts as failed, so a result that nobody fills in can't be mistaken for a success.
        Morvane::ISocialMessageHelperListener::EResult mResult = Morvane::ISocialMessageHelperListener::EResult_Failed;
    };
    virtual ~ILifeServiceListener() = default;
    virtual void OnLifeServiceFlowStarted() = 0;
    virtual void OnLifeServiceFlowFinished(const SResult& result, Social::EErrorCode error) = 0;
};

class ICollaborationServiceListener
{
public:
    // Same shape as ILifeServiceListener::SResult but a separate type, so one can't be passed
    // where the other is expected.
    struct SResult
    {
        Morvane::ISocialMessageHelperListener::EResult mResult = Morvane::ISocialMessageHelperListener::EResult_Failed;
    };
    virtual ~ICollaborationServiceListener() = default;
    virtual void OnCollaborationFlowStarted() = 0;
    // Carries no container id: two requests for different containers, say 3 and 7, can't be told
    // apart from this call alone.
    virtual void OnCollaborationFlowFinished(const SResult& result, Social::EErrorCode error) = 0;
};

// Every operation exists in two forms, one taking a finished SSocialMessage and one taking three
// strings. A change to one form usually needs its twin changed too.
class ILifeService
{
public:
    virtual ~ILifeService() = default;
    // The message is taken by value, so an implementation can fill in or alter its copy without
    // the caller's message changing.
    virtual void SendGiveLifeToMultipleUsers(const CVector<Morvane::CUserId>& users,
                                             Morvane::SSocialMessage message) = 0;
    virtual void SendGiveLife(Morvane::CUserId user, Morvane::SSocialMessage message) = 0;
    virtual void SendRequestLifeToMultipleUsers(const CVector<Morvane::CUserId>& users,
                                                Morvane::SSocialMessage message) = 0;
    virtual void SendRequestLifeToUser(Morvane::CUserId user, Morvane::SSocialMessage message) = 0;
    virtual void SendGiveLifeToMultipleUsers(const CVector<Morvane::CUserId>& users, const char* title,
                                             const char* message, const char* third) = 0;
    virtual void SendGiveLife(Morvane::CUserId user, const char* title, const char* message, const char* third) = 0;
    // Takes the list by value, unlike the other multi-user sends. The override in CLifeService
    // must repeat this exactly, or it no longer matches and the build fails.
    virtual void SendRequestLifeToMultipleUsers(CVector<Morvane::CUserId> users, const char* title,
                                                const char* message, const char* third) = 0;
    virtual void SendRequestLifeToUser(Morvane::CUserId user, const char* title, const char* message,
                                       const char* third) = 0;
};

// The container id comes first in every method and says which collaboration the message is about;
// the rest follows the two forms of ILifeService.
class ICollaborationService
{
public:
    virtual ~ICollaborationService() = default;
    virtual void SendRequestCollaborationToUser(int container, Morvane::CUserId user,
                                                Morvane::SSocialMessage message) = 0;
    virtual void SendRequestCollaborationToMultipleUsers(int container, const CVector<Morvane::CUserId>& users,
                                                         Morvane::SSocialMessage message) = 0;
    virtual void SendResponseCollaboration(int container, Morvane::CUserId user, Morvane::SSocialMessage message) = 0;
    virtual void SendResponseCollaborationToMultipleUsers(int container, const CVector<Morvane::CUserId>& users,
                                                          Morvane::SSocialMessage message) = 0;
    virtual void SendRequestCollaborationToUser(int container, Morvane::CUserId user, const char* title,
                                                const char* message, const char* third) = 0;
    virtual void SendRequestCollaborationToMultipleUsers(int container, const CVector<Morvane::CUserId>& users,
                                                         const char* title, const char* message,
                                                         const char* third) = 0;
    virtual void SendResponseCollaboration(int container, Morvane::CUserId user, const char* title,
                                           const char* message, const char* third) = 0;
    virtual void SendResponseCollaborationToMultipleUsers(int container, const CVector<Morvane::CUserId>& users,
                                                          const char* title, const char* message,
                                                          const char* third) = 0;
};

// What both services share: the helper, the automatic answer and the flow reports.
class CMessageServiceBase : public Morvane::IAppMessageConsumer,
                            public Morvane::ISocialMessageHelperListener,
                            public Morvane::ISocialMessageHelperLifecycleListener
{
public:
    // Only swaps the pointer: the previous helper is not deleted here, so its lifetime belongs to
    // someone else. Passing null puts the service back in the state where sends do nothing.
    void OnSocialMessageHelperRecreated(Morvane::ISocialMessageHelper* helper) override { mHelper = helper; }

protected:
    CMessageServiceBase(const char* title, const char* body, Morvane::IAppSocialUserManager& users);

    // Sends to one user or to several; nothing without a helper.
    void Send(Morvane::CUserId user, const Morvane::SSocialMessage& message);
    // One message serves the whole list; text that differs per user needs a call per user.
    void Send(const CVector<Morvane::CUserId>& users, const Morvane::SSocialMessage& message);
    // Answers the sender of a request with a message of that type, tracking type and data.
    void Answer(const Morvane::CAppMessage& request, const char* type, const char* trackingType, const char* data);

    CString mTitle;
    CString mBody;
    // Held by reference, so the user manager must outlive the service.
    Morvane::IAppSocialUserManager& mUsers;
    // Not owned. It is kept between calls, so it must be replaced or set to null before the helper
    // it points to is destroyed.
    Morvane::ISocialMessageHelper* mHelper = nullptr;
};

class CLifeService final : public ILifeService, public CMessageServiceBase
{
public:
    // Message types are text, so an incoming type has to be compared by content; comparing
    // pointers would miss equal strings stored elsewhere.
    static constexpr const char* mMessageTypeGiveLife = "giveLife";
    static constexpr const char* mMessageTypeRequestLife = "requestLife";
    // Tracking types are separate from message types: a life gift is "giveLife" as a message and
    // "giveLifeTo" for tracking, so the two must not be swapped in a call.
    static constexpr const char* mTrackingTypeGiveLife = "giveLifeTo";
    static constexpr const char* mTrackingTypeRequestLiftFromUser = "requestLifeFromUser";

    // The title and body of the automatic answers are copied.
    CLifeService(const char* title, const char* body, Morvane::IAppSocialUserManager& users, ILifeManager& lives,
                 ILifeServiceListener& listener);

    // Both forms of each send are overridden here. A method declared in this class hides the
    // inherited overloads of the same name, so leaving one out would make it unreachable through a
    // CLifeService.
    void SendGiveLifeToMultipleUsers(const CVector<Morvane::CUserId>& users, Morvane::SSocialMessage message) override;
    void SendGiveLife(Morvane::CUserId user, Morvane::SSocialMessage message) override;
    void SendRequestLifeToMultipleUsers(const CVector<Morvane::CUserId>& users,
                                        Morvane::SSocialMessage message) override;
    void SendRequestLifeToUser(Morvane::CUserId user, Morvane::SSocialMessage message) override;
    void SendGiveLifeToMultipleUsers(const CVector<Morvane::CUserId>& users, const char* title, const char* message,
                                     const char* third) override;
    void SendGiveLife(Morvane::CUserId user, const char* title, const char* message, const char* third) override;
    void SendRequestLifeToMultipleUsers(CVector<Morvane::CUserId> users, const char* title, const char* message,
                                        const char* third) override;
    void SendRequestLifeToUser(Morvane::CUserId user, const char* title, const char* message,
                               const char* third) override;

    // The base leaves this question and the consuming itself to each service. A new message type
    // must be accepted here as well as handled in ConsumeAppMessage.
    bool CanConsumeAppMessage(const Morvane::CAppMessage& message) override;
    void ConsumeAppMessage(const Morvane::CAppMessage& message) override;
    // Forwards directly, so the listener's code runs inside the helper's callback.
    void OnMessageFlowStarted() override { mListener.OnLifeServiceFlowStarted(); }
    // The helper reports a bare enum value, while the listener's method expects it inside an
    // SResult.
    void OnMessageFlowCompleted(EResult result, Social::EErrorCode error) override;

private:
    // AddLives on this manager stops at the maximum: with 4 lives of 5, adding 2 leaves 5.
    ILifeManager& mLives;
    // A reference, so there is no way to run without a listener; it must outlive the service
    // because flow reports can arrive after a send has returned.
    ILifeServiceListener& mListener;
};

class CCollaborationService final : public ICollaborationService, public CMessageServiceBase
{
public:
    static constexpr const char* mMessageTypeSendCollaboration = "sendCollaboration";
    static constexpr const char* mMessageTypeRequestCollaboration = "requestCollaboration";
    static constexpr const char* mTrackingTypeSendCollaboration = "sendCollaborationTo";
    // Has the same text as mMessageTypeRequestCollaboration but a different role; changing one
    // doesn't require changing the other.
    static constexpr const char* mTrackingTypeRequestCollaboration = "requestCollaboration";
    static constexpr const char* mTrackingTypeRequestCollaborationFromUser = "requestCollaborationFromUser";

    CCollaborationService(const char* title, const char* body, Morvane::IAppSocialUserManager& users,
                          ICollaborationManager& collaborations, ICollaborationServiceListener& listener);

    // These overrides keep the container id as a separate argument, since SSocialMessage is passed
    // on its own beside it.
    void SendRequestCollaborationToUser(int container, Morvane::CUserId user,
                                        Morvane::SSocialMessage message) override;
    void SendRequestCollaborationToMultipleUsers(int container, const CVector<Morvane::CUserId>& users,
                                                 Morvane::SSocialMessage message) override;
    void SendResponseCollaboration(int container, Morvane::CUserId user, Morvane::SSocialMessage message) override;
    void SendResponseCollaborationToMultipleUsers(int container, const CVector<Morvane::CUserId>& users,
                                                  Morvane::SSocialMessage message) override;
    void SendRequestCollaborationToUser(int container, Morvane::CUserId user, const char* title, const char* message,
                                        const char* third) override;
    void SendRequestCollaborationToMultipleUsers(int container, const CVector<Morvane::CUserId>& users,
                                                 const char* title, const char* message, const char* third) override;
    void SendResponseCollaboration(int container, Morvane::CUserId user, const char* title, const char* message,
                                   const char* third) override;
    void SendResponseCollaborationToMultipleUsers(int container, const CVector<Morvane::CUserId>& users,
                                                  const char* title, const char* message, const char* third) override;

    // Decides for collaboration messages only; life messages belong to CLifeService, and the two
    // services share no state through their common base, as each object has its own helper
    // pointer.
    bool CanConsumeAppMessage(const Morvane::CAppMessage& message) override;
    void ConsumeAppMessage(const Morvane::CAppMessage& message) override;
    void OnMessageFlowStarted() override { mListener.OnCollaborationFlowStarted(); }
    void OnMessageFlowCompleted(EResult result, Social::EErrorCode error) override;

private:
    // Not owned, and must stay alive as long as messages can still be handed to this service.
    ICollaborationManager& mCollaborations;
    ICollaborationServiceListener& mListener;
};
} // namespace Tessun
