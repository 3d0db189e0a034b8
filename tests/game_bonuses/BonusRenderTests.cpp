// The layout rules of a bonus overlay: the score text's size, its place on the screen and the
// depth text.

#include "Common/Singleton.h"
#include "core/CFileData.h"
#include "datamodel/DataModelManager.h"
#include "entities/bonus/component/BonusComponentRender.h"

#include <gtest/gtest.h>

#include <string>

namespace
{
TEST(BonusLayout, TheScoreTextGrowsWithTheScoreBetweenItsLimits)
{
    const BonusComponentRender::FontScaling defaults;
    const int scores[] = {-5, 0, 100, 5050, 10000, 2000000};
    const float scales[] = {1.0f, 1.0f, 1.0f, 2.0f, 3.0f, 3.0f};
    for (int i = 0; i < 6; ++i)
    {
        EXPECT_FLOAT_EQ(BonusComponentRender::FontScale(scores[i], defaults), scales[i]) << scores[i];
    }
    // Equal scores never divide by zero: the largest scale.
    BonusComponentRender::FontScaling flat;
    flat.scoreMin = 500;
    flat.scoreMax = 500;
    EXPECT_FLOAT_EQ(BonusComponentRender::FontScale(10, flat), 3.0f);
    EXPECT_FLOAT_EQ(BonusComponentRender::FontScale(900, flat), 3.0f);
}

TEST(BonusLayout, TheScoreTextStaysOnTheScreen)
{
    const float w = 1024.0f;
    const float h = 768.0f;
    const BonusComponentRender::Rect rect{-40.0f, -10.0f, 40.0f, 10.0f}; // half width 40, half height 10
    EXPECT_FLOAT_EQ(BonusComponentRender::InBounds(Math::CVector3f(10.0f, 300.0f, 5.0f), rect, 1.0f, 1.0f, w, h).x,
                    40.0f);
    EXPECT_FLOAT_EQ(BonusComponentRender::InBounds(Math::CVector3f(w - 5.0f, 300.0f, 5.0f), rect, 1.0f, 1.0f, w, h).x,
                    w - 40.0f);
    const Math::CVector3f inside = BonusComponentRender::InBounds(Math::CVector3f(500.0f, 300.0f, 5.0f), rect, 1.0f,
                                                                  1.0f, w, h);
    EXPECT_EQ(inside, Math::CVector3f(500.0f, 300.0f, 5.0f));
    // The half height uses the x scale too; the top edge also takes the rectangle's offset times k.
    const BonusComponentRender::Rect low{-40.0f, 0.0f, 40.0f, 20.0f};
    EXPECT_FLOAT_EQ(BonusComponentRender::InBounds(Math::CVector3f(500.0f, 5.0f, 5.0f), low, 2.0f, 0.5f, w, h).y,
                    20.0f - 0.5f * 20.0f);
    EXPECT_FLOAT_EQ(BonusComponentRender::InBounds(Math::CVector3f(500.0f, h, 5.0f), low, 2.0f, 0.5f, w, h).y,
                    h - 20.0f);
}

TEST(BonusLayout, TheDepthTextNamesTheRoomOfTheRooms)
{
    EXPECT_EQ(BonusComponentRender::DepthText("Depth", 2, 4), "Depth 2/4");
    // The rooms' count is one more than the deepest room row: a level of rows 0 and 3 has four.
    EXPECT_EQ(BonusComponentRender::CurrentLevelDepthCount(), 0);
    CFileData file;
    ASSERT_TRUE(file.LoadFile(ZV_SOURCE_ROOT "/tests/game_board_view/data/walled-room.json", false, false));
    std::string text(reinterpret_cast<const char*>(file.GetData()), file.GetSize());
    const std::size_t second = text.find("\"row\": 1,");
    ASSERT_NE(second, std::string::npos);
    text.replace(second, 9, "\"row\": 3,");
    auto* model = new Game::DataModel::DataModelManager();
    Engine::Common::Singleton<Game::DataModel::DataModelManager*>::Inject(model);
    ASSERT_TRUE(model->LoadFromJSONString(text.c_str(), "walled-room.json"));
    EXPECT_EQ(BonusComponentRender::CurrentLevelDepthCount(), 4);
    EXPECT_EQ(BonusComponentRender::DepthText("Depth", 2, BonusComponentRender::CurrentLevelDepthCount()),
              "Depth 2/4");
    Engine::Common::Singleton<Game::DataModel::DataModelManager*>::DestroySingleton();
}
} // namespace
