#pragma once

// The logic of a scene that shows the account screens: it opens the views when it initialises,
// steps them every frame, forwards touches, the back key and screen changes, and closes its scene
// when they close (after "OnUnload" on "screen" when the scene has a render component).

#include "Framework/Messages/ComponentRenderMessages.h"
#include "Framework/Messages/InputMessages.h"
#include "Framework/Messages/SystemMessages.h"
#include "Logic/ComponentLogic.h"
#include "Orvask/Backend/Messages/BackendMessages.h"
#include "morvane/OstrelViewsFunnelTracking.h"

namespace Orvask::OstrelViews
{
class OstrelViewsWrapper;

class OstrelViewSceneLogic : public Engine::Framework::ComponentLogic
{
public:
    static const Engine::Common::StringId kScreen;   // "screen"
    static const Engine::Common::StringId kOnLoad;   // "OnLoad"
    static const Engine::Common::StringId kOnUnload; // "OnUnload"
    // The key the account screens' menus take as back.
    static constexpr int kBackKey = 0xFF01;

    OstrelViewSceneLogic(unsigned long scopeId, bool hasRenderComponent,
                         Morvane::OstrelViewsFunnelDialogueOpenedFrom openedFrom);

    bool HasRenderComponent() const { return mHasRenderComponent; }
    Morvane::OstrelViewsFunnelDialogueOpenedFrom GetOpenedFrom() const { return mOpenedFrom; }
    bool IsClosing() const { return mClosing; }

protected:
    void DoInitialise() override;
    void DoUpdate(float frameTime) override;
    void DoRegisterMessageHandlers() override;
    // Queues the own scene for unloading.
    virtual void DoOnClose();

private:
    void Close();
    void OnTouch(unsigned long sender, const Engine::Framework::Messages::Touch& message);
    void OnAnimationFinished(unsigned long sender,
                             const Engine::Framework::Messages::RenderAnimationFinishedMessage& message);
    void OnBackButton(unsigned long sender, const Engine::Framework::Messages::BackButtonPressed& message);
    void OnScreenSize(unsigned long sender, const Engine::Framework::Messages::SystemScreenSizeChange& message);
    void OnCollaborationUnlocked(unsigned long sender, const Backend::Messages::CollaborationUnlocked& message);

    OstrelViewsWrapper* mWrapper = nullptr;
    bool mHasRenderComponent;
    Morvane::OstrelViewsFunnelDialogueOpenedFrom mOpenedFrom;
    bool mClosing = false;
};
} // namespace Orvask::OstrelViews
