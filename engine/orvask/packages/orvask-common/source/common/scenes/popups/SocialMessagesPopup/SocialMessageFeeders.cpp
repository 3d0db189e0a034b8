/*
 * Supplies the rows of the social message popups and acts on the rows the player accepts. The base
 * class runs the cycle: when the list is stale, DoUpdate clears it and calls RequestMessages,
 * which fills and emits it; accept messages edit mAccepted, and a consume message hands that to
 * DoConsumeMessages. The friend feeders build rows from shuffled friends and differ in how they
 * send. The message centre builds rows from received messages and also answers handle messages,
 * holding back lives to be sent until its next DoUpdate.
 */
#include "Orvask/scenes/popups/SocialMessagesPopup/SocialMessageFeeders.h"

#include "Framework/Application.h"
#include "Framework/Implementation/ZelvaneWrapper/ZVWLocalizationSystem.h"
#include "Orvask/Backend/Context.h"
#include "Orvask/Backend/ICollaborationServiceProxy.h"
#include "Orvask/Backend/ILifeServiceProxy.h"
#include "Orvask/Common/NetworkUtils.h"
#include "Orvask/scenes/popups/SocialMessagesPopup/SocialMessagesPopup.h"
#include "core/CRand.h"

#include <algorithm>
#include <climits>

namespace Popup = Orvask::Messages::SocialMessagesPopupMessages;
using BrantisBackend::Model::SocialMessage;
using BrantisBackend::Model::SocialUser;

namespace Orvask
{
namespace
{
Backend::ILifeServiceProxy* Lives()
{
    Backend::Context* context = Backend::Context::Get();
    return context != nullptr ? context->GetLifeServiceProxy() : nullptr;
}

Backend::ICollaborationServiceProxy* Collaborations()
{
    Backend::Context* context = Backend::Context::Get();
    return context != nullptr ? context->GetCollaborationServiceProxy() : nullptr;
}

// A draw in [0, bound) without the bias of a plain modulo.
int Below(int bound)
{
    // Draws above limit are thrown away so that each remainder is equally frequent. With RAND_MAX
    // 32767 and bound 10, the term is (7 + 1) % 10 = 8 and limit is 32759, leaving 32760 values,
    // 3276 for each remainder. With bound 8 the outer modulo turns 8 into 0 and nothing is
    // rejected. Adding 1 after the first modulo avoids overflow where RAND_MAX is the largest int.
    // The bound must be positive.
    const int limit = RAND_MAX - (RAND_MAX % bound + 1) % bound;
    int r = CRand::Rand();
    while (r > limit)
    {
        r = CRand::Rand();
    }
    return r % bound;
}

template <typename T> void Shuffle(CVector<T>& items)
{
    // Walks down from the end and swaps each item with one at a position from 0 to i, itself
    // included; leaving i out would rule out some orders. Below gets at least 2 here, and lists of
    // zero or one item skip the loop.
    for (int i = items.GetSize() - 1; i > 0; --i)
    {
        std::swap(items[i], items[Below(i + 1)]);
    }
}

// Turns a null text into an empty one, so that no StringId is built from a null pointer.
const char* KeyOf(const CString& key)
{
    return key.GetText() != nullptr ? key.GetText() : "";
}

// The request texts of a row kind from the descriptor.
void RequestTexts(ESocialMessageType kind, Engine::Common::String& title, Engine::Common::String& message,
                  void (*localize)(Engine::Common::String&, const char*))
{
    // The kind is used directly as an index into both key arrays, so callers must pass one that
    // the arrays cover.
    const SocialMessagesPopupDescriptor& descriptor = SocialMessagesPopup::msDescriptor;
    localize(title, KeyOf(descriptor.requestTitleKeys[kind]));
    localize(message, KeyOf(descriptor.requestMessageKeys[kind]));
}
} // namespace

// The base.

ISocialMessagesFeederComponentLogic::ISocialMessagesFeederComponentLogic(unsigned long scopeId, int maxRows,
                                                                         Backend::ISocialService* social)
    : ComponentLogic(scopeId, false), mSocial(social), mMaxRows(maxRows)
{
}

void ISocialMessagesFeederComponentLogic::DoInitialise()
{
    // Marks the list stale, so the first DoUpdate builds it.
    mUpToDate = false;
}

void ISocialMessagesFeederComponentLogic::DoUpdate(float)
{
    if (mUpToDate)
    {
        return;
    }
    mList.clear();
    // Accepted ids go together with the list, because the friend feeders read them as positions in
    // it; after a new shuffle an old id would point at another friend.
    mAccepted.Clear();
    RequestMessages();
    mUpToDate = true;
}

void ISocialMessagesFeederComponentLogic::DoRegisterMessageHandlers()
{
    using Self = ISocialMessagesFeederComponentLogic;
    RegisterOwnerHandler<Self, Popup::SetMessageAccepted>(this, &Self::OnAccepted);
    RegisterOwnerHandler<Self, Popup::ConsumeAcceptedMessages>(this, &Self::OnConsume);
    Engine::Framework::IMessageManager app =
        Engine::Framework::Application::ms_pInstance->GetMessageManager();
    mHandlers.RegisterHandler<Self, Backend::Messages::SocialMessagesUpdated>(app, this,
                                                                              &Self::OnSocialMessagesUpdated);
}

void ISocialMessagesFeederComponentLogic::OnSocialMessagesUpdated(
    unsigned long, const Backend::Messages::SocialMessagesUpdated&)
{
    // Only marks the list stale. Several updates arriving before the next DoUpdate therefore cost
    // a single rebuild.
    mUpToDate = false;
}

void ISocialMessagesFeederComponentLogic::OnAccepted(unsigned long, const Popup::SetMessageAccepted& message)
{
    if (message.accepted)
    {
        // Ids without a row in the current list are ignored, for instance one from before a
        // rebuild.
        const bool listed =
            std::any_of(mList.begin(), mList.end(),
                        [&](const MessageCenterData& row) { return row.rowId == message.rowId; });
        if (listed)
        {
            mAccepted.PushBack(message.rowId);
        }
        return;
    }
    // Find gives a negative value for an id that was not accepted, and there is then nothing to
    // take back.
    const int found = mAccepted.Find(message.rowId);
    if (found >= 0)
    {
        mAccepted.RemoveAt(found);
    }
}

void ISocialMessagesFeederComponentLogic::OnConsume(unsigned long, const Popup::ConsumeAcceptedMessages&)
{
    DoConsumeMessages();
    // Runs after the send and only reports: a failed check does not undo what DoConsumeMessages
    // has done.
    CheckConnectivity();
}

void ISocialMessagesFeederComponentLogic::CheckConnectivity()
{
    if (!Common::NetworkUtils::HasSocialNetworkConnectivity(true))
    {
        Emit(Popup::UnableToSendRequests{});
    }
}

void ISocialMessagesFeederComponentLogic::GetMyAvatarUrl(CString& out) const
{
    // Starts empty so that every miss ends at the default below: no context, no social service, no
    // current user, or a user without a picture.
    out = CString();
    if (Backend::Context::Get() != nullptr && mSocial != nullptr)
    {
        if (const SocialUser* me = mSocial->GetCurrentUser())
        {
            out = me->mPictureUrl;
        }
    }
    if (out.GetSize() == 0)
    {
        out = kDefaultAvatarUrl;
    }
}

void ISocialMessagesFeederComponentLogic::GetTextLocalized(Engine::Common::String& out, const char* key)
{
    // Without a localization system the result is an empty string, not the key.
    const auto* localization = Engine::Framework::ZelvaneWrapper::ZVWLocalizationSystem::Get();
    out = localization != nullptr
              ? Engine::Common::String(localization->GetText(Engine::Common::StringId(key),
                                                             Engine::Common::LocalizationParameters()))
              : Engine::Common::String();
}

void ISocialMessagesFeederComponentLogic::SendList()
{
    Emit(Popup::MessageCenterDataList{mList});
}

// The friend feeders.

void SocialFriendsFeederComponentLogic::RequestMessages()
{
    CVector<const SocialUser*> friends;
    if (mSocial != nullptr)
    {
        if (mPlaying)
        {
            mSocial->GetFriends(friends);
        }
        else
        {
            mSocial->GetNonPlayingFriends(friends);
        }
    }
    // Shuffled before the cut to count, so a player with more friends than rows can get a
    // different selection on each rebuild.
    Shuffle(friends);
    // A negative row limit counts as zero. With 50 friends, a limit of 20 gives 20 rows and a
    // limit of -1 gives none.
    const int count = std::min(friends.GetSize(), std::max(mMaxRows, 0));
    for (int i = 0; i < count; ++i)
    {
        if (friends[i] != nullptr)
        {
            ProcessSocialMessage(friends[i], i);
        }
    }
    // Sent even with no friends, so the receiver gets an empty list instead of no answer.
    SendList();
}

void SocialFriendsFeederComponentLogic::ProcessSocialMessage(const SocialUser* user, int index)
{
    mList.emplace_back(user, index, mKind);
}

void SocialFriendsFeederComponentLogic::DoConsumeMessages()
{
    // Holds pointers into mList, which must not be changed before Send has returned.
    std::vector<const MessageCenterData*> rows;
    for (long long id : mAccepted)
    {
        // Accepted ids are read as positions in the list. With three rows, ids 0 to 2 pass and 3
        // is dropped.
        if (id >= 0 && id < static_cast<long long>(mList.size()))
        {
            rows.push_back(&mList[static_cast<std::size_t>(id)]);
        }
    }
    if (rows.empty())
    {
        return;
    }
    Engine::Common::String title;
    Engine::Common::String message;
    RequestTexts(mKind, title, message, &GetTextLocalized);
    CString picture;
    GetMyAvatarUrl(picture);
    // The text pointers belong to locals of this method, so they are valid only until it returns.
    Send(rows, title.GetText(), message.GetText(), picture.GetText());
}

namespace
{
// Keeps the order of the rows, with one user id per row.
CVector<Morvane::CUserId> UsersOf(const std::vector<const MessageCenterData*>& rows)
{
    CVector<Morvane::CUserId> users;
    for (const MessageCenterData* row : rows)
    {
        users.PushBack(row->userId);
    }
    return users;
}
} // namespace

void AskForLivesFeederComponentLogic::Send(const std::vector<const MessageCenterData*>& rows,
                                           const char* title, const char* message, const char* picture)
{
    if (Backend::ILifeServiceProxy* lives = Lives())
    {
        lives->SendRequestLifeToUser(UsersOf(rows), title, message, picture, GetId());
    }
}

void AskForUnlockFeederComponentLogic::Send(const std::vector<const MessageCenterData*>& rows,
                                            const char* title, const char* message, const char* picture)
{
    if (Backend::ICollaborationServiceProxy* collaborations = Collaborations())
    {
        // The lock is looked up at the time of sending, so the request concerns the collaboration
        // that is current then, not the one at the time the list was built.
        const int lock = collaborations->GetCurrentCollaborationLockId();
        collaborations->RequestCollaborationHelpToUsers(lock, UsersOf(rows), title, message, picture,
                                                        GetId());
    }
}

void GiveLivesIntersticialFeederComponentLogic::Send(const std::vector<const MessageCenterData*>& rows,
                                                     const char* title, const char* message,
                                                     const char* picture)
{
    if (Backend::ILifeServiceProxy* lives = Lives())
    {
        lives->SendGiveLife(UsersOf(rows), title, message, picture, GetId());
    }
}

void InviteFriendsIntersticialFeederComponentLogic::Send(const std::vector<const MessageCenterData*>& rows,
                                                         const char* title, const char* message,
                                                         const char* picture)
{
    if (mSocial == nullptr)
    {
        return;
    }
    // Invites go by external id, not by CUserId. The pointers are borrowed from the rows' strings,
    // and a null text is replaced by an empty one.
    CVector<const char*> ids;
    for (const MessageCenterData* row : rows)
    {
        ids.PushBack(row->externalId.GetText() != nullptr ? row->externalId.GetText() : "");
    }
    // Passes the owner entity's id as the last argument, where the other friend feeders pass this
    // component's own id.
    mSocial->InviteFriends(title, message, picture, ids, GetOwnerEntityId());
}

// The message centre.

MessageCenterFeederComponentLogic::MessageCenterFeederComponentLogic(unsigned long scopeId,
                                                                     const Engine::Framework::IEntity& popup,
                                                                     int maxRows,
                                                                     Backend::ISocialService* social)
    : ISocialMessagesFeederComponentLogic(scopeId, maxRows, social), mPopup(popup)
{
    // Without a social service there are no handles, and registering and unregistering loop over
    // an empty list.
    if (mSocial != nullptr)
    {
        mHandles.push_back(std::make_unique<SendLifeHandle>(popup, *mSocial));
        mHandles.push_back(std::make_unique<ReceiveLifeHandle>(popup, *mSocial));
        mHandles.push_back(std::make_unique<ReceiveBoosterHandle>(popup, *mSocial));
        mHandles.push_back(std::make_unique<SendCollaborationHandle>(popup, *mSocial));
        mHandles.push_back(std::make_unique<ReceiveCollaborationHandle>(popup, *mSocial));
    }
}

MessageCenterFeederComponentLogic::~MessageCenterFeederComponentLogic()
{
    // Covers a feeder destroyed without DoDestroy; after DoDestroy, mRegistered makes this call do
    // nothing.
    UnregisterHandles();
}

void MessageCenterFeederComponentLogic::DoInitialise()
{
    for (const auto& handle : mHandles)
    {
        handle->Register();
    }
    mRegistered = true;
    ISocialMessagesFeederComponentLogic::DoInitialise();
}

void MessageCenterFeederComponentLogic::DoDestroy()
{
    UnregisterHandles();
}

void MessageCenterFeederComponentLogic::UnregisterHandles()
{
    if (!mRegistered)
    {
        return;
    }
    // Cleared before the loop, so a nested call would return at once and no handle would be
    // unregistered twice.
    mRegistered = false;
    for (const auto& handle : mHandles)
    {
        handle->Unregister();
    }
}

void MessageCenterFeederComponentLogic::DoRegisterMessageHandlers()
{
    // The base handlers are needed as well: without them accepting, consuming and list updates
    // would not reach this feeder.
    ISocialMessagesFeederComponentLogic::DoRegisterMessageHandlers();
    using Self = MessageCenterFeederComponentLogic;
    RegisterOwnerHandler<Self, Popup::SendLifeHandle>(this, &Self::OnSendLife);
    RegisterOwnerHandler<Self, Popup::SendCollaborationHandle>(this, &Self::OnSendCollaboration);
    RegisterOwnerHandler<Self, Popup::ReceiveLifeHandle>(this, &Self::OnReceiveLife);
    RegisterOwnerHandler<Self, Popup::ReceiveBoosterHandle>(this, &Self::OnReceiveBooster);
    RegisterOwnerHandler<Self, Popup::ReceiveCollaborationHandle>(this, &Self::OnReceiveCollaboration);
}

void MessageCenterFeederComponentLogic::DoUpdate(float delta)
{
    ISocialMessagesFeederComponentLogic::DoUpdate(delta);
    // Lives go out here and not in the handlers, so everything queued by OnReceiveLife and
    // OnSendLife since the last update is sent in one call.
    if (mLivesPending)
    {
        mLivesPending = false;
        SendPendingLives();
    }
}

void MessageCenterFeederComponentLogic::RequestMessages()
{
    CVector<SocialMessage*> messages;
    if (mSocial != nullptr)
    {
        mSocial->GetMessages(messages);
    }
    // Every message becomes a row here; the row limit that the friend feeders apply is not used.
    for (SocialMessage* message : messages)
    {
        ProcessSocialMessage(message);
    }
    SendList();
}

void MessageCenterFeederComponentLogic::ProcessSocialMessage(SocialMessage* message)
{
    if (message == nullptr)
    {
        return;
    }
    const int type = static_cast<int>(message->mType);
    // A type outside the known range still gets a row, but with the kind None, so the value cast
    // to the enum is always within the range.
    const ESocialMessageType kind = type >= SocialMessage_GameRegistered && type <= SocialMessage_GiveBooster
                                        ? ESocialMessageType(type)
                                        : SocialMessage_None;
    mList.emplace_back(message, kind);
}

void MessageCenterFeederComponentLogic::DoConsumeMessages()
{
    if (!mAccepted.IsEmpty() && mSocial != nullptr)
    {
        // The accepted ids are passed on as message ids here, unlike in the friend feeders, where
        // they are positions in the list.
        mSocial->ConsumeMessages(mAccepted, 0);
    }
}

void MessageCenterFeederComponentLogic::DeleteAnswered(const CVector<long long>& ids)
{
    if (ids.IsEmpty() || mSocial == nullptr)
    {
        return;
    }
    // Without connectivity nothing is deleted, and the listener is told so instead.
    if (Common::NetworkUtils::HasSocialNetworkConnectivity(true))
    {
        mSocial->DeleteMessages(ids);
        return;
    }
    Emit(Popup::UnableToConsumeSomeMessages{});
}

void MessageCenterFeederComponentLogic::OnReceiveLife(unsigned long, const Popup::ReceiveLifeHandle& message)
{
    Backend::ILifeServiceProxy* lives = Lives();
    // Takes no more lives than fit. With a maximum of 5, 3 lives and 4 messages, room is 2, so two
    // lives are taken and the other two messages are kept. A life count above the maximum makes
    // room negative, which the outer max turns into 0.
    const int room = lives != nullptr ? lives->GetMaxLives() - lives->GetLives() : 0;
    const int taken = std::max(0, std::min(message.messageIds.GetSize(), room));
    if (taken > 0)
    {
        // The proxy cannot be null here: without it room is 0, and so is taken.
        lives->AddLives(taken, nullptr);
    }
    CVector<long long> used;
    for (int i = 0; i < taken; ++i)
    {
        used.PushBack(message.messageIds[i]);
        // Senders are matched to messages by position. A shorter sender list, or a sender who is
        // not a friend, still yields the life but queues none in return.
        const SocialUser* sender = mSocial != nullptr && i < message.senders.GetSize()
                                       ? mSocial->GetFriendById(message.senders[i])
                                       : nullptr;
        if (sender != nullptr)
        {
            mPendingLives.PushBack(sender->mAppUserId);
        }
    }
    // Keeps a flag already set by OnSendLife, so that taking no life here does not cancel lives
    // waiting to be sent.
    mLivesPending = mLivesPending || taken > 0;
    if (!used.IsEmpty() && mSocial != nullptr)
    {
        // Deletes only the messages whose life was taken; the rest can be used once there is room
        // again.
        mSocial->DeleteMessages(used);
    }
    Emit(Popup::ClientLivesReceived{});
}

void MessageCenterFeederComponentLogic::OnSendLife(unsigned long, const Popup::SendLifeHandle& message)
{
    if (message.senders.IsEmpty())
    {
        return;
    }
    mLivesPending = true;
    for (long long sender : message.senders)
    {
        if (const SocialUser* user = mSocial != nullptr ? mSocial->GetFriendById(sender) : nullptr)
        {
            mPendingLives.PushBack(user->mAppUserId);
        }
    }
    // The answered requests wait here until SendPendingLives has passed on the lives, and are
    // deleted after that.
    for (long long id : message.messageIds)
    {
        mAnsweredLifeRequests.PushBack(id);
    }
}

void MessageCenterFeederComponentLogic::SendPendingLives()
{
    Engine::Common::String title;
    Engine::Common::String text;
    RequestTexts(SocialMessage_RequestLife, title, text, &GetTextLocalized);
    CString picture;
    GetMyAvatarUrl(picture);
    Backend::ILifeServiceProxy* lives = Lives();
    if (lives != nullptr && !mPendingLives.IsEmpty())
    {
        // The last argument is the popup's id, not this component's.
        lives->SendGiveLife(mPendingLives, title.GetText(), text.GetText(), picture.GetText(),
                            mPopup.GetId());
    }
    Emit(Popup::ClientLivesSent{});
    DeleteAnswered(mAnsweredLifeRequests);
    // Cleared last, because the calls above still read both lists; left in place, they would be
    // sent and deleted again with the next batch.
    mPendingLives.Clear();
    mAnsweredLifeRequests.Clear();
}

// Answers straight away, where OnSendLife waits for the next DoUpdate. Senders who are not found
// among the friends are left out of the users.
void MessageCenterFeederComponentLogic::OnSendCollaboration(unsigned long,
                                                            const Popup::SendCollaborationHandle& message)
{
    if (message.senders.IsEmpty())
    {
        return;
    }
    Engine::Common::String title;
    Engine::Common::String text;
    RequestTexts(SocialMessage_RequestCollaboration, title, text, &GetTextLocalized);
    CVector<Morvane::CUserId> users;
    for (long long sender : message.senders)
    {
        if (const SocialUser* user = mSocial != nullptr ? mSocial->GetFriendById(sender) : nullptr)
        {
            users.PushBack(user->mAppUserId);
        }
    }
    CString picture;
    GetMyAvatarUrl(picture);
    if (Backend::ICollaborationServiceProxy* collaborations = Collaborations())
    {
        collaborations->SendResponseCollaboration(0, users, title.GetText(), text.GetText(),
                                                  picture.GetText(), message.requester);
    }
    Emit(Popup::ClientUnlockSent{});
    DeleteAnswered(message.messageIds);
}

void MessageCenterFeederComponentLogic::OnReceiveCollaboration(
    unsigned long, const Popup::ReceiveCollaborationHandle& message)
{
    Backend::ICollaborationServiceProxy* collaborations = Collaborations();
    if (collaborations == nullptr)
    {
        return;
    }
    const int lock = collaborations->GetCurrentCollaborationLockId();
    // Lock ids start at 1, so a lower value means that there is no lock to fill.
    if (lock < 1)
    {
        return;
    }
    const Backend::SCollaborationLock slots = collaborations->GetCollaborationLockById(lock);
    const int unfilled = collaborations->GetNumberOfUnfilledSlotsForCollaboration(lock);
    int added = 0;
    for (long long sender : message.senders)
    {
        // Stops once the open slots are used up. With two open and senders A (already in a slot),
        // B, C and D, A is skipped, B and C are added, and the loop ends at D.
        if (added >= unfilled)
        {
            break;
        }
        const bool inSlot = std::find(std::begin(slots.friendIds), std::end(slots.friendIds), sender) !=
                            std::end(slots.friendIds);
        if (inSlot)
        {
            // A friend who already has a slot does not count towards added, so an open slot
            // remains for the next sender.
            continue;
        }
        collaborations->AddFriendToSlot(lock, sender);
        ++added;
    }
    if (added > 0)
    {
        // The flag tells whether this filled the last open slot: with two open, adding two gives
        // true and adding one gives false. The check above keeps 0 == 0 from being reported as a
        // completed lock.
        Emit(Popup::ClientUnlockReceived{added == unfilled});
    }
}

void MessageCenterFeederComponentLogic::OnReceiveBooster(unsigned long,
                                                         const Popup::ReceiveBoosterHandle& message)
{
    // Reports just the number of messages; no booster is granted and no message deleted in this
    // handler.
    Emit(Popup::ClientBoosterReceived{message.messageIds.GetSize()});
}
} // namespace Orvask
