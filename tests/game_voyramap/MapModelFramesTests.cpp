// Pictures of the map as its model sets it up, with the real render over the generated map: just
// after the first win and with the avatar waiting at the first lock.
#include "MapModelScreen.h"

#include "datamodel/DataModelManager.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace
{
using namespace MapModelTests;
using Math::CVector3f;

class MapModelFramesTest : public MapModelScreen
{
protected:
    MapModelFramesTest() : MapModelScreen("voyramap_model_frames") {}

    bool DrawsOffScreen() const override { return true; }
    bool LoadAtOnce() const override { return false; }
    void BeforeMap() override
    {
        model = std::make_unique<Game::DataModel::DataModelManager>();
        CString text;
        model->ReadTextFile("level-data/levelHeaders.json", text);
        ASSERT_TRUE(model->LoadAllLevelHeaders(text.GetText()));
        ASSERT_TRUE(Engine::Common::Singleton<Game::DataModel::DataModelManager*>::Inject(model.get()));
    }
    void TearDown() override
    {
        MapModelScreen::TearDown();
        Engine::Common::Internal::SingletonHolder<Game::DataModel::DataModelManager*>::ms_instance = nullptr;
        model.reset();
    }
    // The map as the backend refresh leaves it once the map scene has appeared (which shows the
    // map entity with everything the model made under it).
    void Refresh()
    {
        Load();
        map.SetVisible(true);
        VoyraMapUtils::UpdateWithSocialNetworkInfo(*data);
        VoyraMapUtils::UpdateTeleportPending(*data);
        Ticks(2);
    }
    // The view with the point at the frame's middle height.
    void Around(const CVector3f& point)
    {
        constexpr float kMapHeight = 17.0f * 1024.0f;
        const float top = std::min(std::max(point.y - kHeight * 0.5f, 0.0f), kMapHeight - kHeight);
        map.SetPosition(CVector3f(0.0f, -top, 0.0f));
        Ticks(60);
    }
    std::unique_ptr<Game::DataModel::DataModelManager> model;
};

TEST_F(MapModelFramesTest, AfterTheFirstWinAndWaitingAtTheFirstLock)
{
    if (target == nullptr)
    {
        GTEST_SKIP() << "no off-screen target";
    }
    facade.progression.current = 2;
    facade.progression.SetStars(1, 3);
    Refresh();
    VoyraMapUtils::UpdateCurrentLevel(*data, 1);
    EXPECT_EQ(data->mCurrentLevel, 2);
    EXPECT_TRUE(data->GetButton(2).IsEnabled());
    EXPECT_FALSE(data->GetButton(3).IsEnabled());
    const CVector3f one = Find("prop_level_l1")->GetPosition();
    Around(one);
    const auto star = Find("prop_level_l1")->GetChildObject(Engine::Common::StringId("star3")).lock();
    ASSERT_NE(star, nullptr);
    EXPECT_TRUE(star->IsVisible());
    const CVector3f avatar = data->mPlayerAvatar.GetWorldPosition();
    const auto sphere = Find("prop_level_l2")->GetChildObject(Engine::Common::StringId("level_sphere")).lock();
    EXPECT_NEAR(avatar.x, sphere->GetPosition().x - data->mAvatarSideOffset, 0.5f);
    EXPECT_NEAR(avatar.y, sphere->GetPosition().y, 0.5f);
    SaveFrame("voyramap_model_first_win.png");

    // Levels 1 to 40 won, the first lock closed ahead: the avatar waits beside it.
    for (int level = 1; level <= 40; ++level)
    {
        facade.progression.SetStars(level, 1 + level % 3);
    }
    facade.progression.current = 40;
    facade.collaboration.current = 1;
    map.SetPosition(CVector3f(0.0f, 0.0f, 0.0f));
    data.reset();
    for (IEntity& child : map.GetChildren())
    {
        map.DestroyChild(child);
    }
    Tick();
    Refresh();
    EXPECT_TRUE(data->mAtLock);
    EXPECT_FALSE(Find("you_are_here")->IsVisible());
    EXPECT_FALSE(data->GetButton(41).IsEnabled());
    const CVector3f gate = Find("lock_episode_3")->GetPosition();
    Around(gate);
    const CVector3f waiting = data->mPlayerAvatar.GetWorldPosition();
    EXPECT_LT(waiting.x, Find("lock_episode_3")->GetPosition().x);
    EXPECT_NEAR(waiting.y, Find("lock_episode_3")->GetPosition().y, 0.5f);
    SaveFrame("voyramap_model_waiting_at_lock.png");
}
} // namespace
