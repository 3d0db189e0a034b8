/*
 * Builds a printed text component from an XML element. Load layers the properties, first the
 * defaults, then a named style, then the element's own settings, and collects key, raw text and
 * parameters from the node. It hands any new material and mesh to the scene resources before the
 * object uses them. Printing comes last, once component, material, mesh and properties are all in
 * place.
 */
#include "core/CTextMeshLoader.h"

#include "core/CFonts.h"
#include "core/CLocalizationParameters.h"
#include "core/CMaterial.h"
#include "core/CMesh.h"
#include "core/CSceneObject.h"
#include "core/CSceneObjectText.h"
#include "core/CSceneObjectTextUtil.h"
#include "core/CSceneResources.h"
#include "core/CTextStyles.h"
#include "core/CTextStylesLoader.h"
#include "core/CXmlNode.h"
#include "core/SFontTextProperties.h"

#include <new>

namespace
{
// One more than the longest key, for the terminating zero.
constexpr unsigned int kMaxKey = CSceneObjectText::MAX_KEY_LENGTH + 1;
}

CTextMeshLoader::CTextMeshLoader(CFonts* fonts, const CStringId& defaultFontId, CLocalizationSystem* localization,
                                 CTextStyles* styles)
    : mFonts(fonts), mDefaultFontId(defaultFontId), mLocalization(localization), mStyles(styles)
{
}

bool CTextMeshLoader::Load(CSceneResources& resources, const Xml::CXmlNode& node, CSceneObject* object)
{
    if (object == nullptr)
    {
        return true;
    }
    SFontTextProperties properties = SFontTextProperties::TextElementDefaults();
    // An unknown style name leaves the defaults in place.
    if (mStyles != nullptr && node.FindAttribute("style").IsValid())
    {
        if (const SFontTextProperties* style = mStyles->GetTextStyle(node.GetAttributeStringId("style", CStringId())))
        {
            properties = *style;
        }
    }

    // An existing component is reused; a new one starts with defaults that SetProperties replaces
    // below.
    CSceneObjectText* text = object->GetComponent<CSceneObjectText>();
    if (text == nullptr)
    {
        text = new (std::nothrow) CSceneObjectText(mFonts, object, SFontTextProperties::TextElementDefaults());
        if (text == nullptr)
        {
            return true;
        }
        object->SetComponent(text);
    }

    char key[kMaxKey];
    // Without a key that can be copied, null replaces any key set earlier.
    text->SetKey(node.CopyAttribute("key", key, kMaxKey) ? key : nullptr);

    // The parameter values live here while the text is printed.
    CString values[MAX_PARAMETERS];
    // names[i] belongs to values[i], and count tells how many pairs are filled.
    CStringId names[MAX_PARAMETERS];
    int count = 0;
    for (unsigned int i = 0; i < node.GetNumChildren(); ++i)
    {
        const Xml::CXmlNode child = node[i];
        // With several TextString children the last one wins; parameters beyond MAX_PARAMETERS are
        // ignored.
        if (child.CompareName("TextString"))
        {
            CString raw;
            child.GetValue(raw, "");
            text->SetRawText(raw.GetText());
        }
        else if (child.CompareName("Parameter") && count < MAX_PARAMETERS)
        {
            names[count] = child.GetAttributeStringId("name", CStringId());
            child.GetValue(values[count], "");
            ++count;
        }
    }

    if (object->GetMaterial(0) == nullptr)
    {
        if (CMaterial* material = new (std::nothrow) CMaterial())
        {
            resources.AddMaterial(material);
            CMaterialUtil::SetBlend(material, true, false);
            object->AddMaterial(material);
        }
    }
    // Unlike the material, the mesh is made anew even if the object already has one.
    if (CMesh* mesh = new (std::nothrow) CMesh(SP<CMeshData>()))
    {
        resources.AddMesh(mesh);
        object->SetMesh(mesh);
    }

    // Parsed after the style was copied, so the element's own attributes override it.
    CTextStylesLoader::ParseStyleNode(node, properties);
    properties.mUseVertexColors = true;
    if (mFonts == nullptr || mFonts->GetFont(properties.mFontId) == nullptr)
    {
        properties.mFontId = mDefaultFontId;
    }
    text->SetProperties(properties);

    // The list is given pointers into this array, so the array has to stay in scope until Print
    // returns.
    CLocalizationParameter parameters[MAX_PARAMETERS];
    CLocalizationParameters list;
    for (int i = 0; i < count; ++i)
    {
        parameters[i] = CLocalizationParameter(names[i], values[i].GetText());
        list.PushBack(&parameters[i]);
    }
    CSceneObjectTextUtil::Print(mLocalization, object, list);
    return true;
}
