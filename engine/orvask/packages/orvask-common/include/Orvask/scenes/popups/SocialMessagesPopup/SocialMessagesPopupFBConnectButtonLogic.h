#pragma once

#include "Common/String.h"
#include "Framework/IEntity.h"
#include "Logic/ComponentLogic.h"
#include "Orvask/Backend/Messages/BackendMessages.h"
#include "Orvask/Messages/OrvaskMessages.h"

// The social network's connect button of the social-messages popup: shown and pressable while the
// network is not connected; its release asks the forwarder to connect, and a connection clears the
// list and hides it.
class SocialMessagesPopupFBConnectButtonLogic : public Engine::Framework::ComponentLogic
{
public:
    SocialMessagesPopupFBConnectButtonLogic(unsigned long scopeId, const Engine::Common::StringId& object,
                                            bool enabled);

    const Engine::Framework::IEntity& GetButton() const { return mButton; }

protected:
    void DoInitialise() override;
    void DoRegisterMessageHandlers() override;

private:
    void OnReleased(unsigned long sender, const GenericButtonReleased& message);
    void OnConnectionStateChanged(unsigned long sender,
                                  const Orvask::Backend::Messages::ConnectionStateChanged& message);
    void Show(bool visible);

    Engine::Common::StringId mObject;
    bool mEnabled;
    Engine::Framework::IEntity mButton;
};
