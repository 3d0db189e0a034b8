/*
 * Gathers the game's long-lived logic components, such as game round, levels, tutorial and
 * campaigns, on a single entity without a render. All of them are created first and then attached
 * in the same order.
 */
#include "entities/componentsmanager/IComponentsManagerEntity.h"

#include "backend/ICampaignManager.h"
#include "component/CampaignManagerComponentLogic.h"
#include "component/FTUXTrackingFunnelComponentLogic.h"
#include "component/GameRoundComponentLogic.h"
#include "component/LevelManagerComponentLogic.h"
#include "component/TutorialFlowComponentLogic.h"

Engine::Framework::IEntity IComponentsManagerEntity::Create(unsigned long scopeId, Engine::Framework::IEntity parent,
                                                            const Engine::Common::GenericParameters&)
{
    using Engine::Framework::IComponentLogic;
    Engine::Framework::IEntity entity = Engine::Framework::IEntity::Create(scopeId, parent);
    // Nothing can be attached to a dead entity, so it is returned before any component is created.
    if (!entity.IsAlive())
    {
        return entity;
    }
    // In this order.
    IComponentLogic components[] = {
        IComponentLogic::Create<GameRoundComponentLogic>(scopeId),
        IComponentLogic::Create<LevelManagerComponentLogic>(scopeId),
        IComponentLogic::Create<TutorialFlowComponentLogic>(scopeId),
        IComponentLogic::Create<CampaignManagerComponentLogic>(scopeId, *CampaignManagerSingleton::GetInstance()),
        IComponentLogic::Create<FTUXTrackingFunnelComponentLogic>(scopeId),
    };
    // A braced list is evaluated from left to right, so the array order is the order of creation
    // as well as of attachment. Moving an entry changes both.
    for (IComponentLogic& component : components)
    {
        // A component that could not be created is left out, and the others are still attached.
        if (component.IsAlive())
        {
            entity.AddComponent(component);
        }
    }
    return entity;
}
