#pragma once

#include "Common/GenericParameter.h"
#include "Framework/IEntity.h"

// The entity of the tiles around the board, which carry the board's outer edge slices: one render
// component (CellDummyComponentRender) over "scenes/entities/cell/cell_dummy.xml" in the viewport
// "GameViewPort". The board creates it as the kind CellBackground.
class ICellDummyEntity
{
public:
    // A new entity in the scope under parent; the parameters are not read.
    static Engine::Framework::IEntity Create(unsigned long scopeId, Engine::Framework::IEntity parent,
                                             const Engine::Common::GenericParameters& parameters);
};
