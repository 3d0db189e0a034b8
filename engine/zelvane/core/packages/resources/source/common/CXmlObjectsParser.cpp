/*
 * Turns XML nodes into engine values: vectors, colours, transformations, texture filters, blend
 * factors and whole materials. The small parsers write into an object the caller has already
 * filled, so what the XML leaves out often keeps its earlier value. ParseMaterial combines them,
 * and its order matters: textures are read before the blend state, because a premultiplied first
 * texture changes the default source factor. Unknown names are reported through the return value
 * in some parsers and passed over in others, but parsing mostly carries on after them.
 */
#include "core/CXmlObjectsParser.h"

#include "core/CColorf.h"
#include "core/CMaterial.h"
#include "core/CQuaternion.h"
#include "core/CShaders.h"
#include "core/CTextureFilters.h"
#include "core/CTextureManager.h"
#include "core/CTextureResource.h"
#include "core/CTransformation.h"
#include "core/CVector2f.h"
#include "core/CVector3f.h"
#include "core/Math.h"
#include "core/ZvStdLib.h"

namespace
{
// Longest texture file name a "Texture" element may give; longer names are cut to this length.
constexpr unsigned int MAX_FILENAME_LENGTH = 1023;

// Multiplies the angles given in degrees: 90 becomes about 1.5708.
constexpr float DEGREES_TO_RADIANS = Math::Pi / 180.0f;

// The upper limit fixed-function OpenGL accepts for the specular exponent.
constexpr float MAX_SHININESS = 128.0f;

// "Textures" lists nested deeper than this are ignored, so a hostile file cannot exhaust the stack
// (a material holds only a few textures anyway).
constexpr int MAX_TEXTURES_NESTING = 16;

// Index of the first of the names that the attribute's value equals exactly; -1 when none does
// or the attribute is absent.
template <int N> int FindValue(const Xml::CXmlAttribute& attribute, const char* const (&names)[N])
{
    if (!attribute.IsValid())
    {
        return -1;
    }
    for (int i = 0; i < N; ++i)
    {
        if (attribute.CompareValue(names[i]))
        {
            return i;
        }
    }
    return -1;
}

// One 0..255 channel as a 0..1 float; 255 gives exactly 1.
float ReadChannel255(const Xml::CXmlNode& node, const char* name)
{
    int value = node.GetAttributeInt(name, 255);
    // Clamped before scaling: 300 becomes 255 and gives 1, -20 becomes 0. A missing channel was
    // already read as 255, so a colour without "a" is opaque.
    value = value < 0 ? 0 : (value > 255 ? 255 : value);
    return static_cast<float>(value) / 255.0f;
}
} // namespace

bool CXmlObjectsParser::ParseVector2f(const Xml::CXmlNode& node, Math::CVector2f& vector)
{
    if (!node.IsValid())
    {
        return false;
    }
    // A shared value that is not a number keeps each component as it is.
    vector.x = node.GetAttributeFloat("xy", vector.x);
    vector.y = node.GetAttributeFloat("xy", vector.y);
    // The single attributes are read after the shared one so that they win: xy="2" y="5" gives (2,
    // 5).
    vector.x = node.GetAttributeFloat("x", vector.x);
    vector.y = node.GetAttributeFloat("y", vector.y);
    return true;
}

bool CXmlObjectsParser::ParseVector3f(const Xml::CXmlNode& node, Math::CVector3f& vector)
{
    if (!node.IsValid())
    {
        return false;
    }
    // A shared value that is not a number keeps each component as it is.
    vector.x = node.GetAttributeFloat("xyz", vector.x);
    vector.y = node.GetAttributeFloat("xyz", vector.y);
    vector.z = node.GetAttributeFloat("xyz", vector.z);
    // Each axis falls back to what the shared value left there: xyz="1" z="3" gives (1, 1, 3).
    vector.x = node.GetAttributeFloat("x", vector.x);
    vector.y = node.GetAttributeFloat("y", vector.y);
    vector.z = node.GetAttributeFloat("z", vector.z);
    return true;
}

bool CXmlObjectsParser::ParseColor255(const Xml::CXmlNode& node, CColorf& color)
{
    if (!node.IsValid())
    {
        return false;
    }
    // All four channels are replaced, absent ones by 1, so nothing of the old colour survives.
    // Only an invalid node leaves the colour alone, which lets callers pass the result of a failed
    // Find and keep their default.
    color = CColorf(ReadChannel255(node, "r"), ReadChannel255(node, "g"), ReadChannel255(node, "b"),
                    ReadChannel255(node, "a"));
    return true;
}

bool CXmlObjectsParser::ParseTransformation(const Xml::CXmlNode& node, CTransformation& transformation)
{
    bool allKnown = true;
    const unsigned int count = node.GetNumChildren();
    for (unsigned int i = 0; i < count; ++i)
    {
        const Xml::CXmlNode child = node[i];
        if (child.CompareName("Translation"))
        {
            // Starts from the current translation, so an axis the element omits stays where it
            // was. Scale and rotation below start from fixed values instead.
            Math::CVector3f translation = transformation.GetTranslation();
            ParseVector3f(child, translation);
            transformation.SetTranslation(translation);
        }
        else if (child.CompareName("Scale"))
        {
            // Omitted axes scale by 1, whatever the transformation held before: x="2" alone gives
            // (2, 1, 1).
            Math::CVector3f scale(1.0f, 1.0f, 1.0f);
            ParseVector3f(child, scale);
            transformation.SetScale(scale);
        }
        else if (child.CompareName("Rotation"))
        {
            const float x = child.GetAttributeFloat("x", 0.0f) * DEGREES_TO_RADIANS;
            const float y = child.GetAttributeFloat("y", 0.0f) * DEGREES_TO_RADIANS;
            const float z = child.GetAttributeFloat("z", 0.0f) * DEGREES_TO_RADIANS;
            transformation.SetRotation(Math::CQuaternion::FromEulerAnglesXYZ(x, y, z));
        }
        else
        {
            // An unknown child only lowers the result; its siblings are still applied.
            allKnown = false;
        }
    }
    return allKnown;
}

bool CXmlObjectsParser::ParseTextureProperties(const Xml::CXmlNode& node, CTextureFilters& filters)
{
    bool result = true;

    // WRAPS and WRAP_MODES are paired by index, so an entry added to one needs its counterpart at
    // the same place in the other.
    static const char* const WRAPS[] = {"clamp", "repeat", "mirroredRepeat"};
    static const CTextureFilters::EWrap WRAP_MODES[] = {
        CTextureFilters::WrapClampToEdge, CTextureFilters::WrapRepeat, CTextureFilters::WrapMirroredRepeat};
    const Xml::CXmlAttribute wrap = node.FindAttribute("wrap");
    if (wrap.IsValid())
    {
        const int index = FindValue(wrap, WRAPS);
        if (index >= 0)
        {
            // One attribute sets both directions; the format read here has no separate value for S
            // and T.
            filters.SetWrapS(WRAP_MODES[index]);
            filters.SetWrapT(WRAP_MODES[index]);
        }
        else
        {
            // An unknown value leaves the wrap modes as they were and the filters are still read,
            // so a false result can come with some properties applied.
            result = false;
        }
    }

    // In the order of the filter enumeration.
    static const char* const MIN_FILTERS[] = {
        "nearest",           "linear", "nearestMipmapNearest", "linearMipmapNearest", "nearestMipmapLinear",
        "linearMipmapLinear"};
    const Xml::CXmlAttribute minFilter = node.FindAttribute("minFilter");
    if (minFilter.IsValid())
    {
        const int index = FindValue(minFilter, MIN_FILTERS);
        if (index >= 0)
        {
            // The position in the list is cast straight to the enumeration, "linearMipmapLinear"
            // being 5; reordering either one would silently select other filters.
            filters.SetMinFilter(static_cast<CTextureFilters::EMinFilter>(index));
        }
        else
        {
            result = false;
        }
    }

    static const char* const MAG_FILTERS[] = {"nearest", "linear"};
    const Xml::CXmlAttribute magFilter = node.FindAttribute("magFilter");
    if (magFilter.IsValid())
    {
        const int index = FindValue(magFilter, MAG_FILTERS);
        if (index < 0)
        {
            // Nothing is left to read after the magnification filter, so returning here loses no
            // other property.
            return false;
        }
        filters.SetMagFilter(static_cast<CTextureFilters::EMagFilter>(index));
    }
    return result;
}

bool CXmlObjectsParser::ParseTextures(const Xml::CXmlNode& node, CMaterial& material,
                                      CTextureManager* textures)
{
    // This overload's caller gets no word of premultiplied alpha; the flag only matters to
    // ParseMaterial, which calls the recursive overload itself.
    bool premultiplied = false;
    return ParseTextures(node, material, textures, 0, premultiplied);
}

bool CXmlObjectsParser::ParseTextures(const Xml::CXmlNode& node, CMaterial& material,
                                      CTextureManager* textures, int depth, bool& premultiplied)
{
    // Kept per list, so the first "Texture" of a nested list counts as first too, while the
    // premultiplied flag is shared by all levels through the reference.
    bool first = true;
    const unsigned int count = node.GetNumChildren();
    for (unsigned int i = 0; i < count; ++i)
    {
        const Xml::CXmlNode child = node[i];
        if (child.CompareName("Textures"))
        {
            if (depth < MAX_TEXTURES_NESTING)
            {
                // Nested textures go into the same material in document order, taking slots from
                // the same fixed number.
                ParseTextures(child, material, textures, depth + 1, premultiplied);
            }
            continue;
        }
        if (!child.CompareName("Texture"))
        {
            continue;
        }
        // The role of first is used up before any check: if the first "Texture" has no file name
        // or fails to load, the second does not inherit its effect on the blend state.
        const bool isFirst = first;
        first = false;

        // Fresh filters for each texture, so settings do not carry over from the one before. An
        // unknown value is tolerated and leaves the default in place.
        CTextureFilters filters;
        ParseTextureProperties(child, filters);

        char filename[MAX_FILENAME_LENGTH + 1];
        // A material has room for a fixed number of texture units; further slots would never be
        // bound, so they are not loaded.
        if (!child.CopyAttribute("filename", filename, sizeof(filename)) || textures == nullptr ||
            material.mTextures.GetSize() >= CMaterial::MAX_TEXTURES)
        {
            continue;
        }

        CMaterialTexture slot;
        slot.mTexture = textures->LoadTexture(filename);
        if (slot.mTexture.IsNull())
        {
            continue;
        }
        slot.mTextureId = CStringId(filename);
        slot.mFilters = filters;
        const CTextureResource* resource = slot.mTexture->GetResource();
        // A negative result means the slot was not stored, so the blend state must not be changed
        // on its behalf.
        if (material.mTextures.PushBack(slot) < 0)
        {
            continue;
        }
        if (isFirst && resource != nullptr && resource->IsPremultipliedAlpha())
        {
            // Premultiplied colours already contain their alpha, so multiplying by source alpha
            // again would darken translucent edges. Only the factors change here; whether blending
            // is enabled is left alone.
            material.mBlendState.SetFactors(CBlendState::One, CBlendState::OneMinusSrcAlpha);
            premultiplied = true;
        }
    }
    // Textures that could not be loaded are left out without making the parse fail.
    return true;
}

bool CXmlObjectsParser::ParseMaterial(const Xml::CXmlNode& node, CMaterial& material,
                                      CTextureManager* textures, CShaders* shaders)
{
    bool result = true;

    const Xml::CXmlAttribute name = node.FindAttribute("name");
    if (name.IsValid())
    {
        material.mName = name.GetValueStringId(CStringId());
    }

    bool premultiplied = false;
    // Must come before the "Blend" element is handled, which needs to know whether a premultiplied
    // texture set the factors.
    ParseTextures(node, material, textures, 0, premultiplied);

    ParseColor255(node.Find("Color"), material.mColor);

    const Xml::CXmlNode cull = node.Find("Cull");
    if (cull.IsValid())
    {
        // An element that is present without "enabled" switches culling off; without the element
        // the material keeps its setting. "Blend", "Depth" and "Light" treat their own flags the
        // same way.
        material.SetCullEnabled(cull.GetAttributeBool("enabled", false));
        static const char* const FACES[] = {"front", "back", "frontAndBack"};
        const int face = FindValue(cull.FindAttribute("face"), FACES);
        // A missing or unknown face keeps the current one. The list order has to match the cull
        // face enumeration, as the index is cast to it.
        if (face >= 0)
        {
            material.SetCullFace(static_cast<CMaterial::ECullFace>(face));
        }
    }

    const Xml::CXmlNode blend = node.Find("Blend");
    if (blend.IsValid())
    {
        material.mBlendState.SetEnabled(blend.GetAttributeBool("enabled", false));
        // A premultiplied first texture already chose One as the source factor; a "Blend" element
        // that names no source factor keeps that choice instead of undoing it.
        const CBlendState::EBlendingFactor defaultSource =
            premultiplied ? CBlendState::One : CBlendState::SrcAlpha;
        // Both factors are written whenever the element exists, so with no factors named a
        // premultiplied material gets One and OneMinusSrcAlpha, and others SrcAlpha and
        // OneMinusSrcAlpha.
        material.mBlendState.SetFactors(
            ParseBlendFactor(blend.FindAttribute("blendFuncSourceFactor"), defaultSource),
            ParseBlendFactor(blend.FindAttribute("blendFuncDestinationFactor"),
                             CBlendState::OneMinusSrcAlpha));
    }

    const Xml::CXmlNode depth = node.Find("Depth");
    if (depth.IsValid())
    {
        material.SetDepthTestEnabled(depth.GetAttributeBool("enabled", false));
        // An element giving only enabled="true" turns depth writes off, since a missing
        // "writeMask" reads as false.
        material.SetDepthWriteEnabled(depth.GetAttributeBool("writeMask", false));
    }

    const Xml::CXmlNode shader = node.Find("Shader");
    if (shader.IsValid())
    {
        const CStringId program = shader.GetAttributeStringId("program", CStringId());
        // No shader collection counts as a program not found.
        CDefaultShaderProgram* found = shaders != nullptr ? shaders->GetShaderProgram(program) : nullptr;
        if (found != nullptr)
        {
            material.mShaderProgram = found;
        }
        else
        {
            // The only case that makes the whole material report failure. The previous program
            // stays set and the light is still parsed, so the material is filled in either way.
            result = false;
        }
    }

    const Xml::CXmlNode light = node.Find("Light");
    if (light.IsValid())
    {
        CLightState& state = material.mLightState;
        state.mLightingEnabled = light.GetAttributeBool("enabled", false);
        // Limited to 0..128 below: 200 becomes 128 and -5 becomes 0.
        const float shininess = light.GetAttributeFloat("shininess", 0.0f);
        // Written so that a NaN ends up at 0 as well.
        state.mShininess = shininess > MAX_SHININESS ? MAX_SHININESS : (shininess >= 0.0f ? shininess : 0.0f);
        // A light colour whose element is absent keeps its current value, as Find then gives an
        // invalid node.
        ParseColor255(light.Find("Ambient"), state.mAmbient);
        ParseColor255(light.Find("Diffuse"), state.mDiffuse);
        ParseColor255(light.Find("Specular"), state.mSpecular);
        ParseColor255(light.Find("Emissive"), state.mEmissive);
    }

    return result;
}

CBlendState::EBlendingFactor ParseBlendFactor(Xml::CXmlAttribute attribute,
                                              CBlendState::EBlendingFactor defaultFactor)
{
    // In the order of the factor enumeration.
    static const char* const FACTORS[] = {"Zero",     "One",
                                          "SrcColor", "OneMinusSrcColor",
                                          "SrcAlpha", "OneMinusSrcAlpha",
                                          "DstAlpha", "OneMinusDstAlpha",
                                          "DstColor", "OneMinusDstColor"};
    // Catches a factor added to the enumeration but not here, or the reverse; it checks the count
    // only, so the order still has to be kept by hand.
    static_assert(sizeof(FACTORS) / sizeof(FACTORS[0]) == CBlendState::FACTOR_COUNT);
    const int index = FindValue(attribute, FACTORS);
    // An absent attribute and an unknown name both end as -1, so either one yields the caller's
    // default.
    return index >= 0 ? static_cast<CBlendState::EBlendingFactor>(index) : defaultFactor;
}
