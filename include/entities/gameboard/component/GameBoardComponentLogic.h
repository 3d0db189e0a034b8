#pragma once

#include "Framework/Application.h"
#include "Framework/IEntity.h"
#include "Framework/Messages/SystemMessages.h"
#include "Logic/ComponentLogic.h"
#include "core/CVector2f.h"
#include "core/CVector2i.h"
#include "core/CVector3f.h"
#include "entities/gameboard/BoardGeometry.h"
#include "entities/gameboard/IBonusPool.h"
#include "messagesdefinitions/MessagesCatalogue.h"

#include <vector>

// The board view: builds the entities of one room from the rules' messages (cells, items, the tile
// frame around the board, gates, totem gates), owns the board's geometry and hands it to the other
// board entities, turns a touch point into a board cell, and plays a turn's results in a fixed order
// of phases, reporting when the items have stopped and when the board has come to rest.
class GameBoardComponentLogic : public Engine::Framework::ComponentLogic
{
public:
    enum EBoardState : int
    {
        Idle = 0,
        TransformingBigDiamonds = 1,
        DestroyingAddedCells = 2,
        DestroyingCells = 3,
        ExpandingLava = 4,
        CrushingTotems = 5,
        Falling = 6,
        InstantBlockerActions = 7,
        CellItemAction = 8,
        StatesCount = 9,
        None = 0xFFFFFF,
    };

    // The art of a board cell is drawn for 76 by 68 units inside a frame of 814 by 740 with margins
    // of 58 left and right and 60 top and bottom.
    static constexpr float kBaseCellWidth = 76.0f;
    static constexpr float kBaseCellHeight = 68.0f;
    static constexpr float kFrameWidth = 814.0f;
    static constexpr float kFrameHeight = 740.0f;
    static constexpr float kFrameMarginX = 58.0f;
    static constexpr float kFrameMarginY = 60.0f;
    static constexpr float ITEMS_SCALE_X_MULTIPLIER = 1.1f;
    static constexpr float ITEMS_SCALE_Y_MULTIPLIER = 1.0f;
    static constexpr int kTileCount = 40;
    static constexpr int kNoTile = 46; // a ring value without a tile
    static constexpr float kBigDiamondWatchdog = 3.0f;

    // The booster selector's scenes and its appear animations by item colour (pink, blue, green,
    // yellow, red).
    static constexpr const char* kSelectorScene = "scenes/entities/cell/cell_selector.xml";
    static constexpr const char* kSelectorDynamiteScene = "scenes/entities/cell/cell_selector_dynamite.xml";
    static constexpr const char* kSelectorArrowsScene = "scenes/entities/lineblast/lineblast_arrow_fx.xml";
    static const char* const SELECTOR_ANIMATIONS[5];

    // Shared by every board view: origin x, origin y (top-left corner of cell [0][0] in the
    // coordinates of "GameViewPort"), cell width, cell height, and the x and y scale of "Board".
    static float m_Dimensions[6];
    static float OriginX() { return m_Dimensions[0]; }
    static float OriginY() { return m_Dimensions[1]; }
    static float CellWidth() { return m_Dimensions[2]; }
    static float CellHeight() { return m_Dimensions[3]; }
    // origin + (column + 0.5, row + 0.5) x cell size, at depth z.
    static Math::CVector3f CellCentre(int column, int row, float z);
    // (w / 76, h / 68, 1) for a totem (colour 5); else uniform: h / 68 x 1.0 when the cell is wider
    // than high, w / 76 x 1.1 otherwise.
    static Math::CVector3f ItemScale(int colour, float cellWidth, float cellHeight);
    // The same rule with other multipliers (the display-only board's own).
    static Math::CVector3f ItemScale(int colour, float cellWidth, float cellHeight, float xMultiplier,
                                     float yMultiplier);
    // The removal sound's number for a removal of n cells (0 for none): 1 up to 4 cells, one more for
    // every two cells after that up to 16, and 1 again from 17.
    static int RemovalSoundNumber(int cells);

    using GateSlot = BoardGeometry::GateSlot;

    struct ItemSlot
    {
        Engine::Framework::IEntity item;
        Math::CVector3f position; // the cell's centre at depth 20
    };

    struct BigDiamondRecord
    {
        Game::Messages::GameBoard::BigDiamondsTransformation transformation;
        float delay = 0.0f;
    };

    struct QueuedBlockerAction
    {
        Game::Messages::GameBoard::ChangeCellState change;
    };

    struct CrushedItem
    {
        Pair cell;
        Engine::Framework::IEntity item;
    };

    explicit GameBoardComponentLogic(unsigned long scopeId);
    ~GameBoardComponentLogic() override;

    // What the tests and the board's neighbours read.
    EBoardState GetBoardState() const { return mBoardState; }
    bool IsPending(EBoardState state) const { return state >= 0 && state < StatesCount && mPending[state]; }
    int GetMovingItems() const { return mMovingItems; }
    // Big diamonds waiting for their transformation or transforming (a square's item reaches the
    // square's middle within its transformation).
    int GetTransformingBigDiamonds() const
    {
        return static_cast<int>(mBigDiamonds.size()) + mTransformationsInProgress;
    }
    float GetTurnClock() const { return mTurnClock; }
    bool IsShaking() const { return mShaking; }
    float GetShakeDuration() const { return mShakeDuration; }
    float GetShakeAmplitude() const { return mShakeAmplitude; }
    // The viewport offset of the last shaken frame.
    const Math::CVector2i& GetShakeOffset() const { return mShakeOffset; }
    const GateSlot& GetGateSlot(int side) const { return mGates[side]; }
    const ItemSlot& GetItemSlot(int column, int row) const { return mItems[column][row]; }
    const std::vector<Math::CVector3f>& GetTilePositions() const { return mTilePositions; }
    const Engine::Framework::IEntity& GetCellEntity() const { return mCellEntity; }
    const Engine::Framework::IEntity& GetCellBackgroundEntity() const { return mCellBackground; }
    const Engine::Framework::IEntity& GetWaterController() const { return mWaterController; }
    const std::vector<Engine::Framework::IEntity>& GetTotemGates() const { return mTotemGates; }
    bool IsLevelMovementStarted() const { return mLevelMovementStarted; }
    int GetActiveFlyBonuses() const { return mActiveFlyBonuses; }
    void SetActiveFlyBonuses(int count) { mActiveFlyBonuses = count; }
    std::size_t GetQueuedBlockerActions() const { return mInstantBlockerActions.size(); }
    std::size_t GetQueuedDestructions() const { return mCellsToDestroy.size(); }
    int GetLavaCellsCooling() const { return mLavaCellsCooling; }
    bool IsCellsDestructionInProgress() const { return mCellsDestructionInProgress; }
    float GetLavaDelay() const { return mLavaDelay; }
    int GetShufflePhase() const { return mShufflePhase; }
    float GetShuffleTimer() const { return mShuffleTimer; }
    std::size_t GetCrushedItems() const { return mCrushedItems.size(); }
    std::size_t GetPendingBonuses() const { return mPendingBonuses.size(); }
    std::size_t GetDelayedBonuses() const { return mDelayedBonuses.size(); }
    const IBonusPool& GetBonusPool() const { return mBonusPool; }
    int GetSelectorPowerUp() const { return mSelectorPowerUp; }
    const Engine::Framework::IEntity& GetSelector() const { return mSelector; }
    const Engine::Framework::IEntity& GetPreviewItem() const { return mPreviewItem; }
    const Pair& GetSelectorCell() const { return mSelectorCell; }
    // The cell's number on the spiral from the top-right corner inwards (0 to 80).
    static int SpiralNumber(int column, int row);
    static constexpr float kLavaCoolDownWatchdog = 3.0f;

    // The geometry from the render object "Board"; with initial set nothing is remapped.
    void CalculateBoardPositions(bool initial);
    void RefreshBoardResolution();

protected:
    void DoInitialise() override;
    void DoUpdate(float dt) override;
    void DoDestroy() override;
    void DoRegisterMessageHandlers() override;

private:
    template <typename M> void Register(void (GameBoardComponentLogic::*handler)(unsigned long, const M&));
    template <typename M> void RegisterOnEntity(void (GameBoardComponentLogic::*handler)(unsigned long, const M&));
    // On the application's manager, with the component's id as sender.
    template <typename M> void Emit(const M& message) const
    {
        Engine::Framework::ApplicationUtils::EmitMessage(GetId(), message);
    }
    // On the entity's own manager; nothing for a dead entity.
    template <typename M> void SendTo(const Engine::Framework::IEntity& entity, const M& message) const
    {
        SendTo(entity, message, GetId());
    }
    template <typename M>
    void SendTo(const Engine::Framework::IEntity& entity, const M& message, unsigned long sender) const
    {
        if (entity.IsAlive())
        {
            Engine::Framework::IMessageManager manager = entity.GetMessageManager();
            manager.EmitMessage(sender, message);
        }
    }

    // Geometry.
    Engine::Common::SharedPtr<Engine::Framework::IRenderObject> FindBoard() const;
    void RefreshCellsPositions(const Math::CVector2f& oldOrigin, const Math::CVector2f& newOrigin,
                               const Math::CVector2f& oldCellSize, const Math::CVector2f& newCellSize);

    // Messages.
    void OnTrySelectPattern(unsigned long sender, const Game::Messages::GameBoard::TrySelectPattern& message);
    void OnScreenSizeChange(unsigned long sender, const Engine::Framework::Messages::SystemScreenSizeChange& message);
    void OnChangeScene(unsigned long sender, const Game::Messages::SceneDirector::ChangeScene& message);
    void OnSettingsOpened(unsigned long sender, const Game::Messages::SettingsOpened& message);
    void OnInitializeBoard(unsigned long sender, const Game::Messages::GameBoard::InitializeBoard& message);
    void OnStrategyGameState(unsigned long sender, const Game::Messages::GameBoard::StrategyGameState& message);
    void OnGateOpened(unsigned long sender, const Game::Messages::GameBoard::GateOpened& message);
    void OnSetupTotemGates(unsigned long sender, const Game::Messages::CellItem::SetupTotemGates& message);
    void OnStartLevelMovement(unsigned long sender, const Game::Messages::GameBoard::StartLevelMovement& message);
    void OnSwitchCellLayers(unsigned long sender, const Game::Messages::GameBoard::SwitchCellLayers& message);
    void OnWaterDropFinished(unsigned long sender, const Game::Messages::GameBoard::WaterDropFinished& message);
    void OnBoardReadyToPlay(unsigned long sender, const Game::Messages::GameBoard::BoardReadyToPlay& message);
    void OnDestroyCellsData(unsigned long sender, const Game::Messages::GameBoard::DestroyCellsData& message);
    void OnUpdatePendingCells(unsigned long sender, const Game::Messages::GameBoard::UpdatePendingCells& message);
    void OnCellsUpdate(unsigned long sender, const Game::Messages::CellItem::CellsUpdate& message);
    void OnNewCellItems(unsigned long sender, const Game::Messages::CellItem::NewCellItems& message);
    void OnChangeCellStateMessages(unsigned long sender,
                                   const Game::Messages::GameBoard::ChangeCellStateMessagesMessage& message);
    void OnMysteryEggCrashed(unsigned long sender, const Game::Messages::GameBoard::MysteryEggCrashed& message);
    void OnCellItemStoppedMoving(unsigned long sender, const Game::Messages::CellItem::CellItemStoppedMoving& message);
    void OnBigDiamondsTransformation(unsigned long sender,
                                     const Game::Messages::GameBoard::BigDiamondsTransformation& message);
    void OnBigDiamondTransformationFinished(unsigned long sender,
                                            const Game::Messages::GameBoard::BigDiamondTransformationFinished& message);
    void OnDestroyCellsDataLava(unsigned long sender, const Game::Messages::GameBoard::DestroyCellsDataLava& message);
    void OnCoolDownLava(unsigned long sender, const Game::Messages::GameBoard::CoolDownLava& message);
    void OnCellBlockerCreated(unsigned long sender, const Game::Messages::GameBoard::CellBlockerCreated& message);
    void OnCellsDestructionFinished(unsigned long sender,
                                    const Game::Messages::GameBoard::CellsDestructionFinished& message);
    void OnLineblastExploded(unsigned long sender, const Game::Messages::GameBoard::LineblastExploded& message);
    void OnSwitchCellBlocker(unsigned long sender, const Game::Messages::GameBoard::SwitchCellBlocker& message);
    void OnConvertCellItemToPowerUp(unsigned long sender,
                                    const Game::Messages::GameBoard::ConvertCellItemToPowerUp& message);
    void OnDestroyInstantCellItem(unsigned long sender, const Game::Messages::GameBoard::DestroyInstantCellItem& message);
    void OnTotemAbsorved(unsigned long sender, const Game::Messages::CellItem::TotemAbsorved& message);
    void OnShuffleBoard(unsigned long sender, const Game::Messages::GameBoard::ShuffleBoard& message);
    // Bonuses, selection and overlays.
    void OnDrawBonus(unsigned long sender, const Game::Messages::GameBoard::DrawBonus& message);
    void OnLaunchPendingBonuses(unsigned long sender, const Game::Messages::GameBoard::LaunchPendingBonuses& message);
    void OnSpawnFlyBonus(unsigned long sender, const Game::Messages::GameBoard::SpawnFlyBonus& message);
    void OnFlyBonusFinished(unsigned long sender, const Game::Messages::GameBoard::FlyBonusFinished& message);
    void OnGameStateUpdate(unsigned long sender, const Game::Messages::GameBoard::GameStateUpdate& message);
    void OnPatternIndicator(unsigned long sender, const Game::Messages::GameBoard::PatternIndicator& message);
    void OnHighlightAndOverlayBooster(unsigned long sender,
                                      const Game::Messages::GameBoard::HighlightAndOverlayBooster& message);
    void OnChangeCellItemState(unsigned long sender, const Game::Messages::GameBoard::ChangeCellItemState& message);
    void OnPlayCollectableAnimation(unsigned long sender,
                                    const Game::Messages::GameBoard::PlayCollectableAnimation& message);
    void OnPlayCollectableAlertAnimation(unsigned long sender,
                                         const Game::Messages::GameBoard::PlayCollectableAlertAnimation& message);
    void OnPlayCellItemSound(unsigned long sender, const Game::Messages::CellItem::PlayCellItemSound& message);
    void OnCreateBoxMask(unsigned long sender, const Game::Messages::Tutorial::CreateBoxMask& message);

    // Room.
    void ResetBoard();
    void CreateCellLayers(int column, int row, const Game::Messages::GameBoard::InitializeBoard& board,
                          const Pair& entryCell);
    void CreateCellItem(unsigned int column, unsigned int row, const Math::CVector2f& cellSize,
                        const Game::Messages::GameBoard::InitializeBoard& board);
    void GenerateTiledBackground(const Game::Messages::GameBoard::InitializeBoard& board);
    void CreateCellBackground(int index, const Math::CVector3f& position, int value);
    void CreateCellGates(const Game::Messages::GameBoard::InitializeBoard& board);
    void CalculateGateData(const GateSlot& slot) const;
    void DestroyCellSelector();
    void CreateCellSelector(int powerUp, int colour, const Pair& cell, bool bigItem);
    // Bonuses.
    bool IsCellShown(const Pair& cell) const;
    void ShowBonus(const Game::Messages::GameBoard::DrawBonus& bonus);
    void GenerateBonusInCell(const Game::Messages::GameBoard::DrawBonus& bonus);
    void SendBonus(const Game::Messages::GameBoard::DrawBonus& bonus, int subKind, const Math::CVector3f& position,
                   int amount);
    void CheckDelayedBonuses(float dt);
    // Tutorial cut-outs.
    void CreateTutorialBox(int index, const Game::Messages::Tutorial::CreateBoxMask& request) const;
    void EmitBoxMask(const Engine::Framework::IEntity& owner, float width, float height, float cellWidth,
                     float cellHeight, const Math::CVector3f& offset, const char* scene, const CString& name, int index,
                     int type) const;

    // State machine.
    void UpdateState(float dt);
    void UpdateIdle();
    void InitializeStateReady(EBoardState state);
    bool UpdateTransformingBigDiamonds(float dt);
    bool UpdateCellItemAction();
    void UpdateCrushTotem();
    // Destruction, lava and blocker actions.
    bool UpdateDestroyCellsData(float dt);
    void DestroyCellData(const Game::Messages::GameBoard::SDestroyCellData& record);
    void CreateAdditionalEffects(const Pair& origin, const Pair& cell, int blocker);
    void CreateRayEffect(const Pair& from, const Pair& to, const CColorf& colour);
    void CreateNinjaBlockerExplosionEffect(const Pair& cell);
    void CreateSparkleEntity(const Math::CVector3f& position, int colour, bool colourBomb, bool big);
    // The item of the cell plays its destroy animation and leaves a sparkle; the slot is cleared.
    void DestroyItemWithSparkle(const Pair& cell, int colour, bool frozen);
    bool UpdateExpandingLava(float dt);
    void DestroyCellDataLava(const Game::Messages::GameBoard::SDestroyCellData& record);
    void UpdateCoolDownLava(float dt);
    void UpdateInstantBlockerActionsNotAffectingDiamonds();
    bool UpdateInstantBlockerActions(float dt);
    // Falls, new items and the shuffle.
    bool UpdateFallingOldItems();
    bool UpdateFallingNewItems();
    void UpdateFallOldItems(const Game::Messages::CellItem::CellsUpdate& batch);
    void UpdateFallNewItems(const Game::Messages::CellItem::NewCellItems& batch);
    void CreateCellItem(const Pair& cell, int colour, int powerUp, bool frozen, bool gold);
    void EndShuffleBoard();
    void UpdateShuffle(float dt);
    void PlaySoundPattern(int cells) const;
    void StartShake(float duration, float amplitude);
    void UpdateShake(float dt);
    void UpdateBigDiamondWatchdog(float dt);
    bool IsItemAlive(const Pair& cell) const;

    int mMovingItems = 0;
    EBoardState mBoardState = None;
    bool mSettingsOpen = false;
    bool mDiamondsEndedMovingSent = true;
    bool mBoardEndedUpdatingSent = true;
    bool mResetRequested = false;
    bool mResolutionChanged = false;

    // Selection.
    int mSelectorPowerUp = Game::kNone;
    Engine::Framework::IEntity mSelector;
    Engine::Framework::IEntity mPreviewItem;
    Pair mSelectorCell;

    Engine::Framework::IEntity mCellBackground;
    std::vector<Math::CVector3f> mTilePositions;
    GateSlot mGates[4];
    ItemSlot mItems[Game::kBoardSize][Game::kBoardSize];
    Engine::Framework::IEntity mCellEntity;
    Engine::Framework::IEntity mWaterController;
    Engine::Framework::IEntity mEarthQuake;

    float mTurnClock = 0.0f;
    float mLavaDelay = 0.0f;
    float mShuffleStartDuration = 3.5f;
    float mShuffleEndDuration = 3.0f;

    // The turn's queues.
    std::vector<QueuedBlockerAction> mInstantBlockerActions;
    std::vector<Game::Messages::GameBoard::SDestroyCellData> mCellsToDestroy;
    int mDestroyBooster = Game::kNone;
    int mDestroyUnused = 0;
    Pair mDestroyOrigin;
    std::vector<Game::Messages::GameBoard::SDestroyCellData> mLavaToDestroy;
    std::vector<Game::Messages::GameBoard::CoolDownLava> mLavaCoolDowns;
    std::vector<Game::Messages::GameBoard::MysteryEggCrashed> mCrashedEggs;
    std::vector<Game::Messages::CellItem::CellsUpdate> mItemMoves;
    std::vector<Game::Messages::CellItem::NewCellItems> mNewItems;
    // The kinds of the queued fall batches in the order the rules sent them (true: item moves,
    // false: new items): a refill alternates falls, new items and slides, and each batch starts
    // from the cells the one before left.
    std::vector<bool> mFallOrder;
    std::vector<Game::Messages::GameBoard::ConvertCellItemToPowerUp> mPowerUpConversions;
    std::vector<BigDiamondRecord> mBigDiamonds;
    std::vector<Game::Messages::GameBoard::DrawBonus> mPendingBonuses;
    std::vector<Game::Messages::GameBoard::DrawBonus> mDelayedBonuses;
    IBonusPool mBonusPool;

    int mShufflePhase = 0; // 0 none, 1 started, 2 ending
    float mShuffleTimer = 0.0f;

    bool mShaking = false;
    float mShakeElapsed = 0.0f;
    float mShakeDuration = 0.0f;
    float mShakeAmplitude = 1.0f;
    Math::CVector2i mShakeOffset{0, 0};

    std::vector<Engine::Framework::IEntity> mTotemGates;
    std::vector<CrushedItem> mCrushedItems;

    int mLavaCellsCooling = 0;
    float mLavaCoolDownWatchdog = 0.0f;
    Game::Messages::GameBoard::ShuffleBoard mShuffleCopy;
    bool mCellsDestructionInProgress = false;

    int mTransformationsInProgress = 0;
    float mBigDiamondWatchdog = 0.0f;

    bool mPending[StatesCount] = {};
    int mActiveFlyBonuses = 0;
    bool mLevelMovementStarted = false;
};
