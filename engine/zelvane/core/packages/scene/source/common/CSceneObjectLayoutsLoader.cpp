/*
 * Fills a CSceneObjectLayouts from XML whose root is named Layout. The LoadLayouts overloads begin
 * with an empty load stack and go to LoadFile for a path or to LoadChunk for memory. LoadChunk
 * parses the text, turns each child of an Object into one rule set through ParseRules, and hands
 * Import elements to ImportWith, which leads back to LoadFile. The stack passed down this ring
 * holds what is open at the moment, so cycles and too deep nesting can be refused. Everything
 * lands in the same layouts object, in document order.
 */
#include "core/CSceneObjectLayoutsLoader.h"

#include "core/CFileData.h"
#include "core/CFileUtil.h"
#include "core/CSceneLoaderUtil.h"
#include "core/CSceneObjectLayouts.h"
#include "core/CXml.h"
#include "core/CXmlDocument.h"
#include "core/CXmlNode.h"
#include "core/Log.h"

namespace
{
// Path buffers, including the terminating zero.
constexpr unsigned int kMaxPath = 1024;
// Angles are written in degrees and kept in radians: 90 becomes about 1.5708.
constexpr float kDegreesToRadians = 3.14159265358979323846f / 180.0f;
using R = CSceneObjectLayoutRules;

// The files being loaded, outermost first, by the id of their path.
using CLoadStack = CVector<CStringId>;

// Declared ahead because LoadFile, LoadChunk and ImportWith call each other in a ring.
bool LoadChunk(CSceneObjectLayouts& layouts, const SMemoryChunk& chunk, const char* name,
               IFileLocator* locator, const STextProcessorCommand& command, CLoadStack& stack);

bool LoadFile(CSceneObjectLayouts& layouts, const char* name, IFileLocator* locator,
              const STextProcessorCommand& command, CLoadStack& stack)
{
    char path[kMaxPath];
    // The located path, not the name as written, goes on to LoadChunk, so the cycle check and the
    // log messages work with the path that is really opened.
    CFileUtil::LocateOrKeep(locator, name, path, sizeof(path));
    CFileData file(path, false, false);
    if (!file.IsLoaded())
    {
        ZV_LOG_WARNING("Layouts", "layout file %s cannot be read", path);
        return false;
    }
    // The file object stays alive until LoadChunk and all imports nested in it have returned, as
    // the chunk is built from its data pointer.
    return LoadChunk(layouts, SMemoryChunk(file.GetData(), file.GetSize()), path, locator, command, stack);
}

void ImportWith(CSceneObjectLayouts& layouts, const Xml::CXmlNode& element, IFileLocator* locator,
                const STextProcessorCommand& command, CLoadStack& stack)
{
    char name[kMaxPath];
    // An Import without a usable filename is skipped without a message; the rest of the importing
    // file is still read.
    if (!element.CopyAttribute("filename", name, sizeof(name)) || name[0] == 0)
    {
        return;
    }
    // The parameters travel with the import as in scene files; layout text itself is not substituted.
    STextProcessorCommand inner;
    // Each import gets a command of its own that begins with the caller's search and replace and
    // its next link; no other member is taken over.
    inner.mSearchReplace = command.mSearchReplace;
    inner.mNext = command.mNext;
    CSceneLoaderUtil::UpdateTextProcessorCommandFromImportNode(element, inner);
    // The result is dropped on purpose of control flow: a failed import does not fail the file
    // that asked for it.
    LoadFile(layouts, name, locator, inner, stack);
}

bool LoadChunk(CSceneObjectLayouts& layouts, const SMemoryChunk& chunk, const char* name,
               IFileLocator* locator, const STextProcessorCommand& command, CLoadStack& stack)
{
    // An empty chunk fails without a log message.
    if (chunk.IsEmpty())
    {
        return false;
    }
    const bool named = name != nullptr && name[0] != 0;
    const CStringId id = named ? CStringId(name) : CStringId();
    // All checks come before the push, so the early returns need no pop. With a limit of n, the
    // outermost load is entry 1, n loads may be open at once, and the next one down is refused.
    if (stack.GetSize() >= CSceneObjectLayoutsLoader::kMaxImportDepth)
    {
        ZV_LOG_ERROR("Layouts", "imports nested deeper than %d; %s not loaded",
                     CSceneObjectLayoutsLoader::kMaxImportDepth, named ? name : "(memory)");
        return false;
    }
    // Only loads still open are compared. If A imports B and B imports A, the second A is refused;
    // if A imports B twice in a row, B has been popped in between and is loaded twice. Unnamed
    // memory has no identity to compare and only counts towards the depth.
    if (named && stack.Find(id) >= 0)
    {
        ZV_LOG_ERROR("Layouts", "layout file %s imports itself; import refused", name);
        return false;
    }
    Xml::CXmlDocument document(named ? name : "");
    // As every XML file of the engine, a root that closed properly is read although damaged bytes
    // follow it.
    const bool parsed =
        Xml::CXml::ParseKeepingClosedRoot(document, reinterpret_cast<const char*>(chunk.mData), chunk.mSize);
    const Xml::CXmlNode root(document);
    // A failed parse ends the load only when it left no root node either.
    if (!parsed && !root.IsValid())
    {
        ZV_LOG_WARNING("Layouts", "layout file %s does not parse", named ? name : "(memory)");
        return false;
    }
    // Any other root name is turned down without a message, before anything is added to the
    // layouts.
    if (!root.CompareName("Layout"))
    {
        return false;
    }
    // Pairs with the PopBack after the loop. A return added in between would leave the id on the
    // stack, and a later import of this file by an outer one would be taken for a cycle.
    stack.PushBack(id);
    // Default for each Object in this file that has no resetTransformation of its own. It does not
    // reach imported files, which read their own root.
    const bool rootReset = root.GetAttributeBool("resetTransformation", false);
    const unsigned int count = root.GetNumChildren();
    for (unsigned int i = 0; i < count; ++i)
    {
        const Xml::CXmlNode element = root[i];
        if (element.CompareName("Object"))
        {
            // An Object without the sceneObject attribute is entered under the empty id.
            CSceneObjectLayout* layout =
                layouts.CreateSceneObjectLayout(element.GetAttributeStringId("sceneObject", CStringId()));
            const bool reset = element.GetAttributeBool("resetTransformation", rootReset);
            const unsigned int conditions = element.GetNumChildren();
            for (unsigned int c = 0; c < conditions; ++c)
            {
                // The name of the child element is the key of the rule set, so any name is
                // accepted here. The rules start fresh for each child, and nothing carries over
                // from the one before.
                const Xml::CXmlNode ruleSet = element[c];
                CSceneObjectLayoutRules rules;
                CSceneObjectLayoutsLoader::ParseRules(ruleSet, rules);
                // ParseRules does not touch this flag; the value of the Object is put on each of
                // its rule sets here.
                rules.Set(R::EFlag_ResetTransformation, reset);
                layout->AddLayoutRules(ruleSet.GetNameStringId(), rules);
            }
        }
        else if (element.CompareName("Import") && locator != nullptr)
        {
            // Reached only with a locator; without one, Import elements are passed over silently.
            ImportWith(layouts, element, locator, command, stack);
        }
    }
    stack.PopBack();
    // True means that this root was read, not that its imports succeeded.
    return true;
}
} // namespace

// Reads one rule set. A flag records that a value was given, so what the element does not mention
// keeps the value and flag that rules came in with; the caller passes fresh rules. Unknown
// elements are ignored, and a repeated one overwrites the earlier.
void CSceneObjectLayoutsLoader::ParseRules(const Xml::CXmlNode& element, CSceneObjectLayoutRules& rules)
{
    const Xml::CXmlAttribute visible = element.FindAttribute("visible");
    if (visible.IsValid())
    {
        // Two flags are needed to tell "not mentioned" from "given as false".
        rules.Set(R::EFlag_VisibilityGiven, true);
        rules.Set(R::EFlag_Visible, visible.GetValueBool(true));
    }
    const unsigned int count = element.GetNumChildren();
    for (unsigned int i = 0; i < count; ++i)
    {
        const Xml::CXmlNode child = element[i];
        if (child.CompareName("Size"))
        {
            // A Size element without the attribute turns this on; without any Size element the
            // flag is left alone.
            rules.Set(R::EFlag_ForceUniform, child.GetAttributeBool("forceUniform", true));
            const unsigned int parts = child.GetNumChildren();
            for (unsigned int p = 0; p < parts; ++p)
            {
                const Xml::CXmlNode part = child[p];
                if (part.CompareName("Width"))
                {
                    // Percentages are stored as fractions: 50 becomes 0.5. A Width without a
                    // percentage means 1.0, and the flag is set by the element itself, even when
                    // it has no attributes.
                    rules.mWidthFraction = part.GetAttributeFloat("percentage", 100.0f) / 100.0f;
                    rules.mMaxWidth = part.GetAttributeFloat("max", 0.0f);
                    rules.Set(R::EFlag_Width, true);
                }
                else if (part.CompareName("Height"))
                {
                    rules.mHeightFraction = part.GetAttributeFloat("percentage", 100.0f) / 100.0f;
                    rules.mMaxHeight = part.GetAttributeFloat("max", 0.0f);
                    rules.Set(R::EFlag_Height, true);
                }
                else if (part.CompareName("OriginalSize"))
                {
                    // The design size has no flag; a missing attribute is stored as 0.
                    rules.mDesignWidth = part.GetAttributeFloat("width", 0.0f);
                    rules.mDesignHeight = part.GetAttributeFloat("height", 0.0f);
                }
            }
        }
        else if (child.CompareName("Translation"))
        {
            const unsigned int parts = child.GetNumChildren();
            for (unsigned int p = 0; p < parts; ++p)
            {
                const Xml::CXmlNode part = child[p];
                if (part.CompareName("X"))
                {
                    // Here a missing percentage counts as 0, not 100 as for sizes, and the flag is
                    // still set; 25 becomes 0.25.
                    rules.mXFraction = part.GetAttributeFloat("percentage", 0.0f) / 100.0f;
                    rules.Set(R::EFlag_X, true);
                }
                else if (part.CompareName("Y"))
                {
                    rules.mYFraction = part.GetAttributeFloat("percentage", 0.0f) / 100.0f;
                    rules.Set(R::EFlag_Y, true);
                }
            }
        }
        else if (child.CompareName("Rotation"))
        {
            // Ties each attribute name to the field and flag it fills, so the three axes share one
            // loop. The angles are attributes of Rotation itself, unlike the X and Y child
            // elements of Translation.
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
                const Xml::CXmlAttribute attribute = child.FindAttribute(angle.name);
                if (attribute.IsValid())
                {
                    // Axes are independent: y given as 180 stores about 3.1416 and sets only the Y
                    // flag.
                    rules.*angle.field = attribute.GetValueFloat(0.0f) * kDegreesToRadians;
                    rules.Set(angle.flag, true);
                }
            }
        }
        else if (child.CompareName("Align"))
        {
            const Xml::CXmlAttribute horizontal = child.FindAttribute("horizontal");
            if (horizontal.IsValid())
            {
                // Stored as written, without the division by 100 used for sizes and translations:
                // 0.5 stays 0.5.
                rules.mHorizontalAlignment = horizontal.GetValueFloat(0.0f);
                rules.Set(R::EFlag_HorizontalAlignment, true);
            }
            const Xml::CXmlAttribute vertical = child.FindAttribute("vertical");
            if (vertical.IsValid())
            {
                rules.mVerticalAlignment = vertical.GetValueFloat(0.0f);
                rules.Set(R::EFlag_VerticalAlignment, true);
            }
        }
    }
}

bool CSceneObjectLayoutsLoader::LoadLayouts(CSceneObjectLayouts& layouts, const char* name,
                                            IFileLocator* locator)
{
    return LoadLayouts(layouts, name, locator, STextProcessorCommand());
}

// The new stack makes this an outermost load; nested files go through LoadFile directly and share
// it.
bool CSceneObjectLayoutsLoader::LoadLayouts(CSceneObjectLayouts& layouts, const char* name,
                                            IFileLocator* locator, const STextProcessorCommand& command)
{
    CLoadStack stack;
    return LoadFile(layouts, name, locator, command, stack);
}

// Passes no name, so messages say "(memory)". If the chunk holds the text of file A and imports A,
// A is loaded once as a file, and only its own import of itself is refused.
bool CSceneObjectLayoutsLoader::LoadLayouts(CSceneObjectLayouts& layouts, const SMemoryChunk& chunk,
                                            IFileLocator* locator)
{
    return LoadLayouts(layouts, chunk, nullptr, locator, STextProcessorCommand());
}

// The name opens nothing. It serves the messages and the cycle check, where it has to give the
// same id as the located path of an import to be recognised.
bool CSceneObjectLayoutsLoader::LoadLayouts(CSceneObjectLayouts& layouts, const SMemoryChunk& chunk,
                                            const char* name, IFileLocator* locator,
                                            const STextProcessorCommand& command)
{
    CLoadStack stack;
    return LoadChunk(layouts, chunk, name, locator, command, stack);
}

// Follows a single Import element from outside this loader. The file that holds the element is not
// on the new stack, and success or failure is not reported.
void CSceneObjectLayoutsLoader::Import(CSceneObjectLayouts& layouts, const Xml::CXmlNode& element,
                                       IFileLocator* locator, const STextProcessorCommand& command)
{
    if (locator == nullptr)
    {
        return;
    }
    CLoadStack stack;
    ImportWith(layouts, element, locator, command, stack);
}

bool CSceneObjectLayoutsLoader::ReloadLayouts(CSceneObjectLayouts& layouts, const char* name,
                                              IFileLocator* locator)
{
    // Cleared before the load is tried, so when it fails the earlier layouts are gone as well.
    layouts.Clear();
    return LoadLayouts(layouts, name, locator);
}
