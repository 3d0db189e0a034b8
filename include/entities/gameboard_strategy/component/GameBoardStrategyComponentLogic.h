#pragma once

#include "Common/Vector.h"
#include "Framework/Application.h"
#include "Logic/ComponentLogic.h"
#include "datamodel/BoosterConstants.h"
#include "datamodel/GameTypes.h"
#include "datamodel/Pair.h"
#include "entities/gameboard_strategy/BoardLevel.h"
#include "entities/gameboard_strategy/BoostersManager.h"
#include "entities/gameboard_strategy/EarthQuakeBooster.h"
#include "entities/gameboard_strategy/ItemsFallManager.h"
#include "entities/gameboard_strategy/ItemsRandomManager.h"
#include "entities/gameboard_strategy/MysteryEggManager.h"
#include "entities/gameboard_strategy/RecorderManager.h"
#include "entities/gameboard_strategy/StrategyGrids.h"
#include "entities/gameboard_strategy/TotemManager.h"
#include "entities/gameboard_strategy/WaterManager.h"
#include "messagesdefinitions/GameBoardMessages.h"
#include "messagesdefinitions/GameMessages.h"
#include "messagesdefinitions/GameState.h"
#include "messagesdefinitions/LevelFlowMessages.h"
#include "messagesdefinitions/SceneDirectorMessages.h"
#include "messagesdefinitions/SettingsMessages.h"

#include <memory>
#include <string>

class QXGameModeBase;

namespace Orvask::Backend
{
class ILifeServiceProxy;
}

// The rules engine of the board: the only component of the strategy entity. It owns the grids and
// the counters of the room on screen, the four game-mode objects and the managers it drives, and
// turns the view's select and remove requests (and every animation's end) into a new board state,
// reported to the view, the HUD and the level flow through messages. It has no view of its own.
// Everything it sends goes out on the application's message manager with its own id as sender.
// Its operations live in several sources by topic: the life cycle and the message tables, the turn,
// the destruction matrix, removal and lava, population and shuffle, collectables and the win state,
// and big items, boosters and moves.
class GameBoardStrategyComponentLogic : public Engine::Framework::ComponentLogic
{
public:
    using Pairs = Engine::Common::Vector<Pair>;
    using ChangeList = Engine::Common::Vector<Game::Messages::GameBoard::ChangeCellState>;

    explicit GameBoardStrategyComponentLogic(unsigned long scopeId);
    ~GameBoardStrategyComponentLogic() override;

    // For the rules' tests and tools, which script boards and read the outcome.
    StrategyGrids& GetGrids() { return mGrids; }
    SGameState& GetGameState() { return mGameState; }
    const SRemoveCellData& GetRemoveCell(int x, int y) const { return mRemoveGrid[x][y]; }
    const Pair& GetSelectedCell() const { return mSelectedCell; }
    int GetLastWinResult() const { return mLastWinResult; }
    WaterManager& GetWaterManager() { return mWaterManager; }
    RecorderManager& GetRecorder() { return mRecorder; }
    TotemManager& GetTotemManager() { return mTotemManager; }
    BoostersManager& GetBoostersManager() { return mBoostersManager; }
    EarthQuakeBooster& GetEarthQuakeBooster() { return mEarthQuakeBooster; }
    const Game::Messages::SetupGameRules& GetRules() const { return mRules; }

    // The score of one firework of the bonus mode, shared by every strategy.
    static int GetBonusModeFireworkScore() { return sBonusModeFireworkScore; }

    // Message handlers, by the sender's id and the message.

    // The turn.
    void OnSelectPattern(unsigned long sender, const Game::Messages::GameBoard::SelectPattern& message);
    void OnRemovePattern(unsigned long sender, const Game::Messages::GameBoard::RemovePattern& message);
    void OnSetupPatternIndicator(unsigned long sender, const Game::Messages::GameBoard::SetupPatternIndicator& message);
    void OnDiamondsEndedMoving(unsigned long sender, const Game::Messages::GameBoard::DiamondsEndedMoving& message);
    void OnEarhQuakeFinished(unsigned long sender, const Game::Messages::GameBoard::EarhQuakeFinished& message);
    void OnMysteryEggCrashedFinished(unsigned long sender,
                                     const Game::Messages::GameBoard::MysteryEggCrashedFinished& message);
    void OnCellStateChangeFinished(unsigned long sender, const Game::Messages::GameBoard::CellStateChangeFinished& message);
    void OnCoolDownFinished(unsigned long sender, const Game::Messages::GameBoard::CoolDownFinished& message);
    void OnFloodFillBoard(unsigned long sender, const Game::Messages::FloodFillBoard& message);
    void OnWaterFinishedMoving(unsigned long sender, const Game::Messages::GameBoard::WaterFinishedMoving& message);

    // Lava and rocks.
    void OnEarthQuakeRockHit(unsigned long sender, const Game::Messages::GameBoard::EarthQuakeRockHit& message);
    void OnCellTotallyFlooded(unsigned long sender, const Game::Messages::GameBoard::CellTotallyFlooded& message);

    // Rooms, population, shuffle and the recorder.
    void OnSetupGameRules(unsigned long sender, const Game::Messages::SetupGameRules& message);
    void OnPopulateGrid(unsigned long sender, const Game::Messages::PopulateGrid& message);
    void OnGetGameBoard(unsigned long sender, const Game::Messages::GetGameBoard& message);
    void OnCheckShuffle(unsigned long sender, const Game::Messages::GameBoard::CheckShuffle& message);
    void OnRecorderReplay(unsigned long sender, const Game::Messages::Recorder::RecorderReplay& message);
    void OnRecorderStop(unsigned long sender, const Game::Messages::Recorder::RecorderStop& message);

    // Collectables, water events, gates and totems.
    void OnFlyBonusFinished(unsigned long sender, const Game::Messages::GameBoard::FlyBonusFinished& message);
    void OnCellStartingToFlood(unsigned long sender, const Game::Messages::GameBoard::CellStartingToFlood& message);
    void OnCollectMissingCollectables(unsigned long sender,
                                      const Game::Messages::GameBoard::CollectMissingCollectables& message);
    void OnTotemFell(unsigned long sender, const Game::Messages::CellItem::TotemFell& message);
    void OnTotemAbsorved(unsigned long sender, const Game::Messages::CellItem::TotemAbsorved& message);
    void OnCellCollisionEnter(unsigned long sender, const Game::Messages::GameBoard::CellCollisionEnter& message);

    // Big items, earthquake, boosters, the orb, moves and cheats.
    void OnBoardReadyToPlay(unsigned long sender, const Game::Messages::GameBoard::BoardReadyToPlay& message);
    void OnGameBoardBigDiamondsTransformationFinished(
        unsigned long sender, const Game::Messages::GameBoard::GameBoardBigDiamondsTransformationFinished& message);
    void OnHighlightCell(unsigned long sender, const Game::Messages::GameBoard::HighlightCell& message);
    void OnBoosterActivated(unsigned long sender, const Game::Messages::GameBoard::BoosterActivated& message);
    void OnChoiceOnBoosterApplyPopup(unsigned long sender, const Game::Messages::ChoiceOnBoosterApplyPopup& message);
    void OnOrbReady(unsigned long sender, const Game::Messages::GameBoard::OrbReady& message);
    void OnAddEndLevelExtraMoves(unsigned long sender, const Game::Messages::GameBoard::AddEndLevelExtraMoves& message);
    void OnAddLevelExtraMoves(unsigned long sender, const Game::Messages::GameBoard::AddLevelExtraMoves& message);
    void OnAddRoomExtraMoves(unsigned long sender, const Game::Messages::GameBoard::AddRoomExtraMoves& message);
    void OnBonusModeFireworkExploded(unsigned long sender,
                                     const Game::Messages::BonusMode::BonusModeFireworkExploded& message);
#ifndef NDEBUG
    void OnCheatAddCollectables(unsigned long sender, const Game::Messages::Settings::CheatAddCollectables& message);
    void OnCheatAddScore(unsigned long sender, const Game::Messages::Settings::CheatAddScore& message);
    void OnCheatAddRescue(unsigned long sender, const Game::Messages::Settings::CheatAddRescue& message);
    void OnCheatSpendMoves(unsigned long sender, const Game::Messages::Settings::CheatSpendMoves& message);
#endif

    // Mystery eggs.
    void OnMysteryEggDragonArrivedDestination(unsigned long sender,
                                              const Game::Messages::GameBoard::MysteryEggDragonArrivedDestination& message);
    void OnMysteryEggDragonReadyToFly(unsigned long sender,
                                      const Game::Messages::GameBoard::MysteryEggDragonReadyToFly& message);

    // Scenes.
    void OnWillAppear(unsigned long sender, const Game::Messages::SceneDirector::WillAppear& message);
    void OnWillDisappear(unsigned long sender, const Game::Messages::SceneDirector::WillDisappear& message);

    // The steps of a turn, also run by the other reactions.

    // Group search over the whole board, then the lava groups and the big items.
    void Solve();
    // The flood fill of one group; answers the number of cells it added to cells.
    int FindPattern(int x, int y, int id, Game::DataModel::EDiamondColor colour, Pairs& cells);
    void SolveBlockerGroups();
    void FindBlockerGroups(int x, int y, int id, EBlockerType type, unsigned int& counter);
    // Falls, new items and diagonal slides until nothing moves, then the group and big-item ids are
    // cleared.
    void FallAndAddNewItems();
    bool MakeItemsFall();
    void AddNewItems();
    bool FillTheGaps();
    void FloodGrid();
    void DryGrid();
    bool DiamondsEndedMovingProcessCellBlockers(ChangeList& changes);

    // The destruction matrix of a removal.
    void CalculateDestructionMatrix(int patternId, EPatternType kind);
    void ResetRemoveGrid();
    void MarkDynamiteForDestruction(const Pair& cell);
    void MarkLineblastForDestruction(const Pair& cell);
    bool MarkColorBombForDestruction(const Pair& cell, bool flag);
    void MarkLineBlasterUp(PowerupDestructionData& data, const Pair& cell);
    void MarkLineBlasterDown(PowerupDestructionData& data, const Pair& cell);
    void MarkLineBlasterLeft(PowerupDestructionData& data, const Pair& cell);
    void MarkLineBlasterRight(PowerupDestructionData& data, const Pair& cell);
    bool AddLineBlastCellToRemove(unsigned int x, unsigned int y, Game::DataModel::EPowerUpType direction, float& delay);
    void MarkNeightboursForDestruction(int x, int y);
    void MarkNeightbourForDestructionFromSource(int x, int y, float delay, ERemoveType sourceType);

    // Removal, blockers, lava and rock hits.
    void ProcessPatternRemoval(EPatternType kind, Game::BoosterConstants::EBooster booster);
    bool ProcessRemovalCheckBlocker(int x, int y, Pairs& secondPhase, Game::Messages::GameBoard::SDestroyCellData& record,
                                    unsigned int& collectables, bool moveCounts);
    void ProcessRemovalCheckItem(int x, int y, EPatternType kind, Game::Messages::GameBoard::SDestroyCellData& record);
    void ProcessRemovalCheckBoosterRoot(int x, int y, Game::Messages::GameBoard::DestroyCellsData& message);
    void ProcessRemovalSecondPhase(const Pairs& cells, Game::Messages::GameBoard::DestroyCellsData& message,
                                   unsigned int& collectables);
    void ProcessBlockerDestruction(unsigned int x, unsigned int y, Game::Messages::GameBoard::SDestroyCellData& record,
                                   unsigned int& collectables, ERemoveType removeType);
    void CheckBuriedCollectables(const Pair& cell, unsigned int& collectables,
                                 Game::Messages::GameBoard::SDestroyCellData& record);
    void CreateExpandableBlockers();
    Pair GetRandomCellFromGroupWithSpaceToExpand(int groupId);
    void CoolDownLava(const Pair& cell, bool wait);
    void CountCooledDownLava();

    // Population, shuffle and hint.
    void PopulateGrid(Game::Messages::GameBoard::InitializeBoard& board);
    void ResetGrid();
    void InitialiseGameState();
    void CalculateLocationFromEdges(Game::Messages::GameBoard::InitializeBoard& board);
    void FloodSpecialElements();
    void FloodStartGate();
    void CheckShuffle();
    bool ShouldDoAShuffle(Game::Messages::GameBoard::InitializeBoard& board);
    // The shuffles of ShouldDoAShuffle without the stuck report: whether any was made, and whether
    // the board is stuck.
    bool ShuffleUntilAGroupForms(Game::Messages::GameBoard::InitializeBoard& board, bool& stuck);
    void ReportStuckBoard();
    bool HasSpaceToBeSolved();
    void Shuffle(Game::Messages::GameBoard::InitializeBoard& board);
    int GetRandomPattern(bool preferBlockers);

    // Collectables, water events, gates and the win state.
    void RefreshGameStateData();
    void CheckWinState();
    void PlayBonusEffects();
    Game::DataModel::EGateLocalization GetBestReachedGate();
    unsigned int GetAvailableMinCollectables(Game::DataModel::EGateLocalization door);
    void AwakeRescue(const Pair& cell, bool force);
    void UpdateCollectables(float dt);
    void UpdateFloodedGates();

    // Big items, earthquake and boosters.
    void SolveBigDiamonds();
    // A big diamond whose square is no longer whole (a cell emptied, covered or given another item)
    // leaves its remaining cells as ordinary items.
    void ReleaseBrokenBigDiamonds();
    void MarkAsABigDiamond(int x, int y);
    void GetBigDiamondNeighbours(int x, int y, Pairs& cells) const;
    void SolveTotem();
    void NotifyBigDiamondsTransformations();
    void LaunchEarthquake(bool afterBigDiamonds);
    void HighlightCell(const Pair& cell, int booster, bool show);

protected:
    void DoInitialise() override;
    void DoUpdate(float dt) override;
    void DoRegisterMessageHandlers() override;
    void DoDestroy() override;

private:
    template <typename M> void Emit(const M& message)
    {
        Engine::Framework::ApplicationUtils::EmitMessage(GetId(), message);
    }
    template <typename M> void Register(void (GameBoardStrategyComponentLogic::*handler)(unsigned long, const M&));
    template <typename M>
    void RegisterOnEntity(void (GameBoardStrategyComponentLogic::*handler)(unsigned long, const M&));

    class RefillSteps;

    // The armed booster: whether it acts on the cell, whether one is armed, whether the orb fired
    // it, and disarming every booster.
    bool CanActivateArmedBooster(const Pair& cell) const;
    bool IsBoosterArmed() const;
    bool IsOrbFlagSet() const;
    bool IsOrbBoosterArmed() const;
    void DeactivateBoosters();
    // The mystery eggs: those marked to break are crushed; after the items stopped moving the
    // eggs that rest on a breaking cell are marked first.
    void SolveMysteryEggs();
    void SolveMysteryEggsAfterMoving();
    // The eggs that break enter the removal grid of the destruction matrix.
    void MarkMysteryEggsAsRemoval();
    // A new room: every egg in progress is dropped.
    void ResetMysteryEggs();
    bool FindStartGate(Pair& cell) const;
    // DrawBonus {kind, none, (4, 4), 0, 0}.
    void EmitBoardWideBonus(int kind);

    // Fall and solve outside a turn: FallAndAddNewItems, Solve, then UpdatePendingCells when asked.
    void FallAndSolve(bool sendPendingCells);
    void SendGameStateUpdate();
    // The start booster's extra moves, when the level's boosters hold it.
    void AddStartBoosterExtraMoves();
    // The refill's records to the view; the lists are left as they were.
    void SendCellsUpdate(ItemsFallManager::UpdateList& moves);
    void SendNewCellItems(ItemsFallManager::UpdateList& items);
    // The new items' power-ups counted into the appearance counters of the game state.
    void UpdateGameStateWithAllPowerUpsInformationForTrackingPurposes(
        const Engine::Common::Vector<Game::Messages::CellItem::CellItemUpdateData>& items);
    // A rule of moves: the low-moves notice when they fall from above 10 to 10 or fewer, the turn of
    // the last move change, and the game state.
    void ApplyMoveChange(unsigned int movesBefore);
    // The cells of the lava group of a lava cell, in board order.
    void CollectLavaGroup(const Pair& lava, Pairs& cells) const;
    // The blocker points of the current room depth.
    int GetDepthScore() const;
    // A freed cell's buried treasure: scored, cleared and shown on the record.
    void ReleaseBuriedTreasure(const Pair& cell, Game::Messages::GameBoard::SDestroyCellData& record);
    // The cell's item is emptied (colour, power-up and big-item fields; fallFlag 1).
    void EmptyItem(ECellData& cell);
    BlockerProcessData MakeProcessData(const Pair& cell, int removeType);
    // The game-mode object of the level's mode; null for a mode outside 0..3.
    QXGameModeBase* GetGameMode() const;
    // The room of the current rules in the current level; null when it does not exist.
    const Game::DataModel::RoomParameters* GetCurrentRoom() const;
    // The level's game mode type and its objects requirement.
    int GetGameModeType() const;
    unsigned int GetRequiredCount() const;
    // The totem flag of the board messages.
    bool ComputeTotemFlag() const;

    StrategyGrids mGrids;
    SRemoveCellData mRemoveGrid[Game::kBoardSize][Game::kBoardSize];
    // Shared by the group search and the lava-group search; each clears it first.
    unsigned char mVisited[Game::kBoardSize][Game::kBoardSize] = {};
    Pairs mScratchCells; // the group search's cells, kept between searches
    SGameState mGameState;

    // In mode order, so the level's game mode type indexes them.
    Engine::Common::Vector<std::unique_ptr<QXGameModeBase>> mGameModes;
    Game::Messages::SetupGameRules mRules;

    ItemsFallManager mItemsFallManager;
    RecorderManager mRecorder;
    WaterManager mWaterManager;
    // Its active booster and the flag that marks a booster fired by the orb.
    BoostersManager mBoostersManager;
    TotemManager mTotemManager;
    // Also keeps the earthquake-booster flag: the level's earthquake booster was chosen.
    // The level and rooms the rules read, taken from the level model when a room's rules arrive and
    // handed to the managers and game modes below.
    BoardLevel mBoardLevel;
    EarthQuakeBooster mEarthQuakeBooster;
    ItemsRandomManager mItemsRandomManager;
    // Enters breaking eggs in the removal grid above.
    MysteryEggManager mMysteryEggManager;

    bool mEarthquakeRunning = false;
    // Shared by group ids, big-item ids and totem ids.
    int mIdCounter = 0;
    // The cell under a booster preview.
    int mSavedPowerUp = Game::DataModel::POWERUP_NONE;
    unsigned char mSavedFrozen = 0;
    int mLastWinResult = Game::kNone;
    // The exit the last verdict named; the gate that opens is this one.
    Game::DataModel::EGateLocalization mLastWinGate = Game::DataModel::GATE_NONE;
    bool mTargetReached = false;
    bool mFastExitEffect = false;
    Pair mSelectedCell{-1, -1};
    int mTurnCounter = 0; // removal requests in this room
    Pairs mFloodedGates;   // exit-gate cells the water reached, waiting to open

    int mScoreTreasureSmall = 50;
    int mScoreTreasureMedium = 250;
    int mScoreTreasureLarge = 1000;
    int mScoreBlockers = 10;
    int mScoreBlockersDepth = 30;
    int mScoreDepthMultiplier = 5;
    int mScoreBigDiamonds = 2000;
    int mMaxCollectablesToPlaySound = 5;
    static int sBonusModeFireworkScore;

    Orvask::Backend::ILifeServiceProxy* mLifeService = nullptr;

    bool mBoardVisible = false;
    bool mNotEnoughCollectables = false;
    bool mTreasureRoom = false;
    bool mWaterMoving = false;
    bool mLavaCooling = false;

    float mCollectableAnimationTimer = 0.0f;
    float mCollectableAlertTimer = 0.0f;
    std::string mDelayedSoundName;
    float mDelayedSoundCountdown = 0.0f;
};
