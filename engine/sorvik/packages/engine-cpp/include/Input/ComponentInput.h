#pragma once

#include "Framework/Component.h"
#include "Framework/Messages/InputMessages.h"
#include "Input/TouchData.h"
#include "core/CVector2i.h"

#include <cfloat>
#include <memory>

namespace Engine::Framework
{
class ComponentInput;

// The handle on an input component.
class IComponentInput : public IComponent
{
public:
    IComponentInput() = default;
    explicit IComponentInput(ComponentInput* component);

    // Create(scope, true, false, -FLT_MAX).
    static IComponentInput Create(unsigned long scopeId);
    static IComponentInput Create(unsigned long scopeId, bool propagate, bool lockOnMouseDown, float z);
    // Adopts an instance of a subclass; an empty handle for null.
    static IComponentInput Create(std::unique_ptr<ComponentInput> component);

    ComponentInput* GetInput() const;
    void SetLayerDepth(int depth);
    int GetLayerDepth() const;
    float GetZ() const;
    bool IsLockOnMouseDown() const;
};

// An entity's input component: offered the frame's mouse, touch and key events by the input
// component manager in its sorted order. By default it re-emits each as a message on its entity and
// answers its propagate flag (true lets the event go on to the components after it).
class ComponentInput : public Component
{
public:
    ComponentInput(unsigned long scopeId, bool propagate, bool lockOnMouseDown, float z, int layerDepth,
                   bool canPreUpdate);

    void SetLayerDepth(int depth) { mLayerDepth = depth; }
    int GetLayerDepth() const { return mLayerDepth; }
    float GetZ() const { return mZ; }
    bool IsLockOnMouseDown() const { return mLockOnMouseDown; }
    bool GetPropagate() const { return mPropagate; }

    virtual bool IsMouseOver(const Math::CVector2i& point);
    virtual bool OnMouseDown(const Math::CVector2i& point);
    virtual bool OnMouseUp(const Math::CVector2i& point, bool over);
    virtual bool OnMouseMove(const Math::CVector2i& point, bool mouseDown, bool over);
    virtual bool OnTouch(const Engine::Input::TouchData& touch);
    void OnBackButtonPressed();
    void OnBackButtonReleased();
    void OnMenuButtonPressed();
    void OnMenuButtonReleased();
    void OnKeyPressed(int key);
    void OnKeyReleased(int key);

    void DumpStatistics(IFrameworkStats& stats) const override;

protected:
    void InternalInitialise() override { DoInitialise(); }
    void InternalDestroy() override;
    void InternalPreUpdate(float delta) override { DoPreUpdate(delta); }
    void InternalUpdate(float delta) override { DoUpdate(delta); }
    void InternalEnable() override;
    void InternalDisable() override;
    void InternalRegisterMessageHandlers() override;

    virtual void DoPreUpdate(float delta) { (void)delta; }
    virtual void DoUpdate(float delta) { (void)delta; }
    virtual void DoDestroy() {}
    virtual void DoInitialise() {}
    virtual void DoEnable() {}
    virtual void DoDisable() {}
    virtual void DoRegisterMessageHandlers() {}

    template <typename M> void EmitOnOwner(const M& message)
    {
        IMessageManager manager = mOwner.GetMessageManager();
        manager.EmitMessage(mId, message);
    }

    int mLayerDepth;
    float mZ;
    bool mPropagate;
    bool mLockOnMouseDown;

private:
    void OnMessage(unsigned long senderId, const Messages::InputSetPropagateEvent& message);
    void OnMessage(unsigned long senderId, const Messages::InputSetLockOnMouseDown& message);
    void OnMessage(unsigned long senderId, const Messages::LogicEnableInput& message);
    void OnMessage(unsigned long senderId, const Messages::LogicDisableInput& message);
};

// Which key codes are the back and menu buttons.
class KeyboardHandler
{
public:
    static bool IsBackButton(int key) { return key == 0xFF01 || key == 14; }
    static bool IsMenuButton(int key) { return key == 0xFF02 || key == 15; }
};
} // namespace Engine::Framework
