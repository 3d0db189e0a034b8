// The bonus mode: its timing and final score on the logic alone, a firework's launch from the
// curtain, and one whole run with the real scene director over the game's resources: fireworks cast
// under the popup, the bonus music, the end that reports the score and opens the won banner once.
#include "PopupFixture.h"

#include "Audio/IAudioSystem.h"
#include "datamodel/GameTypes.h"
#include "entities/scenery/SceneryEntities.h"
#include "factories/EntitiesFactory.h"
#include "messagesdefinitions/VoyraMapMessages.h"
#include "scenes/popups/bonus_mode/component/BonusModeSceneComponentLogic.h"
#include "scenes/popups/bonus_mode/component/BonusModeSceneComponentRender.h"

using namespace PopupTest;
using Logic = BonusModeSceneComponentLogic;

namespace
{
using Engine::Common::MakeGenericParameter;
namespace VM = Game::Messages::VoyraMap;

GenericParameters Bonus(unsigned int moves, unsigned int score, int level = 21)
{
    GenericParameters parameters;
    parameters.push_back(MakeGenericParameter<Game::DataModel::EGameModeType>(Game::DataModel::GAMEMODE_COLLECT));
    parameters.push_back(MakeGenericParameter<int>(level));
    parameters.push_back(MakeGenericParameter<unsigned int>(6u));
    parameters.push_back(MakeGenericParameter<unsigned int>(moves));
    parameters.push_back(MakeGenericParameter<unsigned int>(score));
    return parameters;
}

// The logic's frame step, reachable from the tests.
class CProbe : public Logic
{
public:
    using Logic::Logic;
    using Logic::OnUpdate;
};

class BonusMode : public PopupFixture
{
protected:
    // A logic alone, as the engine holds it (components live on the heap behind their handles).
    CProbe& Probe(const GenericParameters& parameters)
    {
        auto* probe = new CProbe(0, parameters);
        probes.push_back(Engine::Framework::IComponentLogic::Create(std::unique_ptr<Engine::Framework::ComponentLogic>(probe)));
        return *probe;
    }
    std::vector<Engine::Framework::IComponentLogic> probes;

    void SetUp() override
    {
        PopupFixture::SetUp();
        if (!app)
        {
            return;
        }
        PlaceViewports({Game::ViewPorts::kGameViewPort, Game::ViewPorts::kPopupViewPort});
        factory = new EntitiesFactory();
        Engine::Common::Singleton<EntitiesFactory*>::Inject(factory);
        Scenery::RegisterEntities(*factory);
        app->Watch<VM::EndOfVoyraLevel>("EndOfVoyraLevel");
    }
    void TearDown() override
    {
        probes.clear();
        PopupFixture::TearDown();
        Engine::Common::Singleton<EntitiesFactory*>::DestroySingleton();
    }
    EntitiesFactory* factory = nullptr;
};
} // namespace

TEST_F(BonusMode, FireworksAtEvenIntervalsAndTheFinalScoreCountsEveryMove)
{
    CProbe& one = Probe(Bonus(1, 500));
    EXPECT_FLOAT_EQ(one.GetInterval(), 4.0f);
    EXPECT_EQ(one.GetFinalScore(), 2500);
    one.OnUpdate(3.9f);
    EXPECT_EQ(one.GetCast(), 0);
    one.OnUpdate(0.2f);
    EXPECT_EQ(one.GetCast(), 1);
    EXPECT_EQ(one.GetMovesLeft(), 0u);

    CProbe& eight = Probe(Bonus(8, 0));
    EXPECT_FLOAT_EQ(eight.GetInterval(), 0.5f);
    // A long frame casts several at once and keeps the rest.
    eight.OnUpdate(1.2f);
    EXPECT_EQ(eight.GetCast(), 2);
    EXPECT_NEAR(eight.GetAccumulator(), 0.2f, 1e-5f);
    eight.OnUpdate(10.0f);
    EXPECT_EQ(eight.GetCast(), 8) << "never more than the moves left";

    CProbe& three = Probe(Bonus(3, 15000, 44));
    EXPECT_EQ(three.GetFinalScore(), 21000);
    EXPECT_EQ(three.GetLevel(), 44);
    EXPECT_EQ(three.GetBannerParameters().size(), 3u);
}

TEST(BonusModeFirework, LaunchedFromTheCurtainsBottomEdgeLeaningAwayFromTheMiddle)
{
    const Logic::STuning tuning;
    // Left of the middle (r1 0.2) a rightward draw is turned to the left.
    const auto left = Logic::Firework(tuning, 1024.0f, 768.0f, {0.2f, 0.9f, 0.5f, 0.5f});
    EXPECT_FLOAT_EQ(left.startPosition.x, 358.4f);
    EXPECT_FLOAT_EQ(left.startPosition.y, 768.0f);
    EXPECT_LE(left.direction.x, 0.0f);
    EXPECT_FLOAT_EQ(left.direction.y, -1.7f);
    EXPECT_FLOAT_EQ(left.speed, 768.0f * (0.9f + 0.3f * 0.5f));
    EXPECT_FLOAT_EQ(left.dampening, 768.0f * -0.5f);
    EXPECT_FLOAT_EQ(left.scale, 1.5f);
    EXPECT_FLOAT_EQ(left.flightTime, 0.5f);
    // Right of it a leftward draw is turned right; a curtain taller than wide rises steeper.
    const auto right = Logic::Firework(tuning, 768.0f, 1024.0f, {0.8f, 0.1f, 0.0f, 0.0f});
    EXPECT_GE(right.direction.x, 0.0f);
    EXPECT_FLOAT_EQ(right.direction.y, -2.1f);
}

TEST_F(BonusMode, ARunCastsItsFireworksPlaysTheMusicAndEndsOnceWithTheWonBanner)
{
    const GenericParameters parameters = Bonus(3, 15000, 44);
    Logic* bonus = Open<Logic>(SCENE_LAUNCH_BONUS_MODE, parameters);
    ASSERT_NE(bonus, nullptr);
    auto* render = GameAssets::FindComponent<BonusModeSceneComponentRender>(bonus->GetOwnerEntity());
    ASSERT_NE(render, nullptr);
    ASSERT_TRUE(render->GetCurtain());
    const CAABB3D bounds = render->GetCurtain()->GetWorldBounds();
    EXPECT_FLOAT_EQ(bounds.max.x - bounds.min.x, static_cast<float>(kWidth)) << "the curtain covers the view";
    EXPECT_FLOAT_EQ(bounds.max.y - bounds.min.y, static_cast<float>(kHeight));
    Tick();
    Engine::Audio::IAudioSystem audio = Engine::Audio::IAudioSystem::Get();
    ASSERT_TRUE(audio.IsAlive());
    EXPECT_EQ(audio.GetImplementation()->GetCurrentMusic(), Engine::Common::StringId("ModeBonusMusic"));
    RunSeconds(1.45f);
    EXPECT_EQ(bonus->GetCast(), 1);
    EXPECT_EQ(bonus->GetOwnerEntity().GetChildren().size(), 1u) << "the firework flies under the popup";
    RunSeconds(2.75f);
    EXPECT_EQ(bonus->GetCast(), 3);
    EXPECT_EQ(app->Count<VM::EndOfVoyraLevel>(), 0) << "the stars last five seconds";
    TicksUntil([this] { return app->Count<VM::EndOfVoyraLevel>() > 0; }, 240);
    RunSeconds(0.5f);
    ASSERT_EQ(app->Count<VM::EndOfVoyraLevel>(), 1);
    EXPECT_EQ(app->Last<VM::EndOfVoyraLevel>().score, 21000);
    EXPECT_EQ(app->Last<VM::EndOfVoyraLevel>().level, 44);
    ASSERT_EQ(app->Count<Director::ClosePopup>(), 1);
    EXPECT_EQ(app->Last<Director::ClosePopup>().filter, SCENE_LAUNCH_BONUS_MODE);
    ASSERT_EQ(app->Count<Director::OpenPopup>(), 2);
    const Director::OpenPopup banner = app->Last<Director::OpenPopup>();
    EXPECT_EQ(banner.popup, SCENE_LAUNCH_SWIPE_SUCCESS);
    ASSERT_EQ(banner.parameters.size(), 3u);
    for (std::size_t i = 0; i < 3; ++i)
    {
        EXPECT_EQ(banner.parameters[i].get(), parameters[i].get()) << i;
    }
}
