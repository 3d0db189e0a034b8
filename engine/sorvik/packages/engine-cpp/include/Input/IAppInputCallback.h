#pragma once

namespace Engine::Input
{
struct TouchData;

// What the input manager tells the application about every touch and key.
class IAppInputCallback
{
public:
    virtual ~IAppInputCallback() = default;
    virtual void OnTouch(const TouchData& touch) = 0;
    virtual void OnKey(int key, bool pressed) = 0;
    virtual void OnDebugKey(int key, bool pressed) = 0;
};
} // namespace Engine::Input
