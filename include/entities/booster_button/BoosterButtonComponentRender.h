#pragma once

#include "Common/SharedPtr.h"
#include "Framework/IEntity.h"
#include "Framework/IRenderObject.h"
#include "Render/ComponentRender.h"
#include "datamodel/BoosterConstants.h"

#include <cstdint>

namespace Orvask::Backend
{
class IStoreService;
}
namespace Orvask::Messages
{
struct ButtonReleasedMessage;
}
namespace Engine::Framework::Messages
{
struct NetworkReachabilityStateChanged;
}
namespace BrantisBackend::Model
{
struct GameBooster;
}
namespace Game::Messages
{
struct BoosterButtonSetup;
struct ChoiceOnBoosterApplyPopup;
namespace StartLevelPopup
{
struct DisableBoosterButtons;
}
namespace Backend
{
struct GetCurrentNetworkReachabilityStateResponse;
}
namespace Store
{
struct VirtualPurchaseSuccess;
}
namespace GameBoard
{
struct BoosterActivated;
}
namespace Tutorial
{
struct BoosterAllow;
}
namespace SceneDirector
{
struct PopupOpened;
struct PopupClosed;
} // namespace SceneDirector
} // namespace Game::Messages

// The look and the logic of one booster button: the booster's picture with the number held (or a
// plus sign when none is), and what a tap does: select a booster that is aimed before use (the
// board grants the selection with BoosterActivated), spend the in-level extra moves at once, or
// offer to buy when none is held (the no-connection popup when the network cannot be reached).
// It follows gold purchases of its booster, the tutorial's free use, the tutorial scene's opening
// (taps are ignored for a second after it) and the disabling of all booster buttons. The tap comes
// from a child button entity around the icon.
class BoosterButtonComponentRender : public Engine::Framework::ComponentRender
{
public:
    static constexpr float kTutorialGuardSeconds = 1.0f;

    // Loads the scene with its layout into one renderable, hidden until the owner shows the entity.
    BoosterButtonComponentRender(unsigned long scopeId, const char* sceneFile, const char* layoutFile);

    Game::BoosterConstants::EBooster GetBooster() const { return mBooster; }
    bool IsSelected() const { return mSelected; }
    bool IsReachable() const { return mReachable; }
    std::int16_t GetTutorialAllowance() const { return mTutorialAllowance; }
    bool IsGuardRunning() const { return mGuardRunning; }
    // The child button entity that reports taps; empty before a setup with a booster.
    Engine::Framework::IEntity GetPressArea() const { return mPressArea; }

    void ShowBooster();
    void HideBooster();
    void SetBoosterSelected(bool selected);
    void RefreshBoosterIcon();

protected:
    void DoInitialise() override;
    void DoUpdate(float delta) override;
    void DoRegisterMessageHandlers() override;

private:
    void OnBoosterButtonSetup(unsigned long, const Game::Messages::BoosterButtonSetup& message);
    void OnButtonReleased(unsigned long, const Orvask::Messages::ButtonReleasedMessage&);
    void OnGetCurrentNetworkReachabilityStateResponse(
        unsigned long, const Game::Messages::Backend::GetCurrentNetworkReachabilityStateResponse& message);
    void OnDisableBoosterButtons(unsigned long,
                                 const Game::Messages::StartLevelPopup::DisableBoosterButtons& message);
    void OnVirtualPurchaseSuccess(unsigned long,
                                  const Game::Messages::Store::VirtualPurchaseSuccess& message);
    void OnNetworkReachabilityStateChanged(
        unsigned long, const Engine::Framework::Messages::NetworkReachabilityStateChanged& message);
    void OnBoosterActivated(unsigned long, const Game::Messages::GameBoard::BoosterActivated& message);
    void OnChoiceOnBoosterApplyPopup(unsigned long, const Game::Messages::ChoiceOnBoosterApplyPopup& message);
    void OnBoosterAllow(unsigned long, const Game::Messages::Tutorial::BoosterAllow& message);
    void OnPopupOpened(unsigned long, const Game::Messages::SceneDirector::PopupOpened& message);
    void OnPopupClosed(unsigned long, const Game::Messages::SceneDirector::PopupClosed& message);

    // The store's record of the booster: -1, -1, -1, 0, false when the store does not know it.
    BrantisBackend::Model::GameBooster StoreRecord() const;
    Engine::Common::SharedPtr<Engine::Framework::IRenderObject> Find(const char* name) const;
    void Show(const char* name, bool visible) const;
    void SetCount(long long count) const;
    void PlayNewBooster();
    void SpendOne();

    Game::BoosterConstants::EBooster mBooster = Game::BoosterConstants::BOOSTER_NONE;
    Orvask::Backend::IStoreService* mStore = nullptr;
    Engine::Common::SharedPtr<Engine::Framework::IRenderObject> mIcon;
    bool mSelected = false;
    bool mReachable = false;
    std::int16_t mTutorialAllowance = 0;
    bool mGuardRunning = false;
    float mGuardTime = 0.0f;
    Engine::Framework::IEntity mPressArea;
    // The tap handler is registered (not disabled by DisableBoosterButtons).
    bool mTapsTaken = true;
};
