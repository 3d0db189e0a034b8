/*
 * Draws a booster button and turns taps into a purchase popup, a selection request or immediate
 * use. BoosterButtonSetup chooses the booster, finds the icon and creates the press area, so it
 * has to come before taps can work. Selecting takes two steps: the button asks for approval, and
 * it counts as selected only when BoosterActivated comes back. The stock is read from the store
 * whenever it is needed, while the tutorial's free use, the selection and the network state are
 * kept here.
 */
#include "entities/booster_button/BoosterButtonComponentRender.h"

#include "BrantisBackend/Model/GameBooster.h"
#include "Common/GenericParameter.h"
#include "Common/Singleton.h"
#include "Framework/Application.h"
#include "Framework/Messages/SystemMessages.h"
#include "Orvask/Backend/IStoreService.h"
#include "Orvask/Messages/OrvaskMessages.h"
#include "messagesdefinitions/BackendMessages.h"
#include "messagesdefinitions/BoardViewMessages.h"
#include "messagesdefinitions/GameBoardMessages.h"
#include "messagesdefinitions/GameMessages.h"
#include "messagesdefinitions/SceneDirectorMessages.h"
#include "messagesdefinitions/StartLevelPopupMessages.h"
#include "messagesdefinitions/StoreMessages.h"
#include "messagesdefinitions/TutorialMessages.h"
#include "utils/GameUtils.h"

#include <algorithm>
#include <cstdio>

namespace
{
using Engine::Common::SharedPtr;
using Engine::Common::StringId;
using Engine::Framework::IRenderObject;
using Engine::Framework::ApplicationUtils::EmitMessage;
using Game::BoosterConstants::BOOSTER_INGAME_EXTRA_MOVES;
using Game::BoosterConstants::BOOSTER_NONE;
using Game::BoosterConstants::EBooster;
using Self = BoosterButtonComponentRender;
namespace GB = Game::Messages::GameBoard;

constexpr const char* kIcon = "booster_button";
constexpr const char* kCheck = "green_check";
constexpr const char* kPlus = "icon_plus";
constexpr const char* kCircle = "icon_circle";
constexpr const char* kCount = "text_numboosters";
constexpr const char* kNoose = "noose_group";
constexpr const char* kNewBoosterAnimation = "NewBooster";
// The press area reaches a little beyond the icon.
constexpr float kPressMargin = 10.0f;
// Multiplies the icon's colours down to 70 percent while the booster is selected; kWhite restores
// them.
constexpr CColorf kSelectedTint{0.7f, 0.7f, 0.7f, 1.0f};
constexpr CColorf kWhite{1.0f, 1.0f, 1.0f, 1.0f};
} // namespace

BoosterButtonComponentRender::BoosterButtonComponentRender(unsigned long scopeId, const char* sceneFile,
                                                           const char* layoutFile)
    : ComponentRender(scopeId, false)
{
    Engine::Framework::IRenderable renderable =
        Engine::Framework::IRenderable::CreateFromScene(sceneFile, layoutFile);
    if (renderable.IsAlive())
    {
        AddRenderable(renderable);
        renderable.SetVisible(false);
    }
}

void BoosterButtonComponentRender::DoInitialise()
{
    // May be null, so StoreRecord and SpendOne both test it before use.
    mStore = Engine::Common::Singleton<Orvask::Backend::IStoreService*>::Get();
    // The backend answers into the button entity's own message manager.
    EmitMessage(GetOwnerEntityId(), Game::Messages::Backend::GetCurrentNetworkReachabilityStateRequest());
}

void BoosterButtonComponentRender::DoRegisterMessageHandlers()
{
    using namespace Game::Messages;
    Engine::Framework::IMessageManager own = mOwner.GetMessageManager();
    mHandlers.RegisterHandler<Self, BoosterButtonSetup>(own, this, &Self::OnBoosterButtonSetup);
    mHandlers.RegisterHandler<Self, Orvask::Messages::ButtonReleasedMessage>(own, this,
                                                                             &Self::OnButtonReleased);
    mHandlers.RegisterHandler<Self, Backend::GetCurrentNetworkReachabilityStateResponse>(
        own, this, &Self::OnGetCurrentNetworkReachabilityStateResponse);
    mHandlers.RegisterHandler<Self, StartLevelPopup::DisableBoosterButtons>(own, this,
                                                                            &Self::OnDisableBoosterButtons);
    // Without an application the button still answers messages sent to its own entity, but hears
    // nothing of purchases, activation, tutorials or popups.
    if (Engine::Framework::Application::ms_pInstance == nullptr)
    {
        return;
    }
    Engine::Framework::IMessageManager application =
        Engine::Framework::Application::ms_pInstance->GetMessageManager();
    mHandlers.RegisterHandler<Self, Store::VirtualPurchaseSuccess>(application, this,
                                                                   &Self::OnVirtualPurchaseSuccess);
    mHandlers.RegisterHandler<Self, Engine::Framework::Messages::NetworkReachabilityStateChanged>(
        application, this, &Self::OnNetworkReachabilityStateChanged);
    mHandlers.RegisterHandler<Self, GameBoard::BoosterActivated>(application, this,
                                                                 &Self::OnBoosterActivated);
    mHandlers.RegisterHandler<Self, ChoiceOnBoosterApplyPopup>(application, this,
                                                               &Self::OnChoiceOnBoosterApplyPopup);
    mHandlers.RegisterHandler<Self, Tutorial::BoosterAllow>(application, this, &Self::OnBoosterAllow);
    mHandlers.RegisterHandler<Self, SceneDirector::PopupOpened>(application, this, &Self::OnPopupOpened);
    mHandlers.RegisterHandler<Self, SceneDirector::PopupClosed>(application, this, &Self::OnPopupClosed);
}

void BoosterButtonComponentRender::DoUpdate(float delta)
{
    // Counts down the pause on taps that a tutorial popup starts. OnButtonReleased tests the
    // remaining time and not this flag, so the time must keep running until it is no longer
    // positive.
    if (!mGuardRunning)
    {
        return;
    }
    mGuardTime -= delta;
    if (mGuardTime < 0.0f)
    {
        mGuardRunning = false;
    }
}

// Fills in "not found" values before asking the store, so a missing store reads as an empty stock
// with ids of -1. OnButtonReleased relies on the -1 booster id to tell that there is nothing to
// offer for sale.
BrantisBackend::Model::GameBooster BoosterButtonComponentRender::StoreRecord() const
{
    BrantisBackend::Model::GameBooster record;
    record.mGameBoosterId = -1;
    record.mGameProductId = -1;
    record.mGameProductPackageId = -1;
    record.mAmount = 0;
    record.mUnlocked = false;
    if (mStore != nullptr)
    {
        mStore->GetGameBooster(mBooster, record);
    }
    return record;
}

// Returns the first match in the order of the renderables, or null. Show and SetCount skip a null
// result, so a scene may lack some of the named parts.
SharedPtr<IRenderObject> BoosterButtonComponentRender::Find(const char* name) const
{
    for (const Engine::Framework::IRenderable& renderable : mRenderables)
    {
        if (SharedPtr<IRenderObject> found = renderable.GetRenderObject(StringId(name)).lock())
        {
            return found;
        }
    }
    return SharedPtr<IRenderObject>();
}

void BoosterButtonComponentRender::Show(const char* name, bool visible) const
{
    if (const SharedPtr<IRenderObject> object = Find(name))
    {
        object->SetVisible(visible);
    }
}

void BoosterButtonComponentRender::SetCount(long long count) const
{
    if (const SharedPtr<IRenderObject> text = Find(kCount))
    {
        // The longest long long takes 20 characters with its sign, so 24 leaves room for the
        // terminator.
        char digits[24];
        std::snprintf(digits, sizeof(digits), "%lld", count);
        text->SetText(digits);
    }
}

void BoosterButtonComponentRender::PlayNewBooster()
{
    for (Engine::Framework::IRenderable& renderable : mRenderables)
    {
        renderable.PlayForChildren(StringId(kNewBoosterAnimation), 0.0f);
    }
}

void BoosterButtonComponentRender::SpendOne()
{
    if (mStore != nullptr)
    {
        mStore->UpdateGameBoosterAmount(mBooster, -1, GameUtils::GetCurrentPlacement(), nullptr);
    }
}

void BoosterButtonComponentRender::OnBoosterButtonSetup(unsigned long,
                                                        const Game::Messages::BoosterButtonSetup& message)
{
    // A button can be set up again for another booster, so a pause left from before must not block
    // the new one.
    mGuardRunning = false;
    mGuardTime = 0.0f;
    mBooster = message.booster;
    if (mRenderables.empty() || !mRenderables[0].IsAlive())
    {
        return;
    }
    // The whole component moves, so the press area made below hit-tests where the button is drawn.
    SetViewPort(message.viewport);
    SharedPtr<IRenderObject> icon = Find(kIcon);
    if (icon == nullptr)
    {
        return;
    }
    mIcon = icon;
    // The old press area is destroyed first, so repeated setups do not leave several areas
    // reacting to the same tap.
    if (mPressArea.IsAlive())
    {
        mOwner.DestroyChild(mPressArea);
        mPressArea = Engine::Framework::IEntity();
    }
    // An empty slot gets the fallback picture and no press area, so it cannot be tapped.
    if (mBooster == BOOSTER_NONE)
    {
        HideBooster();
        return;
    }
    mPressArea = GameUtils::CreateButtonInSameViewPort(mOwner, GetScopeId(), StringId(kIcon), kPressMargin,
                                                       false, false);
    // The look comes first and the selection second, because deselecting changes the tint, the
    // check mark and the count that ShowBooster has just prepared.
    ShowBooster();
    SetBoosterSelected(message.selected);
}

void BoosterButtonComponentRender::ShowBooster()
{
    const Game::BoosterConstants::BoosterData& row = Game::BoosterConstants::GetBoosterData(mBooster);
    if (mIcon != nullptr)
    {
        mIcon->SetTexture(Engine::Common::String(row.hudTexture));
    }
    Show(kCheck, false);
    if (Find(kNoose) != nullptr)
    {
        Show(kNoose, row.showsNoose);
    }
    RefreshBoosterIcon();
}

void BoosterButtonComponentRender::HideBooster()
{
    if (mIcon != nullptr)
    {
        mIcon->SetTexture(Engine::Common::String(Game::BoosterConstants::kFallbackBoosterData.hudTexture));
    }
    for (const char* name : {kCheck, kCircle, kPlus, kCount})
    {
        Show(name, false);
    }
}

// Shows either the count in its circle or the plus sign, depending on whether a use is available.
// Must be called after each change to the stock or the tutorial allowance, since neither is
// watched.
void BoosterButtonComponentRender::RefreshBoosterIcon()
{
    const BrantisBackend::Model::GameBooster record = StoreRecord();
    const long long total = record.mAmount + static_cast<long long>(mTutorialAllowance);
    if (total > 0)
    {
        // The larger number is shown, not the sum. A stock of 3 with an allowance of 1 shows 3,
        // while a stock of 0 with the same allowance shows 1.
        SetCount(std::max<long long>(record.mAmount, mTutorialAllowance));
        Show(kCount, true);
        Show(kPlus, false);
        Show(kCircle, true);
    }
    else
    {
        Show(kPlus, true);
        Show(kCircle, false);
    }
}

// Deselecting takes effect here at once, whereas selecting only sends the request and leaves
// mSelected and the icon as they are. BoosterSelected goes out in both cases, so for a selection
// it tells of the wish and not of the grant.
void BoosterButtonComponentRender::SetBoosterSelected(bool selected)
{
    if (selected)
    {
        // Selected only once the board grants it (BoosterActivated).
        EmitMessage(GetId(), GB::BoosterActivationApproval{mBooster, true, false});
    }
    else
    {
        mSelected = false;
        if (mIcon != nullptr)
        {
            mIcon->SetVertexColors(kWhite, false);
        }
        Show(kCount, true);
        Show(kCheck, false);
    }
    EmitMessage(GetId(), Game::Messages::BoosterSelected{selected, mBooster});
}

void BoosterButtonComponentRender::OnButtonReleased(unsigned long,
                                                    const Orvask::Messages::ButtonReleasedMessage&)
{
    // Ignores taps during the first moments of a tutorial popup, until the time runs out or the
    // popup closes.
    if (mGuardTime > 0.0f)
    {
        return;
    }
    const BrantisBackend::Model::GameBooster record = StoreRecord();
    const Game::BoosterConstants::BoosterData& row = Game::BoosterConstants::GetBoosterData(mBooster);
    // Nothing to use, so the tap leads to a popup: the purchase offer when the network is
    // reachable, otherwise the connection notice. The tutorial allowance counts as stock, so a
    // free use never leads to the shop.
    if (record.mAmount + static_cast<long long>(mTutorialAllowance) <= 0)
    {
        Game::Messages::SceneDirector::OpenPopup popup;
        if (mReachable)
        {
            if (record.mGameBoosterId == -1)
            {
                return;
            }
            popup.popup = SCENE_LAUNCH_POPUP_BUY_BOOSTER;
            popup.hideCurrent = true;
            // The parameters are an ordered list: booster, product package, then scene state. Keep
            // the order when changing them.
            popup.parameters.push_back(Engine::Common::MakeGenericParameter<EBooster>(mBooster));
            popup.parameters.push_back(
                Engine::Common::MakeGenericParameter<int>(record.mGameProductPackageId));
            popup.parameters.push_back(
                Engine::Common::MakeGenericParameter<ESceneState>(SCENE_LAUNCH_POPUP_START_LEVEL));
        }
        else
        {
            popup.popup = SCENE_LAUNCH_POPUP_CONNECTION_NOT_AVAILABLE;
            popup.hideCurrent = false;
        }
        EmitMessage(GetId(), popup);
        return;
    }
    if (row.selectedBeforeUse)
    {
        // Nothing is spent yet; that waits for OnChoiceOnBoosterApplyPopup. Since mSelected
        // changes only on approval, a second tap before the answer repeats the request instead of
        // cancelling it.
        SetBoosterSelected(!mSelected);
        return;
    }
    // Boosters that need no selection are used up by the tap itself. Extra moves also announce
    // their amount to the board.
    SpendOne();
    if (mBooster == BOOSTER_INGAME_EXTRA_MOVES)
    {
        EmitMessage(GetOwnerEntityId(), GB::AddLevelExtraMoves{row.effectAmount});
    }
    PlayNewBooster();
    RefreshBoosterIcon();
}

void BoosterButtonComponentRender::OnGetCurrentNetworkReachabilityStateResponse(
    unsigned long, const Game::Messages::Backend::GetCurrentNetworkReachabilityStateResponse& message)
{
    mReachable = message.reachable;
}

void BoosterButtonComponentRender::OnNetworkReachabilityStateChanged(
    unsigned long, const Engine::Framework::Messages::NetworkReachabilityStateChanged& message)
{
    mReachable = message.reachable;
}

void BoosterButtonComponentRender::OnDisableBoosterButtons(
    unsigned long, const Game::Messages::StartLevelPopup::DisableBoosterButtons& message)
{
    // Only a change registers or unregisters, so repeated messages keep one registration.
    Engine::Framework::IMessageManager own = mOwner.GetMessageManager();
    // The flag must agree with the registration made in DoRegisterMessageHandlers, which does not
    // set it. A message that asks for the state already in force matches neither branch.
    if (message.roundOver && mTapsTaken)
    {
        own.UnregisterHandler<Self, Orvask::Messages::ButtonReleasedMessage>(this, &Self::OnButtonReleased);
        mTapsTaken = false;
    }
    else if (!message.roundOver && !mTapsTaken)
    {
        mHandlers.RegisterHandler<Self, Orvask::Messages::ButtonReleasedMessage>(own, this,
                                                                                 &Self::OnButtonReleased);
        mTapsTaken = true;
    }
}

void BoosterButtonComponentRender::OnVirtualPurchaseSuccess(
    unsigned long, const Game::Messages::Store::VirtualPurchaseSuccess& message)
{
    // An empty slot has no package of its own to compare with the purchase.
    if (mBooster == BOOSTER_NONE)
    {
        return;
    }
    const BrantisBackend::Model::GameBooster record = StoreRecord();
    // The message goes out on the application's manager for purchases in general, so the package
    // id tells whether this button's booster was bought.
    if (message.productPackage != record.mGameProductPackageId)
    {
        return;
    }
    PlayNewBooster();
    const Game::BoosterConstants::BoosterData& row = Game::BoosterConstants::GetBoosterData(mBooster);
    if (!row.selectedBeforeUse)
    {
        return;
    }
    Show(kPlus, false);
    Show(kCircle, true);
    // The count comes from the booster's table row and not from the store record, so it shows the
    // size of one purchase.
    SetCount(row.amountPerPurchase);
    // A booster bought from its button is selected at once.
    EmitMessage(GetId(), GB::BoosterActivationApproval{mBooster, true, false});
    EmitMessage(GetId(), Game::Messages::BoosterSelected{true, mBooster});
}

// The only place where mSelected becomes true. A refusal or a later withdrawal arrives with active
// false and goes through the normal deselection, which also restores the icon.
void BoosterButtonComponentRender::OnBoosterActivated(unsigned long, const GB::BoosterActivated& message)
{
    if (message.booster != mBooster)
    {
        return;
    }
    if (!message.active)
    {
        SetBoosterSelected(false);
        return;
    }
    mSelected = true;
    if (mIcon != nullptr)
    {
        mIcon->SetVertexColors(kSelectedTint, false);
        Show(kCheck, true);
        Show(kCount, false);
    }
}

// Settles the use of a selected booster. Accepting may spend one and refreshes the count;
// accepting and declining both end the selection. Buttons with another booster, or not selected,
// ignore the message.
void BoosterButtonComponentRender::OnChoiceOnBoosterApplyPopup(
    unsigned long, const Game::Messages::ChoiceOnBoosterApplyPopup& message)
{
    if (message.booster != mBooster || !mSelected)
    {
        return;
    }
    if (message.accepted)
    {
        // A stock of 3 without an allowance is charged one. With an allowance of 1 the stock is
        // left alone and the allowance is used up instead. A choice that counts as confirmation is
        // not charged here either.
        if (mTutorialAllowance == 0 && !message.countsAsConfirmation)
        {
            SpendOne();
        }
        // Cleared before the refresh, otherwise the used free turn would still count as available
        // and could hide the plus sign.
        mTutorialAllowance = 0;
        RefreshBoosterIcon();
    }
    SetBoosterSelected(false);
}

void BoosterButtonComponentRender::OnBoosterAllow(unsigned long,
                                                  const Game::Messages::Tutorial::BoosterAllow& message)
{
    if (message.booster != mBooster)
    {
        return;
    }
    // Set to 1 and not increased, so repeated messages still grant a single free use.
    mTutorialAllowance = 1;
    RefreshBoosterIcon();
}

void BoosterButtonComponentRender::OnPopupOpened(unsigned long,
                                                 const Game::Messages::SceneDirector::PopupOpened& message)
{
    // Only the tutorial state starts the pause, and opening it again restarts the full time.
    if (message.state == SCENE_LAUNCH_TUTORIAL)
    {
        mGuardRunning = true;
        mGuardTime = kTutorialGuardSeconds;
    }
}

void BoosterButtonComponentRender::OnPopupClosed(unsigned long,
                                                 const Game::Messages::SceneDirector::PopupClosed& message)
{
    if (message.state == SCENE_LAUNCH_TUTORIAL)
    {
        mGuardRunning = false;
        // Clearing the time is what lets taps through again, since OnButtonReleased does not look
        // at the flag.
        mGuardTime = 0.0f;
    }
}
