#pragma once

#include "Framework/IEntity.h"
#include "core/CQuaternion.h"
#include "core/CVector3f.h"

class EntitiesFactory;

// What the board's effect entities share: their registration with the entity factory, the
// rotation about the screen's z axis and the removal of an entity by its parent.
namespace BoardEffects
{
// Registers the line blast, the colour-bomb ray, the dynamite explosion, the earthquake with its
// rock and the mystery-egg dragon, none of them pooled.
void RegisterEntities(EntitiesFactory& factory);

Math::CQuaternion RotationZ(float angle);

// A new root entity of scope 0 that shows the scene in "GameViewPort".
Engine::Framework::IEntity CreateSceneEntity(const char* scene);

// Destroys the entity through its live parent when it has one, else directly.
void DestroyEntity(Engine::Framework::IEntity entity);
} // namespace BoardEffects
