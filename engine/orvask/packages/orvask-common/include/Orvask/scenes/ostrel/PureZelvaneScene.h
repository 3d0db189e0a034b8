#pragma once

// A plain scene that carries a logic hosting the account screens. With four parameters (opened-from,
// scene file, layout file, viewport) it also gets a render component from those files on that
// viewport; with fewer, only the logic. An input component delivers touches and the back key.

#include "Common/GenericParameter.h"
#include "Common/String.h"
#include "Framework/ApplicationSystems.h"
#include "Input/ComponentInput.h"
#include "Logic/ComponentLogic.h"
#include "Render/ComponentRender.h"
#include "SceneGraph/Scene.h"
#include "morvane/OstrelViewsFunnelTracking.h"

#include <new>

namespace Orvask::ZelvaneWrapper
{
class PureZelvaneScene : public Engine::Framework::Scene
{
public:
    // The parameter count that asks for a render component.
    static constexpr std::size_t kRenderParameters = 4;

    PureZelvaneScene(unsigned long scopeId, unsigned long sceneId, unsigned int behaviour)
        : Scene(scopeId, sceneId, behaviour)
    {
    }

    // Where the scene was opened from (parameter 0); none without it.
    static Morvane::OstrelViewsFunnelDialogueOpenedFrom ReadOpenedFrom(const Engine::Common::GenericParameters& params);

    template <typename Logic>
    static Engine::Framework::IScene Create(unsigned long scopeId, unsigned long sceneId, unsigned int behaviour,
                                            const Engine::Common::GenericParameters& params)
    {
        auto* scene = new (std::nothrow) PureZelvaneScene(scopeId, sceneId, behaviour);
        if (scene == nullptr)
        {
            return Engine::Framework::IScene();
        }
        Engine::Framework::IScene handle(scene);
        const bool render = params.size() == kRenderParameters;
        if (render)
        {
            scene->AddRender(params);
        }
        scene->Add(Engine::Framework::IComponentLogic::Create<Logic>(scopeId, render, ReadOpenedFrom(params)));
        scene->Add(Engine::Framework::IComponentInput::Create(scopeId));
        return handle;
    }

private:
    void AddRender(const Engine::Common::GenericParameters& params);
    void Add(Engine::Framework::IComponent component);
};
} // namespace Orvask::ZelvaneWrapper
