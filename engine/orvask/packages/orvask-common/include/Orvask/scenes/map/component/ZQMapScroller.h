#pragma once

#include "Common/String.h"
#include "Framework/Messages/InputMessages.h"
#include "Framework/Messages/RenderMessages.h"
#include "Input/TouchData.h"
#include "Logic/ComponentLogic.h"
#include "Orvask/Messages/OrvaskMessages.h"
#include "core/CVector2f.h"

namespace Orvask
{
// Scrolls a viewport's camera over content larger than the viewport: one finger drags, a release
// throws with inertia and friction, springs pull the content back inside its edges, and (when
// enabled) two fingers zoom about their midpoint and pan. Each update writes the translation into
// the viewport's camera. The velocity is a displacement per update; only friction and springs use
// the frame time. A base class: subclasses refresh, update and receive touches through the
// virtual operations, and apply the zoom to their view themselves.
class ZQMapScroller : public Engine::Framework::ComponentLogic
{
public:
    // The share of a touch's first movement that counts, the zoom change per world unit of pinch,
    // and the speed below which coasting stops.
    static constexpr float kFirstMoveFactor = 0.1f;
    static constexpr float kPinchSensitivity = 0.003f;
    static constexpr float kStopSpeed = 0.025f;

    ZQMapScroller(unsigned long scopeId, float springStiffness, bool horizontal, bool vertical, float minimumZoom,
                  float maximumZoom, float zoomMargin, bool pinchZoom, bool zoomSnap, bool hardEdges,
                  float edgeMargin, const Engine::Common::StringId& viewport, bool invertVerticalDrag,
                  bool cameraYPositive, float friction, float dampingCap, float dampingBase,
                  bool ignoreViewportUpdates);

    // Position plus offset: what the camera is placed at (before the camera's y sign).
    Math::CVector2f GetTranslation() const;
    const Math::CVector2f& GetPosition() const { return mPosition; }
    const Math::CVector2f& GetVelocity() const { return mVelocity; }
    float GetZoom() const { return mZoom; }
    float GetContentWidth() const { return mContentWidth; }
    float GetContentHeight() const { return mContentHeight; }
    float GetProjectionWidth() const { return mProjectionWidth; }
    float GetProjectionHeight() const { return mProjectionHeight; }
    bool IsCaptured() const { return mCaptured; }
    const Engine::Common::StringId& GetViewport() const { return mViewport; }

protected:
    void DoInitialise() override;
    void DoUpdate(float dt) override;
    void DoEnable() override {}
    void DoDisable() override {}
    void DoRegisterMessageHandlers() override;

    // Reads the viewport's content and projection sizes; an unknown viewport (content width 0)
    // leaves them as they were.
    virtual void DoRefresh();
    virtual void OnMessage(unsigned long sender, const Engine::Framework::Messages::Touch& message);
    // The primary touch was released.
    virtual void OnEndOfScroll() {}

    void OnViewportUpdate(unsigned long sender, const Engine::Framework::Messages::ViewportUpdateMessage& message);
    void OnScrollFocus(unsigned long sender, const Orvask::Messages::SetScrollFocusMessage& message);
    void OnInputDisabled(unsigned long sender, const Engine::Framework::Messages::InputDisabled& message);

    // Per axis at zoom z: the lower limit (projection - content / z, content height negative) and
    // the upper limit 0.
    float LowerX() const;
    float LowerY() const;

    static bool IsFree(const Engine::Input::TouchData& touch)
    {
        return touch.phase == Engine::Input::TouchData::EPhase_Ended;
    }
    static Engine::Input::TouchData FreeTouch();

    // Moves the zoom to newZoom keeping the point mid where it is.
    void ZoomAbout(float newZoom, const Math::CVector2f& mid);
    void SettleZoom();
    Math::CVector3f ToWorld(const Math::CVector2f& screen) const;

    float mProjectionWidth = 1.0f;
    float mProjectionHeight = 1.0f;
    float mContentWidth = 0.0f;
    float mContentHeight = 0.0f; // negative: the content extends downward
    bool mHorizontal;
    bool mVertical;
    bool mPinchZoom;
    bool mZoomSnap;
    bool mHardEdges;
    bool mCaptured = false;
    Math::CVector2f mPosition{0.0f, 0.0f};
    Math::CVector2f mOffset{0.0f, 0.0f};
    Engine::Input::TouchData mPrimary;
    Math::CVector2f mDrag{0.0f, 0.0f};
    Math::CVector2f mLastDrag{0.0f, 0.0f};
    Math::CVector2f mVelocity{0.0f, 0.0f};
    float mFriction;
    float mEdgeMargin;
    Engine::Input::TouchData mPinchA;
    Engine::Input::TouchData mPinchB;
    float mLastZoomChange = 0.0f;
    float mZoomMargin;
    float mMaximumZoom;
    float mMinimumZoom;
    float mPinchSensitivity = kPinchSensitivity;
    float mZoom;
    bool mNeverPinched = true;
    float mSpringStiffness;
    float mDragYSign;
    float mCameraYSign;
    Engine::Common::StringId mViewport;
    float mDampingCap;
    float mDampingBase;
    bool mIgnoreViewportUpdates;
};
} // namespace Orvask
