/*
 * Turns mouse input into button messages for one render object and shows or hides that object as
 * the component is enabled or disabled. The handlers share a small state machine: a mouse down
 * inside the object's screen rectangle starts a press, and a mouse up or a move outside ends it.
 * Each press therefore leads to at most one released or canceled message. The creator at the end
 * assembles the entity that carries this component and can add the matching input component to a
 * target entity.
 */
#include "UserInterface/ButtonComponentRender.h"

#include "Audio/ComponentAudio.h"
#include "Framework/Entity.h"
#include "Input/ComponentInputContainerRenderObject.h"

#include <memory>
#include <new>

namespace Engine::Framework
{
ButtonComponentRender::ButtonComponentRender(unsigned long scopeId, const IEntity& parent,
                                             const RenderObjectFinder& finder, float margin)
    : ComponentRender(scopeId, false), mParent(parent), mFinder(finder), mMargin(margin)
{
}

Engine::Common::SharedPtr<IRenderObject> ButtonComponentRender::GetRenderObject()
{
    // The object is held weakly, so it can vanish between calls. A failed lock starts a new
    // search, and the result may still be null.
    Engine::Common::SharedPtr<IRenderObject> object = mObject.lock();
    if (object == nullptr)
    {
        mObject = mFinder.FindRenderObject(IComponentRender(mParent.GetComponentRender()));
        object = mObject.lock();
    }
    return object;
}

void ButtonComponentRender::ShowObject(bool visible)
{
    if (const Engine::Common::SharedPtr<IRenderObject> object = GetRenderObject())
    {
        object->SetVisible(visible);
    }
}

void ButtonComponentRender::DoEnable()
{
    ShowObject(true);
}

void ButtonComponentRender::DoDisable()
{
    ShowObject(false);
}

void ButtonComponentRender::DoRegisterMessageHandlers()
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
    // Drops a second down during a press, and one that follows a release too closely.
    if (mPressed || mSinceRelease < kRepressDelaySeconds)
    {
        return;
    }
    const Engine::Common::SharedPtr<IRenderObject> object = GetRenderObject();
    if (object == nullptr)
    {
        return;
    }
    // The rectangle is measured once per press. Later moves and the release test against this
    // copy, even if the object moves meanwhile.
    mPressRect = object->GetScreenRectRecursive(mViewport, mMargin, true);
    if (mPressRect.Contains(static_cast<float>(message.position.x), static_cast<float>(message.position.y)))
    {
        mPressed = true;
        EmitOnOwner(mId, Messages::ButtonPressed{mObject});
    }
}

void ButtonComponentRender::OnMessage(unsigned long, const Messages::InputMouseUp& message)
{
    if (!mPressed)
    {
        return;
    }
    // If the object has gone, no message is sent, but the press still ends below.
    if (GetRenderObject() != nullptr)
    {
        if (mPressRect.Contains(static_cast<float>(message.position.x),
                                static_cast<float>(message.position.y)))
        {
            EmitOnOwner(mId, Messages::ButtonReleased{mObject});
        }
        else
        {
            EmitOnOwner(mId, Messages::ButtonPressCanceled{mObject});
        }
    }
    mPressed = false;
    // Restarts the repress delay after a release inside or outside. A press canceled by a move
    // does not come here.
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
        EmitOnOwner(mId, Messages::ButtonPressCanceled{mObject});
        mPressed = false;
    }
}

IEntity ButtonEntityCreator::Create(unsigned long scopeId, const IEntity& parent,
                                    const RenderObjectFinder& finder, const Engine::Common::StringId& viewport,
                                    float margin)
{
    IEntity entity = IEntity::Create(scopeId, parent);
    // If this allocation fails, the entity is still returned with its audio component, but without
    // a button.
    auto* button = new (std::nothrow) ButtonComponentRender(scopeId, parent, finder, margin);
    if (button != nullptr)
    {
        button->SetViewPort(viewport);
        IComponentRender render(button);
        entity.AddComponent(render);
    }
    IComponent audio = IComponentAudio::Create(scopeId);
    entity.AddComponent(audio);
    return entity;
}

void ButtonEntityCreator::AddInputComponent(const IEntity& renderEntity, const RenderObjectFinder& finder,
                                            float margin, unsigned long scopeId, bool propagate,
                                            bool lockOnMouseDown, IEntity& target, int layerDepth)
{
    // The object is looked up through renderEntity, while the input component goes to target, so
    // the two may be different entities.
    IComponentInput input = IComponentInput::Create(std::make_unique<ComponentInputContainerRenderObject>(
        scopeId, propagate, lockOnMouseDown, finder, IComponentRender(renderEntity.GetComponentRender()), margin));
    input.SetLayerDepth(layerDepth);
    target.AddComponent(input);
}
} // namespace Engine::Framework
