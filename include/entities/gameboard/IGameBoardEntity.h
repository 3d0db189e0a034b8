#pragma once

#include "Common/GenericParameter.h"
#include "Framework/IEntity.h"

// The board view's entity, the kind registered as "BoardEntity": a GameBoardComponentLogic, a
// GameBoardComponentRender over "scenes/entities/board/board.xml" with its layout in the viewport
// "GameViewPort", and an audio component.
class IGameBoardEntity
{
public:
    // The scene file of the board's look.
    static constexpr const char* kSceneFile = "scenes/entities/board/board.xml";

    // A new entity in the scope under parent; the parameters are not read.
    static Engine::Framework::IEntity Create(unsigned long scopeId, Engine::Framework::IEntity parent,
                                             const Engine::Common::GenericParameters& parameters);
};
