/*
 * Runs the popup for a collaboration lock, which can be opened by friends' help, by a purchase or
 * by waiting. On opening it reads the current lock, its unfilled slots and the seconds left, then
 * fills three portraits, the price and the choice between asking friends and connecting.
 * Afterwards messages drive it: a product refresh updates the price, a connection change swaps the
 * buttons, and a purchase or an unlock closes it. The countdown runs locally between readings from
 * the service.
 */
#include "scenes/popups/collaboration/component/CollaborationPopupComponentLogic.h"

#include "BrantisBackend/Model/GameBooster.h"
#include "Common/Singleton.h"
#include "Framework/Messages/ComponentRenderMessages.h"
#include "Orvask/AvatarMessages.h"
#include "Orvask/Backend/Context.h"
#include "Orvask/Backend/ICollaborationServiceProxy.h"
#include "Orvask/Backend/ISocialService.h"
#include "Orvask/Backend/IStoreService.h"
#include "Orvask/Common/NetworkUtils.h"
#include "core/Log.h"
#include "messagesdefinitions/VoyraMapMessages.h"
#include "utils/GameUtils.h"

#include <cmath>

namespace
{
namespace Director = Game::Messages::SceneDirector;
namespace Store = Game::Messages::Store;
constexpr const char* kChannel = "Popup";
constexpr const char* kPriceTitleKey = "popup_buy_for_button";
// The map's request that opens the social messages in their ask-for-unlock form.
constexpr int kAskForUnlockRequest = 9;
constexpr int kCollaborationGui = 10;
constexpr int kBuyElement = 18;

Popups::SPopupLook Look()
{
    Popups::SPopupLook look;
    look.root = CollaborationPopupComponentLogic::kRoot;
    look.curtain = false;
    return look;
}

// The getter passed in fixes T, so one function serves all three services. With a backend context
// its answer is final, even null; the singleton is used only without one.
template <typename T> T* Service(T* (Orvask::Backend::Context::*getter)())
{
    if (Orvask::Backend::Context* backend = Orvask::Backend::Context::Get())
    {
        return (backend->*getter)();
    }
    return Engine::Common::Singleton<T*>::Get();
}

// The cast drops the fraction, so 9.99 counts as 9.
long long WholeSeconds(float seconds)
{
    return static_cast<long long>(seconds);
}
} // namespace

CollaborationPopupComponentLogic::CollaborationPopupComponentLogic(unsigned long scopeId)
    : PopupComponentLogic(scopeId, SCENE_LAUNCH_POPUP_COLLABORATION, Look())
{
}

// Picks the package whose price is shown: with 2 unfilled slots it is kShownPackageBase + 2.
// Without a current lock (an id below 1), or when the sum reaches kPackageLimit, it falls back to
// kFirstUnlockPackage.
int CollaborationPopupComponentLogic::ShownPackage(int collaborationId, int unfilledSlots)
{
    if (collaborationId >= 1 && unfilledSlots + kShownPackageBase < kPackageLimit)
    {
        return unfilledSlots + kShownPackageBase;
    }
    return kFirstUnlockPackage;
}

void CollaborationPopupComponentLogic::OnInitialise()
{
    mCollaboration = Service(&Orvask::Backend::Context::GetCollaborationServiceProxy);
    mSocial = Service(&Orvask::Backend::Context::GetSocialService);
    mStore = Service(&Orvask::Backend::Context::GetStoreService);
    const unsigned long scope = mOwner.IsAlive() ? mOwner.GetScopeId() : GetScopeId();
    mCloseButtonId = GameUtils::CreateButtonGetId(mOwner, scope, Engine::Common::StringId("close_btn"), 0.0f, false, true);
    mBuyButton = GameUtils::CreateBuyDiscountButtonInSameViewPort(
        mOwner, scope, Engine::Common::StringId("btn_green_buy_unlock"), 0.0f, false, true);
    mAskFriendsButton = MakeButton("btn_ask_friends", 0.0f);
    mConnectButton = MakeButton("btn_facebook_not_connected", 0.0f);
    // The finders tell which render object a picture is meant for, so they must exist before
    // InitializeAvatars runs.
    for (int slot = 0; slot < 3; ++slot)
    {
        mPortraits[slot] =
            Engine::Framework::RenderObjectFinder::CreateRenderableAgnostic(Engine::Common::StringId(kPortraits[slot]));
    }
    if (mCollaboration != nullptr)
    {
        // A starting value only: OnUpdate counts it down, and OnSystemGotFocus reads it afresh.
        mSecondsLeft = static_cast<float>(mCollaboration->GetSecondsUntilAutounlock());
        mCollaborationId = mCollaboration->GetCurrentCollaborationLockId();
        // An id below 1 means that there is no current lock. The portraits are then left alone and
        // the buy button sends nothing.
        if (mCollaborationId >= 1)
        {
            mUnfilledSlots = mCollaboration->GetNumberOfUnfilledSlotsForCollaboration(mCollaborationId);
            InitializeAvatars();
        }
    }
    // Shows a price the store may already hold; the refresh below then answers through
    // OnProductListRefreshed. The lock's id and slots must be read before this, as they select the
    // package.
    UpdateButtonPrice(false);
    if (mStore != nullptr)
    {
        mStore->RefreshProductList(mOwner.GetId());
    }
    UpdateShowableElements();
}

void CollaborationPopupComponentLogic::RegisterServiceHandlers()
{
    using Self = CollaborationPopupComponentLogic;
    RegisterApp<Director::WillDisappear>(this, &Self::OnWillDisappear);
    RegisterApp<Store::VirtualPurchaseSuccess>(this, &Self::OnVirtualPurchaseSuccess);
    RegisterApp<Orvask::Backend::Messages::CollaborationUnlocked>(this, &Self::OnCollaborationUnlocked);
    RegisterApp<Engine::Framework::Messages::SystemGotFocus>(this, &Self::OnSystemGotFocus);
    RegisterApp<Game::Messages::Backend::SocialConnectionStateChanged>(this, &Self::OnSocialConnectionStateChanged);
    RegisterOwnerHandler<Self, Orvask::Backend::Messages::ProductListRefreshed>(this, &Self::OnProductListRefreshed);
}

// Needs mCollaboration and a lock id of at least 1, both checked by the caller. mSocial may be
// null; filled slots then show the mascot.
void CollaborationPopupComponentLogic::InitializeAvatars()
{
    const Orvask::Backend::SCollaborationLock lock = mCollaboration->GetCollaborationLockById(mCollaborationId);
    // For example, with slots filled, filled, empty and friend ids 7, -1, -1, where the social
    // service knows friend 7: the first portrait asks for a download, the second shows
    // kStrangerPhoto and the third kEmptySlotPhoto.
    for (int slot = 0; slot < 3; ++slot)
    {
        const char* photo = kEmptySlotPhoto;
        if (lock.filled[slot])
        {
            // A filled slot is never shown as empty: without a friend behind it (a purchase, a
            // stranger, or no user id), the mascot.
            const BrantisBackend::Model::SocialUser* user =
                mSocial != nullptr && lock.friendIds[slot] >= 0 ? mSocial->GetFriendById(lock.friendIds[slot])
                                                                 : nullptr;
            if (user != nullptr)
            {
                // The owner's id and the slot's finder travel with the request to say where the
                // picture belongs. The loop then moves on, so none of the game's own pictures is
                // set for this slot.
                Orvask::DownloadAvatarTexture request;
                request.entityId = mOwner.GetId();
                request.finder = mPortraits[slot];
                request.userId = static_cast<int>(user->mUserId);
                request.pictureSize = kPictureSize;
                request.replace = false;
                EmitApp(request);
                continue;
            }
            photo = kStrangerPhoto;
        }
        // One of the game's own pictures, through the render component as a downloaded one would.
        Engine::Framework::Messages::SetURLTexture texture(Engine::Common::StringId::Empty,
                                                           Engine::Common::String(photo), false);
        texture.finder = mPortraits[slot];
        mOwner.GetMessageManager().EmitMessage(mOwner.GetId(), texture);
    }
}

// Called at opening and after each product refresh. An unknown package, marked by a type still at
// -1, leaves the button as it was.
void CollaborationPopupComponentLogic::UpdateButtonPrice(bool failed)
{
    if (mStore == nullptr)
    {
        return;
    }
    BrantisBackend::Model::GameProductPackage package;
    package.mPackageType = -1;
    mStore->GetGameProductPackage(ShownPackage(mCollaborationId, mUnfilledSlots), package);
    if (package.mPackageType == -1)
    {
        return;
    }
    // Only a price of 0 after a failed refresh counts as having no price. A 0 without a failure,
    // or an earlier price after a failure, still goes to the button.
    if (package.mPrice != 0 || !failed)
    {
        if (mBuyButton.IsAlive())
        {
            mBuyButton.GetMessageManager().EmitMessage(
                GetId(), Store::SetupButtonPrice{static_cast<unsigned int>(package.mPrice),
                                                 static_cast<unsigned int>(package.mRegularPrice), kPriceTitleKey,
                                                 kPriceTitleKey});
        }
        return;
    }
    ZV_LOG_INFO(kChannel, "collaboration: no price after a failed refresh");
    // The connection decides which popup explains the missing price: online the store popup with
    // its error parameter set to true, offline the connection one.
    if (GameUtils::HasInternetConection())
    {
        Engine::Common::GenericParameters error;
        error.push_back(Engine::Common::MakeGenericParameter<bool>(true));
        EmitApp(Director::OpenPopup{SCENE_LAUNCH_POPUP_WAITIG_STORE, error, false});
    }
    else
    {
        EmitApp(Director::OpenPopup{SCENE_LAUNCH_POPUP_CONNECTION_NOT_AVAILABLE, {}, false});
    }
}

void CollaborationPopupComponentLogic::OnUpdate(float delta)
{
    float next = mSecondsLeft - delta;
    // Written as a negated test so that a NaN ends up as 0 too, along with negative values.
    if (!(next > 0.0f))
    {
        next = 0.0f;
    }
    // The text shows whole seconds, so it is rebuilt only when that part changes: 10.02 less 0.03
    // gives 9.99, from 10 to 9, and updates; 9.99 to 9.96 does not. At 0 the updates stop.
    const bool changed = WholeSeconds(mSecondsLeft) != WholeSeconds(next);
    mSecondsLeft = next;
    if (changed)
    {
        UpdateTimer();
    }
}

void CollaborationPopupComponentLogic::UpdateTimer()
{
    char seconds[GameUtils::kTimeUnitBufferSize];
    char minutes[GameUtils::kTimeUnitBufferSize];
    char hours[GameUtils::kTimeUnitBufferSize];
    char days[GameUtils::kTimeUnitBufferSize];
    // Mind the order: this call takes the buffers from seconds up to days, while the text below
    // takes them from days down to seconds.
    GameUtils::FillTimeUnitsFromSeconds(WholeSeconds(mSecondsLeft), seconds, minutes, hours, days);
    GameUtils::LocalizeText4(mOwner, "text_lifes_timer", "counter_col_block_2", days, hours, minutes, seconds);
}

void CollaborationPopupComponentLogic::UpdateShowableElements()
{
    // Either connection is enough. Exactly one of the two buttons is shown, since both calls below
    // use this one value.
    const bool connected = Orvask::Common::NetworkUtils::HasSocialNetworkConnectivity(true) ||
                           Orvask::Common::NetworkUtils::IsOstrelEnabled();
    // Switches the button entity and its scene object together. The object is shown or hidden even
    // if the entity is not alive.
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
    show(mAskFriendsButton, "btn_ask_friends", connected);
    show(mConnectButton, "btn_facebook_not_connected", !connected);
}

void CollaborationPopupComponentLogic::OnAppear()
{
    // Paired with NotifyLevelUnselected in OnWillDisappear; a change to one must keep the other in
    // step.
    GameUtils::NotifyLevelSelected(GameUtils::GetLevelFromCollaborationId(mCollaborationId));
}

void CollaborationPopupComponentLogic::OnWillDisappear(unsigned long, const Director::WillDisappear& message)
{
    // The message arrives over the application and can name other scenes, which must not unselect
    // the level.
    if (message.state == SCENE_LAUNCH_POPUP_COLLABORATION)
    {
        GameUtils::NotifyLevelUnselected();
    }
}

void CollaborationPopupComponentLogic::OnButtonReleased(unsigned long buttonId)
{
    // An id of 0 stands for no close button and must not match a release that carries 0.
    if (mCloseButtonId != 0 && buttonId == mCloseButtonId)
    {
        StartClosing();
        GameUtils::TrackSceneLeft(SCENE_LAUNCH_POPUP_COLLABORATION, true);
    }
    else if (Is(mBuyButton, buttonId))
    {
        if (mCollaborationId < 1)
        {
            ZV_LOG_INFO(kChannel, "collaboration: no current lock; nothing to buy");
            return;
        }
        // The popup stays open after the request; the purchase or unlock message closes it. The
        // slot count goes along with the lock's id, not the package used for the displayed price.
        EmitApp(Store::PurchaseCollaborationUnlock{mUnfilledSlots, mCollaborationId, Morvane::EGui(kCollaborationGui),
                                                   Morvane::EGuiElement(kBuyElement)});
        // The flag is false for leaving through a purchase and true for the close button and the
        // back button.
        GameUtils::TrackSceneLeft(SCENE_LAUNCH_POPUP_COLLABORATION, false);
    }
    else if (Is(mAskFriendsButton, buttonId) || Is(mConnectButton, buttonId))
    {
        AskHelp();
        GameUtils::TrackSceneInteraction(SCENE_LAUNCH_POPUP_COLLABORATION, 0);
    }
}

// Takes one of three ways. With a social connection it asks for the unlock popup and closes; with
// internet alone it starts connecting and stays open, so that a connection change can swap the
// buttons; offline it opens the connection popup.
void CollaborationPopupComponentLogic::AskHelp()
{
    if (Orvask::Common::NetworkUtils::HasSocialNetworkConnectivity(true))
    {
        EmitApp(Game::Messages::VoyraMap::RequestPopup{kAskForUnlockRequest, {}});
        StartClosing();
    }
    else if (GameUtils::HasInternetConection())
    {
        EmitApp(Game::Messages::Backend::ConnectToSocialNetwork{});
    }
    else
    {
        EmitApp(Director::OpenPopup{SCENE_LAUNCH_POPUP_CONNECTION_NOT_AVAILABLE, {}, false});
    }
}

void CollaborationPopupComponentLogic::OnBackButton()
{
    // Keeps a repeated back press from being tracked as a second departure.
    if (IsClosing())
    {
        return;
    }
    StartClosing();
    GameUtils::TrackSceneLeft(SCENE_LAUNCH_POPUP_COLLABORATION, true);
}

void CollaborationPopupComponentLogic::OnVirtualPurchaseSuccess(unsigned long, const Store::VirtualPurchaseSuccess&)
{
    // Nothing is unlocked here. The message's content is not examined, so any successful virtual
    // purchase closes the popup.
    StartClosing();
}

void CollaborationPopupComponentLogic::OnCollaborationUnlocked(unsigned long,
                                                               const Orvask::Backend::Messages::CollaborationUnlocked&)
{
    StartClosing();
}

// The local countdown moves only with OnUpdate's deltas, so the service is asked again when the
// game regains focus. The text is redrawn directly because OnUpdate compares only with the new
// value: a jump from 500 to 200 seconds would not show until the next whole second passed.
void CollaborationPopupComponentLogic::OnSystemGotFocus(unsigned long, const Engine::Framework::Messages::SystemGotFocus&)
{
    if (mCollaboration != nullptr)
    {
        mSecondsLeft = static_cast<float>(mCollaboration->GetSecondsUntilAutounlock());
    }
    UpdateTimer();
}

void CollaborationPopupComponentLogic::OnSocialConnectionStateChanged(
    unsigned long, const Game::Messages::Backend::SocialConnectionStateChanged&)
{
    UpdateShowableElements();
}

void CollaborationPopupComponentLogic::OnProductListRefreshed(
    unsigned long, const Orvask::Backend::Messages::ProductListRefreshed& message)
{
    UpdateButtonPrice(message.failed);
}

void CollaborationPopupComponentLogic::OnDisappeared()
{
    CloseOwnPopup();
}
