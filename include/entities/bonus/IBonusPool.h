#pragma once

#include "Framework/IEntity.h"

#include <array>
#include <cstdint>

// The board view's 81 bonus overlays, built once and recycled: a free entity is handed out and
// stamped with the second it was taken; when every one is busy the most recently stamped one is
// handed out again and restarts with its next bonus message.
class IBonusPool
{
public:
    static constexpr int kSize = 81;

    // One bonus entity: its logic, its render component over "scenes/entities/bonus/bonus.xml" in
    // "HUDViewPort" and an audio component.
    static Engine::Framework::IEntity Create(unsigned long scope, Engine::Framework::IEntity parent);

    void InitPool(unsigned long scope, Engine::Framework::IEntity parent);
    void Release();
    Engine::Framework::IEntity AcquireNext();

    const Engine::Framework::IEntity& At(int slot) const { return mEntities[static_cast<std::size_t>(slot)]; }
    std::int32_t StampAt(int slot) const { return mStamps[static_cast<std::size_t>(slot)]; }
    void SetStamp(int slot, std::int32_t stamp) { mStamps[static_cast<std::size_t>(slot)] = stamp; }

private:
    std::array<Engine::Framework::IEntity, kSize> mEntities{};
    std::array<std::int32_t, kSize> mStamps{};
};
