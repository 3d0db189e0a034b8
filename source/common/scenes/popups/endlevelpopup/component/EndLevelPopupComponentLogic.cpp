/*
 * Runs the popup that offers to play on after a lost level, and is the base for variants with
 * other goals or packages. OnInitialise builds the buttons, goal panels and orb, shows a price if
 * the store already has one and asks for a refresh, whose answer updates the price again. A
 * purchase request sets mBusy until the store answers: failure frees the buttons, success sets
 * mPurchased and starts the closing. OnDisappeared turns mPurchased into the outcome, either
 * continuing the level or reporting that the player gave up.
 */
#include "scenes/popups/endlevelpopup/component/EndLevelPopupComponentLogic.h"

#include "BrantisBackend/Model/GameBooster.h"
#include "Common/NumberFormat.h"
#include "Framework/RenderObjectFinder.h"
#include "Orvask/Backend/Context.h"
#include "Orvask/Backend/IStoreService.h"
#include "Render/ComponentRender.h"
#include "datamodel/DataModelManager.h"
#include "Framework/Entity.h"
#include "datamodel/EntitiesTypes.h"
#include "datamodel/ViewPorts.h"
#include "factories/EntitiesFactory.h"
#include "messagesdefinitions/BoardViewMessages.h"
#include "messagesdefinitions/GameBoardMessages.h"
#include "messagesdefinitions/StartLevelPopupMessages.h"
#include "utils/GameUtils.h"

#include <cstdio>

namespace
{
namespace Director = Game::Messages::SceneDirector;
constexpr const char* kRoot = "LandscapeScene";
constexpr const char* kOrbPlace = "orb_placeholder";
constexpr const char* kGoalPanels[3] = {"goal_left", "goal_center", "goal_right"};
// The colour bomb, the orb's booster when no level is loaded.
constexpr int kDefaultOrbBooster = 7;
// The HUD's count-up of its move display.
constexpr int kMovesBonusKind = 9;

Popups::SPopupLook Look()
{
    Popups::SPopupLook look;
    look.root = kRoot;
    look.fast = true;
    return look;
}
} // namespace

// Indexed by the mode given to FillGoalPanel: 0 is the score picture, 1 collect, 2 rescue, 3
// totem.
const char* const EndLevelPopupComponentLogic::OBJECTIVES_OBJECTS[4] = {"graphic_score", "graphic_collect",
                                                                         "graphic_rescue", "graphic_totem"};

EndLevelPopupComponentLogic::EndLevelPopupComponentLogic(unsigned long scopeId, int level,
                                                         const Game::Messages::CheckTargetEndOfGame& check,
                                                         Game::StoreConstants::EProductPackage package)
    : PopupComponentLogic(scopeId, SCENE_LAUNCH_POPUP_END_LEVEL, Look()), mLevel(level), mCheck(check),
      mPackage(package)
{
}

// Without a data model the mode is GAMEMODE_NONE, for which the switches on it take their default
// branch.
Game::DataModel::EGameModeType EndLevelPopupComponentLogic::GameMode() const
{
    const Game::DataModel::DataModelManager* model = Game::DataModel::DataModelManager::Get();
    return model != nullptr ? model->GetGameMode().mType : Game::DataModel::GAMEMODE_NONE;
}

// The order matters: UpdateButtonPrice does nothing until both mContinue and mStore are set, so
// they come first. The refresh is requested last, after whatever price the store already holds has
// been tried.
void EndLevelPopupComponentLogic::OnInitialise()
{
    // Falls back to the logic's own scope when the owner entity is not alive.
    const unsigned long scope = mOwner.IsAlive() ? mOwner.GetScopeId() : GetScopeId();
    mContinue = GameUtils::CreateBuyDiscountButtonInSameViewPort(mOwner, scope, Engine::Common::StringId("continue_button"),
                                                                 0.0f, false, true);
    mClose = MakeButton("close_btn", 0.0f);
    if (Orvask::Backend::Context* backend = Orvask::Backend::Context::Get())
    {
        mStore = backend->GetStoreService();
    }
    InitializeObjectives();
    // The offers' booster graphics: each logic shows its own, if any.
    for (const char* booster : {"booster_5_moves", "booster_toys", "booster_fireflies"})
    {
        ShowObject(booster, false);
    }
    // Has to follow the loop above, which would otherwise hide the booster graphic that a variant
    // shows here.
    InitializeBoosters();
    UpdateButtonPrice();
    if (mStore != nullptr)
    {
        mStore->RefreshProductList(mOwner.GetId());
    }
}

void EndLevelPopupComponentLogic::RegisterServiceHandlers()
{
    using Self = EndLevelPopupComponentLogic;
    RegisterApp<Game::Messages::Store::VirtualPurchaseSuccess>(this, &Self::OnVirtualPurchaseSuccess);
    RegisterApp<Game::Messages::Store::VirtualPurchaseFail>(this, &Self::OnVirtualPurchaseFail);
    RegisterOwnerHandler<Self, Engine::Framework::Messages::RenderAnimationFinishedMessage>(this,
                                                                                           &Self::OnAnimationEnded);
    // RefreshProductList is given the owner's id, so its answer is listened for on the owner and
    // not application-wide like the purchase results.
    RegisterOwnerHandler<Self, Orvask::Backend::Messages::ProductListRefreshed>(this, &Self::OnProductListRefreshed);
}

// A score level has one goal and uses the centre panel; the other three modes show the score on
// the left and their own goal on the right. In any other mode the panels stay hidden, but the
// texts and the orb are still set up.
void EndLevelPopupComponentLogic::InitializeObjectives()
{
    for (const char* panel : kGoalPanels)
    {
        ShowObject(panel, false);
    }
    switch (GameMode())
    {
    case Game::DataModel::GAMEMODE_SCORE: FillGoalPanel(0, "goal_center"); break;
    case Game::DataModel::GAMEMODE_COLLECT:
    case Game::DataModel::GAMEMODE_RESCUE:
    case Game::DataModel::GAMEMODE_TOTEM:
        FillGoalPanel(0, "goal_left");
        // The enum value doubles as the index into OBJECTIVES_OBJECTS, so renumbering the modes
        // would show the wrong picture.
        FillGoalPanel(static_cast<int>(GameMode()), "goal_right");
        break;
    default: break;
    }
    Localize("without_moves", "failswipe_out_of_moves");
    char moves[16];
    std::snprintf(moves, sizeof(moves), "%d", kExtraMoves);
    GameUtils::LocalizeText1(mOwner, "description_text", "failpopup_play_on_moves", moves);
    InitializeOrb();
}

// Mode 0 compares the score with the one-star score and shows only the target; the other modes
// compare the collected count with the requirement and show both. With 7 of 10 collected the text
// is "7/10" and the red mark shows; at 10 of 10 the green one does, as reaching the target exactly
// is enough.
void EndLevelPopupComponentLogic::FillGoalPanel(int mode, const char* panel)
{
    const Game::DataModel::DataModelManager* model = Game::DataModel::DataModelManager::Get();
    if (model == nullptr)
    {
        return;
    }
    ShowObject(panel, true);
    for (int i = 0; i < 4; ++i)
    {
        GameUtils::SetObjectVisible2(mOwner, panel, OBJECTIVES_OBJECTS[i], i == mode);
    }
    unsigned int value = 0;
    unsigned int target = 0;
    std::string text;
    if (mode == 0)
    {
        value = static_cast<unsigned int>(mCheck.score);
        target = static_cast<unsigned int>(model->GetLevelDefinition().mStarLevelDefinition.mOneStarScore);
        text = Engine::Common::ConvertNumberToStringWithThousandSeparators(static_cast<long long>(target)).GetText();
    }
    else
    {
        value = static_cast<unsigned int>(mCheck.collected);
        target = static_cast<unsigned int>(model->GetGameMode().mObjectRequirement);
        // Two ints of at most 11 characters, the slash and the terminator need 24 bytes, so the
        // text always fits.
        char figures[32];
        std::snprintf(figures, sizeof(figures), "%d/%d", mCheck.collected, model->GetGameMode().mObjectRequirement);
        text = figures;
    }
    GameUtils::SetObjectVisible2(mOwner, panel, "red_mark", value < target);
    GameUtils::SetObjectVisible2(mOwner, panel, "green_mark", value >= target);
    GameUtils::SetText2(mOwner, panel, "get_points_text", text.c_str());
}

// The orb is an entity of its own, not part of the popup's scene, so it is created here, given the
// popup's viewport and kept on its placeholder by OnUpdate.
void EndLevelPopupComponentLogic::InitializeOrb()
{
    Engine::Framework::IComponentRender render(mOwner.GetComponentRender());
    if (render.IsAlive())
    {
        // lock() gives null if the placeholder was not found; OnUpdate checks for that before
        // using it.
        mOrbPlace = Engine::Framework::RenderObjectFinder::CreateRenderableAgnostic(Engine::Common::StringId(kOrbPlace))
                        .FindRenderObject(render)
                        .lock();
    }
    // The first level with an orb is included; below it no orb is created and the placeholder is
    // hidden.
    const bool withOrb = mLevel >= kFirstLevelWithOrb;
    if (withOrb)
    {
        const Game::DataModel::DataModelManager* model = Game::DataModel::DataModelManager::Get();
        const int booster =
            model != nullptr ? static_cast<int>(model->GetLevelDefinition().GetOrbBooster()) : kDefaultOrbBooster;
        const unsigned long scope = mOwner.IsAlive() ? mOwner.GetScopeId() : GetScopeId();
        if (EntitiesFactory* factory = EntitiesFactory::Get())
        {
            mOrb = factory->CreateGameEntity(scope, Game::Entities::Types::OrbSphere, mOwner);
        }
        if (mOrb.IsAlive())
        {
            Engine::Framework::IComponentRender orbRender(mOrb.GetComponentRender());
            if (orbRender.IsAlive() && render.IsAlive())
            {
                orbRender.SetViewPort(render.GetViewPort());
            }
            // Puts the orb on its placeholder at once, without waiting for the first regular
            // update.
            OnUpdate(0.0f);
            mOrb.GetMessageManager().EmitMessage(mOwner.GetId(), Game::Messages::GameBoard::SetupOrbDummyState{booster});
        }
    }
    ShowObject(kOrbPlace, withOrb);
}

// Copies position and scale on each update, so the orb follows the placeholder while the popup's
// animation moves or scales it.
void EndLevelPopupComponentLogic::OnUpdate(float)
{
    if (mOrb.IsAlive() && mOrbPlace)
    {
        mOrb.SetWorldPosition(mOrbPlace->GetPosition());
        mOrb.SetScale(mOrbPlace->GetScale());
    }
}

// Called once during initialisation and again after each product list refresh, so it must cope
// with a missing store, button or price.
void EndLevelPopupComponentLogic::UpdateButtonPrice()
{
    if (mStore == nullptr || !mContinue.IsAlive())
    {
        return;
    }
    // The type is preset to -1, which still being there after the call means that the store filled
    // nothing in.
    BrantisBackend::Model::GameProductPackage package;
    package.mPackageType = -1;
    mStore->GetGameProductPackage(mPackage, package);
    // Unknown yet, or no price given: nothing is shown as a price.
    if (package.mPackageType == -1 || package.mPrice == 0)
    {
        return;
    }
    // Remembered for OnAppear, which hides the default price as long as this is false.
    mPriced = true;
    mContinue.GetMessageManager().EmitMessage(
        GetId(), Game::Messages::Store::SetupButtonPrice{static_cast<unsigned int>(package.mPrice),
                                                        static_cast<unsigned int>(package.mRegularPrice),
                                                        kButtonTitleKey, kButtonTitleKey});
}

void EndLevelPopupComponentLogic::OnAppear()
{
    // The buy button starts out at 0: no price shows until the store service has given one.
    if (!mPriced)
    {
        ShowObject("default_price", false);
    }
}

void EndLevelPopupComponentLogic::OnProductListRefreshed(unsigned long,
                                                         const Orvask::Backend::Messages::ProductListRefreshed&)
{
    UpdateButtonPrice();
}

void EndLevelPopupComponentLogic::OnAnimationEnded(
    unsigned long, const Engine::Framework::Messages::RenderAnimationFinishedMessage& message)
{
    // The appear animation can end after closing has begun; starting OnIdle then would disturb the
    // closing animation.
    if (message.animation == Engine::Common::StringId("OnAppear") && !IsClosing() && !IsClosed())
    {
        Play("OnIdle", kRoot);
    }
}

// The first accepted press on close or on a purchase sets mBusy, so a second press cannot start
// another closing or another request.
void EndLevelPopupComponentLogic::OnButtonReleased(unsigned long buttonId)
{
    if (IsClosing() || mBusy)
    {
        return;
    }
    if (Is(mClose, buttonId))
    {
        mBusy = true;
        StartClosing();
    }
    else if (Is(mContinue, buttonId))
    {
        // Without a connection no request is sent: the player gets the notice and this popup stays
        // open with its buttons working.
        if (!GameUtils::HasInternetConection())
        {
            EmitApp(Director::OpenPopup{SCENE_LAUNCH_POPUP_CONNECTION_NOT_AVAILABLE, {}, false});
            mBusy = false;
            return;
        }
        // Busy only if a request really went out. A true without one would leave the buttons dead,
        // since only a failed purchase or the end of the popup clears mBusy.
        mBusy = Buy();
    }
}

bool EndLevelPopupComponentLogic::Buy()
{
    RequestPurchase(Game::StoreConstants::PACKAGE_PLAY_ON_1, 24, 43);
    return true;
}

void EndLevelPopupComponentLogic::RequestPurchase(int package, int gui, int element)
{
    EmitApp(Game::Messages::Store::PurchaseBooster{package, Morvane::EGui(gui), Morvane::EGuiElement(element)});
}

// Ignored while a purchase is pending, so the player cannot give the level up before the store has
// answered.
void EndLevelPopupComponentLogic::OnBackButton()
{
    if (IsClosing() || mBusy)
    {
        return;
    }
    mPurchased = false;
    StartClosing();
}

// The closed check keeps a late result from starting the closing again.
void EndLevelPopupComponentLogic::OnVirtualPurchaseSuccess(unsigned long,
                                                           const Game::Messages::Store::VirtualPurchaseSuccess&)
{
    if (IsClosed())
    {
        return;
    }
    // Set before the closing starts, because OnDisappeared uses it to choose between continuing
    // and giving up.
    mPurchased = true;
    StartClosing();
}

void EndLevelPopupComponentLogic::OnVirtualPurchaseFail(unsigned long, const Game::Messages::Store::VirtualPurchaseFail&)
{
    mBusy = false;
}

// What a purchase leads to in this variant; PlayOnMissedTargetLogic sends a different first
// message.
void EndLevelPopupComponentLogic::EmitContinueOutcome()
{
    EmitApp(Game::Messages::GameBoard::BonusCollectedAnimationComplete{kMovesBonusKind, 1});
    EmitApp(Game::Messages::StartLevelPopup::DisableBoosterButtons{false});
}

void EndLevelPopupComponentLogic::OnDisappeared()
{
    // Closed first, so that a popup the outcome opens (the lose popup) is not the one closed.
    CloseOwnPopup();
    if (mPurchased)
    {
        EmitContinueOutcome();
    }
    else
    {
        // The end reason from the check travels with the decision, so the receiver knows why the
        // level was lost.
        Engine::Framework::ApplicationUtils::EmitMessage(mOwner.GetId(),
                                                         Game::Messages::LevelManager::PlayerDecidedToLoose{mCheck.result});
    }
    // The orb was created separately in InitializeOrb, and this is where it is destroyed.
    if (mOrb.IsAlive())
    {
        mOrb.Destroy();
    }
    mBusy = false;
}
