#pragma once

#include "Common/GenericParameter.h"
#include "Framework/IEntity.h"

// The cross-promotion corner image ("DogEarButton"): made by the title screen and the level map as a
// child of their scene entity, with a DogEarPromoComponentLogic and the render of the scene file
// below in the HUD viewport; it shows the held dog-ear offer's image and reports its tap.
class IDogEarPromoEntity
{
public:
    static constexpr const char* kSceneFile = "scenes/entities/dogearpromo/dogearpromo.xml";
    static constexpr const char* kLayoutFile = "scenes/entities/dogearpromo/dogearpromo_layout.xml";
    // The render object that carries the offer's image.
    static constexpr const char* kImageObject = "dog_ear";
    // Played on the image when an offer shows.
    static constexpr const char* kSpawnAnimation = "Spawn";
    // The entity's depth in its viewport.
    static constexpr float kDepth = 85.0f;

    // The parameters are not used.
    static Engine::Framework::IEntity Create(unsigned long scopeId, Engine::Framework::IEntity parent,
                                             const Engine::Common::GenericParameters& parameters);
};
