#pragma once

// The game's popups of this package, each put into its row of the scene registry before the scene
// director registers the rows: "YesNoPopup", "WaitingStorePopup", "PuchaseFailSuccessPopup" and
// "NewVersionAvailabilityPopup", "RateTheAppPopup", "UnlockedBooster"
// "SalesCampaignPopup", "RefillLifesPopup", "QXMessageCenterPopup" (the shared social-messages
// popup with the game's forwarder), "StartLevelPopup", the level banner "Swipe", the end-level
// popup "EndLevelPopup" and the bonus mode "BonusModeScene"; "ConnectingFacebookPopup",
// "ConnNotAvailable", "DisconnectConfirmPopup", "IncentivateUserPopup", "DailyBonusPopup",
// "CrossPromoPopup" and "ComingSoonPopup".
namespace Popups
{
// False when a row is missing.
bool Register();
} // namespace Popups
