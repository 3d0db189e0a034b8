#pragma once

// The rules engine of one play, for the level tools: the application's message system, the entity
// and logic managers, the level model and one strategy entity with its level player. The managers
// are process-wide singletons, so one host lives at a time in a process.

#include "HeadlessStrategy.h"
#include "LevelPlayer.h"

#include "Framework/IEntity.h"

#include <memory>
#include <string>

class StrategyHost
{
public:
    StrategyHost();
    ~StrategyHost();
    StrategyHost(const StrategyHost&) = delete;
    StrategyHost& operator=(const StrategyHost&) = delete;

    // The level's text into the model, then the strategy and its player; false when either fails.
    bool Load(const std::string& text, const std::string& name);
    LevelPlayer& Player() { return *mPlayer; }
    GameBoardStrategyComponentLogic& Strategy() { return *FindStrategy(); }

private:
    GameBoardStrategyComponentLogic* FindStrategy() const { return HeadlessStrategy::FindStrategy(mEntity); }
    void Deliver() { HeadlessStrategy::Deliver(*mApplication); }
    void Frame(float dt)
    {
        HeadlessStrategy::Frame(*mApplication, dt);
        Deliver();
    }

    std::unique_ptr<HeadlessStrategy::HeadlessApplication> mApplication;
    Engine::Framework::IEntity mEntity;
    std::unique_ptr<LevelPlayer> mPlayer;
};
