#pragma once

#include "core/CSceneObjectLayouts.h"
#include "core/CStringId.h"

#include <utility>
#include <vector>

class IFileLocator;
namespace Xml
{
class CXmlNode;
}

namespace Engine::Common::ZelvaneWrapper
{
// The resource manager's reader of layout files into the graphics engine's layouts: a "Layout" root
// with one "Object" per scene object, whose child elements are its named rule sets. Unlike the
// graphics engine's own layout loader it follows no imports and reads neither alignment nor
// "resetTransformation", and every rule set states its visibility (visible unless it says not).
class SceneObjectLayoutLoader
{
public:
    // What a layout file says, read once and laid into fresh layouts as often as needed: its
    // objects in file order, each with its rule sets by condition in file order.
    struct SObject
    {
        CStringId sceneObject;
        std::vector<std::pair<CStringId, CSceneObjectLayoutRules>> rules;
    };
    using SFile = std::vector<SObject>;

    // Reads the file as LoadLayouts does; false, leaving out empty, when it does not load or its
    // root is not "Layout".
    static bool ReadLayouts(SFile& out, const char* fileName, IFileLocator* locator = nullptr);
    // Adds the file's layouts as loading it would.
    static void AddLayouts(CSceneObjectLayouts* layouts, const SFile& file);
    // The file is located with locator (the application's when null); false, adding nothing, when
    // it does not load or its root is not "Layout".
    static bool LoadLayouts(CSceneObjectLayouts* layouts, const char* fileName, IFileLocator* locator = nullptr);
    // One rule set from its element ("visible", then "Size", "Translation" and "Rotation" children).
    static void ParseRules(const Xml::CXmlNode& element, CSceneObjectLayoutRules& rules);
};
} // namespace Engine::Common::ZelvaneWrapper
