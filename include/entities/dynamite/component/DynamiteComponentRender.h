#pragma once

#include "Render/ComponentRender.h"
#include "datamodel/Pair.h"
#include "messagesdefinitions/MessagesCatalogue.h"

// The blast of a dynamite on its cell: the scene's own animations show and sound it; the component
// keeps it on the centre of its cell (depth 75) and destroys it when the board scene goes.
class DynamiteComponentRender : public Engine::Framework::ComponentRender
{
public:
    DynamiteComponentRender(unsigned long scopeId, const char* sceneFile, const char* layoutFile);
    ~DynamiteComponentRender() override;

protected:
    void DoRegisterMessageHandlers() override;

private:
    void OnBoardCellSizeChanded(unsigned long, const Game::Messages::GameBoard::BoardCellSizeChanded& message);
    void OnWillDisappear(unsigned long, const Game::Messages::SceneDirector::WillDisappear& message);
    void OnSetupDynamiteExplosion(unsigned long, const Game::Messages::GameBoard::SetupDynamiteExplosion& message);
    void SetupPosition(const Pair& cell);

    Pair mCell;
};
