/*
 * Maps entity type numbers to two names, one for display and one for registration. One table
 * indexed by the type number feeds the lookups, and a shared range check guards it. The display
 * lookup always returns some text, while the registration lookups answer an unknown type with null
 * or the empty id.
 */
#include "datamodel/EntitiesTypes.h"

namespace Game::Entities
{
namespace
{
struct TypeNames
{
    const char* display;
    const char* registration;
};

// The position in the table is the type value, so rows must follow the order of the enum. A
// missing row would leave null names at the end. The two names can differ: "Board" is registered
// as "BoardEntity".
const TypeNames kTypeNames[TypesCount] = {
    {"CellItem", "CellItem"},
    {"Board", "BoardEntity"},
    {"Strategy", "StrategyEntity"},
    {"Gate", "Gate"},
    {"Cell", "Cell"},
    {"CellBackground", "CellBackground"},
    {"BackgroundLayer", "BackgroundLayer"},
    {"Avatar", "AvatarEntity"},
    {"Spinner", "SpinnerEntity"},
    {"Bonus", "Bonus"},
    {"Lineblast", "Lineblast"},
    {"Sparkle", "Sparkle"},
    {"AvatarFan", "AvatarFan"},
    {"CollaborationLock", "CollaborationLock"},
    {"TopListUser", "TopListUser"},
    {"ColorBombRayEffect", "ColorBombRayEffect"},
    {"AutoDestructibleExplosion", "AutoDestructibleExplosion"},
    {"BonusModeFirework", "BonusModeFirework"},
    {"BonusModeFireworkTrail", "BonusModeFireworkTrail"},
    {"OrbSphere", "OrbSphere"},
    {"OrbSparkle", "OrbSparkle"},
    {"BoosterButton", "BoosterButton"},
    {"BoardFake", "BoardFakeEntity"},
    {"CellFake", "CellFake"},
    {"GateFake", "GateFake"},
    {"CellItemFake", "CellItemFake"},
    {"TunnelEntity", "TunnelEntity"},
    {"TotemGateEntity", "TotemGateEntity"},
    {"EarthQuakeRockEntity", "EarthQuakeRockEntity"},
    {"EarthQuakeEntity", "EarthQuakeEntity"},
    {"CrossPromoManager", "CrossPromoManager"},
    {"DogEarButton", "DogEarButton"},
    {"FlyBonus", "FlyBonus"},
    {"MysteryEggDragon", "MysteryEggDragon"},
    {"WaterController", "WaterController"},
    {"BigDiamondSparkleEffect", "BigDiamondSparkleEffect"},
    {"DynamiteExplosion", "DynamiteExplosion"},
};

// TypesCount itself is excluded, as it is one past the last row.
bool IsEntityKind(int type)
{
    return type >= 0 && type < TypesCount;
}
} // namespace

const char* GetTypeName(int type)
{
    if (IsEntityKind(type))
    {
        return kTypeNames[type].display;
    }
    // TypesCount and TypesInvalid have no row but still get a readable name.
    if (type == TypesCount)
    {
        return "TypesCount";
    }
    if (type == TypesInvalid)
    {
        return "TypesInvalid";
    }
    return "Unknown";
}

const char* GetRegistrationName(int type)
{
    return IsEntityKind(type) ? kTypeNames[type].registration : nullptr;
}

// The null check keeps a type without a row from reaching the StringId constructor; such a type
// yields StringId::Empty.
Engine::Common::StringId GetRegistrationId(int type)
{
    const char* name = GetRegistrationName(type);
    return name != nullptr ? Engine::Common::StringId(name) : Engine::Common::StringId::Empty;
}
} // namespace Game::Entities
