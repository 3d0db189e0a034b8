#pragma once

#include "Common/Vector.h"
#include "datamodel/GameTypes.h"
#include "datamodel/Pair.h"
#include "datamodel/objects/rules/Rules.h"
#include "messagesdefinitions/GameState.h"

struct StrategyGrids;
struct SRemoveCellData;

// The mystery eggs of the board. An egg (colour 7) breaks when it rests on the bottom row or on a
// blocker that breaks eggs; a dragon then carries its prize to a diamond, which becomes a power-up,
// or to the HUD (orb charge, score, moves). The manager picks the eggs that break and each prize's
// destination, creates the dragon one second after the view reports it ready, and applies the prize
// when the dragon arrives.
class MysteryEggManager
{
public:
    // HUD anchors of the prizes that go to the HUD.
    static constexpr int kHudMoves = 1;
    static constexpr int kHudScore = 3;
    static constexpr int kHudOrb = 13;
    // Seconds between the view's ready report and the dragon's creation.
    static constexpr float kDragonDelay = 1.0f;

    // A dragon waiting to be created.
    struct PendingMysteryEggDragon
    {
        int destinationColour = Game::DataModel::DIAMOND_NONE; // none for a HUD destination
        Game::DataModel::EMysteryEggPrise prize = Game::DataModel::PRISE_NONE;
        int eggColumn = 0;
        int eggRow = 0;
        int destinationColumn = -1; // (-1, -1) for a HUD destination
        int destinationRow = -1;
        int hudAnchor = Game::kNone; // none for a cell destination
        float countdown = kDragonDelay;
        bool ready = false;
    };

    // removeGrid: the strategy's removal grid ([column][row]), into which breaking eggs are entered
    // as removals; the dragons are created in the entity scope.
    explicit MysteryEggManager(SRemoveCellData (*removeGrid)[Game::kBoardSize] = nullptr, unsigned long scope = 0)
        : mRemoveGrid(removeGrid), mScope(scope)
    {
    }

    // Finds the eggs that break: those not yet hit in the bottom row, or over a cell whose blocker is
    // absent or breaks eggs. asRemoval false sets their eggHit; true enters them in the removal grid.
    void MarkMysteryEggsForDestruction(StrategyGrids& grids, bool asRemoval);
    // Crushes every egg whose cell has eggHit set, in board order.
    void Solve(StrategyGrids& grids);
    // Starts the breaking of one egg: with a destination for its prize, the egg goes into the
    // crushing list, its dragon is pending, MysteryEggCrashed is sent and a board prize's power-up is
    // written into the destination cell. Without a destination the egg waits for a later Solve.
    void CrushMysteryEgg(int column, int row, StrategyGrids& grids);
    // The prize's destination: a HUD anchor (the cell stays (-1, -1)) or a random diamond without a
    // power-up. False when there is none.
    bool CalculateMysteryEggPrizeDestination(Game::DataModel::EMysteryEggPrise prize, Pair& cell, int& hud,
                                             const StrategyGrids& grids) const;
    // The view reports the egg's dragon ready: the egg's first pending dragon starts its countdown.
    void CreateDragon(const Pair& eggCell);
    // Counts the ready dragons down by the frame time and creates those whose time is up.
    void DoUpdate(float seconds);
    // The dragon entity, set up with the record.
    void CreateEntityDragon(const PendingMysteryEggDragon& dragon);
    // The dragon arrived: empties the egg cell and applies the prize, but only for an egg in the
    // crushing list, so a late or repeated arrival gives no second prize. MysteryEggCrashedFinished
    // follows once the last egg of the list is processed.
    void MysteryEggProcessed(Game::DataModel::EMysteryEggPrise prize, const Pair& eggCell, const Pair& destination,
                             SGameState& state, const Pair& selectedCell, StrategyGrids& grids);
    // Drops every egg in progress.
    void Reset();

    const Engine::Common::Vector<PendingMysteryEggDragon>& GetPendingDragons() const { return mPendingDragons; }
    const Engine::Common::Vector<Pair>& GetCrushingEggs() const { return mCrushingEggs; }

private:
    bool IsCrushing(const Pair& cell) const;

    Engine::Common::Vector<PendingMysteryEggDragon> mPendingDragons;
    Engine::Common::Vector<Pair> mCrushingEggs;
    SRemoveCellData (*mRemoveGrid)[Game::kBoardSize] = nullptr;
    unsigned long mScope = 0;
};
