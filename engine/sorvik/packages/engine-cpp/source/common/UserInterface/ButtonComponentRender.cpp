#include "UserInterface/ButtonComponentRender.h"

#include "Audio/ComponentAudio.h"
#include "Common/Singleton.h"
#include "Framework/ApplicationSystems.h"
#include "Framework/ComponentManager.h"
#include "Framework/Entity.h"
#include "Input/ComponentInputContainerRenderObject.h"

#include <memory>
#include <new>

namespace Engine::Framework
{
namespace
{
// Render components are stepped by the render manager.
ComponentManager* RenderComponents()
{
    return dynamic_cast<ComponentManager*>(Engine::Common::Singleton<IFrameRenderManager*>::Get());
}
} // namespace

ButtonComponentRender::ButtonComponentRender(unsigned long scopeId, const IEntity& parent,
                                             const ScreenBoxObjectFinder& finder, float margin)
    : Component(scopeId, RenderComponents(), false), mParent(parent), mFinder(finder), mMargin(margin)
{
    if (mManager != nullptr)
    {
        mManager->RegisterComponent(IComponent(this));
    }
}

Engine::Common::SharedPtr<IScreenBoxObject> ButtonComponentRender::GetRenderObject()
{
    Engine::Common::SharedPtr<IScreenBoxObject> object = mObject.lock();
    if (object == nullptr && mFinder)
    {
        mObject = mFinder();
        object = mObject.lock();
    }
    return object;
}

void ButtonComponentRender::SetVisible(bool visible)
{
    if (const Engine::Common::SharedPtr<IScreenBoxObject> object = GetRenderObject())
    {
        object->SetVisible(visible);
    }
}

template <typename M> void ButtonComponentRender::EmitOnOwner(const M& message)
{
    IMessageManager manager = mOwner.GetMessageManager();
    manager.EmitMessage(mId, message);
}

void ButtonComponentRender::InternalRegisterMessageHandlers()
{
    IMessageManager manager = mOwner.GetMessageManager();
    mHandlers.RegisterHandler<ButtonComponentRender, Messages::InputMouseDown>(
        manager, this, &ButtonComponentRender::OnMessage);
    mHandlers.RegisterHandler<ButtonComponentRender, Messages::InputMouseUp>(
        manager, this, &ButtonComponentRender::OnMessage);
    mHandlers.RegisterHandler<ButtonComponentRender, Messages::InputMouseMove>(
        manager, this, &ButtonComponentRender::OnMessage);
}

void ButtonComponentRender::OnMessage(unsigned long, const Messages::InputMouseDown& message)
{
    if (mPressed || mSinceRelease < kRepressDelaySeconds)
    {
        return;
    }
    const Engine::Common::SharedPtr<IScreenBoxObject> object = GetRenderObject();
    if (object == nullptr)
    {
        return;
    }
    mPressRect = object->GetScreenRectRecursive(mViewport, mMargin, true);
    if (mPressRect.Contains(static_cast<float>(message.position.x), static_cast<float>(message.position.y)))
    {
        mPressed = true;
        EmitOnOwner(Messages::ButtonPressed{mObject});
    }
}

void ButtonComponentRender::OnMessage(unsigned long, const Messages::InputMouseUp& message)
{
    if (!mPressed)
    {
        return;
    }
    if (GetRenderObject() != nullptr)
    {
        if (mPressRect.Contains(static_cast<float>(message.position.x),
                                static_cast<float>(message.position.y)))
        {
            EmitOnOwner(Messages::ButtonReleased{mObject});
        }
        else
        {
            EmitOnOwner(Messages::ButtonPressCanceled{mObject});
        }
    }
    mPressed = false;
    mSinceRelease = 0.0f;
}

void ButtonComponentRender::OnMessage(unsigned long, const Messages::InputMouseMove& message)
{
    if (!mPressed)
    {
        return;
    }
    if (GetRenderObject() != nullptr &&
        !mPressRect.Contains(static_cast<float>(message.position.x), static_cast<float>(message.position.y)))
    {
        EmitOnOwner(Messages::ButtonPressCanceled{mObject});
        mPressed = false;
    }
}

void ButtonComponentRender::InternalDestroy()
{
    if (mManager != nullptr)
    {
        mManager->UnregisterComponent(mId);
    }
    mParent = IEntity();
}

IEntity ButtonEntityCreator::Create(unsigned long scopeId, const IEntity& parent,
                                    const ScreenBoxObjectFinder& finder,
                                    const Engine::Common::StringId& viewport, float margin)
{
    IEntity entity = IEntity::Create(scopeId, parent);
    auto* button = new (std::nothrow) ButtonComponentRender(scopeId, parent, finder, margin);
    if (button != nullptr)
    {
        button->SetViewPort(viewport);
        IComponent render(button);
        entity.AddComponent(render);
    }
    IComponent audio = IComponentAudio::Create(scopeId);
    entity.AddComponent(audio);
    return entity;
}

void ButtonEntityCreator::AddInputComponent(const ScreenBoxObjectFinder& finder, float margin,
                                            unsigned long scopeId, bool propagate, bool lockOnMouseDown,
                                            IEntity& target, int layerDepth)
{
    IComponentInput input = IComponentInput::Create(std::make_unique<ComponentInputContainerRenderObject>(
        scopeId, propagate, lockOnMouseDown, finder, margin));
    input.SetLayerDepth(layerDepth);
    target.AddComponent(input);
}
} // namespace Engine::Framework
