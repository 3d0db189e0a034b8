/*
 * Sends messages to the map entity and checks what its render component then makes of the scene:
 * visible stars and spheres, textures, number texts, watched animations and the message that ends
 * the new-level effect. Free helpers find scene objects by name and pass an empty pointer on when
 * a step finds nothing. One fixture loads the generated map, another writes a two-level map with
 * parts left out, and a third draws off screen and saves pictures. The fixtures build the
 * component in SetUp and attach the recorder after it, so counts cover only what happens from then
 * on.
 */
#include "MapScreen.h"

#include "Framework/Entity.h"
#include "core/CAABB3D.h"
#include "core/CSceneObject.h"
#include "datamodel/DataModelManager.h"
#include "entities/collaboration_lock/ICollaborationLockEntity.h"
#include "messagesdefinitions/VoyraMapMessages.h"
#include "scenes/voyramap/map/component/VoyraMapSceneComponentRender.h"
#include "testsupport/PngFile.h"
#include "utils/GameUtils.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace
{
using namespace MapTests;
using Engine::Common::StringId;
using Game::DataModel::EGameModeType;
using Render = VoyraMapSceneComponentRender;
namespace Map = Game::Messages::VoyraMap;

constexpr const char* kMap = "scenes/voyramap/voyramap_E18.xml";
constexpr const char* kLayout = "scenes/voyramap/voyramap_layout.xml";
// 17 x 1024 = 17408 units, the height the views and the picture bands are worked out from.
constexpr int kMapHeight = 17 * 1024;

// The format must take exactly one int. The longest names used here fit the buffer easily:
// "prop_level_l%d" with 330 gives 15 characters. Longer text would be cut off, not overrun.
std::string Format(const char* format, int value)
{
    char text[32];
    std::snprintf(text, sizeof(text), format, value);
    return text;
}

SharedPtr<IRenderObject> Object(const Render* render, const std::string& name)
{
    // The emptiness check comes first because indexing an empty list of renderables would be
    // undefined. Only the first renderable is searched.
    return render->GetRenderables().empty() ? SharedPtr<IRenderObject>()
                                            : render->GetRenderables()[0].GetRenderObject(StringId(name.c_str())).lock();
}
SharedPtr<IRenderObject> Child(const SharedPtr<IRenderObject>& parent, const char* name)
{
    // An empty parent gives an empty result, so lookups can be chained: for a level the map lacks,
    // LevelChild comes back empty too.
    return parent ? parent->GetChildObject(StringId(name)).lock() : SharedPtr<IRenderObject>();
}
SharedPtr<IRenderObject> LevelChild(const Render* render, int level, const char* name)
{
    return Child(Object(render, Format("prop_level_l%d", level)), name);
}
// The objects the component watches for the end of that animation.
std::vector<SharedPtr<IRenderObject>> Watched(const Render* render, const char* animation)
{
    // Keeps the order of the watch list, which lets a test compare the first entry with star1. A
    // target that is already gone appears as an empty pointer and still counts.
    std::vector<SharedPtr<IRenderObject>> out;
    for (const auto& watch : render->GetFinishWatches())
    {
        if (watch.message.animation == StringId(animation))
        {
            out.push_back(watch.target.lock());
        }
    }
    return out;
}

// The defaults are the plain case: stars appear without animation, the glow is not touched and the
// mode is score.
Map::DrawAssetsInLevel Draw(int level, int stars, bool animate = false, bool hideGlow = false,
                            EGameModeType mode = Game::DataModel::GAMEMODE_SCORE)
{
    Map::DrawAssetsInLevel message;
    message.level = level;
    message.stars = stars;
    message.animateNewStars = animate;
    message.hideGlow = hideGlow;
    message.gameMode = mode;
    return message;
}

TEST(MapRenderTables, GameModeIconsAndEpisodeColours)
{
    struct Case
    {
        int mode;
        const char* texture;
    };
    // Modes 0 to 3 have an icon of their own. The other values tried, 0xFFFFFF, 7 and -1, fall
    // back to the score icon.
    for (const Case& c : {Case{0, "tex/voyramap/tx_level_score.png"}, Case{1, "tex/voyramap/tx_level_collect.png"},
                          Case{2, "tex/voyramap/tx_level_rescue.png"}, Case{3, "tex/voyramap/tx_level_totem.png"},
                          Case{0xFFFFFF, "tex/voyramap/tx_level_score.png"}, Case{7, "tex/voyramap/tx_level_score.png"},
                          Case{-1, "tex/voyramap/tx_level_score.png"}})
    {
        EXPECT_STREQ(Render::GetButtonTextureName(static_cast<EGameModeType>(c.mode), false), c.texture) << c.mode;
        // The second argument makes no difference to the texture in any of these cases.
        EXPECT_STREQ(Render::GetButtonTextureName(static_cast<EGameModeType>(c.mode), true), c.texture) << c.mode;
    }
    const CColorf first = Render::GetEpisodeColour(1);
    EXPECT_FLOAT_EQ(first.r, 215.0f / 255.0f);
    EXPECT_FLOAT_EQ(first.g, 139.0f / 255.0f);
    EXPECT_FLOAT_EQ(first.b, 39.0f / 255.0f);
    EXPECT_FLOAT_EQ(first.a, 1.0f);
    // Episodes outside the table take the nearest end: 0 gets the colour of episode 1, while 20
    // and 400 get that of episode 19.
    EXPECT_EQ(Render::GetEpisodeColour(0), first);
    const CColorf last = Render::GetEpisodeColour(19);
    EXPECT_FLOAT_EQ(last.b, 194.0f / 255.0f);
    EXPECT_EQ(Render::GetEpisodeColour(20), last);
    EXPECT_EQ(Render::GetEpisodeColour(400), last);
    EXPECT_FLOAT_EQ(Render::GetEpisodeColour(3).r, 94.0f / 255.0f);
}

// The generated map with 330 levels.
class MapRenderTest : public MapScreen
{
protected:
    MapRenderTest() : MapScreen("voyramap_render") {}

    void SetUp() override
    {
        MapScreen::SetUp();
        // An assertion that fails in the base's SetUp does not stop this one, so the state is
        // checked before the map is made.
        if (HasFatalFailure() || IsSkipped())
        {
            return;
        }
        // Has to come before the component is made, because the component picks each level's icon
        // while it is being set up. MapFramesTest uses this to bring in the level headers.
        BeforeMap();
        render = MakeEntity<Render>(map, kMap, kLayout);
        ASSERT_NE(render, nullptr);
        own = std::make_unique<TestSupport::MessageRecorder>(map.GetMessageManager());
        own->Watch<Map::LevelGlowUpFinished>("GlowUpFinished");
    }
    void TearDown() override
    {
        // The recorder is attached to the map's message manager, so it goes before the base
        // class's TearDown.
        own.reset();
        MapScreen::TearDown();
    }
    virtual void BeforeMap() {}

    IEntity map;
    Render* render = nullptr;
    std::unique_ptr<TestSupport::MessageRecorder> own;
};

TEST_F(MapRenderTest, StartsWithEveryLevelNeutralNumberedAndTheEffectHidden)
{
    for (int level = 1; level <= 330; ++level)
    {
        const SharedPtr<IRenderObject> object = Object(render, Format("prop_level_l%d", level));
        const SharedPtr<IRenderObject> plate = Object(render, Format("level_number%d", level));
        ASSERT_NE(object, nullptr) << level;
        ASSERT_NE(plate, nullptr) << level;
        for (const char* star : Render::STARS_NAMES)
        {
            // ASSERT stops at the first wrong level, where EXPECT could report up to 330 levels
            // with the same fault.
            ASSERT_FALSE(Shown(Child(object, star))) << level << " " << star;
        }
        ASSERT_EQ(GameAssets::PrintedText(Child(plate, "number_level")), std::to_string(level));
    }
    // Without level headers every level's mode is unknown: the score icon.
    EXPECT_TRUE(Draws(LevelChild(render, 1, "level_sphere"), "tex/voyramap/tx_level_score.png"));
    EXPECT_FALSE(Shown(Object(render, "level_success")));
    // Hiding the effect must not be taken for its end, or the map would react to a level that was
    // never opened.
    EXPECT_EQ(own->Count<Map::LevelGlowUpFinished>(), 0);
}

TEST_F(MapRenderTest, TwoStarsShowAndAnimateTheFirstTwoOnly)
{
    // Star count 2 means star1 and star2, counted from one; star3 must neither show nor get a
    // watch.
    SendTo(map, Draw(7, 2, true, false, Game::DataModel::GAMEMODE_RESCUE));
    EXPECT_TRUE(Shown(LevelChild(render, 7, "star1")));
    EXPECT_TRUE(Shown(LevelChild(render, 7, "star2")));
    EXPECT_FALSE(Shown(LevelChild(render, 7, "star3")));
    const auto animated = Watched(render, "Appear");
    ASSERT_EQ(animated.size(), 2u);
    EXPECT_EQ(animated[0], LevelChild(render, 7, "star1"));
    EXPECT_EQ(animated[1], LevelChild(render, 7, "star2"));
    EXPECT_TRUE(Shown(LevelChild(render, 7, "level_sphere")));
    EXPECT_TRUE(Draws(LevelChild(render, 7, "level_sphere"), "tex/voyramap/tx_level_rescue.png"));
    // The glow is left as it was unless the message hides it.
    EXPECT_TRUE(Shown(LevelChild(render, 7, "level_glow")));
    // The same level is drawn again with a third star but without the animation flag, and this
    // time with the glow hidden.
    SendTo(map, Draw(7, 3, false, true));
    EXPECT_TRUE(Shown(LevelChild(render, 7, "star3")));
    EXPECT_FALSE(Shown(LevelChild(render, 7, "level_glow")));
    // The two watches are those of the first message, still waiting for their end; the third star
    // has added none.
    EXPECT_EQ(Watched(render, "Appear").size(), 2u) << "no new star animation without the flag";
    // The message sets the level's state and does not add to it: with zero stars, the three shown
    // before must disappear.
    SendTo(map, Draw(7, 0));
    for (const char* star : Render::STARS_NAMES)
    {
        EXPECT_FALSE(Shown(LevelChild(render, 7, star))) << star;
    }
}

TEST_F(MapRenderTest, HiddenLevelLosesStarsSphereAndGlowAndTakesTheModesIcon)
{
    // Shows the three stars first, so that the hide message has something to take away.
    SendTo(map, Draw(12, 3));
    Map::HideAssetsInLevel hide;
    hide.level = 12;
    hide.gameMode = static_cast<EGameModeType>(0xFFFFFF);
    SendTo(map, hide);
    for (const char* name : {"star1", "star2", "star3", "level_sphere", "level_glow"})
    {
        EXPECT_FALSE(Shown(LevelChild(render, 12, name))) << name;
    }
    // Hiding a sphere does not keep it from getting its texture, so the icon is already right when
    // the level is shown later.
    EXPECT_TRUE(Draws(LevelChild(render, 12, "level_sphere"), "tex/voyramap/tx_level_score.png"));
    // A level the map does not have is no fault.
    hide.level = 331;
    SendTo(map, hide);
    // Level 331 is one past the end and level 0 one before the start. There is no expectation
    // afterwards: the test passes if the component gets through both messages.
    SendTo(map, Draw(0, 3, true));
}

TEST_F(MapRenderTest, AnimatesAllThreeStarsOfALevelAboveZero)
{
    SendTo(map, Map::AnimateLevelStars{0});
    EXPECT_TRUE(Watched(render, "Appear").empty());
    // This message carries no star count. Level 5 has no star showing here, and still all three
    // get a watch.
    SendTo(map, Map::AnimateLevelStars{5});
    EXPECT_EQ(Watched(render, "Appear").size(), 3u);
}

TEST_F(MapRenderTest, NewLevelEffectPlaysAtTheButtonAndReportsItsEndOnce)
{
    Map::ParticlesToLevel particles;
    particles.level = 2;
    // The effect takes this position as it is, in the map's own coordinates, which is why it is
    // compared with the local position below.
    particles.position = Math::CVector2f(300.0f, 16000.0f);
    particles.gameMode = Game::DataModel::GAMEMODE_TOTEM;
    SendTo(map, particles);
    const SharedPtr<IRenderObject> success = Object(render, "level_success");
    ASSERT_TRUE(Shown(success));
    EXPECT_FLOAT_EQ(success->GetLocalPosition().x, 300.0f);
    EXPECT_FLOAT_EQ(success->GetLocalPosition().y, 16000.0f);
    // The message carries only x and y, so the depth does not come from it.
    EXPECT_FLOAT_EQ(success->GetLocalPosition().z, 44.0f);
    EXPECT_TRUE(Draws(Child(success, "bubble_level"), "tex/voyramap/tx_level_totem.png"));
    EXPECT_EQ(own->Count<Map::LevelGlowUpFinished>(), 0);
    // Other animations end meanwhile, one of them on the effect's own object: nothing is told.
    SendTo(map, Map::AnimateLevelStars{2});
    // Ticks until the end is reported, giving up at 120 frames; the check below then tells a real
    // end from giving up.
    const int frames = TicksUntil([&] { return own->Count<Map::LevelGlowUpFinished>() > 0; }, 120);
    EXPECT_LT(frames, 120);
    // Another 60 frames give a second report the time to show up, so the count of one means
    // exactly once.
    Ticks(60);
    EXPECT_EQ(own->Count<Map::LevelGlowUpFinished>(), 1);
    EXPECT_FALSE(Shown(success));
}

// Counts the node itself and all its descendants, and gives 0 for null. A root with two leaves
// gives 1 + 1 + 1 = 3.
int CountNodes(const CSceneObject* node)
{
    int count = node != nullptr ? 1 : 0;
    if (node != nullptr)
    {
        for (const CSceneObject* child : node->GetChildren())
        {
            count += CountNodes(child);
        }
    }
    return count;
}

TEST_F(MapRenderTest, BothMapsLoadWithTheirObjectsAndTheGatesCloseTheLockedEpisodes)
{
    struct MapFile
    {
        const char* file;
        int levels;
        int objects;
    };
    // The object counts include the container itself. They are exact, so adding or removing any
    // scene object in a map means changing the number here.
    for (const MapFile& m : {MapFile{kMap, 330, 4260}, MapFile{"scenes/voyramap/voyramap.xml", 350, 4517}})
    {
        // The level count has to match the map file before the component is built and before
        // GameUtils is asked about episodes below.
        episodes.mLevels = m.levels;
        const auto start = std::chrono::steady_clock::now();
        IEntity entity;
        const Render* loaded = MakeEntity<Render>(entity, m.file, kLayout);
        // The time is only printed, never checked, so a slow machine does not fail the test.
        const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        ASSERT_NE(loaded, nullptr);
        const SharedPtr<IRenderObject> container = Object(loaded, "mapcontainer_layout");
        ASSERT_NE(container, nullptr) << m.file;
        EXPECT_EQ(CountNodes(GameAssets::SceneNode(container)), m.objects) << m.file;
        std::printf("[ note     ] %s: %d objects, loaded and set up in %.2f s\n", m.file,
                    CountNodes(GameAssets::SceneNode(container)), seconds);
        // The map container spans the scroller's reference size, 1024 by (episodes - 1) x 1024.
        const CAABB3D bounds = container->GetWorldBoundsRecursive();
        // With 18 episodes the expected height is 17 x 1024 = 17408.
        const int episodeCount = GameUtils::GetEpisodeFromLevel(m.levels);
        EXPECT_NEAR(bounds.max.x - bounds.min.x, 1024.0f, 1.0f) << m.file;
        EXPECT_NEAR(bounds.max.y - bounds.min.y, (episodeCount - 1) * 1024.0f, 3.0f) << m.file;
        // Lock k stands on the road after the last level of episode k + 2 and before the next one;
        // scene y runs downwards, so the road climbs towards smaller y.
        const int locks = episodeCount - 3;
        // The first two episodes and the last have no gate behind them. With 18 episodes that
        // leaves 15 locks, from lock_episode_3 to lock_episode_17, and the name checked after the
        // loop is lock_episode_18.
        for (int k = 1; k <= locks; ++k)
        {
            const int last = GameUtils::GetLastLevelFromEpisode(k + 2);
            const SharedPtr<IRenderObject> gate = Object(loaded, Format("lock_episode_%d", k + 2));
            // A missing gate stops the test here, because the next line uses the pointer.
            ASSERT_NE(gate, nullptr) << m.file << " lock " << k;
            const float y = gate->GetPosition().y;
            EXPECT_LT(y, Object(loaded, Format("prop_level_l%d", last))->GetPosition().y) << m.file << " lock " << k;
            EXPECT_GT(y, Object(loaded, Format("prop_level_l%d", last + 1))->GetPosition().y) << m.file << " lock " << k;
        }
        EXPECT_EQ(Object(loaded, Format("lock_episode_%d", locks + 3)), nullptr) << "no gate after the last episode";
        EXPECT_EQ(Object(loaded, "lock_episode_2"), nullptr);
        // The first map is destroyed and a tick run before the second is loaded, so the two never
        // stand in the application together.
        entity.Destroy();
        Tick();
    }
}

// A hand-made map without the parts the component may miss: level 1 has no number plate, level 2
// no third star, and there is no "level_success".
class MapFixtureTest : public MapScreen
{
protected:
    MapFixtureTest() : MapScreen("voyramap_fixture", 2) {}

    void MakeBundle() override
    {
        // The base class makes its own bundle first; the hand-made map is added to the same
        // folder.
        MapScreen::MakeBundle();
        std::filesystem::create_directories(folder.Path() + "map_fixture");
        // The stream closes when this method returns, which puts the whole text on disk for SetUp
        // to load.
        std::ofstream out(folder.Path() + "map_fixture/map.xml");
        // The animation must be called "Appear", because Watched filters on that name.
        const char* star = "<Animation animationData=\"voyramap_star_appear\" name=\"Appear\" loopCount=\"0\"/>"
                           "<Sprite vertexColors=\"true\" filename=\"tex/voyramap/map_star.png\"><Pivot anchor=\"center\"/>"
                           "<Size width=\"30\" height=\"30\"/></Sprite>";
        const char* sphere = "<Sprite vertexColors=\"true\" filename=\"tex/voyramap/tx_level_score.png\"><Pivot "
                             "anchor=\"center\"/><Size width=\"80\" height=\"80\"/></Sprite>";
        // The number text starts as "x", so reading "2" in a test proves that the component wrote
        // it.
        out << "<Scene><SceneObjects><SceneObject name=\"root\"><Translation x=\"0\" y=\"0\" z=\"0\"/>"
            << "<SceneObject name=\"prop_level_l1\"><Translation x=\"200\" y=\"300\" z=\"1\"/>"
            << "<SceneObject name=\"level_sphere\">" << sphere << "</SceneObject>"
            << "<SceneObject name=\"star1\">" << star << "</SceneObject>"
            << "<SceneObject name=\"star2\">" << star << "</SceneObject>"
            << "<SceneObject name=\"star3\">" << star << "</SceneObject></SceneObject>"
            << "<SceneObject name=\"prop_level_l2\"><Translation x=\"500\" y=\"300\" z=\"1\"/>"
            << "<SceneObject name=\"level_sphere\">" << sphere << "</SceneObject>"
            << "<SceneObject name=\"star1\">" << star << "</SceneObject>"
            << "<SceneObject name=\"star2\">" << star << "</SceneObject></SceneObject>"
            << "<SceneObject name=\"level_number2\"><Translation x=\"500\" y=\"350\" z=\"1\"/>"
            << "<SceneObject name=\"number_level\"><Text style=\"Outlined\"><TextString>x</TextString></Text>"
            << "</SceneObject></SceneObject>"
            << "</SceneObject></SceneObjects></Scene>\n";
    }
    void SetUp() override
    {
        MapScreen::SetUp();
        if (HasFatalFailure() || IsSkipped())
        {
            return;
        }
        render = MakeEntity<Render>(map, "map_fixture/map.xml", nullptr);
        ASSERT_NE(render, nullptr);
        // Makes sure the hand-made map was really loaded; otherwise the tests about absent parts
        // could pass on an empty scene.
        ASSERT_NE(Object(render, "prop_level_l1"), nullptr);
        own = std::make_unique<TestSupport::MessageRecorder>(map.GetMessageManager());
        own->Watch<Map::LevelGlowUpFinished>("GlowUpFinished");
    }
    void TearDown() override
    {
        own.reset();
        MapScreen::TearDown();
    }

    IEntity map;
    Render* render = nullptr;
    std::unique_ptr<TestSupport::MessageRecorder> own;
};

TEST_F(MapFixtureTest, LevelWithoutNumberPlateIsLeftUntouched)
{
    // Not hidden at the start, and no message changes it.
    EXPECT_TRUE(Shown(LevelChild(render, 1, "star1")));
    // Zero stars would hide all three, and the hide message would take the sphere as well. That
    // everything still shows afterwards means the component passes over the whole level, not just
    // its missing plate.
    SendTo(map, Draw(1, 0));
    Map::HideAssetsInLevel hide;
    hide.level = 1;
    SendTo(map, hide);
    SendTo(map, Map::AnimateLevelStars{1});
    for (const char* name : {"star1", "star2", "star3", "level_sphere"})
    {
        EXPECT_TRUE(Shown(LevelChild(render, 1, name))) << name;
    }
}

TEST_F(MapFixtureTest, LevelWithoutThirdStarStillGetsTheOtherTwo)
{
    // Stars start visible in the file, so finding them hidden shows that a level without star3 is
    // still set up.
    EXPECT_FALSE(Shown(LevelChild(render, 2, "star1")));
    EXPECT_FALSE(Shown(LevelChild(render, 2, "star2")));
    EXPECT_EQ(GameAssets::PrintedText(Child(Object(render, "level_number2"), "number_level")), "2");
    // Three stars are asked for and two exist: both are shown and animated, which gives two
    // watches.
    SendTo(map, Draw(2, 3, true));
    EXPECT_TRUE(Shown(LevelChild(render, 2, "star1")));
    EXPECT_TRUE(Shown(LevelChild(render, 2, "star2")));
    EXPECT_EQ(Watched(render, "Appear").size(), 2u);
}

TEST_F(MapFixtureTest, EffectMissingFromTheSceneLetsTheMapGoOnAtOnce)
{
    Map::ParticlesToLevel particles;
    particles.level = 2;
    // Without "level_success" there is no animation whose end could be waited for, so the end is
    // reported straight away. Whoever waits for that message would otherwise wait for ever.
    SendTo(map, particles);
    EXPECT_EQ(own->Count<Map::LevelGlowUpFinished>(), 1);
    // The map entity itself is the sender, not some part of the scene.
    EXPECT_EQ(own->Senders<Map::LevelGlowUpFinished>().front(), map.GetId());
}

// Pictures of the generated map, for a person to look at.
class MapFramesTest : public MapRenderTest
{
protected:
    // An off-screen target may still not be available, so the test checks for that before it
    // draws.
    bool DrawsOffScreen() const override { return true; }

    // The game's level headers, so that every level shows its own game mode.
    void BeforeMap() override
    {
        model = std::make_unique<Game::DataModel::DataModelManager>();
        CString text;
        model->ReadTextFile("level-data/levelHeaders.json", text);
        ASSERT_TRUE(model->LoadAllLevelHeaders(text.GetText()));
        // The slot takes a raw pointer; the fixture keeps ownership of the model.
        ASSERT_TRUE(Engine::Common::Singleton<Game::DataModel::DataModelManager*>::Inject(model.get()));
    }
    void TearDown() override
    {
        // The map goes first, then the slot is emptied, and the model is freed last, so nothing is
        // left pointing at a dead model.
        MapRenderTest::TearDown();
        Engine::Common::Internal::SingletonHolder<Game::DataModel::DataModelManager*>::ms_instance = nullptr;
        model.reset();
    }

    // Levels 1 to won - 1 won with the stars of the list in turn, level won open, the rest not
    // reachable yet.
    void SetProgress(int open, const std::vector<int>& stars)
    {
        for (int level = 1; level <= 330; ++level)
        {
            // Headers count from zero: level 1 reads header 0.
            const EGameModeType mode = model->GetLevelHeader(level - 1).mGameMode.mType;
            if (level < open)
            {
                // The list is used in turn: with {1, 2, 3}, level 4 takes entry (4 - 1) % 3 = 0
                // and gets one star. The list must not be empty as soon as a level is won, since
                // its size is the divisor.
                map.GetMessageManager().EmitMessage(0,
                                                    Draw(level, stars[(level - 1) % stars.size()], false, true, mode));
            }
            else if (level == open)
            {
                // The open level has its sphere but no stars, and its message does not touch the
                // glow.
                map.GetMessageManager().EmitMessage(0, Draw(level, 0, false, false, mode));
            }
            else
            {
                Map::HideAssetsInLevel hide;
                hide.level = level;
                hide.gameMode = mode;
                map.GetMessageManager().EmitMessage(0, hide);
            }
        }
        Ticks(2);
    }
    // Puts map height top at the upper edge of the frame: View(1024) moves the map to y = -1024. A
    // smaller scale leaves kWidth x (1 - scale) free, and half of that goes to each side.
    void View(float top, float scale = 1.0f)
    {
        map.SetScale(Math::CVector3f(scale, scale, 1.0f));
        map.SetPosition(Math::CVector3f((kWidth - kWidth * scale) / 2.0f, -top * scale, 0.0f));
        Ticks(3);
    }
    void ShowMarkerAt(int level)
    {
        const SharedPtr<IRenderObject> marker = Object(render, "you_are_here");
        const SharedPtr<IRenderObject> object = Object(render, Format("prop_level_l%d", level));
        ASSERT_NE(marker, nullptr);
        ASSERT_NE(object, nullptr);
        // Taking off the map's position gives a place inside the map that does not depend on the
        // view set last. The scale is not divided out, so call this with the map at scale 1.
        const Math::CVector3f at = object->GetPosition() - map.GetPosition();
        // Only x and y move; the marker keeps its own depth.
        marker->SetLocalPosition(Math::CVector3f(at.x, at.y, marker->GetLocalPosition().z));
        marker->SetVisible(true);
        render->PlayAnimationForChildren(StringId("OnPlayStarsAnimation"), Engine::Common::WeakPtr<IRenderObject>(marker),
                                         StringId::Empty, 0.0f);
    }
    std::unique_ptr<Game::DataModel::DataModelManager> model;

    // Whether a square of the frame around (x, y) holds more than one colour.
    bool Busy(int x, int y) const
    {
        // Pixels lie row by row with four bytes each, hence (y * kWidth + x) * 4. The bounds are
        // not checked: the point must be at least 6 pixels inside the frame.
        const unsigned char* first = &pixels[(y * kWidth + x) * 4];
        for (int dy = -6; dy <= 6; ++dy)
        {
            for (int dx = -6; dx <= 6; ++dx)
            {
                const unsigned char* p = &pixels[((y + dy) * kWidth + x + dx) * 4];
                // Compares 13 x 13 pixels with the one in the middle. The fourth byte is left out,
                // so a difference in alpha alone does not count.
                if (p[0] != first[0] || p[1] != first[1] || p[2] != first[2])
                {
                    return true;
                }
            }
        }
        return false;
    }
};

TEST_F(MapFramesTest, SavesTheWholeMapAndThreeViewsAtZoomOne)
{
    if (target == nullptr)
    {
        GTEST_SKIP() << "no off-screen target";
    }
    for (int level : {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15})
    {
        const EGameModeType mode = model->GetLevelHeader(level - 1).mGameMode.mType;
        // No message has been sent yet, so these icons come from the level headers alone.
        ASSERT_TRUE(Draws(LevelChild(render, level, "level_sphere"), Render::GetButtonTextureName(mode, false)))
            << level;
    }
    // The whole map, scaled to the frame's height.
    SetProgress(1, {0});
    View(0.0f, static_cast<float>(kHeight) / kMapHeight);
    SaveFrame("voyramap_whole_map.png");
    // The same, as a tall picture at a quarter of the size, band by band.
    View(0.0f);
    {
        const int quarterWidth = kWidth / 4;
        // Rounds up, so a last part shorter than the frame gets a band too. A frame 1000 rows high
        // would need (17408 + 999) / 1000 = 18 bands.
        const int bands = (kMapHeight + kHeight - 1) / kHeight;
        std::vector<unsigned char> tall;
        for (int band = 0; band < bands; ++band)
        {
            View(static_cast<float>(band * kHeight));
            const std::vector<unsigned char> frame = target->Pixels();
            // The last band reaches past the end of the map, and the rows below it are dropped.
            // With frames of 1000 rows, band 17 has 408 left, which makes 102 in the small
            // picture.
            const int rows = std::min(kHeight, kMapHeight - band * kHeight) / 4;
            for (int y = 0; y < rows; ++y)
            {
                for (int x = 0; x < quarterWidth; ++x)
                {
                    // Takes one pixel out of every 4 x 4 block without averaging, so thin lines
                    // may drop out of the tall picture.
                    const unsigned char* p = &frame[((y * 4) * kWidth + x * 4) * 4];
                    tall.insert(tall.end(), p, p + 4);
                }
            }
        }
        const std::string path = std::string(ZV_FRAMES_DIR) + "/voyramap_whole_map_tall.png";
        // The height follows from the data: the number of bytes divided by four per pixel and by
        // the width.
        EXPECT_TRUE(WritePngFile(path, quarterWidth, static_cast<int>(tall.size() / 4 / quarterWidth), tall));
    }

    // The first episode with level 1 open and the rest not reachable yet.
    ShowMarkerAt(1);
    // The road climbs towards smaller y, so the first episode lies at the lower end of the map.
    View(static_cast<float>(kMapHeight - kHeight));
    Ticks(40);
    SaveFrame("voyramap_first_episode.png");
    const SharedPtr<IRenderObject> first = Object(render, "prop_level_l1");
    const Math::CVector3f one = first->GetPosition();
    // Busy reads 6 pixels to each side without checking, so the point has to be clear of the
    // frame's top and bottom edges before it is called.
    ASSERT_GE(one.y, 8.0f);
    ASSERT_LT(one.y, kHeight - 8.0f);
    EXPECT_TRUE(Busy(static_cast<int>(one.x), static_cast<int>(one.y))) << "level 1 draws";

    // The map HUD over it.
    {
        PlaceViewports({Game::ViewPorts::kVoyraMapViewPort, Game::ViewPorts::kHUDViewPort});
        IEntity hud = IEntity::Create(0, IEntity());
        ASSERT_TRUE(hud.IsAlive());
        entities.push_back(hud);
        Engine::Framework::IComponentRender look = Engine::Framework::IComponentRender::CreateFromXmlFile(
            0, "scenes/HUD_voyramap.xml", Game::ViewPorts::kHUDViewPort, "scenes/HUD_voyramap_layout.xml");
        ASSERT_TRUE(look.IsAlive());
        Engine::Framework::IComponent component = look;
        hud.AddComponent(component);
        Ticks(20);
        SaveFrame("voyramap_first_episode_hud.png");
        // The HUD is removed again so that the pictures after this one show the map alone.
        hud.Destroy();
        Tick();
    }

    // A stretch of won levels with one, two and three stars, level 15 open.
    SetProgress(15, {1, 2, 3});
    // Levels 1 to 14 are won here with one, two and three stars in turn, so level 14 takes entry
    // 13 % 3 = 1 and has two stars.
    ShowMarkerAt(15);
    View(static_cast<float>(kMapHeight - kHeight));
    Ticks(40);
    SaveFrame("voyramap_won_levels.png");

    // The first lock in its locked look, with question photos, the player at level 40.
    SetProgress(40, {3, 2, 3, 1});
    ShowMarkerAt(40);
    const SharedPtr<IRenderObject> anchor = Object(render, "lock_episode_3");
    ASSERT_NE(anchor, nullptr);
    Engine::Common::GenericParameters parameters;
    // Lock k stands at lock_episode_(k + 2), so lock 1 belongs to the anchor found above.
    parameters.push_back(Engine::Common::MakeGenericParameter<int>(1));
    IEntity lock = ICollaborationLockEntity::Create(0, map, parameters);
    ASSERT_TRUE(lock.IsAlive());
    Ticks(1);
    // The anchor's place within the map; the map still stands where the previous view moved it, so
    // its position is taken off.
    const float anchorY = anchor->GetPosition().y - map.GetPosition().y;
    // Puts the gate 55 percent of the way down the frame, a little below the middle.
    View(anchorY - kHeight * 0.55f);
    // The lock is a child of the map, so it gets a position relative to it. Anchor and map have
    // moved together in View, and their difference is unchanged.
    lock.SetPosition(anchor->GetPosition() - map.GetPosition());
    lock.GetMessageManager().EmitMessage(0, Game::Messages::CollaborationLockMessages::ShowLocked{});
    Ticks(40);
    SaveFrame("voyramap_lock_locked.png");
    // Read again after View, because this time the place in the frame is wanted, not the one in
    // the map.
    const Math::CVector3f gate = anchor->GetPosition();
    // Looks 60 pixels above the anchor, since y runs downwards.
    EXPECT_TRUE(Busy(static_cast<int>(gate.x), static_cast<int>(gate.y) - 60)) << "the lock draws";
    // The map is the lock's parent, so the lock is destroyed through it while the map still
    // exists.
    map.DestroyChild(lock);
    Tick();
}
} // namespace
