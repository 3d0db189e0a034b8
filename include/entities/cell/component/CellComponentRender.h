#pragma once

#include "Common/SharedPtr.h"
#include "Framework/Messages/ComponentRenderMessages.h"
#include "Framework/Messages/SystemMessages.h"
#include "Render/ComponentRender.h"
#include "core/CParticleEffectHandle.h"
#include "messagesdefinitions/MessagesCatalogue.h"

#include <vector>

// The 81 cells of the board under the diamonds, one renderable of the cell scene each (cell
// (column, row) is renderable column + 9 row): the ground, the blocker in its plain, collect or
// treasure look, water, edge slices, the alert mark and the fixed-proportion models. It plays the
// blockers' appearing, hit, destruction and lava animations, starts the destruction particles,
// plays the sounds its animations ask for, and reports when the destructions are over
// (CellsDestructionFinished), when lava has set (CellBlockerCreated) and when a destroyed blocker
// releases its bonuses (LaunchPendingBonuses).
class CellComponentRender : public Engine::Framework::ComponentRender
{
public:
    static constexpr int kCells = 81;

    struct ObjectData
    {
        Engine::Common::SharedPtr<Engine::Framework::IRenderObject> object;
        int column = 0;
        int row = 0;
    };

    CellComponentRender(unsigned long scopeId, const char* sceneFile);

    // The render object of a blocker type in a look: "%s_treasure", "%s_collect" or "%s".
    static Engine::Common::String BlockerObjectName(int blocker, bool collect, bool treasure);

    // What the tests read.
    int GetBlockerType(const Pair& cell) const { return mCells[Index(cell)].blocker; }
    bool IsCollect(const Pair& cell) const { return mCells[Index(cell)].collect; }
    bool IsTreasure(const Pair& cell) const { return mCells[Index(cell)].treasure; }
    bool IsDestructionPending(const Pair& cell) const { return mCells[Index(cell)].destructionPending; }
    bool IsLavaSolidifying(const Pair& cell) const { return mCells[Index(cell)].lavaSolidifying; }
    const CParticleEffectHandle& GetParticleEffect(const Pair& cell) const { return mCells[Index(cell)].particles; }
    const std::vector<ObjectData>& GetPendingDestructions() const { return mPendingDestructions; }
    const std::vector<ObjectData>& GetSolidifyingLava() const { return mSolidifyingLava; }
    const std::vector<ObjectData>& GetDryingWater() const { return mDryingWater; }
    Engine::Framework::IRenderable GetCell(const Pair& cell) const { return mRenderables[Index(cell)]; }
    Engine::Common::SharedPtr<Engine::Framework::IRenderObject> GetUndeformable(const Pair& cell) const
    {
        return mCells[Index(cell)].undeformable;
    }

protected:
    void DoUpdate(float dt) override;
    void DoDisable() override;
    void DoRegisterMessageHandlers() override;

private:
    struct CellState
    {
        int blocker = Game::kNone;
        bool collect = false;
        bool treasure = false;
        bool lavaSolidifying = false;
        bool destructionPending = false;
        CParticleEffectHandle particles;
        Engine::Common::SharedPtr<Engine::Framework::IRenderObject> undeformable;
    };
    using RenderObject = Engine::Common::SharedPtr<Engine::Framework::IRenderObject>;

    static std::size_t Index(const Pair& cell)
    {
        return static_cast<std::size_t>(cell.x + Game::kBoardSize * cell.y);
    }
    static bool OnBoard(const Pair& cell) { return Game::IsPosInsideBoard(cell); }
    RenderObject Find(const Pair& cell, const char* name) const;
    // A blocker look by name, loaded into the cell's renderable when the cell first needs it.
    RenderObject FindLook(const Pair& cell, const char* name);
    // The look of the blocker type in the cell's current look, loaded when needed.
    RenderObject FindBlocker(const Pair& cell, int blocker);
    // The same look only when the cell has it loaded (to hide it).
    RenderObject FindShownBlocker(const Pair& cell, int blocker) const;
    // Plays the animation on everything in the cell that has it.
    void PlayOnCell(const Pair& cell, const Engine::Common::StringId& animation);
    void Play(const RenderObject& object, const char* animation);
    template <typename M> void Emit(const M& message) const;

    void ShowBlocker(const Pair& cell, int blocker, bool visible, bool instant, bool silent);
    void DestroyBlockerObject(const Pair& cell, const RenderObject& object, bool withParticles, bool instant);
    void SetWaterVisible(const Pair& cell, bool visible);
    void SetGroundVisible(const Pair& cell, bool visible);
    void SetEdgeVisible(const Pair& cell, int edge, bool visible);
    void SetExclamation(const Pair& cell, bool visible);
    void HideAll(const Pair& cell);
    void SetBombCount(const Pair& cell, int count);
    void ScaleUndeformable(const Pair& cell, const Math::CVector3f& scale);
    void ScaleExclamation(const Pair& cell);
    void CellsDestructionCheck();

    void OnSetupCellLayers(unsigned long sender, const Game::Messages::GameBoard::SetupCellLayers& message);
    void OnSwitchCellLayers(unsigned long sender, const Game::Messages::GameBoard::SwitchCellLayers& message);
    void OnAnimationFinished(unsigned long sender,
                             const Engine::Framework::Messages::RenderAnimationFinishedMessage& message);
    void OnSwitchCellBlocker(unsigned long sender, const Game::Messages::GameBoard::SwitchCellBlocker& message);
    void OnPlayCellAnimation(unsigned long sender, const Game::Messages::GameBoard::PlayCellAnimation& message);
    void OnSetCellPosition(unsigned long sender, const Game::Messages::GameBoard::SetCellPosition& message);
    void OnChangeCellState(unsigned long sender, const Game::Messages::GameBoard::ChangeCellState& message);
    void OnEventInvoked(unsigned long sender, const Engine::Framework::Messages::EventInvokedMessage& message);
    void OnSpawnBonus(unsigned long sender, const Game::Messages::GameBoard::SpawnBonus& message);
    void OnScreenSizeChange(unsigned long sender, const Engine::Framework::Messages::SystemScreenSizeChange& message);
    void OnCellCollisionEnter(unsigned long sender, const Game::Messages::GameBoard::CellCollisionEnter& message);
    void OnApplyHitToBlocker(unsigned long sender, const Game::Messages::GameBoard::ApplyHitToBlocker& message);

    CellState mCells[kCells];
    std::vector<ObjectData> mSolidifyingLava;
    std::vector<ObjectData> mPendingDestructions;
    std::vector<ObjectData> mDryingWater;
    bool mResolutionChanged = false;
};
