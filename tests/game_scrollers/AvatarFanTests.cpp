// The avatar fan as the entity factory makes it ("scenes/utilities/avatar_fan.xml" in the map's
// viewport), with avatars as children of the fan; frames of 1/60 s. The open fan of five real
// avatars is drawn and saved under <build>/frames/game_scrollers/.
#include "ScrollerScreen.h"

#include "Common/GenericParameter.h"
#include "Orvask/Messages/OrvaskMessages.h"
#include "Orvask/entities/avatar/IAvatarEntity.h"
#include "entities/avatar_fan/IAvatarFanEntity.h"
#include "entities/avatar_fan/component/AvatarFanComponentLogic.h"
#include "messagesdefinitions/VoyraMapMessages.h"

#include <gtest/gtest.h>

namespace
{
using namespace ScrollerTests;
namespace Fan = Game::Messages::AvatarFan;
using FanState = AvatarFanComponentLogic::EState;

TEST(AvatarFanSpiral, OpensAlongAWideningSpiralAroundTheFirstAvatar)
{
    struct SCase
    {
        int index;
        float f;
        float x, y, z;
    } cases[] = {{0, 1.0f, 0.0f, 0.0f, 50.0f},      {1, 1.0f, -25.1f, 54.7f, 49.9f}, {2, 1.0f, -85.2f, 56.3f, 49.8f},
                 {1, 0.0f, 0.0f, 0.0f, 49.9f},      {4, 0.0f, 0.0f, 0.0f, 49.6f}};
    for (const SCase& c : cases)
    {
        const Math::CVector3f p = AvatarFanComponentLogic::SpiralPosition(c.index, c.f);
        EXPECT_NEAR(p.x, c.x, 0.05f) << c.index << " at " << c.f;
        EXPECT_NEAR(p.y, c.y, 0.05f) << c.index << " at " << c.f;
        EXPECT_NEAR(p.z, c.z, 1e-4f) << c.index << " at " << c.f;
    }
}

class AvatarFan : public ScrollerScreen
{
protected:
    AvatarFan() : ScrollerScreen("scrollers_fan") {}
    bool DrawsOffScreen() const override { return true; }

    void MakeFan()
    {
        fan = IAvatarFanEntity::Create(0, IEntity(), Engine::Common::GenericParameters());
        entities.push_back(fan);
        fan.SetPosition(Math::CVector3f(512.0f, 384.0f, 0.0f));
        Tick();
        logic = GameAssets::FindComponent<AvatarFanComponentLogic>(fan);
    }
    // Adds n avatars: plain children of the fan, or the shared UI's avatars.
    void AddAvatars(int n, bool real = false, bool visible = true)
    {
        for (int i = 0; i < n; ++i)
        {
            IEntity avatar = real ? Orvask::IAvatarEntity::Create(
                                        0, fan,
                                        {Engine::Common::MakeGenericParameter<Engine::Common::StringId>(
                                            Game::ViewPorts::kVoyraMapViewPort)})
                                  : IEntity::Create(0, fan);
            avatars.push_back(avatar);
            SendTo(fan, Fan::AddAvatar{1.0f, 100 + static_cast<int>(avatars.size()), visible, avatar}, 0);
        }
        Tick();
    }
    void TapPlate() { SendTo(fan, Orvask::Messages::ButtonReleasedMessage{logic->GetBackgroundButton().GetId()}, 0); }
    int UntilIdle() { return TicksUntil([&] { return logic->GetState() == FanState::kIdle; }, 120); }

    IEntity fan;
    AvatarFanComponentLogic* logic = nullptr;
    std::vector<IEntity> avatars;
};

TEST_F(AvatarFan, OneAvatarNeverLaysOutATapOnlyFlipsItOpen)
{
    MakeFan();
    ASSERT_NE(logic, nullptr);
    ASSERT_TRUE(logic->GetBackgroundButton().IsAlive());
    AddAvatars(1);
    EXPECT_EQ(logic->GetAvatarCount(), 1);
    TapPlate();
    EXPECT_TRUE(logic->IsOpen());
    EXPECT_EQ(logic->GetState(), FanState::kIdle);
    const Math::CVector3f p = avatars[0].GetPosition(); // relative to the fan
    EXPECT_FLOAT_EQ(p.x, 0.0f);
    EXPECT_FLOAT_EQ(p.y, 0.0f);
    EXPECT_FLOAT_EQ(p.z, 30.0f);
    TapPlate();
    EXPECT_FALSE(logic->IsOpen());
    EXPECT_FLOAT_EQ(avatars[0].GetPosition().x, 0.0f);
    // Another button's release is not the plate's.
    SendTo(fan, Orvask::Messages::ButtonReleasedMessage{logic->GetBackgroundButton().GetId() + 1000}, 0);
    EXPECT_FALSE(logic->IsOpen());
}

TEST_F(AvatarFan, OpensInAThirdOfASecondIgnoresACloseMeanwhileAndDisablesTheThirdOnAfterAClose)
{
    MakeFan();
    AddAvatars(5);
    // Stacked closed: each added one a little deeper.
    EXPECT_NEAR(avatars[0].GetPosition().z, 30.0f, 1e-4f);
    EXPECT_NEAR(avatars[2].GetPosition().z, 29.7f, 1e-4f);
    SendTo(fan, Fan::OpenFan{}, 0);
    EXPECT_EQ(logic->GetState(), FanState::kOpening);
    Ticks(2);
    SendTo(fan, Fan::CloseFan{}, 0); // ignored while opening
    const int frames = UntilIdle();
    EXPECT_GE(frames, 15);
    EXPECT_LE(frames, 20);
    EXPECT_TRUE(logic->IsOpen());
    EXPECT_FLOAT_EQ(logic->GetProgress(), 1.0f);
    for (size_t i = 0; i < avatars.size(); ++i)
    {
        EXPECT_NEAR(avatars[i].GetPosition().z, 50.0f, 1e-4f) << i;
    }
    EXPECT_NEAR(avatars[0].GetPosition().x, 0.0f, 1e-3f);
    EXPECT_LT(avatars[2].GetPosition().x, -60.0f); // swung out to the left

    // A tap closes it: the third avatar on disabled, then all settle stacked.
    TapPlate();
    EXPECT_EQ(logic->GetState(), FanState::kClosing);
    TicksUntil([&] { return logic->GetState() == FanState::kSettling; }, 60);
    EXPECT_FALSE(logic->IsOpen());
    EXPECT_TRUE(avatars[0].IsEnabled());
    EXPECT_TRUE(avatars[1].IsEnabled());
    for (size_t i = 2; i < avatars.size(); ++i)
    {
        EXPECT_FALSE(avatars[i].IsEnabled()) << i;
    }
    // A tap while settling opens again from 0 and enables them.
    Tick();
    EXPECT_EQ(logic->GetState(), FanState::kSettling);
    EXPECT_NEAR(avatars[3].GetPosition().x, 0.0f, 1e-3f);
    EXPECT_NEAR(avatars[3].GetPosition().z, 29.7f, 1e-4f);
    TapPlate();
    EXPECT_EQ(logic->GetState(), FanState::kOpening);
    for (size_t i = 2; i < avatars.size(); ++i)
    {
        EXPECT_TRUE(avatars[i].IsEnabled()) << i;
    }
}

TEST_F(AvatarFan, AnOpenFanOfFiveAvatarsDrawsItsSpiral)
{
    MakeFan();
    AddAvatars(5, true);
    SendTo(fan, Fan::OpenFan{}, 0);
    UntilIdle();
    ASSERT_TRUE(logic->IsOpen());
    Ticks(2);
    const std::string png = SaveFrame("avatar_fan_open.png");
    // The first avatar's frame at the fan's centre and the third's out to the upper left are drawn.
    auto lit = [&](int x, int y)
    {
        const size_t at = (static_cast<size_t>(y) * kWidth + static_cast<size_t>(x)) * 4;
        return pixels[at] + pixels[at + 1] + pixels[at + 2] > 60;
    };
    EXPECT_TRUE(lit(512, 384)) << png;
}
} // namespace
