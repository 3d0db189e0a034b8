/*
 * Holds what a room's door knows about itself, together with its render objects and four particle
 * effects, and changes them in response to messages. The handlers are private, so other code
 * alters a door by sending a message and reads it through the const getters. The handlers share
 * the fields at the end of the class, and SetupGates supplies the side and kind that later
 * broadcasts build on.
 */
#pragma once

#include "Common/SharedPtr.h"
#include "Framework/IRenderObject.h"
#include "Framework/Messages/ComponentRenderMessages.h"
#include "Render/ComponentRender.h"
#include "core/CColorf.h"
#include "core/CParticleEffectHandle.h"
#include "core/CVector2f.h"
#include "messagesdefinitions/MessagesCatalogue.h"

#include <array>

// The look of a room's door. One SetupGates places it and says what it is; afterwards it follows
// the rules' broadcasts: a colour lock counts down and flashes, a lock opens with "unlockdoor" and
// then shows the open door with its particles, and the exit that is left draws the diamonds in with
// its attraction ray.
class GateComponentRender : public Engine::Framework::ComponentRender
{
public:
    // Stands for "no value". As a colour it is 16777215, far past the eight entries of
    // mDoorColours, so test for it before using a value as an index.
    static constexpr int kNone = 0xFFFFFF;
    static constexpr int kStartGate = 0;
    static constexpr int kExitGate = 1;
    static constexpr int kSideLeft = 3;
    static constexpr int kEveryDoor = 4;
    static constexpr float kEffectsDepth = 75.0f;

    GateComponentRender(unsigned long scopeId, const char* sceneFile, const char* layoutFile);
    ~GateComponentRender() override;

    // What the tests read.
    int GetSide() const { return mSide; }
    int GetGateKind() const { return mGateKind; }
    int GetLockColour() const { return mLockColour; }
    int GetRemainingAmount() const { return mRemainingAmount; }
    int GetLockReason() const { return mLockReason; }
    bool IsOpen() const { return mOpen; }
    bool IsUnlocked() const { return mUnlocked; }
    bool IsAttracting() const { return mAttraction; }
    const Math::CVector2f& GetArrowOffset() const { return mArrowOffset; }
    // The colour must be 0 to 7, since operator[] does not check the range. GetLockColour() can
    // return kNone, so test its result before passing it here.
    const CColorf& GetDoorColour(int colour) const { return mDoorColours[static_cast<std::size_t>(colour)]; }
    // The effect getters return references to the members, which end with the component.
    const CParticleEffectHandle& GetParticlesEffect() const { return mParticles; }
    const CParticleEffectHandle& GetSmokeEffect() const { return mSmoke; }
    const CParticleEffectHandle& GetArrowEffect() const { return mArrow; }
    const CParticleEffectHandle& GetSmokeBehindEffect() const { return mSmokeBehind; }

protected:
    void DoDestroy() override;
    void DoRegisterMessageHandlers() override;

private:
    void OnSetupGates(unsigned long, const Game::Messages::GameBoard::SetupGates& message);
    void OnRenderAnimationFinishedMessage(unsigned long,
                                          const Engine::Framework::Messages::RenderAnimationFinishedMessage& message);
    void OnUnlockDoors(unsigned long, const Game::Messages::LevelManager::UnlockDoors& message);
    void OnUpdateColorDoorsAmount(unsigned long, const Game::Messages::LevelManager::UpdateColorDoorsAmount& message);
    void OnLaunchAttractionRay(unsigned long, const Game::Messages::GameBoard::LaunchAttractionRay& message);
    void OnResetScroll(unsigned long, const Game::Messages::GameBoardScroller::ResetScroll& message);
    void OnGateOpened(unsigned long, const Game::Messages::GameBoard::GateOpened& message);

    void LoadColorParameters();
    void Rotate(float angle);
    // All four names have the same type, so arguments in the wrong order still compile.
    void CreateEffects(const char* particles, const char* smoke, const char* arrow, const char* smokeBehind);
    void UpdateExitDoorVisibility(bool showLock);
    void SetColorDoorNumber(int amount);
    void LaunchAttractionStartAnimation();
    void LaunchAttractionLoopAnimation();
    void SetObjectVisible(const char* name, bool visible);
    void SetDoorColor();
    void PlayIdleLocked(const char* child);
    Engine::Common::SharedPtr<Engine::Framework::IRenderObject> Find(const char* name) const;

    // Shared pointers: an object held here stays alive until the pointer is cleared or the
    // component goes.
    Engine::Common::SharedPtr<Engine::Framework::IRenderObject> mGate;
    Engine::Common::SharedPtr<Engine::Framework::IRenderObject> mAttractionObject;
    Engine::Common::SharedPtr<Engine::Framework::IRenderObject> mStartElements;
    Engine::Common::SharedPtr<Engine::Framework::IRenderObject> mLoopElements;
    CParticleEffectHandle mParticles;
    CParticleEffectHandle mSmoke;
    CParticleEffectHandle mArrow;
    CParticleEffectHandle mSmokeBehind;
    int mSide = kNone;
    // Starts at kNone because 0 is a real kind, kStartGate; a door not yet set up would otherwise
    // pass for a start gate.
    int mGateKind = kNone;
    int mLockColour = kNone;
    // A count, so it starts at 0; that value alone does not tell a finished countdown from a door
    // that never had one.
    int mRemainingAmount = 0;
    int mLockReason = kNone;
    bool mOpen = false;
    Math::CVector2f mArrowOffset;
    bool mUnlocked = false;
    bool mAttraction = false;
    // Indexed by colour, 0 to 7; a ninth colour needs a larger array.
    std::array<CColorf, 8> mDoorColours;
};
