#include "entities/gameboard_strategy/ItemsRandomManager.h"

#include "core/CRand.h"
#include "datamodel/DataModelManager.h"
#include "datamodel/objects/LevelDefinition.h"
#include "datamodel/objects/RoomParameters.h"
#include "entities/gameboard_strategy/RecorderManager.h"

#include <ctime>

using namespace Game::DataModel;

namespace
{
constexpr int kDiamondColours = DIAMOND_TOTEM; // the diamonds are the colours 0 to 4

// The chance test of a draw: one draw of 0 to 99 below the rule's percentage.
bool PassesChance(int percentage)
{
    return CRand::Rand() % 100 < percentage;
}

// The choice of a draw: the first parameter whose running sum of percentages exceeds a draw of
// 0 to 99; none when the sum never does.
template <typename Rule, typename Value, typename Pick>
Value Choose(const Rule& rule, Value none, Pick pick)
{
    const int draw = CRand::Rand() % 100;
    int sum = 0;
    for (int i = 0; i < rule.GetParameterCount(); ++i)
    {
        sum += rule.GetParameter(i).percentage;
        if (draw < sum)
        {
            return pick(rule.GetParameter(i));
        }
    }
    return none;
}
} // namespace

void ItemsRandomManager::Initialize(const Pair&, RecorderManager* recorder)
{
    mRecorder = recorder;
    mInitialized = true;
    CRand::Seed(static_cast<unsigned int>(time(nullptr)));
}

bool ItemsRandomManager::IsPlaying() const
{
    return mRecorder != nullptr && mRecorder->IsPlaying();
}

const LevelDefinition* ItemsRandomManager::LevelForDraws(int roomRow, int roomColumn)
{
    const DataModelManager* manager = DataModelManager::Get();
    if (manager == nullptr)
    {
        return nullptr;
    }
    const LevelDefinition& level = manager->GetLevelDefinition();
    int index = 0;
    if (!level.ExistRoom(roomRow, roomColumn, &index) || level.GetConstRoomParameters(index).mIsTreasureRoom)
    {
        return nullptr;
    }
    return &level;
}

EDiamondColor ItemsRandomManager::GetRandomDiamondColour(unsigned int column, unsigned int row, RoomParameters& room,
                                                         const DiamondColorRule* rule)
{
    if (IsPlaying())
    {
        return mRecorder->GetDiamond(column, row);
    }
    EDiamondColor result = DIAMOND_NONE;
    if (rule != nullptr && rule->mFixed)
    {
        int value = CRand::Rand() % 100;
        const int count = rule->GetParameterCount();
        for (int i = 0; i < count; ++i)
        {
            const DiamondColorRuleParameter& entry = rule->GetDiamondRuleParameter(i);
            const int weight = count == 1 ? 100 : entry.percentage;
            if (weight <= 0)
            {
                continue;
            }
            if (value <= weight)
            {
                result = entry.color;
                break;
            }
            value -= weight;
        }
    }
    else if (rule != nullptr)
    {
        bool inUse[kDiamondColours] = {};
        EDiamondColor candidates[kDiamondColours];
        int candidateCount = 0;
        for (int colour = 0; colour < kDiamondColours; ++colour)
        {
            if (room.IsUsedColor(static_cast<EDiamondColor>(colour)))
            {
                inUse[colour] = true;
                candidates[candidateCount++] = static_cast<EDiamondColor>(colour);
            }
        }
        int missing = rule->mColors - static_cast<int>(room.mUsedColors.size());
        int draw = CRand::Rand();
        while (missing > 0 && candidateCount < kDiamondColours)
        {
            int colour = draw % kDiamondColours;
            while (inUse[colour])
            {
                colour = (colour + 1) % kDiamondColours;
            }
            inUse[colour] = true;
            candidates[candidateCount++] = static_cast<EDiamondColor>(colour);
            room.AddColorInUse(static_cast<EDiamondColor>(colour));
            --missing;
            draw = CRand::Rand();
        }
        if (candidateCount > 0)
        {
            result = candidates[draw % candidateCount];
        }
    }
    if (mRecorder != nullptr)
    {
        mRecorder->RecordDiamond(result);
    }
    return result;
}

EPowerUpType ItemsRandomManager::GetRandomPowerUp(unsigned int column, unsigned int row, int roomRow, int roomColumn)
{
    if (IsPlaying())
    {
        return mRecorder->GetPowerUp(column, row);
    }
    const LevelDefinition* level = LevelForDraws(roomRow, roomColumn);
    const PowerUpRule* rule =
        level != nullptr ? level->GetRoomRules<PowerUpRule>(roomRow, roomColumn, static_cast<int>(column)) : nullptr;
    if (rule == nullptr || !PassesChance(rule->mPercentage))
    {
        return POWERUP_NONE;
    }
    return Choose(*rule, POWERUP_NONE, [](const PowerUpRuleParameter& p) { return p.type; });
}

EPowerUpType ItemsRandomManager::GetRandomPowerUp(int roomRow, int roomColumn)
{
    const LevelDefinition* level = LevelForDraws(roomRow, roomColumn);
    const PowerUpRule* rule = level != nullptr ? level->GetRoomRules<PowerUpRule>(roomRow, roomColumn) : nullptr;
    if (rule == nullptr || !PassesChance(rule->mPercentage))
    {
        return POWERUP_NONE;
    }
    return Choose(*rule, POWERUP_NONE, [](const PowerUpRuleParameter& p) { return p.type; });
}

EMysteryEggPrise ItemsRandomManager::GetRandomMysteryEgg(unsigned int column, unsigned int row, int roomRow,
                                                         int roomColumn, bool wholeRoom)
{
    if (IsPlaying())
    {
        return mRecorder->GetMysteryEgg(column, row);
    }
    const LevelDefinition* level = LevelForDraws(roomRow, roomColumn);
    const MysteryEggRule* rule = nullptr;
    if (level != nullptr)
    {
        rule = wholeRoom ? level->GetRoomRules<MysteryEggRule>(roomRow, roomColumn)
                         : level->GetRoomRules<MysteryEggRule>(roomRow, roomColumn, static_cast<int>(column));
    }
    if (rule == nullptr || !PassesChance(rule->mPercentage))
    {
        return PRISE_NONE;
    }
    return Choose(*rule, PRISE_NONE, [](const MysteryEggRuleParameter& p) { return p.prize; });
}

bool ItemsRandomManager::GetRandomFrozenJewel(unsigned int column, unsigned int, int roomRow, int roomColumn)
{
    if (IsPlaying())
    {
        return false;
    }
    const LevelDefinition* level = LevelForDraws(roomRow, roomColumn);
    const FrozenJewelRule* rule =
        level != nullptr ? level->GetRoomRules<FrozenJewelRule>(roomRow, roomColumn, static_cast<int>(column)) : nullptr;
    return rule != nullptr && PassesChance(rule->mPercentage);
}
