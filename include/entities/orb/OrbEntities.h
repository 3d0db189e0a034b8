#pragma once

class EntitiesFactory;

// The orb's entities with the entity factory: the orb (OrbSphere), its sparkle trail (OrbSparkle)
// and the cell-item sparkle (Sparkle, pooled by the factory's pool size).
namespace OrbEntities
{
void RegisterEntities(EntitiesFactory& factory);
} // namespace OrbEntities
