#pragma once

#include "Common/GenericParameter.h"
#include "Framework/IEntity.h"

// The display-only board (kind BoardFake): a GameBoardFakeComponentLogic and a
// GameBoardFakeComponentRender over the board's scene and layout in "GameViewPort".
class IGameBoardFakeEntity
{
public:
    static constexpr const char* kScene = "scenes/entities/board/board.xml";
    static constexpr const char* kLayout = "scenes/entities/board/board_layout.xml";

    // The parameters are not read.
    static Engine::Framework::IEntity Create(unsigned long scopeId, Engine::Framework::IEntity parent,
                                             const Engine::Common::GenericParameters& parameters);
};
