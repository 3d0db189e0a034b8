#pragma once

#include "Common/GenericParameter.h"
#include "Framework/IEntity.h"
#include "Logic/ComponentLogic.h"
#include "SceneGraph/Scene.h"

namespace Game::Messages
{
namespace SceneDirector
{
struct WillAppear;
struct WillDisappear;
} // namespace SceneDirector
namespace VoyraMap
{
struct LockHudActions;
}
namespace CampaignManager
{
struct MobileCampaignStarted;
struct MobileCampaignFinished;
struct CampaignTypeRefreshed;
} // namespace CampaignManager
} // namespace Game::Messages
namespace Engine::Framework::Messages
{
struct NetworkReachabilityStateChanged;
struct SystemGotFocus;
struct SystemScreenSizeChange;
} // namespace Engine::Framework::Messages
namespace Orvask
{
namespace Messages
{
struct ButtonReleasedMessage;
}
namespace Backend
{
class ILifeServiceProxy;
class IConnectionServiceProxy;
class IStoreService;
class ISocialService;
namespace Messages
{
struct LifeStateChanged;
struct ConnectionStateChanged;
struct SocialMessagesUpdated;
struct BalanceUpdated;
} // namespace Messages
} // namespace Backend
} // namespace Orvask

// The bar over the level map, registered as "VoyraMapHUDScene" and shown with the map: lives and
// the time to the next life, the gold balance, the unread messages, and the daily-bonus, sales and
// invite buttons. Its scene entity carries the HUD's render on "HUDViewPort" and its logic.
class VoyraMapHUDScene : public Engine::Framework::Scene
{
public:
    static constexpr const char* kRegistryName = "VoyraMapHUDScene";
    static constexpr const char* kScene = "scenes/HUD_voyramap.xml";
    static constexpr const char* kLayout = "scenes/HUD_voyramap_layout.xml";

    static Engine::Framework::IScene Create(unsigned long scopeId, unsigned long sceneId, unsigned int behaviour,
                                            const Engine::Common::GenericParameters& parameters);
    static bool Register();

    VoyraMapHUDScene(unsigned long scopeId, unsigned long sceneId, unsigned int behaviour);

    void LoadContents() override;
    void UnloadContents() override {}
    void Play() override {}
    void Stop() override {}
    void Show() override {}
    void Hide() override {}
    void StopAndUnloadContents() override {}

protected:
    void DoInitialise() override {}
    void DoDestroy() override { Scene::DoDestroy(); }
    void DoUpdate(float) override {}
};

// The HUD's values and buttons: lives and the life timer follow the life service and count down
// each frame, gold follows the store's balance, the message count is refreshed every 20 s, the
// campaign button shows its discount and countdown. The HUD quick-hides while popups cover the map
// and its buttons ask the map for popups, only while the map shows and the HUD is not locked.
class VoyraMapHUDSceneComponentLogic : public Engine::Framework::ComponentLogic
{
public:
    static constexpr float kMessageRefreshSeconds = 20.0f;
    static constexpr const char* kRoot = "LandscapeScene";
    static constexpr const char* kLivesFullKey = "hud_lives_full";
    static constexpr const char* kDiscountKey = "christmas_discount";
    static constexpr const char* kCampaignTimerKey = "collblock_timer2";

    explicit VoyraMapHUDSceneComponentLogic(unsigned long scopeId);
    ~VoyraMapHUDSceneComponentLogic() override;

    bool IsActive() const { return mActive; }
    bool IsHudShown() const { return mHudShown; }
    int GetPopupsOver() const { return mPopupsOver; }
    bool IsLifeTimerRunning() const { return mLifeTimerRunning; }
    float GetSecondsToNextLife() const { return mSecondsToNextLife; }
    int GetShownLives() const { return mLives; }
    int GetShownGold() const { return mShownGold; }
    int GetMessageCount() const { return mMessageCount; }
    bool IsLivesFullShown() const { return mLivesFullShown; }
    const Engine::Framework::IEntity& GetLivesButton() const { return mLivesButton; }
    bool IsLivesButtonEnabled() const { return mLivesButtonEnabled; }
    const Engine::Framework::IEntity& GetGoldButton() const { return mGoldButton; }
    const Engine::Framework::IEntity& GetMessagesButton() const { return mMessagesButton; }
    const Engine::Framework::IEntity& GetDailyBonusButton() const { return mDailyBonusButton; }
    const Engine::Framework::IEntity& GetInviteFriendsButton() const { return mInviteFriendsButton; }
    const Engine::Framework::IEntity& GetSalesCampaignButton() const { return mSalesCampaignButton; }

protected:
    void DoInitialise() override;
    void DoUpdate(float dt) override;
    void DoRegisterMessageHandlers() override;

private:
    void CreateButtons();
    void RegisterButtonHandler();
    void UnregisterButtonHandler();
    void RefreshLifesText(int lives);
    void RefreshLifesTimer(float seconds);
    void WriteLivesFull();
    void ShowMessageCenterInfo();
    void UpdateHudButtons();
    void UpdateDailyBonusVisibility();
    void ShowDailyBonusAsEnabled();
    void ShowSalesCampaignButton(bool show);
    void SetupSalesCampaignButton();
    void RefreshSalesButtonDisccount();
    void RefreshSalesCampaignTimer();
    void ShowInviteFriendsButton(bool show);
    void InviteFriends();
    void RefreshGBBalance(int gold);
    void RequestPopup(int request, Engine::Common::GenericParameters parameters);
    void ShowObject(const char* object, bool visible);
    int LivesNow() const;
    int MaxLivesNow() const;
    float SecondsToNextLifeNow() const;
    bool SocialNetworkConnected() const;

    void OnWillAppear(unsigned long, const Game::Messages::SceneDirector::WillAppear& message);
    void OnWillDisappear(unsigned long, const Game::Messages::SceneDirector::WillDisappear& message);
    void OnLifeStateChanged(unsigned long, const Orvask::Backend::Messages::LifeStateChanged& message);
    void OnNetworkReachability(unsigned long, const Engine::Framework::Messages::NetworkReachabilityStateChanged& m);
    void OnConnectionStateChanged(unsigned long, const Orvask::Backend::Messages::ConnectionStateChanged& message);
    void OnSystemGotFocus(unsigned long, const Engine::Framework::Messages::SystemGotFocus&);
    void OnScreenSizeChange(unsigned long, const Engine::Framework::Messages::SystemScreenSizeChange&);
    void OnSocialMessagesUpdated(unsigned long, const Orvask::Backend::Messages::SocialMessagesUpdated&);
    void OnBalanceUpdated(unsigned long, const Orvask::Backend::Messages::BalanceUpdated& message);
    void OnLockHudActions(unsigned long, const Game::Messages::VoyraMap::LockHudActions& message);
    void OnCampaignStarted(unsigned long, const Game::Messages::CampaignManager::MobileCampaignStarted&);
    void OnCampaignFinished(unsigned long, const Game::Messages::CampaignManager::MobileCampaignFinished&);
    void OnCampaignTypeRefreshed(unsigned long, const Game::Messages::CampaignManager::CampaignTypeRefreshed&);
    void OnButtonReleased(unsigned long, const Orvask::Messages::ButtonReleasedMessage& message);

    bool mActive = false;
    bool mHudShown = true;
    int mPopupsOver = 0;
    bool mActionsLocked = false;
    float mSecondsToNextLife = 0.0f;
    bool mLifeTimerRunning = false;
    int mLives = -1;
    int mMaxLives = 5;
    bool mInternetAvailable = false;
    bool mLivesFullShown = false;
    float mMessageRefreshCountdown = kMessageRefreshSeconds;
    Engine::Framework::IEntity mDailyBonusButton;
    Engine::Framework::IEntity mInviteFriendsButton;
    Engine::Framework::IEntity mMessagesButton;
    Engine::Framework::IEntity mLivesButton;
    Engine::Framework::IEntity mGoldButton;
    Engine::Framework::IEntity mSalesCampaignButton;
    Engine::Framework::IEntity mHudBarButton;
    Orvask::Backend::ILifeServiceProxy* mLifeService = nullptr;
    Orvask::Backend::IConnectionServiceProxy* mConnectionService = nullptr;
    Orvask::Backend::IStoreService* mStoreService = nullptr;
    Orvask::Backend::ISocialService* mSocialService = nullptr;
    int mShownGold = -1;
    // The timer's text last written, as minutes and seconds (the seconds alone repeat every minute).
    int mShownSeconds = 0;
    int mShownMinutes = -1;
    int mMessageCount = 0;
    // The campaign's texts last written, so that an unchanged value is not formatted again.
    int mShownDiscount = -1;
    long long mShownCampaignSeconds = -1;
    bool mButtonHandlerRegistered = false;
    bool mLivesButtonEnabled = true;
};
