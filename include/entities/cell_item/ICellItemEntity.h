#pragma once

#include "Common/GenericParameter.h"
#include "Framework/IEntity.h"

// A cell item, the kinds CellItem and CellItemFake: a CellItemComponentLogic and a
// CellItemComponentRender over "scenes/entities/cell_items/cell_items.xml" in "GameViewPort".
class ICellItemEntity
{
public:
    // A new entity in the scope under parent; the parameters are not read.
    static Engine::Framework::IEntity Create(unsigned long scopeId, Engine::Framework::IEntity parent,
                                             const Engine::Common::GenericParameters& parameters);
};
