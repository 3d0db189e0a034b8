// The level map's scroller on the map scene's own map ("scenes/voyramap/voyramap_E18.xml" through
// the real render manager, 1024 by 768), driven by scripted touches, double taps and the map
// logic's messages, with the double-tap detector beside it on the map entity.
#include "ScrollerScreen.h"

#include "Framework/RenderObjectFinder.h"
#include "Orvask/Messages/OrvaskMessages.h"
#include "messagesdefinitions/GameMessages.h"
#include "messagesdefinitions/SceneDirectorMessages.h"
#include "messagesdefinitions/VoyraMapMessages.h"
#include "scenes/QXMapScroller/DoubleTapDetector.h"
#include "scenes/QXMapScroller/QXMapScroller.h"

#include <gtest/gtest.h>

#include <cmath>

namespace
{
using namespace ScrollerTests;
using Engine::Framework::ZelvaneWrapper::RenderMng;
using State = QXMapScroller::EScrollState;
namespace MS = Game::Messages::MapScroller;
[[maybe_unused]] constexpr float kDt = 1.0f / 60.0f;

class MapSettings : public PreOrvask::DoubleTapDetector::DoubleTapDetectorSettings
{
public:
    float GetTimeout() const override { return 0.2f; }
    float GetDeviationRadius() const override { return 0.05f; } // 64 pixels on 1024 by 768
    Math::CVector2i GetGameSize() const override { return Math::CVector2i(1024, 768); }
};

// The scroller with its zoom setter reachable, for a zoom exactly between the limits.
class CTestMapScroller : public QXMapScroller
{
public:
    using QXMapScroller::QXMapScroller;
    using QXMapScroller::SetZoom;
};

class MapScroller : public ScrollerScreen
{
protected:
    MapScroller() : ScrollerScreen("scrollers_map") {}

    void SetUp() override
    {
        ScrollerScreen::SetUp();
        if (HasFatalFailure() || IsSkipped())
        {
            return;
        }
        map = MakeEntity("scenes/voyramap/voyramap_E18.xml", "scenes/voyramap/voyramap_layout.xml");
        scroller = AddLogic(map, new CTestMapScroller(0,
                                                   Engine::Framework::RenderObjectFinder::CreateRenderableAgnostic(
                                                       Engine::Common::StringId("mapcontainer_layout")),
                                                   SCENE_VOYRA_MAP, Game::ViewPorts::kVoyraMapViewPort,
                                                   Math::CVector2f(1024.0f, 17.0f * 1024.0f)));
        auto* detector = new PreOrvask::DoubleTapDetector(0);
        detector->Init(MapSettings());
        tap = AddLogic(map, detector);
        app->Watch<MS::EnableInputComponent>("EnableInputComponent");
        app->Watch<PreOrvask::DoubleTap>("DoubleTap");
        Tick();
        Send(Game::Messages::SceneDirector::WillAppear{SCENE_VOYRA_MAP});
    }

    void Touch(int id, int phase, Math::CVector2f position, Math::CVector2f start, int frames = 1)
    {
        PostTouch(map, id, phase, position, start);
        Ticks(frames);
    }
    static Math::CVector3f World(Math::CVector2f screen)
    {
        return RenderMng::Get()->ScreenToWorld(
            Math::CVector2i(static_cast<int>(screen.x), static_cast<int>(screen.y)), Game::ViewPorts::kVoyraMapViewPort);
    }
    // Centres the view on a point half-way up the map, away from every limit.
    void Middle()
    {
        SendTo(map, MS::SetScrollFocus{Math::CVector3f(512.0f, 8000.0f, 1.0f)}, 2);
    }
    float Y() const { return scroller->GetScrollPosition().y; }
    float X() const { return scroller->GetScrollPosition().x; }
    State StateNow() const { return scroller->GetState(); }
    template <typename F> int Until(F&& done, int limit = 600) { return TicksUntil(done, limit); }

    IEntity map;
    CTestMapScroller* scroller = nullptr;
    PreOrvask::DoubleTapDetector* tap = nullptr;
};


TEST_F(MapScroller, StartsOnTheMapsBottomAtTheFittedZoomAndAnnouncesItsInput)
{
    EXPECT_FLOAT_EQ(scroller->GetMapSize().x, 1024.0f);
    const SZoomData& z = scroller->GetZoomData();
    EXPECT_FLOAT_EQ(z.zoomMin, 1.25f); // the map less its two 10 % bands covers the width
    EXPECT_FLOAT_EQ(z.currentZoom, 1.25f);
    EXPECT_FLOAT_EQ(z.zoomMinWithBounce, 1.25f / 1.2f);
    EXPECT_FLOAT_EQ(Y(), scroller->GetBoundaries().restMinY);
    // Level 1's end of the map is on screen.
    EXPECT_GT(World({512.0f, 767.0f}).y, scroller->GetMapSize().y * 0.9f);
    ASSERT_EQ(app->Count<MS::EnableInputComponent>(), 1);
    EXPECT_TRUE(app->Last<MS::EnableInputComponent>().enable);
    Send(Game::Messages::SceneDirector::WillDisappear{SCENE_VOYRA_MAP});
    EXPECT_FALSE(app->Last<MS::EnableInputComponent>().enable);
    EXPECT_FALSE(scroller->IsActive());
}

TEST_F(MapScroller, TheElasticBandGivesWayEverLessAndTheSpringStopsDeadAtTheRestLimit)
{
    const SScrollBoundaries& b = scroller->GetBoundaries();
    const float rest = b.restMinY;
    // The finger moves up the screen from the map's bottom: the scroll runs below its rest limit.
    Math::CVector2f finger(500.0f, 700.0f);
    const Math::CVector2f start = finger;
    Touch(1, TouchData::EPhase_Began, finger, start);
    ASSERT_EQ(StateNow(), State::kDragging);
    float previousShare = 1.0f;
    for (int i = 0; i < 40; ++i)
    {
        const float before = Y();
        const float worldBefore = World(finger).y;
        finger.y -= 15.0f;
        const float fingerStep = worldBefore - World(finger).y;
        Touch(1, TouchData::EPhase_Moved, finger, start);
        const float step = before - Y();
        ASSERT_GE(Y(), b.hardMinY);
        if (Y() > b.hardMinY)
        {
            const float share = step / fingerStep;
            EXPECT_GE(share, 0.1f - 1e-3f) << i;
            EXPECT_LE(share, previousShare + 1e-3f) << i;
            previousShare = share;
        }
    }
    EXPECT_LT(Y(), rest - 0.5f * b.BandY());
    EXPECT_LT(previousShare, 0.2f);

    // Thrown back towards the map and released inside the band: the inertia carries it over the
    // rest limit, where it stops dead. (The spring alone, at its default of 0.1 units per update
    // and second per unit of tension, would take well over half a minute to pull it back.)
    for (int i = 0; i < 3; ++i)
    {
        finger.y += 200.0f;
        Touch(1, TouchData::EPhase_Moved, finger, start);
    }
    ASSERT_LT(Y(), rest);
    ASSERT_GT(scroller->GetVelocity().y, 0.0f);
    Touch(1, TouchData::EPhase_Ended, finger, start);
    EXPECT_EQ(StateNow(), State::kInertia);
    const int frames = Until([&] { return StateNow() == State::kIdle; });
    EXPECT_LT(frames, 600);
    EXPECT_FLOAT_EQ(Y(), rest);
    EXPECT_FLOAT_EQ(scroller->GetVelocity().y, 0.0f);
}

TEST_F(MapScroller, AtTheFittedMinimumZoomOnlyAVerticalDragMovesTheMap)
{
    Math::CVector2f finger(500.0f, 300.0f);
    const Math::CVector2f start = finger;
    Touch(1, TouchData::EPhase_Began, finger, start);
    for (int i = 0; i < 10; ++i)
    {
        finger.x += 20.0f;
        Touch(1, TouchData::EPhase_Moved, finger, start);
    }
    EXPECT_FLOAT_EQ(X(), 0.0f);
    const float y = Y();
    finger.y += 200.0f; // down the screen: further up the map, inside the rest range
    Touch(1, TouchData::EPhase_Moved, finger, start);
    EXPECT_NEAR(Y() - y, 200.0f / 1.25f, 1.0f);
    EXPECT_FLOAT_EQ(X(), 0.0f);
}

TEST_F(MapScroller, APinchKeepsTheWorldPointUnderTheFingers)
{
    Middle();
    const Math::CVector2f mid(512.0f, 384.0f);
    const Math::CVector3f before = World(mid);
    Math::CVector2f a(412.0f, 384.0f);
    Math::CVector2f b(612.0f, 384.0f);
    const Math::CVector2f a0 = a;
    const Math::CVector2f b0 = b;
    PostTouch(map, 1, TouchData::EPhase_Began, a, a0);
    Touch(2, TouchData::EPhase_Began, b, b0);
    for (int i = 0; i < 6; ++i)
    {
        a.x -= 20.0f;
        b.x += 20.0f;
        PostTouch(map, 1, TouchData::EPhase_Moved, a, a0);
        Touch(2, TouchData::EPhase_Moved, b, b0);
        EXPECT_EQ(StateNow(), State::kPinching);
    }
    Tick();
    EXPECT_GT(scroller->GetZoom(), 1.25f + 0.05f);
    const Math::CVector3f after = World(mid);
    EXPECT_NEAR(after.x, before.x, 1.5f);
    EXPECT_NEAR(after.y, before.y, 1.5f);

    // Lifting one finger inside the zoom range goes on as a drag with the other.
    Touch(1, TouchData::EPhase_Ended, a, a0);
    EXPECT_EQ(StateNow(), State::kDragging);
}

TEST_F(MapScroller, APinchPastTheMinimumBouncesBackAtThreeZoomUnitsASecond)
{
    Middle();
    Math::CVector2f a(212.0f, 384.0f);
    Math::CVector2f b(812.0f, 384.0f);
    const Math::CVector2f a0 = a;
    const Math::CVector2f b0 = b;
    PostTouch(map, 1, TouchData::EPhase_Began, a, a0);
    Touch(2, TouchData::EPhase_Began, b, b0);
    a.x += 150.0f;
    b.x -= 150.0f;
    PostTouch(map, 1, TouchData::EPhase_Moved, a, a0);
    Touch(2, TouchData::EPhase_Moved, b, b0);
    Tick();
    const float pinched = scroller->GetZoom();
    EXPECT_LT(pinched, 1.25f);
    EXPECT_GE(pinched, scroller->GetZoomData().zoomMinWithBounce);
    PostTouch(map, 1, TouchData::EPhase_Ended, a, a0);
    Touch(2, TouchData::EPhase_Ended, b, b0);
    EXPECT_EQ(StateNow(), State::kZoomBounce);
    float previous = scroller->GetZoom();
    int frames = 0;
    while (StateNow() == State::kZoomBounce && frames < 60)
    {
        Tick(kDt);
        ++frames;
        if (StateNow() == State::kZoomBounce || scroller->GetZoom() != previous)
        {
            EXPECT_NEAR(scroller->GetZoom() - previous, 3.0f * kDt, 1e-4f);
        }
        previous = scroller->GetZoom();
    }
    EXPECT_EQ(StateNow(), State::kIdle);
    EXPECT_GE(scroller->GetZoom(), 1.25f);
    EXPECT_LT(scroller->GetZoom(), 1.25f + 3.0f * kDt);
}

TEST_F(MapScroller, ADoubleTapTieZoomsInAndASecondDuringTheAnimationReversesIt)
{
    Middle();
    scroller->SetZoom(1.625f); // half-way between 1.25 and 2
    Tick();
    const unsigned long id = map.GetId();
    Send(PreOrvask::DoubleTap{id + 1, 512.0f, 384.0f}); // another entity's
    EXPECT_EQ(StateNow(), State::kIdle);
    Send(PreOrvask::DoubleTap{id, 600.0f, 300.0f});
    ASSERT_EQ(StateNow(), State::kDoubleTapZoom);
    const int frames = Until([&] { return StateNow() != State::kDoubleTapZoom; });
    EXPECT_EQ(StateNow(), State::kIdle);
    EXPECT_FLOAT_EQ(scroller->GetZoom(), 2.0f);
    EXPECT_LE(frames, 17); // a quarter of a second, ending on the next update

    // In again from the maximum would be out; a second tap during the animation flips it back in.
    Send(PreOrvask::DoubleTap{id, 512.0f, 384.0f});
    ASSERT_EQ(StateNow(), State::kDoubleTapZoom);
    Ticks(4);
    const float partWay = scroller->GetZoom();
    EXPECT_LT(partWay, 2.0f);
    EXPECT_GT(partWay, 1.25f);
    Send(PreOrvask::DoubleTap{id, 512.0f, 384.0f});
    Until([&] { return StateNow() != State::kDoubleTapZoom; });
    EXPECT_FLOAT_EQ(scroller->GetZoom(), 2.0f);
}

TEST_F(MapScroller, AFollowEndsWhenTheEntityStopsAndOneThatNeverMovesEndsAfterHalfASecond)
{
    Middle();
    IEntity walker = MakeEntity();
    walker.SetPosition(Math::CVector3f(512.0f, 8000.0f, 0.0f));
    SendTo(map, MS::ScrollFollowEntity{walker});
    ASSERT_EQ(StateNow(), State::kFollowing);
    // A touch while following moves nothing.
    const float y0 = Y();
    Touch(1, TouchData::EPhase_Began, {500.0f, 300.0f}, {500.0f, 300.0f});
    Touch(1, TouchData::EPhase_Moved, {500.0f, 500.0f}, {500.0f, 300.0f});
    EXPECT_FLOAT_EQ(Y(), y0);
    Touch(1, TouchData::EPhase_Ended, {500.0f, 500.0f}, {500.0f, 300.0f});
    for (int i = 1; i <= 20; ++i)
    {
        walker.SetPosition(Math::CVector3f(512.0f, 8000.0f - 10.0f * static_cast<float>(i), 0.0f));
        Tick();
        EXPECT_EQ(StateNow(), State::kFollowing);
    }
    EXPECT_NEAR(Y() - y0, 200.0f, 10.5f); // up the map with the walker (the first step a frame late)
    Tick();
    EXPECT_EQ(StateNow(), State::kIdle);

    IEntity statue = MakeEntity();
    statue.SetPosition(Math::CVector3f(512.0f, 8000.0f, 0.0f));
    SendTo(map, MS::ScrollFollowEntity{statue}, 0);
    Ticks(28);
    EXPECT_EQ(StateNow(), State::kFollowing);
    Ticks(3);
    EXPECT_EQ(StateNow(), State::kIdle);
}

TEST_F(MapScroller, BlockedTouchesMoveNothingAndAFingerStillDownDragsOnceUnblocked)
{
    Middle();
    SendTo(map, MS::BlockScroll{true});
    ASSERT_EQ(StateNow(), State::kBlocked);
    const float y0 = Y();
    const Math::CVector2f start(500.0f, 300.0f);
    Touch(1, TouchData::EPhase_Began, start, start);
    Touch(1, TouchData::EPhase_Moved, {500.0f, 400.0f}, start);
    EXPECT_FLOAT_EQ(Y(), y0);
    // Unblocked, the next update starts a drag from the finger still down.
    SendTo(map, MS::BlockScroll{false}, 0);
    EXPECT_EQ(StateNow(), State::kDragging);
    Touch(1, TouchData::EPhase_Moved, {500.0f, 480.0f}, start);
    EXPECT_NEAR(Y() - y0, 80.0f / 1.25f, 1.0f);
    // Unblocking a scroller that is not blocked changes nothing.
    SendTo(map, MS::BlockScroll{false}, 0);
    EXPECT_EQ(StateNow(), State::kDragging);
}

TEST_F(MapScroller, APopupAppearingForgetsTheFingers)
{
    const Math::CVector2f start(500.0f, 300.0f);
    Touch(1, TouchData::EPhase_Began, start, start);
    Touch(1, TouchData::EPhase_Moved, {500.0f, 320.0f}, start);
    ASSERT_EQ(StateNow(), State::kDragging);
    Send(Game::Messages::SceneDirector::WillAppear{SCENE_NONE});
    EXPECT_FALSE(scroller->GetZoomData().AreTouchesRemaining());
    EXPECT_EQ(StateNow(), State::kIdle);
    EXPECT_TRUE(scroller->IsActive());
}

TEST_F(MapScroller, AResolutionChangeKeepsTheZoomsShareOfItsRange)
{
    Middle();
    scroller->SetZoom(1.625f);
    Tick();
    App().UpdateScreenSize(Math::CVector2i(800, 600));
    Ticks(2);
    const SZoomData& z = scroller->GetZoomData();
    if (App().GetGameSize().x == 1024)
    {
        GTEST_SKIP() << "the host keeps its game size";
    }
    EXPECT_NE(z.zoomMin, 1.25f);
    EXPECT_NEAR((z.currentZoom - z.zoomMin) / (z.zoomMax - z.zoomMin), 0.5f, 1e-4f);
}

TEST_F(MapScroller, PublishesItsDebugValuesWhileShown)
{
    namespace Tweaker = Game::Messages::VarsTweaker;
    app->Watch<Tweaker::RegisteredVariable>("RegisteredVariable");
    app->Watch<Tweaker::Unregister>("Unregister");
    Send(Game::Messages::SceneDirector::WillAppear{SCENE_VOYRA_MAP});
    const auto& all = app->All<Tweaker::RegisteredVariable>();
    ASSERT_EQ(all.size(), 7u);
    EXPECT_STREQ(all[1].name.GetText(), "max_zoom");
    const auto value = all[1].variable.lock();
    ASSERT_TRUE(value);
    EXPECT_FLOAT_EQ(*value, 2.0f);
    EXPECT_FLOAT_EQ(all[1].minimum, 0.1f);
    Send(Game::Messages::SceneDirector::WillDisappear{SCENE_VOYRA_MAP});
    EXPECT_EQ(app->Count<Tweaker::Unregister>(), 7);
}

// The detector alone on an entity of its own: taps as touch-downs and lifts, in frame time.
class DoubleTaps : public ScrollerScreen
{
protected:
    DoubleTaps() : ScrollerScreen("scrollers_double_tap") {}
    void SetUp() override
    {
        ScrollerScreen::SetUp();
        if (HasFatalFailure() || IsSkipped())
        {
            return;
        }
        entity = MakeEntity();
        auto* made = new PreOrvask::DoubleTapDetector(0);
        made->Init(MapSettings());
        detector = AddLogic(entity, made);
        app->Watch<PreOrvask::DoubleTap>("DoubleTap");
        Tick();
    }
    void Down(int id, Math::CVector2f p) { PostTouch(entity, id, TouchData::EPhase_Began, p, p); }
    void Up(int id, Math::CVector2f p) { PostTouch(entity, id, TouchData::EPhase_Ended, p, p); }

    IEntity entity;
    PreOrvask::DoubleTapDetector* detector = nullptr;
};

TEST_F(DoubleTaps, TwoQuickTapsCloseTogetherMakeOneAndEverythingElseNone)
{
    EXPECT_FLOAT_EQ(detector->GetRadius(), 64.0f);
    EXPECT_FLOAT_EQ(detector->GetTimeout(), 0.2f);
    // Within the radius and the timeout, the first finger lifted: one double tap at the second.
    Down(1, {500.0f, 300.0f});
    Tick();
    Up(1, {500.0f, 300.0f});
    Tick();
    Down(2, {540.0f, 340.0f});
    Ticks(2);
    ASSERT_EQ(app->Count<PreOrvask::DoubleTap>(), 1);
    EXPECT_EQ(app->Last<PreOrvask::DoubleTap>().entityId, entity.GetId());
    EXPECT_FLOAT_EQ(app->Last<PreOrvask::DoubleTap>().x, 540.0f);
    Up(2, {540.0f, 340.0f});
    Ticks(20);

    // Beyond the radius: nothing, and the second touch is no new first tap.
    Down(3, {100.0f, 100.0f});
    Tick();
    Up(3, {100.0f, 100.0f});
    Tick();
    Down(4, {300.0f, 100.0f});
    Tick();
    EXPECT_FALSE(detector->IsWaiting());
    Up(4, {300.0f, 100.0f});
    Tick();
    Down(5, {300.0f, 100.0f});
    Tick();
    EXPECT_EQ(app->Count<PreOrvask::DoubleTap>(), 1);
    Up(5, {300.0f, 100.0f});
    Ticks(20);

    // The first finger still down: nothing.
    Down(6, {200.0f, 200.0f});
    Tick();
    Down(7, {210.0f, 200.0f});
    Tick();
    EXPECT_EQ(app->Count<PreOrvask::DoubleTap>(), 1);
    Up(6, {200.0f, 200.0f});
    Up(7, {210.0f, 200.0f});
    Ticks(20);

    // Past the timeout in frame time (four frames of 0.06 s): nothing.
    Down(8, {200.0f, 200.0f});
    Tick(0.06f);
    Up(8, {200.0f, 200.0f});
    for (int i = 0; i < 3; ++i)
    {
        Tick(0.06f);
    }
    EXPECT_FALSE(detector->IsWaiting());
    Down(9, {200.0f, 200.0f});
    Tick(0.06f);
    EXPECT_EQ(app->Count<PreOrvask::DoubleTap>(), 1);
}
} // namespace
