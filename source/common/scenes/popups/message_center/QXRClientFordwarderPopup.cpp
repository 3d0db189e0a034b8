/*
 * Fits the social messages library's popups to this game. Constructing a forwarder fills the
 * library's shared descriptor with scene files, text keys, viewports and interstitial settings, so
 * each new forwarder writes the same values again. Afterwards the object passes the popup's events
 * on: a received unlock is sent out again through the application, the connect button leads to a
 * connection request or the no-connection popup, and an unload message closes the popup whose
 * state belongs to its kind.
 */
#include "scenes/popups/message_center/QXRClientFordwarderPopup.h"

#include "Framework/Application.h"
#include "datamodel/ViewPorts.h"
#include "messagesdefinitions/BackendMessages.h"
#include "messagesdefinitions/SceneDirectorMessages.h"
#include "utils/GameUtils.h"

#include <cstdio>

namespace
{
// One row per message kind that the popup lists or sends: its box scene, and the keys of its
// description and of the request it sends.
struct SRowConfig
{
    // A null in any of the three fields leaves the matching descriptor entries as they were.
    const char* scene;
    const char* description;
    const char* request;
};

// The index is the library's row kind, so the order must follow its numbering. Row 2, for example,
// takes request_life_box.xml as its scene, has its own description, and uses send_lives_desc for
// the request. The rows that are all null set nothing.
constexpr SRowConfig kRows[Orvask::SocialMessagesPopupDescriptor::kRowKinds] = {
    {nullptr, nullptr, nullptr},
    {"give_life_box.xml", "messages_friend_sent_life", nullptr},
    {"request_life_box.xml", "messages_friend_want_life_m", "send_lives_desc"},
    {"send_collaboration_box.xml", "messages_friend_received_unlock_m", nullptr},
    {"request_collaboration_box.xml", "messages_friend_unlock_request_m", "request_collaboration_help_message"},
    {"give_booster_box.xml", "messages_friend_sent_booster_m", nullptr},
    {"invite_friends_box.xml", nullptr, "invite_friends_message"},
    {"give_life_intersticial_box.xml", nullptr, "send_lives_desc"},
    {nullptr, nullptr, nullptr},
    {"ask_for_life_box.xml", nullptr, "ask_lives_desc"},
    {"ask_for_collaboration_box.xml", nullptr, "request_collaboration_help_title"},
};

// The index is the popup kind, with the same numbering as in GetStateOfKind. Kinds 2 and 6 share
// one scene file although they map to different states, and kind 3 has no file here.
constexpr const char* kSceneFiles[Orvask::SocialMessagesPopupDescriptor::kPopupKinds] = {
    "scenes/messagecenter/messagecenter.xml",
    "scenes/messagecenter/send_lives_intersticial_popup.xml",
    "scenes/messagecenter/invite_friends_intersticial_popup.xml",
    nullptr,
    "scenes/messagecenter/ask_for_lives_popup.xml",
    "scenes/messagecenter/ask_collaboration_help_popup.xml",
    "scenes/messagecenter/invite_friends_intersticial_popup.xml",
};
} // namespace

QXRClientFordwarderPopup::QXRClientFordwarderPopup(unsigned long entityId, Orvask::ESocialPopupType kind)
    : ISocialMessagesClientForwarder(entityId, kind)
{
    SetupMessageCenter();
}

void QXRClientFordwarderPopup::SetupMessageCenter()
{
    // This is a reference to the static descriptor, not a copy, so every assignment below takes
    // effect for all users of the library's popup.
    Orvask::SocialMessagesPopupDescriptor& d = Orvask::SocialMessagesPopup::msDescriptor;
    d.popupViewport = Game::ViewPorts::kPopupViewPort;
    d.listViewport = Engine::Common::StringId("MessageCenterScrollViewport");
    for (int kind = 0; kind < Orvask::SocialMessagesPopupDescriptor::kPopupKinds; ++kind)
    {
        if (kSceneFiles[kind] != nullptr)
        {
            d.sceneFiles[kind] = kSceneFiles[kind];
        }
    }
    d.layoutFile = "scenes/messagecenter/messagecenter_layout.xml";
    d.maxRows = 200;
    for (int row = 0; row < Orvask::SocialMessagesPopupDescriptor::kRowKinds; ++row)
    {
        const SRowConfig& config = kRows[row];
        if (config.scene != nullptr)
        {
            char path[96];
            // The longest name in the table, give_life_intersticial_box.xml, gives a path of 51
            // characters, well within the buffer. A much longer name would be cut off silently by
            // snprintf.
            std::snprintf(path, sizeof(path), "scenes/messagecenter/%s", config.scene);
            d.rowSceneFiles[row] = path;
            d.rowTitleKeys[row] = "empty_text_with_parameter_m";
        }
        if (config.description != nullptr)
        {
            d.rowDescriptionKeys[row] = config.description;
        }
        if (config.request != nullptr)
        {
            // One key serves as both the title and the message of the request.
            d.requestTitleKeys[row] = config.request;
            d.requestMessageKeys[row] = config.request;
        }
    }
    d.rowLayoutFile = "scenes/messagecenter/button_layout.xml";
    d.defaultPortrait = "tex/common/default_fb_portrait.png";
    d.interstitialMinimumLevel = 5;
    d.interstitialWeights[Orvask::SocialPopup_GiveLives] = 4;
    d.interstitialWeights[Orvask::SocialPopup_InviteFriendsInterstitial] = 6;
    d.playLoadAnimation = true;
    d.connectButtonObject = Engine::Common::StringId("fb_connect_button");
    d.connectButtonEnabled = true;
}

// Translates the library's popup kind into the scene director's state, which is what closing a
// popup needs. Kinds 1 to 3 share the interstitial state. A number outside 0 to 6 gives 0xFFFFFF
// instead of one of the listed states.
ESceneState QXRClientFordwarderPopup::GetStateOfKind(int kind)
{
    switch (kind)
    {
    case 0: return SCENE_LAUNCH_POPUP_MESSAGE_CENTER;
    case 1:
    case 2:
    case 3: return SCENE_LAUNCH_POPUP_INTERSTICIAL;
    case 4: return SCENE_LAUNCH_POPUP_ASK_FOR_LIVES;
    case 5: return SCENE_LAUNCH_POPUP_ASK_FOR_UNLOCK;
    case 6: return SCENE_LAUNCH_POPUP_INVITE_FRIENDS;
    default: return ESceneState(0xFFFFFF);
    }
}

void QXRClientFordwarderPopup::OnClientUnlockReceived(unsigned long, const ClientUnlockReceived& message)
{
    // For the level map's collaboration lock.
    Engine::Framework::ApplicationUtils::EmitMessage(GetId(), message);
}

void QXRClientFordwarderPopup::OnFBConnectButtonReleased(unsigned long, const FBConnectButtonReleased&)
{
    // When the owner is gone, an empty message manager stands in and fails the next test. Clearing
    // the list is then skipped, but the connection step below still runs.
    Engine::Framework::IMessageManager popup = mOwner.IsAlive() ? mOwner.GetMessageManager()
                                                                : Engine::Framework::IMessageManager();
    if (popup.IsAlive())
    {
        // The list is cleared before the connection is requested, so the messages shown so far do
        // not stay on screen while the player connects.
        popup.EmitMessage(GetId(), Orvask::Messages::SocialMessagesPopupMessages::ClearMessageList{});
    }
    if (GameUtils::HasInternetConection())
    {
        Engine::Framework::ApplicationUtils::EmitMessage(GetId(), Game::Messages::Backend::ConnectToSocialNetwork{});
        return;
    }
    Engine::Framework::ApplicationUtils::EmitMessage(
        GetId(), Game::Messages::SceneDirector::OpenPopup{SCENE_LAUNCH_POPUP_CONNECTION_NOT_AVAILABLE, {}, false});
}

void QXRClientFordwarderPopup::OnClientBoosterReceived(unsigned long, const ClientBoosterReceived&)
{
    // Booster gifts are not enabled in the game's inbox.
}

void QXRClientFordwarderPopup::OnUnloadSocialMessagesPopup(unsigned long, const UnloadSocialMessagesPopup&)
{
    // The popup is chosen by the state of its kind, not by its position, so it need not be the
    // newest one.
    GameUtils::CloseSpecificPopup(mOwner, GetStateOfKind(static_cast<int>(GetPopupType())));
}
