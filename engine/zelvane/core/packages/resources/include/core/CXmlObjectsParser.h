#pragma once

#include "core/CBlendState.h"
#include "core/CXmlAttribute.h"
#include "core/CXmlNode.h"

class CColorf;
class CShaders;
class CTextureFilters;
class CTextureManager;
class CTransformation;
struct CMaterial;

namespace Math
{
class CVector2f;
class CVector3f;
} // namespace Math

// Reads the XML forms that scene files and other engine files share for vectors, colours,
// transformations, materials and texture settings. Every reader accepts an absent node (one found
// by name that does not exist). Bad values never fail loudly: they leave the target's setting or
// give the form's default, and the result tells whether everything was understood.
class CXmlObjectsParser
{
public:
    // "xy" sets both components, then "x" and "y" override single ones; false, and the vector
    // unchanged, for an absent node.
    static bool ParseVector2f(const Xml::CXmlNode& node, Math::CVector2f& vector);
    // "xyz" sets all three components, then "x", "y" and "z" override single ones; false, and the
    // vector unchanged, for an absent node.
    static bool ParseVector3f(const Xml::CXmlNode& node, Math::CVector3f& vector);
    // Integer "r", "g", "b", "a" (255 when absent), limited to 0..255 and divided by 255; false,
    // and the colour unchanged, for an absent node.
    static bool ParseColor255(const Xml::CXmlNode& node, CColorf& color);
    // Children "Translation", "Scale" (starting from 1, 1, 1) and "Rotation" (Euler degrees about
    // x, y, z); false when some other child was met (it is skipped).
    static bool ParseTransformation(const Xml::CXmlNode& node, CTransformation& transformation);
    // Name, textures, colour, culling, blending, depth, shader program and light response; false
    // only when the named program is not among the shaders (everything else is still read).
    static bool ParseMaterial(const Xml::CXmlNode& node, CMaterial& material, CTextureManager* textures,
                              CShaders* shaders);
    // Appends a texture slot for each "Texture" child with a "filename", also inside "Textures"
    // children. A premultiplied first texture switches the material to One / OneMinusSrcAlpha.
    static bool ParseTextures(const Xml::CXmlNode& node, CMaterial& material, CTextureManager* textures);
    // "wrap", "minFilter" and "magFilter" into the filters; an unknown value leaves its setting
    // and gives false (an unknown "magFilter" stops reading).
    static bool ParseTextureProperties(const Xml::CXmlNode& node, CTextureFilters& filters);

private:
    // depth counts the enclosing "Textures" lists; premultiplied is set when a first texture chose
    // premultiplied blending.
    static bool ParseTextures(const Xml::CXmlNode& node, CMaterial& material, CTextureManager* textures,
                              int depth, bool& premultiplied);
};

// The factor the attribute's text names exactly ("Zero" ... "OneMinusDstColor"); the default for an
// absent attribute or any other text.
CBlendState::EBlendingFactor ParseBlendFactor(Xml::CXmlAttribute attribute,
                                              CBlendState::EBlendingFactor defaultFactor);
