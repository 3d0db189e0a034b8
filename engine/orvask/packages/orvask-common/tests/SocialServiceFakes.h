/*
 * Stands in for the backend with objects that keep their state in public fields: a test fills the
 * fields, runs the popup code, and then reads the recorded calls. CFakeFacade hands out the
 * service pointers that the test has put into it and owns none of them. CFakeSocial does the most
 * work, since it filters its inbox by what is known of the sender and passes consumed messages to
 * registered handlers. The others mostly return a field or append a call to a list, turning user
 * ids and texts into standard types through Ids and Request. Friends have to be added before their
 * messages if the messages are to carry the sender's details.
 */
#pragma once

// Fakes of the backend facade's services for the tests that run the social popups: friends and an
// inbox, lives, collaboration, tracking, connection and progression services that the test sets
// and reads, and a facade whose getters hand them out.

#include "Orvask/Backend/Context.h"
#include "Orvask/Backend/ICollaborationServiceProxy.h"
#include "Orvask/Backend/IConnectionServiceProxy.h"
#include "Orvask/Backend/ILifeServiceProxy.h"
#include "Orvask/Backend/IProgressionService.h"
#include "Orvask/Backend/ISocialService.h"
#include "Orvask/Backend/ITrackingServiceProxy.h"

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
    // The format needs one conversion for a long long, such as %lld. Longer results are cut to 127
    // characters and the terminator.
    char text[128];
    std::snprintf(text, sizeof(text), format, value);
    return CString(text);
}
// For a format with one %s; value must not be null. Results are cut to 255 characters.
inline CString Format(const char* format, const char* value)
{
    char text[256];
    std::snprintf(text, sizeof(text), format, value);
    return CString(text);
}

// Copies the ids into a standard vector, which tests can compare and keep after the caller's list
// is gone.
inline std::vector<long long> Ids(const CVector<long long>& ids)
{
    return std::vector<long long>(ids.begin(), ids.end());
}
// Reduces app user ids to plain numbers, so friend 7 of AddFriend appears as 1007 in recorded
// requests.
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
    // Clearing hasMe makes the current user null without touching the fields of me.
    const SocialUser* GetCurrentUser() const override { return hasMe ? &me : nullptr; }
    bool IsOstrelEnabled() const override { return ostrelEnabled; }
    // Looks at the current user first, then at both friend lists, and returns null for an unknown
    // id. A current user with id 0 is not matched, so an unset id does not turn up as a sender.
    const SocialUser* GetFriendById(long long id) const override
    {
        if (hasMe && me.mUserId != 0 && me.mUserId == id)
        {
            return &me;
        }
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
    // Gives the playing friends only and appends to out without clearing it; the others come from
    // GetNonPlayingFriends.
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
    // Counts by the same rule as GetMessages, so the number matches the list. The flag has no
    // effect.
    int GetNumberOfMessages(bool) const override
    {
        return static_cast<int>(
            std::count_if(inbox.begin(), inbox.end(), [this](const SocialMessage& m) { return Shown(m); }));
    }
    // The pointers lead into inbox itself. They hold until a message is added or removed, as
    // either can move the elements.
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
    // Records the call, then works by type and not by the order of ids: with message 1 of type 3
    // and message 2 of type 1, the handler for type 1 gets message 2 first. Unknown ids are
    // skipped, types outside 1 to 5 stay in the inbox, and messages that GetMessages hides are
    // consumed as well.
    void ConsumeMessages(const CVector<long long>& ids, unsigned long requester) override
    {
        consumed.push_back(Ids(ids));
        for (int type = 1; type <= 5; ++type)
        {
            // The group points into inbox, so inbox must stay unchanged until Erase has read the
            // ids.
            CVector<SocialMessage*> group;
            for (SocialMessage& message : inbox)
            {
                if (message.mType == type && ids.Find(message.mId) >= 0)
                {
                    group.PushBack(&message);
                }
            }
            // A handler is not called for a type without messages.
            if (group.IsEmpty())
            {
                continue;
            }
            const auto handler = handlers.find(type);
            // The test for a missing handler comes first, so the end iterator is not dereferenced
            // and the group is removed without a call.
            const bool remove = handler == handlers.end() || handler->second->Handle(group, requester);
            if (remove)
            {
                Erase(group);
            }
        }
    }
    // Removes by id without asking a handler. The call is recorded even when no id matches.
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
        // Copies the ids as text, because the caller's character pointers may not outlive the
        // call. Null entries are not allowed; a null picture is stored as empty text.
        std::vector<std::string> to;
        for (const char* id : ids)
        {
            to.push_back(id);
        }
        invites.push_back({to, picture != nullptr ? picture : "", requester});
    }
    using ISocialService::RegisterSocialMessageHandler;
    using ISocialService::UnregisterSocialMessageHandler;
    // The using declarations above keep other overloads of these names visible, which the
    // overrides would hide. A second handler for a type is refused with false and the first one
    // stays, but the attempt is recorded too. Handlers are not owned.
    bool RegisterSocialMessageHandler(ISocialMessageHandler* handler, BrantisBackend::Model::ESocialMessageType type,
                                      int) override
    {
        registrations.push_back(static_cast<int>(type));
        return handlers.emplace(static_cast<int>(type), handler).second;
    }
    // Answers whether a handler was there to remove; the attempt is recorded in both cases.
    bool UnregisterSocialMessageHandler(BrantisBackend::Model::ESocialMessageType type, int) override
    {
        unregistrations.push_back(static_cast<int>(type));
        return handlers.erase(static_cast<int>(type)) > 0;
    }

    // A friend with core user id id, app user id id + 1000, named "Friend <id>".
    SocialUser* AddFriend(long long id, bool plays)
    {
        // Fills every detail that Shown asks for, so messages from this friend are visible. Friend
        // 7 gets app user id 1007, external id "ext7" and first name "F7". A test can hide the
        // messages by emptying one of the details through the returned pointer.
        auto user = std::make_unique<SocialUser>();
        user->mUserId = id;
        user->mAppUserId = Morvane::CUserId(id + 1000);
        user->mExternalUserId = Format("ext%lld", id);
        user->mName = Format("Friend %lld", id);
        user->mFirstName = Format("F%lld", id);
        user->mPictureUrl = "http://pictures.invalid/p.png";
        user->mIsPlaying = plays;
        // Taken before the move into the list. The pointer stays good when the list grows, since
        // the vector moves the unique_ptr and not the user.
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
        // Sender details are copied now, while Shown looks the sender up at each request. If the
        // friend is added after the message, the message becomes visible but keeps its default app
        // user id and first name.
        if (const SocialUser* user = GetFriendById(sender))
        {
            message.mSenderAppUserId = user->mAppUserId;
            message.mSenderFirstName = user->mFirstName;
        }
        inbox.push_back(message);
    }
    // Lists hidden messages too, so it can hold more ids than GetMessages returns messages.
    std::vector<long long> InboxIds() const
    {
        std::vector<long long> ids;
        for (const SocialMessage& message : inbox)
        {
            ids.push_back(message.mId);
        }
        return ids;
    }

    // One InviteFriends call. Title and message are not kept.
    struct SInvite
    {
        std::vector<std::string> externalIds;
        std::string picture;
        unsigned long requester = 0;
    };

    SocialUser me;
    bool hasMe = true;
    bool ostrelEnabled = false;
    // Held by unique_ptr so that the addresses given out stay the same while friends are added.
    // The list decides whether someone counts as playing; changing mIsPlaying later does not move
    // them.
    std::vector<std::unique_ptr<SocialUser>> playing;
    std::vector<std::unique_ptr<SocialUser>> notPlaying;
    std::vector<SocialMessage> inbox;
    // One handler for each message type, keyed by the type's number.
    std::map<int, ISocialMessageHandler*> handlers;
    std::vector<int> registrations;
    std::vector<int> unregistrations;
    // One entry for each ConsumeMessages call, with the ids as requested, whether or not they were
    // in the inbox.
    std::vector<std::vector<long long>> consumed;
    std::vector<std::vector<long long>> deleted;
    std::vector<SInvite> invites;

private:
    // A message whose sender is a known friend with every detail.
    bool Shown(const SocialMessage& message) const
    {
        // The current user counts as a known sender as well, because GetFriendById finds them too,
        // but needs the same details.
        const SocialUser* user = GetFriendById(message.mSenderCoreUserId);
        return user != nullptr && user->mAppUserId.GetId() != 0 && user->mFirstName.GetSize() > 0 &&
               user->mName.GetSize() > 0 && user->mPictureUrl.GetSize() > 0;
    }
    void Erase(const CVector<SocialMessage*>& group)
    {
        // The ids are copied out first: erase_if shifts messages inside inbox, and the group's
        // pointers would then lead to other messages. Since removal goes by id, messages that
        // share an id leave together.
        std::vector<long long> ids;
        for (const SocialMessage* message : group)
        {
            ids.push_back(message->mId);
        }
        std::erase_if(inbox, [&](const SocialMessage& m)
                      { return std::find(ids.begin(), ids.end(), m.mId) != ids.end(); });
    }
};

// What the recording services keep of a request: app user ids, title, picture and requester, but
// not the message text.
struct SRequest
{
    std::vector<long long> users;
    std::string title;
    std::string picture;
    unsigned long requester = 0;
};

// Null texts become empty ones, as a std::string must not be built from a null pointer.
inline SRequest Request(const CVector<Morvane::CUserId>& users, const char* title, const char* picture,
                        unsigned long requester)
{
    return {Ids(users), title != nullptr ? title : "", picture != nullptr ? picture : "", requester};
}

// Keeps a count of lives and records gifts and requests. Sending a gift changes neither lives nor
// sentRecently; the test sets those.
class CFakeLives : public Orvask::Backend::ILifeServiceProxy
{
public:
    // Records the full count although the lives stop at the maximum: adding 3 to 4 of 5 gives 5
    // lives and an entry of 3.
    void AddLives(int count, const char*) override
    {
        added.push_back(count);
        lives = std::min(lives + count, maximum);
    }
    // There is no lower limit, so removing more than there are gives a negative number.
    void RemoveLives(int count) override { lives -= count; }
    int GetLives() const override { return lives; }
    int GetMaxLives() const override { return maximum; }
    void SendGiveLife(const CVector<Morvane::CUserId>& users, const char* title, const char*,
                      const char* picture, unsigned long requester) override
    {
        // As the real proxy: busy from the request until the flow's end is sent (a test clears it).
        given.push_back(Request(users, title, picture, requester));
        flowInProgress = true;
    }
    // Wraps the single user in a list and forwards, so both forms end up in given as one request
    // and mark the flow as busy.
    void SendGiveLife(Morvane::CUserId user, const char* title, const char* message, const char* picture,
                      unsigned long requester) override
    {
        CVector<Morvane::CUserId> users;
        users.PushBack(user);
        SendGiveLife(users, title, message, picture, requester);
    }
    bool IsFlowInProgress() const override { return flowInProgress; }
    // Compares core user ids, while given and asked hold app user ids; with AddFriend the two
    // differ by 1000.
    bool HasUserBeenSentALifeRecently(long long coreUserId) const override
    {
        return std::find(sentRecently.begin(), sentRecently.end(), coreUserId) != sentRecently.end();
    }
    // Unlike a gift, asking for lives does not mark a flow as in progress.
    void SendRequestLifeToUser(const CVector<Morvane::CUserId>& users, const char* title, const char*,
                               const char* picture, unsigned long requester) override
    {
        asked.push_back(Request(users, title, picture, requester));
    }
    int lives = 5;
    int maximum = 5;
    bool flowInProgress = false;
    std::vector<long long> sentRecently; // core user ids
    std::vector<int> added;
    std::vector<SRequest> given;
    std::vector<SRequest> asked;
};

// Answers from one lock and one slot count, whatever lock id is asked for.
class CFakeCollaboration : public Orvask::Backend::ICollaborationServiceProxy
{
public:
    int GetCurrentCollaborationLockId() const override { return lockId; }
    void PurchaseSlots(int) override {}
    Orvask::Backend::SCollaborationLock GetCollaborationLockById(int) const override { return lock; }
    int GetNumberOfUnfilledSlotsForCollaboration(int) const override { return unfilled; }
    // Records the pair but leaves unfilled as it is, so a test that needs a lower count sets it
    // itself.
    void AddFriendToSlot(int lockId_, long long friendId) override { slotted.push_back({lockId_, friendId}); }
    void RequestCollaborationHelpToUsers(int lockId_, const CVector<Morvane::CUserId>& users,
                                         const char* title, const char*, const char* picture,
                                         unsigned long requester) override
    {
        // helpLocks and help grow together, so the entries at one index belong to the same call.
        helpLocks.push_back(lockId_);
        help.push_back(Request(users, title, picture, requester));
    }
    void SendResponseCollaboration(int, const CVector<Morvane::CUserId>& users, const char* title,
                                   const char*, const char* picture, unsigned long requester) override
    {
        // The lock id of a response is not kept, unlike that of a help request.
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

// Records shown and left screens as plain numbers and custom tracks as text; funnel tracks and
// stats leave no trace.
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
        // Joins the three parts with single spaces, so "a", "b" and "c" are stored as "a b c".
        // None of them may be null.
        std::string line(a);
        line.append(" ").append(b).append(" ").append(c);
        custom.push_back(line);
    }
    std::vector<int> shown;
    std::vector<std::pair<int, int>> left;
    std::vector<std::string> custom;
};

// One object is both the connection service and its network manager. The fields state and internet
// are independent, so going offline in a test may mean setting both.
class CFakeConnection : public Orvask::Backend::IConnectionServiceProxy,
                        public BrantisBackend::Manager::INetworkManager
{
public:
    Tessun::EConnectionState GetConnectionState() const override { return state; }
    BrantisBackend::Manager::INetworkManager& GetNetworkManager() override { return *this; }
    void Update() override {}
    bool InternetConnectionAvailable() const override { return internet; }
    // Listeners are not kept, so a change of state or internet is noticed by code that asks again,
    // not by a callback.
    void AddListener(BrantisBackend::Manager::INetworkManagerListener*) override {}
    void RemoveListener(BrantisBackend::Manager::INetworkManagerListener*) override {}
    Tessun::EConnectionState state = Tessun::ConnectedSocialNetwork;
    bool internet = true;
};

class CFakeProgression : public Orvask::Backend::IProgressionService
{
public:
    // Does not touch level, which changes when the test sets it.
    void UpdateLevel(int, int) override {}
    int GetCurrentLevel() override { return level; }
    long long GetLastStartLevelTimestamp() override { return 0; }
    int level = 1;
};

// The getters return the pointers below, and the Create methods do nothing, so a service is null
// until the test sets it.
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
    // Stays null whatever the test sets, as do the level data proxy, the RPC data and the API init
    // data.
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

    // Not owned: the objects set here must live as long as code can reach them through the facade.
    Orvask::Backend::ISocialService* social = nullptr;
    Orvask::Backend::ILifeServiceProxy* lives = nullptr;
    Orvask::Backend::ICollaborationServiceProxy* collaboration = nullptr;
    Orvask::Backend::ITrackingServiceProxy* tracking = nullptr;
    Orvask::Backend::IProgressionService* progression = nullptr;
    Orvask::Backend::IConnectionServiceProxy* connection = nullptr;
};
} // namespace SocialTest
