/*
 * Draws the cells of the board, with one renderable and one CellState per cell, both found through
 * Index. Messages on the owner entity set up a cell, switch its blocker or water and start
 * animations; messages on the application report hits, collisions and screen size changes.
 * Destroying a blocker, setting lava and drying water take time, so their objects wait in lists
 * until OnAnimationFinished completes them and, for blockers and lava, tells the game. The
 * recorded blocker, collect and treasure values together name the look on show, so a look has to
 * be hidden or destroyed before they change.
 */
#include "entities/cell/component/CellComponentRender.h"

#include "Framework/Application.h"
#include "datamodel/ViewPorts.h"
#include "entities/blockers/BlockerBase.h"
#include "entities/cell/BlockerHelper.h"
#include "entities/cell/BoardSounds.h"
#include "entities/cell/component/CellEdgeConfigurator.h"
#include "factories/EffectsManager.h"

#include <cstdio>
#include <utility>

using namespace Game::Messages;
using Engine::Common::StringId;
using Engine::Framework::IRenderable;

namespace
{
// Destroy, SolidifyLava and DryWater are started by literal names further down and recognised by
// these ids when they finish. The spellings must stay equal, or the waiting lists would not be
// emptied.
const StringId kDestroy("Destroy");
const StringId kSolidifyLava("SolidifyLava");
const StringId kDryWater("DryWater");
const StringId kApplyHit("ApplyHit");
const StringId kCollectableAlert("CollectableAlert");
const StringId kPlaySound("PlaySound");
const StringId kSoundId("SoundId");
const StringId kSpawnBonusName("SpawnBonus");

// Door activators and rescue objects keep the proportions of their model however the cell stretches.
constexpr float kUndeformableScale = 0.6f;
constexpr float kExclamationScale = 0.65f;
// Valid edge configurations run from 0 to 45; SetEdgeVisible ignores other values.
constexpr int kEdgeCount = 46;

// Turns an animation event into a SpawnBonus message that carries the object being animated.
// DoRegisterMessageHandlers registers it under kSpawnBonusName, and OnSpawnBonus uses the object
// to find the cell.
void SendSpawnBonus(unsigned long sender, Engine::Framework::IMessageManager& manager,
                    const Engine::Framework::AnimationEventData&,
                    Engine::Common::WeakPtr<Engine::Framework::IRenderObject> object)
{
    GameBoard::SpawnBonus message;
    message.renderObject = object;
    manager.EmitMessage(sender, message);
}

bool IsWall(int blocker)
{
    return blocker == BLOCKER_EDGE_OPEN || blocker == BLOCKER_EDGE_CLOSED;
}

// Every blocker look of the cell scene and the slices of its edge. A cell shows at most a few
// blockers in its life, and only the cells at the board's border show edge slices, so each is
// loaded into a cell's renderable only when the cell first needs it.
CVector<CStringId> DeferredLooks()
{
    CVector<CStringId> looks = Engine::Framework::IRenderable::NameIds(CellEdgeConfigurator::kEdgeObjectNames);
    for (int blocker = 0; blocker < BLOCKER_COUNT; ++blocker)
    {
        // The pair with both flags set is left out because treasure wins over collect in
        // BlockerObjectName, so it would give the treasure name again.
        for (const auto& [collect, treasure] : {std::pair{false, false}, {true, false}, {false, true}})
        {
            const CStringId look(CellComponentRender::BlockerObjectName(blocker, collect, treasure).GetText());
            // Blockers without a name are skipped, and blockers that share a look add it once.
            if (!look.IsEmpty() && looks.Find(look) < 0)
            {
                looks.PushBack(look);
            }
        }
    }
    return looks;
}
} // namespace

CellComponentRender::CellComponentRender(unsigned long scopeId, const char* sceneFile) : ComponentRender(scopeId, false)
{
    // Built at the first construction and shared by later ones, so the blocker names are gone
    // through once.
    static const CVector<CStringId> looks = DeferredLooks();
    for (int i = 0; i < kCells; ++i)
    {
        IRenderable cell = IRenderable::CreateFromSceneDeferring(sceneFile, looks);
        AddRenderable(cell);
        // A cell stays hidden until OnSetupCellLayers reaches it, where HideAll turns the whole
        // renderable on again.
        cell.SetVisible(false);
    }
}

// Builds the scene name of a blocker's look from its base name: for a base "rock" it gives "rock",
// "rock_collect" or "rock_treasure", and treasure wins if both flags are set. A blocker without a
// base name gives an empty string, which Find and FindLook treat as no object.
Engine::Common::String CellComponentRender::BlockerObjectName(int blocker, bool collect, bool treasure)
{
    Engine::Common::String base;
    BlockerHelper::GetBlockerName(static_cast<EBlockerType>(blocker), base);
    if (base.GetSize() == 0)
    {
        return base;
    }
    char name[96];
    std::snprintf(name, sizeof(name), treasure ? "%s_treasure" : (collect ? "%s_collect" : "%s"), base.GetText());
    return Engine::Common::String(name);
}

template <typename M> void CellComponentRender::Emit(const M& message) const
{
    Engine::Framework::ApplicationUtils::EmitMessage(GetId(), message);
}

// Looks up an object without loading anything. A cell off the board, an index past the
// renderables, a null or empty name and an object that is not there all give an empty result, so
// callers test the result instead of the input.
CellComponentRender::RenderObject CellComponentRender::Find(const Pair& cell, const char* name) const
{
    if (!OnBoard(cell) || Index(cell) >= mRenderables.size() || name == nullptr || name[0] == '\0')
    {
        return RenderObject();
    }
    return mRenderables[Index(cell)].GetRenderObject(StringId(name)).lock();
}

// Loads the look first if it is still deferred, then looks it up. Use this where a look is about
// to be shown or animated, and Find where an absent look needs no work.
CellComponentRender::RenderObject CellComponentRender::FindLook(const Pair& cell, const char* name)
{
    if (OnBoard(cell) && Index(cell) < mRenderables.size() && name != nullptr && name[0] != '\0')
    {
        mRenderables[Index(cell)].LoadDeferredObject(StringId(name));
    }
    return Find(cell, name);
}

// Picks the look by the cell's current collect and treasure flags, so those must already be right
// for the look that is wanted. The cell must be on the board, since mCells is indexed without a
// check.
CellComponentRender::RenderObject CellComponentRender::FindBlocker(const Pair& cell, int blocker)
{
    const CellState& state = mCells[Index(cell)];
    return FindLook(cell, BlockerObjectName(blocker, state.collect, state.treasure).GetText());
}

CellComponentRender::RenderObject CellComponentRender::FindShownBlocker(const Pair& cell, int blocker) const
{
    // A look that was never loaded was never shown either: there is nothing to hide.
    const CellState& state = mCells[Index(cell)];
    return Find(cell, BlockerObjectName(blocker, state.collect, state.treasure).GetText());
}

// The deferred looks must be loaded before the play starts, because the animation is applied to
// the children present at that moment. The cell must be on the board.
void CellComponentRender::PlayOnCell(const Pair& cell, const StringId& animation)
{
    // Every look with that animation plays it, also those not shown yet, as in a full scene.
    IRenderable& renderable = mRenderables[Index(cell)];
    renderable.LoadDeferredObjectsWithAnimation(animation);
    PlayAnimationForChildren(animation, renderable.GetRootRenderObject(), StringId::Empty, 0.0f);
}

void CellComponentRender::Play(const RenderObject& object, const char* animation)
{
    if (object)
    {
        PlayAnimation(StringId(animation), object, StringId::Empty, 0.0f);
    }
}

void CellComponentRender::DoRegisterMessageHandlers()
{
    using Self = CellComponentRender;
    Engine::Framework::IMessageManager own = mOwner.GetMessageManager();
    // Handlers on the owner's manager serve messages sent to this entity, while those registered
    // further down on the application's manager serve messages sent game-wide.
    mHandlers.RegisterHandler<Self, GameBoard::SetupCellLayers>(own, this, &Self::OnSetupCellLayers);
    mHandlers.RegisterHandler<Self, GameBoard::SwitchCellLayers>(own, this, &Self::OnSwitchCellLayers);
    mHandlers.RegisterHandler<Self, Engine::Framework::Messages::RenderAnimationFinishedMessage>(
        own, this, &Self::OnAnimationFinished);
    mHandlers.RegisterHandler<Self, GameBoard::SwitchCellBlocker>(own, this, &Self::OnSwitchCellBlocker);
    mHandlers.RegisterHandler<Self, GameBoard::PlayCellAnimation>(own, this, &Self::OnPlayCellAnimation);
    mHandlers.RegisterHandler<Self, GameBoard::SetCellPosition>(own, this, &Self::OnSetCellPosition);
    mHandlers.RegisterHandler<Self, GameBoard::ChangeCellState>(own, this, &Self::OnChangeCellState);
    mHandlers.RegisterHandler<Self, Engine::Framework::Messages::EventInvokedMessage>(own, this, &Self::OnEventInvoked);
    if (Engine::Framework::DynamicMessageCreator* creator = mOwner.GetDynamicMessageCreator())
    {
        creator->AddMessage(kSpawnBonusName, &SendSpawnBonus); // a name present already stays
    }
    mHandlers.RegisterHandler<Self, GameBoard::SpawnBonus>(own, this, &Self::OnSpawnBonus);
    // Without an application instance the component still works for its own entity, but gets no
    // screen size, collision or hit messages.
    if (Engine::Framework::Application::ms_pInstance != nullptr)
    {
        Engine::Framework::IMessageManager application =
            Engine::Framework::Application::ms_pInstance->GetMessageManager();
        mHandlers.RegisterHandler<Self, Engine::Framework::Messages::SystemScreenSizeChange>(
            application, this, &Self::OnScreenSizeChange);
        mHandlers.RegisterHandler<Self, GameBoard::CellCollisionEnter>(application, this, &Self::OnCellCollisionEnter);
        mHandlers.RegisterHandler<Self, GameBoard::ApplyHitToBlocker>(application, this, &Self::OnApplyHitToBlocker);
    }
}

// Shared steps.

void CellComponentRender::ShowBlocker(const Pair& cell, int blocker, bool visible, bool instant, bool silent)
{
    // Shows or hides one blocker look. With instant false, solid lava is queued as solidifying and
    // reported by OnAnimationFinished; other blockers, and instant lava, just play Create and
    // report nothing.
    const RenderObject object = FindBlocker(cell, blocker);
    CellState& state = mCells[Index(cell)];
    if (!object)
    {
        // Lava that has nothing to show sets at once, so a cooling never waits for it.
        if (visible && blocker == BLOCKER_LAVA_SOLID && !instant)
        {
            Emit(GameBoard::CellBlockerCreated{cell.x, cell.y, blocker});
        }
        return;
    }
    object->SetVisible(visible);
    if (visible)
    {
        if (blocker == BLOCKER_LAVA_SOLID && !instant)
        {
            state.lavaSolidifying = true;
            // Queued with its column and row because the finish message identifies just the
            // object, and the cell has to be found from it.
            mSolidifyingLava.push_back(ObjectData{object, cell.x, cell.y});
            if (!silent)
            {
                Play(object, "SolidifyLava");
            }
        }
        else
        {
            Play(object, "Create");
        }
    }
    // These two blockers contain a model that must not stretch with the cell. It is remembered in
    // the state so that later position and screen size changes can rescale it without a search.
    const char* model = blocker == BLOCKER_DOOR_ACTIVATOR ? "door_activator_model"
                        : blocker == BLOCKER_RESCUE_OBJECT ? "firefly"
                                                           : nullptr;
    if (model != nullptr)
    {
        if (const RenderObject child = object->GetChildObject(StringId(model)).lock())
        {
            state.undeformable = child;
            ScaleUndeformable(cell, mOwner.GetScale());
        }
    }
}

// Takes a blocker look away, either at once or by playing Destroy and queueing it for
// OnAnimationFinished, and may add particles. The particle names come from state.blocker and the
// flags, so callers must call this before they overwrite those values.
void CellComponentRender::DestroyBlockerObject(const Pair& cell, const RenderObject& object, bool withParticles,
                                               bool instant)
{
    CellState& state = mCells[Index(cell)];
    if (instant)
    {
        object->SetVisible(false);
        state.undeformable = RenderObject();
    }
    else
    {
        Play(object, "Destroy");
        state.destructionPending = true;
        mPendingDestructions.push_back(ObjectData{object, cell.x, cell.y});
    }
    // A cell runs one blocker effect at a time: while the last one is alive, a new destruction
    // adds neither smoke nor particles.
    if (!withParticles || !BlockerHelper::HasParticles(static_cast<EBlockerType>(state.blocker)) ||
        state.particles.IsAlive())
    {
        return;
    }
    // The effects hang on the cell's "blocker" object rather than on the destroyed look, which is
    // hidden when the destruction ends.
    const RenderObject anchor = Find(cell, "blocker");
    EffectsManager* effects = EffectsManager::Get();
    if (!anchor || effects == nullptr)
    {
        return;
    }
    Engine::Common::String base;
    BlockerHelper::GetBlockerName(static_cast<EBlockerType>(state.blocker), base);
    if (base.GetSize() > 0)
    {
        char smoke[64];
        std::snprintf(smoke, sizeof(smoke), state.collect ? "%s_collect_smoke" : "%s_smoke", base.GetText());
        effects->CreateParticleEffect(Engine::Common::String(smoke), Math::CVector2f(0.0f, 0.0f), anchor, 5.0f, -1, 0);
    }
    state.particles = effects->CreateParticleEffect(BlockerObjectName(state.blocker, state.collect, state.treasure),
                                                    Math::CVector2f(0.0f, 0.0f), anchor, 5.0f, -1, 0);
}

void CellComponentRender::SetWaterVisible(const Pair& cell, bool visible)
{
    if (const RenderObject water = Find(cell, "water_round"))
    {
        water->SetVisible(visible);
        if (visible)
        {
            Play(water, "Appear");
        }
    }
}

void CellComponentRender::SetGroundVisible(const Pair& cell, bool visible)
{
    if (const RenderObject ground = Find(cell, "empty"))
    {
        ground->SetVisible(visible);
    }
}

// Shows the edge object and sets its slices for one configuration. An index outside 0 to 45
// changes nothing.
void CellComponentRender::SetEdgeVisible(const Pair& cell, int edge, bool visible)
{
    const RenderObject object = Find(cell, "edge");
    if (edge < 0 || edge >= kEdgeCount || !object)
    {
        return;
    }
    object->SetVisible(visible);
    GameBoard::SetupEdge slices;
    CellEdgeConfigurator::GetEdgeSlices(edge, slices);
    CellEdgeConfigurator::SetupEdge(slices, mRenderables[Index(cell)]);
}

void CellComponentRender::SetExclamation(const Pair& cell, bool visible)
{
    if (const RenderObject mark = Find(cell, "exclamation"))
    {
        mark->SetVisible(visible);
        ScaleExclamation(cell);
    }
}

// Brings a cell back to a blank state before a new setup. The blocker look is found from the
// recorded blocker and flags, so this must run before they are overwritten, or the old look would
// stay on screen. It leaves the ground as it is, which OnSetupCellLayers sets afterwards.
void CellComponentRender::HideAll(const Pair& cell)
{
    IRenderable& renderable = mRenderables[Index(cell)];
    if (!renderable.IsAlive())
    {
        return;
    }
    SetExclamation(cell, false);
    if (const RenderObject water = Find(cell, "water_round"))
    {
        water->SetVisible(false);
    }
    const CellState& state = mCells[Index(cell)];
    if (state.blocker != Game::kNone)
    {
        if (const RenderObject object = FindShownBlocker(cell, state.blocker))
        {
            object->SetVisible(false);
        }
    }
    CellEdgeConfigurator::HideAllEdges(renderable);
    renderable.SetVisible(true);
}

// Plays the hit and writes the new count on the bomb's number. It does nothing if the cell has no
// mud bomb look to load, so the other cells then play no hit either.
void CellComponentRender::SetBombCount(const Pair& cell, int count)
{
    const RenderObject bomb = FindBlocker(cell, BLOCKER_MUD_BOMB);
    if (!bomb)
    {
        return;
    }
    // The hit plays on every cell's renderable, as one play of the whole layer; only the hit cell
    // loads the looks it has not shown yet, the others play what they hold.
    PlayOnCell(cell, kApplyHit);
    for (std::size_t i = 0; i < mRenderables.size(); ++i)
    {
        if (i != Index(cell))
        {
            PlayAnimationForChildren(kApplyHit, mRenderables[i].GetRootRenderObject(), StringId::Empty, 0.0f);
        }
    }
    if (const RenderObject text = bomb->GetChildObject(StringId("alert_number")).lock())
    {
        char digits[8];
        // The buffer holds seven characters and the terminator; a longer number is cut off, not
        // written past the end.
        std::snprintf(digits, sizeof(digits), "%d", count);
        text->SetText(digits);
    }
}

// Cancels the cell's stretch for the remembered model. A zero scale is refused because both axes
// are divided by it.
void CellComponentRender::ScaleUndeformable(const Pair& cell, const Math::CVector3f& scale)
{
    const RenderObject& object = mCells[Index(cell)].undeformable;
    if (!object || scale.x == 0.0f || scale.y == 0.0f)
    {
        return;
    }
    // Takes the scale of the axis on which a 76 by 68 cell comes out shorter. For scale (2, 1),
    // 152 > 68 picks m = 1 and the model gets (0.3, 0.6); times the cell's scale that is 0.6 on
    // both axes, so it keeps its shape.
    const float m = scale.x * 76.0f > scale.y * 68.0f ? scale.y : scale.x;
    object->SetScale(Math::CVector3f(kUndeformableScale * m / scale.x, kUndeformableScale * m / scale.y,
                                     kUndeformableScale));
}

// Sizes the mark by the cell's width alone. With an owner scale of (2, 1, 1) it gets (0.65, 1.3,
// 1), which the owner's scale turns into 1.3 by 1.3, so it stays undistorted. Zero y or z is
// refused as a divisor.
void CellComponentRender::ScaleExclamation(const Pair& cell)
{
    const RenderObject mark = Find(cell, "exclamation");
    const Math::CVector3f scale = mOwner.GetScale();
    if (!mark || scale.y == 0.0f || scale.z == 0.0f)
    {
        return;
    }
    mark->SetScale(Math::CVector3f(kExclamationScale, kExclamationScale * scale.x / scale.y, 1.0f / scale.z));
}

// Reports the end of destruction for the whole board, not for one cell: while any entry is still
// waiting, nothing is sent.
void CellComponentRender::CellsDestructionCheck()
{
    if (mPendingDestructions.empty())
    {
        Emit(GameBoard::CellsDestructionFinished{});
    }
}

// Messages.

void CellComponentRender::OnSetupCellLayers(unsigned long, const GameBoard::SetupCellLayers& message)
{
    const Pair& cell = message.cell;
    if (!OnBoard(cell))
    {
        return;
    }
    // Must come before the state is assigned, since it hides the look that the old values name.
    HideAll(cell);
    CellState& state = mCells[Index(cell)];
    state.blocker = message.blocker;
    state.treasure = message.treasure;
    state.collect = message.collect;
    // One layer wins: water hides any blocker, and an edge index of 0 or more shows edge slices
    // instead of the blocker's look. The blocker is recorded in the state in each case.
    if (message.water)
    {
        SetWaterVisible(cell, true);
    }
    else if (message.blocker != Game::kNone)
    {
        if (message.edge >= 0)
        {
            SetEdgeVisible(cell, message.edge, true);
        }
        else
        {
            // Instant, so lava that is solid from the start does not go through solidifying and
            // sends no CellBlockerCreated.
            ShowBlocker(cell, message.blocker, true, true, false);
            if (message.blocker == BLOCKER_MUD_BOMB)
            {
                SetBombCount(cell, message.mudBombCount);
            }
        }
    }
    SetGroundVisible(cell, !message.water && !IsWall(message.blocker));
}

// Moves a cell from its recorded blocker to the next one, then updates water and ground. An
// unchanged blocker leaves the blocker looks alone, except solid lava on solid lava, which
// solidifies again without being destroyed first.
void CellComponentRender::OnSwitchCellLayers(unsigned long, const GameBoard::SwitchCellLayers& message)
{
    const Pair& cell = message.cell;
    if (!OnBoard(cell))
    {
        return;
    }
    CellState& state = mCells[Index(cell)];
    const int old = state.blocker;
    const int next = message.blocker;
    const bool bothLavaSolid = old == BLOCKER_LAVA_SOLID && next == BLOCKER_LAVA_SOLID;
    if (old != next || bothLavaSolid)
    {
        if (next != Game::kNone)
        {
            ShowBlocker(cell, next, true, false, false);
            // The new look takes the place of one still being destroyed, so that one is hidden
            // now. Its list entry stays until its Destroy animation ends; with the flag cleared,
            // OnAnimationFinished then drops the entry and leaves the cell's state alone.
            if (state.destructionPending)
            {
                for (const ObjectData& entry : mPendingDestructions)
                {
                    if (entry.column == cell.x && entry.row == cell.y)
                    {
                        entry.object->SetVisible(false);
                        break;
                    }
                }
                state.destructionPending = false;
            }
        }
        if (old != Game::kNone && !bothLavaSolid)
        {
            const RenderObject object = FindBlocker(cell, old);
            // With a destruction still pending, as after OnSwitchCellBlocker, a switch to no
            // blocker starts no second one. A switch to BLOCKER_LAVA hides the old look at once
            // instead of playing Destroy.
            if (object && !state.destructionPending)
            {
                DestroyBlockerObject(cell, object, message.withParticles, next == BLOCKER_LAVA);
            }
            if (next == Game::kNone)
            {
                // Cleared after the old look has been found and destroyed, because both steps
                // build its name from these flags.
                state.collect = false;
                state.treasure = false;
            }
        }
    }
    // Assigned after the destruction above, which still reads the old blocker to choose its
    // particles.
    state.blocker = next;
    if (message.showWater)
    {
        SetGroundVisible(cell, false);
        SetWaterVisible(cell, true);
    }
    else if (message.removeWater)
    {
        if (const RenderObject drying = Find(cell, "water_square"))
        {
            // The square water plays the drying while the round water is hidden, and the ground is
            // shown right away underneath.
            mDryingWater.push_back(ObjectData{drying, cell.x, cell.y});
            drying->SetVisible(true);
            SetWaterVisible(cell, false);
            Play(drying, "DryWater");
        }
        SetGroundVisible(cell, true);
    }
    else if (next == Game::kNone)
    {
        SetGroundVisible(cell, true);
    }
    // Covers switches that leave nothing to wait for. If earth is removed with a Destroy
    // animation, the list holds an entry and the message comes from OnAnimationFinished instead;
    // if it had no look, the message goes out here.
    if (mPendingDestructions.empty() && !message.showWater)
    {
        Emit(GameBoard::CellsDestructionFinished{});
    }
}

// Completes what the animations started. The finished object is compared with the waiting entries,
// because animations of the same name can run in several cells at once.
void CellComponentRender::OnAnimationFinished(unsigned long,
                                              const Engine::Framework::Messages::RenderAnimationFinishedMessage& message)
{
    const RenderObject finished = message.renderObject.lock();
    if (message.animation == kDestroy)
    {
        for (auto entry = mPendingDestructions.begin(); entry != mPendingDestructions.end(); ++entry)
        {
            if (entry->object == finished)
            {
                CellState& state = mCells[Index(Pair{entry->column, entry->row})];
                // A cleared flag means a newer look has taken over the cell, so hiding and
                // resetting are skipped and just the entry is removed.
                if (state.destructionPending)
                {
                    entry->object->SetVisible(false);
                    state.undeformable = RenderObject();
                    state.destructionPending = false;
                }
                mPendingDestructions.erase(entry);
                // The erase invalidates the iterator, so the loop must end here.
                break;
            }
        }
        CellsDestructionCheck();
    }
    else if (message.animation == kSolidifyLava)
    {
        for (auto entry = mSolidifyingLava.begin(); entry != mSolidifyingLava.end(); ++entry)
        {
            // A copy, because the entry is erased before the message that needs its column and row
            // is sent.
            const Pair cell{entry->column, entry->row};
            CellState& state = mCells[Index(cell)];
            if (state.lavaSolidifying && entry->object == finished)
            {
                state.lavaSolidifying = false;
                mSolidifyingLava.erase(entry);
                Emit(GameBoard::CellBlockerCreated{cell.x, cell.y, state.blocker});
                break;
            }
        }
    }
    else if (message.animation == kDryWater && !mDryingWater.empty())
    {
        // The drying animations end in the order they were started.
        const ObjectData first = mDryingWater.front();
        if (first.object == finished)
        {
            first.object->SetVisible(false);
        }
        mDryingWater.erase(mDryingWater.begin());
    }
}

// Starts destroying the current look, without particles, ahead of the layer switch. The recorded
// blocker is left unchanged, so OnSwitchCellLayers can still compare it with the next one.
void CellComponentRender::OnSwitchCellBlocker(unsigned long, const GameBoard::SwitchCellBlocker& message)
{
    const Pair& cell = message.cell;
    if (!OnBoard(cell))
    {
        return;
    }
    const CellState& state = mCells[Index(cell)];
    const RenderObject object = FindBlocker(cell, state.blocker);
    if (object && !state.destructionPending)
    {
        DestroyBlockerObject(cell, object, false, message.blocker == BLOCKER_LAVA);
    }
}

void CellComponentRender::OnPlayCellAnimation(unsigned long, const GameBoard::PlayCellAnimation& message)
{
    if (!OnBoard(message.cell))
    {
        return;
    }
    PlayOnCell(message.cell, message.animation);
    // The alert also turns on the exclamation mark, which stays until HideAll runs at the next
    // setup of the cell.
    if (message.animation == kCollectableAlert)
    {
        SetExclamation(message.cell, true);
    }
}

// Places and stretches the cell's root object, then corrects the model that must keep its shape,
// using the same new scale.
void CellComponentRender::OnSetCellPosition(unsigned long, const GameBoard::SetCellPosition& message)
{
    if (!OnBoard(message.cell))
    {
        return;
    }
    if (const RenderObject root = Find(message.cell, "cell"))
    {
        root->SetLocalPosition(message.position);
        root->SetScale(message.scale);
    }
    ScaleUndeformable(message.cell, message.scale);
}

void CellComponentRender::OnChangeCellState(unsigned long, const GameBoard::ChangeCellState& message)
{
    const Pair& cell = message.target;
    if (!OnBoard(cell))
    {
        return;
    }
    CellState& state = mCells[Index(cell)];
    // Hidden before collect is set below, since the flag changes the name by which the shown look
    // is found.
    if (state.blocker != Game::kNone)
    {
        if (const RenderObject object = FindShownBlocker(cell, state.blocker))
        {
            object->SetVisible(false);
        }
    }
    if (message.sourceBlocker == BLOCKER_TOYS_1)
    {
        // A toy has landed in the cell: the ground shows it in its collect look.
        if (state.blocker == Game::kNone)
        {
            state.blocker = BLOCKER_EARTH;
        }
        state.collect = true;
        ShowBlocker(cell, state.blocker, true, false, true);
    }
    else
    {
        ShowBlocker(cell, message.newBlocker, true, false, false);
    }
}

// Plays the sound named by an animation's PlaySound event; other events, and a PlaySound event
// without a SoundId, are ignored.
void CellComponentRender::OnEventInvoked(unsigned long, const Engine::Framework::Messages::EventInvokedMessage& message)
{
    if (message.event.GetName() != kPlaySound)
    {
        return;
    }
    if (const char* sound = message.event.GetParameter(kSoundId))
    {
        BoardSounds::PlaySound(sound, 1);
    }
}

// Launches the waiting bonuses at the moment the Destroy animation asks for it, before that
// animation ends. An object whose cell has already been given a new look no longer matches,
// because its flag is cleared.
void CellComponentRender::OnSpawnBonus(unsigned long, const GameBoard::SpawnBonus& message)
{
    const RenderObject object = message.renderObject.lock();
    for (const ObjectData& entry : mPendingDestructions)
    {
        if (entry.object == object && mCells[Index(Pair{entry.column, entry.row})].destructionPending)
        {
            Emit(GameBoard::LaunchPendingBonuses{entry.column, entry.row});
        }
    }
}

void CellComponentRender::OnScreenSizeChange(unsigned long, const Engine::Framework::Messages::SystemScreenSizeChange&)
{
    // Just noted here; DoUpdate does the rescaling, so several changes between two updates cost
    // one pass over the board.
    mResolutionChanged = true;
}

// Plays the pass-through animation for a cell whose recorded blocker is the big rock that lets
// things through; other cells ignore the collision.
void CellComponentRender::OnCellCollisionEnter(unsigned long, const GameBoard::CellCollisionEnter& message)
{
    if (OnBoard(message.cell) && mCells[Index(message.cell)].blocker == BLOCKER_BIG_ROCK_PASS_THROUGH)
    {
        Play(FindLook(message.cell, "big_rock_pass_through"), "Through");
    }
}

void CellComponentRender::OnApplyHitToBlocker(unsigned long, const GameBoard::ApplyHitToBlocker& message)
{
    // Both the message and the cell must say mud bomb, so a hit that arrives after the bomb has
    // been replaced does not load and animate a bomb look there.
    if (OnBoard(message.cell) && message.blocker == BLOCKER_MUD_BOMB &&
        mCells[Index(message.cell)].blocker == BLOCKER_MUD_BOMB)
    {
        SetBombCount(message.cell, message.movesLeft);
    }
}

void CellComponentRender::DoUpdate(float)
{
    if (!mResolutionChanged)
    {
        return;
    }
    mResolutionChanged = false;
    for (int i = 0; i < kCells; ++i)
    {
        // Turns the flat index into column and row: on a board 9 wide, i = 20 would be column 2,
        // row 2. DoDisable also uses i directly on mCells, so Index has to number cells row by row
        // in the same way.
        const Pair cell{i % Game::kBoardSize, i / Game::kBoardSize};
        ScaleUndeformable(cell, mOwner.GetScale());
        ScaleExclamation(cell);
    }
}

// Ends running blocker effects without sending the finished messages. The flags and the lists must
// be cleared together, or a late animation end could act on a cell that has since been reused.
void CellComponentRender::DoDisable()
{
    for (int i = 0; i < kCells; ++i)
    {
        const Pair cell{i % Game::kBoardSize, i / Game::kBoardSize};
        if (const RenderObject anchor = Find(cell, "blocker"))
        {
            StopAllAnimationsForChildren(anchor, StringId::Empty, 0.0f, false);
        }
        CellState& state = mCells[static_cast<std::size_t>(i)];
        state.destructionPending = false;
        state.lavaSolidifying = false;
        if (EffectsManager* effects = EffectsManager::Get())
        {
            effects->DestroyParticleEffect(state.particles);
        }
    }
    for (const ObjectData& entry : mPendingDestructions)
    {
        entry.object->SetVisible(false);
        mCells[Index(Pair{entry.column, entry.row})].undeformable = RenderObject();
    }
    mPendingDestructions.clear();
    mSolidifyingLava.clear();
}
