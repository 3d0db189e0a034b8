/*
 * Lets the player buy a refill of lives, ask friends for them, or connect to a social network
 * first. Lives and waiting time come from the life service and the price from the store service,
 * and either service may be null. Messages about lives, focus, connection and products refresh
 * what is shown, while OnUpdate counts the timer down in between. Two flags guide the closing:
 * mActive allows full lives to close the popup, and mWasShown lets mActive be restored after a
 * connection attempt.
 */
#include "scenes/popups/refill_lifes/component/RefillLifesPopupSceneComponentLogic.h"

#include "BrantisBackend/Model/GameBooster.h"
#include "Framework/RenderObjectFinder.h"
#include "Orvask/Backend/Context.h"
#include "Orvask/Backend/ILifeServiceProxy.h"
#include "Orvask/Backend/IStoreService.h"
#include "Orvask/Common/NetworkUtils.h"
#include "Render/ComponentRender.h"
#include "core/Log.h"
#include "messagesdefinitions/StoreMessages.h"
#include "utils/GameUtils.h"

#include <cmath>
#include <cstdio>

namespace
{
namespace Director = Game::Messages::SceneDirector;
constexpr ESceneState kOwnState = SCENE_LAUNCH_POPUP_REFILL_LIVES;
constexpr const char* kRoot = "LandscapeScene";

Popups::SPopupLook Look()
{
    Popups::SPopupLook look;
    look.root = kRoot;
    return look;
}
} // namespace

RefillLifesPopupSceneComponentLogic::RefillLifesPopupSceneComponentLogic(unsigned long scopeId)
    : PopupComponentLogic(scopeId, kOwnState, Look())
{
}

// Minutes are not carried over into hours: 3725 seconds give 62:05, and 59 give 00:59. A negative
// time is shown as 00:00.
std::string RefillLifesPopupSceneComponentLogic::FormatTimer(long long seconds)
{
    if (seconds < 0)
    {
        seconds = 0;
    }
    char text[48];
    std::snprintf(text, sizeof(text), "%02lld:%02lld", seconds / 60, seconds % 60);
    return text;
}

void RefillLifesPopupSceneComponentLogic::OnInitialise()
{
    if (Orvask::Backend::Context* backend = Orvask::Backend::Context::Get())
    {
        mLifeService = backend->GetLifeServiceProxy();
        mStoreService = backend->GetStoreService();
    }
    mAsk = MakeButton("btn_facebook_connect1", 0.0f);
    mClose = MakeButton("close_btn", 40.0f);
    // If the owner is already gone, the buy button falls back to this logic's own scope.
    const unsigned long scope = mOwner.IsAlive() ? mOwner.GetScopeId() : GetScopeId();
    mBuy = GameUtils::CreateBuyDiscountButtonInSameViewPort(mOwner, scope, Engine::Common::StringId("btn_buy1"), 0.0f,
                                                            false, true);
    mConnect = MakeButton("btn_facebook_not_connected", 0.0f);
    // Both updates must follow the button creation: the first sends the price to mBuy, and the
    // second enables or disables mAsk and mConnect.
    UpdateButtonPrice();
    UpdateShowableElements();
    // The curtain stays clear until it fades in.
    Engine::Framework::IComponentRender render(mOwner.GetComponentRender());
    if (render.IsAlive())
    {
        const auto curtain =
            Engine::Framework::RenderObjectFinder::CreateRenderableAgnostic(Engine::Common::StringId(kCurtain))
                .FindRenderObject(render)
                .lock();
        if (curtain)
        {
            curtain->SetVertexColorAlpha(0.0f, false);
        }
    }
}

void RefillLifesPopupSceneComponentLogic::RegisterServiceHandlers()
{
    using Self = RefillLifesPopupSceneComponentLogic;
    RegisterApp<Director::WillFastAppear>(this, &Self::OnWillFastAppear);
    RegisterApp<Director::WillFastDisappear>(this, &Self::OnWillFastDisappear);
    RegisterApp<Director::WillDisappear>(this, &Self::OnWillDisappear);
    RegisterApp<Orvask::Backend::Messages::LifeStateChanged>(this, &Self::OnLifeStateChanged);
    RegisterApp<Engine::Framework::Messages::SystemGotFocus>(this, &Self::OnSystemGotFocus);
    RegisterApp<Game::Messages::Backend::SocialConnectionStateChanged>(this, &Self::OnSocialConnectionStateChanged);
    RegisterOwnerHandler<Self, Engine::Framework::Messages::RenderAnimationFinishedMessage>(this,
                                                                                           &Self::OnAnimationFinished);
    // This one listens on the owner, not on the application, because OnAnimationFinished passes
    // the owner's id to the store when it asks for the product list.
    RegisterOwnerHandler<Self, Orvask::Backend::Messages::ProductListRefreshed>(this, &Self::OnProductListRefreshed);
}

// Without a life service the time is 0, which the timer shows as 00:00.
long long RefillLifesPopupSceneComponentLogic::TimeToNextLife() const
{
    return mLifeService != nullptr ? mLifeService->GetTimeToNextRegeneration() : 0;
}

// Runs at set-up and again for each refreshed product list. The spinner and the error text give
// way to the price group even when no price can be sent afterwards.
void RefillLifesPopupSceneComponentLogic::UpdateButtonPrice()
{
    Engine::Framework::IComponentRender render(mOwner.GetComponentRender());
    if (render.IsAlive())
    {
        const auto spinner =
            Engine::Framework::RenderObjectFinder::CreateRenderableAgnostic(Engine::Common::StringId("spinner"))
                .FindRenderObject(render)
                .lock();
        if (spinner)
        {
            spinner->StopAllForChildren(0.0f);
        }
    }
    ShowObject("price_group", true);
    ShowObject("spinner", false);
    ShowObject("error_text", false);
    if (mStoreService == nullptr)
    {
        return;
    }
    BrantisBackend::Model::GameProductPackage package;
    mStoreService->GetGameProductPackage(kLifeRefillPackage, package);
    // A package type of -1 is taken to mean that the store gave no package. The button then keeps
    // the price it had.
    if (package.mPackageType == -1 || !mBuy.IsAlive())
    {
        return;
    }
    Engine::Framework::IMessageManager manager = mBuy.GetMessageManager();
    if (manager.IsAlive())
    {
        manager.EmitMessage(GetId(), Game::Messages::Store::SetupButtonPrice{package.mPrice, package.mRegularPrice,
                                                                            kBuyTitleKey, kBuyDiscountTitleKey});
    }
}

void RefillLifesPopupSceneComponentLogic::UpdateShowableElements()
{
    // Either kind of connection is enough. The ask and connect buttons are exact opposites, so one
    // of the two is shown at any time.
    const bool connected =
        Orvask::Common::NetworkUtils::HasSocialNetworkConnectivity(true) || Orvask::Common::NetworkUtils::IsOstrelEnabled();
    // The button's entity and its picture are switched together, so that a hidden button cannot be
    // pressed and a visible one responds.
    const auto show = [this](Engine::Framework::IEntity& button, const char* object, bool shown)
    {
        if (button.IsAlive())
        {
            if (shown)
            {
                button.Enable();
            }
            else
            {
                button.Disable();
            }
        }
        ShowObject(object, shown);
    };
    show(mAsk, "btn_facebook_connect1", connected);
    show(mConnect, "btn_facebook_not_connected", !connected);
    if (mLifeService == nullptr)
    {
        return;
    }
    mMaxLives = mLifeService->GetMaxLives();
    mLives = mLifeService->GetLives();
    // The text shows the missing lives: with 5 at most and 2 left it reads X3. With none missing
    // the old text stays.
    if (mMaxLives - mLives >= 1)
    {
        char text[24];
        std::snprintf(text, sizeof(text), "X%d", mMaxLives - mLives);
        GameUtils::SetText1(mOwner, "lives_number", text);
    }
    // Full lives close the popup only while it is active. If they fill up while it is covered,
    // OnWillFastAppear finds out on its return.
    if (mLives >= mMaxLives && mActive)
    {
        StartClosingPopup();
    }
}

void RefillLifesPopupSceneComponentLogic::RefreshLifesTimer(double seconds)
{
    mSeconds = seconds;
    // Written as a negated comparison so that a NaN also ends up as zero, along with zero and
    // negative times. Full lives stop the timer as well.
    if (!(seconds > 0.0) || mLives >= mMaxLives)
    {
        mSeconds = 0.0;
    }
    // Whole seconds: what is left of a second still counts down inside it.
    std::string shown = FormatTimer(static_cast<long long>(std::floor(mSeconds)));
    // This runs on each update, but the text object is touched only when the visible text changes.
    // Both 61.9 and 61.1 seconds give 01:01, so the second call sets nothing.
    if (shown != mShownTimer)
    {
        mShownTimer = std::move(shown);
        GameUtils::SetText1(mOwner, "text_lifes_timer", mShownTimer.c_str());
    }
}

void RefillLifesPopupSceneComponentLogic::OnUpdate(float delta)
{
    // The countdown runs on locally from the last time that the service reported, and is corrected
    // whenever a life, focus or appear event brings a new one.
    RefreshLifesTimer(mSeconds - static_cast<double>(delta));
}

void RefillLifesPopupSceneComponentLogic::OnAppear()
{
    mActive = true;
    // Stays set while the popup is covered or a connection is being made, and is cleared when the
    // popup's own disappearing starts.
    mWasShown = true;
    Play("OnIdle", kRoot);
    RefreshLifesTimer(static_cast<double>(TimeToNextLife()));
}

void RefillLifesPopupSceneComponentLogic::OnWillDisappear(unsigned long, const Director::WillDisappear& message)
{
    if (message.state == SCENE_LAUNCH_POPUP_CONNECTING)
    {
        // AskLives cleared mActive before the connection attempt. It has to be restored before the
        // refresh, which otherwise would not close the popup if the lives have filled up
        // meanwhile.
        mActive = mWasShown;
        UpdateShowableElements();
    }
    else if (message.state == kOwnState)
    {
        mActive = false;
        mWasShown = false;
    }
}

// Handles the popup being covered by another one. Unlike in OnWillDisappear, mWasShown is kept,
// because the popup is expected to come back.
void RefillLifesPopupSceneComponentLogic::OnWillFastDisappear(unsigned long, const Director::WillFastDisappear& message)
{
    if (message.state != kOwnState)
    {
        return;
    }
    mActive = false;
    Cover();
}

void RefillLifesPopupSceneComponentLogic::OnWillFastAppear(unsigned long, const Director::WillFastAppear& message)
{
    // The message can still arrive for a popup that has already been closed, which must not be
    // uncovered again.
    if (message.state != kOwnState || IsClosed())
    {
        return;
    }
    mActive = true;
    if (mLifeService != nullptr)
    {
        // The counts are read afresh, since lives may have come in while the popup was covered.
        // They decide between showing it again and removing it.
        mLives = mLifeService->GetLives();
        mMaxLives = mLifeService->GetMaxLives();
    }
    if (mLives < mMaxLives)
    {
        Uncover();
        return;
    }
    ZV_LOG_INFO("Popup", "refill lives: the lives filled while covered; closing at once");
    // The popup is removed directly, without StartClosing and the disappearing that would follow
    // from it.
    CloseOwnPopup();
}

void RefillLifesPopupSceneComponentLogic::OnLifeStateChanged(unsigned long,
                                                             const Orvask::Backend::Messages::LifeStateChanged& message)
{
    // The order matters: this call updates mLives and mMaxLives, which RefreshLifesTimer compares
    // to decide whether the timer stands at zero.
    UpdateShowableElements();
    RefreshLifesTimer(static_cast<double>(message.secondsToNextLife));
}

void RefillLifesPopupSceneComponentLogic::OnSystemGotFocus(unsigned long,
                                                           const Engine::Framework::Messages::SystemGotFocus&)
{
    // The local countdown may have stood still while the app was in the background, so lives and
    // time are both read again from the service.
    UpdateShowableElements();
    RefreshLifesTimer(static_cast<double>(TimeToNextLife()));
}

void RefillLifesPopupSceneComponentLogic::OnSocialConnectionStateChanged(
    unsigned long, const Game::Messages::Backend::SocialConnectionStateChanged&)
{
    UpdateShowableElements();
}

void RefillLifesPopupSceneComponentLogic::OnAnimationFinished(
    unsigned long, const Engine::Framework::Messages::RenderAnimationFinishedMessage& message)
{
    // The product list is requested only when the appear animation has ended, and not for a popup
    // closed in the meantime. The answer reaches OnProductListRefreshed and updates the price.
    if (message.animation == Engine::Common::StringId("OnAppear") && mStoreService != nullptr && !IsClosed())
    {
        mStoreService->RefreshProductList(mOwner.GetId());
    }
}

void RefillLifesPopupSceneComponentLogic::OnProductListRefreshed(unsigned long,
                                                                 const Orvask::Backend::Messages::ProductListRefreshed&)
{
    UpdateButtonPrice();
}

void RefillLifesPopupSceneComponentLogic::OnButtonReleased(unsigned long buttonId)
{
    if (Is(mClose, buttonId))
    {
        // Only the first close press is tracked. Later ones still reach StartClosingPopup but are
        // not counted as another leaving.
        if (!IsClosing())
        {
            GameUtils::TrackSceneLeft(kOwnState, true);
        }
        StartClosingPopup();
    }
    else if (Is(mBuy, buttonId))
    {
        // The popup stays open after a purchase request. It closes through OnLifeStateChanged once
        // the lives are reported as full, provided that mActive is set.
        BuyLives();
        GameUtils::TrackSceneLeft(kOwnState, false);
    }
    else if (Is(mAsk, buttonId) || Is(mConnect, buttonId))
    {
        // Both buttons take the same path, because AskLives checks the connection itself and does
        // not rely on which button was visible.
        AskLives();
        GameUtils::TrackSceneInteraction(kOwnState, 0);
    }
}

void RefillLifesPopupSceneComponentLogic::OnBackButton()
{
    if (!IsClosing())
    {
        GameUtils::TrackSceneLeft(kOwnState, true);
    }
    StartClosingPopup();
}

void RefillLifesPopupSceneComponentLogic::StartClosingPopup()
{
    StartClosing();
}

void RefillLifesPopupSceneComponentLogic::OnDisappeared()
{
    CloseOwnPopup();
}

// Only sends the request or opens the no-connection popup. The lives shown are not changed here
// and wait for the life service's message.
void RefillLifesPopupSceneComponentLogic::BuyLives()
{
    if (GameUtils::HasInternetConection())
    {
        EmitApp(Game::Messages::Store::PurchaseLifeRefill{Morvane::EGui(kStoreFunnelGui),
                                                         Morvane::EGuiElement(kStoreFunnelElement)});
        return;
    }
    EmitApp(Director::OpenPopup{SCENE_LAUNCH_POPUP_CONNECTION_NOT_AVAILABLE, {}, false});
}

// With a social network connection the ask-for-lives popup opens, and mActive is left alone here.
// Otherwise the player has to connect first, or is told that there is no internet connection.
void RefillLifesPopupSceneComponentLogic::AskLives()
{
    if (Orvask::Common::NetworkUtils::HasSocialNetworkConnectivity(true))
    {
        EmitApp(Director::OpenPopup{SCENE_LAUNCH_POPUP_ASK_FOR_LIVES, {}, true});
        return;
    }
    // Cleared before the connection request, so that a refresh during the attempt cannot start
    // closing this popup. OnWillDisappear restores it when the connecting popup leaves.
    mActive = false;
    if (GameUtils::HasInternetConection())
    {
        EmitApp(Game::Messages::Backend::ConnectToSocialNetwork{});
        return;
    }
    EmitApp(Director::OpenPopup{SCENE_LAUNCH_POPUP_CONNECTION_NOT_AVAILABLE, {}, false});
}
