#pragma once

#include "Common/GenericParameter.h"
#include "Framework/IEntity.h"

// The entity, made once at start-up, that carries the scene director.
class ISceneDirectorEntity
{
public:
    ISceneDirectorEntity() = delete;

    static constexpr const char* kTypeName = "SceneDirectorEntity";

    // A new entity under parent with one SceneDirectorComponentLogic; the parameters are not used.
    static Engine::Framework::IEntity Create(unsigned long scopeId, Engine::Framework::IEntity parent,
                                             const Engine::Common::GenericParameters& parameters);
};
