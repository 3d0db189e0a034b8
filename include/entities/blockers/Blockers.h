#pragma once

#include "entities/blockers/BlockerBase.h"
#include "entities/cell/BoardSounds.h"

// The blocker kinds. Each has no state but its current type; what the kinds answer is fixed per
// kind (some answers depend on the type the kind is at).

using BlockerChanges = Engine::Common::Vector<Game::Messages::GameBoard::ChangeCellState>;

// Earth (0): holds an item, goes with one hit.
class BlockerEarth : public BlockerBase
{
public:
    using BlockerBase::BlockerBase;
    bool IsDestroyableByNeightbour() const override { return false; }
    bool IsDestroyableByDynamite() const override { return true; }
    bool IsDestroyable() const override { return true; }
    bool CanContainDiamond() const override { return true; }
    bool CanStopDiamondFall() const override { return false; }
    bool IsConsumedByLava() const override { return true; }
    bool IsLastLayer() const override { return true; }
    bool IsLastLayerAfterHits(int) const override { return true; }
};

// Multi-clear rock (1, then cracked 2, then earth 0 as the same object).
class BlockerMultiClearRock : public BlockerBase
{
public:
    using BlockerBase::BlockerBase;
    bool IsDestroyableByNeightbour() const override { return false; }
    bool IsDestroyableByDynamite() const override { return true; }
    bool IsDestroyable() const override { return true; }
    bool CanContainDiamond() const override { return true; }
    bool CanStopDiamondFall() const override { return false; }
    bool IsConsumedByLava() const override { return true; }
    bool IsLastLayer() const override { return mType == BLOCKER_EARTH; }
    bool IsLastLayerAfterHits(int hits) const override { return IsLastLayer() || hits > 1; }
    void Execute(BlockerProcessData& data, BlockerChanges& changes) override;
};

// Undestroyable big rock (3): only dynamite removes it; it stops line blasts and falls.
class BlockerIndestructible : public BlockerBase
{
public:
    using BlockerBase::BlockerBase;
    bool IsDestroyableByNeightbour() const override { return false; }
    bool IsDestroyableByDynamite() const override { return true; }
    bool CanStopLineblast() const override { return true; }
    bool IsDestroyedByLineblast() const override { return false; }
    bool IsDestroyable() const override { return false; }
    bool CanContainDiamond() const override { return false; }
    bool CanStopDiamondFall() const override { return true; }
    bool IsConsumedByLava() const override { return false; }
    bool IsLastLayer() const override { return true; }
    bool CanBreakMysteryEgg() const override { return true; }
    bool IsLastLayerAfterHits(int) const override { return true; }
};

// Pass-through big rock (4): items rest in it and fall through it.
class BlockerPassThrough : public BlockerBase
{
public:
    using BlockerBase::BlockerBase;
    bool IsDestroyableByNeightbour() const override { return false; }
    bool IsDestroyableByDynamite() const override { return true; }
    bool IsDestroyedByLineblast() const override { return false; }
    bool IsDestroyable() const override { return false; }
    bool CanContainDiamond() const override { return true; }
    bool CanStopDiamondFall() const override { return false; }
    bool IsConsumedByLava() const override { return false; }
    bool IsLastLayer() const override { return true; }
    bool IsLastLayerAfterHits(int) const override { return true; }
};

// Destroyable big rock (5, then cracked 6; 6 is also mud). Its hits score nothing.
class BlockerMultiClearCork : public BlockerBase
{
public:
    using BlockerBase::BlockerBase;
    bool IsDestroyableByNeightbour() const override { return true; }
    bool IsDestroyableByDynamite() const override { return true; }
    bool IsDestroyable() const override { return true; }
    bool CanContainDiamond() const override { return false; }
    bool CanStopDiamondFall() const override { return true; }
    bool IsConsumedByLava() const override { return true; }
    bool IsLastLayer() const override { return mType == BLOCKER_BIG_ROCK_DESTROYABLE_CRACKED; }
    int GetScore(unsigned int) const override { return 0; }
    bool IsLastLayerAfterHits(int hits) const override { return IsLastLayer() || hits > 1; }
    void Execute(BlockerProcessData& data, BlockerChanges& changes) override;
};

// Door activator (7): removed when water reaches it, never by removals.
class BlockerDoorActivator : public BlockerBase
{
public:
    using BlockerBase::BlockerBase;
    bool IsDestroyableByNeightbour() const override { return false; }
    bool IsDestroyableByDynamite() const override { return false; }
    bool IsDestroyedByLineblast() const override { return false; }
    bool IsDestroyable() const override { return false; }
    bool CanContainDiamond() const override { return false; }
    bool CanStopDiamondFall() const override { return false; }
    bool IsConsumedByLava() const override { return false; }
    bool IsLastLayer() const override { return true; }
    bool CallWhenFlooded() const override { return true; }
    bool CanBreakMysteryEgg() const override { return true; }
    int GetFloodedMessageType() const override { return FLOODED_DOOR_ACTIVATOR; }
    bool IsLastLayerAfterHits(int) const override { return true; }
};

// Rescue object (8): rescued when water reaches it.
class BlockerRescue : public BlockerBase
{
public:
    using BlockerBase::BlockerBase;
    bool IsDestroyableByNeightbour() const override { return false; }
    bool IsDestroyableByDynamite() const override { return false; }
    bool IsDestroyedByLineblast() const override { return false; }
    bool IsDestroyable() const override { return false; }
    bool CanContainDiamond() const override { return false; }
    bool CanStopDiamondFall() const override { return false; }
    bool IsConsumedByLava() const override { return false; }
    bool IsLastLayer() const override { return true; }
    bool CallWhenFlooded() const override { return true; }
    bool CanBreakMysteryEgg() const override { return true; }
    int GetFloodedMessageType() const override { return FLOODED_RESCUE_OBJECT; }
    bool IsLastLayerAfterHits(int) const override { return true; }
};

// Lava (9), then solid lava (10), then earth (0) as the same object.
class BlockerLava : public BlockerBase
{
public:
    using BlockerBase::BlockerBase;
    bool IsDestroyableByNeightbour() const override { return false; }
    bool IsDestroyableByDynamite() const override { return true; }
    bool IsDestroyedByLineblast() const override { return false; }
    bool IsDestroyable() const override { return mType != BLOCKER_LAVA; }
    bool CanContainDiamond() const override { return mType != BLOCKER_LAVA; }
    bool CanStopDiamondFall() const override { return mType == BLOCKER_LAVA; }
    bool IsConsumedByLava() const override { return mType != BLOCKER_LAVA; }
    bool IsLastLayer() const override { return mType == BLOCKER_EARTH; }
    int GetScore(unsigned int depth) const override { return mType == BLOCKER_LAVA ? 0 : BlockerBase::GetScore(depth); }
    bool IsLastLayerAfterHits(int hits) const override { return IsLastLayer() || hits > 1; }
    void Execute(BlockerProcessData& data, BlockerChanges& changes) override;
};

// The two room edges (11 and 12); never hit.
class BlockerEdge : public BlockerBase
{
public:
    using BlockerBase::BlockerBase;
    bool IsDestroyableByNeightbour() const override { return false; }
    bool IsDestroyableByDynamite() const override { return false; }
    bool CanStopLineblast() const override { return mType != BLOCKER_EDGE_OPEN; }
    bool IsDestroyedByLineblast() const override { return false; }
    bool IsDestroyable() const override { return false; }
    bool CanContainDiamond() const override { return false; }
    bool CanStopDiamondFall() const override { return mType == BLOCKER_EDGE_CLOSED; }
    bool IsConsumedByLava() const override { return false; }
    bool IsLastLayer() const override { return false; }
    bool CanBreakMysteryEgg() const override { return true; }
    int GetScore(unsigned int) const override { return 0; }
};

// Coin ground of hardness 1 to 5 (13 to 17); each hit lowers the hardness.
class BlockerCoin : public BlockerBase
{
public:
    using BlockerBase::BlockerBase;
    bool IsDestroyableByNeightbour() const override { return true; }
    bool IsDestroyableByDynamite() const override { return true; }
    bool IsDestroyable() const override { return true; }
    bool CanContainDiamond() const override { return false; }
    bool CanStopDiamondFall() const override { return true; }
    bool IsConsumedByLava() const override { return false; }
    bool IsLastLayer() const override { return mType == BLOCKER_COIN_HARDNESS_1; }
    float GetWaitTimeOnDestruction() const override { return mType == BLOCKER_COIN_HARDNESS_1 ? 0.7f : 0.4f; }
    int GetScore(unsigned int) const override { return mType == BLOCKER_COIN_HARDNESS_1 ? 3000 : 1000; }
    bool IsLastLayerAfterHits(int hits) const override { return hits > 3 || IsLastLayer(); }
    float GetBonusDelayTime() const override { return 0.5f; }
    void Execute(BlockerProcessData& data, BlockerChanges& changes) override;
};

// The exploding kinds: a hit charges them, and the charged blocker explodes once the board has
// settled. They add the cell-list form of ApplyResolutionToCellsAffected.
class BlockerExploding : public BlockerBase
{
public:
    using BlockerBase::BlockerBase;
    using BlockerBase::ApplyResolutionToCellsAffected;
    // Applies the explosion to the cells CalculateCellsAffected listed.
    virtual void ApplyResolutionToCellsAffected(BlockerProcessData& data, const Engine::Common::Vector<Pair>& cells,
                                                BlockerChanges& changes);

protected:
    // Lists the cells the explosion reaches and applies it to them.
    void Explode(BlockerProcessData& data, BlockerChanges& changes);
    // The explosion of a freezer or ninja, except on a death by dynamite or an earthquake rock.
    void ExplodeUnlessBlasted(BlockerProcessData& data, BlockerChanges& changes);
};

// A charging kind: neighbours hit it, one hit charges it (type to charged type, with the charge
// sound), the charged blocker is hit when the board settles and explodes unless dynamite or an
// earthquake rock killed it. DieResult is what OnDie returns.
template <EBlockerType Charged, bool DieResult> class BlockerCharging : public BlockerExploding
{
public:
    using BlockerExploding::BlockerExploding;
    bool IsDestroyableByNeightbour() const override { return true; }
    bool IsDestroyableByDynamite() const override { return true; }
    bool IsDestroyable() const override { return true; }
    bool CanContainDiamond() const override { return false; }
    bool CanStopDiamondFall() const override { return true; }
    bool IsConsumedByLava() const override { return false; }
    bool IsLastLayer() const override { return mType == Charged; }
    bool CallWhenDiamondsEndedMoving() const override { return mType == Charged; }
    bool IsLastLayerAfterHits(int hits) const override { return IsLastLayer() || hits > 0; }
    void Execute(BlockerProcessData&, BlockerChanges&) override
    {
        if (mType == static_cast<EBlockerType>(Charged - 1))
        {
            mType = Charged;
            BoardSounds::PlaySound("ninjacharge", 1);
        }
    }
    bool OnDie(BlockerProcessData& data, BlockerChanges& changes) override
    {
        ExplodeUnlessBlasted(data, changes);
        return DieResult;
    }
};

// Freezes the diamonds of the eight neighbours and leaves a frozen diamond in its own cell.
class BlockerFreezer : public BlockerCharging<BLOCKER_FREEZER_EXPLOSION, true>
{
public:
    using BlockerCharging::BlockerCharging;
    using BlockerExploding::ApplyResolutionToCellsAffected;
    void CalculateCellsAffected(BlockerProcessData& data, Engine::Common::Vector<Pair>& cells) override;
    void ApplyResolutionToCellsAffected(BlockerProcessData& data, const Engine::Common::Vector<Pair>& cells,
                                        BlockerChanges& changes) override;
};

// Covers the eight neighbours that can take mud with mud.
class BlockerNinjaMud : public BlockerCharging<BLOCKER_NINJA_MUD_EXPLOSION, true>
{
public:
    using BlockerCharging::BlockerCharging;
    using BlockerExploding::ApplyResolutionToCellsAffected;
    void CalculateCellsAffected(BlockerProcessData& data, Engine::Common::Vector<Pair>& cells) override;
    void ApplyResolutionToCellsAffected(BlockerProcessData& data, const Engine::Common::Vector<Pair>& cells,
                                        BlockerChanges& changes) override;
};

// Freezes the diamonds along four rays and leaves a frozen diamond in its own cell.
class BlockerNinjaIce : public BlockerCharging<BLOCKER_NINJA_ICE_EXPLOSION, true>
{
public:
    using BlockerCharging::BlockerCharging;
    using BlockerExploding::ApplyResolutionToCellsAffected;
    void CalculateCellsAffected(BlockerProcessData& data, Engine::Common::Vector<Pair>& cells) override;
    void ApplyResolutionToCellsAffected(BlockerProcessData& data, const Engine::Common::Vector<Pair>& cells,
                                        BlockerChanges& changes) override;
};

// Puts cracked rocks over the cells along four rays, leaving their items in place. It is never
// finished by a removal's hit count.
class BlockerNinjaRock : public BlockerCharging<BLOCKER_NINJA_ROCK_EXPLOSION, false>
{
public:
    using BlockerCharging::BlockerCharging;
    using BlockerExploding::ApplyResolutionToCellsAffected;
    bool IsLastLayerAfterHits(int) const override { return false; }
    void CalculateCellsAffected(BlockerProcessData& data, Engine::Common::Vector<Pair>& cells) override;
    void ApplyResolutionToCellsAffected(BlockerProcessData& data, const Engine::Common::Vector<Pair>& cells,
                                        BlockerChanges& changes) override;
};

// Toy box (24, 25, 26): each hit opens a layer; its death, in the removal's second phase, sends the
// room's toys for its cell to cells of the board, where they are buried.
class BlockerToys : public BlockerExploding
{
public:
    using BlockerExploding::BlockerExploding;
    using BlockerExploding::ApplyResolutionToCellsAffected;
    bool IsDestroyableByNeightbour() const override { return true; }
    bool IsDestroyableByDynamite() const override { return true; }
    bool IsDestroyable() const override { return true; }
    bool CanContainDiamond() const override { return false; }
    bool CanStopDiamondFall() const override { return true; }
    bool IsConsumedByLava() const override { return false; }
    bool IsLastLayer() const override { return mType == BLOCKER_TOYS_3; }
    int GetScore(unsigned int) const override { return 0; }
    bool IsSecondPhaseDestruction() const override { return true; }
    bool IsLastLayerAfterHits(int hits) const override { return hits > 1 || IsLastLayer(); }
    void Execute(BlockerProcessData& data, BlockerChanges& changes) override;
    bool OnDie(BlockerProcessData& data, BlockerChanges& changes) override;
    void CalculateCellsAffected(BlockerProcessData& data, Engine::Common::Vector<Pair>& cells) override;
    void ApplyResolutionToCellsAffected(BlockerProcessData& data, const Engine::Common::Vector<Pair>& cells,
                                        BlockerChanges& changes) override;

    // More toys than this are never sent from one box: the board has no more cells.
    static constexpr int kMaxToys = Game::kBoardSize * Game::kBoardSize;
};

// Mud bomb (29, charged 30): counts the moves down in its cell's countdown and covers up to ten
// cells of the board with mud when it dies, unless water next to it defuses it.
class BlockerMudBomb : public BlockerExploding
{
public:
    using BlockerExploding::BlockerExploding;
    using BlockerExploding::ApplyResolutionToCellsAffected;
    bool IsDestroyableByNeightbour() const override { return false; }
    bool IsDestroyableByDynamite() const override { return true; }
    bool IsDestroyedByLineblast() const override { return false; }
    bool IsDestroyable() const override { return true; }
    bool CanContainDiamond() const override { return false; }
    bool CanStopDiamondFall() const override { return true; }
    bool IsConsumedByLava() const override { return false; }
    bool IsLastLayer() const override { return mType == BLOCKER_MUD_BOMB_EXPLOSION; }
    bool CallWhenDiamondsEndedMoving() const override { return mType == BLOCKER_MUD_BOMB_EXPLOSION; }
    bool CallWhenFlooded() const override { return true; }
    int GetScore(unsigned int) const override { return 0; }
    int GetFloodedMessageType() const override { return FLOODED_MUD_BOMB; }
    bool IsDestroyedOnMovementConsumed() const override { return true; }
    void Execute(BlockerProcessData& data, BlockerChanges& changes) override;
    bool OnDie(BlockerProcessData& data, BlockerChanges& changes) override;
    void CalculateCellsAffected(BlockerProcessData& data, Engine::Common::Vector<Pair>& cells) override;
    void ApplyResolutionToCellsAffected(BlockerProcessData& data, const Engine::Common::Vector<Pair>& cells,
                                        BlockerChanges& changes) override;

    // The most cells besides its own that one bomb covers with mud.
    static constexpr int kMaxMudCells = 10;
};

// The object of a cell without blocker (type none): holds an item, lets lava and water in, never
// changes.
class BlockerInvalid : public BlockerBase
{
public:
    BlockerInvalid() : BlockerBase(BLOCKER_NONE) {}
    bool IsDestroyableByNeightbour() const override { return false; }
    bool IsDestroyableByDynamite() const override { return false; }
    bool IsDestroyedByLineblast() const override { return false; }
    bool IsDestroyable() const override { return false; }
    bool CanContainDiamond() const override { return true; }
    bool CanStopDiamondFall() const override { return false; }
    bool IsConsumedByLava() const override { return true; }
    bool IsLastLayer() const override { return false; }
    bool CallWhenFlooded() const override { return true; }
    int GetScore(unsigned int) const override { return 0; }
};
