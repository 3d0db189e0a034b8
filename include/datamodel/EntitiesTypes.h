#pragma once

#include "Common/String.h"

namespace Game::Entities
{
// The kinds of game entity that the entity factory creates. The "Fake" kinds make up the
// display-only board.
enum Types : int
{
    CellItem = 0,
    Board = 1,
    Strategy = 2,
    Gate = 3,
    Cell = 4,
    CellBackground = 5,
    BackgroundLayer = 6,
    Avatar = 7,
    Spinner = 8,
    Bonus = 9,
    Lineblast = 10,
    Sparkle = 11,
    AvatarFan = 12,
    CollaborationLock = 13,
    TopListUser = 14,
    ColorBombRayEffect = 15,
    AutoDestructibleExplosion = 16,
    BonusModeFirework = 17,
    BonusModeFireworkTrail = 18,
    OrbSphere = 19,
    OrbSparkle = 20,
    BoosterButton = 21,
    BoardFake = 22,
    CellFake = 23,
    GateFake = 24,
    CellItemFake = 25,
    TunnelEntity = 26,
    TotemGateEntity = 27,
    EarthQuakeRockEntity = 28,
    EarthQuakeEntity = 29,
    CrossPromoManager = 30,
    DogEarButton = 31,
    FlyBonus = 32,
    MysteryEggDragon = 33,
    WaterController = 34,
    BigDiamondSparkleEffect = 35,
    DynamiteExplosion = 36,
    TypesCount = 37,
    TypesInvalid = 0xFFFFFF,
};

// The display name of a kind: "TypesCount" and "TypesInvalid" for those two values, "Unknown" for
// any other value outside the table.
const char* GetTypeName(int type);

// The name whose id the kind's creation function is registered under with the entity manager;
// null for TypesCount, TypesInvalid and values outside the table.
const char* GetRegistrationName(int type);

// The id of the registration name; the empty id where there is none.
Engine::Common::StringId GetRegistrationId(int type);
} // namespace Game::Entities
