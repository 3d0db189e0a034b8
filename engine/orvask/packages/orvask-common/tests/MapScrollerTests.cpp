// The map-scroller base under a subclass that fixes the content's size (or reads the viewport's),
// counts the touches it is handed and the ends of scroll, over a 1024 by 768 viewport of the render
// manager; touches are the engine's Touch messages to the scroller's entity, one frame of 1/60 s
// after each batch.
#include "OrvaskTestHost.h"
#include "Orvask/scenes/map/component/ZQMapScroller.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

using namespace OrvaskTest;
using Engine::Input::TouchData;
namespace Engine_ = Engine::Framework::Messages;

namespace
{
const StringId kScroll("ScrollTestViewPort");
constexpr float kDt = 1.0f / 60.0f;

struct SSettings
{
    float spring = 100.0f;
    bool horizontal = false;
    bool vertical = true;
    float minimumZoom = 1.0f;
    float maximumZoom = 1.0f;
    float zoomMargin = 0.05f;
    bool pinch = false;
    bool snap = false;
    bool hardEdges = false;
    float edgeMargin = 0.0f;
    StringId viewport = kScroll;
    float friction = 15.0f;
    float dampingCap = 1.0f;
    float dampingBase = 0.6f;
    // The content's size as the test fixes it; fixed false reads the viewport instead.
    bool fixed = true;
    float contentWidth = 1024.0f;
    float contentHeight = 2000.0f;
};

class CTestScroller : public Orvask::ZQMapScroller
{
public:
    explicit CTestScroller(unsigned long scope, const SSettings& s)
        : ZQMapScroller(scope, s.spring, s.horizontal, s.vertical, s.minimumZoom, s.maximumZoom, s.zoomMargin,
                        s.pinch, s.snap, s.hardEdges, s.edgeMargin, s.viewport, false, false, s.friction,
                        s.dampingCap, s.dampingBase, false),
          mSettings(s)
    {
    }

    std::vector<int> phases; // of every touch handed to the subclass
    int endsOfScroll = 0;

protected:
    void DoRefresh() override
    {
        if (!mSettings.fixed)
        {
            ZQMapScroller::DoRefresh();
            return;
        }
        mProjectionWidth = 1024.0f;
        mProjectionHeight = 768.0f;
        mContentWidth = mSettings.contentWidth;
        mContentHeight = -mSettings.contentHeight;
    }
    void OnMessage(unsigned long sender, const Engine_::Touch& message) override
    {
        phases.push_back(message.touch.phase);
        ZQMapScroller::OnMessage(sender, message);
    }
    void OnEndOfScroll() override { ++endsOfScroll; }

private:
    SSettings mSettings;
};

class MapScrollerTest : public ComponentHost
{
protected:
    void SetUp() override
    {
        ComponentHost::SetUp();
        RenderMng::Get()->SetViewport(kScroll, Math::CVector2i(kWidth, kHeight), Math::CVector2i(0, 0),
                                      Math::CVector2i(kWidth, kHeight));
    }
    void DestroyEntities() override
    {
        if (entity.IsAlive())
        {
            entity.Destroy();
        }
    }

    CTestScroller* Make(const SSettings& settings)
    {
        if (entity.IsAlive())
        {
            entity.Destroy();
        }
        entity = IEntity::Create(0, IEntity());
        auto* made = new CTestScroller(0, settings);
        Engine::Framework::IComponent logic = IComponentLogic::Create(std::unique_ptr<ComponentLogic>(made));
        entity.AddComponent(logic);
        Settle();
        scroller = made;
        return made;
    }

    void Touch(int id, int phase, Math::CVector2f position, Math::CVector2f previous, Math::CVector2f start)
    {
        TouchData touch;
        touch.id = id;
        touch.phase = phase;
        touch.position = position;
        touch.previousPosition = previous;
        touch.startPosition = start;
        entity.GetMessageManager().EmitMessage(0, Engine_::Touch{touch});
    }

    void Focus(float x, float y)
    {
        entity.GetMessageManager().EmitMessage(0, Orvask::Messages::SetScrollFocusMessage{Math::CVector3f(x, y, 0.0f)});
        Frame(0.0f);
    }

    // How far the world moves for one screen pixel down (its sign).
    static float WorldYPerPixel()
    {
        return RenderMng::Get()->ScreenToWorld(Math::CVector2i(0, 10), kScroll).y -
                       RenderMng::Get()->ScreenToWorld(Math::CVector2i(0, 0), kScroll).y >
                   0.0f
                   ? 1.0f
                   : -1.0f;
    }

    // A finger down at (500, 300), one frame, a first move of one pixel (a tenth of which counts),
    // one frame: the drags that follow are not first movements.
    Math::CVector2f Press(int id = 1)
    {
        const Math::CVector2f start(500.0f, 300.0f);
        Touch(id, TouchData::EPhase_Began, start, start, start);
        Step(kDt);
        const Math::CVector2f moved(500.0f, 301.0f);
        Touch(id, TouchData::EPhase_Moved, moved, start, start);
        Step(kDt);
        return moved;
    }

    IEntity entity;
    CTestScroller* scroller = nullptr;
};
} // namespace

TEST_F(MapScrollerTest, AThrowContinuesWithTheLastDragOrAMixOfItAndTheReleaseMovement)
{
    struct SCase
    {
        float lastDrag; // the drag of the last frame before the release, in world units
        float release;  // the release event's own movement
        float expected; // the first velocity after the release
    };
    const SCase cases[] = {
        {50.0f, 10.0f, 50.0f},          // between 35 and 120: the last drag
        {200.0f, 10.0f, 105.0f},        // up to 260: half of each
        {300.0f, 10.0f, 0.5f * 10.0f + 0.3f * 300.0f},
        {20.0f, 10.0f, 15.0f},          // short: half of each
        {35.0f, 10.0f, 22.5f},          // 35 itself is short
        {120.0f, 10.0f, 65.0f},         // and 120 is not in the band
    };
    for (const SCase& test : cases)
    {
        SCOPED_TRACE(test.lastDrag);
        Make(SSettings{});
        Focus(0.0f, -800.0f);
        const float s = WorldYPerPixel();
        const Math::CVector2f start(500.0f, 300.0f);
        Math::CVector2f at = Press();
        const Math::CVector2f dragged(at.x, at.y + test.lastDrag * s);
        Touch(1, TouchData::EPhase_Moved, dragged, at, start);
        const Math::CVector2f released(at.x, dragged.y + test.release * s);
        Touch(1, TouchData::EPhase_Ended, released, dragged, start);
        const float before = scroller->GetPosition().y;
        Step(kDt);
        EXPECT_NEAR(scroller->GetVelocity().y, test.expected, 1e-3f);
        EXPECT_NEAR(scroller->GetPosition().y - before, test.expected, 1e-3f);
        EXPECT_EQ(scroller->endsOfScroll, 1);
        EXPECT_FALSE(scroller->IsCaptured());
        // Coasting: friction only, far from the edges.
        const float v = scroller->GetVelocity().y;
        Step(kDt);
        EXPECT_NEAR(scroller->GetVelocity().y, v * (1.0f - 15.0f * kDt), 1e-3f);
    }
}

TEST_F(MapScrollerTest, TheFirstMovementOfATouchCountsATenth)
{
    Make(SSettings{});
    Focus(0.0f, -800.0f);
    const float s = WorldYPerPixel();
    const Math::CVector2f start(500.0f, 300.0f);
    Touch(1, TouchData::EPhase_Began, start, start, start);
    Step(kDt);
    const float before = scroller->GetPosition().y;
    Touch(1, TouchData::EPhase_Moved, Math::CVector2f(500.0f, 300.0f + 10.0f * s), start, start);
    Step(kDt);
    EXPECT_NEAR(scroller->GetPosition().y - before, 1.0f, 1e-4f);
    EXPECT_TRUE(scroller->IsCaptured());
    EXPECT_EQ(scroller->phases, (std::vector<int>{TouchData::EPhase_Began, TouchData::EPhase_Moved}))
        << "the subclass receives the touches";
}

TEST_F(MapScrollerTest, EdgesNarrowContentAndASingleAxisKeepThePositionInItsRange)
{
    struct SCase
    {
        const char* name;
        SSettings settings;
        Math::CVector2f focus;
        Math::CVector2f drag; // screen pixels per frame, five frames, then coasting
        Math::CVector2f expected;
        bool checkY = true;  // the first touch's tenth of a pixel moves y a little
        bool stops = true;   // the coasting ends (a narrower axis keeps pushing against its clamp)
        float tolerance = 1e-3f;
    };
    SSettings both;
    both.horizontal = true;
    both.contentWidth = 3000.0f;
    SSettings narrow;
    narrow.contentHeight = 300.0f;
    SSettings narrowX;
    narrowX.horizontal = true;
    narrowX.contentWidth = 500.0f;
    SSettings narrowXMargin = narrowX;
    narrowXMargin.edgeMargin = 20.0f;
    SSettings hard = both;
    hard.hardEdges = true;
    hard.edgeMargin = 20.0f;
    const SCase cases[] = {
        {"margin 0: stops at the upper edge", SSettings{}, {0.0f, 0.0f}, {0.0f, 200.0f}, {0.0f, 0.0f}},
        {"margin 0: stops at the lower edge", SSettings{}, {0.0f, -1232.0f}, {0.0f, -200.0f}, {0.0f, -1232.0f}},
        {"margin 0 on both axes", both, {-1976.0f, 0.0f}, {-200.0f, 200.0f}, {-1976.0f, 0.0f}},
        // Hard edges: the position stays in [L, U] and the springs pull it m inside.
        {"hard edges", hard, {0.0f, 0.0f}, {150.0f, 150.0f}, {-20.0f, -20.0f}, true, true, 1.0f},
        {"narrower content stays at 0", narrow, {0.0f, 0.0f}, {0.0f, -150.0f}, {0.0f, 0.0f}, true, false},
        {"narrower content across", narrowX, {0.0f, 0.0f}, {-150.0f, 0.0f}, {0.0f, 0.0f}, false, false},
        {"narrower content with a margin ends at U + m", narrowXMargin, {0.0f, 0.0f}, {-150.0f, 0.0f}, {20.0f, 0.0f},
         false, false},
        {"vertical only: x never moves", SSettings{}, {0.0f, -600.0f}, {120.0f, 0.0f}, {0.0f, -600.0f}, false},
    };
    for (const SCase& test : cases)
    {
        SCOPED_TRACE(test.name);
        Make(test.settings);
        Focus(test.focus.x, test.focus.y);
        const float s = WorldYPerPixel();
        const Math::CVector2f start(500.0f, 300.0f);
        Math::CVector2f at = Press();
        for (int i = 0; i < 5; ++i)
        {
            // The content follows the finger: a drag of +d moves the position by -d across.
            const Math::CVector2f next(at.x - test.drag.x, at.y + test.drag.y * s);
            Touch(1, TouchData::EPhase_Moved, next, at, start);
            Step(kDt);
            at = next;
        }
        Touch(1, TouchData::EPhase_Ended, at, at, start);
        const float lx = 1024.0f - test.settings.contentWidth;
        const float ly = 768.0f - test.settings.contentHeight;
        const float m = test.settings.hardEdges ? 0.0f : test.settings.edgeMargin;
        for (int i = 0; i < 240; ++i)
        {
            Step(kDt);
            const Math::CVector2f p = scroller->GetPosition();
            ASSERT_FALSE(std::isnan(p.x) || std::isnan(p.y));
            ASSERT_LE(p.x, m);
            ASSERT_LE(p.y, m);
            ASSERT_GE(p.x, std::min(lx - m, m));
            ASSERT_GE(p.y, std::min(ly - m, m));
        }
        EXPECT_NEAR(scroller->GetPosition().x, test.expected.x, test.tolerance);
        const Math::CVector3f camera = RenderMng::Get()->GetCameraTranslation(kScroll);
        EXPECT_NEAR(camera.x, scroller->GetPosition().x, 1e-4f);
        EXPECT_NEAR(camera.y, -scroller->GetPosition().y, 1e-4f) << "the camera's y runs the other way";
        if (test.checkY)
        {
            EXPECT_NEAR(scroller->GetPosition().y, test.expected.y, test.tolerance);
        }
        else
        {
            EXPECT_NEAR(scroller->GetPosition().y, test.expected.y, 1.0f);
        }
        if (test.stops)
        {
            EXPECT_EQ(scroller->GetVelocity().x, 0.0f) << "the coasting stopped";
            EXPECT_EQ(scroller->GetVelocity().y, 0.0f);
        }
    }
}

TEST_F(MapScrollerTest, WhileOneAxisIsBeyondItsBandTheOtherCoastsDamped)
{
    SSettings settings;
    settings.horizontal = true;
    settings.contentWidth = 3000.0f;
    settings.edgeMargin = 60.0f;
    Make(settings);
    Focus(-1000.0f, 0.0f);
    const float s = WorldYPerPixel();
    const Math::CVector2f start(500.0f, 300.0f);
    Math::CVector2f at = Press();
    // Pull the content down past its upper edge and throw it sideways.
    const Math::CVector2f down(at.x, at.y + 40.0f * s);
    Touch(1, TouchData::EPhase_Moved, down, at, start);
    Step(kDt);
    ASSERT_GT(scroller->GetPosition().y, 0.0f);
    ASSERT_LT(scroller->GetPosition().y, 40.0f) << "the rubber band resists beyond the edge";
    const Math::CVector2f side(down.x - 50.0f, down.y);
    Touch(1, TouchData::EPhase_Moved, side, down, start);
    Touch(1, TouchData::EPhase_Ended, side, side, start);
    Step(kDt); // the throw
    const float thrown = scroller->GetVelocity().x;
    ASSERT_NE(thrown, 0.0f);
    Step(kDt); // the first coasting step, the content still beyond its upper edge
    ASSERT_GT(scroller->GetPosition().y, 0.0f);
    EXPECT_NEAR(scroller->GetVelocity().x, thrown * (1.0f - 15.0f * kDt) * 0.6f, 1e-3f);
    const float beyond = scroller->GetPosition().y;
    for (int i = 0; i < 300; ++i)
    {
        Step(kDt);
    }
    // The spring pulls it back until the velocity falls below the stop speed.
    EXPECT_LT(scroller->GetPosition().y, std::min(beyond, 1.0f));
    EXPECT_GE(scroller->GetPosition().y, 0.0f);
    EXPECT_EQ(scroller->GetVelocity().y, 0.0f);
}

TEST_F(MapScrollerTest, ATouchThatBeginsOutsideTheViewportNeitherDragsNorPinches)
{
    RenderMng::Get()->SetViewport(kScroll, Math::CVector2i(512, 384), Math::CVector2i(0, 0), Math::CVector2i(512, 384));
    SSettings settings;
    settings.pinch = true;
    settings.maximumZoom = 2.0f;
    Make(settings);
    Focus(0.0f, -500.0f);
    const Engine::Framework::ScreenRect rect = RenderMng::Get()->GetViewportRect(kScroll);
    const Math::CVector2f outside(rect.right + 20.0f, rect.top + 20.0f);
    const Math::CVector2f inside(rect.left + 100.0f, rect.top + 100.0f);
    const Math::CVector2f before = scroller->GetPosition();
    Touch(1, TouchData::EPhase_Began, outside, outside, outside);
    Step(kDt);
    Touch(1, TouchData::EPhase_Moved, inside, outside, outside);
    Step(kDt);
    Touch(1, TouchData::EPhase_Moved, Math::CVector2f(inside.x, inside.y + 50.0f), inside, outside);
    Step(kDt);
    EXPECT_FALSE(scroller->IsCaptured());
    EXPECT_EQ(scroller->GetPosition().x, before.x);
    EXPECT_EQ(scroller->GetPosition().y, before.y);
    EXPECT_EQ(scroller->GetZoom(), 1.0f);
    // The same touch begun inside is taken.
    Touch(1, TouchData::EPhase_Ended, inside, inside, outside);
    Touch(2, TouchData::EPhase_Began, inside, inside, inside);
    Step(kDt);
    EXPECT_TRUE(scroller->IsCaptured());
}

TEST_F(MapScrollerTest, AfterAPinchTheZoomSettlesOnALimit)
{
    struct SCase
    {
        const char* name;
        bool snap;
        float squeeze;  // pixels each finger moves inward per frame
        float expected; // 0: it stops between the limits
    };
    const SCase cases[] = {
        // A zoom change per frame of at most 0.015 counts as slow.
        {"a slow pinch with snap settles on the nearer limit", true, 2.0f, 1.0f},
        {"a fast pinch with snap goes on to the limit it headed for", true, 60.0f, 2.0f},
        {"without snap the zoom stops once its steps turn slow", false, 60.0f, 0.0f},
    };
    for (const SCase& test : cases)
    {
        SCOPED_TRACE(test.name);
        SSettings settings;
        settings.pinch = true;
        settings.maximumZoom = 2.0f;
        settings.snap = test.snap;
        Make(settings);
        Focus(0.0f, -600.0f);
        Math::CVector2f a(300.0f, 400.0f);
        Math::CVector2f b(700.0f, 400.0f);
        const Math::CVector2f a0 = a;
        const Math::CVector2f b0 = b;
        Touch(1, TouchData::EPhase_Began, a, a, a0);
        Touch(2, TouchData::EPhase_Began, b, b, b0);
        Step(kDt);
        for (int i = 0; i < 3; ++i)
        {
            const Math::CVector2f na(a.x + test.squeeze, a.y);
            const Math::CVector2f nb(b.x - test.squeeze, b.y);
            Touch(1, TouchData::EPhase_Moved, na, a, a0);
            Touch(2, TouchData::EPhase_Moved, nb, b, b0);
            Step(kDt);
            a = na;
            b = nb;
        }
        const float pinched = scroller->GetZoom();
        EXPECT_GT(pinched, 1.0f) << "bringing the fingers together zooms in";
        EXPECT_LT(pinched, 2.0f);
        Touch(1, TouchData::EPhase_Ended, a, a, a0);
        Touch(2, TouchData::EPhase_Ended, b, b, b0);
        for (int i = 0; i < 400; ++i)
        {
            Step(kDt);
        }
        if (test.expected != 0.0f)
        {
            EXPECT_EQ(scroller->GetZoom(), test.expected);
        }
        else
        {
            EXPECT_GT(scroller->GetZoom(), pinched);
            EXPECT_LT(scroller->GetZoom(), 2.0f);
        }
        EXPECT_FALSE(std::isnan(scroller->GetPosition().y));
    }
}

TEST_F(MapScrollerTest, UnknownViewportsAndAZeroZoomMarginLeaveNoNaN)
{
    // No content in an unknown viewport: the sizes stay as they were.
    SSettings unknown;
    unknown.fixed = false;
    unknown.viewport = StringId("NoSuchViewPort");
    Make(unknown);
    EXPECT_EQ(scroller->GetContentWidth(), 0.0f);
    EXPECT_EQ(scroller->GetProjectionWidth(), 1.0f);
    AppManager().EmitMessage(0, Engine_::ViewportUpdateMessage{StringId("NoSuchViewPort")});
    Settle(kDt);
    EXPECT_EQ(scroller->GetContentWidth(), 0.0f);
    Press();
    for (int i = 0; i < 10; ++i)
    {
        Step(kDt);
    }
    EXPECT_FALSE(std::isnan(scroller->GetPosition().x) || std::isnan(scroller->GetPosition().y));

    // No zoom margin: inside the limits a pinch meets no resistance (0 / 0), outside them (limits
    // that cannot hold, minimum above maximum) it changes nothing.
    struct SCase
    {
        float minimum;
        float maximum;
    };
    for (const SCase& test : {SCase{1.0f, 1.0f}, SCase{2.0f, 1.0f}})
    {
        SCOPED_TRACE(test.minimum);
        SSettings tight;
        tight.pinch = true;
        tight.minimumZoom = test.minimum;
        tight.maximumZoom = test.maximum;
        tight.zoomMargin = 0.0f;
        Make(tight);
        Focus(0.0f, -100.0f);
        Touch(1, TouchData::EPhase_Began, {300.0f, 400.0f}, {300.0f, 400.0f}, {300.0f, 400.0f});
        Touch(2, TouchData::EPhase_Began, {700.0f, 400.0f}, {700.0f, 400.0f}, {700.0f, 400.0f});
        Step(kDt);
        for (float x : {650.0f, 600.0f, 550.0f})
        {
            Touch(2, TouchData::EPhase_Moved, {x, 400.0f}, {x + 50.0f, 400.0f}, {700.0f, 400.0f});
            Step(kDt);
        }
        EXPECT_EQ(scroller->GetZoom(), test.minimum);
        EXPECT_FALSE(std::isnan(scroller->GetPosition().x) || std::isnan(scroller->GetPosition().y));
    }
}

TEST_F(MapScrollerTest, TheContentIsTheViewportsContentFittedToItsWidth)
{
    // A 2048 by 3072 box in the viewport: fitted to the 1024 wide projection, 1024 by 1536.
    const std::string scene = WriteScene("content", "<SceneObject name=\"box\"/>");
    IEntity content = MakeDrawingEntity(scene, IEntity(), kScroll);
    Settle();
    GiveQuad(content, "box", 2048.0f, 3072.0f);
    Node(content, "box")->Update(true);
    SSettings read;
    read.fixed = false;
    Make(read);
    EXPECT_EQ(scroller->GetProjectionWidth(), 1024.0f);
    EXPECT_EQ(scroller->GetProjectionHeight(), 768.0f);
    EXPECT_NEAR(scroller->GetContentWidth(), 1024.0f, 1e-3f);
    EXPECT_NEAR(scroller->GetContentHeight(), -1536.0f, 1e-3f);
    content.Destroy();
}
