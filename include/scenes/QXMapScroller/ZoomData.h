#pragma once

#include "Input/TouchData.h"
#include "core/CVector2f.h"

// The two fingers of a pinch and the zoom limits of the level map's scroller. Four touch slots: A
// and B (the pinch), the latest touch seen, and the touch a third finger displaced from A or B. A
// slot is empty with id -1 and phase ended; it is active while its phase is not ended, so a slot
// frees itself when its finger lifts.
struct SZoomData
{
    Engine::Input::TouchData touchA;
    Engine::Input::TouchData touchB;
    Engine::Input::TouchData latest;
    Engine::Input::TouchData displaced;
    Math::CVector2f previousA{0.0f, 0.0f}; // the fingers at the previous pinch step
    Math::CVector2f previousB{0.0f, 0.0f};
    float zoomMin = 1.0f;
    float zoomMax = 1.0f;
    float zoomSpringMax = 1.0f;
    float zoomMinWithBounce = 1.0f;
    float bouncePercent = 1.0f;
    float currentZoom = 1.0f;

    // The four slots become empty; the previous positions and the zoom values stay.
    void Reset();
    // Takes a touch into the slots; true when A and B are both down and one of them moved.
    bool UpdateZoom(const Engine::Input::TouchData& touch);
    // The mean of the active slots among A and B; (0, 0) when neither is.
    Math::CVector2f GetScrollPoint() const;
    bool AreTouchesRemaining() const { return IsActive(touchA) || IsActive(touchB); }
    void SetCurrentZoom(float zoom) { currentZoom = zoom; }
    float GetCurrentZoom() const { return currentZoom; }

    static bool IsActive(const Engine::Input::TouchData& touch)
    {
        return touch.phase != Engine::Input::TouchData::EPhase_Ended;
    }
    static Engine::Input::TouchData Empty();
};
