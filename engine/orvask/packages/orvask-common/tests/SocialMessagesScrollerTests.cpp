// The list scroller of the social-messages popup on an entity of its own, moving the camera of a
// viewport of 540 by 304 pixels: drags, flings, the springs past the ends, a list that fits its
// view, a resting finger, a new list and a changed viewport.
#include "Framework/Implementation/ZelvaneWrapper/RenderMng.h"
#include "Orvask/scenes/popups/SocialMessagesPopup/SocialMessagePopupScroller.h"
#include "SocialMessagesFixture.h"

#include <cmath>

using namespace SocialTest;
using Engine::Common::StringId;
using Engine::Framework::ZelvaneWrapper::RenderMng;
using Orvask::SocialMessagePopupScroller;
namespace Popup = Orvask::Messages::SocialMessagesPopupMessages;

namespace
{
// The scroller is built with this id and Place and Camera use it too, so the camera that the tests
// read is the one the scroller moves.
const StringId kViewport("ScrollTestViewport");

// Gives each test a fresh entity with one scroller on it and a recorder for ScrollDone. Touches go
// straight to the scroller's mouse methods, the content height goes by message to the entity, and
// results are read from the scroller and the camera.
class SocialMessagesScrollerTest : public CSocialScreen
{
protected:
    void SetUp() override
    {
        CSocialScreen::SetUp();
        // A fatal failure in the base SetUp ends just that function, so it has to be asked for
        // here before the screen is used.
        if (HasFatalFailure())
        {
            return;
        }
        // The viewport is set up before the scroller is built, so the scroller finds its size and
        // camera there.
        Place(304);
        list = Engine::Framework::IEntity::Create(0, Engine::Framework::IEntity());
        owned.push_back(&list);
        auto made = std::make_unique<SocialMessagePopupScroller>(0, kViewport);
        // The raw pointer is taken first because made is null after the move into the input
        // component.
        scroller = made.get();
        Engine::Framework::IComponent input = Engine::Framework::IComponentInput::Create(std::move(made));
        list.AddComponent(input);
        recorder = std::make_unique<TestSupport::MessageRecorder>(list.GetMessageManager());
        recorder->Watch<Popup::ScrollDone>("done");
        Tick();
    }
    // Hands the current camera translation back, so a changed height alone does not move the
    // camera.
    void Place(int height)
    {
        RenderMng::Get()->SetViewport(kViewport, RenderMng::Get()->GetCameraTranslation(kViewport),
                                      Math::CVector2i(540, height), Math::CVector2i(242, 214),
                                      Math::CVector2i(540, height));
    }
    void Content(float height) { SendTo(list, Popup::ScrollViewportSizeUpdated{height}, 1); }
    float Camera() const { return RenderMng::Get()->GetCameraTranslation(kViewport).y; }
    // A finger put down at screen y, moved by the steps (screen pixels, up is negative) within one
    // frame, and lifted.
    void Drag(int y, const std::vector<int>& steps, bool lift = true)
    {
        // No Tick runs between press, moves and lift, so the scroller gets them all within one
        // update. With lift false the finger stays down for the caller to tick or lift.
        scroller->OnMouseDown(Math::CVector2i(500, y));
        for (int step : steps)
        {
            y += step;
            scroller->OnMouseMove(Math::CVector2i(500, y), true, true);
        }
        if (lift)
        {
            scroller->OnMouseUp(Math::CVector2i(500, y), true);
        }
    }
    // The positions after each of the next frames.
    std::vector<float> Positions(int frames)
    {
        std::vector<float> seen;
        for (int i = 0; i < frames; ++i)
        {
            Tick();
            seen.push_back(scroller->GetPosition());
        }
        return seen;
    }

    Engine::Framework::IEntity list;
    SocialMessagePopupScroller* scroller = nullptr;
};
} // namespace

TEST_F(SocialMessagesScrollerTest, AFlingOfEightyPerUpdateStartsAtFortySevenAndAHalfAndDecays)
{
    Content(7200.0f);
    EXPECT_EQ(scroller->GetViewHeight(), 304.0f);
    EXPECT_EQ(scroller->GetBottom(), 7200.0f - 304.0f);
    // The finger goes up by 80, from 500 to 420, and the position is 80 before a frame has run:
    // the move itself scrolls.
    Drag(500, {-80});
    EXPECT_EQ(scroller->GetPosition(), 80.0f) << "the content follows the finger";
    EXPECT_EQ(Camera(), 80.0f);
    const std::vector<float> seen = Positions(90);
    float expected = 80.0f;
    float velocity = 80.0f;
    int moving = 0;
    for (float position : seen)
    {
        // Models the fling: the speed is capped at 50 and then damped, so 80 gives 47.5, then
        // 45.125. The 76th step is about 1.01; the 77th would be about 0.96 and counts as zero.
        velocity = std::min(velocity, 50.0f) * 0.95f;
        if (velocity < 1.0f)
        {
            velocity = 0.0f;
        }
        expected += velocity;
        moving += velocity > 0.0f ? 1 : 0;
        EXPECT_FLOAT_EQ(position, expected);
    }
    EXPECT_NEAR(seen[0], 80.0f + 47.5f, 1e-3);
    EXPECT_EQ(moving, 76) << "until the step drops below 1";
    EXPECT_EQ(scroller->GetVelocity(), 0.0f);
    // The 90 frames outlast the 76 moving ones, so the count is taken at rest.
    const int done = recorder->Count<Popup::ScrollDone>();
    Ticks(10);
    EXPECT_EQ(recorder->Count<Popup::ScrollDone>(), done) << "no ScrollDone without a move";
    EXPECT_FLOAT_EQ(recorder->Last<Popup::ScrollDone>().position, seen.back());
}

TEST_F(SocialMessagesScrollerTest, PastTheEndTheSpringPullsBackByTheLogarithmAndRestsAtTheEnd)
{
    Content(1000.0f);
    const float bottom = 1000.0f - 304.0f;
    Drag(500, {-2000});
    EXPECT_EQ(scroller->GetPosition(), bottom + 100.0f) << "at most 100 past the end";
    // A press and lift at one spot replaces the speed left by the long drag, so what moves the
    // list next is the spring alone.
    scroller->OnMouseDown(Math::CVector2i(500, 100));
    scroller->OnMouseUp(Math::CVector2i(500, 100), true); // no fling
    const std::vector<float> seen = Positions(120);
    // The list is 100 past the end and ln(100) is about 4.605, so the first frame goes from 796 to
    // about 791.395.
    EXPECT_NEAR(seen[0], bottom + 100.0f - std::log(100.0f), 1e-3);
    for (std::size_t i = 1; i < seen.size(); ++i)
    {
        const float before = seen[i - 1];
        if (before > bottom)
        {
            const float step = before - seen[i];
            // The logarithm drops below 1 for distances under e and reaches 0 at distance 1, so
            // the pull needs a least step of 1, or of the rest of the way. The 1e-4 allows for
            // float rounding.
            EXPECT_GE(step, std::min(1.0f, before - bottom) - 1e-4f) << i;
            EXPECT_GE(seen[i], bottom) << "never past the end it pulls towards";
        }
    }
    EXPECT_EQ(seen.back(), bottom);

    // The same before the top.
    Drag(100, {3000});
    // From 696 a drag of 3000 downwards would end at -2304; the limit holds it 100 before the top.
    EXPECT_EQ(scroller->GetPosition(), -100.0f);
    scroller->OnMouseDown(Math::CVector2i(500, 100));
    scroller->OnMouseUp(Math::CVector2i(500, 100), true);
    EXPECT_EQ(Positions(120).back(), 0.0f);
}

TEST_F(SocialMessagesScrollerTest, AListThatFitsItsViewComesToRest)
{
    struct SCase
    {
        float content;
        float bottom;
    };
    // A content of 144 in a view of 304 would put the bottom at -160, but 1 is expected; an exact
    // fit gives 0.
    for (const SCase& c : {SCase{144.0f, 1.0f}, SCase{304.0f, 0.0f}})
    {
        SCOPED_TRACE(c.content);
        Content(c.content);
        EXPECT_EQ(scroller->GetBottom(), c.bottom);
        Drag(300, {1000});
        EXPECT_EQ(scroller->GetPosition(), -100.0f);
        // The finger stays down at the far end, so the lift below happens with the list 100 past
        // its bottom.
        Drag(300, {-1000}, false);
        EXPECT_EQ(scroller->GetPosition(), c.bottom + 100.0f) << "at most 100 past the bottom";
        scroller->OnMouseUp(Math::CVector2i(500, 300), true);
        const std::vector<float> seen = Positions(200);
        // With a bottom of 1, resting at 0, at 1 or between them is accepted.
        EXPECT_GE(seen.back(), 0.0f);
        EXPECT_LE(seen.back(), c.bottom);
        const int done = recorder->Count<Popup::ScrollDone>();
        Ticks(20);
        EXPECT_EQ(recorder->Count<Popup::ScrollDone>(), done) << "at rest";
    }
}

TEST_F(SocialMessagesScrollerTest, AFingerThatRestsForAnUpdateCancelsTheFling)
{
    Content(7200.0f);
    Drag(500, {-30}, false);
    Tick();
    EXPECT_EQ(scroller->GetVelocity(), 30.0f) << "still moving at the last update";
    Tick();
    EXPECT_EQ(scroller->GetVelocity(), 0.0f) << "the finger rested";
    // 470 is where the drag of -30 from 500 ended, so the lift brings no movement of its own.
    scroller->OnMouseUp(Math::CVector2i(500, 470), true);
    const float position = scroller->GetPosition();
    Ticks(5);
    EXPECT_EQ(scroller->GetPosition(), position);

    // A move without a press does nothing; with one it starts a drag.
    EXPECT_FALSE(scroller->OnMouseMove(Math::CVector2i(500, 300), false, true));
    EXPECT_EQ(scroller->GetPosition(), position);
    EXPECT_FALSE(scroller->IsTouching());
    // This move starts the touch at 300 and does not scroll. The next one, to 290, adds 10, so the
    // way from the earlier lift at 470 is not counted.
    scroller->OnMouseMove(Math::CVector2i(500, 300), true, true);
    EXPECT_TRUE(scroller->IsTouching());
    scroller->OnMouseMove(Math::CVector2i(500, 290), true, true);
    EXPECT_EQ(scroller->GetPosition(), position + 10.0f);
}

TEST_F(SocialMessagesScrollerTest, ANewListGoesBackToTheTopAndAViewportChangeKeepsTheCentre)
{
    Content(7200.0f);
    scroller->SetCameraPos(1000.0f);
    EXPECT_EQ(Camera(), 1000.0f);
    Place(204);
    Ticks(2);
    EXPECT_EQ(scroller->GetViewHeight(), 204.0f);
    // The centre was 1000 + 152 = 1152; half of the new height is 102, so the position becomes
    // 1050.
    EXPECT_EQ(scroller->GetPosition(), 1000.0f + 152.0f - 102.0f);
    EXPECT_EQ(scroller->GetBottom(), 7200.0f - 204.0f);

    // Forgets the messages of the moves above, so the count of 1 below belongs to the new content.
    recorder->Clear();
    Content(3600.0f);
    EXPECT_EQ(scroller->GetPosition(), 0.0f);
    EXPECT_EQ(Camera(), 0.0f);
    ASSERT_EQ(recorder->Count<Popup::ScrollDone>(), 1);
    EXPECT_EQ(recorder->Last<Popup::ScrollDone>().position, 0.0f);
}
