/*
 * Turns a layout XML file into rules for scene objects in two stages. ReadLayouts parses the file
 * into an SFile, a list of scene object ids with the rule sets of each, and AddLayouts copies that
 * list into a CSceneObjectLayouts. LoadLayouts runs both and touches the target only once parsing
 * has succeeded. The Read helpers each handle one child element of a rule set, writing values and
 * the flags that mark them as given.
 */
#include "SceneGraph/SceneObjectLayoutLoader.h"

#include "Framework/Application.h"
#include "core/CLocatedXmlFile.h"
#include "core/CSceneObjectLayouts.h"
#include "core/CXmlAttribute.h"
#include "core/CXmlNode.h"
#include "core/StringUtil.h"

namespace Engine::Common::ZelvaneWrapper
{
namespace
{
constexpr unsigned long kPathSize = 256;
constexpr float kPi = 3.1415927f;

// An absent attribute gives the default; a number gives its value; any other text (the empty one
// included) would name a constant, and none is defined, so it gives 0.
float GetFloatValue(const Xml::CXmlNode& element, const char* name, float defaultValue)
{
    const Xml::CXmlAttribute attribute = element.FindAttribute(name);
    if (!attribute.IsValid())
    {
        return defaultValue;
    }
    unsigned int length = 0;
    const char* text = attribute.GetValue(length);
    const int size = static_cast<int>(length);
    // The length check comes first, so an empty value never reaches IsFloat. A max of "250" gives
    // 250, while "auto" gives 0 and not the caller's default.
    return size > 0 && StringUtil::IsFloat(text, size) ? StringUtil::Atof(text, size) : 0.0f;
}

void ReadSize(const Xml::CXmlNode& size, CSceneObjectLayoutRules& rules)
{
    using R = CSceneObjectLayoutRules;
    // Read from the Size element itself and always written, true when the attribute is absent.
    rules.Set(R::EFlag_ForceUniform, size.GetAttributeBool("forceUniform", true));
    for (unsigned int i = 0; i < size.GetNumChildren(); ++i)
    {
        const Xml::CXmlNode part = size[i];
        if (part.CompareName("Width"))
        {
            // Percentages are stored as fractions: "50" becomes 0.5 and a missing attribute 1.0,
            // but text that is not a number becomes 0. The flag below is set because the element
            // exists, even if it has no attributes.
            rules.mWidthFraction = GetFloatValue(part, "percentage", 100.0f) / 100.0f;
            rules.mMaxWidth = GetFloatValue(part, "max", 0.0f);
            rules.Set(R::EFlag_Width, true);
        }
        else if (part.CompareName("Height"))
        {
            rules.mHeightFraction = GetFloatValue(part, "percentage", 100.0f) / 100.0f;
            rules.mMaxHeight = GetFloatValue(part, "max", 0.0f);
            rules.Set(R::EFlag_Height, true);
        }
        else if (part.CompareName("OriginalSize"))
        {
            // The design size has no flag of its own; an absent width or height is stored as 0.
            rules.mDesignWidth = GetFloatValue(part, "width", 0.0f);
            rules.mDesignHeight = GetFloatValue(part, "height", 0.0f);
        }
    }
}

void ReadTranslation(const Xml::CXmlNode& translation, CSceneObjectLayoutRules& rules)
{
    using R = CSceneObjectLayoutRules;
    for (unsigned int i = 0; i < translation.GetNumChildren(); ++i)
    {
        const Xml::CXmlNode part = translation[i];
        if (part.CompareName("X"))
        {
            // The default here is 0, not 100 as for sizes, so an X without a percentage sets the
            // flag with no offset. "25" gives 0.25, and negative values keep their sign.
            rules.mXFraction = GetFloatValue(part, "percentage", 0.0f) / 100.0f;
            rules.Set(R::EFlag_X, true);
        }
        else if (part.CompareName("Y"))
        {
            rules.mYFraction = GetFloatValue(part, "percentage", 0.0f) / 100.0f;
            rules.Set(R::EFlag_Y, true);
        }
    }
}

// A "Rotation" element states all three angles: each attribute present gives its angle (degrees
// to radians) and its flag, each absent one 0 and no flag. So the last such element of a rule set
// decides the rotation alone.
void ReadRotation(const Xml::CXmlNode& rotation, CSceneObjectLayoutRules& rules)
{
    using R = CSceneObjectLayoutRules;
    // The table pairs each attribute with its field and flag, so the three angles go through the
    // same code; a new angle needs only a row.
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
        const bool present = rotation.FindAttribute(angle.name).IsValid();
        // For example, "90" gives 90 / 180 * kPi, about 1.571. An attribute that is present but
        // not a number gives 0 with its flag set, unlike an absent one.
        rules.*angle.field = present ? GetFloatValue(rotation, angle.name, 0.0f) / 180.0f * kPi : 0.0f;
        rules.Set(angle.flag, present);
    }
}
} // namespace

void SceneObjectLayoutLoader::ParseRules(const Xml::CXmlNode& element, CSceneObjectLayoutRules& rules)
{
    using R = CSceneObjectLayoutRules;
    // The vocabulary of the graphics engine's layout files, read in document order; visibility is
    // always stated, and alignment is never read.
    rules.Set(R::EFlag_Visible, element.GetAttributeBool("visible", true));
    rules.Set(R::EFlag_VisibilityGiven, true);
    // Values are written over what rules already holds, so callers pass a fresh object for each
    // rule set. A repeated Width or X replaces the earlier one, and children with other names are
    // skipped.
    for (unsigned int i = 0; i < element.GetNumChildren(); ++i)
    {
        const Xml::CXmlNode child = element[i];
        if (child.CompareName("Size"))
        {
            ReadSize(child, rules);
        }
        else if (child.CompareName("Translation"))
        {
            ReadTranslation(child, rules);
        }
        else if (child.CompareName("Rotation"))
        {
            ReadRotation(child, rules);
        }
    }
}

bool SceneObjectLayoutLoader::ReadLayouts(SFile& out, const char* fileName, IFileLocator* locator)
{
    // Cleared before any check, so a failed read leaves an empty list and no entries from an
    // earlier file.
    out.clear();
    if (fileName == nullptr)
    {
        return false;
    }
    // Without a locator the application's own is used; if there is no application either, it stays
    // null and is passed on as such.
    if (locator == nullptr && Engine::Framework::Application::ms_pInstance != nullptr)
    {
        locator = Engine::Framework::Application::ms_pInstance->GetFileLocator();
    }
    const Xml::CLocatedXmlFile file(locator, fileName, "Layout", kPathSize);
    const Xml::CXmlNode& root = file.GetRoot();
    if (!root.IsValid())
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
        // The reference stays valid because nothing else is added to out until this object's
        // states have been read.
        SObject& entry = out.emplace_back();
        entry.sceneObject = object.GetAttributeStringId("sceneObject", CStringId());
        const unsigned int states = object.GetNumChildren();
        entry.rules.reserve(states);
        for (unsigned int j = 0; j < states; ++j)
        {
            const Xml::CXmlNode state = object[j];
            CSceneObjectLayoutRules rules;
            ParseRules(state, rules);
            // The name of the child element is the condition its rules are stored under, so any
            // element name is accepted. Order and repeated names are kept.
            entry.rules.emplace_back(state.GetNameStringId(), rules);
        }
    }
    // A valid root without Object elements also counts as success and gives an empty list.
    return true;
}

void SceneObjectLayoutLoader::AddLayouts(CSceneObjectLayouts* layouts, const SFile& file)
{
    if (layouts == nullptr)
    {
        return;
    }
    // The file is only read here, so one parsed SFile can be added to several targets.
    for (const SObject& object : file)
    {
        CSceneObjectLayout* layout = layouts->CreateSceneObjectLayout(object.sceneObject);
        if (layout == nullptr)
        {
            // An object whose layout could not be created is skipped alone; the others are still
            // added, and the caller is not told.
            continue;
        }
        for (const auto& [condition, rules] : object.rules)
        {
            layout->AddLayoutRules(condition, rules);
        }
    }
}

bool SceneObjectLayoutLoader::LoadLayouts(CSceneObjectLayouts* layouts, const char* fileName, IFileLocator* locator)
{
    // Checked before reading, so no file is parsed when there is nowhere to put the result.
    if (layouts == nullptr || fileName == nullptr)
    {
        return false;
    }
    SFile file;
    if (!ReadLayouts(file, fileName, locator))
    {
        return false;
    }
    AddLayouts(layouts, file);
    return true;
}
} // namespace Engine::Common::ZelvaneWrapper
