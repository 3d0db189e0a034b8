// The cell items' sparkle over the game's sparkle scene: the object and clip of each kind and
// colour, the delay, the return to the pool at the end of its own clip only, and colours and kinds
// that have no sparkle.

#include "OrbScreen.h"

namespace OrbTest
{
namespace
{
class Sparkle : public OrbScreen
{
protected:
    IEntity Make(int colour, int kind, float delay)
    {
        IEntity sparkle = factory->CreateGameEntity(3, Game::Entities::Sparkle, IEntity());
        Tick(0.0f);
        sparkle.SetPosition(CVector3f(400.0f, 300.0f, 60.0f));
        plays = std::make_unique<TestSupport::MessageRecorder>(sparkle.GetMessageManager());
        plays->Watch<Engine::Framework::Messages::RenderPlayAnimationMessage>("play");
        Engine::Framework::IMessageManager manager = sparkle.GetMessageManager();
        manager.EmitMessage(0, GameBoard::SetupCellItemSparkle{colour, kind, delay});
        return sparkle;
    }
    static SparkleComponentLogic* Logic(const IEntity& sparkle) { return FindComponent<SparkleComponentLogic>(sparkle); }
    static SharedPtr<IRenderObject> Child(const IEntity& sparkle, const char* name)
    {
        Engine::Framework::IComponentRender render(sparkle.GetComponentRender());
        return render.GetRenderables()[0].GetRenderObject(StringId(name)).lock();
    }
    void TearDown() override
    {
        plays.reset();
        OrbScreen::TearDown();
    }
    std::unique_ptr<TestSupport::MessageRecorder> plays;
};
} // namespace

TEST_F(Sparkle, EachKindAndColourPlaysItsClipOnItsObjectAfterTheDelay)
{
    struct Case
    {
        int colour;
        int kind;
        const char* object;
        const char* animation;
    };
    const Case cases[] = {
        {3, 0, "small_sparkle", "CreateYellow"}, {0, 1, "big_sparkle", "CreatePink"},
        {4, 0, "small_sparkle", "CreateRed"},    {1, 2, "color_bomb_sparkle", "Create"},
        {7, 2, "color_bomb_sparkle", "Create"},
    };
    // A full pool hands its first free member out again: one entity plays every case in turn.
    EXPECT_EQ(factory->ReservePool(Game::Entities::Sparkle, 3, IEntity()), 81u);
    IEntity previous;
    const char* previousObject = nullptr;
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.object << " " << c.animation);
        IEntity sparkle = Make(c.colour, c.kind, 0.15f);
        Tick(0.0f);
        if (previousObject != nullptr)
        {
            EXPECT_EQ(sparkle.GetId(), previous.GetId());
            // The reused entity hid the object of its last use.
            EXPECT_FALSE(Child(sparkle, previousObject)->IsVisible()) << previousObject;
        }
        // Frames of 0.1 s: 0.05 s left after the first, played at the second.
        Tick(0.1f);
        EXPECT_EQ(plays->Count<Engine::Framework::Messages::RenderPlayAnimationMessage>(), 0);
        EXPECT_FALSE(Logic(sparkle)->IsStarted());
        Tick(0.1f);
        EXPECT_TRUE(Logic(sparkle)->IsStarted());
        // The request reaches the render component in the message pass of the next frame.
        Tick(0.0f);
        ASSERT_EQ(plays->Count<Engine::Framework::Messages::RenderPlayAnimationMessage>(), 1);
        const auto& play = plays->Last<Engine::Framework::Messages::RenderPlayAnimationMessage>();
        EXPECT_EQ(play.renderObjectName, StringId(c.object));
        EXPECT_EQ(play.animation, StringId(c.animation));
        EXPECT_TRUE(Child(sparkle, c.object)->IsPlaying(StringId(c.animation)));
        EXPECT_TRUE(Child(sparkle, c.object)->IsVisible());
        // Back to the pool at the end of its clip.
        TicksUntil([&] { return !sparkle.IsEnabled(); }, 120);
        EXPECT_FALSE(sparkle.IsEnabled());
        previous = sparkle;
        previousObject = c.object;
    }
}

TEST_F(Sparkle, ADelayOfZeroPlaysAtOnceAndOnlyItsOwnClipEndsIt)
{
    IEntity sparkle = Make(2, 0, 0.0f);
    Tick(0.0f);
    EXPECT_TRUE(Logic(sparkle)->IsStarted());
    Tick(0.0f);
    EXPECT_EQ(plays->Count<Engine::Framework::Messages::RenderPlayAnimationMessage>(), 1);
    // Another clip's end is not the sparkle's.
    Engine::Framework::IMessageManager manager = sparkle.GetMessageManager();
    Engine::Framework::Messages::RenderAnimationFinishedMessage finished;
    finished.renderObjectName = StringId("small_sparkle");
    finished.animation = StringId("CreateBlue");
    manager.EmitMessage(0, finished);
    Tick(0.0f);
    EXPECT_TRUE(sparkle.IsEnabled());
    finished.animation = StringId("CreateGreen");
    manager.EmitMessage(0, finished);
    Tick(0.0f);
    EXPECT_FALSE(sparkle.IsEnabled());
}

TEST_F(Sparkle, AColourOrKindWithoutASparkleGoesStraightBackToThePool)
{
    for (const int colour : {7, -1, 5, Game::kNone})
    {
        IEntity sparkle = Make(colour, 0, 0.15f);
        Tick(0.0f);
        EXPECT_FALSE(sparkle.IsEnabled()) << colour;
    }
    for (const int kind : {3, -1})
    {
        IEntity sparkle = Make(1, kind, 0.15f);
        Tick(0.0f);
        EXPECT_FALSE(sparkle.IsEnabled()) << kind;
    }
    EXPECT_EQ(plays->Count<Engine::Framework::Messages::RenderPlayAnimationMessage>(), 0);
    const char* object = nullptr;
    const char* animation = nullptr;
    EXPECT_FALSE(SparkleComponentLogic::Look(0, 5, object, animation));
    EXPECT_EQ(object, nullptr);
}
} // namespace OrbTest
