#pragma once

#include "Common/GenericParameter.h"
#include "Framework/IEntity.h"

// A collaboration lock of the level map: the gate between two episodes that friends help to open.
// Registered with the entity factory as the kind "CollaborationLock". The first creation parameter
// is the lock's id (an int); without one the entity has no components and ignores every message.
class ICollaborationLockEntity
{
public:
    static constexpr const char* kScene = "scenes/voyramap/collaboration_lock/collaboration_lock.xml";
    static constexpr const char* kLayout = "scenes/voyramap/collaboration_lock/collaboration_lock_layout.xml";

    static Engine::Framework::IEntity Create(unsigned long entityId, Engine::Framework::IEntity parent,
                                             const Engine::Common::GenericParameters& parameters);
};

class EntitiesFactory;

namespace CollaborationLocks
{
// Binds the kind "CollaborationLock" to ICollaborationLockEntity::Create.
void RegisterEntities(EntitiesFactory& factory);
} // namespace CollaborationLocks
