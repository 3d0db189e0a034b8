#pragma once

// What running the rules engine without the game around it takes: the message loop of a frame, a
// frame of the logic components, and the strategy component of a strategy entity. The level
// player's tool and the board rules' tests drive the strategy through these.

#include "Framework/HeadlessApplication.h"
#include "Framework/IEntity.h"

class GameBoardStrategyComponentLogic;

namespace HeadlessStrategy
{
// The application without a platform: only its message manager and its entities are used.
using HeadlessApplication = Engine::Framework::HeadlessApplication;

// The message loop of a frame: new entities, the entities' queues, the application's queue,
// until a pass after the first delivers nothing.
void Deliver(Engine::Framework::Application& application);
// The message loop, then one frame of dt seconds of the logic components.
void Frame(Engine::Framework::Application& application, float dt);
// The strategy component of a strategy entity; null when the entity is gone or has none.
GameBoardStrategyComponentLogic* FindStrategy(const Engine::Framework::IEntity& entity);
} // namespace HeadlessStrategy
