#include "Orvask/scenes/map/component/ZQMapScroller.h"

#include "Framework/Application.h"
#include "Framework/Implementation/ZelvaneWrapper/RenderMng.h"

#include <algorithm>
#include <cmath>

using Engine::Common::StringId;
using Engine::Framework::ZelvaneWrapper::RenderMng;
using Engine::Input::TouchData;
namespace FrameworkMessages = Engine::Framework::Messages;

namespace Orvask
{
namespace
{
// min(max(v, a), b): b when a > b.
float Clamp(float v, float a, float b)
{
    return std::min(std::max(v, a), b);
}

float Distance(const Math::CVector3f& a, const Math::CVector3f& b)
{
    const float dx = a.x - b.x;
    const float dy = a.y - b.y;
    const float dz = a.z - b.z;
    return std::sqrt(dx * dx + dy * dy + dz * dz);
}

bool SamePoint(const Math::CVector2f& a, const Math::CVector2f& b)
{
    return a.x == b.x && a.y == b.y;
}

// The excess of a moved position over the spring band [lower + m, upper - m]: a < 0 beyond the
// upper end, b > 0 beyond the lower end.
struct SExcess
{
    float a;
    float b;
};
} // namespace

ZQMapScroller::ZQMapScroller(unsigned long scopeId, float springStiffness, bool horizontal, bool vertical,
                             float minimumZoom, float maximumZoom, float zoomMargin, bool pinchZoom, bool zoomSnap,
                             bool hardEdges, float edgeMargin, const StringId& viewport, bool invertVerticalDrag,
                             bool cameraYPositive, float friction, float dampingCap, float dampingBase,
                             bool ignoreViewportUpdates)
    : ComponentLogic(scopeId, false), mHorizontal(horizontal), mVertical(vertical), mPinchZoom(pinchZoom),
      mZoomSnap(zoomSnap), mHardEdges(hardEdges), mPrimary(FreeTouch()), mFriction(friction), mEdgeMargin(edgeMargin),
      mPinchA(FreeTouch()), mPinchB(FreeTouch()), mZoomMargin(zoomMargin), mMaximumZoom(maximumZoom),
      mMinimumZoom(minimumZoom), mZoom(minimumZoom), mSpringStiffness(springStiffness),
      mDragYSign(invertVerticalDrag ? -1.0f : 1.0f), mCameraYSign(cameraYPositive ? 1.0f : -1.0f), mViewport(viewport),
      mDampingCap(dampingCap), mDampingBase(dampingBase), mIgnoreViewportUpdates(ignoreViewportUpdates)
{
}

TouchData ZQMapScroller::FreeTouch()
{
    TouchData touch;
    touch.id = -1;
    touch.phase = TouchData::EPhase_Ended;
    touch.position = Math::CVector2f(0.0f, 0.0f);
    touch.previousPosition = Math::CVector2f(0.0f, 0.0f);
    touch.startPosition = Math::CVector2f(0.0f, 0.0f);
    return touch;
}

Math::CVector2f ZQMapScroller::GetTranslation() const
{
    return Math::CVector2f(mPosition.x + mOffset.x, mPosition.y + mOffset.y);
}

void ZQMapScroller::DoRegisterMessageHandlers()
{
    using Self = ZQMapScroller;
    if (Engine::Framework::Application::ms_pInstance != nullptr)
    {
        Engine::Framework::IMessageManager application = Engine::Framework::Application::ms_pInstance->GetMessageManager();
        mHandlers.RegisterHandler<Self, FrameworkMessages::ViewportUpdateMessage>(application, this, &Self::OnViewportUpdate);
    }
    // Through the virtual operation, so that a subclass's override receives the touches.
    RegisterOwnerHandler<Self, FrameworkMessages::Touch>(this, &Self::OnMessage);
    RegisterOwnerHandler<Self, Orvask::Messages::SetScrollFocusMessage>(this, &Self::OnScrollFocus);
    RegisterOwnerHandler<Self, FrameworkMessages::InputDisabled>(this, &Self::OnInputDisabled);
}

void ZQMapScroller::DoInitialise()
{
    DoRefresh();
}

void ZQMapScroller::DoRefresh()
{
    const RenderMng* render = RenderMng::Get();
    if (render == nullptr)
    {
        return;
    }
    const Math::CVector3f content = render->GetViewportContentSize(mViewport);
    const Math::CVector2i projection = render->GetProjectionSize(mViewport);
    if (content.x == 0.0f)
    {
        return; // nothing to fit to yet
    }
    const float scale = static_cast<float>(projection.x) / content.x;
    mProjectionWidth = static_cast<float>(projection.x);
    mProjectionHeight = std::fabs(static_cast<float>(projection.y));
    mContentWidth = content.x * scale;
    mContentHeight = -std::fabs(content.y) * scale;
}

void ZQMapScroller::OnViewportUpdate(unsigned long, const FrameworkMessages::ViewportUpdateMessage& message)
{
    if (message.name == mViewport && !mIgnoreViewportUpdates)
    {
        DoRefresh();
    }
}

float ZQMapScroller::LowerX() const
{
    return mProjectionWidth - mContentWidth / mZoom;
}

float ZQMapScroller::LowerY() const
{
    return mProjectionHeight + mContentHeight / mZoom;
}

void ZQMapScroller::OnScrollFocus(unsigned long, const Orvask::Messages::SetScrollFocusMessage& message)
{
    const float lx = LowerX();
    const float ly = LowerY();
    mPosition.x = Clamp(message.point.x / mZoom, std::min(lx, 0.0f), std::max(lx, 0.0f)) - mOffset.x;
    mPosition.y = Clamp(message.point.y / mZoom, std::min(ly, 0.0f), std::max(ly, 0.0f)) - mOffset.y;
}

void ZQMapScroller::OnInputDisabled(unsigned long, const FrameworkMessages::InputDisabled&)
{
    mPrimary = FreeTouch();
}

Math::CVector3f ZQMapScroller::ToWorld(const Math::CVector2f& screen) const
{
    const RenderMng* render = RenderMng::Get();
    if (render == nullptr)
    {
        return Math::CVector3f(screen.x, screen.y, 0.0f);
    }
    return render->ScreenToWorld(Math::CVector2i(static_cast<int>(screen.x), static_cast<int>(screen.y)), mViewport);
}

void ZQMapScroller::OnMessage(unsigned long, const FrameworkMessages::Touch& message)
{
    const TouchData& touch = message.touch;
    if (touch.phase == TouchData::EPhase_Cancelled)
    {
        mPrimary = FreeTouch();
        mPinchA = FreeTouch();
        mPinchB = FreeTouch();
        mCaptured = false;
        return;
    }
    const Math::CVector3f previous = ToWorld(touch.previousPosition);
    const Math::CVector3f current = ToWorld(touch.position);
    const Math::CVector3f first = ToWorld(touch.startPosition);

    if (touch.id == mPrimary.id || IsFree(mPrimary))
    {
        if (touch.phase == TouchData::EPhase_Began)
        {
            const RenderMng* render = RenderMng::Get();
            const Engine::Framework::ScreenRect rect =
                render != nullptr ? render->GetViewportRect(mViewport) : Engine::Framework::ScreenRect{};
            if (!rect.Contains(touch.position.x, touch.position.y))
            {
                return;
            }
            mCaptured = true;
        }
        else if (!mCaptured)
        {
            return;
        }
        mPrimary = touch;
        if (touch.phase == TouchData::EPhase_Moved || touch.phase == TouchData::EPhase_Ended)
        {
            const float o = previous.x == first.x && previous.y == first.y ? kFirstMoveFactor : 1.0f;
            const float dx = (current.x - previous.x) * o;
            const float dy = (current.y - previous.y) * o;
            if (touch.phase == TouchData::EPhase_Moved)
            {
                mDrag.x -= dx;
                mDrag.y += mDragYSign * dy;
                mLastDrag = mDrag;
            }
            else
            {
                const Math::CVector2f release(-dx, mDragYSign * dy);
                const float length = std::sqrt(mLastDrag.x * mLastDrag.x + mLastDrag.y * mLastDrag.y);
                if (length > 260.0f)
                {
                    mDrag = Math::CVector2f(0.5f * release.x + 0.3f * mLastDrag.x, 0.5f * release.y + 0.3f * mLastDrag.y);
                }
                else if (length > 35.0f && length < 120.0f)
                {
                    mDrag = mLastDrag;
                }
                else
                {
                    mDrag = Math::CVector2f(0.5f * release.x + 0.5f * mLastDrag.x, 0.5f * release.y + 0.5f * mLastDrag.y);
                }
                mLastDrag = Math::CVector2f(0.0f, 0.0f);
                OnEndOfScroll();
            }
        }
        if (touch.phase == TouchData::EPhase_Ended)
        {
            mCaptured = false;
        }
    }

    if (!mPinchZoom)
    {
        return;
    }
    const bool aWasFree = IsFree(mPinchA);
    const bool bWasFree = IsFree(mPinchB);
    if ((bWasFree || touch.id != mPinchB.id) && (aWasFree || touch.id == mPinchA.id))
    {
        mPinchA = touch;
        return; // the event is A's
    }
    if (touch.id != mPinchB.id && !bWasFree)
    {
        return; // a third finger
    }
    mPinchB = touch;
    if (aWasFree || bWasFree)
    {
        return;
    }
    const float before = Distance(ToWorld(mPinchA.previousPosition), ToWorld(mPinchB.previousPosition));
    const Math::CVector3f a = ToWorld(mPinchA.position);
    const Math::CVector3f b = ToWorld(mPinchB.position);
    const float now = Distance(a, b);
    const bool firstMove = SamePoint(mPinchA.previousPosition, mPinchA.startPosition) ||
                           SamePoint(mPinchB.previousPosition, mPinchB.startPosition);
    const float outside = mZoom < mMinimumZoom ? mMinimumZoom - mZoom : std::max(mZoom - mMaximumZoom, 0.0f);
    // Without a margin the zoom has no room past its limits: outside them a pinch changes nothing,
    // inside them it meets no resistance.
    if (mZoomMargin == 0.0f && outside > 0.0f)
    {
        return;
    }
    const float resistance = mZoomMargin != 0.0f ? 1.0f - 1.05f * outside / mZoomMargin : 1.0f;
    float change = (before - now) * mPinchSensitivity * resistance;
    if (firstMove)
    {
        change *= kFirstMoveFactor;
    }
    const float newZoom = Clamp(mZoom + change, mMinimumZoom - mZoomMargin, mMaximumZoom + mZoomMargin);
    mLastZoomChange = newZoom - mZoom;
    ZoomAbout(newZoom, Math::CVector2f((a.x + b.x) * 0.5f, (a.y + b.y) * 0.5f));
}

void ZQMapScroller::ZoomAbout(float newZoom, const Math::CVector2f& mid)
{
    if (newZoom != 0.0f)
    {
        const float f = (mZoom - newZoom) / newZoom;
        mPosition.x += f * (mPosition.x + mOffset.x - mid.x);
        mPosition.y += f * (mPosition.y + mOffset.y - mid.y);
    }
    mZoom = newZoom;
}

void ZQMapScroller::SettleZoom()
{
    const float z = mZoom;
    float c = 0.0f;
    if (z == mMinimumZoom || z == mMaximumZoom)
    {
        c = 0.0f;
    }
    else if (z < mMinimumZoom)
    {
        c = mMinimumZoom - z;
    }
    else if (z > mMaximumZoom)
    {
        c = mMaximumZoom - z;
    }
    else if (std::fabs(mLastZoomChange) > 0.015f)
    {
        c = (mLastZoomChange < 0.0f ? mMinimumZoom : mMaximumZoom) - z;
    }
    else if (mZoomSnap)
    {
        c = (z <= (mMinimumZoom + mMaximumZoom) * 0.5f ? mMinimumZoom : mMaximumZoom) - z;
    }
    if (c == 0.0f)
    {
        return;
    }
    float step = 0.1f * c;
    if (std::fabs(step) < 0.0025f)
    {
        step = std::copysign(std::min(0.0025f, std::fabs(c)), c);
    }
    const float newZoom = Clamp(z + step, mMinimumZoom - mZoomMargin, mMaximumZoom + mZoomMargin);
    mLastZoomChange = newZoom - z;
    const Math::CVector2f mid((mPinchA.position.x + mPinchB.position.x) * 0.5f,
                              (mPinchA.position.y + mPinchB.position.y) * 0.5f);
    ZoomAbout(newZoom, mid);
}

void ZQMapScroller::DoUpdate(float dt)
{
    const bool pinching = !IsFree(mPinchA) && !IsFree(mPinchB);
    Math::CVector2f d = mDrag;
    if (pinching)
    {
        d = Math::CVector2f(((mPinchA.position.x - mPinchA.previousPosition.x) +
                             (mPinchB.position.x - mPinchB.previousPosition.x)) * 0.5f,
                            ((mPinchA.position.y - mPinchA.previousPosition.y) +
                             (mPinchB.position.y - mPinchB.previousPosition.y)) * 0.5f);
        mNeverPinched = false;
    }
    else if (!mNeverPinched)
    {
        SettleZoom();
    }

    const float lx = LowerX();
    const float ly = LowerY();
    const float band = mHardEdges ? mEdgeMargin : 0.0f;
    const float newX = mPosition.x + d.x;
    const float newY = mPosition.y + d.y;
    const SExcess x{(0.0f - band) - newX, (lx + band) - newX};
    const SExcess y{(0.0f - band) - newY, (ly + band) - newY};
    float excessX = 0.0f;
    float coastX = 1.0f;
    if (x.a < 0.0f && x.b > 0.0f)
    {
        // The content is narrower than the view.
        excessX = x.a + 0.5f * x.b;
        coastX = 0.1f;
    }
    else
    {
        excessX = x.a < 0.0f ? x.a : x.b > 0.0f ? x.b : 0.0f;
    }
    const float excessY = y.a < 0.0f ? y.a : y.b > 0.0f ? y.b : 0.0f;

    const bool dragging = mDrag.x != 0.0f || mDrag.y != 0.0f || !IsFree(mPrimary);
    if (dragging)
    {
        const float z2 = mZoom * mZoom;
        mVelocity = Math::CVector2f(d.x / (1.0f + 0.025f * std::fabs(excessX) * z2),
                                    d.y / (1.0f + 0.025f * std::fabs(excessY) * z2));
    }
    else
    {
        if (mVelocity.x * excessX < 0.0f && std::fabs(excessX) == mEdgeMargin)
        {
            mVelocity.x = 0.0f;
        }
        if (mVelocity.y * excessY < 0.0f && std::fabs(excessY) == mEdgeMargin)
        {
            mVelocity.y = 0.0f;
        }
        const float keep = 1.0f - mFriction * dt;
        const float spring = mSpringStiffness * dt * dt;
        mVelocity.x = coastX * mVelocity.x * keep + spring * excessX;
        mVelocity.y = mVelocity.y * keep + spring * excessY;
        if (excessX != 0.0f || excessY != 0.0f)
        {
            mVelocity.x *= std::min(mDampingBase + std::fabs(excessX) / 20.0f, mDampingCap);
            mVelocity.y *= std::min(mDampingBase + std::fabs(excessY) / 20.0f, mDampingCap);
        }
        if (std::fabs(mVelocity.x) < kStopSpeed && std::fabs(mVelocity.y) < kStopSpeed)
        {
            mVelocity = Math::CVector2f(0.0f, 0.0f);
        }
    }
    if (!mHorizontal)
    {
        mVelocity.x = 0.0f;
    }
    if (!mVertical)
    {
        mVelocity.y = 0.0f;
    }

    const float m = mHardEdges ? 0.0f : mEdgeMargin;
    mPosition.x = Clamp(mPosition.x + mVelocity.x, lx - m, 0.0f + m);
    mPosition.y = Clamp(mPosition.y + mVelocity.y, ly - m, 0.0f + m);

    mDrag = Math::CVector2f(0.0f, 0.0f);
    mPinchA.previousPosition = mPinchA.position;
    mPinchB.previousPosition = mPinchB.position;

    if (RenderMng* render = RenderMng::Get())
    {
        render->SetCameraTranslation(mViewport, Math::CVector3f(mPosition.x + mOffset.x,
                                                                (mPosition.y + mOffset.y) * mCameraYSign, 0.0f));
    }
}
} // namespace Orvask
