/*
 * Owns the surroundings the rules engine needs to run without the game: the manager singletons,
 * the application, the strategy entity and the player on top of them. The constructor sets up the
 * shared managers, Load puts a level into the data model and builds entity and player from it, and
 * the destructor takes everything down from the player outwards.
 */
#include "StrategyHost.h"

#include "Common/GenericParameter.h"
#include "Common/Singleton.h"
#include "Framework/EntityManager.h"
#include "Logic/LogicComponentManager.h"
#include "datamodel/DataModelManager.h"
#include "datamodel/EntitiesTypes.h"
#include "entities/gameboard_strategy/IGameBoardStrategyEntity.h"
#include "entities/gameboard_strategy/component/GameBoardStrategyComponentLogic.h"

using Game::DataModel::DataModelManager;

namespace
{
// The dragon an egg sends: the level player answers its flight itself, so the entity only has to
// exist (an unknown kind would be logged as a failure for every egg that breaks).
Engine::Framework::IEntity MakeSilentDragon(unsigned long scope, Engine::Framework::IEntity parent,
                                            const Engine::Common::GenericParameters&)
{
    return Engine::Framework::IEntity::Create(scope, parent);
}
} // namespace

StrategyHost::StrategyHost()
{
    Engine::Common::Singleton<Engine::Framework::IFrameLogicComponentManager*>::Inject(
        new Engine::Framework::LogicComponentManager());
    auto* entities = new Engine::Framework::EntityManager();
    entities->RegisterEntityCreationFunctor(Game::Entities::GetRegistrationId(Game::Entities::MysteryEggDragon),
                                            &MakeSilentDragon);
    Engine::Common::Singleton<Engine::Framework::IFrameEntityManager*>::Inject(entities);
    mApplication = std::make_unique<HeadlessStrategy::HeadlessApplication>();
    Engine::Common::Singleton<DataModelManager*>::Inject(new DataModelManager());
}

// The player goes first, because its destructor unregisters handlers from the application's
// message manager and it refers to the strategy component. The entity handle is dropped while the
// entity manager still exists, and the application goes last.
StrategyHost::~StrategyHost()
{
    mPlayer.reset();
    mEntity = Engine::Framework::IEntity();
    Engine::Common::Singleton<Engine::Framework::IFrameEntityManager*>::DestroySingleton();
    Engine::Common::Singleton<Engine::Framework::IFrameLogicComponentManager*>::DestroySingleton();
    Engine::Common::Singleton<DataModelManager*>::DestroySingleton();
    mApplication.reset();
}

// The level must be in the data model before the entity is created. When the text fails to load,
// the entity and player of an earlier call stay in place.
bool StrategyHost::Load(const std::string& text, const std::string& name)
{
    if (!DataModelManager::Get()->LoadFromJSONString(text.c_str(), name.c_str()))
    {
        return false;
    }
    mEntity = IGameBoardStrategyEntity::Create(7, Engine::Framework::IEntity(), Engine::Common::GenericParameters());
    // Lets the entity manager process the new entity, so that its component can be looked up next.
    Deliver();
    GameBoardStrategyComponentLogic* strategy = FindStrategy();
    if (strategy == nullptr)
    {
        return false;
    }
    // The callbacks capture this, so the host must not move while the player exists.
    mPlayer = std::make_unique<LevelPlayer>(mApplication->GetMessageManager(), mEntity, *strategy,
                                            [this]() { Deliver(); }, [this](float dt) { Frame(dt); });
    return true;
}
