/*
 * Reads effect entries from XML into the CSceneObjectEffects component of an object, creating that
 * component on first use. Load always returns true, even when an entry could not be added.
 */
#include "core/CSceneObjectEffectsLoader.h"

#include "core/CSceneObject.h"
#include "core/CSceneObjectEffects.h"
#include "core/CXmlNode.h"

#include <new>

bool CSceneObjectEffectsLoader::Load(CSceneResources&, const Xml::CXmlNode& node, CSceneObject* object)
{
    if (node.CompareName("Effects"))
    {
        for (unsigned int i = 0; i < node.GetNumChildren(); ++i)
        {
            // Child names are not checked; each child is treated as an effect entry.
            LoadEffect(node[i], object);
        }
    }
    else if (node.CompareName("Effect"))
    {
        LoadEffect(node, object);
    }
    return true;
}

void CSceneObjectEffectsLoader::LoadEffect(const Xml::CXmlNode& node, CSceneObject* object)
{
    if (object == nullptr || mEffects == nullptr)
    {
        return;
    }
    const CStringId definition = node.GetAttributeStringId("effectData", CStringId());
    const CStringId name = node.GetAttributeStringId("name", CStringId());
    // Reuses an existing component, so that several entries gather in one list.
    CSceneObjectEffects* effects = object->GetComponent<CSceneObjectEffects>();
    if (effects == nullptr)
    {
        // Attaches itself to the object.
        effects = new (std::nothrow) CSceneObjectEffects(mEffects, object);
        if (effects == nullptr)
        {
            return;
        }
    }
    effects->AddEffect(name, definition);
    if (node.GetAttributeBool("play", false))
    {
        // Must follow AddEffect, because Play finds the effect by its name in that list.
        effects->Play(name);
    }
}
