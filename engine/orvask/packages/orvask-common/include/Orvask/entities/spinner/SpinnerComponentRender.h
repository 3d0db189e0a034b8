#pragma once

#include "Common/SharedPtr.h"
#include "Common/String.h"
#include "Framework/IRenderObject.h"
#include "Orvask/Messages/OrvaskMessages.h"
#include "Render/ComponentRender.h"
#include "Render/Renderable.h"

namespace Orvask
{
// The spinner's look: a scene whose "spinner" object turns about the screen's axis while spinning,
// over an optional "background" and "connectivity" symbol. The whole scene stays transparent for
// the first 0.75 s of spinning, then fades in over 0.75 s to alpha 0.75; the fade is kept across
// stops, so a spinner spun again shows at once at the alpha it had reached.
class SpinnerComponentRender : public Engine::Framework::ComponentRender
{
public:
    static constexpr float kFadeStart = -1.0f;
    static constexpr float kFadeLimit = 0.75f;
    static const Engine::Common::StringId kMainScene;    // "MainScene"
    static const Engine::Common::StringId kSpinner;      // "spinner"
    static const Engine::Common::StringId kBackground;   // "background"
    static const Engine::Common::StringId kConnectivity; // "connectivity"

    SpinnerComponentRender(unsigned long scopeId, const char* sceneFile, const char* layoutFile);

    float GetAngle() const { return mAngle; }
    float GetSpeed() const { return mSpeed; }
    float GetFade() const { return mFade; }
    bool IsSpinning() const { return mSpinning; }
    bool ShowsBackground() const { return mShowBackground; }
    bool ShowsConnectivity() const { return mShowConnectivity; }
    const Engine::Framework::IRenderable& GetRenderable() const { return mRenderable; }

protected:
    void DoUpdate(float dt) override;
    void DoRegisterMessageHandlers() override;

    void OnMessage(unsigned long sender, const Orvask::Messages::SpinnerInitialize& message);
    void OnMessage(unsigned long sender, const Orvask::Messages::SpinnerSpin& message);
    void OnMessage(unsigned long sender, const Orvask::Messages::SpinnerStop& message);

private:
    float mAngle = 0.0f;
    float mSpeed = 0.0f;
    bool mShowBackground = false;
    bool mShowConnectivity = false;
    bool mSpinning = false;
    float mFade = kFadeStart;
    Engine::Framework::IRenderable mRenderable;
    Engine::Common::WeakPtr<Engine::Framework::IRenderObject> mSpinnerObject;
};
} // namespace Orvask
