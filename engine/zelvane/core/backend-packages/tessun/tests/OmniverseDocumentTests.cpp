// The game's own omniverse document, res/level-data/omniverse.json, read by the library's managers.
#include "LockTestUtil.h"
#include "core/CJsonParser.h"
#include "morvane/StateFiles.h"

#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>

namespace
{
// The number of the last level. Levels count from 1, so loops run up to and including this value,
// and the document must define exactly this many.
constexpr int kLevels = 330;

// Reads a file below the source root in binary mode, so its bytes arrive without line-end
// conversion. A file that cannot be opened gives an empty text and no error; the checks after
// parsing have to catch that.
std::string ReadSource(const std::string& relative)
{
    std::ifstream file(std::string(ZV_SOURCE_ROOT) + "/" + relative, std::ios::binary);
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
}

class OmniverseDocumentTest : public TessunTest::CLockTest
{
protected:
    OmniverseDocumentTest() { Make(ReadSource("res/level-data/omniverse.json")); }

    // The gate after a level as the progression service finds it: from the locks over the level,
    // through an AND input to a collaboration input, whose lock's first input names the container.
    int GateOf(int level) const
    {
        // No level follows the last one, so there is no gate to look for.
        if (level >= kLevels)
            return -1;
        for (const Tessun::ILock* lock : mLocks->GetLocksForInput(level))
        {
            for (const Tessun::ILockItem* input : lock->GetInputs())
            {
                // Only inputs of type 7 are followed as references to another lock. Other types
                // give null here and are skipped, as is an id that no lock has.
                const Tessun::ILock* andLock = input->GetType() == 7 ? mLocks->GetLockById(input->GetId()) : nullptr;
                if (andLock == nullptr)
                    continue;
                for (const Tessun::ILockItem* andInput : andLock->GetInputs())
                {
                    if (andInput->GetType() != 2)
                        continue;
                    // The id on the type 2 input is that of a lock, not of a container. The
                    // container id is one step further, on that lock's first input.
                    const Tessun::ILock* collaboration = mLocks->GetLockById(andInput->GetId());
                    if (collaboration != nullptr && !collaboration->GetInputs().IsEmpty())
                        return collaboration->GetInputs()[0]->GetId();
                }
            }
        }
        return -1;
    }
};

// The levels that have a gate after them. The position gives the container: 40 belongs to
// container 1, 55 to container 2 and 310 to container 15.
const int kGates[] = {40, 55, 70, 90, 110, 130, 150, 170, 190, 210, 230, 250, 270, 290, 310};

int ContainerAt(int level)
{
    // The bound has to match the length of kGates. Level 70 is found at k = 2 and gives container
    // 3; level 71 is not in the list and gives -1, the same answer GateOf uses for no gate.
    for (int k = 0; k < 15; ++k)
        if (kGates[k] == level)
            return k + 1;
    return -1;
}

// Comparing both look-ups at every level checks both directions: a missing gate and an extra one
// each fail.
TEST_F(OmniverseDocumentTest, TheGateLookUpFindsEachContainerAtItsGateAndNoneElsewhere)
{
    for (int level = 1; level <= kLevels; ++level)
        EXPECT_EQ(GateOf(level), ContainerAt(level)) << "level " << level;
    EXPECT_EQ(mCollaborations->GetCollaborationContainers().GetSize(), 15);
    for (int k = 1; k <= 15; ++k)
        EXPECT_EQ(mCollaborations->GetCollaborationContainer(k)->slots.GetSize(), 3) << k;
}

// Plays the levels in order on one set of managers, so each step builds on the wins and filled
// slots before it. The checks are fatal because one level left closed would make all later ones
// fail too.
TEST_F(OmniverseDocumentTest, WinningInOrderOpensEachLevelAndAGateOnlyOnceItsContainerIsFull)
{
    for (int level = 1; level < kLevels; ++level)
    {
        ASSERT_TRUE(IsOpen(level)) << level;
        ASSERT_FALSE(IsOpen(level + 1)) << level + 1;
        Win(level, 1);
        const int container = ContainerAt(level);
        if (container < 0)
        {
            ASSERT_TRUE(IsOpen(level + 1)) << "after " << level;
            continue;
        }
        // The next level is checked with 0, 1 and 2 slots filled and must stay closed each time;
        // only the third addition opens it.
        for (int slot = 0; slot < 3; ++slot)
        {
            ASSERT_FALSE(IsOpen(level + 1)) << "gate after " << level << " with " << slot << " slots";
            mCollaborations->AddPurchasedCollaboration(container);
        }
        ASSERT_TRUE(IsOpen(level + 1)) << "gate after " << level;
    }
}

TEST_F(OmniverseDocumentTest, EveryThresholdIsTheLevelFilesOwn)
{
    const CVector<Tessun::CStarLevelDefinition>& definitions = mStarLevels->GetLevelDefinitions();
    ASSERT_EQ(definitions.GetSize(), kLevels);
    for (int level = 1; level <= kLevels; ++level)
    {
        // Level ids start at 1 and the list at 0, so level 1 is at index 0. The check on levelId
        // proves that the list is in order, with no gaps.
        const Tessun::CStarLevelDefinition& definition = definitions[level - 1];
        ASSERT_EQ(definition.levelId, level);
        char name[32];
        // Pads the number to three digits, so level 7 reads 007.json. The longest name takes 23
        // characters and the terminator, which fits the buffer.
        std::snprintf(name, sizeof(name), "res/level-data/%03d.json", level);
        const std::string text = ReadSource(name);
        // The text and the parser stay in scope for as long as root and stars are read, so nodes
        // that depend on either remain valid.
        Json::CJsonParser parser;
        const Json::CJsonNode* root =
            Morvane::StateFiles::ParseJson(text.c_str(), static_cast<int>(text.size()), parser);
        ASSERT_NE(root, nullptr) << name;
        const Json::CJsonNode* stars = root->GetObjectValue("level")->GetObjectValue("starLevelDef");
        ASSERT_NE(stars, nullptr) << name;
        ASSERT_EQ(definition.starScores.GetSize(), 3) << name;
        EXPECT_EQ(definition.starScores[0], stars->GetObjectValue("oneStarScore")->GetInteger()) << name;
        EXPECT_EQ(definition.starScores[1], stars->GetObjectValue("twoStarScore")->GetInteger()) << name;
        EXPECT_EQ(definition.starScores[2], stars->GetObjectValue("threeStarScore")->GetInteger()) << name;
    }
}
} // namespace
