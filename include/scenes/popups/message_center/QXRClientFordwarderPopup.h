#pragma once

#include "Orvask/scenes/popups/SocialMessagesPopup/SocialMessagesPopup.h"
#include "scenes/SceneStates.h"

// The game's side of the social-messages popup ("QXMessageCenterPopup", states 29 to 33): it gives
// the popup the game's configuration when it is built, hands a received unlock on to the level
// map's lock, connects to the social network from the popup's connect button (or opens the
// no-connection popup offline), and closes the popup's own state when the popup asks to be
// unloaded.
class QXRClientFordwarderPopup : public Orvask::ISocialMessagesClientForwarder
{
public:
    static constexpr const char* kSceneName = "QXMessageCenterPopup";

    QXRClientFordwarderPopup(unsigned long entityId, Orvask::ESocialPopupType kind);

    // Writes the game's configuration into the popup's descriptor; the same values every time.
    static void SetupMessageCenter();
    // The scene state a popup of that kind was opened as; 0xFFFFFF (any) for another kind.
    static ESceneState GetStateOfKind(int kind);

protected:
    void OnClientUnlockReceived(unsigned long sender, const ClientUnlockReceived& message) override;
    void OnFBConnectButtonReleased(unsigned long sender, const FBConnectButtonReleased& message) override;
    void OnClientBoosterReceived(unsigned long sender, const ClientBoosterReceived& message) override;
    void OnUnloadSocialMessagesPopup(unsigned long sender, const UnloadSocialMessagesPopup& message) override;
};
