/*
 * Keeps a player's social inbox and friend list in memory and runs one friend invitation flow at a
 * time. Incoming app messages are filtered by type, added to the inbox as reread from its JSON
 * file, completed with sender details from the friend list, saved, and announced through the
 * mediator. A successful connect requests the refresh that fills the friend list. Supported types
 * must be added before an inbox is read, because entries of other types are passed over. The inbox
 * and friend maps own their objects through raw pointers, so pointers handed out by the getters
 * die when those maps are rebuilt.
 */
#include "Orvask/Backend/SocialService.h"

#include "BrantisBackend/IConfigProvider.h"
#include "BrantisBackend/Manager/SocialManager.h"
#include "Common/UniqueId.h"
#include "Orvask/Backend/Messages/BackendMessages.h"
#include "Orvask/Backend/SorvikMediator.h"
#include "core/CJsonEncoder.h"
#include "core/CJsonNode.h"
#include "core/CJsonParser.h"
#include "core/CJsonReader.h"
#include "core/Log.h"
#include "morvane/ClientInfo.h"
#include "morvane/IPersistenceManager.h"

#include <cstdio>
#include <cstring>

namespace Orvask::Backend
{
namespace
{
constexpr const char* kChannel = "social";
constexpr int kInboxBuckets = 20;

using BrantisBackend::Model::ESocialMessageType;
using BrantisBackend::Model::SocialMessage;

// Key function of the maps keyed by long long: it keeps the low 32 bits. The step through unsigned
// int gives the same result where unsigned long is 64 bits wide, so key 0x100000005 gives 5 on
// every platform.
unsigned long LowBits(long long key)
{
    return static_cast<unsigned long>(static_cast<unsigned int>(key));
}

// The game type map is keyed by a CStringId value that already has this width, so nothing needs
// folding.
unsigned long SameId(unsigned long key)
{
    return key;
}

// Turns a CString without text into "", so that callers can read the first character, compare or
// encode it without a null check.
const char* Text(const CString& text)
{
    return text.GetText() != nullptr ? text.GetText() : "";
}

bool Contains(const CVector<long long>& ids, long long id)
{
    for (int i = 0; i < ids.GetSize(); ++i)
    {
        if (ids[i] == id)
        {
            return true;
        }
    }
    return false;
}

// The eight keys of a stored message, in the file's order.
constexpr const char* kFromUserId = "fromUserId";
constexpr const char* kFromUserShortName = "fromUserShortName";
constexpr const char* kFromUserFullName = "fromUserFullName";
constexpr const char* kFromUserImageUrl = "fromUserImageURL";
constexpr const char* kTime = "time";
constexpr const char* kMsgType = "msgType";
constexpr const char* kMsgCustomTypeId = "msgCustomTypeId";
constexpr const char* kMsgData = "msgData";
// ReadInboxText demands every key in this list and EncodeInbox writes the same eight. A key added
// here but not to EncodeInbox would make the next read skip each saved message as incomplete.
constexpr const char* kMessageKeys[] = {kFromUserId, kFromUserShortName, kFromUserFullName, kFromUserImageUrl,
                                        kTime,       kMsgType,          kMsgCustomTypeId,  kMsgData};

long long IntegerOf(const Json::CJsonNode& node, const char* key)
{
    const Json::CJsonNode* value = node.GetObjectValue(key);
    return value != nullptr ? value->GetInteger() : 0;
}

const char* StringOf(const Json::CJsonNode& node, const char* key)
{
    const Json::CJsonNode* value = node.GetObjectValue(key);
    const char* text = value != nullptr ? value->GetString() : nullptr;
    return text != nullptr ? text : "";
}

// Two inbox entries that are the same message of the same friend.
bool SameMessage(const SocialMessage& a, const SocialMessage& b)
{
    // Sender names and picture are left out on purpose: CompleteMessages may overwrite them from
    // the friend list, so they can differ between the held copy and the one in the file. The
    // message id is left out because the file does not store it.
    return a.mSenderCoreUserId == b.mSenderCoreUserId && a.mTime == b.mTime && a.mType == b.mType &&
           a.mCustomTypeId == b.mCustomTypeId && std::strcmp(Text(a.mData), Text(b.mData)) == 0;
}
} // namespace

// The unique id made here is the sender address for everything the service emits through the
// mediator.
SocialService::SocialService()
    : mServiceId(Engine::Common::CreateUniqueId()), mInbox(&LowBits, kInboxBuckets, true),
      mFriends(&LowBits, kInboxBuckets, true), mSupportedTypes(&LowBits, 8, true), mGameTypes(&SameId, 8, true),
      mHandlers(&LowBits, 8, true)
{
}

// The service is the listener behind these proxies, so it has to leave them before it goes. Those
// proxies and the connection manager given to Init must therefore outlive it.
SocialService::~SocialService()
{
    ClearFriends();
    ClearInbox();
    for (int i = 0; i < mPreviousInbox.GetSize(); ++i)
    {
        delete mPreviousInbox[i];
    }
    mCurrentUser.reset();
    StopListeningToDialog();
    mHelper.reset();
    // Without a call to Init nothing was joined, so there is nothing to leave.
    if (mJoined)
    {
        if (mInit.messageProxy != nullptr)
        {
            mInit.messageProxy->RemoveListener(this);
        }
        if (mInit.socialUserProxy != nullptr)
        {
            mInit.socialUserProxy->RemoveListener(this);
        }
        if (mInit.connectionProxy != nullptr)
        {
            mInit.connectionProxy->RemoveListener(this);
        }
    }
}

// Each dependency may be null; the methods that use one check it first and do nothing or fall back
// to a default without it.
void SocialService::Init(const SInit& init)
{
    mInit = init;
    if (mInit.messageProxy != nullptr)
    {
        mInit.messageProxy->AddListener(this);
    }
    if (mInit.socialUserProxy != nullptr)
    {
        mInit.socialUserProxy->AddListener(this);
    }
    if (mInit.connectionProxy != nullptr)
    {
        mInit.connectionProxy->AddListener(this);
    }
    mJoined = true;
}

void SocialService::Update()
{
    // The backend client's own frame steps the inbox poller; a second step here would poll twice a
    // frame. Only a poller the client does not step is stepped, and not while inhibited.
    if (!mRefreshInhibited && mInit.appMessageManager != nullptr && mInit.stepAppMessages)
    {
        mInit.appMessageManager->Update();
    }
}

// The format constant must take a long long and then an int, in that order. The sign-in source is
// part of the name, so one account has a separate inbox for each source. snprintf cuts a name that
// would not fit in 96 bytes.
std::string SocialService::InboxFileName(long long coreUserId, int signInSource)
{
    char name[96];
    std::snprintf(name, sizeof(name), k_MessageInboxFilename, coreUserId, signInSource);
    return name;
}

// The older name depends on the account alone, without a sign-in source.
std::string SocialService::OldInboxFileName(long long coreUserId)
{
    char name[96];
    std::snprintf(name, sizeof(name), k_MessageInboxOldFilename, coreUserId);
    return name;
}

// Built-in names are tried first, so a game type registered under one of them is never reached
// through this lookup. An unknown or null name gives None, which OnMessagesReceived drops.
ESocialMessageType SocialService::LookupSocialMessageType(const char* name) const
{
    if (name == nullptr)
    {
        return BrantisBackend::Model::SocialMessageType_None;
    }
    static const char* const kBuiltIn[] = {"giveLife", "requestLife", "sendCollaboration", "requestCollaboration",
                                           "giveBooster"};
    for (int i = 0; i < 5; ++i)
    {
        if (std::strcmp(name, kBuiltIn[i]) == 0)
        {
            // The order of the table is tied to the enum values: index 0, "giveLife", becomes 1
            // and index 4, "giveBooster", becomes 5. ConsumeMessages walks the same range 1 to 5,
            // so a new built-in type has to be added in both places.
            return static_cast<ESocialMessageType>(i + 1);
        }
    }
    if (mGameTypes.Contains(CStringId(name).GetId()))
    {
        return BrantisBackend::Model::SocialMessageType_GameRegistered;
    }
    return BrantisBackend::Model::SocialMessageType_None;
}

// Limits UTF-8 text by bytes, not by characters. With maxBytes 4, "abcé" takes 5 bytes; byte 4 is
// the second half of "é", so the cut moves back to 3 and "abc" remains. Null gives an empty
// string, and maxBytes must not be negative.
std::string SocialService::CutAtCharacter(const char* text, int maxBytes)
{
    std::string out = text != nullptr ? text : "";
    if (static_cast<int>(out.size()) <= maxBytes)
    {
        return out;
    }
    std::size_t end = static_cast<std::size_t>(maxBytes);
    // Step back over continuation bytes so that no character is cut in two.
    while (end > 0 && (static_cast<unsigned char>(out[end]) & 0xC0) == 0x80)
    {
        --end;
    }
    out.resize(end);
    return out;
}

// Packs both values into one map key: type 2 with custom id -1 gives -98, and with custom id 7
// gives 702. Keys stay distinct as long as the type values lie between 0 and 99. The cast comes
// before the multiplication so that a large custom id does not overflow an int.
long long SocialService::HandlerKey(ESocialMessageType type, int customTypeId) const
{
    return static_cast<long long>(customTypeId) * 100 + static_cast<long long>(type);
}

bool SocialService::IsSupported(ESocialMessageType type) const
{
    return mSupportedTypes.Contains(static_cast<long long>(type));
}

// A result of -1 means no limit, and is also what a service without a config gets.
int SocialService::MaximumShown() const
{
    return mInit.config != nullptr ? mInit.config->GetMaximumNumberOfMessagesToShow() : -1;
}

// The sender's app user id is not stored in the file; CompleteMessages sets it from a matching
// user. A message whose sender has not been matched thus stays in the inbox and is still saved,
// but is not shown.
bool SocialService::IsShown(const SocialMessage& message) const
{
    return message.mSenderAppUserId.GetId() != 0 && Text(message.mSenderFirstName)[0] != '\0' &&
           Text(message.mSenderFullName)[0] != '\0' && Text(message.mSenderImageUrl)[0] != '\0';
}

void SocialService::AddSupportedMessageType(ESocialMessageType type)
{
    mSupportedTypes[static_cast<long long>(type)] = type;
}

// Reading adds to whatever the inbox already holds, so this is meant for an empty inbox.
void SocialService::InitMessageInbox()
{
    LoadMessageInbox();
    CompleteMessages();
}

SocialMessage* SocialService::GetMessageById(long long id) const
{
    SocialMessage* const* message = mInbox.Find(id);
    return message != nullptr ? *message : nullptr;
}

// Takes ownership. A message already held under the same id is freed and replaced. The delete
// relies on the map starting the slot of a new id as null.
void SocialService::AddMessage(std::unique_ptr<SocialMessage> message)
{
    SocialMessage*& slot = mInbox[message->mId];
    delete slot;
    slot = message.release();
}

// An unknown id is ignored, so callers may pass ids of messages that have already gone.
void SocialService::RemoveMessage(long long id)
{
    SocialMessage* const* message = mInbox.Find(id);
    if (message == nullptr)
    {
        return;
    }
    // The found pointer leads into the map's own storage, so the message is read out before Remove
    // makes that entry invalid.
    SocialMessage* owned = *message;
    mInbox.Remove(id);
    delete owned;
}

// The map holds plain pointers and does not free them, so the messages are deleted before the
// entries are cleared. Every pointer given out by GetMessages is invalid afterwards.
void SocialService::ClearInbox()
{
    for (int i = 0; i < mInbox.GetSize(); ++i)
    {
        delete mInbox.GetValueAt(i);
    }
    mInbox.Clear();
}

void SocialService::ClearFriends()
{
    for (int i = 0; i < mFriends.GetSize(); ++i)
    {
        delete mFriends.GetValueAt(i);
    }
    mFriends.Clear();
}

// Adds the messages of one inbox text to mInbox. False means that the text as a whole was not
// usable and nothing was added; true is returned even when single messages were skipped.
// MigrateOldMessageInbox relies on this to decide whether the older file may be overwritten.
bool SocialService::ReadInboxText(const char* text, const char* name)
{
    if (text == nullptr || text[0] == '\0')
    {
        return false;
    }
    Json::CJsonParser parser;
    if (!Json::CJsonReader::Read(parser, reinterpret_cast<const unsigned char*>(text),
                                 static_cast<int>(std::strlen(text))) ||
        parser.GetRoot() == nullptr || !parser.GetRoot()->IsType(Json::CJsonNode::TYPE_OBJECT))
    {
        ZV_LOG_WARNING(kChannel, "%s is not an inbox: left as it is", name);
        return false;
    }
    const Json::CJsonNode& root = *parser.GetRoot();
    const Json::CJsonNode* messages = root.GetObjectValue("messages");
    // Only the presence of the version is checked; its value is not looked at.
    if (root.GetObjectValue("version") == nullptr || messages == nullptr)
    {
        ZV_LOG_WARNING(kChannel, "%s has no version or messages: left as it is", name);
        return false;
    }
    if (!messages->IsType(Json::CJsonNode::TYPE_ARRAY))
    {
        ZV_LOG_WARNING(kChannel, "the messages of %s are not a list: left as they are", name);
        return false;
    }
    const CVector<Json::CJsonNode*>& elements = messages->GetArrayElements();
    for (int i = 0; i < elements.GetSize(); ++i)
    {
        // Ids exist only in memory and come from a counter that only goes up. A skipped element
        // uses one up too, which merely leaves a gap.
        const long long id = ++mMessageIdCounter;
        const Json::CJsonNode* element = elements[i];
        bool complete = element != nullptr && element->IsType(Json::CJsonNode::TYPE_OBJECT);
        for (const char* key : kMessageKeys)
        {
            // Once complete is false the && stops before element is used, which also covers a null
            // element.
            complete = complete && element->GetObjectValue(key) != nullptr;
        }
        if (!complete)
        {
            ZV_LOG_WARNING(kChannel, "message %d of %s lacks one of its keys: skipped", i, name);
            continue;
        }
        const auto type = static_cast<ESocialMessageType>(IntegerOf(*element, kMsgType));
        // A later save writes only what mInbox holds, so an entry of an unsupported type is not
        // written back. This is why the supported types must be known before the first read.
        if (!IsSupported(type))
        {
            continue;
        }
        auto message = std::make_unique<SocialMessage>();
        message->mId = id;
        message->mSenderCoreUserId = IntegerOf(*element, kFromUserId);
        message->mSenderFirstName = StringOf(*element, kFromUserShortName);
        message->mSenderFullName = StringOf(*element, kFromUserFullName);
        message->mSenderImageUrl = StringOf(*element, kFromUserImageUrl);
        message->mTime = IntegerOf(*element, kTime);
        message->mType = type;
        message->mCustomTypeId = static_cast<int>(IntegerOf(*element, kMsgCustomTypeId));
        message->mData = StringOf(*element, kMsgData);
        // The same message held before the inbox was read again keeps its id.
        for (int p = 0; p < mPreviousInbox.GetSize(); ++p)
        {
            // Each held message is matched once and then dropped from the list, so equal messages
            // pair up one by one: if two identical ones had ids 3 and 4, the first copy in the
            // file takes 3 and the second takes 4. The Contains check keeps AddMessage from
            // replacing an entry that already uses the id.
            if (mPreviousInbox[p] != nullptr && SameMessage(*mPreviousInbox[p], *message) &&
                !mInbox.Contains(mPreviousInbox[p]->mId))
            {
                message->mId = mPreviousInbox[p]->mId;
                delete mPreviousInbox[p];
                mPreviousInbox[p] = nullptr;
                break;
            }
        }
        AddMessage(std::move(message));
    }
    return true;
}

// Does not clear the inbox first; callers that want a fresh state do so themselves. A missing file
// simply adds nothing.
void SocialService::LoadMessageInbox()
{
    if (mInit.persistence == nullptr || mInit.coreUserIds == nullptr)
    {
        return;
    }
    // Without a sign-in source the file for source 0 is used. SaveMessageInbox has to choose the
    // name in the same way, or the saved inbox would not be found again.
    const int source = mInit.signInSource != nullptr ? static_cast<int>(mInit.signInSource->GetSignInSource()) : 0;
    const std::string name = InboxFileName(mInit.coreUserIds->GetCoreUserId(), source);
    CString text;
    if (!mInit.persistence->LoadText(name.c_str(), text, 0))
    {
        return;
    }
    ReadInboxText(text.GetText(), name.c_str());
}

void SocialService::MigrateOldMessageInbox()
{
    if (mInit.persistence == nullptr || mInit.coreUserIds == nullptr)
    {
        return;
    }
    const std::string name = OldInboxFileName(mInit.coreUserIds->GetCoreUserId());
    CString text;
    if (!mInit.persistence->LoadText(name.c_str(), text, 0) || text.GetText() == nullptr || text.GetText()[0] == '\0')
    {
        return;
    }
    // An older file that is not a readable inbox is kept as it is, because nothing was taken from
    // it.
    if (!ReadInboxText(text.GetText(), name.c_str()))
    {
        return;
    }
    // The migrated messages reach the new file before the older one is emptied, so that a crash in
    // between loses none.
    SaveMessageInbox();
    mInit.persistence->SaveText(name.c_str(), kMigratedOldInboxText,
                                static_cast<unsigned int>(std::strlen(kMigratedOldInboxText)), 0);
}

// Builds the outer object by hand and encodes each message as its own node, in the map's order. An
// empty inbox gives {"version":1,"messages":[]}, which ReadInboxText accepts as a valid inbox with
// no entries.
std::string SocialService::EncodeInbox() const
{
    std::string out = "{\"version\":1,\"messages\":[";
    for (int i = 0; i < mInbox.GetSize(); ++i)
    {
        const SocialMessage& message = *mInbox.GetValueAt(i);
        Json::CJsonNode node(Json::CJsonNode::TYPE_OBJECT);
        node.AddObjectValue(kFromUserId, message.mSenderCoreUserId);
        node.AddObjectValue(kFromUserShortName, Text(message.mSenderFirstName));
        node.AddObjectValue(kFromUserFullName, Text(message.mSenderFullName));
        node.AddObjectValue(kFromUserImageUrl, Text(message.mSenderImageUrl));
        node.AddObjectValue(kTime, message.mTime);
        node.AddObjectValue(kMsgType, static_cast<long long>(message.mType));
        node.AddObjectValue(kMsgCustomTypeId, static_cast<long long>(message.mCustomTypeId));
        node.AddObjectValue(kMsgData, Text(message.mData));
        if (i > 0)
        {
            out += ',';
        }
        // The encoder's result is a temporary that lives until the end of this statement, so the
        // text must be appended here and not kept as a pointer.
        out += Text(Json::CJsonEncoder::Encode(node));
    }
    out += "]}";
    return out;
}

// Rewrites the whole file from memory. A failed write is only logged; the messages stay in memory
// and go out with the next save.
void SocialService::SaveMessageInbox()
{
    if (mInit.persistence == nullptr || mInit.coreUserIds == nullptr)
    {
        return;
    }
    const int source = mInit.signInSource != nullptr ? static_cast<int>(mInit.signInSource->GetSignInSource()) : 0;
    const std::string name = InboxFileName(mInit.coreUserIds->GetCoreUserId(), source);
    const std::string text = EncodeInbox();
    if (!mInit.persistence->SaveText(name.c_str(), text.c_str(), static_cast<unsigned int>(text.size()), 0))
    {
        ZV_LOG_WARNING(kChannel, "%s could not be written", name.c_str());
    }
}

// Copies the current details of each known sender into the inbox. A message from an unknown sender
// keeps the names and picture it was loaded with, and is tried again on the next call, for example
// after a refresh has brought in more friends.
void SocialService::CompleteMessages()
{
    for (int i = 0; i < mInbox.GetSize(); ++i)
    {
        SocialMessage& message = *mInbox.GetValueAt(i);
        const SocialUser* user = GetFriendById(message.mSenderCoreUserId);
        if (user == nullptr)
        {
            continue;
        }
        message.mSenderAppUserId = user->mAppUserId;
        message.mSenderFirstName = Text(user->mFirstName);
        message.mSenderFullName = Text(user->mName);
        message.mSenderImageUrl = Text(user->mPictureUrl);
    }
}

// Appends to out, without clearing it, starting from the last entry of the map. With a limit of 3
// and 5 messages it visits indexes 4, 3 and 2. The pointers still belong to the service and end
// with the next received batch, even for messages that keep their id; hold on to ids instead.
void SocialService::GetMessages(CVector<SocialMessage*>& out)
{
    int n = MaximumShown();
    if (n == -1 || n > mInbox.GetSize())
    {
        n = mInbox.GetSize();
    }
    for (int i = mInbox.GetSize() - 1; i >= mInbox.GetSize() - n && i >= 0; --i)
    {
        SocialMessage* message = mInbox.GetValueAt(i);
        if (IsShown(*message))
        {
            out.PushBack(message);
        }
    }
}

// Counts the messages that pass IsShown; the configured maximum applies only when limited is true
// and the maximum is not -1.
int SocialService::GetNumberOfMessages(bool limited) const
{
    int count = 0;
    for (int i = 0; i < mInbox.GetSize(); ++i)
    {
        count += IsShown(*mInbox.GetValueAt(i)) ? 1 : 0;
    }
    const int maximum = MaximumShown();
    if (limited && maximum != -1 && count > maximum)
    {
        count = maximum;
    }
    return count;
}

// Rebuilds the inbox from file before adding the new messages, so entries written to the file in
// the meantime are picked up. The order matters: the new messages need sender details before they
// are saved, and the update is announced last, when the inbox is in its final state.
void SocialService::OnMessagesReceived(const CVector<Morvane::CAppMessage>& messages)
{
    // The inbox is read again from its file; the messages held so far keep their ids there.
    for (int i = 0; i < mInbox.GetSize(); ++i)
    {
        mPreviousInbox.PushBack(mInbox.GetValueAt(i));
    }
    // Clear and not ClearInbox: the messages now belong to mPreviousInbox and are still needed for
    // matching ids.
    mInbox.Clear();
    LoadMessageInbox();
    for (int i = 0; i < mPreviousInbox.GetSize(); ++i)
    {
        // Entries whose id was taken over are already freed and null here, and deleting null does
        // nothing.
        delete mPreviousInbox[i];
    }
    mPreviousInbox.Clear();
    for (int i = 0; i < messages.GetSize(); ++i)
    {
        const Morvane::CAppMessage& appMessage = messages[i];
        const ESocialMessageType type = LookupSocialMessageType(appMessage.mType);
        if (type == BrantisBackend::Model::SocialMessageType_None || !IsSupported(type))
        {
            continue;
        }
        auto message = std::make_unique<SocialMessage>();
        message->mId = ++mMessageIdCounter;
        message->mSenderCoreUserId = appMessage.mFromUserId;
        message->mTime = appMessage.mTime;
        message->mType = type;
        // -1 marks a message without a custom type. ConsumeMessages looks for built-in messages
        // with exactly this value.
        message->mCustomTypeId = -1;
        if (type == BrantisBackend::Model::SocialMessageType_GameRegistered)
        {
            const BrantisBackend::Model::GameSocialMessageType* game = mGameTypes.Find(CStringId(appMessage.mType).GetId());
            message->mCustomTypeId = game != nullptr ? game->mCustomTypeId : -1;
        }
        message->mData = appMessage.mData != nullptr ? appMessage.mData : "";
        AddMessage(std::move(message));
    }
    CompleteMessages();
    SaveMessageInbox();
    Broadcast(Messages::SocialMessagesUpdated{});
}

// Handles messages that share one type and custom id. A handler that returns false keeps the whole
// group in the inbox. If it returns true, or if no handler is registered, the group is removed.
void SocialService::ProcessMessages(const CVector<SocialMessage*>& group, unsigned long requester)
{
    if (group.IsEmpty())
    {
        return;
    }
    const long long key = HandlerKey(group[0]->mType, group[0]->mCustomTypeId);
    ISocialMessageHandler* const* handler = mHandlers.Find(key);
    if (handler != nullptr && *handler != nullptr && !(*handler)->Handle(group, requester))
    {
        return;
    }
    // The ids are collected first because RemoveMessage frees the very messages that group points
    // to.
    CVector<long long> ids;
    for (int i = 0; i < group.GetSize(); ++i)
    {
        ids.PushBack(group[i]->mId);
    }
    for (int i = 0; i < ids.GetSize(); ++i)
    {
        RemoveMessage(ids[i]);
    }
}

// Game types are processed before the built-in ones, each as one group so that its handler sees
// the messages together. Ids that are not in the inbox are ignored. The file is written once,
// after every group is done.
void SocialService::ConsumeMessages(const CVector<long long>& ids, unsigned long requester)
{
    // Runs anew for each group, so it sees the inbox as the previous handlers left it and does not
    // return messages they have already used up.
    auto collect = [&](ESocialMessageType type, int customTypeId)
    {
        CVector<SocialMessage*> group;
        for (int i = 0; i < mInbox.GetSize(); ++i)
        {
            SocialMessage* message = mInbox.GetValueAt(i);
            if (message->mType == type && message->mCustomTypeId == customTypeId && Contains(ids, message->mId))
            {
                group.PushBack(message);
            }
        }
        return group;
    };
    // A handler may register further game types; the walk takes those known when it began.
    CVector<int> gameTypes;
    for (int i = 0; i < mGameTypes.GetSize(); ++i)
    {
        gameTypes.PushBack(mGameTypes.GetValueAt(i).mCustomTypeId);
    }
    for (int i = 0; i < gameTypes.GetSize(); ++i)
    {
        ProcessMessages(collect(BrantisBackend::Model::SocialMessageType_GameRegistered, gameTypes[i]), requester);
    }
    for (int type = 1; type <= 5; ++type)
    {
        ProcessMessages(collect(static_cast<ESocialMessageType>(type), -1), requester);
    }
    SaveMessageInbox();
}

// Drops messages without asking a handler, unlike ConsumeMessages, and ignores unknown ids.
void SocialService::DeleteMessages(const CVector<long long>& ids)
{
    for (int i = 0; i < ids.GetSize(); ++i)
    {
        RemoveMessage(ids[i]);
    }
    SaveMessageInbox();
}

// The friend map is keyed by app user id, while messages name their sender by core user id, so
// this has to search the values. The current user is checked separately because OnRefreshCompleted
// leaves that user out of the friends.
const BrantisBackend::Model::SocialUser* SocialService::GetFriendById(long long coreUserId) const
{
    if (mCurrentUser != nullptr && mCurrentUser->mUserId == coreUserId)
    {
        return mCurrentUser.get();
    }
    for (int i = 0; i < mFriends.GetSize(); ++i)
    {
        if (mFriends.GetValueAt(i)->mUserId == coreUserId)
        {
            return mFriends.GetValueAt(i);
        }
    }
    return nullptr;
}

// Returns friends flagged as playing; GetNonPlayingFriends returns the rest. The pointers are
// borrowed and end with the next refresh that brings friends, or when the connection state change
// clears the list.
void SocialService::GetFriends(CVector<const SocialUser*>& out) const
{
    for (int i = 0; i < mFriends.GetSize(); ++i)
    {
        if (mFriends.GetValueAt(i)->mIsPlaying)
        {
            out.PushBack(mFriends.GetValueAt(i));
        }
    }
}

void SocialService::GetNonPlayingFriends(CVector<const SocialUser*>& out) const
{
    for (int i = 0; i < mFriends.GetSize(); ++i)
    {
        if (!mFriends.GetValueAt(i)->mIsPlaying)
        {
            out.PushBack(mFriends.GetValueAt(i));
        }
    }
}

bool SocialService::IsOstrelEnabled() const
{
    return mInit.socialManager != nullptr && mInit.socialManager->IsOstrelEnabled();
}

// The first registration of a name wins: a second one returns false and changes nothing. Names are
// compared by their CStringId, the same key that LookupSocialMessageType uses for incoming
// messages.
bool SocialService::RegisterGameSocialMessageType(const BrantisBackend::Model::GameSocialMessageType& type)
{
    const unsigned long key = CStringId(Text(type.mName)).GetId();
    if (mGameTypes.Contains(key))
    {
        return false;
    }
    mGameTypes[key] = type;
    return true;
}

// One handler per pair of type and custom id. To replace one, unregister it first, since a second
// registration is refused. Built-in types need custom id -1 to match the messages that
// ConsumeMessages collects. The handler is not owned and must be unregistered before it is
// destroyed.
bool SocialService::RegisterSocialMessageHandler(ISocialMessageHandler* handler, ESocialMessageType type,
                                                 int customTypeId)
{
    const long long key = HandlerKey(type, customTypeId);
    if (mHandlers.Contains(key))
    {
        return false;
    }
    mHandlers[key] = handler;
    return true;
}

bool SocialService::UnregisterSocialMessageHandler(ESocialMessageType type, int customTypeId)
{
    return mHandlers.Remove(HandlerKey(type, customTypeId));
}

// Adding the same listener twice has no effect, so one RemoveListener is enough to end its calls.
void SocialService::AddListener(IListener* listener)
{
    for (int i = 0; i < mListeners.GetSize(); ++i)
    {
        if (mListeners[i] == listener)
        {
            return;
        }
    }
    mListeners.PushBack(listener);
}

void SocialService::RemoveListener(IListener* listener)
{
    for (int i = 0; i < mListeners.GetSize(); ++i)
    {
        if (mListeners[i] == listener)
        {
            mListeners.RemoveAt(i);
            return;
        }
    }
}

std::unique_ptr<BrantisBackend::Model::SocialUser> SocialService::CopyUser(const Morvane::CAppSocialUser& user,
                                                                           bool playing) const
{
    auto copy = std::make_unique<SocialUser>();
    copy->mAppUserId = user.mUserId;
    copy->mUserId = user.mCoreUserId;
    copy->mExternalUserId = Text(user.mExternalUserId);
    copy->mName = Text(user.mName);
    copy->mFirstName = Text(user.mFirstName);
    copy->mPictureUrl = Text(user.mPictureUrl);
    copy->mCountry = Text(user.mCountry);
    copy->mLastSignInTime = user.mLastSignInTime;
    copy->mIsPlaying = playing;
    return copy;
}

// Error 0 rebuilds the users, error 1 reports a failure, and other codes are ignored. The two
// success flags are opposites: listeners get true on success, while SocialUsersUpdated carries
// true on failure.
void SocialService::OnRefreshCompleted(const SRefreshStatus& status)
{
    Morvane::IAppSocialUserManager* manager = mInit.socialUserManager;
    if (manager == nullptr)
    {
        return;
    }
    if (status.mError == 0)
    {
        PostActivity(2);
        PostActivity(0);
        // Set before the friends are walked, because the loop compares each id with it to leave
        // the player out.
        mCurrentUser = CopyUser(manager->GetCurrentUser(), true);
        CVector<Morvane::CUserId> ids;
        manager->GetAllFriends(ids);
        // An empty list leaves the friends from the last refresh in place instead of wiping them.
        if (!ids.IsEmpty())
        {
            ClearFriends();
            for (int i = 0; i < ids.GetSize(); ++i)
            {
                if (ids[i] == mCurrentUser->mAppUserId)
                {
                    continue;
                }
                const Morvane::CAppSocialUser* user = manager->GetFriendById(ids[i]);
                if (user == nullptr)
                {
                    continue;
                }
                // A repeated id reuses its slot, so the earlier copy is freed before the new one
                // is stored.
                SocialUser*& slot = mFriends[ids[i].GetId()];
                delete slot;
                // A friend counts as playing only with a positive core user id and the app user
                // flag together.
                slot = CopyUser(*user, user->mCoreUserId > 0 && user->mIsAppUser).release();
            }
            // New friends can supply senders for messages that were hidden so far, so the inbox is
            // completed, saved and announced again.
            CompleteMessages();
            SaveMessageInbox();
            Broadcast(Messages::SocialMessagesUpdated{});
        }
        for (int i = 0; i < mListeners.GetSize(); ++i)
        {
            mListeners[i]->OnSocialUsersUpdated(true);
        }
        Broadcast(Messages::SocialUsersUpdated{false});
    }
    else if (status.mError == 1)
    {
        // After a failed refresh the manager may still know the player; the old copy is replaced
        // only if the core user id is positive.
        if (manager->GetCurrentUser().mCoreUserId > 0)
        {
            mCurrentUser = CopyUser(manager->GetCurrentUser(), true);
        }
        PostActivity(3);
        PostActivity(0);
        Broadcast(Messages::SocialUsersUpdated{true});
        for (int i = 0; i < mListeners.GetSize(); ++i)
        {
            mListeners[i]->OnSocialUsersUpdated(false);
        }
    }
}

void SocialService::OnConnectionStateChange(EVelkConnectionState state)
{
    if (state == ConnectedSocialNetwork)
    {
        ClearInbox();
        ClearFriends();
        // The inbox file first: the migration then saves it together with the older file's
        // messages before it empties the older file, so a crash in between loses none and adds no
        // copies.
        LoadMessageInbox();
        MigrateOldMessageInbox();
        CompleteMessages();
        Broadcast(Messages::SocialMessagesUpdated{});
    }
    else if (state == ConnectedOstrel)
    {
        // On this state the inbox is emptied in memory only; the file is neither written nor read.
        ClearInbox();
        ClearFriends();
        Broadcast(Messages::SocialMessagesUpdated{});
    }
}

// Only result 0 goes on. The helper is made for the network just signed in to, and the full
// refresh leads to OnRefreshCompleted, which fills the friend list.
void SocialService::OnConnectDone(SVelkConnectionResult& result)
{
    if (result.mResult != 0)
    {
        return;
    }
    if (mInit.helperFactory != nullptr && mInit.coreUserIds != nullptr)
    {
        // A flow still running on the old helper ends with it.
        if (mRequestFlowActive)
        {
            EndRequestFlow(true);
        }
        // The old helper is destroyed before the new one is created, so the two never exist side
        // by side.
        mHelper.reset();
        mHelper.reset(mInit.helperFactory->Create(result.mSignInNetwork, *mInit.coreUserIds, *this));
    }
    if (mInit.socialUserManager != nullptr)
    {
        mInit.socialUserManager->Refresh(Morvane::IAppSocialUserManager::ERefreshType_Full);
    }
}

// Starts a flow and returns at once; the requester learns the outcome from
// LifeRequestFlowFinished. A call made while a flow is running is dropped without any message to
// its requester. External ids that match no known friend are left out.
void SocialService::InviteFriends(const char* title, const char* message, const char* data,
                                  const CVector<const char*>& externalIds, unsigned long requester)
{
    if (mRequestFlowActive)
    {
        return;
    }
    mRequester = requester;
    mRequestFlowActive = true;
    mInviteTitle = CutAtCharacter(title, kInviteTitleBytes);
    mInviteMessage = CutAtCharacter(message, kInviteMessageBytes);
    mInviteData = data != nullptr ? data : "";
    mInviteTrackingType = k_TrackingTypeInviteFriend;
    mInviteRecipientIds.clear();
    mPendingInviteRecipients.Clear();
    mInviteRecipientsSent = 0;
    for (int i = 0; i < externalIds.GetSize(); ++i)
    {
        mInviteRecipientIds.emplace_back(externalIds[i] != nullptr ? externalIds[i] : "");
        const Morvane::CAppSocialUser* user =
            mInit.socialUserManager != nullptr ? mInit.socialUserManager->GetFriendByExternalId(externalIds[i]) : nullptr;
        if (user != nullptr)
        {
            mPendingInviteRecipients.PushBack(user->mUserId);
        }
    }
    // Sent before the first batch, because a failing send ends the flow at once and the requester
    // would otherwise see Finished before Started.
    SendTo(requester, Messages::LifeRequestFlowStarted{});
    if (mPendingInviteRecipients.IsEmpty())
    {
        // Nobody to invite: no batch goes out, so no completion would ever come.
        ZV_LOG_INFO(kChannel, "no known friend among the %d invited", externalIds.GetSize());
        EndRequestFlow(true);
        return;
    }
    SendNextInviteBatch();
}

// Sends the next slice of recipients. If the batch size were 10 with 25 recipients, three calls
// would cover indexes 0 to 9, 10 to 19 and 20 to 24.
void SocialService::SendNextInviteBatch()
{
    const int end = mInviteRecipientsSent + kInviteBatchSize < mPendingInviteRecipients.GetSize()
                        ? mInviteRecipientsSent + kInviteBatchSize
                        : mPendingInviteRecipients.GetSize();
    CVector<Morvane::CUserId> batch;
    for (int i = mInviteRecipientsSent; i < end; ++i)
    {
        batch.PushBack(mPendingInviteRecipients[i]);
    }
    // Advanced before sending, so that a completion arriving during the send call already finds
    // the right position and does not repeat this batch.
    mInviteRecipientsSent = end;
    Morvane::SSocialMessage message;
    message.mTitle = mInviteTitle.c_str();
    message.mMessage = mInviteMessage.c_str();
    message.mData = mInviteData.c_str();
    message.mMessageType = k_MessageTypeInviteFriend;
    message.mTrackingType = mInviteTrackingType.c_str();
    if (mHelper == nullptr || !mHelper->SendMessageToMultipleUsers(batch, message))
    {
        ZV_LOG_INFO(kChannel, "the invitation could not be sent (%s)", mHelper == nullptr ? "no helper" : "refused");
        EndRequestFlow(true);
    }
}

// Called after each batch, not only at the end: with failed false and recipients left, it sends
// the next batch and the flow stays active. A failure ends the flow at once, and the remaining
// recipients are not contacted. Without an active flow it does nothing, so a late or repeated
// callback does no harm.
void SocialService::EndRequestFlow(bool failed)
{
    if (!mRequestFlowActive)
    {
        return;
    }
    if (!failed && mInviteRecipientsSent < mPendingInviteRecipients.GetSize())
    {
        SendNextInviteBatch();
        return;
    }
    PostActivity(failed ? 3 : 2);
    PostActivity(0);
    // The requester is copied and all flow state reset before Finished is sent, so a requester
    // that answers by inviting again finds no active flow in its way.
    const unsigned long requester = mRequester;
    mRequester = 0;
    mRequestFlowActive = false;
    mInviteTitle.clear();
    mInviteMessage.clear();
    mInviteData.clear();
    mInviteTrackingType.clear();
    mInviteRecipientIds.clear();
    mInviteRecipientsSent = 0;
    mPendingInviteRecipients.Clear();
    SendTo(requester, Messages::LifeRequestFlowFinished{failed});
}

// Looks up the session and dialog afresh each time, since either may be gone by now; in that case
// there is nothing to leave.
void SocialService::StopListeningToDialog()
{
    if (mInit.connectionManager == nullptr)
    {
        return;
    }
    if (Social::ISession* session = mInit.connectionManager->GetSession())
    {
        if (Social::IDialog* dialog = session->GetDialog())
        {
            dialog->RemoveDialogListener(this);
        }
    }
}

// A completed dialog counts as a successful batch, so EndRequestFlow may go on to the next one.
void SocialService::OnDialogComplete(unsigned, const CVector<const char*>&, const CVector<CPair<const char*, const char*>>&)
{
    StopListeningToDialog();
    EndRequestFlow(false);
}

void SocialService::OnDialogCancel(unsigned)
{
    StopListeningToDialog();
    EndRequestFlow(true);
}

void SocialService::OnDialogError(unsigned, const char*)
{
    StopListeningToDialog();
    EndRequestFlow(true);
}

void SocialService::OnMessageFlowCompleted(EResult result, Social::EErrorCode)
{
    // Any result other than Sent ends the flow as failed; Sent moves it on to the next batch.
    EndRequestFlow(result != EResult_Sent);
}

// Callers post 2 after a success or 3 after a failure, and follow it with 0.
void SocialService::PostActivity(int state)
{
    Broadcast(Messages::ActivityStateChanged{state});
}

// Emits to whoever listens to this service's id, whereas SendTo addresses a single requester.
// Without a mediator both do nothing. The template bodies are in this source file, so other source
// files cannot instantiate them.
template <typename M> void SocialService::Broadcast(const M& message)
{
    if (mInit.mediator != nullptr)
    {
        mInit.mediator->EmitMessage(mServiceId, message);
    }
}

template <typename M> void SocialService::SendTo(unsigned long requester, const M& message)
{
    if (mInit.mediator != nullptr)
    {
        mInit.mediator->SendMessage(mServiceId, requester, message);
    }
}
} // namespace Orvask::Backend
