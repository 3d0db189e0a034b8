#pragma once

#include "Common/Vector.h"
#include "datamodel/Pair.h"
#include "messagesdefinitions/GameBoardMessages.h"

struct ECellData;
struct StrategyGrids;
class ItemsRandomManager;

// Gravity on the board after a removal: straight falls down the columns, single diagonal slides
// into gaps no straight fall reaches, and new items drawn into the top of each column. It works in
// place on the strategy's grids and appends one item-update record per item it moves or creates;
// the grids and the random-item manager belong to the caller and outlive it.
class ItemsFallManager
{
public:
    using UpdateList = Engine::Common::Vector<Game::Messages::CellItem::CellItemUpdateData>;

    // More refill passes than a well-formed board can ever need (each pass moves or adds at least
    // one item, and an item can move at most once per row on its way down).
    static constexpr int kMaxRefillPasses = Game::kBoardSize * Game::kBoardSize * Game::kBoardSize;

    // Receives the records of each step of FallAndRefill, in order: the straight falls (also when
    // there are none), the new items, then the diagonal slide with its (always empty) new items.
    class IRefillSteps
    {
    public:
        virtual ~IRefillSteps() = default;
        virtual void OnItemsFell(UpdateList& moves) = 0;
        virtual void OnNewItems(UpdateList& newItems) = 0;
        virtual void OnGapFilled(UpdateList& moves, UpdateList& newItems) = 0;
    };

    // Keeps both (not owned).
    void Initialise(StrategyGrids* grids, ItemsRandomManager* randomItems);
    bool IsInitialised() const { return mInitialised; }

    // One pass of straight falls over columns 0 to 8.
    void MakeItemsFall(UpdateList& moves);
    void FindPathsItemsFallingColumn(unsigned int column, UpdateList& moves);
    // Appends at most one step {0, n}, n >= 1, and answers whether it did.
    bool FindPathFallingItem(unsigned int column, unsigned int row, Engine::Common::Vector<Pair>& path) const;
    // Moves the item of one cell into another and leaves the source empty.
    void MoveItemTo(unsigned int fromColumn, unsigned int fromRow, unsigned int toColumn, unsigned int toRow);

    // At most one diagonal slide; true when an item slid. newItems is not touched.
    bool FillAGap(UpdateList& moves, UpdateList& newItems);
    bool TryFillTheGap(unsigned int column, unsigned int row, UpdateList& moves);
    bool CanFallRight(unsigned int column, unsigned int row) const;
    bool CanFallLeft(unsigned int column, unsigned int row) const;

    // New items for every column, or one, of the room (roomRow, roomColumn).
    void AddNewItems(UpdateList& newItems, int roomRow, int roomColumn);
    void AddNewItemsInColumn(unsigned int column, UpdateList& newItems, int roomRow, int roomColumn);

    // The refill after a removal: falls, new items and one slide, repeated while a slide happened
    // or the falls moved something. False (logged) when kMaxRefillPasses passes did not settle the
    // board.
    bool FallAndRefill(int roomRow, int roomColumn, IRefillSteps& steps);

private:
    // An item settled by this column pass in the totem mode: where it came from and where it lies.
    struct SettledItem
    {
        int sourceColumn;
        int sourceRow;
        int targetColumn;
        int targetRow;
        int colour;
    };

    // Whether the moving item of `mover` may enter the cell (column, row).
    bool CanEnter(const ECellData& mover, int column, int row) const;
    // Whether a diagonal target below the cell is empty, before the full test.
    bool HasEmptyDiagonal(int column, int row) const;
    bool CanSlideTo(unsigned int column, unsigned int row, int targetColumn) const;
    bool FootprintCanContain(const ECellData& item, int bottomRow) const;
    void MoveBigItem(unsigned int column, unsigned int row, UpdateList& moves);
    void EmptyCell(int column, int row);

    StrategyGrids* mGrids = nullptr;
    ItemsRandomManager* mRandomItems = nullptr;
    bool mInitialised = false;
    bool mScanLeftToRight = true;
    bool mTotemMode = false;
    Engine::Common::Vector<SettledItem> mSettled; // of the current column pass
    // Scratch lists of FallAndRefill, kept between calls.
    UpdateList mMoves;
    UpdateList mNewItems;
};
