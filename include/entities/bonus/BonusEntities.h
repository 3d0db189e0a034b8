#pragma once

#include "Framework/IEntity.h"

class EntitiesFactory;

// The board's bonus-side entities and their registration with the game.
namespace BonusEntities
{
// Registers the auto-destructible explosion (not pooled) and the fly bonus (pooled, 5) with the
// factory, and puts the bonus entity's creation function into the board view's bonus pool.
void RegisterEntities(EntitiesFactory& factory);

// One bonus overlay of the board view's pool: its logic, its render component over
// "scenes/entities/bonus/bonus.xml" in "HUDViewPort" and an audio component.
Engine::Framework::IEntity CreateBonus(unsigned long scope, Engine::Framework::IEntity parent);
} // namespace BonusEntities
