#pragma once

#include "Common/GenericParameter.h"
#include "Common/String.h"
#include "Logic/ComponentLogic.h"
#include "Orvask/Messages/OrvaskMessages.h"
#include "Orvask/SocialPopupType.h"
#include "SceneGraph/Scene.h"
#include "core/CString.h"

#include <memory>

namespace Orvask::Backend
{
class ISocialService;
class ITrackingServiceProxy;
} // namespace Orvask::Backend

namespace Orvask
{
// The static configuration of every social-messages popup. The game's forwarder fills it when it is
// constructed, that is each time a popup is built and before the popup's other components read it.
struct SocialMessagesPopupDescriptor
{
    static constexpr int kPopupKinds = 7; // indexed by ESocialPopupType
    static constexpr int kRowKinds = 11;  // indexed by ESocialMessageType

    Engine::Common::StringId popupViewport;
    Engine::Common::StringId listViewport; // where the rows are drawn and scrolled
    CString sceneFiles[kPopupKinds];
    CString layoutFile;
    int maxRows = 0; // friends listed by the friend feeders
    CString rowSceneFiles[kRowKinds];
    CString rowLayoutFile;
    CString rowTitleKeys[kRowKinds];
    CString rowDescriptionKeys[kRowKinds];
    CString requestTitleKeys[kRowKinds];
    CString requestMessageKeys[kRowKinds];
    CString defaultPortrait; // the rows' "avatar" until the friend's picture arrives
    int interstitialMinimumLevel = 0;
    int interstitialWeights[kPopupKinds] = {1, 1, 1, 1, 1, 1, 1};
    bool playLoadAnimation = false; // "OnLoad" when the first list arrives
    Engine::Common::StringId connectButtonObject;
    bool connectButtonEnabled = false;
};

// Whether the kind has its row of the descriptor's popup tables (0 to 6), and its feeder (not 3).
inline bool IsBuildablePopupKind(int kind)
{
    return kind >= 0 && kind < SocialMessagesPopupDescriptor::kPopupKinds && kind != 3;
}

// The GUI id the popup kind is tracked under; 1 (nothing tracked) for a kind without a feeder.
int SocialPopupGuiId(int kind);

// The popup scene for everything the player exchanges with friends: the message centre, the two
// interstitials of the level map and the three request dialogs, one kind each (ESocialPopupType).
// Its loading, showing and unloading are the base scene's; Create adds the components.
class SocialMessagesPopup : public Engine::Framework::Scene
{
public:
    SocialMessagesPopup(unsigned long scopeId, unsigned long sceneId, unsigned int behaviour);

    // The scene factory: parameter 0 is the kind (int or ESocialPopupType; none without it),
    // parameter 1 whether the rows start ticked (true without it). The game's forwarder is added
    // first, then the popup's own components.
    template <typename Forwarder>
    static Engine::Framework::IScene Create(unsigned long scopeId, unsigned long sceneId,
                                            unsigned int behaviour,
                                            const Engine::Common::GenericParameters& params)
    {
        const ESocialPopupType kind = ReadKind(params);
        const bool ticked = ReadTicked(params);
        auto* popup = new (std::nothrow) SocialMessagesPopup(scopeId, sceneId, behaviour);
        if (popup == nullptr)
        {
            return Engine::Framework::IScene();
        }
        Engine::Framework::IScene scene(popup);
        Engine::Framework::IComponent forwarder =
            Engine::Framework::IComponentLogic::Create<Forwarder>(scopeId, kind);
        if (forwarder.IsAlive())
        {
            popup->AddComponent(forwarder);
        }
        popup->CreateComponents(kind, ticked);
        return scene;
    }

    // Adds render, audio, logic, connect button, scroller and the feeder of the kind. A kind without
    // a feeder (3, or none of 0 to 6) gets only a closer that asks to be unloaded on its first
    // update: nothing reads the kind tables for it and no GUI is tracked.
    void CreateComponents(ESocialPopupType kind, bool rowsStartTicked);

    // Whether the message centre has something to show: inbox messages from known friends while
    // the social network is reachable.
    static bool HasMessages();
    // Whether the level map may show an interstitial now.
    static bool CanShowInterstitial();
    // Kind 1 or 2 drawn by the descriptor's weights and moved to the other when nobody fits;
    // SocialPopup_None without friends or a social service.
    static ESocialPopupType GetRandomInterstitialType();

    static SocialMessagesPopupDescriptor msDescriptor;
    // A service of a test's own; otherwise the facade's is asked each time it is needed.
    static Backend::ISocialService* msSocialService;

    static ESocialPopupType ReadKind(const Engine::Common::GenericParameters& params);
    static bool ReadTicked(const Engine::Common::GenericParameters& params);

private:
    static Backend::ISocialService* SocialService();

    Backend::ITrackingServiceProxy* mTracking = nullptr;
};

// The game's side of the popup: a logic component on the popup entity that hears the popup's
// client messages. OnClientBoosterReceived and OnUnloadSocialMessagesPopup are the game's to
// write; the latter must close the popup.
class ISocialMessagesClientForwarder : public Engine::Framework::ComponentLogic
{
public:
    ISocialMessagesClientForwarder(unsigned long entityId, ESocialPopupType kind);

    ESocialPopupType GetPopupType() const { return mPopupType; }

protected:
    void DoRegisterMessageHandlers() override;

    using ClientLivesSent = Messages::SocialMessagesPopupMessages::ClientLivesSent;
    using ClientLivesReceived = Messages::SocialMessagesPopupMessages::ClientLivesReceived;
    using ClientUnlockSent = Messages::SocialMessagesPopupMessages::ClientUnlockSent;
    using ClientUnlockReceived = Messages::SocialMessagesPopupMessages::ClientUnlockReceived;
    using FBConnectButtonReleased = Messages::SocialMessagesPopupMessages::FBConnectButtonReleased;
    using ClientBoosterReceived = Messages::SocialMessagesPopupMessages::ClientBoosterReceived;
    using UnloadSocialMessagesPopup = Messages::SocialMessagesPopupMessages::UnloadSocialMessagesPopup;
    using UnableToConsumeSomeMessages = Messages::SocialMessagesPopupMessages::UnableToConsumeSomeMessages;
    using UnableToSendRequests = Messages::SocialMessagesPopupMessages::UnableToSendRequests;

    virtual void OnClientLivesSent(unsigned long, const ClientLivesSent&) {}
    virtual void OnClientLivesReceived(unsigned long, const ClientLivesReceived&) {}
    virtual void OnClientUnlockSent(unsigned long, const ClientUnlockSent&) {}
    virtual void OnClientUnlockReceived(unsigned long, const ClientUnlockReceived&) {}
    virtual void OnFBConnectButtonReleased(unsigned long, const FBConnectButtonReleased&) {}
    virtual void OnClientBoosterReceived(unsigned long sender, const ClientBoosterReceived& message) = 0;
    virtual void OnUnloadSocialMessagesPopup(unsigned long sender,
                                             const UnloadSocialMessagesPopup& message) = 0;
    virtual void OnUnableToConsumeSomeMessages(unsigned long, const UnableToConsumeSomeMessages&) {}
    virtual void OnUnableToSendRequests(unsigned long, const UnableToSendRequests&) {}

private:
    ESocialPopupType mPopupType;
};

// Stands in for the feeder of a kind that has none: on its first update it asks the forwarder to
// unload the popup, so a popup that will never get a list does not stay hidden in the popup
// queue.
class SocialMessagesPopupCloser : public Engine::Framework::ComponentLogic
{
public:
    explicit SocialMessagesPopupCloser(unsigned long scopeId) : ComponentLogic(scopeId, false) {}

protected:
    void DoUpdate(float delta) override;

private:
    bool mAsked = false;
};
} // namespace Orvask
