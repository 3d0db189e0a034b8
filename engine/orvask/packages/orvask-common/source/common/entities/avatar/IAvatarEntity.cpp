#include "Orvask/entities/avatar/IAvatarEntity.h"

#include "Orvask/entities/avatar/AvatarComponentLogic.h"
#include "Render/ComponentRender.h"

using Engine::Common::GetParameter;
using Engine::Common::StringId;
using Engine::Framework::IEntity;

namespace Orvask
{
IEntity IAvatarEntity::Create(unsigned long scopeId, IEntity parent, const Engine::Common::GenericParameters& parameters)
{
    const auto* viewport = GetParameter<StringId>(parameters, 0);
    const auto* user = GetParameter<int>(parameters, 1);
    const auto* frame = GetParameter<bool>(parameters, 2);
    const StringId layer = viewport != nullptr ? viewport->mValue : StringId("DEFAULT_LAYER");
    IEntity entity = IEntity::Create(scopeId, parent);
    if (!entity.IsAlive())
    {
        return entity;
    }
    Engine::Framework::IComponent render =
        Engine::Framework::IComponentRender::CreateFromXmlFile(scopeId, kSceneFile, layer, nullptr);
    if (render.IsAlive())
    {
        entity.AddComponent(render);
    }
    Engine::Framework::IComponent logic = Engine::Framework::IComponentLogic::Create<AvatarComponentLogic>(
        scopeId, user != nullptr ? user->mValue : -1, layer, frame != nullptr && frame->mValue);
    if (logic.IsAlive())
    {
        entity.AddComponent(logic);
    }
    return entity;
}
} // namespace Orvask
