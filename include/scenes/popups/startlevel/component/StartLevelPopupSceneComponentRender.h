#pragma once

#include "Common/SharedPtr.h"
#include "Framework/IEntity.h"
#include "Framework/IRenderObject.h"
#include "Framework/Messages/ComponentRenderMessages.h"
#include "Framework/Messages/SystemMessages.h"
#include "Render/ComponentRender.h"
#include "Render/Renderable.h"
#include "datamodel/BoosterConstants.h"
#include "messagesdefinitions/MessagesCatalogue.h"

#include <string>
#include <vector>

// The start-level popup's look (and the win and lose popups', which derive from it): the scene's
// one renderable, and on top of it the four booster buttons it chooses and keeps on their slots,
// the fit of the friends' scroll viewport "PopupScrollViewPort" to the top-list container of the
// layout variant in use, the tutorial's questions about the play button and the first booster, and
// the texts that follow the account connection. The named objects are looked up once; a missing one
// is logged once and whatever needs it is skipped.
class StartLevelPopupSceneComponentRender : public Engine::Framework::ComponentRender
{
public:
    using Object = Engine::Common::SharedPtr<Engine::Framework::IRenderObject>;
    static constexpr int kSlots = 4;
    static constexpr int kLandscape = 0;
    static constexpr int kPortrait = 1;
    static constexpr int kAnchorFirstBooster = 19;
    static constexpr int kAnchorPlay = 20;
    static constexpr int kMaskFirstBooster = 12;
    static constexpr int kMaskPlay = 13;
    static constexpr int kConnectReward = 10;
    static constexpr int kFasterOrbFromLevel = 7;
    static constexpr int kEarthquakeFromLevel = 131;
    static constexpr const char* kMaskScene = "scenes/tutorial/tutorialforegroundRoundingScene.xml";

    StartLevelPopupSceneComponentRender(unsigned long scopeId, const char* sceneFile, const char* layoutFile);
    ~StartLevelPopupSceneComponentRender() override;

    // The boosters offered to a popup of that level: faster orb from level 7, earthquake from 131,
    // extra moves when owned and the level is at least min(current level, number of levels); each
    // only when available in the catalogue and known and unlocked in the store service.
    static std::vector<Game::BoosterConstants::EBooster> OfferedBoosters(int level);

    bool IsAnimating() const { return mAnimating; }
    bool IsCovered() const { return mCovered; }
    bool IsLandscapeLayout() const { return mLandscape; }
    int GetLevel() const { return mLevel; }
    const Engine::Framework::IEntity& GetBoosterButton(int slot) const { return mBoosterButtons[slot]; }
    // The slot objects of the variant in use (null when the scene lacks them).
    Object GetSlot(int slot) const { return mSlots[mLandscape ? kLandscape : kPortrait][slot]; }

protected:
    // Chooses the boosters and makes the four buttons, once per popup; the win and lose popups have none.
    virtual void InitBoosters();

    void DoInitialise() override;
    void DoUpdate(float delta) override;
    void DoDestroy() override;
    void DoRegisterMessageHandlers() override;

    void UpdateBoosterPositions();
    void UpdateViewport(bool force);
    void UpdateSocialNetworkInterfaceVisibility();

private:
    void OnInitBoosters(unsigned long, const Game::Messages::InitBoosters&);
    void OnScreenSizeChange(unsigned long, const Engine::Framework::Messages::SystemScreenSizeChange& message);
    void OnAnimationFinished(unsigned long, const Engine::Framework::Messages::RenderAnimationFinishedMessage& message);
    void OnDisableBoosterButtons(unsigned long, const Game::Messages::StartLevelPopup::DisableBoosterButtons&);
    void OnShowSmallFacebookBLayout(unsigned long, const Game::Messages::StartLevelPopup::ShowSmallFacebookBLayout& message);
    void OnNeedHudPosition(unsigned long, const Game::Messages::GameBoard::NeedHudPosition& message);
    void OnCreateBoxMask(unsigned long, const Game::Messages::Tutorial::CreateBoxMask& message);
    void OnWillAppear(unsigned long, const Game::Messages::SceneDirector::WillAppear& message);
    void OnWillFastAppear(unsigned long, const Game::Messages::SceneDirector::WillFastAppear& message);
    void OnWillFastDisappear(unsigned long, const Game::Messages::SceneDirector::WillFastDisappear& message);
    void OnStartLevelPopupClosed(unsigned long, const Game::Messages::StartLevelPopup::StartLevelPopupClosed&);
    void OnBoosterActivationApproval(unsigned long, const Game::Messages::GameBoard::BoosterActivationApproval& message);
    void OnSetLevel(unsigned long, const Game::Messages::StartLevelPopup::SetLevel& message);
    void OnSocialConnectionStateChanged(unsigned long,
                                        const Game::Messages::Backend::SocialConnectionStateChanged& message);

    // Looks the object up under the root (null for a missing one, which is logged once).
    Object Find(const char* root, const char* name);
    Object Find(const char* name);
    const Object& Current(const Object (&pair)[2]) const { return pair[mLandscape ? kLandscape : kPortrait]; }
    template <typename M> void EmitApp(const M& message);

    Engine::Framework::IRenderable mRenderable;
    Object mRoots[2];
    Object mPlayGroups[2];
    Object mContainers[2];      // "users_friends_container" of each variant
    Object mSmallContainers[2]; // "users_friends_container_small"
    Object mSlots[2][kSlots];
    Engine::Framework::IEntity mBoosterButtons[kSlots];
    std::vector<std::string> mMissing; // the names already logged as missing
    int mLevel = -1;
    bool mLandscape = false;
    bool mAnimating = false;
    bool mCovered = false;
};
