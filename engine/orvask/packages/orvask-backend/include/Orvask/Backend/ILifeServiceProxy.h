#pragma once

namespace Orvask::Backend
{
// The player's lives at the backend: what the game gives, takes and asks for. The running game's proxy
// sits in the engine's singleton slot of ILifeServiceProxy*; without a backend the slot is empty and
// callers skip their step.
class ILifeServiceProxy
{
public:
    virtual ~ILifeServiceProxy() = default;
    // Gives the player count lives; the reason may be null.
    virtual void AddLives(int count, const char* reason) = 0;
    // Takes count lives from the player's stock.
    virtual void RemoveLives(int count) = 0;
    virtual int GetLives() const = 0;
    virtual int GetMaxLives() const = 0;
    // Switches off the local notifications of refilled lives.
    virtual void DisableNotifications() {}
};
} // namespace Orvask::Backend
