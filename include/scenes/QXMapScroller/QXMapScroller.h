#pragma once

#include "Common/SharedPtr.h"
#include "Common/String.h"
#include "Framework/IEntity.h"
#include "Framework/IRenderObject.h"
#include "Framework/Messages/InputMessages.h"
#include "Framework/Messages/SystemMessages.h"
#include "Framework/RenderObjectFinder.h"
#include "Logic/ComponentLogic.h"
#include "Orvask/Messages/OrvaskMessages.h"
#include "core/CVector2f.h"
#include "core/CVector3f.h"
#include "messagesdefinitions/SceneDirectorMessages.h"
#include "messagesdefinitions/VoyraMapMessages.h"
#include "scenes/QXMapScroller/ScrollBoundaries.h"
#include "scenes/QXMapScroller/ZoomData.h"
#include "scenes/SceneStates.h"

// The level map's camera: one finger drags with inertia and an elastic band at the map's edges, two
// fingers pinch-zoom about the point under them, a double tap zooms in to the maximum (or out to
// the minimum when the zoom is nearer the maximum), a zoom outside its range springs back, and the
// map logic can block it, centre it on a point or have it follow an entity. The camera shows the
// scroll position (x, -y), counted from the map's bottom-left corner, at the current zoom in the
// scroller's viewport. Scroll limits live in an
// SScrollBoundaries, the fingers and zoom limits in an SZoomData; tuning values come from the debug
// parameters at initialisation. Every timer runs on frame time; nothing is allocated after the
// initialisation.
class QXMapScroller : public Engine::Framework::ComponentLogic
{
public:
    enum EScrollState : int
    {
        kIdle = 0,
        kBlocked = 1,
        kDragging = 2,
        kInertia = 3,
        kFollowing = 4,
        kPinching = 5,
        kZoomBounce = 6,
        kDoubleTapZoom = 7,
        kUnset = 0xFFFFFF
    };

    // A follow whose entity has stood still this long (frame time) ends as one that stopped moving.
    static constexpr float kFollowStillTimeout = 0.5f;

    QXMapScroller(unsigned long entityId, const Engine::Framework::RenderObjectFinder& mapObject,
                  ESceneState sceneState, const Engine::Common::StringId& viewport,
                  const Math::CVector2f& referenceSize);

    EScrollState GetState() const { return mState; }
    const Math::CVector2f& GetScrollPosition() const { return mScroll; }
    const SScrollBoundaries& GetBoundaries() const { return mLive->boundaries; }
    const SZoomData& GetZoomData() const { return mLive->zoom; }
    float GetZoom() const { return mLive->zoom.currentZoom; }
    const Math::CVector2f& GetMapSize() const { return mMapSize; }
    const Math::CVector2f& GetVelocity() const { return mVelocity; }
    bool IsActive() const { return mActive; }

protected:
    void DoInitialise() override;
    void DoUpdate(float dt) override;
    void DoRegisterMessageHandlers() override;

    virtual void UpdateResolutionInfo();
    virtual void ComputeSkeletonSizes();
    virtual void ComputeScrollLimits();
    virtual void UpdateZooming(float dt);
    virtual void ComputeZoomBounce(float dt);
    virtual void ComputeZoomToLimits(float dt);
    virtual void SetState(EScrollState state);
    virtual void SetZoom(float zoom);
    virtual Math::CVector2f WorldToScroll(const Math::CVector2f& point) const;
    virtual void RegisterTweakParameters();
    virtual void UnregisterTweakParameters();
    virtual void EndZooming();
    virtual void OnTouch(unsigned long sender, const Engine::Framework::Messages::Touch& message);
    virtual void OnDoubleTap(unsigned long sender, const PreOrvask::DoubleTap& message);
    virtual void OnScrollFollowEntity(unsigned long sender,
                                      const Game::Messages::MapScroller::ScrollFollowEntity& message);

private:
    // What a debug viewer may reach through weak pointers: the scroll limits, the zoom data and
    // the published values, kept together in one block made at construction.
    struct SLive
    {
        SScrollBoundaries boundaries;
        SZoomData zoom;
        float stateValue = static_cast<float>(kUnset);
        float springMaxSpeed = 0.1f;
        float doubleTapSpeed = 4.0f;
    };

    void UpdateScrollInertiaWithBounce(float dt);
    void UpdateScrollFollow(float dt);
    Math::CVector2f MoveScrollToScreenPos(const Math::CVector2f& point, bool elastic);
    void RestrainLocalScrollByZoomAndSpring(Math::CVector2f& step) const;
    void StartDrag();
    void UpdateVelocity(const Math::CVector2f& d);
    void PlaceCamera() const;
    Math::CVector3f ScreenToWorld(const Math::CVector2f& point) const;
    Math::CVector2f ScreenCentre() const;
    void ClampRest(Math::CVector2f& p) const { mLive->boundaries.Apply(p, Math::CVector2i(0, 0)); }
    template <typename M> void EmitApp(const M& message) const;

    void OnResolutionChanged(unsigned long, const Engine::Framework::Messages::SystemScreenSizeChange& message);
    void OnWillAppear(unsigned long, const Game::Messages::SceneDirector::WillAppear& message);
    void OnWillDisappear(unsigned long, const Game::Messages::SceneDirector::WillDisappear& message);
    void OnGotFocus(unsigned long, const Engine::Framework::Messages::SystemGotFocus& message);
    void OnSetScrollFocus(unsigned long, const Game::Messages::MapScroller::SetScrollFocus& message);
    void OnBlockScroll(unsigned long, const Game::Messages::MapScroller::BlockScroll& message);
    void OnLimitScrollToPoint(unsigned long, const Game::Messages::MapScroller::LimitScrollToPoint& message);

    Engine::Common::SharedPtr<SLive> mLive;
    Engine::Framework::RenderObjectFinder mMapFinder;
    Engine::Common::SharedPtr<Engine::Framework::IRenderObject> mMapObject;
    Math::CVector2f mGameSize{1.0f, 1.0f};
    Math::CVector2f mScreenSize{1.0f, 1.0f};
    Math::CVector2f mMapSize{0.0f, 0.0f};
    // The map's left and bottom edges in the world. Scroll positions count from there, so that the
    // map's scene may place its map anywhere: the camera and the world points the scroller is given
    // are shifted by it.
    Math::CVector2f mMapOrigin{0.0f, 0.0f};
    Math::CVector2f mAnchor{0.0f, 0.0f};
    Math::CVector2f mDragOffset{0.0f, 0.0f};
    Math::CVector2f mPreviousDragOffset{0.0f, 0.0f};
    Math::CVector2f mScroll{0.0f, 0.0f};
    Math::CVector2f mTarget{0.0f, 0.0f};
    Math::CVector3f mViewCentre{0.0f, 0.0f, 0.0f};
    // The double-tap zoom.
    float mTapProgress = 0.0f;
    float mTapStartZoom = 1.0f;
    float mTapTargetZoom = 1.0f;
    Math::CVector2f mTapStartScroll{0.0f, 0.0f};
    Math::CVector3f mTapStartCentre{0.0f, 0.0f, 0.0f};
    Math::CVector3f mTapPoint{0.0f, 0.0f, 0.0f};
    // The follow: a copy of the followed entity's handle.
    Engine::Framework::IEntity mFollowed;
    bool mFollowMoved = false;
    float mFollowStill = 0.0f;
    Math::CVector2f mFollowLast{0.0f, 0.0f};
    bool mActive = true;
    ESceneState mSceneState;
    // Tuning values.
    float mFriction = 0.9f;
    float mInertiaSamples = 8.0f;
    float mStopSpeed = 0.1f;
    float mZoomPixels = 200.0f;
    float mZoomSpringMaxSpeed = 3.0f;
    EScrollState mState = kUnset;
    Math::CVector2f mVelocity{0.0f, 0.0f};
    Math::CVector2f mInitialTension{0.0f, 0.0f};
    Engine::Common::StringId mViewport;
    Math::CVector2f mReferenceSize;
};
