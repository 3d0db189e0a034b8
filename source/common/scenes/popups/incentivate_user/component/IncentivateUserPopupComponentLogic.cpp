/*
 * Runs a popup with a reward text, a close button and a social button. The social button closes
 * the popup and then either asks for a social network connection or opens the no-connection popup.
 * The close and back buttons only start the closing, which OnDisappeared completes.
 */
#include "scenes/popups/incentivate_user/component/IncentivateUserPopupComponentLogic.h"

#include "core/Log.h"
#include "messagesdefinitions/BackendMessages.h"
#include "messagesdefinitions/SceneDirectorMessages.h"
#include "utils/GameUtils.h"

#include <cstdio>

namespace
{
Popups::SPopupLook Look()
{
    Popups::SPopupLook look;
    look.fast = true;
    return look;
}
} // namespace

IncentivateUserPopupComponentLogic::IncentivateUserPopupComponentLogic(unsigned long scopeId)
    : PopupComponentLogic(scopeId, SCENE_LAUNCH_POPUP_INCENTIVATE_USER, Look())
{
}

void IncentivateUserPopupComponentLogic::OnInitialise()
{
    mClose = MakeButton("close_btn", 0.0f);
    mSocial = MakeButton("btn_facebook_layout", 0.0f);
    char reward[16];
    std::snprintf(reward, sizeof(reward), "%d", kReward);
    GameUtils::LocalizeText1(mOwner, kRewardKey, kRewardKey, reward);
}

void IncentivateUserPopupComponentLogic::OnButtonReleased(unsigned long buttonId)
{
    if (Is(mClose, buttonId))
    {
        StartClosing();
        return;
    }
    // A social press during the closing is dropped, so it cannot send a second connection request
    // for a popup that is already leaving.
    if (!Is(mSocial, buttonId) || IsClosing())
    {
        return;
    }
    CloseOwnPopup(); // after this the popup takes no further release
    if (GameUtils::HasInternetConection())
    {
        ZV_LOG_INFO("Popup", "incentive popup: connecting to the social network");
        EmitApp(Game::Messages::Backend::ConnectToSocialNetwork{});
    }
    else
    {
        EmitApp(Game::Messages::SceneDirector::OpenPopup{SCENE_LAUNCH_POPUP_CONNECTION_NOT_AVAILABLE, {}, false});
    }
}

void IncentivateUserPopupComponentLogic::OnBackButton()
{
    StartClosing();
}

void IncentivateUserPopupComponentLogic::OnDisappeared()
{
    // The call takes a count, not a state, so this popup has to be the newest one when its closing
    // ends.
    CloseNewestPopups(1);
}
