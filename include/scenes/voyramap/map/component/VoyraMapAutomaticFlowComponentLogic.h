#pragma once

#include "Logic/ComponentLogic.h"

struct SVoyraMapData;

namespace Game::Messages
{
namespace SceneDirector
{
struct WillAppear;
struct WillDisappear;
} // namespace SceneDirector
namespace VoyraMap
{
struct RequestPopup;
struct AdvanceVoyraLevel;
struct EndOfVoyraLevel;
struct LevelGlowUpFinished;
} // namespace VoyraMap
namespace CollaborationLockMessages
{
struct LockGlowUpFinished;
struct UnlockGlowUpFinished;
} // namespace CollaborationLockMessages
} // namespace Game::Messages
namespace Engine::Framework::Messages
{
struct SystemScreenSizeChange;
}
namespace Orvask
{
struct AvatarAnimationFinishedMessage;
namespace Backend::Messages
{
struct CollaborationUnlocked;
struct ProgressionUpdated;
struct LevelUnlocked;
struct ConnectionStateChanged;
} // namespace Backend::Messages
} // namespace Orvask

// What happens around the level map turned into requests to the map's state machine: entering the
// map, a level ending on the board, the won level's popup closing, the backend opening a level or a
// lock, animations on the map ending, and popups other parts of the game ask the map for. It also
// offers the map's own popups (rate the app, interstitial, daily bonus, sales campaign) and steps
// the state machine once a frame.
class VoyraMapAutomaticFlowComponentLogic : public Engine::Framework::ComponentLogic
{
public:
    VoyraMapAutomaticFlowComponentLogic(unsigned long ownerId, SVoyraMapData& mapData);
    ~VoyraMapAutomaticFlowComponentLogic() override;

    bool IsInterstitialRequested() const { return mInterstitialRequested; }
    bool IsDailyBonusRequested() const { return mDailyBonusRequested; }
    bool IsSalesCampaignRequested() const { return mSalesCampaignRequested; }

protected:
    void DoInitialise() override {}
    void DoUpdate(float dt) override;
    void DoRegisterMessageHandlers() override;

private:
    void OpenRateTheAppPopup();
    void OpenIntersticialPopup();
    void OpenDailyBonusPopup();
    void OpenSalesCampaignPopup();
    // True when the change-user-name view is to be offered after level S.
    bool ShouldRemindOfAccountName(int level) const;
    bool QueuePopup(int request);
    bool RequestLevelState(unsigned int state);
    bool RequestAvatarState(unsigned int state);
    void EmitParticlesToTarget();

    void OnWillAppear(unsigned long, const Game::Messages::SceneDirector::WillAppear& message);
    void OnWillDisappear(unsigned long, const Game::Messages::SceneDirector::WillDisappear& message);
    void OnResolutionChanged(unsigned long, const Engine::Framework::Messages::SystemScreenSizeChange&);
    void OnRequestPopup(unsigned long, const Game::Messages::VoyraMap::RequestPopup& message);
    void OnAdvanceVoyraLevel(unsigned long, const Game::Messages::VoyraMap::AdvanceVoyraLevel&);
    void OnEndOfVoyraLevel(unsigned long, const Game::Messages::VoyraMap::EndOfVoyraLevel& message);
    void OnAvatarAnimationFinishedMessage(unsigned long, const Orvask::AvatarAnimationFinishedMessage&);
    void OnLevelGlowUpFinished(unsigned long, const Game::Messages::VoyraMap::LevelGlowUpFinished&);
    void OnLockGlowUpFinished(unsigned long, const Game::Messages::CollaborationLockMessages::LockGlowUpFinished&);
    void OnUnlockGlowUpFinished(unsigned long,
                                const Game::Messages::CollaborationLockMessages::UnlockGlowUpFinished&);
    void OnCollaborationUnlocked(unsigned long, const Orvask::Backend::Messages::CollaborationUnlocked&);
    void OnProgressionUpdated(unsigned long, const Orvask::Backend::Messages::ProgressionUpdated& message);
    void OnLevelUnlocked(unsigned long, const Orvask::Backend::Messages::LevelUnlocked& message);
    void OnConnectionStateChanged(unsigned long, const Orvask::Backend::Messages::ConnectionStateChanged& message);

    SVoyraMapData& mMapData;
    bool mInterstitialRequested = false;
    bool mDailyBonusRequested = false;
    bool mSalesCampaignRequested = false;
    bool mForceDailyBonusRefresh = false;
};
