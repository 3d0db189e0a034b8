/*
 * Loads the scene file named in an element's filename attribute under the given parent, and
 * returns false without a loader or a name.
 */
#include "SceneGraph/SceneObjectReferenceLoader.h"

#include "core/CSceneLoader.h"
#include "core/CXmlNode.h"

bool CSceneObjectReferenceLoader::Load(CSceneResources& resources, const Xml::CXmlNode& element, CSceneObject* parent)
{
    char fileName[CSceneLoader::kMaxPath];
    if (mLoader == nullptr || !element.CopyAttribute("filename", fileName, sizeof(fileName)) || fileName[0] == 0)
    {
        return false;
    }
    mLoader->Load(resources, fileName, parent);
    return true;
}
