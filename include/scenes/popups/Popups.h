#pragma once

// The game's popups of this package, each put into its row of the scene registry before the scene
// director registers the rows: "YesNoPopup", "WaitingStorePopup", "PuchaseFailSuccessPopup" and
// "NewVersionAvailabilityPopup", "RateTheAppPopup", "UnlockedBooster"
// "SalesCampaignPopup" and "RefillLifesPopup".
namespace Popups
{
// False when a row is missing.
bool Register();
} // namespace Popups
