#pragma once

// A popup of any state for the tests to put below the popups under test (the gold shop's state 36
// where the shop is not built): the purchase result's scene, whose button sits where the popups'
// own buttons sit, on the top popups' viewport, with the frame's lifecycle; it counts its button's
// releases and closes itself on the back key.

#include "scenes/popups/framework/PopupComponentLogic.h"
#include "scenes/popups/framework/PopupScene.h"
#include "datamodel/ViewPorts.h"

#include <utility>

namespace PopupTest
{
class CStandInLogic : public Popups::PopupComponentLogic
{
public:
    CStandInLogic(unsigned long scopeId, ESceneState state, const char* disappear)
        : PopupComponentLogic(scopeId, state, Look(disappear))
    {
    }
    CStandInLogic(unsigned long scopeId, ESceneState state, Popups::SPopupLook look)
        : PopupComponentLogic(scopeId, state, std::move(look))
    {
    }
    int releases = 0;
    Engine::Framework::IEntity button;

protected:
    static Popups::SPopupLook Look(const char* disappear)
    {
        Popups::SPopupLook look;
        look.root = "popup_layout";
        look.disappear = disappear;
        look.fast = true;
        return look;
    }
    void OnInitialise() override { button = MakeButton("try_again_btn", 0.0f); }
    void OnButtonReleased(unsigned long id) override { releases += Is(button, id) ? 1 : 0; }
    void OnBackButton() override { StartClosing(); }
    void OnDisappeared() override { CloseOwnPopup(); }
};

// The stand-in's scene; Disappear names the clip its closing waits for.
template <ESceneState State, const char* const* Disappear> class CStandInScene : public Popups::PopupScene
{
public:
    CStandInScene(unsigned long scope, unsigned long id, unsigned int behaviour, const Engine::Common::GenericParameters&)
        : PopupScene(scope, id, behaviour,
                     Popups::SPopupFiles{"scenes/popups/game_store/purchasefailsucces_popup.xml",
                                         "scenes/popups/game_store/purchasefailsucces_popup_layout.xml",
                                         Game::ViewPorts::kTopPopupsViewport})
    {
    }
    static Engine::Framework::IScene Create(unsigned long scope, unsigned long id, unsigned int behaviour,
                                            const Engine::Common::GenericParameters& parameters)
    {
        return Make<CStandInScene>(scope, id, behaviour, parameters);
    }

protected:
    Engine::Framework::IComponentLogic CreateComponentLogic() override
    {
        return Engine::Framework::IComponentLogic::Create<CStandInLogic>(GetScopeId(), State, *Disappear);
    }
};

inline constexpr const char* kOnDisappear = "OnDisappear";
using CGoldShopStandIn = CStandInScene<SCENE_LAUNCH_POPUP_GOLD_SHOP, &kOnDisappear>;
} // namespace PopupTest
