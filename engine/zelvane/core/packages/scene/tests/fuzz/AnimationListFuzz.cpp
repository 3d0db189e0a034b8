// The animation list "animations.xml" (root "AnimationFiles") over arbitrary bytes (in the fuzz
// folder): the animation files it names are loaded, a file named twice refills its clips in place,
// and every clip is played on a node and applied. It can name two animation files in the fuzz
// folder ("anim/pulse.xml", "anim/events.xml").
#include "testsupport/FuzzLocator.h"

#include "core/CSceneObject.h"
#include "core/CSceneObjectAnimation.h"
#include "core/CSceneObjectAnimationSystem.h"
#include "core/CSceneObjectAnimationSystemLoader.h"
#include "core/Log.h"

#include <cstddef>
#include <cstdint>
#include <string>

namespace
{
void Quiet(Log::ELevel, const char*, const char*, void*) {}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size > 1u << 16)
    {
        return 0;
    }
    static bool setUp = [] {
        Log::SetSink(&Quiet, nullptr);
        const TestSupport::CFuzzFolder& folder = TestSupport::CFuzzFolder::Get();
        folder.Write("anim/pulse.xml", std::string("<Animations><Animation name=\"pulse\" loopCount=\"0\">"
                                                   "<Scale time=\"0\"/><Scale time=\"1\" x=\"2\" y=\"2\"/>"
                                                   "<Color time=\"0.5\" r=\"10\" a=\"128\"/></Animation></Animations>"));
        folder.Write("anim/events.xml",
                     std::string("<Animations><Animation name=\"pulse\"><Translation time=\"0\"/>"
                                 "<Translation time=\"0.2\" x=\"5\"/></Animation>"
                                 "<Animation name=\"die\"><Scale time=\"0\"/><Scale time=\"0.2\"/>"
                                 "<Event time=\"0.05\" name=\"DestroyEntity\"/></Animation></Animations>"));
        return true;
    }();
    (void)setUp;
    TestSupport::CFuzzFolder::Get().Write("animations.xml", data, size);

    CSceneObjectAnimationSystem system(16);
    CSceneObjectAnimationSystemLoader::Load(system, "animations.xml", &TestSupport::FuzzLocator());
    CSceneObject root;
    CSceneObject child(&root);
    const CStringIdHashMap<CSceneObjectAnimationData*>& clips = system.GetAnimationDataMap();
    for (int i = 0; i < clips.GetSize() && i < 64; ++i)
    {
        CSceneObjectAnimation* animation = system.AddAnimationToObject(i % 2 == 0 ? &root : &child, CStringId(),
                                                                       clips.GetKeyAt(i));
        if (animation == nullptr)
        {
            __builtin_trap();
        }
        animation->SetLayer(i);
        animation->Start();
    }
    for (int frame = 0; frame < 3; ++frame)
    {
        system.Update(0.3f);
        system.Apply(&root);
        root.Update(true);
    }
    // Loading the list again refills the same clips.
    const int count = clips.GetSize();
    CSceneObjectAnimationSystemLoader::Load(system, "animations.xml", &TestSupport::FuzzLocator());
    if (clips.GetSize() != count)
    {
        __builtin_trap();
    }
    system.Update(0.3f);
    system.Apply(&root);
    return 0;
}
