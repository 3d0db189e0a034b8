#pragma once

#include "Framework/RenderObjectFinder.h"
#include "BrantisBackend/Model/SocialMessage.h"
#include "BrantisBackend/Model/SocialUser.h"
#include "Orvask/AvatarMessages.h"
#include "core/CString.h"
#include "core/CVector.h"
#include "core/CVector2f.h"
#include "core/CVector3f.h"

#include <vector>

// The messages of the shared UI layer. Plain values: a copy owns everything it holds.

// The messages of the generic button handler (GenericButtonHandler's one instance): the id is the
// button entity's, the sender the handler component's.
struct GenericButtonPressed
{
    unsigned long buttonId = 0;
};
struct GenericButtonReleased
{
    unsigned long buttonId = 0;
};
struct GenericButtonCanceled
{
    unsigned long buttonId = 0;
};

namespace Orvask
{
// The kind of one row of the social-messages popup. 0 to 5 equal the backend's inbox message
// types; a row above 10 is never built.
enum ESocialMessageType : int
{
    SocialMessage_GameRegistered = 0,
    SocialMessage_GiveLife = 1,
    SocialMessage_RequestLife = 2,
    SocialMessage_SendCollaboration = 3,
    SocialMessage_RequestCollaboration = 4,
    SocialMessage_GiveBooster = 5,
    SocialMessage_InviteFriend = 6,
    SocialMessage_SendLifeToFriend = 7,
    SocialMessage_Unused = 8,
    SocialMessage_AskFriendForLife = 9,
    SocialMessage_AskFriendForUnlock = 10,
    SocialMessage_None = 0xFFFFFF,
};

// One row of the social-messages list: an inbox message or a friend.
struct MessageCenterData
{
    MessageCenterData() = default;
    // From an inbox message: the sender's ids and first name, the message's id and data text.
    MessageCenterData(const BrantisBackend::Model::SocialMessage* message, ESocialMessageType kind);
    // From a friend: the row id is the row's index in the list; the name falls back to the first
    // name when empty.
    MessageCenterData(const BrantisBackend::Model::SocialUser* user, int index, ESocialMessageType kind);

    long long coreUserId = 0;
    long long rowId = 0;
    Morvane::CUserId userId;
    CString name;
    CString payload;
    CString externalId;
    ESocialMessageType kind = SocialMessage_None;
};

// A walk of the avatar ended (or an instant one was made); on the application's manager.
struct AvatarAnimationFinishedMessage
{
};
} // namespace Orvask

namespace Orvask::Messages
{
// Sent by the button handlers on the engine's button events; the id is the button entity's.
struct ButtonPressedMessage
{
    unsigned long buttonId = 0;
};
struct ButtonReleasedMessage
{
    unsigned long buttonId = 0;
};
struct ButtonPressCanceledMessage
{
    unsigned long buttonId = 0;
};

// Walks the avatar through the points (world x and y), or puts it on the last one at once.
struct MoveAvatar
{
    std::vector<Math::CVector2f> path;
    bool instant = false;
};

struct ResetAvatar
{
    int userId = 0; // whose picture the avatar shows
};

// Jumps a map scroller to a point (world x and y; z is not read).
struct SetScrollFocusMessage
{
    Math::CVector3f point;
};

struct HideMessageCenterPopup
{
    int value1 = 0; // not read
    int value2 = 0;
};

struct SpinnerInitialize
{
    bool showBackground = false;   // the spinner's "background" object
    bool showConnectivity = false; // its "connectivity" object
    float scale = 1.0f;            // uniform scale of its "MainScene" object
    float rotationSpeed = 0.0f;    // added to the rotation per second
};

struct SpinnerSpin
{
    int value = 0; // not read
};

struct SpinnerStop
{
};

struct UpdateFPS
{
    int framesPerSecond = 0; // of the last frame; 0 when it took no time
};
} // namespace Orvask::Messages

// Exchanged inside the social-messages popup (its logic, render, scroller and feeders) and its
// forwarder popup.
namespace Orvask::Messages::SocialMessagesPopupMessages
{
struct MessageCenterDataList
{
    std::vector<Orvask::MessageCenterData> list; // in display order
};

struct MessageSelected
{
    long long rowId = 0;
    bool selected = false;
};

struct SetMessageAccepted
{
    long long rowId = 0;
    bool accepted = false;
};

struct SelectAll
{
    bool select = false;
};

struct ScrollViewportSizeUpdated
{
    float height = 0.0f; // of the whole list, in world units of the list viewport
};

struct ScrollDone
{
    float position = 0.0f; // the camera's new position along the list
};

// The handles' reports of one consumed group: the senders' core user ids and the inbox message
// ids run parallel; the sending handles add the entity that asked for the consume.
struct ReceiveBoosterHandle
{
    CVector<long long> messageIds;
};

struct ReceiveLifeHandle
{
    CVector<long long> senders;
    CVector<long long> messageIds;
};

struct ReceiveCollaborationHandle
{
    CVector<long long> senders;
    CVector<long long> messageIds;
};

struct SendLifeHandle
{
    CVector<long long> senders;
    CVector<long long> messageIds;
    unsigned long requester = 0;
};

struct SendCollaborationHandle
{
    CVector<long long> senders;
    CVector<long long> messageIds;
    unsigned long requester = 0;
};

struct ClientBoosterReceived
{
    int count = 0; // booster messages accepted
};

struct ClientUnlockReceived
{
    bool lockComplete = false; // every unfilled slot of the lock was filled
};

struct ClearMessageList
{
};
struct ClientLivesReceived
{
};
struct ClientLivesSent
{
};
struct ClientUnlockSent
{
};
struct ConsumeAcceptedMessages
{
};
struct FBConnectButtonReleased
{
};
struct UnableToConsumeSomeMessages
{
};
struct UnableToSendRequests
{
};
struct UnloadSocialMessagesPopup
{
};
} // namespace Orvask::Messages::SocialMessagesPopupMessages

namespace PreOrvask
{
// Two taps close in time and place on the entity's double-tap detector.
struct DoubleTap
{
    unsigned long entityId = 0;
    float x = 0.0f; // screen position of the second tap
    float y = 0.0f;
};
} // namespace PreOrvask
