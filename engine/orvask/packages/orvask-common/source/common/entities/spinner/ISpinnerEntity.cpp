#include "Orvask/entities/spinner/ISpinnerEntity.h"

#include "Orvask/entities/spinner/SpinnerComponentRender.h"

#include <memory>
#include <new>

using Engine::Common::GetParameter;
using Engine::Common::StringId;
using Engine::Framework::IEntity;

namespace Orvask
{
IEntity ISpinnerEntity::Create(unsigned long scopeId, IEntity parent, const Engine::Common::GenericParameters& parameters)
{
    if (parameters.size() < 2)
    {
        return IEntity();
    }
    const auto* scene = GetParameter<const char*>(parameters, 0);
    const auto* layout = GetParameter<const char*>(parameters, 1);
    const auto* viewport = GetParameter<StringId>(parameters, 2);
    IEntity entity = IEntity::Create(scopeId, parent);
    if (!entity.IsAlive())
    {
        return entity;
    }
    const char* sceneFile = scene != nullptr && scene->mValue != nullptr ? scene->mValue : kSceneFile;
    Engine::Framework::IComponentRender render = Engine::Framework::IComponentRender::Create(
        std::unique_ptr<Engine::Framework::ComponentRender>(new (std::nothrow) SpinnerComponentRender(
            scopeId, sceneFile, layout != nullptr ? layout->mValue : nullptr)));
    if (!render.IsAlive())
    {
        return entity;
    }
    if (viewport != nullptr)
    {
        render.SetViewPort(viewport->mValue);
    }
    Engine::Framework::IComponent added = render;
    entity.AddComponent(added);
    return entity;
}
} // namespace Orvask
