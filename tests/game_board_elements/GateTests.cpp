/*
 * Sends real gate entities the messages a board would send and checks what their render component
 * then shows. MakeGate creates a gate, ticks once and only then sends the set-up with its side,
 * kind, lock and scale; the tests go on with counter, unlock and attraction messages. Static
 * helpers look up a named render object and read its visibility, animation, text or tint.
 * Animations advance with the ticks, so what follows the end of one is checked after TicksUntil.
 */
#include "ElementScreen.h"

#include "core/CSceneObjectText.h"

#include <cmath>

namespace ElementTest
{
namespace
{
constexpr int kNone = GateComponentRender::kNone;

class GateScreen : public ElementScreen
{
protected:
    const char* TuningJson() const override
    {
        // The values are strings on a scale of 0 to 255: 51 / 255 = 0.2 and 102 / 255 = 0.4 in the
        // tint test. Red gives only its r, and the test expects 0 for its g and b.
        return R"({"pink_door_r": "255", "pink_door_g": "51", "pink_door_b": "102", "red_door_r": "204"})";
    }

    // A gate of the kind set up on the side, as the board view sends it.
    IEntity MakeGate(int kind, int side, int lockColour = kNone, int remaining = 0, int lockReason = kNone,
                     bool open = false, float rotation = 0.0f, float scale = 1.0f)
    {
        IEntity gate = factory->CreateGameEntity(3, Game::Entities::Gate, IEntity(), kind);
        Tick();
        GameBoard::SetupGates setup;
        const float middleX = kOriginX + 4.5f * kCellWidth;
        const float middleY = kOriginY + 4.5f * kCellHeight;
        // Indexed by side: 0 above the board, 1 below, 2 to the right, 3 to the left, 20 units
        // outside the 9 by 9 cells and centred on the edge.
        const CVector3f places[4] = {CVector3f(middleX, kOriginY - 20.0f, 60.0f),
                                     CVector3f(middleX, kOriginY + 9.0f * kCellHeight + 20.0f, 60.0f),
                                     CVector3f(kOriginX + 9.0f * kCellWidth + 20.0f, middleY, 60.0f),
                                     CVector3f(kOriginX - 20.0f, middleY, 60.0f)};
        // A side outside 0 to 3 takes the place above the board, while setup.side still carries
        // the number as given.
        setup.position = places[side >= 0 && side < 4 ? side : 0];
        setup.rotation = rotation;
        setup.scale = scale;
        setup.side = side;
        setup.gateKind = kind;
        setup.lockColour = lockColour;
        setup.remainingAmount = remaining;
        setup.lockReason = lockReason;
        setup.open = open;
        setup.arrowOffset = CVector3f(0.0f, 40.0f, 0.0f);
        SendTo(gate, setup);
        return gate;
    }
    static GateComponentRender* Render(const IEntity& gate) { return FindComponent<GateComponentRender>(gate); }
    static bool Visible(const IEntity& gate, const char* name)
    {
        // A name with no object reads as not visible, so a negative check holds for a missing
        // object as well as a hidden one.
        SharedPtr<IRenderObject> object = Object<GateComponentRender>(gate, name);
        return object && object->IsVisible();
    }
    static std::string Number(const IEntity& gate)
    {
        // The printed text sits on the scene object inside the engine's wrapper. A failed step on
        // the way gives an empty string, which differs from the digits the tests expect.
        auto* wrapper = dynamic_cast<Engine::Framework::ZelvaneWrapper::ZVWRenderObject*>(
            Object<GateComponentRender>(gate, "num_diamonds").get());
        CSceneObject* node = wrapper != nullptr ? wrapper->GetSceneObject() : nullptr;
        const CSceneObjectText* text = node != nullptr ? node->GetComponent<CSceneObjectText>() : nullptr;
        return text != nullptr ? std::string(text->GetPrintedText()) : std::string();
    }
    static bool Playing(const IEntity& gate, const char* object, const char* animation)
    {
        SharedPtr<IRenderObject> found = Object<GateComponentRender>(gate, object);
        return found && found->IsPlaying(StringId(animation));
    }
    static CColorf LockTint(const IEntity& gate)
    {
        const CMaterial* material = Material(Object<GateComponentRender>(gate, "gate_color_lock"));
        // No tint in the test table is negative, so a gate without the material fails the
        // comparison instead of crashing.
        return material != nullptr ? material->mColor : CColorf(-1.0f, -1.0f, -1.0f, -1.0f);
    }
};

TEST_F(GateScreen, StartAndOpenExitGatesShowTheirParticlesAndTheOpenDoor)
{
    IEntity start = MakeGate(0, 1);
    IEntity exit = MakeGate(1, 0);
    for (const IEntity* gate : {&start, &exit})
    {
        GateComponentRender* render = Render(*gate);
        ASSERT_NE(render, nullptr);
        EXPECT_TRUE(render->GetParticlesEffect().IsAlive());
        EXPECT_TRUE(render->GetSmokeEffect().IsAlive());
        EXPECT_TRUE(render->GetArrowEffect().IsAlive());
        EXPECT_TRUE(render->GetSmokeBehindEffect().IsAlive());
        EXPECT_TRUE(Visible(*gate, "gate"));
        EXPECT_TRUE(Visible(*gate, "gate_unlocked"));
        EXPECT_FALSE(Visible(*gate, "gate_sprite_lock"));
        EXPECT_FALSE(Visible(*gate, "gate_color_lock"));
        EXPECT_FALSE(Visible(*gate, "number_box"));
    }
    // A start gate has its arrow on the door itself; an exit's arrow sits at the offset it was given.
    EXPECT_FLOAT_EQ(Render(start)->GetArrowOffset().y, 0.0f);
    EXPECT_FLOAT_EQ(Render(exit)->GetArrowOffset().y, 40.0f);
    // A second set-up (the board changed its size) makes no second set of effects.
    const std::size_t before = EffectsManager::Get()->GetParticleEffects(StringId("ParticlesExitGate"))->GetSize();
    GameBoard::SetupGates again;
    again.side = 0;
    again.gateKind = 1;
    SendTo(exit, again);
    EXPECT_EQ(EffectsManager::Get()->GetParticleEffects(StringId("ParticlesExitGate"))->GetSize(), before);
}

// Reason 1 without a colour gives the padlock; reason 2 with colour 0 gives the tinted lock and
// its number. The open flag overrides the lock: the third gate has the same colour, amount and
// reason as the second and shows neither lock.
TEST_F(GateScreen, TheLockTableFollowsLockColourOpenAndUnlockFlags)
{
    // Room-wide lock: the padlock, idling; no open door, no number.
    IEntity room = MakeGate(1, 0, kNone, 0, 1);
    EXPECT_FALSE(Visible(room, "gate_unlocked"));
    EXPECT_TRUE(Visible(room, "gate_sprite_lock"));
    EXPECT_TRUE(Playing(room, "gate_sprite_lock", "idlelocked"));
    EXPECT_FALSE(Visible(room, "gate_color_lock"));
    EXPECT_FALSE(Visible(room, "number_box"));
    EXPECT_FALSE(Render(room)->GetParticlesEffect().IsAlive());
    // Colour lock: the tinted lock with its number.
    IEntity colour = MakeGate(1, 2, 0, 5, 2);
    EXPECT_FALSE(Visible(colour, "gate_unlocked"));
    EXPECT_FALSE(Visible(colour, "gate_sprite_lock"));
    EXPECT_TRUE(Visible(colour, "gate_color_lock"));
    EXPECT_TRUE(Playing(colour, "gate_color_lock", "idlelocked"));
    EXPECT_TRUE(Visible(colour, "number_box"));
    EXPECT_EQ(Number(colour), "5");
    // Opened by the water while still locked: the open door and nothing of the lock.
    IEntity open = MakeGate(1, 1, 0, 5, 2, true);
    EXPECT_TRUE(Visible(open, "gate_unlocked"));
    EXPECT_FALSE(Visible(open, "gate_sprite_lock"));
    EXPECT_FALSE(Visible(open, "gate_color_lock"));
    EXPECT_FALSE(Visible(open, "number_box"));
}

TEST_F(GateScreen, TheColourLockIsTintedFromTheTuningBlackFor5To7AndWhiteAbove)
{
    struct Case
    {
        int colour;
        CColorf tint;
    };
    // Colour 0 reads the pink values and 4 the red ones; 1 comes out black with only those two in
    // the tuning. 5 and 7 are the ends of the fixed black range, 8 is the first white one and 100
    // lies far beyond it.
    const Case cases[] = {
        {0, CColorf(1.0f, 0.2f, 0.4f, 1.0f)},   {4, CColorf(0.8f, 0.0f, 0.0f, 1.0f)},
        {1, CColorf(0.0f, 0.0f, 0.0f, 1.0f)},   {5, CColorf(0.0f, 0.0f, 0.0f, 1.0f)},
        {7, CColorf(0.0f, 0.0f, 0.0f, 1.0f)},   {8, CColorf(1.0f, 1.0f, 1.0f, 1.0f)},
        {100, CColorf(1.0f, 1.0f, 1.0f, 1.0f)},
    };
    for (const Case& c : cases)
    {
        IEntity gate = MakeGate(1, 0, c.colour, 3, 2);
        const CColorf tint = LockTint(gate);
        EXPECT_NEAR(tint.r, c.tint.r, 1e-5f) << c.colour;
        EXPECT_NEAR(tint.g, c.tint.g, 1e-5f) << c.colour;
        EXPECT_NEAR(tint.b, c.tint.b, 1e-5f) << c.colour;
        EXPECT_NEAR(tint.a, 1.0f, 1e-5f) << c.colour;
        // The next case puts its gate in the same place, so this one goes first.
        gate.Destroy();
    }
}

TEST_F(GateScreen, TheCounterOnlyGoesDownAndShowsTheNewNumberAfterTheFlash)
{
    IEntity gate = MakeGate(1, 2, 0, 5, 2);
    // 7 is above the current 5, so the door keeps its amount and shows no spark.
    Send(LevelManager::UpdateColorDoorsAmount{Game::DataModel::EGateLocalization(2), 7});
    EXPECT_EQ(Render(gate)->GetRemainingAmount(), 5);
    EXPECT_FALSE(Visible(gate, "spark"));
    // Another side's counter is not this door's.
    Send(LevelManager::UpdateColorDoorsAmount{Game::DataModel::EGateLocalization(0), 1});
    EXPECT_EQ(Render(gate)->GetRemainingAmount(), 5);

    // 3 is below 5: the stored amount changes at once, but the text still reads 5 while the spark
    // plays and turns to 3 when the spark is hidden.
    Send(LevelManager::UpdateColorDoorsAmount{Game::DataModel::EGateLocalization(2), 3});
    EXPECT_EQ(Render(gate)->GetRemainingAmount(), 3);
    EXPECT_TRUE(Visible(gate, "spark"));
    EXPECT_TRUE(Playing(gate, "spark", "bump_spark"));
    EXPECT_EQ(Number(gate), "5");
    TicksUntil([&] { return !Visible(gate, "spark"); }, 120);
    EXPECT_FALSE(Visible(gate, "spark"));
    EXPECT_EQ(Number(gate), "3");
}

TEST_F(GateScreen, UnlockingOpensTheDoorOnItsSideOrEveryExitAndNeverAStartGate)
{
    IEntity top = MakeGate(1, 0, kNone, 0, 0);
    IEntity right = MakeGate(1, 2, 3, 4, 2);
    // Shares side 2 with the locked exit, so only its kind can keep it from answering the first
    // unlock.
    IEntity start = MakeGate(0, 2);
    Send(LevelManager::UnlockDoors{Game::DataModel::EGateLocalization(2)});
    EXPECT_FALSE(Render(top)->IsUnlocked());
    EXPECT_TRUE(Render(right)->IsUnlocked());
    // The colour is cleared as soon as the message arrives; the lock reason stays until the
    // animation ends, which the wait below relies on.
    EXPECT_EQ(Render(right)->GetLockColour(), kNone);
    EXPECT_FALSE(Render(start)->IsUnlocked());
    EXPECT_TRUE(Playing(right, "gate", "unlockdoor"));
    EXPECT_TRUE(Visible(right, "gate_unlocked"));
    EXPECT_FALSE(Visible(right, "number_box"));
    // When "unlockdoor" ends the lock is gone and the exit's particles start.
    TicksUntil([&] { return Render(right)->GetLockReason() == kNone; }, 120);
    EXPECT_EQ(Render(right)->GetLockReason(), kNone);
    EXPECT_TRUE(Render(right)->GetParticlesEffect().IsAlive());
    EXPECT_FALSE(Visible(right, "gate_color_lock"));

    // 4 is none of the four sides and addresses the exits on all of them, so the top door opens
    // now.
    Send(LevelManager::UnlockDoors{Game::DataModel::EGateLocalization(4)});
    EXPECT_TRUE(Render(top)->IsUnlocked());
    EXPECT_FALSE(Render(start)->IsUnlocked());
    // The first run must be over before the message is repeated, or the check for "unlockdoor"
    // could see that run still playing.
    TicksUntil([&] { return Render(top)->GetLockReason() == kNone; }, 120);
    // A door already unlocked does not play its unlock again.
    Send(LevelManager::UnlockDoors{Game::DataModel::EGateLocalization(4)});
    EXPECT_FALSE(Playing(top, "gate", "unlockdoor"));
    EXPECT_TRUE(Visible(top, "gate_unlocked"));
    EXPECT_FALSE(Visible(top, "gate_sprite_lock"));
}

TEST_F(GateScreen, TheAttractionRayGoesToTheGateById_OrBySideToAnExit)
{
    IEntity exit = MakeGate(1, 0);
    IEntity start = MakeGate(0, 0);
    GameBoard::LaunchAttractionRay other;
    other.gateSide = 0;
    // The side matches the exit but bySide is not set, so the id decides, and this one is not the
    // exit's.
    other.gateEntityId = static_cast<int>(exit.GetId() + 1000);
    other.start = true;
    Send(other);
    EXPECT_FALSE(Render(exit)->IsAttracting());

    GameBoard::LaunchAttractionRay bySide;
    bySide.gateSide = 0;
    // With bySide set, no id is needed. Both gates are on side 0, yet only the exit answers.
    bySide.bySide = true;
    bySide.start = true;
    Send(bySide);
    EXPECT_TRUE(Render(exit)->IsAttracting());
    EXPECT_FALSE(Render(start)->IsAttracting());
    EXPECT_FALSE(Visible(exit, "gate_unlocked"));
    SharedPtr<IRenderObject> ray = Object<GateComponentRender>(exit, "gate");
    ASSERT_TRUE(ray);
    SharedPtr<IRenderObject> attraction = ray->GetChildObject(StringId("gate_attraction_03")).lock();
    ASSERT_TRUE(attraction);
    EXPECT_TRUE(attraction->IsPlaying(StringId("GateAttractionAnimationStart")));
    EXPECT_TRUE(attraction->GetChildObject(StringId("StartElements")).lock()->IsVisible());
    EXPECT_FALSE(attraction->GetChildObject(StringId("LoopElements")).lock()->IsVisible());

    // The exit's own id is given and start is not set: the same ray moves from its start animation
    // to the loop, and the two child groups swap visibility.
    GameBoard::LaunchAttractionRay loop;
    loop.gateEntityId = static_cast<int>(exit.GetId());
    Send(loop);
    EXPECT_TRUE(attraction->IsPlaying(StringId("GateAttractionAnimationLoop")));
    EXPECT_FALSE(attraction->GetChildObject(StringId("StartElements")).lock()->IsVisible());
    EXPECT_TRUE(attraction->GetChildObject(StringId("LoopElements")).lock()->IsVisible());
}

TEST_F(GateScreen, ALockedLeftGateIsMirroredWithTheBoardScaleAndOthersAreRotated)
{
    // A board scale of 0.5 gives (0.5, -0.5, 1): the mirroring is on y, and z is not scaled.
    IEntity left = MakeGate(1, 3, 0, 5, 2, false, 1.5f, 0.5f);
    const CVector3f scale = left.GetScale();
    EXPECT_FLOAT_EQ(scale.x, 0.5f);
    EXPECT_FLOAT_EQ(scale.y, -0.5f);
    EXPECT_FLOAT_EQ(scale.z, 1.0f);
    // The number object holds just a mirror on x; the board scale sits on the gate and does not
    // appear here.
    const CVector3f numberScale = Object<GateComponentRender>(left, "num_diamonds")->GetScale();
    EXPECT_FLOAT_EQ(numberScale.x, -1.0f);
    EXPECT_FLOAT_EQ(numberScale.y, 1.0f);

    // A quarter turn about z. The quaternion uses the half angle, so w and z are both about
    // 0.7071, the cosine and sine of pi / 4.
    const float angle = 1.5707963f;
    IEntity right = MakeGate(1, 2, kNone, 0, kNone, false, angle, 0.5f);
    EXPECT_FLOAT_EQ(right.GetScale().y, 0.5f);
    const Math::CQuaternion rotation = right.GetWorldRotation();
    EXPECT_NEAR(rotation.w, std::cos(angle / 2.0f), 1e-5f);
    EXPECT_NEAR(rotation.z, std::sin(angle / 2.0f), 1e-5f);
}

TEST_F(GateScreen, AnUnknownKindShowsNothing)
{
    // Kind 2 is neither start (0) nor exit (1). The entity lives without a render component, and
    // the two messages at the end must get through without one.
    IEntity gate = factory->CreateGameEntity(3, Game::Entities::Gate, IEntity(), 2);
    Tick();
    ASSERT_TRUE(gate.IsAlive());
    EXPECT_EQ(Render(gate), nullptr);
    SendTo(gate, GameBoard::SetupGates{});
    Send(LevelManager::UnlockDoors{Game::DataModel::EGateLocalization(4)});
}

TEST_F(GateScreen, ARoomWithItsStartGateAndAnExitGate)
{
    MakeCells();
    MakeGate(0, 1, kNone, 0, kNone, false, 3.14159265f);
    IEntity exit = MakeGate(1, 0, 0, 12, 2);
    Run(30);
    SaveFrame("gates_room.png");
    (void)exit;
}
} // namespace
} // namespace ElementTest
