/*
 * Looks up translated strings by key and either returns them or prints them on scene objects.
 * Parameter values arrive as a plain list and become named parameters on the stack of the calling
 * method, where they live until the lookup or print is done. The SetText overload for render
 * objects passes the node on to the other one and then asks for a new layout.
 */
#include "Framework/Implementation/ZelvaneWrapper/ZVWLocalizationSystem.h"

#include "Common/Singleton.h"
#include "Framework/Implementation/ZelvaneWrapper/ZVWRenderObject.h"
#include "core/CLocalizationParameter.h"
#include "core/CLocalizationSystem.h"
#include "core/CSceneObject.h"
#include "core/CSceneObjectTextUtil.h"

namespace Engine::Framework::ZelvaneWrapper
{
namespace
{
const char* const kParameterNames[ZVWLocalizationSystem::kMaxParameters] = {"0", "1", "2", "3",
                                                                              "4", "5", "6", "7"};

// The values as parameters named "0".."7"; false with more than eight.
bool BuildParameters(const Engine::Common::LocalizationParameters& values,
                     CLocalizationParameter (&storage)[ZVWLocalizationSystem::kMaxParameters],
                     CVector<const CLocalizationParameter*>& out)
{
    // The check comes first, so a list that is too long leaves both storage and out untouched.
    if (values.size() > static_cast<std::size_t>(ZVWLocalizationSystem::kMaxParameters))
    {
        return false;
    }
    for (std::size_t i = 0; i < values.size(); ++i)
    {
        // out keeps pointers into storage, so storage must outlive each use of out. A null text
        // becomes an empty string.
        storage[i] = CLocalizationParameter(CStringId(kParameterNames[i]), values[i].GetText() != nullptr ? values[i].GetText() : "");
        out.PushBack(&storage[i]);
    }
    return true;
}
} // namespace

ZVWLocalizationSystem* ZVWLocalizationSystem::Get()
{
    // The cast gives null when the registered system is another implementation.
    return dynamic_cast<ZVWLocalizationSystem*>(Engine::Common::Singleton<IFrameLocalizationSystem*>::Get());
}

CString ZVWLocalizationSystem::GetText(const Engine::Common::StringId& key,
                                       const Engine::Common::LocalizationParameters& parameters) const
{
    CLocalizationParameter storage[kMaxParameters];
    CVector<const CLocalizationParameter*> list;
    if (mSystem == nullptr || !BuildParameters(parameters, storage, list))
    {
        return CString("");
    }
    CVector<char> buffer;
    buffer.Resize(static_cast<int>(kTextBufferSize));
    // The empty start and the null forced at the end keep the result a valid string, whether
    // GetString writes nothing or fills the buffer.
    buffer[0] = 0;
    mSystem->GetString(buffer, key, list);
    buffer[buffer.GetSize() - 1] = 0;
    return CString(buffer.GetData());
}

void ZVWLocalizationSystem::SetText(CSceneObject* object, const Engine::Common::StringId& key,
                                    const Engine::Common::LocalizationParameters& parameters) const
{
    if (object == nullptr)
    {
        return;
    }
    CLocalizationParameter storage[kMaxParameters];
    CVector<const CLocalizationParameter*> list;
    if (mSystem != nullptr && BuildParameters(parameters, storage, list))
    {
        CSceneObjectTextUtil::Print(mSystem, object, key, list);
    }
    // The update also runs when nothing was printed, for lack of a system or because of too many
    // parameters.
    object->Update(true);
}

void ZVWLocalizationSystem::SetText(const Engine::Common::WeakPtr<IRenderObject>& object,
                                    const Engine::Common::StringId& key,
                                    const Engine::Common::LocalizationParameters& parameters) const
{
    const Engine::Common::SharedPtr<IRenderObject> locked = object.lock();
    // An expired pointer and a render object of another type both end up null here. The lock keeps
    // the object alive until the layout call returns.
    ZVWRenderObject* renderObject = dynamic_cast<ZVWRenderObject*>(locked.get());
    if (renderObject == nullptr)
    {
        return;
    }
    SetText(renderObject->GetSceneObject(), key, parameters);
    renderObject->RequestReLayout();
}
} // namespace Engine::Framework::ZelvaneWrapper
