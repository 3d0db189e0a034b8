#pragma once

#include "Framework/Messages/SystemMessages.h"
#include "Framework/RenderObjectFinder.h"
#include "Orvask/Backend/Messages/BackendMessages.h"
#include "messagesdefinitions/BackendMessages.h"
#include "messagesdefinitions/StoreMessages.h"
#include "scenes/popups/framework/PopupComponentLogic.h"

namespace Orvask::Backend
{
class ICollaborationServiceProxy;
class ISocialService;
class IStoreService;
} // namespace Orvask::Backend

// The collaboration popup's logic. At initialisation it reads the current lock once: its slots (a
// friend's picture, the mascot for a slot filled by a purchase or by a stranger, the question mark
// for an empty one), its unfilled slots and the seconds to the automatic unlock, and it asks for a
// product-list refresh. The buy button shows the price of collaboration 1's package for as many
// slots (package slots + 10) and buys the lock's own (slots + 3 x id + 7) through the store entity;
// without a current lock it does nothing. The countdown is written whenever its whole seconds
// change and read again on focus. Ask friends opens the ask-for-unlock messages through the map
// when the player has a social connection, else connects (online) or says there is no connection.
// Every way out ("OnDisappear" on "popup_layout1") ends in a close: the close button and the back
// key (on its own entity), asking with a connection, a granted gold purchase, the lock opening.
class CollaborationPopupComponentLogic : public Popups::PopupComponentLogic
{
public:
    static constexpr const char* kRoot = "popup_layout1";
    static constexpr const char* kEmptySlotPhoto = "tex/voyramap/question_collab_photo.png";
    static constexpr const char* kStrangerPhoto = "tex/voyramap/pembo_collab_photo.png";
    static constexpr const char* kPortraits[3] = {"friend_portrait_1", "friend_portrait_2", "friend_portrait_3"};
    static constexpr int kPictureSize = 50;
    static constexpr int kShownPackageBase = 10;
    static constexpr int kFirstUnlockPackage = 11;
    static constexpr int kPackageLimit = 60;

    explicit CollaborationPopupComponentLogic(unsigned long scopeId);

    float GetSecondsLeft() const { return mSecondsLeft; }
    int GetCollaborationId() const { return mCollaborationId; }
    int GetUnfilledSlots() const { return mUnfilledSlots; }
    unsigned long GetCloseButtonId() const { return mCloseButtonId; }
    const Engine::Framework::IEntity& GetBuyButton() const { return mBuyButton; }
    const Engine::Framework::IEntity& GetAskFriendsButton() const { return mAskFriendsButton; }
    const Engine::Framework::IEntity& GetConnectButton() const { return mConnectButton; }
    // The package whose price the buy button shows for the lock and its unfilled slots.
    static int ShownPackage(int collaborationId, int unfilledSlots);

protected:
    void OnInitialise() override;
    void RegisterServiceHandlers() override;
    void OnAppear() override;
    void OnButtonReleased(unsigned long buttonId) override;
    void OnBackButton() override;
    void OnDisappeared() override;
    void OnUpdate(float delta) override;

private:
    void InitializeAvatars();
    void UpdateButtonPrice(bool failed);
    void UpdateTimer();
    void UpdateShowableElements();
    void AskHelp();
    void OnWillDisappear(unsigned long, const Game::Messages::SceneDirector::WillDisappear& message);
    void OnVirtualPurchaseSuccess(unsigned long, const Game::Messages::Store::VirtualPurchaseSuccess&);
    void OnCollaborationUnlocked(unsigned long, const Orvask::Backend::Messages::CollaborationUnlocked&);
    void OnSystemGotFocus(unsigned long, const Engine::Framework::Messages::SystemGotFocus&);
    void OnSocialConnectionStateChanged(unsigned long, const Game::Messages::Backend::SocialConnectionStateChanged&);
    void OnProductListRefreshed(unsigned long, const Orvask::Backend::Messages::ProductListRefreshed& message);

    unsigned long mCloseButtonId = 0;
    Engine::Framework::IEntity mBuyButton;
    Engine::Framework::IEntity mAskFriendsButton;
    Engine::Framework::IEntity mConnectButton;
    float mSecondsLeft = 0.0f;
    int mCollaborationId = -1;
    int mUnfilledSlots = 0;
    Engine::Framework::RenderObjectFinder mPortraits[3];
    Orvask::Backend::ICollaborationServiceProxy* mCollaboration = nullptr;
    Orvask::Backend::ISocialService* mSocial = nullptr;
    Orvask::Backend::IStoreService* mStore = nullptr;
};
