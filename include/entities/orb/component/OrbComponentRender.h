#pragma once

#include "Common/SharedPtr.h"
#include "Framework/IEntity.h"
#include "Framework/IRenderObject.h"
#include "Framework/MessageHandlersContainer.h"
#include "Orvask/Messages/OrvaskMessages.h"
#include "Render/ComponentRender.h"
#include "core/CColorf.h"
#include "core/CParticleEffectHandle.h"
#include "messagesdefinitions/MessagesCatalogue.h"

// The orb's look: a glass sphere whose liquid, in the colour of the level's orb booster, rises with
// the charge that the orb's logic announces (OrbChanged); a sparkle turns over the orb at each
// change; a full orb shows its halo and a button with the booster's icon, plays its activation and
// runs "orb_fx". Releasing the full orb's button asks the board scene to apply the orb booster
// (BoosterActivationApproval). While the fast orb is on, the super-orb look covers the filling orb.
class OrbComponentRender : public Engine::Framework::ComponentRender
{
public:
    using RenderObjectPtr = Engine::Common::SharedPtr<Engine::Framework::IRenderObject>;

    OrbComponentRender(unsigned long scopeId, const char* sceneFile, const char* layoutFile);
    ~OrbComponentRender() override;

    int GetOrbBooster() const { return mOrbBooster; }
    bool IsFull() const { return mFull; }
    bool IsPressed() const { return mPressed; }
    bool IsFastOrb() const { return mFastOrb; }
    const Engine::Framework::IEntity& GetButton() const { return mButton; }
    const CParticleEffectHandle& GetChargeEffect() const { return mChargeEffect; }
    Engine::Common::StringId GetActivateAnimation() const { return mActivateAnimation; }
    Engine::Common::StringId GetSparkAnimation() const { return mSparkAnimation; }
    // The liquid colour of a booster (0, 7, 8); white for any other.
    CColorf GetLiquidColour(int booster) const;
    const CColorf& GetMissileColour() const { return mLineblastMissileColour; }

protected:
    void DoInitialise() override;
    void DoDestroy() override;
    void DoRegisterMessageHandlers() override;

private:
    void OnOrbChanged(unsigned long, const Game::Messages::GameBoard::OrbChanged& message);
    void OnButtonReleased(unsigned long sender, const Orvask::Messages::ButtonReleasedMessage& message);
    void OnAnimationFinished(unsigned long, const Engine::Framework::Messages::RenderAnimationFinishedMessage& message);
    void OnSetupOrbDummyState(unsigned long, const Game::Messages::GameBoard::SetupOrbDummyState& message);
    void OnBoosterActivated(unsigned long, const Game::Messages::GameBoard::BoosterActivated& message);
    void OnSetupGameRules(unsigned long, const Game::Messages::SetupGameRules& message);
    void OnBoosterFastOrbActive(unsigned long, const Game::Messages::GameBoard::BoosterFastOrbActive& message);

    void LoadColorParameters();
    void FindRenderObjects();
    void SetupLevelBooster();
    void ShowCharge(float charge, bool fastOrb);
    void UpdateRenderables(float charge);
    void PlaySparkleAnimation(const RenderObjectPtr& object, const char* name);
    void TriggerOrbChargeEffect(bool full);
    void PlayButtonAnimation(const char* animation);
    // Every animation stopped, every particle effect it started removed, the charge effect killed.
    void StopEverything();

    int mOrbBooster;
    CParticleEffectHandle mChargeEffect;
    Engine::Framework::IEntity mButton;
    Engine::Common::StringId mActivateAnimation = Engine::Common::StringId::Empty;
    Engine::Common::StringId mSparkAnimation = Engine::Common::StringId::Empty;
    CColorf mColorBombLiquidColour{1.0f, 1.0f, 1.0f, 1.0f};
    CColorf mLineblastLiquidColour{1.0f, 1.0f, 1.0f, 1.0f};
    CColorf mDynamiteLiquidColour{1.0f, 1.0f, 1.0f, 1.0f};
    CColorf mLineblastMissileColour{1.0f, 1.0f, 1.0f, 1.0f};
    bool mFull = false;
    bool mPressed = false;
    bool mFastOrb = false;

    RenderObjectPtr mOrbButton;
    RenderObjectPtr mColorBombIcon;
    RenderObjectPtr mDynamiteIcon;
    RenderObjectPtr mLineblastIcon;
    RenderObjectPtr mHalo;
    RenderObjectPtr mFiller;
    RenderObjectPtr mSpark;
    RenderObjectPtr mSparkGreen;
    RenderObjectPtr mSparkPurple;
    RenderObjectPtr mSuperOrbStart;
    RenderObjectPtr mChargeAnchor;
    RenderObjectPtr mSuperOrb;
    RenderObjectPtr mIcon;
    RenderObjectPtr mEffectGreen;
    RenderObjectPtr mEffect;
    RenderObjectPtr mEffectPurple;

    // The orb's own handlers, kept apart from the base's so that the dummy orb can drop them all.
    Engine::Framework::MessageHandlersContainer mOrbHandlers;
};
