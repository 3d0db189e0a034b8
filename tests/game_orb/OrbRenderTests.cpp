// The orb's look over the game's own orb scene: the liquid up to the charge, a sparkle at each
// change, the full orb's halo, button, activation and effect, the fast orb's ring, the tap on the
// full orb and the dummy orb; pictures of an empty, a half and a full orb.

#include "OrbScreen.h"

#include <cmath>

namespace OrbTest
{
namespace
{
constexpr int kBomb = Game::BoosterConstants::BOOSTER_COLOR_BOMB;
constexpr int kDynamite = Game::BoosterConstants::BOOSTER_DYNAMITE;
constexpr int kLineblast = Game::BoosterConstants::BOOSTER_FOUR_WAY_LINE_BLAST;

const char* const kSparks[] = {"orb_spark", "orb_spark_green", "orb_spark_purple", "super_orb_start"};
} // namespace

class OrbLook : public OrbScreen
{
protected:
    static int VisibleSparks(const IEntity& orb)
    {
        int shown = 0;
        for (const char* name : kSparks)
        {
            shown += Shown(orb, name) ? 1 : 0;
        }
        return shown;
    }
};

TEST_F(OrbLook, AHalfOrbShowsTheLowerHalfOfItsLiquidAndTurnsTheBoostersSparkle)
{
    IEntity orb = MakeOrb("colorBomb", 10);
    OrbComponentRender* render = Render(orb);
    ASSERT_NE(render, nullptr);
    EXPECT_EQ(render->GetOrbBooster(), kBomb);
    // The level start shows an empty orb (with the booster held before it, none: no sparkle).
    EXPECT_FALSE(Shown(orb, "orb_filler"));
    EXPECT_FALSE(Shown(orb, "orb_button"));
    EXPECT_FALSE(Shown(orb, "orb_halo"));
    EXPECT_EQ(VisibleSparks(orb), 0);

    SendTo(orb, GameBoard::OrbChanged{0.5f, false}, 0);
    EXPECT_TRUE(Shown(orb, "orb_filler"));
    const SharedPtr<IRenderObject> filler = Object(orb, "orb_filler");
    Math::CVector2f min(0.0f, 0.0f);
    Math::CVector2f max(0.0f, 0.0f);
    ASSERT_TRUE(MaterialHelpers::GetTextureCoords(MaterialHelpers::GetMesh(filler), min, max));
    const std::vector<float> window = Window(filler);
    ASSERT_EQ(window.size(), 4u);
    EXPECT_FLOAT_EQ(window[0], min.x);
    EXPECT_FLOAT_EQ(window[1], min.y + 0.5f * (max.y - min.y));
    EXPECT_FLOAT_EQ(window[2], max.x);
    EXPECT_FLOAT_EQ(window[3], max.y);
    EXPECT_EQ(render->GetSparkAnimation(), StringId("orb_spark"));
    EXPECT_TRUE(Shown(orb, "orb_spark"));
    EXPECT_TRUE(Object(orb, "orb_spark_star")->IsPlaying(StringId("orb_spark")));
    EXPECT_FALSE(Shown(orb, "super_orb"));
    // At the end of the sparkle every sparkle object hides again.
    Run(60);
    EXPECT_EQ(VisibleSparks(orb), 0);
    // The fast orb turns its own sparkle with the booster's animation and shows its ring.
    SendTo(orb, GameBoard::OrbChanged{0.6f, true}, 0);
    EXPECT_TRUE(Shown(orb, "super_orb_start"));
    EXPECT_FALSE(Shown(orb, "orb_spark"));
    EXPECT_TRUE(Object(orb, "super_orb_start_star")->IsPlaying(StringId("orb_spark")));
    EXPECT_TRUE(Shown(orb, "super_orb"));
    Run(60);
    EXPECT_EQ(VisibleSparks(orb), 0);
    // An empty orb hides its liquid and still sparkles.
    SendTo(orb, GameBoard::OrbChanged{0.0f, false}, 0);
    EXPECT_FALSE(Shown(orb, "orb_filler"));
    EXPECT_TRUE(Shown(orb, "orb_spark"));
}

TEST_F(OrbLook, EachBoosterHasItsLiquidIconSparkleAndEffectAndOtherOrbTypesNone)
{
    struct Case
    {
        const char* orbType;
        int booster;
        const char* icon;
        const char* effect;
        const char* spark;
        const char* activate;
    };
    const Case cases[] = {
        {"dynamite", kDynamite, "dynamite_charged", "orbEffect_purple", "orb_spark_purple", "ActivateOrb"},
        {"colorBomb", kBomb, "color_bomb", "orbEffect", "orb_spark", "ActivateOrb"},
        {"fourWayLB", kLineblast, "lineblast", "orbEffect_green", "orb_spark_green", "Selected"},
        {"none", Game::BoosterConstants::BOOSTER_NONE, nullptr, nullptr, nullptr, nullptr},
    };
    const char* const icons[] = {"dynamite_charged", "color_bomb", "lineblast"};
    const char* const effects[] = {"orbEffect_purple", "orbEffect", "orbEffect_green"};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.orbType);
        IEntity orb = MakeOrb(c.orbType, 10, CVector3f(200.0f, 200.0f, 300.0f));
        OrbComponentRender* render = Render(orb);
        ASSERT_NE(render, nullptr);
        EXPECT_EQ(render->GetOrbBooster(), c.booster);
        for (int i = 0; i < 3; ++i)
        {
            EXPECT_EQ(Shown(orb, icons[i]), c.icon != nullptr && std::string(icons[i]) == c.icon) << icons[i];
            EXPECT_EQ(Shown(orb, effects[i]), c.effect != nullptr && std::string(effects[i]) == c.effect) << effects[i];
        }
        Run(60);
        SendTo(orb, GameBoard::OrbChanged{0.5f, false}, 0);
        if (c.spark != nullptr)
        {
            EXPECT_TRUE(Shown(orb, c.spark));
            EXPECT_EQ(render->GetSparkAnimation(), StringId(c.spark));
            EXPECT_EQ(render->GetActivateAnimation(), StringId(c.activate));
        }
        else
        {
            EXPECT_EQ(VisibleSparks(orb), 0);
            EXPECT_EQ(render->GetSparkAnimation(), StringId::Empty);
        }
        // Without the debug colour keys every liquid is black.
        const CColorf liquid = render->GetLiquidColour(c.booster);
        const CColorf expected = c.icon != nullptr ? CColorf(0.0f, 0.0f, 0.0f, 1.0f) : CColorf(1.0f, 1.0f, 1.0f, 1.0f);
        EXPECT_EQ(liquid.r, expected.r);
        EXPECT_EQ(liquid.a, 1.0f);
        orb.Destroy();
        Tick(0.0f);
    }
}

TEST_F(OrbLook, AFullOrbActivatesOnceAndItsButtonAsksForTheBoosterOnce)
{
    IEntity orb = MakeOrb("colorBomb", 10);
    OrbComponentRender* render = Render(orb);
    ASSERT_NE(render, nullptr);
    ASSERT_TRUE(render->GetButton().IsAlive());
    const unsigned long button = static_cast<unsigned long>(render->GetButton().GetId());
    auto release = [&](unsigned long sender) {
        Engine::Framework::IMessageManager manager = orb.GetMessageManager();
        manager.EmitMessage(sender, Orvask::Messages::ButtonReleasedMessage{button});
        Run(0);
    };
    // Not full: a release does nothing.
    release(button);
    EXPECT_EQ(recorder->Count<GameBoard::BoosterActivationApproval>(), 0);

    SendTo(orb, GameBoard::OrbChanged{1.0f, true}, 0);
    EXPECT_TRUE(render->IsFull());
    EXPECT_TRUE(Shown(orb, "orb_button"));
    EXPECT_TRUE(Shown(orb, "orb_halo"));
    EXPECT_FALSE(Shown(orb, "super_orb"));
    EXPECT_EQ(VisibleSparks(orb), 0);
    const CParticleEffectHandle effect = render->GetChargeEffect();
    EXPECT_TRUE(effect.IsAlive());
    EXPECT_TRUE(Object(orb, "orb_halo")->IsPlaying(StringId("ActivateOrb")));
    EXPECT_TRUE(Object(orb, "orbEffect")->IsPlaying(StringId("orbEffect")));
    Run(60);
    // A second full report only refreshes what shows: no second activation.
    SendTo(orb, GameBoard::OrbChanged{1.0f, false}, 0);
    EXPECT_FALSE(Object(orb, "orb_halo")->IsPlaying(StringId("ActivateOrb")));
    EXPECT_TRUE(render->GetChargeEffect().IsAlive());
    EXPECT_EQ(render->GetChargeEffect().GetId(), effect.GetId());

    // Another sender is not the button.
    release(button + 1000);
    EXPECT_EQ(recorder->Count<GameBoard::BoosterActivationApproval>(), 0);
    release(button);
    ASSERT_EQ(recorder->Count<GameBoard::BoosterActivationApproval>(), 1);
    const GameBoard::BoosterActivationApproval approval = recorder->Last<GameBoard::BoosterActivationApproval>();
    EXPECT_EQ(approval.booster, kBomb);
    EXPECT_TRUE(approval.active);
    EXPECT_TRUE(approval.fromOrb);
    EXPECT_EQ(recorder->Senders<GameBoard::BoosterActivationApproval>().back(), render->GetId());
    // A dynamite from the orb leaves it unpressed; a colour bomb presses it until it is declined.
    Send(GameBoard::BoosterActivated{kDynamite, true, true}, 0);
    EXPECT_FALSE(render->IsPressed());
    release(button);
    EXPECT_EQ(recorder->Count<GameBoard::BoosterActivationApproval>(), 2);
    Send(GameBoard::BoosterActivated{kBomb, true, false}, 0);
    EXPECT_FALSE(render->IsPressed());
    Send(GameBoard::BoosterActivated{kBomb, true, true}, 0);
    EXPECT_TRUE(render->IsPressed());
    release(button);
    EXPECT_EQ(recorder->Count<GameBoard::BoosterActivationApproval>(), 2);
    Send(GameBoard::BoosterActivated{kBomb, false, true}, 0);
    EXPECT_FALSE(render->IsPressed());

    // Leaving full ends the effect and hides the button and halo.
    SendTo(orb, GameBoard::OrbChanged{0.0f, false}, 0);
    EXPECT_FALSE(render->IsFull());
    EXPECT_FALSE(render->GetChargeEffect().IsAlive());
    EXPECT_FALSE(Shown(orb, "orb_button"));
    EXPECT_FALSE(Shown(orb, "orb_halo"));
}

TEST_F(OrbLook, TheFastOrbShowsItsTurningRingWhileTheOrbFills)
{
    IEntity orb = MakeOrb("fourWayLB", 10);
    Send(GameBoard::BoosterFastOrbActive(), 0);
    EXPECT_TRUE(Render(orb)->IsFastOrb());
    EXPECT_TRUE(Shown(orb, "super_orb"));
    EXPECT_TRUE(Shown(orb, "super_orb_loop"));
    EXPECT_TRUE(Object(orb, "super_orb_loop")->IsPlaying(StringId("super_orb_loop")));
    // The logic's answer to the same message keeps the ring on the empty orb.
    Run(2);
    EXPECT_TRUE(Shown(orb, "super_orb"));
}

TEST_F(OrbLook, ADisabledOrbStaysHiddenAndTheDummyOrbStandsFull)
{
    IEntity orb = MakeOrb("colorBomb", 10);
    SendTo(orb, GameBoard::OrbSetVisible{false}, 0);
    EXPECT_FALSE(OrbShown(orb));
    SendTo(orb, GameBoard::OrbSetVisible{true}, 0);
    EXPECT_TRUE(OrbShown(orb));
    Send(GameBoard::OrbForceDisable(), 0);
    EXPECT_FALSE(OrbShown(orb));
    SendTo(orb, GameBoard::OrbSetVisible{true}, 0);
    EXPECT_FALSE(OrbShown(orb));

    IEntity dummy = factory->CreateGameEntity(3, Game::Entities::OrbSphere, IEntity());
    made.push_back(dummy);
    Tick(0.0f);
    dummy.SetPosition(CVector3f(300.0f, 300.0f, 300.0f));
    SendTo(dummy, GameBoard::SetupOrbDummyState{kDynamite}, 0);
    OrbComponentRender* render = Render(dummy);
    ASSERT_NE(render, nullptr);
    EXPECT_TRUE(render->IsFull());
    EXPECT_EQ(render->GetOrbBooster(), kDynamite);
    EXPECT_TRUE(Shown(dummy, "orb_button"));
    EXPECT_TRUE(Shown(dummy, "dynamite_charged"));
    EXPECT_TRUE(render->GetChargeEffect().IsAlive());
    EXPECT_TRUE(OrbShown(dummy));
    // Play goes on around it; it changes no more.
    Send(GameBoard::TriggerOrbBooster(), 0);
    SendTo(dummy, GameBoard::OrbChanged{0.0f, false}, 0);
    SetupGameRules rules;
    rules.level = 1;
    Send(rules, 0);
    EXPECT_TRUE(render->IsFull());
    EXPECT_EQ(render->GetOrbBooster(), kDynamite);
    EXPECT_TRUE(Shown(dummy, "orb_button"));
    EXPECT_EQ(Logic(dummy)->GetCharge(), 1.0f);
}

// Pictures for a person to look at: the empty, the half and the full colour-bomb orb over a dark
// HUD-like backdrop, each in a file of its own.
TEST_F(OrbLook, PicturesOfAnEmptyAHalfAndAFullOrb)
{
    // The liquid's colours as a game would tune them.
    folder.Write("debug-parameters.json",
                 std::string("{\"orb_colorbomb_liquid_r\": \"255\", \"orb_colorbomb_liquid_g\": \"140\", "
                             "\"orb_colorbomb_liquid_b\": \"40\"}"));
    Game::DebugParameters::Create(nullptr);
    IEntity orb = MakeOrb("colorBomb", 10);
    struct Shot
    {
        float charge;
        const char* file;
    };
    for (const Shot& shot : {Shot{0.0f, "orb_empty.png"}, Shot{0.5f, "orb_half.png"}, Shot{1.0f, "orb_full.png"}})
    {
        SendTo(orb, GameBoard::OrbChanged{shot.charge, false}, 0);
        Run(45);
        SaveFrame(shot.file);
        if (HasFatalFailure())
        {
            return;
        }
        // The orb is drawn around the middle of the screen, and nothing far from it.
        auto at = [this](int x, int y) { return &pixels[static_cast<size_t>((y * kWidth + x) * 4)]; };
        const unsigned char* middle = at(512, 384 + 30);
        const unsigned char* corner = at(20, 20);
        EXPECT_NE(middle[0] + middle[1] + middle[2], corner[0] + corner[1] + corner[2]) << shot.file;
    }
    Game::DebugParameters::Destroy();
}
} // namespace OrbTest

namespace OrbTest
{
// "force_orb_full" makes every filling one step long, whatever the level asks.
TEST_F(OrbScreen, ForcingTheOrbFullMakesAnyProgressFillIt)
{
    folder.Write("debug-parameters.json", std::string("{\"force_orb_full\": \"true\"}"));
    Game::DebugParameters::Create(nullptr);
    IEntity orb = MakeOrb("colorBomb", 50);
    EXPECT_TRUE(OrbComponentLogic::IsForceFull());
    EXPECT_EQ(OrbComponentLogic::GetThreshold(), 1u);
    Send(GameBoard::OrbStateUpdate{1, CVector3f(0.0f, 0.0f, 0.0f), false}, 0);
    EXPECT_EQ(Logic(orb)->GetCharge(), 1.0f);
    Run(1);
    EXPECT_TRUE(Render(orb)->IsFull());
    Game::DebugParameters::Destroy();
    // The next orb made without the parameter reads it afresh.
    IEntity plain = MakeOrb("colorBomb", 50, CVector3f(200.0f, 200.0f, 300.0f));
    EXPECT_FALSE(OrbComponentLogic::IsForceFull());
    EXPECT_EQ(OrbComponentLogic::GetThreshold(), 50u);
    (void)plain;
}
} // namespace OrbTest
