// The bonus mode's stand-in: the final score counts every move left when it starts, the fireworks
// are cast at even intervals within four seconds (a long frame casts several), and it ends only
// once the last has been cast.

#include "standins/OfflineLevelFlow.h"

#include <gtest/gtest.h>

namespace
{
using Engine::Common::GenericParameters;
using Engine::Common::MakeGenericParameter;
using Standins::OfflineLevelFlow::BonusModeLogic;

class CBonusMode : public BonusModeLogic
{
public:
    CBonusMode(unsigned int moves, unsigned int score) : BonusModeLogic(1, Parameters(moves, score)) {}
    void Tick(float seconds) { DoUpdate(seconds); }

    // [mode, level, figure, moves left, score at the win], as the level manager opens it.
    static GenericParameters Parameters(unsigned int moves, unsigned int score)
    {
        GenericParameters parameters;
        parameters.push_back(MakeGenericParameter<int>(0));
        parameters.push_back(MakeGenericParameter<int>(7));
        parameters.push_back(MakeGenericParameter<int>(300));
        parameters.push_back(MakeGenericParameter<unsigned int>(moves));
        parameters.push_back(MakeGenericParameter<unsigned int>(score));
        return parameters;
    }
};

TEST(OfflineBonusMode, TheFinalScoreCountsEveryMoveLeftAtTheStart)
{
    struct SCase
    {
        unsigned int moves;
        unsigned int score;
        int final;
    };
    for (const SCase& c : {SCase{3, 15000, 21000}, SCase{1, 0, 2000}, SCase{0, 500, 500}})
    {
        CBonusMode bonus(c.moves, c.score);
        EXPECT_EQ(bonus.GetFinalScore(), c.final) << c.moves << " moves, " << c.score;
        EXPECT_EQ(bonus.GetFireworksLeft(), c.moves);
    }
}

TEST(OfflineBonusMode, FireworksAreCastAtEvenIntervalsAndALongFrameCastsSeveral)
{
    CBonusMode bonus(8, 1000); // one firework every 0.5 s
    bonus.Tick(0.49f);
    EXPECT_EQ(bonus.GetFireworksLeft(), 8u);
    bonus.Tick(0.01f);
    EXPECT_EQ(bonus.GetFireworksLeft(), 7u);
    bonus.Tick(1.2f); // two more, 0.2 s kept
    EXPECT_EQ(bonus.GetFireworksLeft(), 5u);
    bonus.Tick(0.29f);
    EXPECT_EQ(bonus.GetFireworksLeft(), 5u);
    bonus.Tick(0.02f);
    EXPECT_EQ(bonus.GetFireworksLeft(), 4u);
    EXPECT_FALSE(bonus.IsDone());
    bonus.Tick(10.0f);
    EXPECT_EQ(bonus.GetFireworksLeft(), 0u);
    EXPECT_TRUE(bonus.IsDone());
    // Late frames change nothing.
    bonus.Tick(1.0f);
    EXPECT_EQ(bonus.GetFinalScore(), 17000);
}

TEST(OfflineBonusMode, WithNoMovesLeftItEndsOnItsFirstFrame)
{
    CBonusMode bonus(0, 500);
    bonus.Tick(0.0f);
    EXPECT_TRUE(bonus.IsDone());
}
} // namespace
