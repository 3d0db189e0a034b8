#pragma once

#include "core/CStringId.h"
#include "core/ISceneObjectLoader.h"

class CFonts;
class CLocalizationSystem;
class CTextStyles;

// The scene-file "Text" element: gives the node a text component, an empty mesh and a blended
// material, fills the text properties from the named style and the element's own attributes, and
// prints the text once (its localised "key" with the "Parameter" children, else its "TextString").
class CTextMeshLoader : public ISceneObjectLoader
{
public:
    static constexpr int MAX_PARAMETERS = 8;

    // None is owned; the styles may be null.
    CTextMeshLoader(CFonts* fonts, const CStringId& defaultFontId, CLocalizationSystem* localization,
                    CTextStyles* styles);

    // Always true. Parameters past the eighth are left out.
    bool Load(CSceneResources& resources, const Xml::CXmlNode& node, CSceneObject* object) override;

private:
    CFonts* mFonts;
    CStringId mDefaultFontId;
    CLocalizationSystem* mLocalization;
    CTextStyles* mStyles;
};
