#pragma once

#include "Framework/Messages/InputMessages.h"
#include "Input/TouchData.h"
#include "Logic/ComponentLogic.h"
#include "core/CVector2f.h"
#include "core/CVector2i.h"

namespace PreOrvask
{
// Turns two quick touch-downs close together on its entity into one PreOrvask::DoubleTap {entity id,
// x, y of the second touch} on the application's manager: the first finger must have lifted, the
// second must come down within the timeout (counted in frame time) and within the radius. The
// second touch never starts a new first tap.
class DoubleTapDetector : public Engine::Framework::ComponentLogic
{
public:
    class DoubleTapDetectorSettings
    {
    public:
        virtual ~DoubleTapDetectorSettings() = default;
        virtual float GetTimeout() const = 0;          // seconds
        virtual float GetDeviationRadius() const = 0;  // share of the game size's diagonal
        virtual Math::CVector2i GetGameSize() const = 0;
    };

    explicit DoubleTapDetector(unsigned long entityId);

    // Called before the component joins its entity.
    void Init(const DoubleTapDetectorSettings& settings);

    float GetRadius() const { return mRadius; }
    float GetTimeout() const { return mTimeout; }
    bool IsWaiting() const { return mWaiting; }

protected:
    void DoInitialise() override {}
    void DoUpdate(float dt) override;
    void DoRegisterMessageHandlers() override;

private:
    void OnTouch(unsigned long sender, const Engine::Framework::Messages::Touch& message);

    Math::CVector2f mFirstTapPosition{0.0f, 0.0f};
    float mRadius = 20.0f;
    float mTimeout = 100.0f;
    float mTimeLeft = 0.0f;
    bool mWaiting = false;
    bool mFirstTapReleased = false;
    Engine::Input::TouchData mFirstTouch;
};
} // namespace PreOrvask
