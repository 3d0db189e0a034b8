#pragma once

#include "Common/String.h"
#include "Render/ComponentRender.h"
#include "messagesdefinitions/BoardViewMessages.h"

#include <vector>

// The tiles around the board, one renderable of the tile scene each, numbered in creation order.
// Each tile scene has a root object "cell" that the tile's position and scale go to, and an edge
// parent "edge" with the eight slice objects of the edge configurator. On its entity's own manager
// it takes CreateBackGroundCell (show or hide a tile, place it and give it an edge index) and
// SetBackGroundCellPosition (move a tile). It sends nothing.
class CellDummyComponentRender : public Engine::Framework::ComponentRender
{
public:
    static constexpr int kInitialTiles = 40;

    // Builds the 40 tiles of the scene file, hidden, each without an edge index.
    CellDummyComponentRender(unsigned long scopeId, const char* sceneFile);

    int GetTileCount() const { return static_cast<int>(mTiles.size()); }
    // The edge index a tile shows (-1 none); -1 for a tile that does not exist.
    int GetTileEdge(int index) const;
    Engine::Framework::IRenderable GetTile(int index) const;

protected:
    void DoRegisterMessageHandlers() override;

private:
    void CreateRendrable();
    void OnCreateBackGroundCell(unsigned long sender, const Game::Messages::GameBoard::CreateBackGroundCell& message);
    void OnSetBackGroundCellPosition(unsigned long sender,
                                     const Game::Messages::GameBoard::SetBackGroundCellPosition& message);
    static void PlaceCell(Engine::Framework::IRenderable& tile, const Math::CVector3f& position,
                          const Math::CVector3f& scale);

    Engine::Common::String mSceneFile;
    std::vector<Engine::Framework::IRenderable> mTiles;
    std::vector<int> mTileEdges; // parallel to mTiles
};
