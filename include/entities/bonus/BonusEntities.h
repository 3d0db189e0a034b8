#pragma once

class EntitiesFactory;

// The board's bonus-side entities and their registration with the entity factory.
namespace BonusEntities
{
// Registers the auto-destructible explosion (not pooled) and the fly bonus (pooled, 5).
void RegisterEntities(EntitiesFactory& factory);
} // namespace BonusEntities
