#pragma once

#include "Common/GenericParameter.h"
#include "Framework/IEntity.h"

namespace Orvask
{
// The busy indicator entity, made by the entity factory under "SpinnerEntity".
class ISpinnerEntity
{
public:
    static constexpr const char* kTypeName = "SpinnerEntity";
    static constexpr const char* kSceneFile = "scenes/utilities/spinner.xml";
    static constexpr const char* kLayoutFile = "scenes/utilities/tessun_layout.xml";

    // An entity under parent with one SpinnerComponentRender. Parameters: 1 the scene file (const
    // char*; kSceneFile when null), 2 its layout file (const char*, may be null), 3 the viewport
    // (StringId; the component's default when absent). Fewer than two parameters make no entity.
    static Engine::Framework::IEntity Create(unsigned long scopeId, Engine::Framework::IEntity parent,
                                             const Engine::Common::GenericParameters& parameters);
};
} // namespace Orvask
