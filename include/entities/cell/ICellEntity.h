#pragma once

#include "Common/GenericParameter.h"
#include "Framework/IEntity.h"

// The cell layer of a board, the kind registered as "Cell": one CellComponentRender over
// "scenes/entities/cell/cell.xml" in the viewport "GameViewPort".
class ICellEntity
{
public:
    static Engine::Framework::IEntity Create(unsigned long scopeId, Engine::Framework::IEntity parent,
                                             const Engine::Common::GenericParameters& parameters);
};
