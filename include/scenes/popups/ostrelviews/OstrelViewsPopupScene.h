#pragma once

// The popups that lead into the account screens. The account-views popup (state 59,
// "OstrelViewsPopup") hosts the screens while it is open: a plain scene whose logic shows the
// views, steps them and closes the popup when they close. The change-username popup (state 60,
// "OstrelViewsChangeUsernamePopup") shows the player's name and offers the account screens.

#include "Orvask/scenes/ostrel/PureZelvaneScene.h"
#include "morvane/OstrelViewsFunnelTracking.h"
#include "scenes/popups/framework/PopupScene.h"

class OstrelViewsPopupScene
{
public:
    static constexpr const char* kSceneName = "OstrelViewsPopup";

    // The one way the game opens the account-views popup (nothing while the account system is off).
    static void OpenOstrelViewsPopup(Morvane::OstrelViewsFunnelDialogueOpenedFrom from, bool throughMap);

    // Parameter 0 where it was opened from; on a tablet 1 to 3 the veil's scene, layout and viewport.
    static Engine::Framework::IScene Create(unsigned long scopeId, unsigned long sceneId, unsigned int behaviour,
                                            const Engine::Common::GenericParameters& parameters);
};

class OstrelViewsChangeUsernamePopupScene : public Popups::PopupScene
{
public:
    static constexpr const char* kSceneName = "OstrelViewsChangeUsernamePopup";
    static constexpr const char* kSceneFile = "scenes/popups/ostrel_change_username.xml";
    static constexpr const char* kLayoutFile = "scenes/popups/ostrel_change_username_layout.xml";

    OstrelViewsChangeUsernamePopupScene(unsigned long scopeId, unsigned long sceneId, unsigned int behaviour,
                                        const Engine::Common::GenericParameters& parameters);

    static Engine::Framework::IScene Create(unsigned long scopeId, unsigned long sceneId, unsigned int behaviour,
                                            const Engine::Common::GenericParameters& parameters)
    {
        return Make<OstrelViewsChangeUsernamePopupScene>(scopeId, sceneId, behaviour, parameters);
    }

protected:
    Engine::Framework::IComponentLogic CreateComponentLogic() override;
};
