/*
 * Draws background cells as a growing row of tiles, each a renderable with the edge configuration
 * it shows. CreateBackGroundCell messages add or update a tile by index, and
 * SetBackGroundCellPosition moves one that exists. mTiles and mTileEdges run in parallel, so they
 * must grow together; an edge of -1 means that none is shown. Edge slices are set up again just
 * when the recorded edge changes.
 */
#include "entities/cell/component/CellDummyComponentRender.h"

#include "datamodel/ViewPorts.h"
#include "entities/cell/component/CellEdgeConfigurator.h"

namespace
{
const Engine::Common::StringId kCellObject("cell");
const Engine::Common::StringId kEdgeObject("edge");
} // namespace

using Game::Messages::GameBoard::CreateBackGroundCell;
using Game::Messages::GameBoard::SetBackGroundCellPosition;

CellDummyComponentRender::CellDummyComponentRender(unsigned long scopeId, const char* sceneFile)
    : ComponentRender(scopeId, false), mSceneFile(sceneFile != nullptr ? sceneFile : "")
{
    for (int i = 0; i < kInitialTiles; ++i)
    {
        CreateRendrable();
    }
}

// Gives -1 for an index out of range as well as for a tile without an edge, so the result alone
// does not tell whether the tile exists.
int CellDummyComponentRender::GetTileEdge(int index) const
{
    return index >= 0 && index < GetTileCount() ? mTileEdges[static_cast<size_t>(index)] : -1;
}

Engine::Framework::IRenderable CellDummyComponentRender::GetTile(int index) const
{
    return index >= 0 && index < GetTileCount() ? mTiles[static_cast<size_t>(index)]
                                                : Engine::Framework::IRenderable();
}

void CellDummyComponentRender::CreateRendrable()
{
    // The slices are loaded when an edge first shows them (CellEdgeConfigurator::SetupEdge): a tile
    // of the ring draws a few of its eight, and many tiles none.
    static const CVector<CStringId> slices =
        Engine::Framework::IRenderable::NameIds(CellEdgeConfigurator::kEdgeObjectNames);
    Engine::Framework::IRenderable tile =
        Engine::Framework::IRenderable::CreateFromSceneDeferring(mSceneFile.GetText(), slices);
    AddRenderable(tile);
    tile.SetViewPort(Game::ViewPorts::kGameViewPort);
    tile.SetVisible(false);
    // Without an edge index no slice shows, whatever the scene shows at first.
    CellEdgeConfigurator::HideAllEdges(tile);
    // Both vectors get their entry here, which keeps a tile and its edge under the same index.
    mTiles.push_back(tile);
    mTileEdges.push_back(-1);
}

void CellDummyComponentRender::DoRegisterMessageHandlers()
{
    Engine::Framework::IMessageManager manager = mOwner.GetMessageManager();
    mHandlers.RegisterHandler<CellDummyComponentRender, CreateBackGroundCell>(
        manager, this, &CellDummyComponentRender::OnCreateBackGroundCell);
    mHandlers.RegisterHandler<CellDummyComponentRender, SetBackGroundCellPosition>(
        manager, this, &CellDummyComponentRender::OnSetBackGroundCellPosition);
}

void CellDummyComponentRender::PlaceCell(Engine::Framework::IRenderable& tile, const Math::CVector3f& position,
                                         const Math::CVector3f& scale)
{
    if (const auto cell = tile.GetRenderObject(kCellObject).lock())
    {
        cell->SetLocalPosition(position);
        cell->SetScale(scale);
    }
}

void CellDummyComponentRender::OnCreateBackGroundCell(unsigned long, const CreateBackGroundCell& message)
{
    // Tiles are numbered from 0 and added one at a time; a negative index, or one more than one
    // past the last tile, names no tile.
    if (message.index < 0 || message.index > GetTileCount())
    {
        return;
    }
    // With 5 tiles, index 5 creates the sixth and index 6 was refused above, so no gaps arise.
    if (message.index == GetTileCount())
    {
        CreateRendrable();
    }
    const size_t index = static_cast<size_t>(message.index);
    // Taken after the possible creation, because growing the vector can move its elements and
    // leave an earlier reference dangling.
    Engine::Framework::IRenderable& tile = mTiles[index];
    tile.SetVisible(message.visible);
    PlaceCell(tile, message.position, message.scale);

    const int previous = mTileEdges[index];
    // A hidden tile is recorded as -1, so showing it again with its former edge counts as a change
    // and sets up the slices anew.
    mTileEdges[index] = message.visible ? message.value : -1;
    if (!message.visible || mTileEdges[index] != previous)
    {
        CellEdgeConfigurator::HideAllEdges(tile);
    }
    // Going from edge 3 to 5 hides the slices of 3 and sets up those of 5; a repeated 5 leaves
    // them as they are. A value outside the configurations leaves the tile visible without slices.
    if (message.value >= 0 && message.value < CellEdgeConfigurator::kEdgeConfigCount && message.value != previous &&
        message.visible)
    {
        if (const auto edge = tile.GetRenderObject(kEdgeObject).lock())
        {
            Game::Messages::GameBoard::SetupEdge slices;
            CellEdgeConfigurator::GetEdgeSlices(message.value, slices);
            CellEdgeConfigurator::SetupEdge(slices, tile);
            edge->SetVisible(true);
        }
    }
}

// Moves an existing tile without touching its visibility or edge. Unlike creation, an index equal
// to the tile count is refused here.
void CellDummyComponentRender::OnSetBackGroundCellPosition(unsigned long, const SetBackGroundCellPosition& message)
{
    if (message.index < 0 || message.index >= GetTileCount())
    {
        return;
    }
    PlaceCell(mTiles[static_cast<size_t>(message.index)], message.position, message.scale);
}
