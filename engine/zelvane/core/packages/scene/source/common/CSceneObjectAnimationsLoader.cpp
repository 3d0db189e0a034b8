/*
 * Attaches animations to a scene object from XML, either a single element or the children of an
 * Animations element. The system set on the loader creates each animation, and the element's
 * attributes are then parsed onto it.
 */
#include "core/CSceneObjectAnimationsLoader.h"

#include "core/CSceneObjectAnimation.h"
#include "core/CSceneObjectAnimationSystem.h"
#include "core/CXmlNode.h"
#include "core/SceneObjectAnimationParser.h"

bool CSceneObjectAnimationsLoader::Load(CSceneResources&, const Xml::CXmlNode& element, CSceneObject* node)
{
    if (mSystem == nullptr || node == nullptr)
    {
        return false;
    }
    if (!element.CompareName("Animations"))
    {
        return LoadAnimation(element, node);
    }
    bool all = true;
    const unsigned int count = element.GetNumChildren();
    for (unsigned int i = 0; i < count; ++i)
    {
        // The call comes first so that each child is loaded even after one has failed.
        all = LoadAnimation(element[i], node) && all;
    }
    return all;
}

bool CSceneObjectAnimationsLoader::LoadAnimation(const Xml::CXmlNode& element, CSceneObject* node)
{
    const CStringId clip = element.GetAttributeStringId("animationData", CStringId());
    const CStringId name = element.GetAttributeStringId("name", CStringId());
    CSceneObjectAnimation* animation = mSystem->AddAnimationToObject(node, name, clip);
    if (animation == nullptr)
    {
        return false;
    }
    SceneObjectAnimationParser::ParseAndValidateAnimationParameters(element, *animation);
    // An animation whose clip is not known stays on the node with its parameters set; only the
    // result reports the missing clip.
    return animation->GetAnimationData() != nullptr;
}
