/*
 * Tells the scene registry which creation function belongs to which popup name. Register goes
 * through the popups one after another and folds the results into a single boolean. Only names and
 * function addresses are handed over, so no popup is built here; that happens when one of the
 * functions is called.
 */
#include "scenes/popups/Popups.h"

#include "scenes/director/SceneRegistry.h"
#include "scenes/popups/bonus_mode/BonusModeScene.h"
#include "scenes/popups/endlevelpopup/EndLevelPopupScene.h"
#include "scenes/popups/lose_popup/LoosePopupScene.h"
#include "scenes/popups/message_center/QXRClientFordwarderPopup.h"
#include "scenes/popups/new_version_availability/NewVersionAvailabilityPopupScene.h"
#include "scenes/popups/ostrelviews/OstrelViewsPopupScene.h"
#include "scenes/popups/purchasefailsucces/PurchaseFailSuccessPopupScene.h"
#include "scenes/popups/rate_the_app/RateTheAppPopupScene.h"
#include "scenes/popups/refill_lifes/RefillLifesPopupScene.h"
#include "scenes/popups/sales_campaign/SalesCampaignPopupScene.h"
#include "scenes/popups/startlevel/StartLevelPopupScene.h"
#include "scenes/popups/swipe/SwipeScene.h"
#include "scenes/popups/unlocked_booster/UnlockedBoosterPopupScene.h"
#include "scenes/popups/wait_store_popup/WaitStorePopupScene.h"
#include "scenes/popups/win_popup/WinPopupScene.h"
#include "scenes/popups/yes_no_popup/YesNoPopupScene.h"
// the shop's popups
#include "scenes/popups/buy_booster/BuyBoosterPopupScene.h"
#include "scenes/popups/collaboration/CollaborationPopupScene.h"
#include "scenes/popups/gold_shop/GoldShopPopupScene.h"
// The social-connection, daily-bonus, cross-promotion and coming-soon popups.
#include "scenes/popups/coming_soon/ComingSoonPopupScene.h"
#include "scenes/popups/conn_not_available/ConnNotAvailablePopup.h"
#include "scenes/popups/connecting/ConnectingPopupScene.h"
#include "scenes/popups/cross_promo/CrossPromoPopupScene.h"
#include "scenes/popups/daily_bonus/DailyBonusPopupScene.h"
#include "scenes/popups/disconnect_confirm/DisconnectConfirmPopupScene.h"
#include "scenes/popups/incentivate_user/IncentivateUserPopupScene.h"

namespace Popups
{
// Makes every registration even after one has failed, and returns true only if all of them
// succeeded. A new popup needs its header included above and one more statement of the same form
// here.
bool Register()
{
    // The first result seeds the flag, and each later statement can only keep it or turn it false.
    bool all = SceneRegistry::SetCreationFunction(YesNoPopupScene::kSceneName, &YesNoPopupScene::Create);
    // The call stands to the left of && on purpose. With the flag first, short-circuiting would
    // skip every registration after the first failure. As written, if the second call returns
    // false, the flag stays false to the end, yet the third and all later popups are still
    // registered.
    all = SceneRegistry::SetCreationFunction(WaitStorePopupScene::kSceneName, &WaitStorePopupScene::Create) && all;
    all = SceneRegistry::SetCreationFunction(PurchaseFailSuccessPopupScene::kSceneName,
                                             &PurchaseFailSuccessPopupScene::Create) &&
          all;
    all = SceneRegistry::SetCreationFunction(NewVersionAvailabilityPopupScene::kSceneName,
                                             &NewVersionAvailabilityPopupScene::Create) &&
          all;
    all = SceneRegistry::SetCreationFunction(RateTheAppPopupScene::kSceneName, &RateTheAppPopupScene::Create) && all;
    all = SceneRegistry::SetCreationFunction(UnlockedBoosterPopupScene::kSceneName, &UnlockedBoosterPopupScene::Create) &&
          all;
    all = SceneRegistry::SetCreationFunction(SalesCampaignPopupScene::kSceneName, &SalesCampaignPopupScene::Create) &&
          all;
    all = SceneRegistry::SetCreationFunction(RefillLifesPopupScene::kSceneName, &RefillLifesPopupScene::Create) && all;
    // The creation function here is a template of Orvask::SocialMessagesPopup, given this popup's
    // class as its argument, so the name and the function come from different classes. The other
    // popups registered here supply both themselves.
    all = SceneRegistry::SetCreationFunction(QXRClientFordwarderPopup::kSceneName,
                                             &Orvask::SocialMessagesPopup::Create<QXRClientFordwarderPopup>) &&
          all;
    all = SceneRegistry::SetCreationFunction(OstrelViewsPopupScene::kSceneName, &OstrelViewsPopupScene::Create) && all;
    // This popup has a name and a creation function separate from those of OstrelViewsPopupScene,
    // so the registration above does not cover it.
    all = SceneRegistry::SetCreationFunction(OstrelViewsChangeUsernamePopupScene::kSceneName,
                                             &OstrelViewsChangeUsernamePopupScene::Create) &&
          all;
    all = SceneRegistry::SetCreationFunction(StartLevelPopupScene::kSceneName, &StartLevelPopupScene::Create) && all;
    all = SceneRegistry::SetCreationFunction(SwipeScene::kSceneName, &SwipeScene::Create) && all;
    all = SceneRegistry::SetCreationFunction(EndLevelPopupScene::kSceneName, &EndLevelPopupScene::Create) && all;
    // BonusModeScene::Create keeps the parameters it is given for its logic component, which
    // expects the moves left and the score as the last two entries.
    all = SceneRegistry::SetCreationFunction(BonusModeScene::kSceneName, &BonusModeScene::Create) && all;
    // The win and lose popups.
    all = SceneRegistry::SetCreationFunction(WinPopupScene::kSceneName, &WinPopupScene::Create) && all;
    // The class, its name constant and its header are all spelled "Loose", so a search for "Lose"
    // does not find this line.
    all = SceneRegistry::SetCreationFunction(LoosePopupScene::kSceneName, &LoosePopupScene::Create) && all;
    // The shop's popups: buy booster, gold shop, collaboration.
    all = SceneRegistry::SetCreationFunction(BuyBoosterPopupScene::kSceneName, &BuyBoosterPopupScene::Create) && all;
    // The order among these statements does not affect the returned value, since a failure
    // anywhere gives the same false.
    all = SceneRegistry::SetCreationFunction(GoldShopPopupScene::kSceneName, &GoldShopPopupScene::Create) && all;
    all = SceneRegistry::SetCreationFunction(CollaborationPopupScene::kSceneName, &CollaborationPopupScene::Create) &&
          all;
    // The social-connection, daily-bonus, cross-promotion and coming-soon popups.
    all = SceneRegistry::SetCreationFunction(ConnectingPopupScene::kSceneName, &ConnectingPopupScene::Create) && all;
    all = SceneRegistry::SetCreationFunction(ConnNotAvailablePopup::kSceneName, &ConnNotAvailablePopup::Create) && all;
    all = SceneRegistry::SetCreationFunction(DisconnectConfirmPopupScene::kSceneName,
                                             &DisconnectConfirmPopupScene::Create) &&
          all;
    all = SceneRegistry::SetCreationFunction(IncentivateUserPopupScene::kSceneName,
                                             &IncentivateUserPopupScene::Create) &&
          all;
    all = SceneRegistry::SetCreationFunction(DailyBonusPopupScene::kSceneName, &DailyBonusPopupScene::Create) && all;
    all = SceneRegistry::SetCreationFunction(CrossPromoPopupScene::kSceneName, &CrossPromoPopupScene::Create) && all;
    all = SceneRegistry::SetCreationFunction(ComingSoonPopupScene::kSceneName, &ComingSoonPopupScene::Create) && all;
    // False means that at least one registration failed, without saying which. The popups whose
    // calls succeeded stay registered.
    return all;
}
} // namespace Popups
