#include "StrategyHost.h"

#include "Common/GenericParameter.h"
#include "Common/Singleton.h"
#include "Framework/EntityManager.h"
#include "Logic/LogicComponentManager.h"
#include "datamodel/DataModelManager.h"
#include "entities/gameboard_strategy/IGameBoardStrategyEntity.h"
#include "entities/gameboard_strategy/component/GameBoardStrategyComponentLogic.h"

using Game::DataModel::DataModelManager;

StrategyHost::StrategyHost()
{
    Engine::Common::Singleton<Engine::Framework::IFrameLogicComponentManager*>::Inject(
        new Engine::Framework::LogicComponentManager());
    Engine::Common::Singleton<Engine::Framework::IFrameEntityManager*>::Inject(new Engine::Framework::EntityManager());
    mApplication = std::make_unique<HeadlessStrategy::HeadlessApplication>();
    Engine::Common::Singleton<DataModelManager*>::Inject(new DataModelManager());
}

StrategyHost::~StrategyHost()
{
    mPlayer.reset();
    mEntity = Engine::Framework::IEntity();
    Engine::Common::Singleton<Engine::Framework::IFrameEntityManager*>::DestroySingleton();
    Engine::Common::Singleton<Engine::Framework::IFrameLogicComponentManager*>::DestroySingleton();
    Engine::Common::Singleton<DataModelManager*>::DestroySingleton();
    mApplication.reset();
}

bool StrategyHost::Load(const std::string& text, const std::string& name)
{
    if (!DataModelManager::Get()->LoadFromJSONString(text.c_str(), name.c_str()))
    {
        return false;
    }
    mEntity = IGameBoardStrategyEntity::Create(7, Engine::Framework::IEntity(), Engine::Common::GenericParameters());
    Deliver();
    GameBoardStrategyComponentLogic* strategy = FindStrategy();
    if (strategy == nullptr)
    {
        return false;
    }
    mPlayer = std::make_unique<LevelPlayer>(mApplication->GetMessageManager(), mEntity, *strategy,
                                            [this]() { Deliver(); }, [this](float dt) { Frame(dt); });
    return true;
}
