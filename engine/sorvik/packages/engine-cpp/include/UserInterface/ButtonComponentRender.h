#pragma once

#include "Framework/Messages/ButtonMessages.h"
#include "Framework/Messages/InputMessages.h"
#include "Framework/RenderObjectFinder.h"
#include "Render/ComponentRender.h"
#include "UserInterface/IScreenBoxObject.h"

namespace Engine::Framework
{
// A button's render component: watches one render object drawn by another entity (found with a
// finder in that entity's render component) and turns the mouse messages of the button entity's
// input component into ButtonPressed, ButtonReleased and ButtonPressCanceled. A press inside the
// object's screen box (taken at the press) starts it; the release inside that box releases it,
// outside or a move outside cancels it. A new press is taken only 0.3 s after the last release.
class ButtonComponentRender : public ComponentRender
{
public:
    static constexpr float kRepressDelaySeconds = 0.3f;

    ButtonComponentRender(unsigned long scopeId, const IEntity& parent, const RenderObjectFinder& finder,
                          float margin);

    // The cached object while it lives, else the one the finder finds now in the parent's render
    // component (then cached).
    Engine::Common::SharedPtr<IRenderObject> GetRenderObject();
    bool IsPressed() const { return mPressed; }
    const ScreenRect& GetPressRect() const { return mPressRect; }

protected:
    void DoUpdate(float delta) override { mSinceRelease += delta; }
    void DoEnable() override;
    void DoDisable() override;
    void DoRegisterMessageHandlers() override;
    void DoDestroy() override { mParent = IEntity(); }

private:
    void OnMessage(unsigned long senderId, const Messages::InputMouseDown& message);
    void OnMessage(unsigned long senderId, const Messages::InputMouseUp& message);
    void OnMessage(unsigned long senderId, const Messages::InputMouseMove& message);
    void ShowObject(bool visible);

    Engine::Common::WeakPtr<IRenderObject> mObject;
    IEntity mParent;
    RenderObjectFinder mFinder;
    bool mPressed = false;
    ScreenRect mPressRect;
    float mMargin;
    float mSinceRelease = kRepressDelaySeconds;
};

// Builds button entities.
class ButtonEntityCreator
{
public:
    // A new entity under parent with a ButtonComponentRender drawing in viewport and an audio
    // component.
    static IEntity Create(unsigned long scopeId, const IEntity& parent, const RenderObjectFinder& finder,
                          const Engine::Common::StringId& viewport, float margin);
    // Adds to target an input component that hit-tests the same object in renderEntity's render
    // component.
    static void AddInputComponent(const IEntity& renderEntity, const RenderObjectFinder& finder, float margin,
                                  unsigned long scopeId, bool propagate, bool lockOnMouseDown, IEntity& target,
                                  int layerDepth);
};
} // namespace Engine::Framework
