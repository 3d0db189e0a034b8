#pragma once

#include "Framework/IEntity.h"
#include "core/CColorf.h"
#include "core/CString.h"
#include "core/CVector3f.h"
#include "datamodel/BoosterConstants.h"
#include "messagesdefinitions/LevelFlowMessages.h"
#include "scenes/SceneStates.h"

#include <memory>

// The tutorials' messages.
namespace Game::Messages::Tutorial
{
// The board scene's end check; the tutorial flow forwards it, or holds it back while a tutorial
// blocks the win, as Game::Messages::CheckTargetEndOfGame with the same fields.
struct CheckTargetEndOfGame : Game::Messages::CheckTargetEndOfGame
{
};

// A message the tutorial flow holds back: its sender, its kind and an owned copy of it.
struct ProxyMessage
{
    enum ProxyMessageType : int
    {
        EndOfGameCheck = 0,
    };
    unsigned long sender = 0;
    ProxyMessageType type = EndOfGameCheck;
    std::unique_ptr<Game::Messages::CheckTargetEndOfGame> endOfGameCheck;
};

// The scene that is ready: SCENE_GAMEBOARD or SCENE_VOYRA_MAP.
struct TryStartTutorial
{
    ESceneState scene = SCENE_NONE;
};

struct BlockProxyMessages
{
    ProxyMessage::ProxyMessageType type = ProxyMessage::EndOfGameCheck;
};

// After a removal that scored nothing; flooded when the pattern's cell is under water.
struct TryReactiveNoScore
{
    bool flooded = false;
};

// One box mask of the tutorial scene.
struct AddBoxMask
{
    Engine::Framework::IEntity target;
    float x = 0.0f; // the rectangle
    float y = 0.0f;
    float width = 0.0f;
    float height = 0.0f;
    Math::CVector3f offset;
    CColorf colour{1.0f, 1.0f, 1.0f, 1.0f};
    CString sceneFile;
    CString layoutFile;
    int flag = 1;
    CString targetName;
    int renderableIndex = -1; // -1: relative to the target's position
    int maskType = 0;
};

// The board view, the board scene and the start-level popup answer with the mask's box.
struct CreateBoxMask
{
    int maskKind = 0;
    CString name; // of the object to mask
    // The mask's box, passed through.
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
};

// The button of that booster is enabled.
struct BoosterAllow
{
    Game::BoosterConstants::EBooster booster = Game::BoosterConstants::BOOSTER_NONE;
};

struct TryReactiveScoreReached
{
};
struct TryReactiveLowMoves
{
};
struct TryReactiveOrbFull
{
};
struct DispatchBlockedMessages
{
};
struct TutorialExit
{
};
struct AllowInput
{
};
struct ResetTutorial
{
};
} // namespace Game::Messages::Tutorial
