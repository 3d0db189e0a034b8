#pragma once

#include "Common/GenericParameter.h"
#include "Framework/IEntity.h"

// The layered background behind the board (entity type "BackgroundLayer"): a
// BackgroundLayerComponentLogic that builds the bands of a page from the layer scene and a
// BackgroundLayerComponentRender that shows the two prerendered pages in "BackgroundViewportLayer".
class IBackgroundLayerEntity
{
public:
    static constexpr const char* kLayerScene = "scenes/entities/background_layer/background_layer.xml";
    static constexpr const char* kScene = "scenes/entities/background/background.xml";

    // The parameters are not read.
    static Engine::Framework::IEntity Create(unsigned long scopeId, Engine::Framework::IEntity parent,
                                             const Engine::Common::GenericParameters& parameters);
};
