#pragma once

class EntitiesFactory;

// The scenery's entity kinds: the tunnel (TunnelEntity), the background (BackgroundLayer) and the
// bonus-mode firework (BonusModeFirework), none pooled.
namespace Scenery
{
void RegisterEntities(EntitiesFactory& factory);
} // namespace Scenery
