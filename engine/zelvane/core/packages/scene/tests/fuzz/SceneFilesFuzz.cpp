// Feeds arbitrary bytes, from a buffer of exactly their size, to the scene-file loader (through
// parameter substitution), the animation-file loader and the layout loader, then plays every clip
// on the loaded tree, applies it and lays the tree out, so that whatever a damaged file holds goes
// through the code that uses it.
#include "core/CModelCache.h"
#include "core/CSceneLoader.h"
#include "core/CSceneObject.h"
#include "core/CSceneObjectAnimation.h"
#include "core/CSceneObjectAnimationSystem.h"
#include "core/CSceneObjectAnimationSystemLoader.h"
#include "core/CSceneObjectAnimations.h"
#include "core/CSceneObjectAnimationsLoader.h"
#include "core/CSceneObjectLayouts.h"
#include "core/CSceneObjectLayoutsLoader.h"
#include "core/CSceneResources.h"
#include "core/CTextProcessor.h"

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>

namespace
{
STextProcessorCommand::SSearchReplace Entry(const char* name, const char* value)
{
    return STextProcessorCommand::SSearchReplace{CStringId(name), value,
                                                 static_cast<unsigned int>(std::strlen(value))};
}

void Walk(CSceneObject* node, CSceneObjectAnimationSystem& system, int& count)
{
    // Every node plays every clip, on a layer of its own, so that colours and frames are applied.
    for (int i = 0; i < system.GetAnimationDataMap().GetSize() && count < 256; ++i, ++count)
    {
        CSceneObjectAnimation* animation =
            system.AddAnimationToObject(node, CStringId(), system.GetAnimationDataMap().GetKeyAt(i));
        animation->SetLayer(i);
        animation->Start();
    }
    for (CSceneObject* child : node->GetChildren())
    {
        Walk(child, system, count);
    }
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size > (1u << 20))
    {
        return 0;
    }
    const std::unique_ptr<unsigned char[]> copy(new unsigned char[size == 0 ? 1 : size]);
    if (size != 0)
    {
        std::memcpy(copy.get(), data, size);
    }
    const SMemoryChunk chunk(copy.get(), static_cast<unsigned int>(size));

    CSceneObjectAnimationSystem animations(16);
    CSceneObjectAnimationSystemLoader::LoadAnimationFile(animations, chunk, "fuzz.xml");

    CModelCache models;
    CSceneObjectAnimationsLoader animationsLoader(&animations);
    CSceneLoader loader(nullptr, &animations, nullptr, nullptr, nullptr, &models, nullptr, false);
    loader.AddSceneObjectLoader(CStringId("Animation"), &animationsLoader);
    loader.AddSceneObjectLoader(CStringId("Animations"), &animationsLoader);
    STextProcessorCommand command;
    command.mSearchReplace.PushBack(Entry("a", "1"));
    command.mSearchReplace.PushBack(Entry("name", "%%a%%"));
    CSceneResources resources;
    CSceneObject root;
    loader.Load(resources, chunk, "fuzz.xml", &root, command);

    int count = 0;
    Walk(&root, animations, count);
    for (int frame = 0; frame < 3; ++frame)
    {
        animations.Update(0.25f);
        animations.Apply(&root);
        root.Update(false);
    }

    CSceneObjectLayouts layouts;
    CSceneObjectLayoutsLoader::LoadLayouts(layouts, chunk, nullptr);
    CVector<CStringId> conditions;
    conditions.PushBack(CStringId("Landscape"));
    conditions.PushBack(CStringId("Portrait"));
    layouts.ApplyLayouts(&root, Math::CVector2f(1024.0f, 768.0f), conditions);
    layouts.ApplyLayouts(&root, Math::CVector2f(768.0f, 1024.0f), conditions);
    root.Update(true);
    // The nodes are destroyed by the resources; the root goes last.
    return 0;
}
