/*
 * Shows an explosion scene at the centre of one board cell and keeps it there while the board
 * changes size. The cell arrives by message on the entity's own message manager and is remembered
 * in mCell, so that a later cell size change can work out the position again. The entity removes
 * itself when the game board scene is about to disappear.
 */
#include "entities/dynamite/component/DynamiteComponentRender.h"

#include "Framework/Application.h"
#include "entities/board_effects/BoardEffects.h"
#include "entities/gameboard/component/GameBoardComponentLogic.h"
#include "scenes/SceneStates.h"

DynamiteComponentRender::DynamiteComponentRender(unsigned long scopeId, const char* sceneFile, const char* layoutFile)
    : ComponentRender(scopeId, false)
{
    // A null and an empty layout name are treated alike: both reach CreateFromScene as a null
    // pointer, meaning a scene without a layout.
    const char* layout = layoutFile != nullptr && layoutFile[0] != '\0' ? layoutFile : nullptr;
    AddRenderable(Engine::Framework::IRenderable::CreateFromScene(sceneFile, layout));
}

DynamiteComponentRender::~DynamiteComponentRender() = default;

void DynamiteComponentRender::DoRegisterMessageHandlers()
{
    using Self = DynamiteComponentRender;
    // Board and scene messages concern the whole game and come from the application's manager.
    // Without an application these two handlers are skipped, but the one below is still
    // registered.
    if (Engine::Framework::Application::ms_pInstance != nullptr)
    {
        Engine::Framework::IMessageManager manager = Engine::Framework::Application::ms_pInstance->GetMessageManager();
        mHandlers.RegisterHandler<Self, Game::Messages::GameBoard::BoardCellSizeChanded>(manager, this,
                                                                                        &Self::OnBoardCellSizeChanded);
        mHandlers.RegisterHandler<Self, Game::Messages::SceneDirector::WillDisappear>(manager, this,
                                                                                     &Self::OnWillDisappear);
    }
    // The setup message is taken from the owner's own manager, so one explosion's cell is not
    // applied to the others.
    Engine::Framework::IMessageManager own = mOwner.GetMessageManager();
    mHandlers.RegisterHandler<Self, Game::Messages::GameBoard::SetupDynamiteExplosion>(own, this,
                                                                                      &Self::OnSetupDynamiteExplosion);
}

void DynamiteComponentRender::OnSetupDynamiteExplosion(unsigned long,
                                                       const Game::Messages::GameBoard::SetupDynamiteExplosion& message)
{
    mCell = message.cell;
    SetupPosition(mCell);
}

// Uses the board's shared geometry as it is at the time of the call. With the origin at (100, 20)
// and cells of 60 by 60, cell (2, 1) gives x = 100 + 120 + 30 = 250 and y = 20 + 60 + 30 = 110.
void DynamiteComponentRender::SetupPosition(const Pair& cell)
{
    mOwner.SetPosition(GameBoardComponentLogic::CellCentre(cell.x, cell.y, 75.0f));
}

void DynamiteComponentRender::OnBoardCellSizeChanded(unsigned long,
                                                     const Game::Messages::GameBoard::BoardCellSizeChanded&)
{
    SetupPosition(mCell);
}

void DynamiteComponentRender::OnWillDisappear(unsigned long, const Game::Messages::SceneDirector::WillDisappear& message)
{
    // The message also reports other scenes; the explosion outlives those and goes with the board.
    if (message.state == SCENE_GAMEBOARD)
    {
        BoardEffects::DestroyEntity(mOwner);
    }
}
