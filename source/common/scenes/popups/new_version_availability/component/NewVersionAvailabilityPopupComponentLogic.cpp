/*
 * Tells the player about a new version and opens the store page when the button is pressed.
 * Nothing here starts a closing, so a player who comes back from the store finds the popup still
 * open.
 */
#include "scenes/popups/new_version_availability/component/NewVersionAvailabilityPopupComponentLogic.h"

#include "core/CUrlLauncher.h"
#include "core/Log.h"
#include "utils/RateAppManager.h"

namespace
{
Popups::SPopupLook Look()
{
    Popups::SPopupLook look;
    look.root = "connection_popup";
    look.disappear = nullptr;
    return look;
}
} // namespace

NewVersionAvailabilityPopupComponentLogic::NewVersionAvailabilityPopupComponentLogic(unsigned long scopeId)
    : PopupComponentLogic(scopeId, SCENE_LAUNCH_POPUP_NEW_VERSION_AVAILABILITY, Look())
{
}

void NewVersionAvailabilityPopupComponentLogic::OnInitialise()
{
    // The button is not kept in a member. It is the only one made here, so OnButtonReleased
    // ignores the id and takes each release as a press on it.
    MakeButton("btn_ok", 0.0f);
}

void NewVersionAvailabilityPopupComponentLogic::OnAppear()
{
    Localize("text_title", "new_version_available_title_m");
    Localize("text_description", "download_latest_version_description");
}

void NewVersionAvailabilityPopupComponentLogic::OnButtonReleased(unsigned long)
{
    const char* page = RateAppManager::GetStorePageUrl();
    ZV_LOG_INFO("Popup", "new version: opening the store page");
    CUrlLauncher::OpenUrl(page);
}
