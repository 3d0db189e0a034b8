#pragma once

#include "Common/SharedPtr.h"
#include "Common/String.h"
#include "Framework/IRenderObject.h"
#include "Framework/Messages/ComponentRenderMessages.h"
#include "Render/ComponentRender.h"
#include "core/CColorf.h"
#include "core/CParticleEffectHandle.h"
#include "core/CVector3f.h"
#include "datamodel/Pair.h"
#include "messagesdefinitions/MessagesCatalogue.h"

// The look of a cell item: renderable 0 is the cell-items scene with the ice "frozen_jewel" and one
// object per power-up (each loaded when the item first needs it); renderable 1 is the model of the
// item's colour. It shows the ice and the power-up, tints power-ups in the item's colour, spins a
// selected diamond through its frame textures, pulses a hinted one, shrinks a destroyed item and
// gives its entity back, breaks the ice, turns an item into a big diamond, sinks a totem into its
// base and makes a mystery egg fidget.
class CellItemComponentRender : public Engine::Framework::ComponentRender
{
public:
    enum ERenderState : int
    {
        Shown = 0,
        Shrinking = 1,
        Hinting = 2,
        Picked = 3,
        Travelling = 4,
        Sinking = 6,
        None = 0xFFFFFF,
    };

    static constexpr int kSpinFrames = 14;
    // The model scene of each colour (EDiamondColor 0 to 7).
    static const char* const DIAMOND_SCENES[8];
    // The rest frame of each diamond colour and the 14 frames of its spin (colour x 14 + frame).
    static const char* const DIAMOND_IDLE_ANIM_NAMES[5];
    static const char* const DIAMOND_ANIM_NAMES[70];
    // The tint of each diamond colour.
    static CColorf DiamondColour(int colour);

    CellItemComponentRender(unsigned long scopeId, const char* sceneFile, const char* layoutFile);
    ~CellItemComponentRender() override;

    // What the tests read.
    ERenderState GetRenderState() const { return mRenderState; }
    int GetColour() const { return mColour; }
    int GetPowerUp() const { return mPowerUp; }
    bool IsFrozen() const { return mFrozen; }
    bool IsSpinning() const { return mSpinning; }
    bool IsBigDiamond() const { return mBigDiamond; }
    float GetBaseScaleX() const { return mBaseScaleX; }
    float GetFrameTime() const { return mFrameTime; }
    int GetFrameIndex() const { return mFrameIndex; }
    float GetEggFidgetTimer() const { return mEggTimer; }
    float GetTotemSinkingTime() const { return mTotemSinkingTime; }
    const Pair& GetTotemCell() const { return mTotemCell; }
    const Engine::Common::SharedPtr<Engine::Framework::IRenderObject>& GetModelObject() const
    {
        return mModel;
    }
    const Engine::Common::SharedPtr<Engine::Framework::IRenderObject>& GetIdleObject() const { return mIdle; }
    const Engine::Common::SharedPtr<Engine::Framework::IRenderObject>& GetPowerUpObject() const
    {
        return mPowerUpObject;
    }
    const Engine::Common::SharedPtr<Engine::Framework::IRenderObject>& GetIceObject() const { return mIce; }
    const CParticleEffectHandle& GetIceBurst() const { return mIceBurst; }

protected:
    void DoUpdate(float dt) override;
    void DoDisable() override;
    void DoRegisterMessageHandlers() override;

private:
    template <typename M> void OnOwner(void (CellItemComponentRender::*handler)(unsigned long, const M&));

    void OnChangeCellState(unsigned long, const Game::Messages::GameBoard::ChangeCellState& message);
    void OnEndLevelMovement(unsigned long, const Game::Messages::GameBoard::EndLevelMovement& message);
    void OnCellItemRotate(unsigned long, const Game::Messages::CellItem::CellItemRotate& message);
    void OnCellItemTip(unsigned long, const Game::Messages::CellItem::CellItemTip& message);
    void OnSetupCellItem(unsigned long, const Game::Messages::CellItem::SetupCellItem& message);
    void OnPlayDestroyAnimation(unsigned long,
                                const Game::Messages::CellItem::PlayCellItemDestroyAnimation& message);
    void OnConvertToPowerUp(unsigned long,
                            const Game::Messages::GameBoard::ConvertCellItemToPowerUp& message);
    void OnChangeCellItemType(unsigned long, const Game::Messages::CellItem::ChangeCellItemType& message);
    void OnResetCellItemTip(unsigned long, const Game::Messages::CellItem::ResetCellItemTip& message);
    void OnTransformToBigDiamond(unsigned long,
                                 const Game::Messages::GameBoard::TransformCellToABigDiamond& message);
    void OnRepositionBigDiamond(unsigned long,
                                const Game::Messages::GameBoard::RepositionBigDiamond& message);
    void OnAnimationFinished(unsigned long,
                             const Engine::Framework::Messages::RenderAnimationFinishedMessage& message);
    void OnRefreshPosition(unsigned long sender, const Game::Messages::GameBoard::RefreshPosition& message);
    void OnTotemFell(unsigned long, const Game::Messages::CellItem::TotemFell& message);
    void OnTotemDisappear(unsigned long, const Game::Messages::CellItem::TotemDisappear& message);

    Engine::Common::SharedPtr<Engine::Framework::IRenderObject> Find(const char* name) const;
    // Find, after loading the object into renderable 0 when it was left out until needed.
    Engine::Common::SharedPtr<Engine::Framework::IRenderObject> FindLook(const char* name);
    void ShowItem(int colour, int powerUp, bool frozen);
    void LoadModel(int colour);
    void SetPowerUp(int powerUp);
    bool TakePowerUpObject(int powerUp);
    void TintPowerUp(int colour, int powerUp);
    void StartWick();
    void Select(bool on);
    void StopSelection();
    void StartHint();
    void StopHint();
    void StopParticles();
    void ScalePowerUp(float x, float y);
    void ScaleModel(float x, float y);
    void SetIdleSpecular(float amount);
    void SetIdleTexture(const char* texture);

    void UpdateSpinning(float dt);
    void UpdateShrinking(float dt);
    void UpdateHinting(float dt);
    void UpdateSinking(float dt);
    void UpdateEggFidget(float dt);
    void Disable();

    ERenderState mRenderState = None;
    int mColour = Game::kNone;
    int mPowerUp = Game::kNone;
    bool mFrozen = false;
    float mBaseScaleX = 1.0f;
    float mBaseScaleY = 1.0f;
    float mShrinkX = 1.0f;
    float mShrinkY = 1.0f;
    int mHintPhase = 0;
    float mHintWait = 0.0f;
    float mHintProgress = 0.0f;
    float mHintSpeed = 0.0f;
    float mDestroyDelay = 0.0f;
    Engine::Common::SharedPtr<Engine::Framework::IRenderObject> mPowerUpObject;
    Engine::Common::SharedPtr<Engine::Framework::IRenderObject> mIce;
    Engine::Common::SharedPtr<Engine::Framework::IRenderObject> mModel;
    Engine::Common::SharedPtr<Engine::Framework::IRenderObject> mIdle;
    Math::CVector3f mPowerUpScale{1.0f, 1.0f, 1.0f};
    Math::CVector3f mIceScale{1.0f, 1.0f, 1.0f};
    Math::CVector3f mTotemStart{0.0f, 0.0f, 0.0f};
    CParticleEffectHandle mIceBurst;
    CParticleEffectHandle mIceSmoke;
    CParticleEffectHandle mWick;
    bool mBigDiamond = false;
    float mBaseSpecular = 30.0f;
    float mTotemSinkingTime = 3.0f;
    float mTotemTimer = 0.0f;
    bool mTotem = false;
    Pair mTotemCell;
    bool mAbsorbedSent = false;
    bool mGold = false;
    bool mSpinning = false;
    float mEggTimer = 0.0f;
    float mFrameTime = 0.033f;
    float mFrameTimer = 0.0f;
    int mFrameIndex = 0;
};
