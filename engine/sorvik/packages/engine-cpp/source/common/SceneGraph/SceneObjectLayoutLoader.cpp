#include "SceneGraph/SceneObjectLayoutLoader.h"

#include "Framework/Application.h"
#include "core/CFileUtil.h"
#include "core/CSceneObjectLayouts.h"
#include "core/CSceneObjectLayoutsLoader.h"
#include "core/CXmlFile.h"
#include "core/CXmlNode.h"

namespace Engine::Common::ZelvaneWrapper
{
namespace
{
constexpr unsigned long kPathSize = 256;
} // namespace

void SceneObjectLayoutLoader::ParseRules(const Xml::CXmlNode& element, CSceneObjectLayoutRules& rules)
{
    using R = CSceneObjectLayoutRules;
    // Sizes, translations and rotations as the graphics engine's layout files give them; a value that
    // is no number gives the attribute's default.
    CSceneObjectLayoutsLoader::ParseRules(element, rules);
    rules.Set(R::EFlag_Visible, element.GetAttributeBool("visible", true));
    rules.Set(R::EFlag_VisibilityGiven, true);
    rules.Set(R::EFlag_HorizontalAlignment, false);
    rules.Set(R::EFlag_VerticalAlignment, false);
    rules.mHorizontalAlignment = 0.0f;
    rules.mVerticalAlignment = 0.0f;
}

bool SceneObjectLayoutLoader::LoadLayouts(CSceneObjectLayouts* layouts, const char* fileName, IFileLocator* locator)
{
    if (layouts == nullptr || fileName == nullptr)
    {
        return false;
    }
    if (locator == nullptr && Engine::Framework::Application::ms_pInstance != nullptr)
    {
        locator = Engine::Framework::Application::ms_pInstance->GetFileLocator();
    }
    char path[kPathSize];
    CFileUtil::LocateOrKeep(locator, fileName, path, kPathSize);
    Xml::CXmlFile file(path);
    const Xml::CXmlNode root(file.GetDocument());
    if (!root.IsValid() || !root.CompareName("Layout"))
    {
        return false;
    }
    const unsigned int count = root.GetNumChildren();
    for (unsigned int i = 0; i < count; ++i)
    {
        const Xml::CXmlNode object = root[i];
        if (!object.CompareName("Object"))
        {
            continue;
        }
        CSceneObjectLayout* layout = layouts->CreateSceneObjectLayout(object.GetAttributeStringId("sceneObject", CStringId()));
        if (layout == nullptr)
        {
            continue;
        }
        const unsigned int states = object.GetNumChildren();
        for (unsigned int j = 0; j < states; ++j)
        {
            const Xml::CXmlNode state = object[j];
            CSceneObjectLayoutRules rules;
            ParseRules(state, rules);
            layout->AddLayoutRules(state.GetNameStringId(), rules);
        }
    }
    return true;
}
} // namespace Engine::Common::ZelvaneWrapper
