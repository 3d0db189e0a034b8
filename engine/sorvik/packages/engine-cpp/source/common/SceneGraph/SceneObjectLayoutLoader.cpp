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
constexpr float kPi = 3.1415927f;

// A "Rotation" element states all three angles: each attribute present gives its angle (degrees
// to radians) and its flag, each absent one 0 and no flag. So the last such element of a rule set
// decides the rotation alone.
void ReadRotation(const Xml::CXmlNode& rotation, CSceneObjectLayoutRules& rules)
{
    using R = CSceneObjectLayoutRules;
    const struct
    {
        const char* name;
        float R::*field;
        unsigned short flag;
    } kAngles[] = {{"x", &R::mRotationX, R::EFlag_RotationX},
                   {"y", &R::mRotationY, R::EFlag_RotationY},
                   {"z", &R::mRotationZ, R::EFlag_RotationZ}};
    for (const auto& angle : kAngles)
    {
        const Xml::CXmlAttribute attribute = rotation.FindAttribute(angle.name);
        rules.*angle.field = attribute.IsValid() ? attribute.GetValueFloat(0.0f) / 180.0f * kPi : 0.0f;
        rules.Set(angle.flag, attribute.IsValid());
    }
}
} // namespace

void SceneObjectLayoutLoader::ParseRules(const Xml::CXmlNode& element, CSceneObjectLayoutRules& rules)
{
    using R = CSceneObjectLayoutRules;
    // Sizes and translations as the graphics engine's layout files give them; a value that is no
    // number gives the attribute's default. Visibility is always stated, alignment never read, and
    // the last "Rotation" sets all three angles.
    CSceneObjectLayoutsLoader::ParseRules(element, rules);
    rules.Set(R::EFlag_Visible, element.GetAttributeBool("visible", true));
    rules.Set(R::EFlag_VisibilityGiven, true);
    rules.Set(R::EFlag_HorizontalAlignment, false);
    rules.Set(R::EFlag_VerticalAlignment, false);
    rules.mHorizontalAlignment = 0.0f;
    rules.mVerticalAlignment = 0.0f;
    for (unsigned int i = element.GetNumChildren(); i > 0; --i)
    {
        const Xml::CXmlNode child = element[i - 1];
        if (child.CompareName("Rotation"))
        {
            ReadRotation(child, rules);
            break;
        }
    }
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
