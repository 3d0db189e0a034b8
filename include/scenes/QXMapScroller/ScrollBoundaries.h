#pragma once

#include "core/CVector2f.h"
#include "core/CVector2i.h"

// The scroll limits of the level map's scroller: the hard limits, which no position passes, and the
// rest limits inside them, where the map comes to rest. Between the two lies the elastic band, whose
// width on both axes is a share of the map's width (elasticity X and Y in percent); the spring
// tension measures how far into the band a position is, 1 at its far edge.
struct SScrollBoundaries
{
    float restMaxX = 0.0f;
    float restMinX = 0.0f;
    float restMaxY = 0.0f;
    float restMinY = 0.0f;
    float hardMaxY = 0.0f;
    float hardMinY = 0.0f;
    float hardMaxX = 0.0f;
    float hardMinX = 0.0f;
    float elasticityX = 0.0f; // percent of the map's width
    float elasticityY = 0.0f; // percent of the map's width as well
    float mapWidth = 0.0f;
    float mapHeight = 0.0f; // kept; nothing reads it

    // The eight limits become 0; the elasticities and the map size stay.
    void Reset();
    // The rest limits from the hard limits: one band inside each, or the middle when the range is
    // narrower than two bands.
    void SetLimitsToBounceInside();
    // Lowers the hard minimum y to y (or, when y is not below the hard maximum, to two bands below
    // it), then derives the rest limits.
    void SetExternalLimit(float y);
    // The smallest zoom at which the map, less its two horizontal bands, covers the game's width and
    // the map covers its height. Elasticity X must stay below 50.
    float ComputeMinZoomIncludingBounceSpace(const Math::CVector2f& gameSize, const Math::CVector2f& mapSize) const;
    // Clamps p in place: per axis with the hard limits when the flag is 1 or more, else the rest limits.
    void Apply(Math::CVector2f& p, Math::CVector2i flags) const;
    // Points back into the rest range; 0 inside it and on an axis whose band is 0 wide.
    Math::CVector2f GetSpringTension(const Math::CVector2f& p) const;

    float BandX() const { return mapWidth * elasticityX / 100.0f; }
    float BandY() const { return mapWidth * elasticityY / 100.0f; }
};
