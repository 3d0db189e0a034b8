#pragma once

#include "Common/String.h"
#include "Framework/IEntity.h"
#include "Render/ComponentRender.h"
#include "core/CVector2f.h"
#include "core/CVector2i.h"
#include "entities/water_controller/WaterCell.h"
#include "messagesdefinitions/MessagesCatalogue.h"

#include <array>
#include <deque>
#include <vector>

// The board's water: plays back the rules' flooding waves (one drop into every flooded sub-cell per
// wave, a wave every WATER_DROP_LIFE_TIME once the movement delay has run out) and their dry lists,
// switches a cell to its water background once all its drops have arrived, tells the rules when a
// watched cell starts to flood, when a cell is totally flooded and when the water has stopped, and
// publishes "IsWaterFinished" and "IsDryWaterFinished" on its entity for the board's turn to wait on.
// The drops borrow their renderables from a pool the component fills at the start of each round; the
// bubbles and sparkles hang under the "Dummy" object of an entity made on the first bubble.
class WaterControllerComponentRender : public Engine::Framework::ComponentRender
{
public:
    static constexpr const char* kDropScene = "scenes/entities/water_drop/water_drop.xml";
    static constexpr const char* kParticlesScene = "scenes/entities/board/particles_dummy.xml";
    static constexpr const char* WATER_DROP_PARTICLE_NAME = "WaterDrop";
    static constexpr const char* WATER_STARS_PARTICLE_NAME = "WaterStars";
    static const Engine::Common::StringId DUMMY_OBJECT_ID;
    static const Engine::Common::StringId kIsWaterFinished;
    static const Engine::Common::StringId kIsDryWaterFinished;
    static constexpr unsigned int kPoolSize = 600;
    static constexpr float kParticleDepth = 9.0f;
    static constexpr unsigned long kWaterDropParticlesCap = 30;
    static constexpr unsigned long kWaterStarsParticlesCap = 100;
    static constexpr unsigned int kNoBlockerChange = 0xFFFFFF;

    explicit WaterControllerComponentRender(unsigned long scopeId);
    ~WaterControllerComponentRender() override;

    // A free renderable of the pool (not enabled), or a new one appended when every one is in use.
    Engine::Framework::IRenderable GetNewRenderable();
    // Sub-cells per cell side; 0 before initialisation.
    int GetSubCells() const { return mSubCells.x; }
    // The message manager the drops report their finish to: the parent entity's (the board's).
    Engine::Framework::IMessageManager GetParentMessageManager() const;

    // What the tests read.
    const WaterCell& GetCell(int column, int row) const { return mCells[Index(column, row)]; }
    const std::vector<Engine::Framework::IRenderable>& GetPool() const { return mPool; }
    unsigned int GetPoolCount() const { return mPoolCount; }
    std::size_t GetPendingWaves() const { return mPendingWaves.size(); }
    std::size_t GetPendingDries() const { return mPendingDries.size(); }
    std::size_t GetFloodWatchSize() const { return mFloodWatch.size(); }
    bool IsFinishReported() const { return mFinishReported; }
    float GetMovementTime() const { return mMovementTime; }
    const Engine::Framework::IEntity& GetParticlesHolder() const { return mParticlesHolder; }
    Math::CVector2f GetBestParticlePosition(const Pair& cell) const;

protected:
    void DoInitialise() override;
    void DoUpdate(float dt) override;
    void DoDestroy() override;
    void DoRegisterMessageHandlers() override;

private:
    static std::size_t Index(int column, int row) { return static_cast<std::size_t>(column * 9 + row); }

    void OnWaterWaveUpdate(unsigned long, const Game::Messages::GameBoard::WaterWaveUpdate& message);
    void OnDryWaterUpdate(unsigned long, const Game::Messages::GameBoard::DryWaterUpdate& message);
    void OnCallWhenFlooded(unsigned long, const Game::Messages::GameBoard::CallWhenFlooded& message);
    void OnResetFloodedCellsList(unsigned long,
                                 const Game::Messages::GameBoard::ResetFloodedCellsList& message);
    void OnWaterSpawnBubble(unsigned long, const Game::Messages::GameBoard::WaterSpawnBubble& message);
    void OnFinishedScroll(unsigned long, const Game::Messages::GameBoardScroller::FinishedScroll& message);
    void OnChangeScene(unsigned long, const Game::Messages::SceneDirector::ChangeScene& message);
    void OnStartGameRound(unsigned long, const Game::Messages::GameRound::StartGameRound& message);
    void OnResetWater(unsigned long, const Game::Messages::Water::ResetWater& message);
    void OnResetWaterCell(unsigned long, const Game::Messages::Water::ResetWaterCell& message);
    void OnResetTotalWaterDrops(unsigned long, const Game::Messages::Water::ResetTotalWaterDrops& message);
    void OnRefreshWaterCellPosition(unsigned long,
                                    const Game::Messages::Water::RefreshWaterCellPosition& message);
    void OnRefreshResolution(unsigned long, const Game::Messages::Water::RefreshResolution& message);
    void OnWaterDropFinished(unsigned long, const Game::Messages::GameBoard::WaterDropFinished& message);

    void InitRenderables();
    Engine::Framework::IRenderable MakePoolRenderable();
    void DestroyPool();
    void UpdateWater(float dt);
    void UpdateDryWater();
    bool TryToActivateWaterCell(int column, int row);
    void CallFloodedCells(int column, int row);
    void ResetWater();
    void DestroyAllParticles();
    void SetFlag(const Engine::Common::StringId& name, bool value);
    void CreateParticlesHolderEntity();
    void CreateWaterDropParticles(const Math::CVector2f& position, const Math::CVector2f& direction,
                                  const Pair& cell);
    void CreateWaterStarsParticle(const Pair& cell,
                                  const Engine::Common::SharedPtr<Engine::Framework::IRenderObject>& parent);
    template <typename M> void EmitToParent(const M& message);
    template <typename M> void EmitToApplication(const M& message);

    std::vector<Engine::Framework::IRenderable> mPool;
    unsigned int mPoolCount = 0;
    std::array<WaterCell, 81> mCells;
    Math::CVector2i mSubCells{0, 0};
    float mMovementTime = 1.0f;
    float mWaveTimer = 0.0f;
    float mMovementDelay = 0.0f;
    bool mFinishReported = true;
    std::deque<Game::Messages::GameBoard::WaterWaveUpdate> mPendingWaves;
    std::deque<Game::Messages::GameBoard::DryWaterUpdate> mPendingDries;
    std::vector<Game::Messages::GameBoard::CallWhenFlooded> mFloodWatch;
    Engine::Framework::IEntity mParticlesHolder;
};
