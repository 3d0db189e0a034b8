/*
 * Loads JSON from disk through CJsonFile and checks the tree that GetJson returns, for a full
 * level file and for files that are missing, empty, cut short or hold a bare number.
 */
#include "core/CJsonFile.h"
#include "testsupport/CTempFolder.h"

#include <gtest/gtest.h>

#include <string>

using Json::CJsonNode;


TEST(JsonFile, ReadsALevelFile)
{
    Json::CJsonFile file(ZV_TEST_DATA_DIR "/level.json");
    const CJsonNode* root = file.GetJson();
    ASSERT_NE(root, nullptr);
    const CJsonNode* level = root->GetObjectValue("level");
    ASSERT_NE(level, nullptr);
    EXPECT_EQ(level->GetObjectValue("initialMoves")->GetInteger(), 25);
    EXPECT_STREQ(level->GetObjectValue("gameMode")->GetObjectValue("type")->GetString(), "collect");
    EXPECT_EQ(level->GetObjectValue("starLevelDef")->GetObjectValue("threeStarScore")->GetReal(), 4000.5);
    const CJsonNode* room = level->GetObjectValue("roomsParameters")->mElements[0];
    EXPECT_TRUE(room->GetObjectValue("isBeginRoom")->GetBool());
    EXPECT_EQ(room->GetObjectValue("boardMatrix")->mElements[1]->mElements.GetSize(), 5);
}

TEST(JsonFile, MissingEmptyAndCutFiles)
{
    const TestSupport::CTempFolder folder("json_file");
    Json::CJsonFile missing((folder.Path() + "no-such-file.json").c_str());
    EXPECT_EQ(missing.GetJson(), nullptr);

    Json::CJsonFile empty(folder.Write("empty.json", "").c_str());
    EXPECT_EQ(empty.GetJson(), nullptr);

    // The tree builder takes an object or array as the top node, so a lone number leaves no root.
    Json::CJsonFile scalar(folder.Write("scalar.json", "42").c_str());
    EXPECT_EQ(scalar.GetJson(), nullptr);

    // A file cut short gives the part read before the cut.
    Json::CJsonFile cut(folder.Write("cut.json", "{\"version\":1,\"lastUnlockedEpisode\":1").c_str());
    ASSERT_NE(cut.GetJson(), nullptr);
    EXPECT_EQ(cut.GetJson()->GetObjectValue("version")->GetInteger(), 1);
    // The input ends right after the digit 1, before anything shows that the number is complete,
    // so this member is not in the tree; the number of version was ended by its comma.
    EXPECT_EQ(cut.GetJson()->GetObjectValue("lastUnlockedEpisode"), nullptr);
}
