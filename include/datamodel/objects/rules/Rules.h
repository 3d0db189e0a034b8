#pragma once

#include "Common/Vector.h"
#include "datamodel/GameTypes.h"

#include <memory>

namespace Json
{
class CJsonNode;
}

namespace Game::DataModel
{
// The prize of a mystery egg.
enum EMysteryEggPrise : int
{
    PRISE_HORIZONTAL = 0,
    PRISE_VERTICAL = 1,
    PRISE_RIGHT = 2,
    PRISE_LEFT = 3,
    PRISE_UP = 4,
    PRISE_DOWN = 5,
    PRISE_ORB = 6,
    PRISE_COLOR = 7,
    PRISE_SCORE = 8,
    PRISE_EXTRA_MOVES = 9,
    PRISE_COUNT = 10,
    PRISE_NONE = 0xFFFFFF,
};

// The kind of a rule.
enum ERuleType : int
{
    RULE_DIAMOND_COLOR = 0,
    RULE_COLUMN = 1,
    RULE_POWER_UP = 2,
    RULE_FROZEN_JEWEL = 3,
    RULE_MYSTERY_EGG = 4,
    RULE_NONE = 0xFFFFFF,
};

// A rule that steers what a room draws at random.
class BaseRule
{
public:
    virtual ~BaseRule() = default;
    virtual bool LoadFromJSONObject(const Json::CJsonNode* node) = 0;
    virtual ERuleType GetType() const = 0;
};

// An ordered list of rules that it owns.
class Rules
{
public:
    // Replaces the content with the rules of a JSON array. An unknown rule type makes the result
    // false; a known rule whose own keys are missing is left out without affecting it.
    bool LoadFromJSONObject(const Json::CJsonNode* node);
    // Creates one rule of the kind, loads it and appends it when it loaded: true for the kinds
    // 0, 2, 3 and 4 whatever the load gave, false for any other kind.
    bool LoadRule(ERuleType type, const Json::CJsonNode* node);

    int GetSize() const { return static_cast<int>(mRules.size()); }
    BaseRule* GetRule(int index) const { return mRules[static_cast<size_t>(index)].get(); }
    // The first rule of the kind, or null.
    BaseRule* FindFirst(ERuleType type) const;
    void Clear() { mRules.clear(); }

private:
    Engine::Common::Vector<std::unique_ptr<BaseRule>> mRules;
};

struct DiamondColorRuleParameter
{
    int percentage = 0;
    EDiamondColor color = DIAMOND_NONE;
    bool manual = false;
};

struct PowerUpRuleParameter
{
    EPowerUpType type = POWERUP_NONE;
    int percentage = 0;
    bool manual = false;
};

struct MysteryEggRuleParameter
{
    EMysteryEggPrise prize = PRISE_NONE;
    int percentage = 0;
    bool manual = false;
};

// The colours of new diamonds: drawn from the fixed colours by their percentages, or, without
// fixed, the number of colours the room plays with.
class DiamondColorRule : public BaseRule
{
public:
    static constexpr ERuleType kType = RULE_DIAMOND_COLOR;

    bool LoadFromJSONObject(const Json::CJsonNode* node) override;
    ERuleType GetType() const override { return kType; }

    const DiamondColorRuleParameter& GetDiamondRuleParameter(int i) const { return mFixedColors[static_cast<size_t>(i)]; }
    int GetParameterCount() const { return static_cast<int>(mFixedColors.size()); }

    bool mFixed = false;
    int mColors = 0;
    Engine::Common::Vector<DiamondColorRuleParameter> mFixedColors;
};

// The chance that a new diamond carries a power-up and the shares of the power-ups.
class PowerUpRule : public BaseRule
{
public:
    static constexpr ERuleType kType = RULE_POWER_UP;

    bool LoadFromJSONObject(const Json::CJsonNode* node) override;
    ERuleType GetType() const override { return kType; }

    const PowerUpRuleParameter& GetParameter(int i) const { return mParameters[static_cast<size_t>(i)]; }
    int GetParameterCount() const { return static_cast<int>(mParameters.size()); }

    int mPercentage = 0;
    Engine::Common::Vector<PowerUpRuleParameter> mParameters;
};

// Read from the same JSON object as a power-up rule: the chance of a mystery egg and the shares of
// its prizes.
class MysteryEggRule : public BaseRule
{
public:
    static constexpr ERuleType kType = RULE_MYSTERY_EGG;

    bool LoadFromJSONObject(const Json::CJsonNode* node) override;
    ERuleType GetType() const override { return kType; }

    const MysteryEggRuleParameter& GetParameter(int i) const { return mParameters[static_cast<size_t>(i)]; }
    int GetParameterCount() const { return static_cast<int>(mParameters.size()); }

    int mPercentage = 0;
    Engine::Common::Vector<MysteryEggRuleParameter> mParameters;
};

class FrozenJewelRule : public BaseRule
{
public:
    static constexpr ERuleType kType = RULE_FROZEN_JEWEL;

    bool LoadFromJSONObject(const Json::CJsonNode* node) override;
    ERuleType GetType() const override { return kType; }

    int mPercentage = 0;
};

// The rules of one column of a room.
class ColumnRule : public BaseRule
{
public:
    static constexpr ERuleType kType = RULE_COLUMN;

    // True only if "columnNumber" and "rules" are present (the rule list's own result does not
    // count).
    bool LoadFromJSONObject(const Json::CJsonNode* node) override;
    ERuleType GetType() const override { return kType; }

    int mColumnNumber = 0;
    Rules mRules;
};

// The prize that a parameter type of "powerUpRuleParams" gives a mystery-egg rule; none for the
// power-up types and unknown values. Type 17 draws a prize.
EMysteryEggPrise GetMysteryEggPriseFromParameterType(int type);
} // namespace Game::DataModel
