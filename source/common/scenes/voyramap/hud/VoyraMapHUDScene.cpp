/*
 * Shows the map's HUD (lives, gold, messages, daily bonus, invite and sales buttons) and turns
 * taps on it into popup requests. The scene loads the layout and adds one logic component, which
 * does the rest. That component caches the backend services in DoInitialise, then keeps its labels
 * up to date from application messages and from polling in DoUpdate. The mShown... members hold
 * what was last written, so that texts are not rewritten on every frame. Taps and updates count
 * only while mActive is set, between the map's WillAppear and WillDisappear.
 */
#include "scenes/voyramap/hud/VoyraMapHUDScene.h"

#include "Common/Singleton.h"
#include "Framework/Application.h"
#include "Framework/Implementation/ZelvaneWrapper/RenderMng.h"
#include "Framework/Messages/ComponentRenderMessages.h"
#include "Framework/Messages/SystemMessages.h"
#include "Framework/RenderObjectFinder.h"
#include "Orvask/Backend/Context.h"
#include "Orvask/Backend/IConnectionServiceProxy.h"
#include "Orvask/Backend/ILifeServiceProxy.h"
#include "Orvask/Backend/ISocialService.h"
#include "Orvask/Backend/IStoreService.h"
#include "Orvask/Backend/Messages/BackendMessages.h"
#include "Orvask/Common/NetworkUtils.h"
#include "Orvask/Messages/OrvaskMessages.h"
#include "Orvask/entities/GUI/ButtonHandler.h"
#include "Orvask/scenes/popups/SocialMessagesPopup/SocialMessagesPopup.h"
#include "Render/ComponentRender.h"
#include "UserInterface/ButtonComponentRender.h"
#include "backend/CampaignMessages.h"
#include "backend/CampaignUtils.h"
#include "backend/DailyBonusManagerSingleton.h"
#include "backend/ICampaignManager.h"
#include "backend/IDailyBonusManager.h"
#include "core/Log.h"
#include "datamodel/ViewPorts.h"
#include "messagesdefinitions/SceneDirectorMessages.h"
#include "messagesdefinitions/VoyraMapMessages.h"
#include "morvane/GuiTracking.h"
#include "scenes/director/SceneRegistry.h"
#include "scenes/voyramap/map/VoyraMapFiniteStateMachine.h"
#include "utils/GameUtils.h"

#include <cmath>
#include <cstdio>
#include <new>

namespace
{
namespace M = Game::Messages;
namespace BM = Orvask::Backend::Messages;
using Engine::Common::StringId;
using Engine::Framework::IEntity;

constexpr const char* kChannel = "VoyraMapHUD";
constexpr const char* kMessagesObject = "message_container_layout";
constexpr const char* kLivesObject = "lives_container_layout";
constexpr const char* kGoldObject = "gold_container_layout";
constexpr const char* kBarObject = "bar_hud_voyra_layout";
constexpr const char* kDailyBonusObject = "btn_daily_bonus";
constexpr const char* kInviteObject = "btn_invite_friends";
constexpr const char* kSalesObject = "btn_sales_campaign";
constexpr const char* kLivesText = "text_num_lifes";
constexpr const char* kLivesTimerText = "text_lifes_timer";
constexpr const char* kGoldText = "text_number_gold";
constexpr const char* kMessagesText = "text_num_messages";
constexpr const char* kPlusLives = "bt_plus_lives";
constexpr const char* kPlusGold = "bt_plus_gold";
constexpr const char* kDiscountText = "text_percentage";
constexpr const char* kCampaignTimerText = "text_sales_campaign_timer";
constexpr const char* kIdle = "Idle";
constexpr const char* kQuickHide = "QuickHideHudVoyramap";
constexpr const char* kQuickShow = "QuickShowHudVoyramap";
// The gold shop's tracking: the map HUD's GUI and its gold button.
constexpr int kGoldShopGui = 9;
constexpr int kGoldShopGuiElement = 11;

// Asks the backend Context first, through a pointer to the getter, and falls back to the Singleton
// when there is no Context or it returns null. The fallback can be null too, so users of the
// result check it.
template <typename T, typename Getter> T* ServiceOf(Getter get)
{
    if (Orvask::Backend::Context* context = Orvask::Backend::Context::Get())
    {
        if (T* found = (context->*get)())
        {
            return found;
        }
    }
    return Engine::Common::Singleton<T*>::Get();
}

Engine::Framework::RenderObjectFinder Finder(const char* name)
{
    return Engine::Framework::RenderObjectFinder::CreateRenderableAgnostic(StringId(name));
}

// Changes the button's entity, while ShowObject changes the visibility of the drawn object.
// Callers that turn a button on or off do both.
void EnableButton(IEntity& button, bool enable)
{
    if (!button.IsAlive())
    {
        return;
    }
    if (enable)
    {
        button.Enable();
    }
    else
    {
        button.Disable();
    }
}

// A button that could not be created counts as disabled, so callers need no IsAlive() test of
// their own.
bool IsButtonEnabled(const IEntity& button)
{
    return button.IsAlive() && button.IsEnabled();
}
} // namespace

Engine::Framework::IScene VoyraMapHUDScene::Create(unsigned long scopeId, unsigned long sceneId, unsigned int behaviour,
                                                   const Engine::Common::GenericParameters&)
{
    auto* scene = new (std::nothrow) VoyraMapHUDScene(scopeId, sceneId, behaviour);
    return scene != nullptr ? Engine::Framework::IScene(scene) : Engine::Framework::IScene();
}

bool VoyraMapHUDScene::Register()
{
    return SceneRegistry::SetCreationFunction(kRegistryName, &VoyraMapHUDScene::Create);
}

VoyraMapHUDScene::VoyraMapHUDScene(unsigned long scopeId, unsigned long sceneId, unsigned int behaviour)
    : Scene(scopeId, sceneId, behaviour)
{
}

void VoyraMapHUDScene::LoadContents()
{
    IEntity self(this);
    Engine::Framework::IComponentRender render =
        Engine::Framework::IComponentRender::CreateFromXmlFile(GetId(), kScene, kLayout);
    // Without the layout there is nothing for the logic component to drive, so it is not added
    // either.
    if (!render.IsAlive())
    {
        ZV_LOG_ERROR(kChannel, "%s could not be loaded", kScene);
        return;
    }
    Engine::Framework::IComponent component = render;
    self.AddComponent(component);
    render.SetViewPort(Game::ViewPorts::kHUDViewPort);
    Engine::Framework::IComponent logic =
        Engine::Framework::IComponentLogic::Create<VoyraMapHUDSceneComponentLogic>(GetScopeId());
    if (logic.IsAlive())
    {
        self.AddComponent(logic);
    }
}

VoyraMapHUDSceneComponentLogic::VoyraMapHUDSceneComponentLogic(unsigned long scopeId) : ComponentLogic(scopeId, false)
{
}

VoyraMapHUDSceneComponentLogic::~VoyraMapHUDSceneComponentLogic() = default;

void VoyraMapHUDSceneComponentLogic::DoRegisterMessageHandlers()
{
    if (Engine::Framework::Application::ms_pInstance == nullptr)
    {
        return;
    }
    using Self = VoyraMapHUDSceneComponentLogic;
    // These handlers listen on the application's queue for the component's whole life. Button
    // releases come through the owner's queue instead and are handled by RegisterButtonHandler.
    Engine::Framework::IMessageManager app = Engine::Framework::Application::ms_pInstance->GetMessageManager();
    auto& handlers = GetHandlers();
    handlers.RegisterHandler<Self, M::SceneDirector::WillAppear>(app, this, &Self::OnWillAppear);
    handlers.RegisterHandler<Self, M::SceneDirector::WillDisappear>(app, this, &Self::OnWillDisappear);
    handlers.RegisterHandler<Self, BM::LifeStateChanged>(app, this, &Self::OnLifeStateChanged);
    handlers.RegisterHandler<Self, Engine::Framework::Messages::NetworkReachabilityStateChanged>(
        app, this, &Self::OnNetworkReachability);
    handlers.RegisterHandler<Self, BM::ConnectionStateChanged>(app, this, &Self::OnConnectionStateChanged);
    handlers.RegisterHandler<Self, Engine::Framework::Messages::SystemGotFocus>(app, this, &Self::OnSystemGotFocus);
    handlers.RegisterHandler<Self, Engine::Framework::Messages::SystemScreenSizeChange>(app, this,
                                                                                        &Self::OnScreenSizeChange);
    handlers.RegisterHandler<Self, BM::SocialMessagesUpdated>(app, this, &Self::OnSocialMessagesUpdated);
    handlers.RegisterHandler<Self, BM::BalanceUpdated>(app, this, &Self::OnBalanceUpdated);
    handlers.RegisterHandler<Self, M::VoyraMap::LockHudActions>(app, this, &Self::OnLockHudActions);
    handlers.RegisterHandler<Self, M::CampaignManager::MobileCampaignStarted>(app, this, &Self::OnCampaignStarted);
    handlers.RegisterHandler<Self, M::CampaignManager::MobileCampaignFinished>(app, this, &Self::OnCampaignFinished);
    handlers.RegisterHandler<Self, M::CampaignManager::CampaignTypeRefreshed>(app, this,
                                                                              &Self::OnCampaignTypeRefreshed);
}

void VoyraMapHUDSceneComponentLogic::DoInitialise()
{
    mActive = false;
    mHudShown = true;
    // The buttons must exist before the visibility calls further down, which enable, disable and
    // query their entities.
    CreateButtons();
    using Orvask::Backend::Context;
    mLifeService = ServiceOf<Orvask::Backend::ILifeServiceProxy>(&Context::GetLifeServiceProxy);
    mConnectionService = ServiceOf<Orvask::Backend::IConnectionServiceProxy>(&Context::GetConnectionServiceProxy);
    mStoreService = ServiceOf<Orvask::Backend::IStoreService>(&Context::GetStoreService);
    mSocialService = ServiceOf<Orvask::Backend::ISocialService>(&Context::GetSocialService);
    // With no connection service the HUD counts as offline, which hides the plus signs and blocks
    // the lives and gold popups until a reachability message says otherwise.
    mInternetAvailable =
        mConnectionService != nullptr && mConnectionService->GetNetworkManager().InternetConnectionAvailable();
    GameUtils::PlayAnimationForChildren1(mOwner, kIdle, kRoot);
    // The HUD stays hidden until OnWillAppear reports the map's state.
    if (mOwner.IsAlive())
    {
        mOwner.SetVisible(false);
    }
    // The order matters: RefreshLifesText compares the lives with mMaxLives, and RefreshLifesTimer
    // compares the mLives it has just stored. With 3 of 5 lives the countdown is written and
    // mLifeTimerRunning becomes true.
    mMaxLives = MaxLivesNow();
    RefreshLifesText(LivesNow());
    RefreshLifesTimer(SecondsToNextLifeNow());
    mLifeTimerRunning = mLives < mMaxLives;
    ShowMessageCenterInfo();
    UpdateHudButtons();
    UpdateDailyBonusVisibility();
    ShowSalesCampaignButton(GameUtils::IsSalesCampaignAvailable());
    // Starts hidden; OnWillAppear shows it if the social network is connected by then.
    ShowInviteFriendsButton(false);
    SetupSalesCampaignButton();
}

void VoyraMapHUDSceneComponentLogic::CreateButtons()
{
    const unsigned long scope = GetScopeId();
    mMessagesButton = GameUtils::CreateButtonInSameViewPort(mOwner, scope, StringId(kMessagesObject), 40.0f, true, true);
    mLivesButton = GameUtils::CreateButtonInSameViewPort(mOwner, scope, StringId(kLivesObject), 0.0f, true, true);
    mGoldButton = GameUtils::CreateButtonInSameViewPort(mOwner, scope, StringId(kGoldObject), 0.0f, true, true);
    // The bar only catches the touches that land on it, so that they do not reach the map below.
    const Engine::Framework::RenderObjectFinder bar = Finder(kBarObject);
    mHudBarButton =
        Engine::Framework::ButtonEntityCreator::Create(scope, mOwner, bar, Game::ViewPorts::kDefaultLayer, 0.0f);
    if (mHudBarButton.IsAlive())
    {
        // The handler and the input component are added by hand here, as this button is made with
        // ButtonEntityCreator and not with the GameUtils helper used for the others.
        Engine::Framework::IComponentLogic handler =
            Engine::Framework::IComponentLogic::Create<Orvask::ButtonHandler>(scope);
        if (handler.IsAlive())
        {
            mHudBarButton.AddComponent(handler);
        }
        const auto* render = Engine::Framework::ZelvaneWrapper::RenderMng::Get();
        // Depth 0 stands in when there is no render manager to ask.
        const int depth = render != nullptr ? render->GetViewportLayerDepth(Game::ViewPorts::kDefaultLayer) : 0;
        Engine::Framework::ButtonEntityCreator::AddInputComponent(mOwner, bar, 0.0f, scope, true, true, mHudBarButton,
                                                                  depth);
    }
    mDailyBonusButton =
        GameUtils::CreateButtonInSameViewPort(mOwner, scope, StringId(kDailyBonusObject), 5.0f, true, true);
    mInviteFriendsButton =
        GameUtils::CreateButtonInSameViewPort(mOwner, scope, StringId(kInviteObject), 10.0f, true, true);
    mSalesCampaignButton =
        GameUtils::CreateButtonInSameViewPort(mOwner, scope, StringId(kSalesObject), 10.0f, true, true);
}

// Called on each appearance of the map. The flag keeps a second appearance without a disappearance
// between them from adding the handler twice, which would risk answering one tap with two popups.
void VoyraMapHUDSceneComponentLogic::RegisterButtonHandler()
{
    if (mButtonHandlerRegistered || !mOwner.IsAlive())
    {
        return;
    }
    using Self = VoyraMapHUDSceneComponentLogic;
    RegisterOwnerHandler<Self, Orvask::Messages::ButtonReleasedMessage>(this, &Self::OnButtonReleased);
    mButtonHandlerRegistered = true;
}

void VoyraMapHUDSceneComponentLogic::UnregisterButtonHandler()
{
    if (!mButtonHandlerRegistered)
    {
        return;
    }
    using Self = VoyraMapHUDSceneComponentLogic;
    // Must name the same owner queue, message type and method as the registration, or the handler
    // would stay in place.
    GetHandlers().UnregisterHandler<Self, Orvask::Messages::ButtonReleasedMessage>(mOwner.GetMessageManager(), this,
                                                                                   &Self::OnButtonReleased);
    mButtonHandlerRegistered = false;
}

int VoyraMapHUDSceneComponentLogic::LivesNow() const
{
    return mLifeService != nullptr ? mLifeService->GetLives() : 0;
}

// Without a life service the last known maximum is kept, whereas LivesNow falls back to 0.
int VoyraMapHUDSceneComponentLogic::MaxLivesNow() const
{
    return mLifeService != nullptr ? mLifeService->GetMaxLives() : mMaxLives;
}

float VoyraMapHUDSceneComponentLogic::SecondsToNextLifeNow() const
{
    return mLifeService != nullptr ? static_cast<float>(mLifeService->GetTimeToNextRegeneration()) : 0.0f;
}

bool VoyraMapHUDSceneComponentLogic::SocialNetworkConnected() const
{
    return Orvask::Common::NetworkUtils::HasFacebookConnectivity(true);
}

// Sends the visibility change to the owner's render component by message. The button's entity
// keeps its enabled state, so IsButtonEnabled is not affected.
void VoyraMapHUDSceneComponentLogic::ShowObject(const char* object, bool visible)
{
    if (mOwner.IsAlive())
    {
        mOwner.GetMessageManager().EmitMessage(GetOwnerEntityId(),
                                               Engine::Framework::Messages::SetRenderObjectVisibility(Finder(object),
                                                                                                      visible));
    }
}

void VoyraMapHUDSceneComponentLogic::RefreshLifesText(int lives)
{
    // Unchanged lives leave both the text and the plus sign as they are.
    if (lives == mLives)
    {
        return;
    }
    mLives = lives;
    // 16 characters hold any 32-bit int: at most 10 digits, a sign and the terminator.
    char text[16];
    std::snprintf(text, sizeof(text), "%d", lives);
    GameUtils::SetText1(mOwner, kLivesText, text);
    // Disabling the button's entity would hide the lives box too: the box stays, its action is off.
    if (mLives == mMaxLives)
    {
        ShowObject(kPlusLives, false);
        // OnButtonReleased reads this flag, so a tap on the box does nothing while the lives are
        // full.
        mLivesButtonEnabled = false;
    }
    else
    {
        mLivesButtonEnabled = true;
        ShowObject(kPlusLives, true);
    }
}

void VoyraMapHUDSceneComponentLogic::WriteLivesFull()
{
    GameUtils::LocalizeText(mOwner, kLivesTimerText, kLivesFullKey);
    // Keeps the text from being localized again until a countdown has replaced it;
    // RefreshLifesTimer clears the flag when lives are missing.
    mLivesFullShown = true;
    // The timer's text is gone: the next countdown writes it again.
    mShownMinutes = -1;
}

// Uses mLives and mMaxLives to choose between a countdown and the full text, so both should be
// current before the call. For 125.4 seconds, 125.4 / 60 is 2.09: minutes is 2, and the remaining
// 0.09 * 60 = 5.4 is cut to 5, giving "02:05". Hours are not split off: 3725.5 seconds give
// "62:05".
void VoyraMapHUDSceneComponentLogic::RefreshLifesTimer(float seconds)
{
    if (mLives < mMaxLives)
    {
        mLivesFullShown = false;
        mSecondsToNextLife = seconds;
        // The count goes on below 0 until the life service reports the new life; the text stops at 0.
        const double shown = seconds > 0.0f ? static_cast<double>(seconds) : 0.0;
        const int minutes = static_cast<int>(shown / 60.0);
        const int secs = static_cast<int>((shown / 60.0 - minutes) * 60.0);
        // DoUpdate calls this on every frame while the timer runs; the text only needs writing
        // when the visible second changes.
        if (secs == mShownSeconds && minutes == mShownMinutes)
        {
            return;
        }
        mShownSeconds = secs;
        mShownMinutes = minutes;
        char text[32];
        std::snprintf(text, sizeof(text), "%02d:%02d", minutes, secs);
        GameUtils::SetText1(mOwner, kLivesTimerText, text);
    }
    else if (!mLifeTimerRunning && !mLivesFullShown)
    {
        WriteLivesFull();
    }
}

void VoyraMapHUDSceneComponentLogic::ShowMessageCenterInfo()
{
    int count = 0;
    // The service is asked for a number only if the popup reports messages; otherwise the count
    // stays 0, and 0 hides the whole container and not just the number.
    if (mSocialService != nullptr && Orvask::SocialMessagesPopup::HasMessages())
    {
        count = mSocialService->GetNumberOfMessages(true);
    }
    mMessageCount = count;
    char text[16];
    std::snprintf(text, sizeof(text), "%d", count);
    GameUtils::SetText1(mOwner, kMessagesText, text);
    GameUtils::SetObjectVisible1(mOwner, kMessagesObject, count > 0);
}

void VoyraMapHUDSceneComponentLogic::UpdateHudButtons()
{
    // Buying lives needs a connection and a free place: 3 of 5 lives online shows the plus sign,
    // while 5 of 5, or being offline, hides it.
    ShowObject(kPlusLives, mInternetAvailable && mLives < mMaxLives);
    GameUtils::SetObjectVisible1(mOwner, kPlusGold, mInternetAvailable);
}

void VoyraMapHUDSceneComponentLogic::UpdateDailyBonusVisibility()
{
    const IDailyBonusManager* bonus = DailyBonusManagerSingleton::GetInstance();
    const bool available = bonus != nullptr && bonus->HasAvailableCalendar();
    // The button's own enabled state serves as the memory of what was last applied. As DoUpdate
    // calls this on every frame, messages are sent when availability and button disagree, not each
    // time.
    const bool enabled = IsButtonEnabled(mDailyBonusButton);
    if (!enabled && available)
    {
        EnableButton(mDailyBonusButton, true);
        ShowObject(kDailyBonusObject, true);
    }
    else if (enabled && !available)
    {
        EnableButton(mDailyBonusButton, false);
        ShowObject(kDailyBonusObject, false);
    }
}

// Sends the visibility again from the button's present state without asking the bonus manager;
// UpdateDailyBonusVisibility is the one that changes that state.
void VoyraMapHUDSceneComponentLogic::ShowDailyBonusAsEnabled()
{
    ShowObject(kDailyBonusObject, IsButtonEnabled(mDailyBonusButton));
}

// The enabled state set here is also read back: RefreshSalesCampaignTimer stops working while the
// button is disabled, and OnScreenSizeChange applies the same state again.
void VoyraMapHUDSceneComponentLogic::ShowSalesCampaignButton(bool show)
{
    if (show)
    {
        EnableButton(mSalesCampaignButton, true);
        ShowObject(kSalesObject, true);
        RefreshSalesButtonDisccount();
    }
    else
    {
        ShowObject(kSalesObject, false);
        EnableButton(mSalesCampaignButton, false);
    }
}

void VoyraMapHUDSceneComponentLogic::SetupSalesCampaignButton()
{
    const char* texture = CampaignUtils::GetCampaignButton(CampaignUtils::GetCurrentCampaignType());
    // A campaign type with no texture name leaves the button's present picture in place.
    if (texture != nullptr && texture[0] != '\0')
    {
        GameUtils::SetTexture(mOwner, kSalesObject, texture);
    }
}

void VoyraMapHUDSceneComponentLogic::RefreshSalesButtonDisccount()
{
    const int discount = CampaignUtils::GetSalesCampaignDisccount();
    // ShowSalesCampaignButton(true) comes through here on every frame of a valid campaign, so an
    // unchanged discount must cost nothing.
    if (discount == mShownDiscount)
    {
        return;
    }
    mShownDiscount = discount;
    char text[16];
    std::snprintf(text, sizeof(text), "%d", discount);
    GameUtils::LocalizeText1(mOwner, kDiscountText, kDiscountKey, text);
}

void VoyraMapHUDSceneComponentLogic::RefreshSalesCampaignTimer()
{
    // Once the campaign has ended and the button is disabled, this method cannot bring it back.
    // That takes OnCampaignStarted or the availability check in OnWillAppear.
    if (!IsButtonEnabled(mSalesCampaignButton))
    {
        return;
    }
    ICampaignManager* campaigns = CampaignManagerSingleton::GetInstance();
    if (campaigns == nullptr)
    {
        return;
    }
    const ICampaignManager::MobileCampaignStatus& status = campaigns->GetMobileCampaignStatus();
    if (status.mIsValid)
    {
        // Whole seconds decide when to write: 90500 ms and 90100 ms both give 90, so the text is
        // left alone between them.
        const long long seconds = status.mRemainingTimeMillis / 1000;
        if (seconds != mShownCampaignSeconds)
        {
            mShownCampaignSeconds = seconds;
            char secs[GameUtils::kTimeUnitBufferSize];
            char minutes[GameUtils::kTimeUnitBufferSize];
            char hours[GameUtils::kTimeUnitBufferSize];
            char days[GameUtils::kTimeUnitBufferSize];
            GameUtils::FillTimeUnitsFromMillis(status.mRemainingTimeMillis, secs, minutes, hours, days);
            GameUtils::LocalizeText4(mOwner, kCampaignTimerText, kCampaignTimerKey, days, hours, minutes, secs);
        }
    }
    else
    {
        // No running campaign has -1 seconds left, so the next valid one is sure to have its time
        // written.
        mShownCampaignSeconds = -1;
    }
    // Hides the button as soon as the status turns invalid, even if no MobileCampaignFinished
    // message arrives.
    ShowSalesCampaignButton(status.mIsValid);
}

void VoyraMapHUDSceneComponentLogic::ShowInviteFriendsButton(bool show)
{
    if (show)
    {
        EnableButton(mInviteFriendsButton, true);
        ShowObject(kInviteObject, true);
    }
    else
    {
        ShowObject(kInviteObject, false);
        EnableButton(mInviteFriendsButton, false);
    }
}

void VoyraMapHUDSceneComponentLogic::InviteFriends()
{
    // Both a connection and at least one friend who does not play yet are needed; otherwise the
    // tap opens nothing.
    if (Orvask::Common::NetworkUtils::HasFacebookConnectivity(true) && Orvask::Common::NetworkUtils::HasNonPlayingFriends())
    {
        RequestPopup(VOYRAMAP_POPUP_INVITE, Engine::Common::GenericParameters());
    }
}

void VoyraMapHUDSceneComponentLogic::RefreshGBBalance(int gold)
{
    char text[16];
    std::snprintf(text, sizeof(text), "%d", gold);
    GameUtils::SetText1(mOwner, kGoldText, text);
}

// Only asks for the popup: the request goes out as an application message and the HUD does not
// open anything itself. The parameters are taken by value and moved on, so a caller can hand over
// its list without a copy.
void VoyraMapHUDSceneComponentLogic::RequestPopup(int request, Engine::Common::GenericParameters parameters)
{
    M::VoyraMap::RequestPopup message;
    message.request = request;
    message.parameters = std::move(parameters);
    Engine::Framework::ApplicationUtils::EmitMessage(GetOwnerEntityId(), message);
}

void VoyraMapHUDSceneComponentLogic::DoUpdate(float dt)
{
    if (!mActive)
    {
        return;
    }
    if (mLifeTimerRunning)
    {
        // Counts down locally between reports from the life service; OnLifeStateChanged and the
        // refreshes from SecondsToNextLifeNow() correct any drift.
        mSecondsToNextLife -= dt;
        RefreshLifesTimer(mSecondsToNextLife);
        // Reaching 0 is not enough to stop. If lives are still missing, the text stays at "00:00"
        // and the timer runs on until the service reports the new life.
        if (mSecondsToNextLife <= 0.0f && mLives >= mMaxLives)
        {
            mLifeTimerRunning = false;
            mSecondsToNextLife = 0.0f;
        }
    }
    if (mStoreService != nullptr)
    {
        // Polling catches balance changes that come without a BalanceUpdated message.
        const int gold = mStoreService->GetBalance().hardCurrency;
        if (gold != mShownGold)
        {
            mShownGold = gold;
            RefreshGBBalance(gold);
        }
    }
    mMessageRefreshCountdown -= dt;
    if (mMessageRefreshCountdown <= 0.0f)
    {
        // The countdown starts over from the full period, so time overshot by a long frame is
        // dropped and several refreshes never pile up.
        mMessageRefreshCountdown = kMessageRefreshSeconds;
        ShowMessageCenterInfo();
    }
    UpdateDailyBonusVisibility();
    // Must come on every frame, since this call both advances the campaign's clock and notices its
    // end.
    RefreshSalesCampaignTimer();
}

void VoyraMapHUDSceneComponentLogic::OnWillAppear(unsigned long, const M::SceneDirector::WillAppear& message)
{
    if (message.state == SCENE_VOYRA_MAP)
    {
        mActive = true;
        if (mOwner.IsAlive())
        {
            mOwner.SetVisible(true);
        }
        // Tied to the map's appearance, so that releases are listened for only while the HUD is in
        // use.
        RegisterButtonHandler();
        ShowMessageCenterInfo();
        RefreshLifesTimer(SecondsToNextLifeNow());
        ShowDailyBonusAsEnabled();
        UpdateHudButtons();
        ShowSalesCampaignButton(GameUtils::IsSalesCampaignAvailable());
        ShowInviteFriendsButton(SocialNetworkConnected());
    }
    // Tested apart from the map's own state, as popups send the same message with their state. The
    // map stays active beneath them and DoUpdate goes on.
    if (GameUtils::IsPopupOverVoyramap(message.state))
    {
        // Only the first popup plays the hide animation; a second one on top finds the HUD already
        // hidden and is just counted.
        if (mHudShown)
        {
            mHudShown = false;
            if (mOwner.IsAlive())
            {
                Engine::Framework::Messages::RenderPlayAnimationMessage play;
                play.renderObjectName = StringId(kRoot);
                play.animation = StringId(kQuickHide);
                mOwner.GetMessageManager().EmitMessage(GetOwnerEntityId(), play);
            }
        }
        ++mPopupsOver;
    }
}

void VoyraMapHUDSceneComponentLogic::OnWillDisappear(unsigned long, const M::SceneDirector::WillDisappear& message)
{
    if (message.state == SCENE_VOYRA_MAP)
    {
        mActive = false;
        if (mOwner.IsAlive())
        {
            mOwner.SetVisible(false);
        }
        UnregisterButtonHandler();
    }
    if (GameUtils::IsPopupOverVoyramap(message.state))
    {
        const int before = mPopupsOver;
        // Never drops below 0, so a popup that disappears without having been counted cannot upset
        // later counts.
        mPopupsOver = mPopupsOver > 0 ? mPopupsOver - 1 : 0;
        // The HUD returns with the last popup. With two open, closing one gives before = 2 and
        // nothing happens; closing the other gives before = 1 and plays the show animation.
        if (!mHudShown && before <= 1)
        {
            mHudShown = true;
            if (mOwner.IsAlive())
            {
                Engine::Framework::Messages::RenderPlayAnimationMessage play;
                play.renderObjectName = StringId(kRoot);
                play.animation = StringId(kQuickShow);
                mOwner.GetMessageManager().EmitMessage(GetOwnerEntityId(), play);
            }
            // Brings these up to date at the moment the HUD returns, without waiting for the
            // periodic message refresh.
            ShowMessageCenterInfo();
            RefreshLifesTimer(SecondsToNextLifeNow());
            ShowInviteFriendsButton(SocialNetworkConnected());
        }
    }
}

void VoyraMapHUDSceneComponentLogic::OnLifeStateChanged(unsigned long, const BM::LifeStateChanged& message)
{
    // Stored first because RefreshLifesText compares the new lives with it to decide on the plus
    // sign.
    mMaxLives = message.maxLives;
    RefreshLifesText(message.lives);
    RefreshLifesTimer(static_cast<float>(message.secondsToNextLife));
    mLifeTimerRunning = mLives < mMaxLives;
    // Covers the step to full lives during a countdown. Going from 4 to 5 of 5, RefreshLifesTimer
    // above still sees mLifeTimerRunning set and writes nothing; the flag is cleared only
    // afterwards, so the full text is written here.
    if (!mLifeTimerRunning && !mLivesFullShown)
    {
        WriteLivesFull();
        ShowMessageCenterInfo();
    }
    ShowDailyBonusAsEnabled();
    ShowInviteFriendsButton(false);
}

void VoyraMapHUDSceneComponentLogic::OnNetworkReachability(
    unsigned long, const Engine::Framework::Messages::NetworkReachabilityStateChanged& message)
{
    // The flag is used in two places: UpdateHudButtons for the plus signs, and OnButtonReleased to
    // allow the lives and gold popups.
    mInternetAvailable = message.reachable;
    UpdateHudButtons();
}

void VoyraMapHUDSceneComponentLogic::OnConnectionStateChanged(unsigned long, const BM::ConnectionStateChanged& message)
{
    ShowMessageCenterInfo();
    ShowInviteFriendsButton(static_cast<int>(message.state) == 3);
}

void VoyraMapHUDSceneComponentLogic::OnSystemGotFocus(unsigned long, const Engine::Framework::Messages::SystemGotFocus&)
{
    // The local countdown moves only with DoUpdate, so time that passed without updates is made up
    // by taking the service's own figure.
    RefreshLifesTimer(SecondsToNextLifeNow());
    RefreshLifesText(LivesNow());
    mMaxLives = MaxLivesNow();
    mLifeTimerRunning = mLives < mMaxLives;
}

void VoyraMapHUDSceneComponentLogic::OnScreenSizeChange(unsigned long,
                                                        const Engine::Framework::Messages::SystemScreenSizeChange&)
{
    ShowMessageCenterInfo();
    // Applies the present state again and does not ask whether a campaign is available, so a
    // resize never starts or ends the offer.
    ShowSalesCampaignButton(IsButtonEnabled(mSalesCampaignButton));
    ShowInviteFriendsButton(SocialNetworkConnected());
    ShowDailyBonusAsEnabled();
}

void VoyraMapHUDSceneComponentLogic::OnSocialMessagesUpdated(unsigned long, const BM::SocialMessagesUpdated&)
{
    ShowMessageCenterInfo();
}

void VoyraMapHUDSceneComponentLogic::OnBalanceUpdated(unsigned long, const BM::BalanceUpdated& message)
{
    // Writes the label at once and leaves mShownGold alone; DoUpdate goes on comparing the store's
    // balance with its own last value.
    RefreshGBBalance(message.hardCurrency);
}

void VoyraMapHUDSceneComponentLogic::OnLockHudActions(unsigned long, const M::VoyraMap::LockHudActions& message)
{
    // Blocks taps only. Labels, timers and button visibility go on updating while the lock is
    // held.
    mActionsLocked = message.lock;
}

void VoyraMapHUDSceneComponentLogic::OnCampaignStarted(unsigned long, const M::CampaignManager::MobileCampaignStarted&)
{
    ShowSalesCampaignButton(true);
}

void VoyraMapHUDSceneComponentLogic::OnCampaignFinished(unsigned long,
                                                        const M::CampaignManager::MobileCampaignFinished&)
{
    ShowSalesCampaignButton(false);
}

void VoyraMapHUDSceneComponentLogic::OnCampaignTypeRefreshed(unsigned long,
                                                             const M::CampaignManager::CampaignTypeRefreshed&)
{
    SetupSalesCampaignButton();
    // Forces the discount text to be written again even when the new campaign type has the same
    // number, as the comparison with mShownDiscount would otherwise skip it.
    mShownDiscount = -1;
    RefreshSalesButtonDisccount();
}

// One handler serves all the buttons and tells them apart by entity id. Releases of the bar button
// match no branch and end here, which is all that button is for.
void VoyraMapHUDSceneComponentLogic::OnButtonReleased(unsigned long, const Orvask::Messages::ButtonReleasedMessage& message)
{
    if (!mActive || mActionsLocked)
    {
        return;
    }
    const unsigned long id = message.buttonId;
    // A button that could not be created is not alive and so matches no id.
    const auto is = [id](const IEntity& button) { return button.IsAlive() && button.GetId() == id; };
    if (is(mMessagesButton))
    {
        RequestPopup(VOYRAMAP_POPUP_MESSAGE_CENTER, Engine::Common::GenericParameters());
    }
    else if (is(mLivesButton))
    {
        // The tap must find lives missing, the countdown on display and a connection; if one of
        // these fails it is swallowed without a popup.
        if (mLivesButtonEnabled && !mLivesFullShown && mInternetAvailable)
        {
            RequestPopup(VOYRAMAP_POPUP_REFILL_LIVES, Engine::Common::GenericParameters());
        }
    }
    else if (is(mGoldButton))
    {
        if (mInternetAvailable)
        {
            Engine::Common::GenericParameters parameters;
            // The list keeps its order: the GUI goes in first and the element second.
            parameters.push_back(Engine::Common::MakeGenericParameter<Morvane::EGui>(
                static_cast<Morvane::EGui>(kGoldShopGui)));
            parameters.push_back(Engine::Common::MakeGenericParameter<Morvane::EGuiElement>(
                static_cast<Morvane::EGuiElement>(kGoldShopGuiElement)));
            RequestPopup(VOYRAMAP_POPUP_GOLD_SHOP, std::move(parameters));
        }
    }
    else if (is(mDailyBonusButton))
    {
        RequestPopup(VOYRAMAP_POPUP_DAILY_BONUS, Engine::Common::GenericParameters());
    }
    else if (is(mInviteFriendsButton))
    {
        InviteFriends();
        // The tap is tracked even when InviteFriends found no reason to open the popup.
        GameUtils::TrackSceneInteraction(SCENE_GAME_HUD, 0);
    }
    else if (is(mSalesCampaignButton))
    {
        RequestPopup(VOYRAMAP_POPUP_SALES_CAMPAIGN, Engine::Common::GenericParameters());
    }
}
