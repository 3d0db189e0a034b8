/*
 * Runs the popup shown when the board has no more combinations, selling the way on through a
 * separate buy-booster popup. It shows the goals and a price, then locks its buttons while the
 * purchase popup is open. A successful purchase only sets mPurchased; the closing starts when this
 * popup has finished its fast appear animation again. A failure, or coming back without a
 * purchase, unlocks the buttons. OnDisappeared reports a given-up level only if nothing was
 * bought.
 */
#include "scenes/popups/endlevelpopup/component/NoMoreCombinationsPopupLogic.h"

#include "BrantisBackend/Model/GameBooster.h"
#include "Common/NumberFormat.h"
#include "Common/Singleton.h"
#include "Orvask/Backend/Context.h"
#include "Orvask/Backend/IStoreService.h"
#include "core/Log.h"
#include "datamodel/BoosterConstants.h"
#include "datamodel/DataModelManager.h"
#include "utils/GameUtils.h"

#include <cstdio>
#include <string>

namespace
{
namespace Director = Game::Messages::SceneDirector;
constexpr const char* kChannel = "Popup";
constexpr const char* kRoot = "LandscapeScene";
constexpr const char* kGoals[3] = {"goal_left", "goal_center", "goal_right"};
// Indexed by the kind passed to FillGoal, from 0 for score to 3 for totem.
constexpr const char* kGoalPictures[4] = {"graphic_score", "graphic_collect", "graphic_rescue", "graphic_totem"};

Popups::SPopupLook Look()
{
    Popups::SPopupLook look;
    look.root = kRoot;
    look.fast = true;
    return look;
}
} // namespace

// The level number is accepted so that the scene can create each logic with the same arguments,
// but it is not used here.
NoMoreCombinationsPopupLogic::NoMoreCombinationsPopupLogic(unsigned long scopeId, int,
                                                           const Game::Messages::CheckTargetEndOfGame& check,
                                                           Game::StoreConstants::EProductPackage package)
    : PopupComponentLogic(scopeId, SCENE_LAUNCH_POPUP_END_LEVEL, Look()), mPackage(package), mCheck(check)
{
}

void NoMoreCombinationsPopupLogic::OnInitialise()
{
    mContinue = MakeButton("continue_button", 0.0f);
    mClose = MakeButton("close_btn", 0.0f);
    if (Orvask::Backend::Context* backend = Orvask::Backend::Context::Get())
    {
        mStore = backend->GetStoreService();
    }
    else
    {
        // With no backend context, the store service registered as a singleton is used instead; it
        // may be null too, hence the checks on mStore.
        mStore = Engine::Common::Singleton<Orvask::Backend::IStoreService*>::Get();
    }
    InitializeObjectives();
    // Passes false because no refresh has been tried yet, so a missing price must not open the
    // store's error popup.
    UpdateButtonPrice(false);
    if (mStore != nullptr)
    {
        mStore->RefreshProductList(mOwner.GetId());
    }
}

void NoMoreCombinationsPopupLogic::RegisterServiceHandlers()
{
    using Self = NoMoreCombinationsPopupLogic;
    RegisterApp<Game::Messages::Store::VirtualPurchaseSuccess>(this, &Self::OnVirtualPurchaseSuccess);
    RegisterApp<Game::Messages::Store::VirtualPurchaseFail>(this, &Self::OnVirtualPurchaseFail);
    RegisterOwnerHandler<Self, Engine::Framework::Messages::RenderAnimationFinishedMessage>(this,
                                                                                           &Self::OnAnimationEnded);
    // The refresh request carries the owner's id, so the answer is registered on the owner;
    // purchase results come through the application.
    RegisterOwnerHandler<Self, Orvask::Backend::Messages::ProductListRefreshed>(this, &Self::OnProductListRefreshed);
}

// Hides the three panels first, so that those the mode does not use stay hidden. The null check on
// the model also covers the Initialize methods called below, which use the model without checking
// it again.
void NoMoreCombinationsPopupLogic::InitializeObjectives()
{
    for (const char* goal : kGoals)
    {
        ShowObject(goal, false);
    }
    const Game::DataModel::DataModelManager* model = Game::DataModel::DataModelManager::Get();
    if (model == nullptr)
    {
        return;
    }
    switch (model->GetGameMode().mType)
    {
    case Game::DataModel::GAMEMODE_SCORE: InitializeScoreObjectives("goal_center"); break;
    case Game::DataModel::GAMEMODE_COLLECT:
        // The score goes first on purpose: FillGoal sets the header for it in any case, and the
        // second goal sets it only when missed.
        InitializeScoreObjectives("goal_left");
        InitializeCollectObjectives("goal_right");
        break;
    case Game::DataModel::GAMEMODE_RESCUE:
        InitializeScoreObjectives("goal_left");
        InitializeRescueObjectives("goal_right");
        break;
    case Game::DataModel::GAMEMODE_TOTEM:
        InitializeScoreObjectives("goal_left");
        InitializeTotemObjectives("goal_right");
        break;
    default: break;
    }
}

// Needs a loaded data model. Only the target is shown as text, with thousand separators; the
// player's score serves just to choose the mark.
void NoMoreCombinationsPopupLogic::InitializeScoreObjectives(const char* container)
{
    const Game::DataModel::DataModelManager* model = Game::DataModel::DataModelManager::Get();
    const auto target = static_cast<unsigned int>(model->GetLevelDefinition().mStarLevelDefinition.mOneStarScore);
    const std::string figures =
        Engine::Common::ConvertNumberToStringWithThousandSeparators(static_cast<long long>(target)).GetText();
    FillGoal(container, 0, static_cast<unsigned int>(mCheck.score), target, figures.c_str());
}

// Needs a loaded data model, like the rescue and totem versions below, which differ only in the
// kind they pass on. With 4 of 6 collected the panel reads "4/6".
void NoMoreCombinationsPopupLogic::InitializeCollectObjectives(const char* container)
{
    const auto requirement = static_cast<unsigned int>(
        Game::DataModel::DataModelManager::Get()->GetGameMode().mObjectRequirement);
    // Large enough for two ints of up to 11 characters, the slash and the terminator, 24 bytes in
    // all.
    char figures[32];
    std::snprintf(figures, sizeof(figures), "%d/%d", static_cast<int>(mCheck.collected), static_cast<int>(requirement));
    FillGoal(container, 1, static_cast<unsigned int>(mCheck.collected), requirement, figures);
}

void NoMoreCombinationsPopupLogic::InitializeRescueObjectives(const char* container)
{
    const auto requirement = static_cast<unsigned int>(
        Game::DataModel::DataModelManager::Get()->GetGameMode().mObjectRequirement);
    char figures[32];
    std::snprintf(figures, sizeof(figures), "%d/%d", static_cast<int>(mCheck.collected), static_cast<int>(requirement));
    FillGoal(container, 2, static_cast<unsigned int>(mCheck.collected), requirement, figures);
}

void NoMoreCombinationsPopupLogic::InitializeTotemObjectives(const char* container)
{
    const auto requirement = static_cast<unsigned int>(
        Game::DataModel::DataModelManager::Get()->GetGameMode().mObjectRequirement);
    char figures[32];
    std::snprintf(figures, sizeof(figures), "%d/%d", static_cast<int>(mCheck.collected), static_cast<int>(requirement));
    FillGoal(container, 3, static_cast<unsigned int>(mCheck.collected), requirement, figures);
}

// Shows one panel with the picture for its kind and a mark for the result. Meeting the target
// exactly counts as reached: 6 of 6 gives the green mark, 5 of 6 the red one.
void NoMoreCombinationsPopupLogic::FillGoal(const char* container, int kind, unsigned int value, unsigned int target,
                                            const char* figures)
{
    ShowObject(container, true);
    for (int i = 0; i < 4; ++i)
    {
        // Sets all four pictures, so exactly the one at index kind stays visible.
        GameUtils::SetObjectVisible2(mOwner, container, kGoalPictures[i], i == kind);
    }
    GameUtils::SetObjectVisible2(mOwner, container, "red_mark", value < target);
    GameUtils::SetObjectVisible2(mOwner, container, "green_mark", value >= target);
    GameUtils::SetText2(mOwner, container, "get_points_text", figures);
    // The score goal comes first where there are two, so the header is always set.
    if (kind == 0 || value < target)
    {
        Localize("without_moves", kHeaderKey);
    }
    Localize("description_text", kDescriptionKey);
}

// Shows the package's price if the store has one. The failed flag matters only for a known package
// priced at 0, where it opens the store popup with an error.
void NoMoreCombinationsPopupLogic::UpdateButtonPrice(bool failed)
{
    if (mStore == nullptr)
    {
        return;
    }
    // The preset -1 marks a package the store did not fill in; in that case the button is left as
    // it is.
    BrantisBackend::Model::GameProductPackage package;
    package.mPackageType = -1;
    mStore->GetGameProductPackage(mPackage, package);
    if (package.mPackageType == -1)
    {
        return;
    }
    if (package.mPrice != 0)
    {
        char price[16];
        // The price is divided by 100 and the fraction dropped, so an mPrice of 1250 is shown as
        // "12". An unsigned int has at most 10 digits, which fits the buffer.
        std::snprintf(price, sizeof(price), "%u",
                      static_cast<unsigned int>(static_cast<float>(package.mPrice) / 100.0));
        GameUtils::SetText1(mOwner, "price_gold", price);
        return;
    }
    // No price yet: nothing shows as one (never a price of 0); without one after a failed refresh,
    // the store's error.
    if (failed)
    {
        ZV_LOG_INFO(kChannel, "no more combinations: no price for package %d after a failed refresh",
                    static_cast<int>(mPackage));
        // The store popup takes its state from this single bool parameter; true stands for the
        // error.
        Engine::Common::GenericParameters error;
        error.push_back(Engine::Common::MakeGenericParameter<bool>(true));
        EmitApp(Director::OpenPopup{SCENE_LAUNCH_POPUP_WAITIG_STORE, error, false});
    }
}

void NoMoreCombinationsPopupLogic::OnProductListRefreshed(unsigned long,
                                                          const Orvask::Backend::Messages::ProductListRefreshed& message)
{
    UpdateButtonPrice(message.failed);
}

// Close starts the closing, and continue opens the purchase popup. Both then lock the buttons so
// that a second press has no effect; other buttons return before the lock is set.
void NoMoreCombinationsPopupLogic::OnButtonReleased(unsigned long buttonId)
{
    if (mButtonsLocked || IsClosing())
    {
        return;
    }
    mPurchased = false;
    if (Is(mClose, buttonId))
    {
        StartClosing();
    }
    else if (Is(mContinue, buttonId))
    {
        // The purchase popup gets its parameters by position: the booster, the package and the
        // scene state of this popup, so their order must not change.
        Engine::Common::GenericParameters offer;
        offer.push_back(Engine::Common::MakeGenericParameter<Game::BoosterConstants::EBooster>(
            Game::BoosterConstants::EBooster(kExtraMovesBooster)));
        offer.push_back(
            Engine::Common::MakeGenericParameter<Game::StoreConstants::EProductPackage>(Game::StoreConstants::PACKAGE_PLAY_ON_1));
        offer.push_back(Engine::Common::MakeGenericParameter<ESceneState>(SCENE_LAUNCH_POPUP_END_LEVEL));
        EmitApp(Director::OpenPopup{SCENE_LAUNCH_POPUP_BUY_BOOSTER, offer, true});
    }
    else
    {
        return;
    }
    mButtonsLocked = true;
}

void NoMoreCombinationsPopupLogic::OnBackButton()
{
    // Not held by the lock, and taken once per closing.
    if (IsClosing())
    {
        return;
    }
    mPurchased = false;
    StartClosing();
}

// Only records the purchase. The buy-booster popup may still cover this one, so the closing waits
// for OnAnimationEnded.
void NoMoreCombinationsPopupLogic::OnVirtualPurchaseSuccess(unsigned long,
                                                            const Game::Messages::Store::VirtualPurchaseSuccess&)
{
    mPurchased = true;
}

// Lets the player press continue again or close the popup after a failed purchase.
void NoMoreCombinationsPopupLogic::OnVirtualPurchaseFail(unsigned long,
                                                         const Game::Messages::Store::VirtualPurchaseFail&)
{
    mButtonsLocked = false;
}

void NoMoreCombinationsPopupLogic::OnUncovered()
{
    // Back from the buy-booster popup without a purchase: the buttons work again.
    if (!mPurchased)
    {
        mButtonsLocked = false;
    }
}

// OnAppear ends the first showing and leads into the idle animation. OnFastAppear ends a later
// one, where mPurchased tells a completed purchase from a plain return.
void NoMoreCombinationsPopupLogic::OnAnimationEnded(
    unsigned long, const Engine::Framework::Messages::RenderAnimationFinishedMessage& message)
{
    // Once closing has begun, neither the idle animation nor a second closing may start.
    if (IsClosing() || IsClosed())
    {
        return;
    }
    if (message.animation == Engine::Common::StringId("OnAppear"))
    {
        Play("OnIdle", kRoot);
    }
    else if (message.animation == Engine::Common::StringId("OnFastAppear") && mPurchased)
    {
        // Shown again after a granted purchase: it goes without giving the level up.
        StartClosing();
    }
}

void NoMoreCombinationsPopupLogic::OnDisappeared()
{
    // Closed first, so that the lose popup the give-up opens is not the one closed.
    CloseOwnPopup();
    // After a purchase no message is sent from here, unlike EndLevelPopupComponentLogic, which
    // sends its own continue messages.
    if (!mPurchased)
    {
        Engine::Framework::ApplicationUtils::EmitMessage(
            mOwner.GetId(), Game::Messages::LevelManager::PlayerDecidedToLoose{mCheck.result});
    }
}
