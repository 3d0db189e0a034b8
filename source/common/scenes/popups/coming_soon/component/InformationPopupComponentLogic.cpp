#include "scenes/popups/coming_soon/component/InformationPopupComponentLogic.h"

namespace
{
Popups::SPopupLook Look()
{
    Popups::SPopupLook look;
    look.root = "popupBase";
    look.appear = "OnLoad";
    look.disappear = "OnUnload";
    return look;
}
} // namespace

InformationPopupComponentLogic::InformationPopupComponentLogic(unsigned long scopeId)
    : PopupComponentLogic(scopeId, SCENE_LAUNCH_POPUP_COMING_SOON, Look())
{
}

void InformationPopupComponentLogic::OnInitialise()
{
    mClose = MakeButton("close_btn", 0.0f);
    mAccept = MakeButton("accept_btn", 0.0f);
}

void InformationPopupComponentLogic::OnButtonReleased(unsigned long buttonId)
{
    if (Is(mClose, buttonId) || Is(mAccept, buttonId))
    {
        StartClosing();
    }
}

void InformationPopupComponentLogic::OnBackButton()
{
    StartClosing();
}

void InformationPopupComponentLogic::OnDisappeared()
{
    CloseNewestPopups(1);
}
