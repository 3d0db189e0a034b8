/*
 * Scrolls and zooms a map by touch, with coasting, springy edges, pinching, double tap zoom and
 * following an entity. Touches and messages choose the state, and DoUpdate runs that state's step
 * while the scene is shown. A move goes into mTarget, is restrained by the boundaries and is
 * copied to mScroll, from which PlaceCamera sets the camera. Scroll y grows downwards while world
 * y grows upwards, hence the opposite signs on the two axes. The scroll limits depend on the zoom,
 * so a zoom change must be followed by ComputeScrollLimits.
 */
#include "scenes/QXMapScroller/QXMapScroller.h"

#include "Framework/Application.h"
#include "Framework/Implementation/ZelvaneWrapper/RenderMng.h"
#include "Render/ComponentRender.h"
#include "core/CAABB3D.h"
#include "debug/DebugParameters.h"
#include "messagesdefinitions/GameMessages.h"

#include <algorithm>
#include <cmath>

using Engine::Framework::ZelvaneWrapper::RenderMng;
using Engine::Input::TouchData;
namespace MapScroller = Game::Messages::MapScroller;
namespace Tweaker = Game::Messages::VarsTweaker;
namespace FrameworkMessages = Engine::Framework::Messages;

namespace
{
float Length(const Math::CVector2f& v)
{
    return std::sqrt(v.x * v.x + v.y * v.y);
}

float Distance(const Math::CVector2f& a, const Math::CVector2f& b)
{
    return Length(Math::CVector2f(a.x - b.x, a.y - b.y));
}

float Cube(float v)
{
    return v * v * v;
}

// The published debug values: name and the two further floats.
struct STweak
{
    const char* name;
    float first;
    float second;
};
// RegisterTweakParameters pairs these entries with its variables by index, so both lists must keep
// the same order.
constexpr STweak kTweaks[] = {{"scroll_state", 0.0f, 0.0f},   {"max_zoom", 0.1f, 0.025f},
                              {"max_zoom_spring", 0.1f, 0.025f}, {"spring_x", 1.0f, 0.25f},
                              {"spring_y", 1.0f, 0.25f},       {"spring_speed", 1.0f, 0.25f},
                              {"dtap_speed", 1.0f, 0.25f}};
} // namespace

QXMapScroller::QXMapScroller(unsigned long entityId, const Engine::Framework::RenderObjectFinder& mapObject,
                             ESceneState sceneState, const Engine::Common::StringId& viewport,
                             const Math::CVector2f& referenceSize)
    : ComponentLogic(entityId, false), mLive(Engine::Common::SharedPtr<SLive>(new SLive())), mMapFinder(mapObject),
      mSceneState(sceneState), mViewport(viewport), mReferenceSize(referenceSize)
{
    mLive->zoom.Reset();
}

template <typename M> void QXMapScroller::EmitApp(const M& message) const
{
    if (Engine::Framework::Application::ms_pInstance != nullptr)
    {
        Engine::Framework::Application::ms_pInstance->GetMessageManager().EmitMessage(GetOwnerEntityId(), message);
    }
}

void QXMapScroller::DoRegisterMessageHandlers()
{
    using Self = QXMapScroller;
    if (Engine::Framework::Application::ms_pInstance != nullptr)
    {
        Engine::Framework::IMessageManager app = Engine::Framework::Application::ms_pInstance->GetMessageManager();
        GetHandlers().RegisterHandler<Self, FrameworkMessages::SystemScreenSizeChange>(app, this,
                                                                                        &Self::OnResolutionChanged);
        GetHandlers().RegisterHandler<Self, Game::Messages::SceneDirector::WillAppear>(app, this, &Self::OnWillAppear);
        GetHandlers().RegisterHandler<Self, Game::Messages::SceneDirector::WillDisappear>(app, this,
                                                                                           &Self::OnWillDisappear);
        GetHandlers().RegisterHandler<Self, FrameworkMessages::SystemGotFocus>(app, this, &Self::OnGotFocus);
        // Taken only while active: registered once, so that an appearance allocates nothing.
        GetHandlers().RegisterHandler<Self, PreOrvask::DoubleTap>(app, this, &Self::OnDoubleTap);
    }
    RegisterOwnerHandler<Self, MapScroller::SetScrollFocus>(this, &Self::OnSetScrollFocus);
    RegisterOwnerHandler<Self, MapScroller::ScrollFollowEntity>(this, &Self::OnScrollFollowEntity);
    RegisterOwnerHandler<Self, MapScroller::BlockScroll>(this, &Self::OnBlockScroll);
    RegisterOwnerHandler<Self, MapScroller::LimitScrollToPoint>(this, &Self::OnLimitScrollToPoint);
    RegisterOwnerHandler<Self, FrameworkMessages::Touch>(this, &Self::OnTouch);
}

void QXMapScroller::DoInitialise()
{
    Engine::Framework::IEntity owner = GetOwnerEntity();
    if (owner.IsAlive())
    {
        Engine::Framework::IComponentRender render(owner.GetComponentRender());
        if (render.IsAlive())
        {
            // Without a live owner and render component mMapObject stays empty, and
            // ComputeSkeletonSizes then reads only the screen sizes.
            mMapObject = mMapFinder.FindRenderObject(render).lock();
        }
    }
    SZoomData& zoom = mLive->zoom;
    SScrollBoundaries& bounds = mLive->boundaries;
    mFriction = Game::DebugParameters::ReadFloat("scroll_friction", 0.9f);
    mInertiaSamples = Game::DebugParameters::ReadFloat("inertia_samples", 8.0f);
    mStopSpeed = Game::DebugParameters::ReadFloat("scroll_stop_speed", 0.1f);
    mLive->springMaxSpeed = Game::DebugParameters::ReadFloat("scroll_spring_max_speed", 0.1f);
    mZoomPixels = Game::DebugParameters::ReadFloat("zoom_pixels_to_2x_zoom", 200.0f);
    zoom.zoomMin = Game::DebugParameters::ReadFloat("zoom_min", 0.8f);
    // Each upper bound is raised to at least the one below it, which keeps the clamps in SetZoom
    // and ComputeZoomToLimits valid.
    zoom.zoomMax = std::max(Game::DebugParameters::ReadFloat("zoom_max", 2.0f), zoom.zoomMin);
    mLive->doubleTapSpeed = Game::DebugParameters::ReadFloat("zoom_speed_double_tap", 4.0f);
    zoom.zoomSpringMax = std::max(Game::DebugParameters::ReadFloat("zoom_spring_max", 2.2f), zoom.zoomMax);
    mZoomSpringMaxSpeed = Game::DebugParameters::ReadFloat("zoom_spring_max_speed", 3.0f);
    zoom.bouncePercent = Game::DebugParameters::ReadFloat("zoom_out_bounce_space_percent", 1.2f);
    // Room to pinch below the minimum before the zoom springs back: 0.8 divided by 1.2 is about
    // 0.67. A percentage of 0 gives no such room.
    zoom.zoomMinWithBounce = zoom.bouncePercent != 0.0f ? zoom.zoomMin / zoom.bouncePercent : zoom.zoomMin;
    bounds.elasticityX = Game::DebugParameters::ReadFloat("scroll_allowed_elasticity_X", 10.0f);
    bounds.elasticityY = Game::DebugParameters::ReadFloat("scroll_allowed_elasticity_Y", 10.0f);
    // Needs the zoom and elasticity settings above, and must come before the next line, which uses
    // the mGameSize it reads.
    UpdateResolutionInfo();
    // The setting is a percentage of the game's diagonal: 200 on a diagonal of 1280 gives 2560,
    // the growth in finger distance that adds 1 to the zoom.
    mZoomPixels = mZoomPixels / 100.0f * Length(mGameSize);
    SetState(kIdle);
}

void QXMapScroller::UpdateResolutionInfo()
{
    mTarget = Math::CVector2f(0.0f, 0.0f);
    ClampRest(mTarget);
    mScroll = mTarget;
    ComputeSkeletonSizes();
    // Comes after the sizes, as it clamps to the zoom range they give and rebuilds the scroll
    // limits from the new map size.
    SetZoom(mLive->zoom.currentZoom);
    SetState(kIdle);
}

void QXMapScroller::ComputeSkeletonSizes()
{
    // The sizes are read even without a map, so that the limits of an empty map have the screen's.
    if (const Engine::Framework::Application* app = Engine::Framework::Application::ms_pInstance)
    {
        mGameSize = Math::CVector2f(static_cast<float>(app->GetGameSize().x), static_cast<float>(app->GetGameSize().y));
        mScreenSize =
            Math::CVector2f(static_cast<float>(app->GetScreenSize().x), static_cast<float>(app->GetScreenSize().y));
    }
    if (!mMapObject)
    {
        return;
    }
    const CAABB3D box = mMapObject->GetWorldBoundsRecursive();
    mMapSize = box.IsEmpty() ? Math::CVector2f(0.0f, 0.0f)
                             : Math::CVector2f(box.max.x - box.min.x, box.max.y - box.min.y);
    // The origin is the map's top left corner, where world y is largest, because scroll y runs
    // down from there.
    mMapOrigin = box.IsEmpty() ? Math::CVector2f(0.0f, 0.0f) : Math::CVector2f(box.min.x, box.max.y);
    SScrollBoundaries& bounds = mLive->boundaries;
    SZoomData& zoom = mLive->zoom;
    bounds.mapWidth = mMapSize.x;
    bounds.mapHeight = mMapSize.y;
    if (mMapSize.x > 0.0f && mMapSize.y > 0.0f)
    {
        // A map with an area sets its own minimum zoom, which replaces the zoom_min setting, and
        // the bounce room follows it.
        zoom.zoomMin = bounds.ComputeMinZoomIncludingBounceSpace(mGameSize, mMapSize);
        zoom.zoomMinWithBounce = zoom.bouncePercent != 0.0f ? zoom.zoomMin / zoom.bouncePercent : zoom.zoomMin;
    }
    // The new minimum may exceed the other bounds, so they are pushed up in turn: 2.5 against 2.0
    // and 2.2 raises both to 2.5.
    if (zoom.zoomMin > zoom.zoomMax)
    {
        zoom.zoomMax = zoom.zoomMin;
    }
    if (zoom.zoomMax > zoom.zoomSpringMax)
    {
        zoom.zoomSpringMax = zoom.zoomMax;
    }
    if (zoom.currentZoom < zoom.zoomMin)
    {
        zoom.currentZoom = zoom.zoomMin;
    }
}

void QXMapScroller::ComputeScrollLimits()
{
    SScrollBoundaries& bounds = mLive->boundaries;
    const float z = mLive->zoom.currentZoom;
    // The part of the game size cut off at each side by the zoom: at zoom 2 half the width is
    // visible, so k is 0.25, and at 0.8 k is -0.125. The limits widen by k times the size when
    // zoomed in, so that the view can still reach the map's edges, and narrow when zoomed out.
    const float k = z != 0.0f ? (1.0f - 1.0f / z) / 2.0f : 0.0f;
    const float w = mGameSize.x;
    const float h = mGameSize.y;
    bounds.Reset();
    bounds.hardMinX = -k * w;
    bounds.hardMaxX = mMapSize.x - w + k * w;
    // Scroll x marks the left edge of the view at zoom 1, but scroll y marks its bottom edge, so
    // the vertical range starts at h and not at 0.
    bounds.hardMinY = h - k * h;
    bounds.hardMaxY = mMapSize.y + k * h;
    bounds.SetLimitsToBounceInside();
}

// Goes by the camera as last placed: a changed mScroll or zoom shows in the result only after
// PlaceCamera. Fractions of a pixel are cut off, and without a render manager the point comes back
// unconverted.
Math::CVector3f QXMapScroller::ScreenToWorld(const Math::CVector2f& point) const
{
    const RenderMng* render = RenderMng::Get();
    if (render == nullptr)
    {
        return Math::CVector3f(point.x, point.y, 0.0f);
    }
    return render->ScreenToWorld(Math::CVector2i(static_cast<int>(point.x), static_cast<int>(point.y)), mViewport);
}

Math::CVector2f QXMapScroller::ScreenCentre() const
{
    return Math::CVector2f(mScreenSize.x / 2.0f, mScreenSize.y / 2.0f);
}

void QXMapScroller::PlaceCamera() const
{
    RenderMng* render = RenderMng::Get();
    if (render == nullptr)
    {
        return;
    }
    // Scroll (100, 300) on a map whose corner is at (-50, 400) puts the camera at (50, 100).
    render->SetCameraTranslation(mViewport, Math::CVector3f(mScroll.x + mMapOrigin.x, -mScroll.y + mMapOrigin.y, 0.0f));
    render->ApplyZoom(mViewport, mLive->zoom.currentZoom);
}

void QXMapScroller::SetState(EScrollState state)
{
    // What an earlier run of the state left behind is cleared on entry: a follow has to see
    // movement afresh, and a coast has to note afresh from which side it was stretched.
    if (state == kFollowing)
    {
        mFollowMoved = false;
    }
    if (state == kInertia)
    {
        mInitialTension = Math::CVector2f(0.0f, 0.0f);
    }
    mState = state;
    // A float copy of the state, which is published as a tweak variable.
    mLive->stateValue = static_cast<float>(state);
}

void QXMapScroller::SetZoom(float z)
{
    const SZoomData& zoom = mLive->zoom;
    // Allows the bounce room on both sides, not just zoomMin to zoomMax, because ComputeZoomBounce
    // brings the zoom back through here in small steps.
    mLive->zoom.currentZoom = std::min(std::max(z, zoom.zoomMinWithBounce), zoom.zoomSpringMax);
    // The limits must match the new zoom before the scroll is clamped to them.
    ComputeScrollLimits();
    mTarget = mScroll;
    ClampRest(mTarget);
    mScroll = mTarget;
}

void QXMapScroller::StartDrag()
{
    // Taking the present scroll point as anchor and starting the offsets at zero keeps the map
    // from jumping when a finger is added or lifted, so this is called again at such changes.
    mAnchor = mLive->zoom.GetScrollPoint();
    mDragOffset = mPreviousDragOffset = Math::CVector2f(0.0f, 0.0f);
    mTarget = mScroll;
    SetState(kDragging);
}

void QXMapScroller::UpdateVelocity(const Math::CVector2f& d)
{
    // A running average that needs no list of samples: with n of 8, a velocity of 4 and a step of
    // 12 give 12 / 8 + 4 * 7 / 8 = 5. A sample count of 0 or less uses the last step alone.
    const float n = mInertiaSamples > 0.0f ? mInertiaSamples : 1.0f;
    mVelocity.x = d.x / n + mVelocity.x * (n - 1.0f) / n;
    mVelocity.y = d.y / n + mVelocity.y * (n - 1.0f) / n;
}

void QXMapScroller::DoUpdate(float dt)
{
    if (!mActive)
    {
        return;
    }
    // Read before PlaceCamera, so it is the centre as the camera stood until now. OnDoubleTap and
    // OnResolutionChanged start from this value.
    const Math::CVector3f centre = ScreenToWorld(ScreenCentre());
    mViewCentre = centre;
    PlaceCamera();
    const SZoomData& zoom = mLive->zoom;
    // A drag without any touches left ends here, with no coasting.
    if (mState == kDragging && !zoom.AreTouchesRemaining())
    {
        SetState(kIdle);
    }
    switch (mState)
    {
    case kIdle:
        // Fingers still down after a block, a follow or a zoom take up dragging again without a
        // new touch.
        if (zoom.AreTouchesRemaining())
        {
            StartDrag();
        }
        break;
    case kDragging:
        UpdateVelocity(MoveScrollToScreenPos(zoom.GetScrollPoint(), true));
        break;
    case kInertia:
        UpdateScrollInertiaWithBounce(dt);
        break;
    case kFollowing:
        UpdateScrollFollow(dt);
        break;
    case kPinching:
        // The zoom settles the scroll around the fingers first; the movement of the fingers as a
        // pair is then added without elasticity.
        UpdateZooming(dt);
        UpdateVelocity(MoveScrollToScreenPos(zoom.GetScrollPoint(), false));
        break;
    case kZoomBounce:
        ComputeZoomBounce(dt);
        break;
    case kDoubleTapZoom:
        ComputeZoomToLimits(dt);
        break;
    default:
        break;
    }
}

Math::CVector2f QXMapScroller::MoveScrollToScreenPos(const Math::CVector2f& point, bool elastic)
{
    // The anchor is converted anew on each call because the camera has moved since. Both points
    // shift with the camera alike, so their difference is still the finger's travel, and only the
    // change since the last call is applied.
    const Math::CVector3f a = ScreenToWorld(mAnchor);
    const Math::CVector3f q = ScreenToWorld(point);
    mDragOffset = Math::CVector2f(a.x - q.x, q.y - a.y);
    Math::CVector2f step(mDragOffset.x - mPreviousDragOffset.x, mDragOffset.y - mPreviousDragOffset.y);
    RestrainLocalScrollByZoomAndSpring(step);
    mTarget.x += step.x;
    mTarget.y += step.y;
    mPreviousDragOffset = mDragOffset;
    const Math::CVector2f old = mScroll;
    mLive->boundaries.Apply(mTarget, elastic ? Math::CVector2i(1, 1) : Math::CVector2i(0, 0));
    mScroll = mTarget;
    // The distance really moved after the boundaries had their say, so pushing against an edge
    // builds up no speed.
    return Math::CVector2f(mScroll.x - old.x, mScroll.y - old.y);
}

void QXMapScroller::RestrainLocalScrollByZoomAndSpring(Math::CVector2f& step) const
{
    const SZoomData& zoom = mLive->zoom;
    // Sideways movement fades out near the smallest zoom. With r at 0.9 half the step is left, up
    // to 0.8 all of it, and at the minimum or below none.
    const float r = zoom.currentZoom != 0.0f ? zoom.zoomMin / zoom.currentZoom : 1.0f;
    float f = 1.0f;
    if (r >= 1.0f)
    {
        f = 0.0f;
    }
    else if (r >= 0.8f)
    {
        f = (1.0f - r) / (1.0f - 0.8f);
    }
    step.x *= f;
    const Math::CVector2f t = mLive->boundaries.GetSpringTension(mScroll);
    // Resistance grows steeply as the edge is stretched: a tension of 0.5 leaves an eighth of the
    // step. The floor of 0.1 takes over from about 0.54, so a stretched map can still be dragged.
    step.x *= std::max(0.1f, Cube(1.0f - std::fabs(t.x)));
    step.y *= std::max(0.1f, Cube(1.0f - std::fabs(t.y)));
}

void QXMapScroller::UpdateScrollInertiaWithBounce(float dt)
{
    const SScrollBoundaries& bounds = mLive->boundaries;
    const Math::CVector2f old = mScroll;
    const Math::CVector2f t0 = bounds.GetSpringTension(mScroll);
    // Friction is the share of speed lost per second, whatever the frame rate: 0.9 leaves a tenth
    // after one second and about 0.32 after half a second.
    const float decay = std::pow(1.0f - mFriction, dt);
    mVelocity.x = mVelocity.x * decay + t0.x * mLive->springMaxSpeed * dt;
    mVelocity.y = mVelocity.y * decay + t0.y * mLive->springMaxSpeed * dt;
    // Keeps the first tension other than zero on each axis. Its sign tells on which side the map
    // was stretched, which the test below needs.
    if (mInitialTension.x == 0.0f)
    {
        mInitialTension.x = t0.x;
    }
    if (mInitialTension.y == 0.0f)
    {
        mInitialTension.y = t0.y;
    }
    // Looks at the place this velocity would lead to. If the first tension was 0.4 and the one
    // there is 0 or -0.1, the axis has returned and must stop before it swings past the rest
    // range.
    const Math::CVector2f t1 =
        bounds.GetSpringTension(Math::CVector2f(mScroll.x + mVelocity.x, mScroll.y + mVelocity.y));
    // An axis the spring has carried back into the rest range stops dead there.
    const bool backX = t1.x * mInitialTension.x < 0.0f || (t1.x == 0.0f && mInitialTension.x != 0.0f);
    const bool backY = t1.y * mInitialTension.y < 0.0f || (t1.y == 0.0f && mInitialTension.y != 0.0f);
    if (backX)
    {
        mVelocity.x = 0.0f;
    }
    if (backY)
    {
        mVelocity.y = 0.0f;
    }
    // Low speed alone is not enough: a slow map that is still stretched goes on until the spring
    // has brought it back.
    if (Length(mVelocity) < mStopSpeed && t0.x == 0.0f && t0.y == 0.0f)
    {
        mVelocity = Math::CVector2f(0.0f, 0.0f);
        mInitialTension = Math::CVector2f(0.0f, 0.0f);
        SetState(kIdle);
    }
    else
    {
        mTarget.x += mVelocity.x;
        mTarget.y += mVelocity.y;
        // One axis may have returned while the other is still stretched, so both the rest and the
        // elastic clamp are worked out and chosen per axis.
        Math::CVector2f rest = mTarget;
        ClampRest(rest);
        Math::CVector2f hard = mTarget;
        bounds.Apply(hard, Math::CVector2i(1, 1));
        mTarget = Math::CVector2f(backX ? rest.x : hard.x, backY ? rest.y : hard.y);
        mScroll = mTarget;
    }
    // An axis that is held in place loses its speed, which would otherwise keep the coast from
    // ending.
    if (mScroll.x == old.x)
    {
        mVelocity.x = 0.0f;
    }
    if (mScroll.y == old.y)
    {
        mVelocity.y = 0.0f;
    }
}

void QXMapScroller::UpdateZooming(float)
{
    SZoomData& zoom = mLive->zoom;
    const Math::CVector2f p = zoom.GetScrollPoint();
    const float before = Distance(zoom.previousA, zoom.previousB);
    const float now = Distance(zoom.touchA.position, zoom.touchB.position);
    // Stored at once, so that a change of finger distance is counted a single time.
    zoom.previousA = zoom.touchA.position;
    zoom.previousB = zoom.touchB.position;
    const float dz = mZoomPixels != 0.0f ? (now - before) / mZoomPixels : 0.0f;

    const Math::CVector3f w1 = ScreenToWorld(p);
    const Math::CVector3f c1 = ScreenToWorld(ScreenCentre());
    // Keeps the map under point p in place in two steps. The view is first centred on p, then
    // zoomed, then moved back by the distance p has from the centre at the new zoom. A point 100
    // units off at zoom 1 is 50 off at zoom 2, so the centre moves 50 in all.
    mScroll = mTarget = Math::CVector2f(mScroll.x + w1.x - c1.x, mScroll.y - (w1.y - c1.y));
    zoom.currentZoom = std::min(std::max(zoom.currentZoom + dz, zoom.zoomMinWithBounce), zoom.zoomSpringMax);
    ComputeScrollLimits();
    // The conversions below read the camera, so it must have the new scroll and zoom by now.
    PlaceCamera();
    const Math::CVector3f w2 = ScreenToWorld(p);
    const Math::CVector3f c2 = ScreenToWorld(ScreenCentre());
    mScroll = mTarget = Math::CVector2f(mScroll.x - (w2.x - c2.x), mScroll.y + w2.y - c2.y);
    PlaceCamera();
}

void QXMapScroller::EndZooming()
{
    const SZoomData& zoom = mLive->zoom;
    // The bounce comes first even with a finger still down; ComputeZoomBounce starts the drag
    // itself once the zoom is back in range.
    if (zoom.currentZoom > zoom.zoomMax || zoom.currentZoom < zoom.zoomMin)
    {
        SetState(kZoomBounce);
    }
    else if (zoom.AreTouchesRemaining())
    {
        StartDrag();
    }
    else
    {
        SetState(kInertia);
    }
}

void QXMapScroller::ComputeZoomBounce(float dt)
{
    // The zoom returns at a steady speed: from 2.2 with a speed of 3, an update of 0.016 seconds
    // gives 2.152. The state is left on the first update that finds the zoom in range.
    const SZoomData& zoom = mLive->zoom;
    if (zoom.currentZoom > zoom.zoomMax)
    {
        SetZoom(zoom.currentZoom - mZoomSpringMaxSpeed * dt);
    }
    else if (zoom.currentZoom < zoom.zoomMin)
    {
        SetZoom(zoom.currentZoom + mZoomSpringMaxSpeed * dt);
    }
    else if (zoom.AreTouchesRemaining())
    {
        StartDrag();
    }
    else
    {
        SetState(kIdle);
    }
}

void QXMapScroller::ComputeZoomToLimits(float dt)
{
    const SZoomData& zoom = mLive->zoom;
    // The progress before this update is used, so the first step shows the starting view. At a
    // speed of 4 the zoom takes about a quarter of a second.
    const float t = mTapProgress;
    mTapProgress = t + mLive->doubleTapSpeed * dt;
    const float z =
        std::min(std::max(mTapTargetZoom * t + mTapStartZoom * (1.0f - t), zoom.zoomMin), zoom.zoomMax);
    SetZoom(z);
    // Moves the view's centre from where it was at the tap towards the tapped point, in step with
    // the zoom.
    mTarget = Math::CVector2f(mTapStartScroll.x + t * (mTapPoint.x - mTapStartCentre.x),
                              mTapStartScroll.y - t * (mTapPoint.y - mTapStartCentre.y));
    ClampRest(mTarget);
    mScroll = mTarget;
    // An exact comparison works because the target is zoomMin or zoomMax: once t passes 1, the
    // clamp above returns precisely that bound.
    if (z == mTapTargetZoom)
    {
        if (zoom.AreTouchesRemaining())
        {
            StartDrag();
        }
        else
        {
            SetState(kIdle);
        }
    }
}

void QXMapScroller::OnTouch(unsigned long, const FrameworkMessages::Touch& message)
{
    if (!mActive)
    {
        return; // the touch handler belongs to the shown scene only
    }
    const EScrollState noted = mState;
    SZoomData& zoom = mLive->zoom;
    // Runs before the state is tested, so the record of fingers stays right even while the map is
    // blocked, following or animating a zoom.
    const bool pinch = zoom.UpdateZoom(message.touch);
    if (noted == kBlocked || noted == kFollowing || noted == kZoomBounce || noted == kDoubleTapZoom)
    {
        return;
    }
    if (pinch)
    {
        // The pinch is already running, and a fresh anchor would make it jump.
        if (mState == kPinching)
        {
            return;
        }
        mAnchor = Math::CVector2f((zoom.touchA.startPosition.x + zoom.touchB.startPosition.x) / 2.0f,
                                  (zoom.touchA.startPosition.y + zoom.touchB.startPosition.y) / 2.0f);
        mDragOffset = mPreviousDragOffset = Math::CVector2f(0.0f, 0.0f);
        mTarget = mScroll;
        SetState(kPinching);
        return;
    }
    switch (message.touch.phase)
    {
    case TouchData::EPhase_Began:
        StartDrag();
        break;
    case TouchData::EPhase_Cancelled:
        if (mState == kDragging || mState == kPinching)
        {
            SetState(kIdle);
        }
        break;
    case TouchData::EPhase_Ended:
        if (mState == kPinching)
        {
            EndZooming();
        }
        else if (mState == kDragging)
        {
            // Lifting one of several fingers carries on as a drag with the rest; only the last one
            // sets the map coasting.
            if (zoom.AreTouchesRemaining())
            {
                StartDrag();
            }
            else
            {
                SetState(kInertia);
            }
        }
        break;
    default:
        break;
    }
}

void QXMapScroller::OnDoubleTap(unsigned long, const PreOrvask::DoubleTap& message)
{
    // Double taps arrive through the application's message manager, so those of other entities
    // must be sorted out here.
    if (message.entityId != GetOwnerEntityId() || !mActive)
    {
        return;
    }
    SZoomData& zoom = mLive->zoom;
    const float z = zoom.currentZoom;
    if (mState == kIdle || mState == kDragging)
    {
        // Heads for the farther end of the range: between 0.8 and 2.0, a zoom of 1.0 goes in and
        // 1.6 goes out. A tie goes in.
        mTapTargetZoom = (zoom.zoomMax - z) >= (z - zoom.zoomMin) ? zoom.zoomMax : zoom.zoomMin;
    }
    else if (mState == kDoubleTapZoom)
    {
        // A double tap during the animation turns it round.
        mTapTargetZoom = mTapTargetZoom == zoom.zoomMin ? zoom.zoomMax : zoom.zoomMin;
    }
    else
    {
        return;
    }
    // The animation starts from the present scroll, centre and zoom, so turning round midway
    // causes no jump.
    mTapStartScroll = mScroll;
    mTapStartCentre = mViewCentre;
    mTapPoint = ScreenToWorld(Math::CVector2f(message.x, message.y));
    mTapProgress = 0.0f;
    mTapStartZoom = z;
    if (mState != kDoubleTapZoom)
    {
        SetState(kDoubleTapZoom);
        zoom.Reset();
    }
}

void QXMapScroller::OnScrollFollowEntity(unsigned long, const MapScroller::ScrollFollowEntity& message)
{
    mFollowed = message.entity;
    // A dead entity starts no follow, and one already running ends at its next update.
    if (!mFollowed.IsAlive())
    {
        return;
    }
    const Math::CVector3f p = mFollowed.GetPosition();
    // During a follow the anchor is a world position, not a screen point as in a drag.
    mFollowLast = mAnchor = Math::CVector2f(p.x, p.y);
    mDragOffset = mPreviousDragOffset = Math::CVector2f(0.0f, 0.0f);
    mTarget = mScroll;
    mFollowStill = 0.0f;
    SetState(kFollowing);
}

void QXMapScroller::UpdateScrollFollow(float dt)
{
    if (!mFollowed.IsAlive())
    {
        // The entity went: the follow ends rather than leave the map deaf to touches.
        mFollowed = Engine::Framework::IEntity();
        SetState(kIdle);
        return;
    }
    const Math::CVector3f position = mFollowed.GetPosition();
    const Math::CVector2f p(position.x, position.y);
    const float dx = p.x - mFollowLast.x;
    const float dy = p.y - mFollowLast.y;
    // Compares squares: a move of less than about 0.07 units in one update counts as standing
    // still.
    if (dx * dx + dy * dy < 0.005f)
    {
        mFollowStill += dt;
        // An entity that has moved and then stops ends the follow at once; one that has yet to set
        // off gets until kFollowStillTimeout.
        if (mFollowMoved || mFollowStill >= kFollowStillTimeout)
        {
            SetState(kIdle);
        }
    }
    else
    {
        mFollowStill = 0.0f;
        mDragOffset = Math::CVector2f(p.x - mAnchor.x, -(p.y - mAnchor.y));
        Math::CVector2f step(mDragOffset.x - mPreviousDragOffset.x, mDragOffset.y - mPreviousDragOffset.y);
        // Follow steps are damped like drag steps, so near the smallest zoom the map hardly
        // follows sideways.
        RestrainLocalScrollByZoomAndSpring(step);
        mTarget.x += step.x;
        mTarget.y += step.y;
        mPreviousDragOffset = mDragOffset;
        ClampRest(mTarget);
        mScroll = mTarget;
        mFollowMoved = true;
    }
    mFollowLast = p;
}

Math::CVector2f QXMapScroller::WorldToScroll(const Math::CVector2f& world) const
{
    // Measures from the map's corner and scales from the reference size to the real one. With a
    // reference width of 1000, a map of 2000 and a game width of 1000, x 300 becomes 600, and
    // taking off half the width gives scroll 100, which centres the point. A reference size of 0
    // means no scaling.
    const Math::CVector2f point(world.x - mMapOrigin.x, world.y - mMapOrigin.y);
    const float lx = mReferenceSize.x != 0.0f ? point.x * mMapSize.x / mReferenceSize.x : point.x;
    const float ly = mReferenceSize.y != 0.0f ? -point.y * mMapSize.y / mReferenceSize.y : -point.y;
    return Math::CVector2f(lx - mGameSize.x / 2.0f, ly + mGameSize.y / 2.0f);
}

void QXMapScroller::OnSetScrollFocus(unsigned long, const MapScroller::SetScrollFocus& message)
{
    mAnchor = Math::CVector2f(message.focus.x, message.focus.y);
    mDragOffset = mPreviousDragOffset = Math::CVector2f(0.0f, 0.0f);
    // The view jumps to the focus, as near as the rest range allows; the state stays as it is.
    mTarget = WorldToScroll(Math::CVector2f(message.focus.x, message.focus.y));
    ClampRest(mTarget);
    mScroll = mTarget;
}

void QXMapScroller::OnLimitScrollToPoint(unsigned long, const MapScroller::LimitScrollToPoint& message)
{
    const float py = message.point.y - mMapOrigin.y;
    const float ly = mReferenceSize.y != 0.0f ? py * mMapSize.y / mReferenceSize.y : py;
    const float z = mLive->zoom.currentZoom;
    const float h = mGameSize.y;
    // The last term is the same zoom margin as in ComputeScrollLimits. A point 500 below the
    // corner, unscaled, with a height of 800 at zoom 1 gives a limit of 1300.
    mLive->boundaries.SetExternalLimit(h - ly - h * (z != 0.0f ? 1.0f - 1.0f / z : 0.0f) / 2.0f);
    mTarget = mScroll;
    ClampRest(mTarget);
    mScroll = mTarget;
}

void QXMapScroller::OnBlockScroll(unsigned long, const MapScroller::BlockScroll& message)
{
    if (message.block)
    {
        SetState(kBlocked);
    }
    else if (mState == kBlocked)
    {
        SetState(kIdle);
    }
}

void QXMapScroller::OnResolutionChanged(unsigned long, const FrameworkMessages::SystemScreenSizeChange& message)
{
    if (static_cast<float>(message.gameSize.x) == mGameSize.x && static_cast<float>(message.gameSize.y) == mGameSize.y)
    {
        return;
    }
    const SZoomData& zoom = mLive->zoom;
    // zoom refers to the live data, which UpdateResolutionInfo changes, so the share has to be
    // worked out first. A zoom of 1.4 between 0.8 and 2.0 is a share of 0.5, which becomes 1.5
    // between 1.0 and 2.0.
    const float range = zoom.zoomMax - zoom.zoomMin;
    const float share = range > 0.0f ? (zoom.currentZoom - zoom.zoomMin) / range : 1.0f;
    const Math::CVector3f oldCentre = mViewCentre;
    UpdateResolutionInfo();
    const float newRange = zoom.zoomMax - zoom.zoomMin;
    SetZoom(newRange > 0.0f ? zoom.zoomMin + share * newRange : zoom.zoomMin);
    const Math::CVector3f c = ScreenToWorld(ScreenCentre());
    // UpdateResolutionInfo put the scroll back to its start, so the old view centre is brought
    // back here, as far as the new limits allow.
    mTarget = Math::CVector2f(oldCentre.x - c.x, c.y - oldCentre.y);
    ClampRest(mTarget);
    mScroll = mTarget;
}

void QXMapScroller::OnWillAppear(unsigned long, const Game::Messages::SceneDirector::WillAppear& message)
{
    // Done for any scene's change, before the state is compared.
    mLive->zoom.Reset();
    if (message.state != mSceneState)
    {
        return;
    }
    mActive = true;
    // The tweak variables are published only while this scene is shown; OnWillDisappear withdraws
    // them.
    RegisterTweakParameters();
    EmitApp(MapScroller::EnableInputComponent{mSceneState, true});
    SetState(kIdle);
}

void QXMapScroller::OnWillDisappear(unsigned long, const Game::Messages::SceneDirector::WillDisappear& message)
{
    mLive->zoom.Reset();
    if (message.state != mSceneState)
    {
        return;
    }
    mActive = false;
    UnregisterTweakParameters();
    EmitApp(MapScroller::EnableInputComponent{mSceneState, false});
    SetState(kIdle);
}

void QXMapScroller::OnGotFocus(unsigned long, const FrameworkMessages::SystemGotFocus&)
{
    mLive->zoom.Reset();
}

void QXMapScroller::RegisterTweakParameters()
{
    SLive* live = mLive.get();
    // In the order of kTweaks.
    float* const values[] = {&live->stateValue,           &live->zoom.zoomMax,
                             &live->zoom.zoomSpringMax,   &live->boundaries.elasticityX,
                             &live->boundaries.elasticityY, &live->springMaxSpeed,
                             &live->doubleTapSpeed};
    for (size_t i = 0; i < std::size(kTweaks); ++i)
    {
        Tweaker::RegisteredVariable message;
        message.name = kTweaks[i].name;
        // Points at one float but shares ownership of the whole SLive block, so a receiver that
        // keeps the pointer can outlive this component.
        message.variable = Engine::Common::SharedPtr<float>(mLive, values[i]);
        message.minimum = kTweaks[i].first;
        message.maximum = kTweaks[i].second;
        EmitApp(message);
    }
}

void QXMapScroller::UnregisterTweakParameters()
{
    for (const STweak& tweak : kTweaks)
    {
        Tweaker::Unregister message;
        message.name = tweak.name;
        EmitApp(message);
    }
}
