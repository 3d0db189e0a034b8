#pragma once

#include "Framework/IEntity.h"

#include <array>
#include <cstdint>

// The board view's 81 bonus overlays, built once and recycled: a free entity is handed out and
// stamped with the second it was taken; when every one is busy the most recently stamped one is
// handed out again and restarts with its next bonus message.
//
// The pool only keeps and hands out the entities. What one bonus entity is made of (its logic, its
// render component over "scenes/entities/bonus/bonus.xml" in "HUDViewPort" and an audio component)
// belongs to the bonus package above the board view, which puts its creation function here when the
// game registers its entities (BonusEntities::RegisterEntities).
class IBonusPool
{
public:
    static constexpr int kSize = 81;

    using Creator = Engine::Framework::IEntity (*)(unsigned long scope, Engine::Framework::IEntity parent);

    // The function that builds one bonus entity; null leaves the pool empty.
    static void SetCreator(Creator creator);
    static Creator GetCreator();

    // One bonus entity through the creation function; an empty handle when there is none.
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
