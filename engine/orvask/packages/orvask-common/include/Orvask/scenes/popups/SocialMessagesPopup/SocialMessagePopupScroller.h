#pragma once

#include "Common/String.h"
#include "Framework/Messages/RenderMessages.h"
#include "Input/ComponentInput.h"
#include "Orvask/Messages/OrvaskMessages.h"
#include "core/CVector2i.h"

namespace Orvask
{
// Scrolls the social-messages list by moving the list viewport's camera along y: the content
// follows the finger, coasts with a velocity per update that decays by 5 % when the finger lifts,
// may be pulled up to 100 units past either end and springs back. It knows the list only by the
// height the render component sends.
class SocialMessagePopupScroller : public Engine::Framework::ComponentInput
{
public:
    static constexpr float kOverscroll = 100.0f;
    static constexpr float kMaxVelocity = 50.0f;
    static constexpr float kDamping = 0.95f;

    SocialMessagePopupScroller(unsigned long scopeId, const Engine::Common::StringId& listViewport);

    void Init(float top);
    void SetCameraPos(float position);
    void OffsetCameraPos(float delta) { SetCameraPos(mPosition + delta); }

    float GetPosition() const { return mPosition; }
    float GetVelocity() const { return mVelocity; }
    float GetTop() const { return mTop; }
    float GetBottom() const { return mBottom; }
    float GetViewHeight() const { return mViewHeight; }
    bool IsTouching() const { return mTouching; }

    bool OnMouseDown(const Math::CVector2i& point) override;
    bool OnMouseUp(const Math::CVector2i& point, bool over) override;
    bool OnMouseMove(const Math::CVector2i& point, bool mouseDown, bool over) override;

protected:
    void DoUpdate(float delta) override;
    void DoRegisterMessageHandlers() override;

private:
    void OnViewportUpdate(unsigned long sender,
                          const Engine::Framework::Messages::ViewportUpdateMessage& message);
    void OnSizeUpdated(unsigned long sender,
                       const Messages::SocialMessagesPopupMessages::ScrollViewportSizeUpdated& message);
    // The touch along the list, relative to the camera.
    float TouchY(const Math::CVector2i& point) const;
    void Down(float y);

    Engine::Common::StringId mListViewport;
    float mViewHeight = 0.0f;
    float mTop = 0.0f;
    float mLowerLimit = 0.0f;
    float mBottom = 0.0f;
    float mUpperLimit = 0.0f;
    float mPosition = 0.0f;
    bool mTouching = false;
    float mLastTouch = 0.0f;
    float mPreviousPosition = 0.0f;
    float mVelocity = 0.0f;
    float mContentHeight = 0.0f;
};
} // namespace Orvask
