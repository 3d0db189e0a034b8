#pragma once

#include "Framework/Component.h"
#include "Framework/Messages/ButtonMessages.h"
#include "Framework/Messages/InputMessages.h"
#include "UserInterface/IScreenBoxObject.h"

namespace Engine::Framework
{
// A button's render component: watches one object drawn by another entity and turns the mouse
// messages of the button entity's input component into ButtonPressed, ButtonReleased and
// ButtonPressCanceled. A press inside the object's screen box (taken at the press) starts it; the
// release inside that box releases it, outside or a move outside cancels it. A new press is taken
// only 0.3 s after the last release.
class ButtonComponentRender : public Component, public IViewportProvider
{
public:
    static constexpr float kRepressDelaySeconds = 0.3f;

    ButtonComponentRender(unsigned long scopeId, const IEntity& parent, const ScreenBoxObjectFinder& finder,
                          float margin);

    Engine::Common::SharedPtr<IScreenBoxObject> GetRenderObject();
    void SetViewPort(const Engine::Common::StringId& viewport) { mViewport = viewport; }
    const Engine::Common::StringId& GetViewPort() const override { return mViewport; }
    bool IsPressed() const { return mPressed; }
    const ScreenRect& GetPressRect() const { return mPressRect; }

    bool IsRenderComponent() const override { return true; }
    void SetVisible(bool visible) override;

protected:
    void InternalInitialise() override {}
    void InternalDestroy() override;
    void InternalPreUpdate(float) override {}
    void InternalUpdate(float delta) override { mSinceRelease += delta; }
    void InternalEnable() override { SetVisible(true); }
    void InternalDisable() override { SetVisible(false); }
    void InternalRegisterMessageHandlers() override;

private:
    void OnMessage(unsigned long senderId, const Messages::InputMouseDown& message);
    void OnMessage(unsigned long senderId, const Messages::InputMouseUp& message);
    void OnMessage(unsigned long senderId, const Messages::InputMouseMove& message);
    template <typename M> void EmitOnOwner(const M& message);

    Engine::Common::WeakPtr<IScreenBoxObject> mObject;
    IEntity mParent;
    ScreenBoxObjectFinder mFinder;
    bool mPressed = false;
    ScreenRect mPressRect;
    float mMargin;
    float mSinceRelease = kRepressDelaySeconds;
    Engine::Common::StringId mViewport;
};

// Builds button entities.
class ButtonEntityCreator
{
public:
    // A new entity under parent with a ButtonComponentRender drawing in viewport and an audio
    // component.
    static IEntity Create(unsigned long scopeId, const IEntity& parent, const ScreenBoxObjectFinder& finder,
                          const Engine::Common::StringId& viewport, float margin);
    // Adds to target an input component that hit-tests the same object.
    static void AddInputComponent(const ScreenBoxObjectFinder& finder, float margin, unsigned long scopeId,
                                  bool propagate, bool lockOnMouseDown, IEntity& target, int layerDepth);
};
} // namespace Engine::Framework
