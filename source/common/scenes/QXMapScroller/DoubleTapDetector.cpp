/*
 * Turns two quick touches close together into one DoubleTap message for the owner entity. The
 * first touch down opens a waiting window, which DoUpdate closes when the time is up; the next
 * touch down inside it either completes the double tap or cancels it. Init has to supply the
 * timeout and radius before touches arrive.
 */
#include "scenes/QXMapScroller/DoubleTapDetector.h"

#include "Framework/Application.h"
#include "Orvask/Messages/OrvaskMessages.h"

#include <cmath>

using Engine::Input::TouchData;

namespace PreOrvask
{
DoubleTapDetector::DoubleTapDetector(unsigned long entityId) : ComponentLogic(entityId, false)
{
    mFirstTouch.id = -1;
    mFirstTouch.phase = TouchData::EPhase_Ended;
}

void DoubleTapDetector::Init(const DoubleTapDetectorSettings& settings)
{
    mTimeout = settings.GetTimeout();
    const Math::CVector2i size = settings.GetGameSize();
    const float w = static_cast<float>(size.x);
    const float h = static_cast<float>(size.y);
    // The radius is a share of the game's diagonal, so it grows with the resolution: 1024 by 768
    // has a diagonal of 1280, and a deviation of 0.05 allows 64.
    mRadius = std::sqrt(w * w + h * h) * settings.GetDeviationRadius();
}

void DoubleTapDetector::DoRegisterMessageHandlers()
{
    RegisterOwnerHandler<DoubleTapDetector, Engine::Framework::Messages::Touch>(this, &DoubleTapDetector::OnTouch);
}

void DoubleTapDetector::OnTouch(unsigned long, const Engine::Framework::Messages::Touch& message)
{
    const TouchData& touch = message.touch;
    if (touch.phase == TouchData::EPhase_Ended)
    {
        // Only the first finger's lift counts; otherwise a second finger landing beside a resting
        // one would pass as a double tap.
        if (touch.id == mFirstTouch.id)
        {
            mFirstTapReleased = true;
        }
        return;
    }
    if (touch.phase != TouchData::EPhase_Began)
    {
        return;
    }
    if (mWaiting)
    {
        const float dx = touch.position.x - mFirstTapPosition.x;
        const float dy = touch.position.y - mFirstTapPosition.y;
        if (std::sqrt(dx * dx + dy * dy) <= mRadius && mFirstTapReleased &&
            Engine::Framework::Application::ms_pInstance != nullptr)
        {
            Engine::Framework::Application::ms_pInstance->GetMessageManager().EmitMessage(
                GetOwnerEntityId(), DoubleTap{GetOwnerEntityId(), touch.position.x, touch.position.y});
        }
        // A second touch that misses is used up too: it does not become a new first tap.
        mWaiting = false;
        mFirstTapReleased = false;
        return;
    }
    mWaiting = true;
    mFirstTapReleased = false;
    mTimeLeft = mTimeout;
    mFirstTapPosition = touch.position;
    mFirstTouch = touch;
}

void DoubleTapDetector::DoUpdate(float dt)
{
    mTimeLeft -= dt;
    if (mTimeLeft <= 0.0f)
    {
        if (mWaiting)
        {
            mWaiting = false;
            mFirstTapReleased = false;
        }
        mTimeLeft = 0.0f;
    }
}
} // namespace PreOrvask
