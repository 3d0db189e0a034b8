// The component engine's layout loader over arbitrary bytes (in the fuzz folder as a layout file):
// the rule sets it reads are applied to a small scene tree, in landscape and portrait and on a
// tablet, and the tree is updated.
#include "testsupport/FuzzFolder.h"

#include "SceneGraph/SceneObjectLayoutLoader.h"
#include "core/CMultiPathFileLocator.h"
#include "core/CSceneObject.h"
#include "core/CSceneObjectLayouts.h"
#include "core/CStringId.h"
#include "core/CVector2f.h"
#include "core/Log.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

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
    using Engine::Common::ZelvaneWrapper::SceneObjectLayoutLoader;
    static CMultiPathFileLocator* locator = [] {
        Log::SetSink(&Quiet, nullptr);
        auto* made = new CMultiPathFileLocator();
        made->AddPath(TestSupport::CFuzzFolder::Get().Path().c_str());
        return made;
    }();
    TestSupport::CFuzzFolder::Get().Write("layout.xml", data, size);

    CSceneObjectLayouts layouts;
    SceneObjectLayoutLoader::LoadLayouts(&layouts, "layout.xml", locator);

    // Root > Panel > (Button > Label, Title); the names the seeds' layouts use.
    CSceneObject root;
    root.SetName(CStringId("Root"));
    std::vector<std::unique_ptr<CSceneObject>> nodes;
    const auto add = [&nodes](CSceneObject* parent, const char* name) {
        nodes.push_back(std::make_unique<CSceneObject>(parent));
        nodes.back()->SetName(CStringId(name));
        return nodes.back().get();
    };
    CSceneObject* panel = add(&root, "Panel");
    CSceneObject* button = add(panel, "Button");
    add(button, "Label");
    add(panel, "Title");

    const struct
    {
        Math::CVector2f area;
        const char* conditions[2];
    } cases[] = {{Math::CVector2f(1024.0f, 768.0f), {"Landscape", "Landscape_iPad"}},
                 {Math::CVector2f(320.0f, 480.0f), {"Portrait", nullptr}},
                 {Math::CVector2f(0.0f, 0.0f), {"Tablet", "Landscape"}}};
    for (const auto& c : cases)
    {
        CVector<CStringId> conditions;
        for (const char* condition : c.conditions)
        {
            if (condition != nullptr)
            {
                conditions.PushBack(CStringId(condition));
            }
        }
        layouts.ApplyLayouts(&root, c.area, conditions);
        root.Update(true);
    }
    // The children go before the root; each detaches itself from its parent.
    while (!nodes.empty())
    {
        nodes.pop_back();
    }
    return 0;
}
