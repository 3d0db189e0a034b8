#pragma once

#include "Framework/IEntity.h"
#include "Logic/ComponentLogic.h"
#include "Orvask/Backend/ICollaborationServiceProxy.h"
#include "Orvask/Backend/ISocialService.h"
#include "Orvask/Messages/OrvaskMessages.h"
#include "messagesdefinitions/SceneDirectorMessages.h"
#include "messagesdefinitions/VoyraMapMessages.h"

// The lock's logic: knows its lock id, asks the collaboration service which friends fill its three
// slots and has their pictures shown (the mascot for a helper who is not among the friends, asked
// again at the next refresh), and while the lock is shown locked turns a tap on its stone into a
// request for the collaboration popup, as long as a current lock exists.
class CollaborationLockComponentLogic : public Engine::Framework::ComponentLogic
{
public:
    static constexpr int kSlots = Orvask::Backend::SCollaborationLock::kSlots;
    static constexpr int kCollaborationPopupRequest = 5;
    static constexpr float kButtonMargin = 10.0f;

    CollaborationLockComponentLogic(unsigned long scopeId, int lockId);

    int GetLockId() const { return mLockId; }
    bool IsShownLocked() const { return mShownLocked; }
    // The friend whose picture the slot shows, -1 for none.
    long long GetShownFriend(int slot) const { return slot >= 0 && slot < kSlots ? mShownFriends[slot] : -1; }
    Engine::Framework::IEntity GetButton() const { return mButton; }

protected:
    void DoInitialise() override;
    void DoRegisterMessageHandlers() override;

private:
    void SetupUserPortraits();
    void RegisterButtonHandlers();
    void UnregisterButtonHandlers();
    void ForgetShownFriends();

    void OnShowLocked(unsigned long sender, const Game::Messages::CollaborationLockMessages::ShowLocked& message);
    void OnShowUnlocked(unsigned long sender, const Game::Messages::CollaborationLockMessages::ShowUnlocked& message);
    void OnHideAll(unsigned long sender, const Game::Messages::CollaborationLockMessages::HideAll& message);
    void OnWillAppear(unsigned long sender, const Game::Messages::SceneDirector::WillAppear& message);
    void OnClientUnlockReceived(unsigned long sender,
                                const Orvask::Messages::SocialMessagesPopupMessages::ClientUnlockReceived& message);
    void OnButtonPressed(unsigned long sender, const Orvask::Messages::ButtonPressedMessage& message);
    void OnButtonReleased(unsigned long sender, const Orvask::Messages::ButtonReleasedMessage& message);

    const Orvask::Backend::ICollaborationServiceProxy* mCollaboration = nullptr;
    const Orvask::Backend::ISocialService* mSocial = nullptr;
    int mLockId = 0;
    // Core user ids, kept whole (a 64-bit id cut to 32 bits would never compare equal again).
    long long mShownFriends[kSlots] = {-1, -1, -1};
    bool mShownLocked = false;
    bool mButtonHandlers = false;
    Engine::Framework::IEntity mButton;
};
