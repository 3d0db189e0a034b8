#pragma once

#include "Common/GenericParameter.h"
#include "Framework/IEntity.h"
#include "Render/ComponentRender.h"

#include <memory>

// What the board elements' creation functions share: the kind in the first generic parameter and
// the one render component that draws the element in "GameViewPort".
namespace BoardElementEntity
{
// The int of the first parameter; fallback when there is none or it is no int.
int FirstInt(const Engine::Common::GenericParameters& parameters, int fallback);
// Adds the render component to the entity and puts it into "GameViewPort"; a null component adds nothing.
void AddRender(Engine::Framework::IEntity& entity, std::unique_ptr<Engine::Framework::ComponentRender> render);
} // namespace BoardElementEntity
