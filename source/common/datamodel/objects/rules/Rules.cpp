/*
 * Builds the rule objects of a room or column from a JSON array. The "type" text of an element
 * selects a class, the new object reads its own fields, and the list takes ownership only if that
 * read succeeds. A power-up element is read twice, as it may describe both power-ups and mystery
 * egg prizes, and each reading keeps the entries it can map. Column rules hold such a list of
 * their own and load it through the same path.
 */
#include "datamodel/objects/rules/Rules.h"

#include "core/CJsonNode.h"
#include "datamodel/objects/LevelJson.h"

#include <cstdlib>
#include <cstring>

namespace Game::DataModel
{
using namespace LevelJson;

namespace
{
// Null, a missing "type" and an unknown name all give RULE_NONE. No text gives RULE_MYSTERY_EGG,
// as egg rules are derived from power-up elements.
ERuleType GetRuleTypeFromText(const Json::CJsonNode* element)
{
    const Json::CJsonNode* type = Member(element, "type");
    const char* name = type != nullptr ? type->GetString() : nullptr;
    if (name == nullptr)
    {
        return RULE_NONE;
    }
    if (std::strcmp(name, "DiamondColorRule") == 0)
    {
        return RULE_DIAMOND_COLOR;
    }
    if (std::strcmp(name, "PowerUpRule") == 0)
    {
        return RULE_POWER_UP;
    }
    if (std::strcmp(name, "FrozenJewelRule") == 0)
    {
        return RULE_FROZEN_JEWEL;
    }
    return RULE_NONE;
}

std::unique_ptr<BaseRule> MakeRule(ERuleType type)
{
    switch (type)
    {
    case RULE_DIAMOND_COLOR:
        return std::make_unique<DiamondColorRule>();
    case RULE_POWER_UP:
        return std::make_unique<PowerUpRule>();
    case RULE_FROZEN_JEWEL:
        return std::make_unique<FrozenJewelRule>();
    case RULE_MYSTERY_EGG:
        return std::make_unique<MysteryEggRule>();
    default:
        // RULE_NONE ends up here, and the null is how LoadRule recognises a type it cannot build.
        return nullptr;
    }
}

// Reads the entries of "powerUpRuleParams" that map to a usable value; Map gives none for the
// others, which are dropped.
template <typename Parameter, typename Map>
bool LoadParameters(const Json::CJsonNode* node, int& percentage, Engine::Common::Vector<Parameter>& parameters,
                    Map map)
{
    if (node == nullptr)
    {
        return false;
    }
    const Json::CJsonNode* list = GetArray(node, "powerUpRuleParams", false);
    if (list != nullptr)
    {
        ScopedKey key("powerUpRuleParams");
        // Cleared only once a list has been found, so a node without one leaves the earlier
        // parameters alone.
        parameters.clear();
        const CVector<Json::CJsonNode*>& elements = list->GetArrayElements();
        for (int i = 0; i < elements.GetSize(); ++i)
        {
            ScopedKey index(i);
            // An entry without a numeric "type" names no power-up and no prize: it is dropped.
            const Json::CJsonNode* typeNode = Member(elements[i], "type");
            int type = 0;
            if (typeNode == nullptr)
            {
                continue;
            }
            if (!ToNumber(typeNode, type))
            {
                Fail("type", "not a number");
                continue;
            }
            Parameter parameter;
            // The map both converts and filters. Entries it refuses disappear without a report,
            // since the other reading of the same element may be the one that uses them.
            if (!map(type, parameter))
            {
                continue;
            }
            GetNumber(elements[i], "percentage", parameter.percentage);
            GetFlag(elements[i], "isManual", parameter.manual);
            parameters.push_back(parameter);
        }
    }
    // Read even without a list, but success needs both. A list whose entries were all dropped
    // still counts, so the rule can load with no parameters.
    const bool hasPercentage = GetNumber(node, "percentage", percentage);
    return list != nullptr && hasPercentage;
}
} // namespace

// Turns a type number from the file into a prize; 12 gives PRISE_HORIZONTAL, while 3 gives
// PRISE_NONE, which makes the egg rule drop the entry.
EMysteryEggPrise GetMysteryEggPriseFromParameterType(int type)
{
    switch (type)
    {
    case 8:
        return PRISE_UP;
    case 9:
        return PRISE_DOWN;
    case 10:
        return PRISE_LEFT;
    case 11:
        return PRISE_RIGHT;
    case 12:
        return PRISE_HORIZONTAL;
    case 13:
        return PRISE_VERTICAL;
    case 14:
        return PRISE_COLOR;
    case 15:
        return PRISE_EXTRA_MOVES;
    case 16:
        return PRISE_SCORE;
    case 17:
        // Drawn once, when the rule is loaded, so the entry keeps this prize afterwards. It also
        // advances the shared std::rand sequence.
        return static_cast<EMysteryEggPrise>(std::rand() % PRISE_COUNT);
    case 18:
        return PRISE_ORB;
    default:
        return PRISE_NONE;
    }
}

bool Rules::LoadFromJSONObject(const Json::CJsonNode* node)
{
    // Cleared before any check, so a failed load leaves an empty list rather than the old rules.
    // Pointers handed out by FindFirst dangle from here on.
    mRules.clear();
    if (node == nullptr)
    {
        return false;
    }
    if (!node->IsType(Json::CJsonNode::TYPE_ARRAY))
    {
        return Fail(nullptr, "the rule list is not an array");
    }
    bool result = true;
    const CVector<Json::CJsonNode*>& elements = node->GetArrayElements();
    for (int i = 0; i < elements.GetSize(); ++i)
    {
        ScopedKey index(i);
        const ERuleType type = GetRuleTypeFromText(elements[i]);
        // False means an unknown type only. A known rule with incomplete fields is left out of the
        // list without making the result false.
        if (!LoadRule(type, elements[i]))
        {
            Fail("type", "not a rule type");
            result = false;
        }
        // The egg rule is a second object made from the same element and placed after the power-up
        // rule. If its load fails it is discarded quietly.
        if (type == RULE_POWER_UP)
        {
            auto egg = std::make_unique<MysteryEggRule>();
            if (egg->LoadFromJSONObject(elements[i]))
            {
                mRules.push_back(std::move(egg));
            }
        }
    }
    return result;
}

bool Rules::LoadRule(ERuleType type, const Json::CJsonNode* node)
{
    std::unique_ptr<BaseRule> rule = MakeRule(type);
    if (rule == nullptr)
    {
        return false;
    }
    if (rule->LoadFromJSONObject(node))
    {
        mRules.push_back(std::move(rule));
    }
    return true;
}

// The list keeps ownership of the returned rule. When several rules share a type, the earliest in
// the file wins, and null means there is none.
BaseRule* Rules::FindFirst(ERuleType type) const
{
    for (const std::unique_ptr<BaseRule>& rule : mRules)
    {
        if (rule->GetType() == type)
        {
            return rule.get();
        }
    }
    return nullptr;
}

// Succeeds only with a "colors" number and a "fixedColors" array whose entries each have a valid
// colour and a percentage. An empty array passes; an absent one does not.
bool DiamondColorRule::LoadFromJSONObject(const Json::CJsonNode* node)
{
    if (node == nullptr)
    {
        return false;
    }
    bool fixedColours = false;
    if (const Json::CJsonNode* list = GetArray(node, "fixedColors", false))
    {
        ScopedKey key("fixedColors");
        const CVector<Json::CJsonNode*>& elements = list->GetArrayElements();
        mFixedColors.assign(static_cast<size_t>(elements.GetSize()), DiamondColorRuleParameter{});
        fixedColours = true;
        for (int i = 0; i < elements.GetSize(); ++i)
        {
            ScopedKey index(i);
            DiamondColorRuleParameter& parameter = mFixedColors[static_cast<size_t>(i)];
            // Starts from the parameter's own colour, so an entry without "color" keeps that
            // default when the value is written back.
            int colour = parameter.color;
            const bool hasColour = GetNumber(elements[i], "color", colour) && CheckIndex(colour, 0, DIAMOND_COUNT - 1, "color");
            parameter.color = static_cast<EDiamondColor>(colour);
            const bool hasPercentage = GetNumber(elements[i], "percentage", parameter.percentage);
            GetFlag(elements[i], "isManual", parameter.manual);
            // The fields were read into locals first, so an earlier bad entry does not stop the
            // later ones from being read and reported.
            fixedColours = fixedColours && hasColour && hasPercentage;
        }
    }
    GetFlag(node, "fixed", mFixed);
    const bool hasColours = GetNumber(node, "colors", mColors);
    return hasColours && fixedColours;
}

bool PowerUpRule::LoadFromJSONObject(const Json::CJsonNode* node)
{
    return LoadParameters(node, mPercentage, mParameters, [](int type, PowerUpRuleParameter& parameter) {
        // Higher type numbers are left to the egg reading of the same element.
        if (type > POWERUP_COLOR_BOMB)
        {
            return false;
        }
        parameter.type = static_cast<EPowerUpType>(type);
        return true;
    });
}

bool MysteryEggRule::LoadFromJSONObject(const Json::CJsonNode* node)
{
    return LoadParameters(node, mPercentage, mParameters, [](int type, MysteryEggRuleParameter& parameter) {
        parameter.prize = GetMysteryEggPriseFromParameterType(type);
        return parameter.prize != PRISE_NONE;
    });
}

bool FrozenJewelRule::LoadFromJSONObject(const Json::CJsonNode* node)
{
    return node != nullptr && GetNumber(node, "percentage", mPercentage);
}

bool ColumnRule::LoadFromJSONObject(const Json::CJsonNode* node)
{
    if (node == nullptr)
    {
        return false;
    }
    const bool hasColumn = GetNumber(node, "columnNumber", mColumnNumber);
    const Json::CJsonNode* rules = Member(node, "rules");
    if (rules != nullptr)
    {
        ScopedKey key("rules");
        mRules.LoadFromJSONObject(rules);
    }
    // Only the presence of "rules" counts here. Problems inside the list are reported while it
    // loads but do not fail the column.
    return hasColumn && rules != nullptr;
}
} // namespace Game::DataModel
