// The touch controller behind the engine's input chain: touches go into the host's touch device,
// the input manager turns the first finger into the mouse, and the input component manager offers
// it to the input components from the topmost down, the player entity's last.

#include "Framework/HeadlessApplication.h"
#include "InputTestHost.h"
#include "entities/player/IPlayerEntity.h"
#include "entities/player/component/controllers/Control4ComponentLogic.h"
#include "Input/ComponentInput.h"
#include "testsupport/MessageRecorder.h"

#include <gtest/gtest.h>

#include <memory>

using namespace InputTest;
using namespace Game::Messages;

namespace
{
constexpr int kBegan = TouchData::EPhase_Began;
constexpr int kMoved = TouchData::EPhase_Moved;
constexpr int kEnded = TouchData::EPhase_Ended;

class ControllerInput : public InputFixture
{
protected:
    void SetUp() override
    {
        InputFixture::SetUp();
        application = std::make_unique<Engine::Framework::HeadlessApplication>();
        input->EnableInputOnAllScopes();
        recorder = std::make_unique<TestSupport::MessageRecorder>(application->GetMessageManager());
        recorder->Watch<GameBoard::TrySelectPattern>("Try");
        player = IPlayerEntity::Create(1, IEntity(), Engine::Common::GenericParameters());
        Step();
        for (const Engine::Framework::IComponent& component : player.GetImplementation()->GetComponents())
        {
            if (auto* found = dynamic_cast<Control4ComponentLogic*>(component.GetImplementation()))
            {
                control = found;
            }
        }
        ASSERT_NE(control, nullptr);
    }
    void TearDown() override
    {
        recorder.reset();
        for (IEntity* entity : {&player, &curtain})
        {
            if (entity->IsAlive())
            {
                entity->Destroy();
            }
        }
        Step();
        application.reset();
        InputFixture::TearDown();
    }

    // One frame of input and logic, then the application's queue; a touch reaches the application's
    // queue as the controller's request in the second.
    void Step(int frames = 1)
    {
        for (int i = 0; i < frames; ++i)
        {
            InputFrame();
            application->GetMessageManager().Update();
            Frame();
        }
    }

    std::unique_ptr<Engine::Framework::HeadlessApplication> application;
    std::unique_ptr<TestSupport::MessageRecorder> recorder;
    IEntity player;
    IEntity curtain;
    Control4ComponentLogic* control = nullptr;
};

TEST_F(ControllerInput, ASecondFingerDoesNotMoveOrLiftTheTouchOfTheFirst)
{
    Touch(1, kBegan, 300.0f, 200.0f);
    Step(2);
    ASSERT_EQ(recorder->Count<GameBoard::TrySelectPattern>(), 1);
    EXPECT_EQ(control->GetTouchState(), 2);

    // A second finger lands, drags for longer than the move time and lifts: nothing is asked.
    Touch(2, kBegan, 600.0f, 400.0f);
    Step(3);
    Touch(2, kMoved, 650.0f, 450.0f);
    Step(6);
    Touch(2, kEnded, 650.0f, 450.0f);
    Step(2);
    EXPECT_EQ(recorder->Count<GameBoard::TrySelectPattern>(), 1);
    EXPECT_EQ(control->GetTouchState(), 2);

    // The first finger's lift asks at its own point.
    Touch(1, kEnded, 300.0f, 200.0f);
    Step(2);
    ASSERT_EQ(recorder->Count<GameBoard::TrySelectPattern>(), 2);
    EXPECT_EQ(recorder->Last<GameBoard::TrySelectPattern>().x, 300);
    EXPECT_EQ(recorder->Last<GameBoard::TrySelectPattern>().y, 200);
    EXPECT_EQ(control->GetTouchState(), 1);
}

TEST_F(ControllerInput, WhileTheSettingsAreOpenTheirCurtainKeepsTouchesFromTheBoard)
{
    // The open settings menu lays a curtain over the screen that passes no touch on.
    curtain = IEntity::Create(1, IEntity());
    Engine::Framework::IComponent blocking = IComponentInput::Create(1, false, false, 0.0f);
    curtain.AddComponent(blocking);
    Step();
    Touch(1, kBegan, 300.0f, 200.0f);
    Step(2);
    Touch(1, kEnded, 300.0f, 200.0f);
    Step(2);
    EXPECT_EQ(recorder->Count<GameBoard::TrySelectPattern>(), 0);
    EXPECT_EQ(control->GetTouchState(), 0);

    // Closed again, the next tap reaches the controller.
    curtain.Destroy();
    curtain = IEntity();
    Step();
    Touch(1, kBegan, 300.0f, 200.0f);
    Step(2);
    Touch(1, kEnded, 300.0f, 200.0f);
    Step(2);
    EXPECT_EQ(recorder->Count<GameBoard::TrySelectPattern>(), 2);
    EXPECT_EQ(control->GetTouchState(), 1);
}
} // namespace
