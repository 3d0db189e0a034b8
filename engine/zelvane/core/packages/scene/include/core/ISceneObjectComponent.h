#pragma once

// The empty base of the engine's attachable components.
class IComponent
{
};

// Something attached to a scene object (animations, effects, text). The object owns its components
// and destroys them with itself; it holds at most one of each concrete type.
class ISceneObjectComponent : public IComponent
{
public:
    virtual ~ISceneObjectComponent() = default;
    virtual void Update(float dt) = 0;
};
