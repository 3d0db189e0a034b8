#pragma once

#include "messagesdefinitions/BoardViewMessages.h"

namespace Engine::Framework
{
class IRenderable;
} // namespace Engine::Framework

// Draws the border of the playing area in one cell's renderable: an edge index from 0 to 46 picks
// which of the eight slice objects ("edge_n", "edge_s", "edge_e", "edge_w", "edge_ne", "edge_nw",
// "edge_se", "edge_sw") are drawn, and each drawn slice gets the texture of its slice code, which
// says which neighbouring slices are drawn beside it.
namespace CellEdgeConfigurator
{
// The number of edge indexes: 0 draws every slice, 46 none.
inline constexpr int kEdgeConfigCount = 47;

// The slice objects, in the order n, s, e, w, ne, nw, se, sw.
inline constexpr const char* kEdgeObjectNames[8] = {"edge_n",  "edge_s",  "edge_e",  "edge_w",
                                                    "edge_ne", "edge_nw", "edge_se", "edge_sw"};

// Copies the row of the index into slices; an index outside 0 to 46 leaves slices as they are.
void GetEdgeSlices(int index, Game::Messages::GameBoard::SetupEdge& slices);

// The eight slice codes of a slice set in the order n, s, e, w, ne, nw, se, sw; 0 for a slice that
// is not drawn. A side's code is its bit (n 1, s 2, e 4, w 8); a corner's is its bit (ne 16, nw 32,
// se 64, sw 128) plus the bits of the drawn sides beside it.
void GetSliceCodes(const Game::Messages::GameBoard::SetupEdge& slices, int (&codes)[8]);

// The texture file of a slice code, written with three digits: "tex/ingame/edge_021.png" for 21.
Engine::Common::String GetSliceTexture(int code);

// Hides every slice, then gives each drawn slice its texture and shows it, loading a slice the
// renderable left out until needed. Nothing for a dead renderable.
void SetupEdge(const Game::Messages::GameBoard::SetupEdge& slices, Engine::Framework::IRenderable& renderable);

// Hides the slice objects the renderable has (loading none).
void HideAllEdges(Engine::Framework::IRenderable& renderable);
} // namespace CellEdgeConfigurator
