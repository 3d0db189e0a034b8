// The board view's small overlays: the bonuses shown over cells (from its pool of bonus entities),
// the fly bonuses, the orb's start, the hint and selection marks on items, the booster selector, the
// cells' collectable animations, the items' sounds and the tutorial's cut-outs.

#include "Audio/IAudioSystem.h"
#include "Render/ComponentRender.h"
#include "datamodel/EntitiesTypes.h"
#include "datamodel/GameTypes.h"
#include "datamodel/ViewPorts.h"
#include "entities/cell/BoardSounds.h"
#include "entities/gameboard/component/GameBoardComponentLogic.h"
#include "factories/EntitiesFactory.h"

#include <cstdlib>

using namespace Game::Messages;
using Engine::Common::StringId;
using Engine::Framework::IEntity;
using Math::CVector3f;

// Indexed directly by the item colour, so the order of the names has to match the colour values
// from DIAMOND_PINK to DIAMOND_RED. CreateCellSelector checks that range before it reads the
// table.
const char* const GameBoardComponentLogic::SELECTOR_ANIMATIONS[5] = {"OnAppearPink", "OnAppearBlue", "OnAppearGreen",
                                                                     "OnAppearYellow", "OnAppearRed"};

namespace
{
// The bound is inclusive: ShowBonus accepts kinds 0 to 12 and drops everything else.
constexpr int kMaxBonusKind = 12;
constexpr int kScoreBonus = 0;
constexpr int kEndOfLevelBonus = 2;
constexpr int kTreasureBonus = 3;
// A treasure reuses the score bonus with this value, which ShowBonus then reads to pick a depth of
// its own.
constexpr int kTreasureScoreSubKind = 3;
constexpr float kSelectorDepth = 50.0f;

constexpr const char* kRoundingMaskScene = "scenes/tutorial/tutorialforegroundRoundingScene.xml";
constexpr const char* kCircleMaskScene = "scenes/tutorial/tutorialforegroundscene.xml";
constexpr int kMaskStartGate = 0;
constexpr int kMaskExitGate = 1;
constexpr int kMaskCircle = 3;
constexpr int kMaskCellGroup = 4;
constexpr float kGateMaskScale = 1.6f;
constexpr float kGateMaskShift = 0.48f;
constexpr float kCircleMaskScale = 2.75f;

// The C library's draw scaled to [0, 1).
float RandomUnit()
{
    return static_cast<float>(std::rand()) / 2147483648.0f;
}
} // namespace

// Bonuses.

void GameBoardComponentLogic::SendBonus(const GameBoard::DrawBonus& bonus, int subKind, const CVector3f& position,
                                        int amount)
{
    // Kind and cell come from the request itself. Sub-kind, position and amount are passed
    // separately because the callers replace them, as the end-of-level bonus does with kNone and
    // 0.
    SendTo(mBonusPool.AcquireNext(), GameBoard::BonusMessage{bonus.kind, subKind, position, amount, bonus.cell});
}

// Has to hold before mItems is indexed with a cell that came in a message, since the range test is
// what keeps the index inside the array. It also fails while the cell entity is not alive, and the
// overlay is then skipped.
bool GameBoardComponentLogic::IsCellShown(const Pair& cell) const
{
    return Game::IsPosInsideBoard(cell) && mCellEntity.IsAlive();
}

void GameBoardComponentLogic::OnDrawBonus(unsigned long, const GameBoard::DrawBonus& message)
{
    ShowBonus(message);
}

// Turns one request into one or two messages to pooled bonus entities. Immediate, pending and
// delayed bonuses all end up here, so the kind check and the placement rules are the same for each
// of them.
void GameBoardComponentLogic::ShowBonus(const GameBoard::DrawBonus& bonus)
{
    if (bonus.kind < 0 || bonus.kind > kMaxBonusKind)
    {
        return;
    }
    switch (bonus.kind)
    {
    case kScoreBonus:
    {
        if (!IsCellShown(bonus.cell))
        {
            return;
        }
        // A copy, because the cases below shift it and change its depth; the slot's own position
        // must stay as the cell's reference point.
        CVector3f position = mItems[bonus.cell.x][bonus.cell.y].position;
        switch (bonus.value)
        {
        // The value picks the depth as well as the sub-kind. A treasure score lies at 382, values
        // 0 and 1 at 82, any other at 0. Value 1 also moves by half a cell on both axes: with 80
        // by 80 cells, (200, 120) becomes (240, 160).
        case kTreasureScoreSubKind:
            position.z = 382.0f;
            break;
        case 1:
            position.x += CellWidth() / 2.0f;
            position.y += CellHeight() / 2.0f;
            position.z = 82.0f;
            break;
        case 0:
            position.z = 82.0f;
            break;
        default:
            position.z = 0.0f;
            break;
        }
        SendBonus(bonus, bonus.value, position, bonus.amount);
        break;
    }
    case kEndOfLevelBonus:
        // The cell's numbers are passed on unconverted as the position, so cell (3, 5) is sent as
        // (3, 5, 0) and not as a point on the board. That is why no board check comes first,
        // unlike for the other kinds.
        SendBonus(bonus, Game::kNone,
                  CVector3f(static_cast<float>(bonus.cell.x), static_cast<float>(bonus.cell.y), 0.0f), 0);
        break;
    case kTreasureBonus:
        // A treasure shows two bonuses: its own kind in the cell, then a score bonus with the same
        // cell and amount. The nested call goes one level deep only, because the score case never
        // calls ShowBonus again.
        GenerateBonusInCell(bonus);
        ShowBonus(GameBoard::DrawBonus{kScoreBonus, kTreasureScoreSubKind, bonus.cell, bonus.amount, 0.0f});
        break;
    default:
        GenerateBonusInCell(bonus);
        break;
    }
}

// Places the bonus at the slot's x and y but at depth 0, dropping the slot's own depth. A cell off
// the board or a dead cell entity means no bonus, and nothing is taken from the pool.
void GameBoardComponentLogic::GenerateBonusInCell(const GameBoard::DrawBonus& bonus)
{
    if (!IsCellShown(bonus.cell))
    {
        return;
    }
    const CVector3f& slot = mItems[bonus.cell.x][bonus.cell.y].position;
    SendBonus(bonus, bonus.value, CVector3f(slot.x, slot.y, 0.0f), bonus.amount);
}

// Releases the bonuses that were held back for one cell; those for other cells keep waiting in
// their old order.
void GameBoardComponentLogic::OnLaunchPendingBonuses(unsigned long, const GameBoard::LaunchPendingBonuses& message)
{
    // Shown in list order; a bonus shown may not add to the list while it is walked.
    std::vector<GameBoard::DrawBonus> launched;
    for (auto it = mPendingBonuses.begin(); it != mPendingBonuses.end();)
    {
        if (it->cell.x == message.column && it->cell.y == message.row)
        {
            launched.push_back(*it);
            // erase returns the following element, so the iterator must not be advanced as well,
            // or the next entry would be skipped.
            it = mPendingBonuses.erase(it);
        }
        else
        {
            ++it;
        }
    }
    for (const GameBoard::DrawBonus& bonus : launched)
    {
        ShowBonus(bonus);
    }
}

// Counts down the delayed bonuses and shows those whose time ends within this step. With a delay
// of 0.05 and steps of 0.02, the entry falls to 0.03, then to 0.01, and is shown in the third
// step. Due entries are collected first, so ShowBonus runs after the walk over the list is
// finished.
void GameBoardComponentLogic::CheckDelayedBonuses(float dt)
{
    std::vector<GameBoard::DrawBonus> due;
    for (auto it = mDelayedBonuses.begin(); it != mDelayedBonuses.end();)
    {
        // Tested before subtracting, so an entry that stays in the list after its countdown step
        // still has a positive delay.
        if (it->delay > 0.0f && it->delay - dt <= 0.0f)
        {
            due.push_back(*it);
            it = mDelayedBonuses.erase(it);
            continue;
        }
        if (it->delay > 0.0f)
        {
            it->delay -= dt;
        }
        ++it;
    }
    for (const GameBoard::DrawBonus& bonus : due)
    {
        ShowBonus(bonus);
    }
}

// Creates a fly bonus without a parent entity, sends it its route and counts it as active.
// OnFlyBonusFinished takes it off the count again. Without a factory nothing is created or
// counted.
void GameBoardComponentLogic::OnSpawnFlyBonus(unsigned long, const GameBoard::SpawnFlyBonus& message)
{
    EntitiesFactory* factory = EntitiesFactory::Get();
    if (factory == nullptr)
    {
        return;
    }
    const IEntity bonus = factory->CreateGameEntity(GetScopeId(), Game::Entities::FlyBonus, IEntity());
    GameBoard::SetupFlyBonus setup;
    setup.from = message.from;
    setup.to = message.to;
    setup.name = message.name;
    setup.spriteName = Engine::Common::String("bubble");
    // Each fly bonus draws its own delay of up to 0.5, so several spawned together do not all
    // start at once.
    setup.delay = RandomUnit() * 0.5f;
    SendTo(bonus, setup, 0);
    ++mActiveFlyBonuses;
}

void GameBoardComponentLogic::OnFlyBonusFinished(unsigned long, const GameBoard::FlyBonusFinished&)
{
    // ResetBoard sets the count to zero, so a finish message that arrives afterwards would
    // otherwise push it below zero.
    if (mActiveFlyBonuses > 0)
    {
        --mActiveFlyBonuses;
    }
}

void GameBoardComponentLogic::OnGameStateUpdate(unsigned long, const GameBoard::GameStateUpdate& message)
{
    if (!Game::IsPosInsideBoard(message.cell))
    {
        return;
    }
    // The orb counter is the running count of items destroyed by groups.
    Emit(GameBoard::OrbStateUpdate{message.state.itemsDestroyedByGroups, mItems[message.cell.x][message.cell.y].position, true});
}

// Hints and selection.

void GameBoardComponentLogic::OnPatternIndicator(unsigned long, const GameBoard::PatternIndicator& message)
{
    // Hints are shown only on a board at rest. Cells waiting for destruction, a pending
    // destruction, moving items, a state other than Idle or open settings each drop the message;
    // it is not stored for later.
    if (!mCellsToDestroy.empty() || mPending[DestroyingCells] || mMovingItems != 0 || mBoardState != Idle ||
        mSettingsOpen)
    {
        return;
    }
    for (const Pair& cell : message.cells)
    {
        if (!Game::IsPosInsideBoard(cell) || !IsItemAlive(cell))
        {
            continue;
        }
        const IEntity& item = mItems[cell.x][cell.y].item;
        // A group hint sends the tip, any other the rotation. While the selector stands for
        // dynamite, the rotation is sent with its recompute flag off, whatever the message asked
        // for.
        if (message.groupOnly)
        {
            SendTo(item, CellItem::CellItemTip{message.recompute});
        }
        else
        {
            SendTo(item, CellItem::CellItemRotate{message.recompute && mSelectorPowerUp != Game::DataModel::POWERUP_DYNAMITE});
        }
    }
}

void GameBoardComponentLogic::OnChangeCellItemState(unsigned long, const GameBoard::ChangeCellItemState& message)
{
    const Pair cell{message.column, message.row};
    if (Game::IsPosInsideBoard(cell) && IsItemAlive(cell))
    {
        SendTo(mItems[cell.x][cell.y].item, CellItem::ChangeCellItemType{message.colour, message.powerUp, message.frozen});
    }
}

void GameBoardComponentLogic::OnHighlightAndOverlayBooster(unsigned long,
                                                           const GameBoard::HighlightAndOverlayBooster& message)
{
    using namespace Game::DataModel;
    if (!message.show)
    {
        // Hiding does not return here: the item in the cell still has to get the type carried by
        // the message, and only then does the check below end the call.
        DestroyCellSelector();
    }
    const bool onBoard = Game::IsPosInsideBoard(message.cell);
    // Big items and dynamite leave the board item unchanged. For these two cases
    // CreateCellSelector makes a separate preview item that shows the booster instead.
    if (!message.bigItem && message.powerUp != POWERUP_DYNAMITE && onBoard && IsItemAlive(message.cell))
    {
        SendTo(mItems[message.cell.x][message.cell.y].item,
               CellItem::ChangeCellItemType{message.colour, message.powerUp, message.frozen});
    }
    if (!message.show || !message.boosterGiven || message.powerUp == POWERUP_NONE || !onBoard)
    {
        return;
    }
    if (message.powerUp == POWERUP_COLOR_BOMB)
    {
        BoardSounds::PlaySound("ColorBombCreation", 1);
    }
    // A live selector is kept and only moved below, so its scene and animation remain those chosen
    // when it was created. To get another look it must first go through DestroyCellSelector.
    if (!mSelector.IsAlive())
    {
        CreateCellSelector(message.powerUp, message.colour, message.cell, message.bigItem);
    }
    // The selector follows the booster's cell, also on later layout changes.
    mSelectorCell = message.cell;
    const CVector3f at = mItems[message.cell.x][message.cell.y].position + CVector3f(0.0f, 0.0f, kSelectorDepth);
    if (mSelector.IsAlive())
    {
        mSelector.SetPosition(at);
        mSelector.SetScale(CVector3f(m_Dimensions[4], m_Dimensions[5], 1.0f));
    }
    if (mPreviewItem.IsAlive())
    {
        mPreviewItem.SetPosition(at);
        mPreviewItem.SetVisible(true);
        mPreviewItem.SetScale(ItemScale(DIAMOND_PINK, CellWidth(), CellHeight()));
    }
}

// Builds the selector as a child of the owner, plus a preview item for dynamite and big items. It
// sets no position or scale; OnHighlightAndOverlayBooster does that right after the call.
void GameBoardComponentLogic::CreateCellSelector(int powerUp, int colour, const Pair& cell, bool bigItem)
{
    using namespace Game::DataModel;
    mSelector = IEntity::Create(GetScopeId(), mOwner);
    mSelectorCell = cell;
    mSelectorPowerUp = powerUp;
    if (powerUp == POWERUP_DYNAMITE || bigItem)
    {
        if (EntitiesFactory* factory = EntitiesFactory::Get())
        {
            mPreviewItem = factory->CreateGameEntity(GetScopeId(), Game::Entities::CellItem, mOwner);
            // Dynamite ignores the requested colour and is previewed with DIAMOND_BLUE.
            SendTo(mPreviewItem,
                   CellItem::ChangeCellItemType{powerUp == POWERUP_DYNAMITE ? DIAMOND_BLUE : colour, powerUp, false});
        }
    }
    if (!mSelector.IsAlive())
    {
        return;
    }
    const char* scene = powerUp == POWERUP_DYNAMITE ? kSelectorDynamiteScene : kSelectorScene;
    Engine::Framework::IComponentRender render =
        Engine::Framework::IComponentRender::CreateFromXmlFile(GetScopeId(), scene, Game::ViewPorts::kGameViewPort,
                                                               nullptr);
    if (render.IsAlive())
    {
        Engine::Framework::IComponent component = render;
        mSelector.AddComponent(component);
    }
    // The arrows are a second render component on the same entity. They have to be added before
    // the animation message goes out, because that message addresses the children of the
    // renderables attached by then.
    if (powerUp == POWERUP_LINE_BLAST_X4)
    {
        Engine::Framework::IComponentRender arrows = Engine::Framework::IComponentRender::CreateFromXmlFile(
            GetScopeId(), kSelectorArrowsScene, Game::ViewPorts::kGameViewPort, nullptr);
        if (arrows.IsAlive())
        {
            Engine::Framework::IComponent component = arrows;
            mSelector.AddComponent(component);
        }
    }
    if (powerUp == POWERUP_DYNAMITE)
    {
        return;
    }
    const char* animation = nullptr;
    if (powerUp == POWERUP_LINE_BLAST_X4)
    {
        animation = "OnAppearWhite";
    }
    else if (colour >= DIAMOND_PINK && colour <= DIAMOND_RED)
    {
        // The range test above keeps the index inside the table. Any other colour leaves the name
        // null, and no animation message is sent.
        animation = SELECTOR_ANIMATIONS[colour];
    }
    if (animation != nullptr)
    {
        Engine::Framework::Messages::RenderPlayAnimationForChildrenMessage play;
        play.animation = StringId(animation);
        play.useObject = true; // no object and no name: every child of every renderable
        SendTo(mSelector, play);
    }
}

// Removes the selector and its preview, and can be called when neither exists, as ResetBoard does.
// The selector is the owner's child and is destroyed through it, while the preview came from the
// factory and is only disabled. Both handles are cleared, so the next booster builds new ones.
void GameBoardComponentLogic::DestroyCellSelector()
{
    if (mSelector.IsAlive())
    {
        mOwner.DestroyChild(mSelector);
        // OnPatternIndicator reads this value, so a dynamite left here would go on turning off the
        // recompute flag of later hints.
        mSelectorPowerUp = Game::kNone;
    }
    mSelector = IEntity();
    if (mPreviewItem.IsAlive())
    {
        mPreviewItem.Disable();
    }
    mPreviewItem = IEntity();
}

// Cells and items.

void GameBoardComponentLogic::OnPlayCollectableAnimation(unsigned long,
                                                         const GameBoard::PlayCollectableAnimation& message)
{
    if (IsCellShown(message.cell))
    {
        // One entity stands for all the cells, so the message has to name the cell that plays the
        // animation.
        SendTo(mCellEntity, GameBoard::PlayCellAnimation{message.cell, StringId("CollectAnim")});
    }
}

void GameBoardComponentLogic::OnPlayCollectableAlertAnimation(unsigned long,
                                                              const GameBoard::PlayCollectableAlertAnimation& message)
{
    if (IsCellShown(message.cell))
    {
        SendTo(mCellEntity, GameBoard::PlayCellAnimation{message.cell, StringId("CollectableAlert")});
    }
}

void GameBoardComponentLogic::OnPlayCellItemSound(unsigned long, const CellItem::PlayCellItemSound& message)
{
    Engine::Audio::IAudioSystem audio = Engine::Audio::IAudioSystem::Get();
    if (audio.IsAlive())
    {
        audio.PlaySound(message.sound, 1);
    }
}

// Tutorial cut-outs.

void GameBoardComponentLogic::EmitBoxMask(const IEntity& owner, float width, float height, float cellWidth,
                                          float cellHeight, const CVector3f& offset, const char* scene,
                                          const CString& name, int index, int type) const
{
    Tutorial::AddBoxMask mask;
    mask.target = owner;
    // The box's size is its width and height; x and y carry the cell size it was made for.
    mask.width = width;
    mask.height = height;
    mask.x = cellWidth;
    mask.y = cellHeight;
    mask.offset = offset;
    mask.sceneFile = CString(scene);
    mask.layoutFile = CString("");
    mask.flag = 1;
    mask.targetName = name;
    mask.renderableIndex = index;
    mask.maskType = type;
    Emit(mask);
}

// Cuts out one cell of the cell entity. The circle is 2.75 cells wide and high, so an 80 by 60
// cell gives 220 by 165; other kinds take exactly one cell. The scaled size is also passed as the
// cell size.
void GameBoardComponentLogic::CreateTutorialBox(int index, const Tutorial::CreateBoxMask& request) const
{
    const bool circle = request.maskKind == kMaskCircle;
    const float scale = circle ? kCircleMaskScale : 1.0f;
    const float width = scale * CellWidth();
    const float height = scale * CellHeight();
    EmitBoxMask(mCellEntity, width, height, width, height, CVector3f(0.0f, 0.0f, 0.0f),
                circle ? kCircleMaskScene : kRoundingMaskScene, request.name, index, request.maskKind);
}

// Translates a tutorial request into masks on gates, on one cell or on a block of cells. Unknown
// kinds emit nothing.
void GameBoardComponentLogic::OnCreateBoxMask(unsigned long, const Tutorial::CreateBoxMask& message)
{
    const float cw = CellWidth();
    const float ch = CellHeight();
    switch (message.maskKind)
    {
    case kMaskStartGate:
    case kMaskExitGate:
        for (const GateSlot& slot : mGates)
        {
            // Mask kinds 0 and 1 are compared directly with the gate's kind, so the two sets of
            // numbers must stay equal. Every live gate of that kind gets a mask.
            if (!slot.gate.IsAlive() || slot.kind != message.maskKind)
            {
                continue;
            }
            // The mask moves 0.48 of a cell height off the gate, with opposite signs for the two
            // kinds: a height of 100 gives +48 for a start gate and -48 for an exit gate.
            const float shift = message.maskKind == kMaskStartGate ? kGateMaskShift * ch : -kGateMaskShift * ch;
            EmitBoxMask(slot.gate, kGateMaskScale * cw, kGateMaskScale * ch, 0.0f, 0.0f, CVector3f(0.0f, shift, 0.0f),
                        kRoundingMaskScene, message.name, -1, message.maskKind);
        }
        break;
    case 2:
    case kMaskCircle:
        if (mCellEntity.IsAlive())
        {
            // Cells are numbered row by row here. With a board size of 8, cell (2, 3) is 2 + 8 * 3
            // = 26.
            CreateTutorialBox(message.x + Game::kBoardSize * message.y, message);
        }
        break;
    case kMaskCellGroup:
    {
        if (!mCellEntity.IsAlive())
        {
            break;
        }
        // The last column and row belong to the block: x = 2 with a width of 3 ends at column 4.
        const int right = message.x + message.width - 1;
        const int bottom = message.y + message.height - 1;
        const Pair corners[4] = {{message.x, message.y}, {message.x, bottom}, {right, message.y}, {right, bottom}};
        int index = 0;
        for (const Pair& corner : corners)
        {
            // The index outlives the loop on purpose: the large mask below is attached to the last
            // corner, (right, bottom).
            index = corner.x + Game::kBoardSize * corner.y;
            CreateTutorialBox(index, message);
        }
        const float w = static_cast<float>(message.width) * cw;
        const float h = static_cast<float>(message.height) * ch;
        // The offset leads from the last corner's cell to the middle of the block. Three columns
        // of 80 give w = 240 and (80 - 240) / 2 = -80, one column back from the right edge. A
        // block of one cell gives an offset of 0.
        EmitBoxMask(mCellEntity, w, h, cw, ch, CVector3f((cw - w) / 2.0f, (ch - h) / 2.0f, 0.0f), kRoundingMaskScene,
                    message.name, index, kMaskCellGroup);
        break;
    }
    default:
        break;
    }
}
