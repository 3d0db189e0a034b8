/*
 * Runs a single explosion from its setup message to its own removal. Setup stores the cell and the
 * kind, starts the appearance animation and places the entity either on the board or in the HUD.
 * While it lives, a change of the board's cell size leads to a new position, computed here for
 * board explosions and requested by message for HUD ones. The end of the animation or the
 * disappearing of the game board scene destroys the entity.
 */
#include "entities/auto_destructible_explosion/component/AutoDestructibleExplosionComponentLogic.h"

#include "Framework/Application.h"
#include "Framework/Messages/ComponentRenderMessages.h"
#include "Render/ComponentRender.h"
#include "datamodel/ViewPorts.h"
#include "entities/board_effects/BoardEffects.h"
#include "entities/gameboard/component/GameBoardComponentLogic.h"
#include "scenes/SceneStates.h"
#include "utils/GameUtils.h"

namespace
{
const Engine::Common::StringId kOnAppear("OnAppear");
}

AutoDestructibleExplosionComponentLogic::AutoDestructibleExplosionComponentLogic(unsigned long scopeId)
    : ComponentLogic(scopeId, false)
{
}

AutoDestructibleExplosionComponentLogic::~AutoDestructibleExplosionComponentLogic() = default;

void AutoDestructibleExplosionComponentLogic::DoRegisterMessageHandlers()
{
    using Self = AutoDestructibleExplosionComponentLogic;
    // The two owner handlers listen on the entity itself. The three below listen on the
    // application's manager, which all explosions share, so those handlers have to work out
    // whether a message concerns them.
    RegisterOwnerHandler<Self, Game::Messages::GameBoard::SetupAutoDestructibleExplosion>(
        this, &Self::OnSetupAutoDestructibleExplosion);
    RegisterOwnerHandler<Self, Engine::Framework::Messages::RenderAnimationFinishedMessage>(
        this, &Self::OnAnimationFinished);
    if (Engine::Framework::Application::ms_pInstance != nullptr)
    {
        Engine::Framework::IMessageManager manager = Engine::Framework::Application::ms_pInstance->GetMessageManager();
        GetHandlers().RegisterHandler<Self, Game::Messages::GameBoard::BoardCellSizeChanded>(
            manager, this, &Self::OnBoardCellSizeChanded);
        GetHandlers().RegisterHandler<Self, Game::Messages::SceneDirector::WillDisappear>(manager, this,
                                                                                         &Self::OnWillDisappear);
        GetHandlers().RegisterHandler<Self, Game::Messages::GameBoard::BonusPositionMessage>(
            manager, this, &Self::OnBonusPositionMessage);
    }
}

// The centre is computed afresh from the cell on each call, so calling this again after a resize
// is enough to move the explosion.
void AutoDestructibleExplosionComponentLogic::SetupPosition(const Pair& cell)
{
    mOwner.SetPosition(GameBoardComponentLogic::CellCentre(cell.x, cell.y, kDepth));
}

void AutoDestructibleExplosionComponentLogic::OnSetupAutoDestructibleExplosion(
    unsigned long, const Game::Messages::GameBoard::SetupAutoDestructibleExplosion& message)
{
    // Both values outlive this call because OnBoardCellSizeChanded needs them to choose and
    // compute the new position.
    mCell = message.cell;
    mHudKind = message.kind;
    Engine::Framework::Messages::RenderPlayAnimationForChildrenMessage play;
    // OnAnimationFinished waits for this same id. If another animation were played here, its end
    // would not remove the entity.
    play.animation = kOnAppear;
    play.crossFadeTime = 0.0f;
    play.useObject = true;
    Engine::Framework::IMessageManager own = mOwner.GetMessageManager();
    own.EmitMessage(GetId(), play);
    Engine::Framework::IComponentRender render(mOwner.GetComponentRender());
    // kNone marks an explosion on the board, whose position follows from its cell. With any other
    // kind the cell is not used for placing: the sender's position counts, in the HUD view port.
    if (mHudKind == Game::kNone)
    {
        if (render.IsAlive())
        {
            render.SetViewPort(Game::ViewPorts::kGameViewPort);
        }
        SetupPosition(mCell);
    }
    else
    {
        if (render.IsAlive())
        {
            render.SetViewPort(Game::ViewPorts::kHUDViewPort);
        }
        mOwner.SetPosition(message.position);
    }
    GameUtils::PlaySound("CollectableFlyEnds", 1);
}

void AutoDestructibleExplosionComponentLogic::OnBoardCellSizeChanded(
    unsigned long, const Game::Messages::GameBoard::BoardCellSizeChanded&)
{
    if (mHudKind == Game::kNone)
    {
        SetupPosition(mCell);
        return;
    }
    // A HUD explosion cannot derive its place from a cell, so it asks for one under its entity id.
    // OnBonusPositionMessage applies a position that comes back with that id.
    Engine::Framework::ApplicationUtils::EmitMessage(
        GetId(), Game::Messages::GameBoard::NeedHudPosition{static_cast<int>(mOwner.GetId()), mHudKind});
}

void AutoDestructibleExplosionComponentLogic::OnBonusPositionMessage(
    unsigned long, const Game::Messages::GameBoard::BonusPositionMessage& message)
{
    // The message reaches all explosions, and without this test each of them would jump to the
    // position meant for one.
    if (message.receiverId == static_cast<int>(mOwner.GetId()))
    {
        mOwner.SetPosition(message.position);
    }
}

void AutoDestructibleExplosionComponentLogic::OnAnimationFinished(
    unsigned long, const Engine::Framework::Messages::RenderAnimationFinishedMessage& message)
{
    // One explosion per use: once the scene has shown its appearance the entity goes, so a long
    // level leaves none behind.
    if (message.animation == kOnAppear)
    {
        BoardEffects::DestroyEntity(mOwner);
    }
}

void AutoDestructibleExplosionComponentLogic::OnWillDisappear(unsigned long,
                                                              const Game::Messages::SceneDirector::WillDisappear& message)
{
    if (message.state == SCENE_GAMEBOARD)
    {
        BoardEffects::DestroyEntity(mOwner);
    }
}
