// The start-level popup's list scroller over the popup's scroll viewport (1024 by 768): the list is
// the map scene's map (1024 wide, far taller than the viewport), or the fan's plate (a list that
// fits). Touches are the engine's Touch messages to the popup's entity.
#include "ScrollerScreen.h"

#include "Framework/Messages/ComponentRenderMessages.h"
#include "Framework/Messages/RenderMessages.h"
#include "messagesdefinitions/GameMessages.h"
#include "messagesdefinitions/StartLevelPopupMessages.h"
#include "scenes/QXMapScroller/QXPopupScroller.h"

#include <gtest/gtest.h>

#include <cmath>

namespace
{
using namespace ScrollerTests;
namespace Popup = Game::Messages::StartLevelPopup;

const char* const kTallList = "scenes/voyramap/voyramap_E18.xml";
const char* const kShortList = "scenes/utilities/avatar_fan.xml";

class PopupScroller : public ScrollerScreen
{
protected:
    PopupScroller() : ScrollerScreen("scrollers_popup") {}

    // The list's content in the scroll viewport, then the popup with its scroller.
    QXPopupScroller* Make(const char* list, bool horizontal, bool vertical)
    {
        if (list != nullptr)
        {
            MakeEntity(list, nullptr, Game::ViewPorts::kPopupScrollViewPort);
            Tick();
        }
        popup = MakeEntity();
        scroller = AddLogic(popup, new QXPopupScroller(0, horizontal, vertical, Game::ViewPorts::kPopupScrollViewPort));
        factors = std::make_unique<TestSupport::MessageRecorder>(popup.GetMessageManager());
        factors->Watch<Popup::ScrollFactor>("ScrollFactor");
        Tick();
        return scroller;
    }
    void Appear()
    {
        Engine::Framework::Messages::RenderAnimationFinishedMessage finished;
        finished.animation = Engine::Common::StringId("OnAppear");
        SendTo(popup, finished);
    }
    void Drag(int id, int phase, Math::CVector2f position, Math::CVector2f previous, Math::CVector2f start)
    {
        TouchData touch = MakeTouch(id, phase, position, start);
        touch.previousPosition = previous;
        Engine::Framework::IMessageManager manager = popup.GetMessageManager();
        manager.EmitMessage(0, Engine::Framework::Messages::Touch{touch});
        Tick();
    }
    // A finger down at (500, 300) and down the screen by dy in steps of step, held.
    Math::CVector2f Pull(float dy, float step)
    {
        const Math::CVector2f start(500.0f, 300.0f);
        Drag(1, TouchData::EPhase_Began, start, start, start);
        Math::CVector2f at = start;
        for (float moved = 0.0f; std::fabs(moved) < std::fabs(dy); moved += step)
        {
            const Math::CVector2f previous = at;
            at.y += step;
            Drag(1, TouchData::EPhase_Moved, at, previous, start);
        }
        return at;
    }
    float Y() const { return scroller->GetPosition().y; }
    int Reports() const { return factors->Count<Popup::ScrollFactor>(); }
    void TearDown() override
    {
        factors.reset();
        ScrollerScreen::TearDown();
    }

    IEntity popup;
    QXPopupScroller* scroller = nullptr;
    std::unique_ptr<TestSupport::MessageRecorder> factors;
};

TEST_F(PopupScroller, WaitsForTheAppearanceAndReportsEveryUpdateAfterIt)
{
    Make(kTallList, false, true);
    EXPECT_LT(scroller->GetContentHeight(), -768.0f);
    Ticks(5);
    EXPECT_EQ(Reports(), 0); // waiting for "OnAppear"
    Appear();
    Ticks(3);
    EXPECT_GE(Reports(), 3);
    EXPECT_FLOAT_EQ(factors->Last<Popup::ScrollFactor>().factor, 0.0f);
}

TEST_F(PopupScroller, PulledPastEitherEndItStopsAHundredOverAndSpringsBackToRest)
{
    Make(kTallList, false, true);
    Appear();
    // Down the screen: past the list's start, at most 100 over, the fraction staying 0.
    const Math::CVector2f at = Pull(600.0f, 40.0f);
    Tick();
    EXPECT_FLOAT_EQ(Y(), 100.0f);
    EXPECT_FLOAT_EQ(factors->Last<Popup::ScrollFactor>().factor, 0.0f);
    Drag(1, TouchData::EPhase_Ended, at, at, {500.0f, 300.0f});
    const int frames = TicksUntil([&] { return scroller->GetVelocity().x == 0.0f && scroller->GetVelocity().y == 0.0f; },
                                  600);
    EXPECT_LT(frames, 600);
    // At rest just inside the range: the spring's last swing carried it a little past the start.
    EXPECT_LE(std::fabs(Y()), 3.0f);
    EXPECT_LE(Y(), 0.0f);
    const float rest = Y();
    Ticks(10);
    EXPECT_FLOAT_EQ(Y(), rest);

    // To the end: the last row at the bottom of the viewport, fraction 1; pulled further, it stops
    // 100 past and the fraction stays 1.
    const float minY = 768.0f + scroller->GetContentHeight();
    SendTo(popup, Popup::SetScrollPosition{true, 1.0f}, 2);
    EXPECT_NEAR(Y(), minY, 0.01f);
    EXPECT_FLOAT_EQ(factors->Last<Popup::ScrollFactor>().factor, 1.0f);
    Pull(-600.0f, -40.0f);
    Tick();
    EXPECT_NEAR(Y(), minY - 100.0f, 0.01f);
    EXPECT_FLOAT_EQ(factors->Last<Popup::ScrollFactor>().factor, 1.0f);
}

TEST_F(PopupScroller, AListShorterThanTheViewportNeverMovesNorReports)
{
    // The plate is shorter than the viewport.
    Make(kShortList, false, true);
    Appear();
    Pull(200.0f, 40.0f);
    EXPECT_FLOAT_EQ(Y(), 0.0f);
    EXPECT_EQ(Reports(), 0);
}

TEST_F(PopupScroller, AListExactlyAsWideAsTheViewportReportsNothingAndNoNaN)
{
    Make(kTallList, true, false); // the map is 1024 wide, as the viewport
    ASSERT_FLOAT_EQ(scroller->GetContentWidth(), 1024.0f);
    Appear();
    Ticks(5);
    EXPECT_EQ(Reports(), 0);
    EXPECT_FALSE(std::isnan(scroller->GetFraction()));
    EXPECT_FLOAT_EQ(scroller->GetFraction(), 0.0f);
}

TEST_F(PopupScroller, APositionBeforeTheContentWaitsThreeUpdatesAfterTheAppearance)
{
    Make(nullptr, false, true);
    Appear();
    // The update that takes the message counts as the first of the three.
    SendTo(popup, Popup::SetScrollPosition{false, -250.0f}, 0);
    EXPECT_TRUE(scroller->IsPending());
    // The list arrives and the viewport reports its change.
    MakeEntity(kTallList, nullptr, Game::ViewPorts::kPopupScrollViewPort);
    Post(Engine::Framework::Messages::ViewportUpdateMessage{Game::ViewPorts::kPopupScrollViewPort});
    Tick();
    EXPECT_TRUE(scroller->IsPending());
    EXPECT_FLOAT_EQ(Y(), 0.0f);
    Tick();
    EXPECT_FALSE(scroller->IsPending());
    EXPECT_FLOAT_EQ(Y(), -250.0f);
    Tick(0.0f); // delivers the report
    EXPECT_NEAR(factors->Last<Popup::ScrollFactor>().factor, 250.0f / (-scroller->GetContentHeight() - 768.0f),
                1e-4f);
}
} // namespace
