#pragma once

#include "core/CTextProcessor.h"
#include "core/SMemoryChunk.h"

class CSceneObjectLayouts;
class IFileLocator;
namespace Xml
{
class CXmlNode;
}

// Reads layout XML files (root "Layout", "Object" elements with one rule set per condition,
// "Import" of further layout files) into layouts. Layout text is read as it is: parameters given to
// imports are collected and handed on, but no substitution is made.
class CSceneObjectLayoutsLoader
{
public:
    // Imports nested deeper than this are refused.
    static constexpr int kMaxImportDepth = 32;

    static bool LoadLayouts(CSceneObjectLayouts& layouts, const char* name, IFileLocator* locator);
    static bool LoadLayouts(CSceneObjectLayouts& layouts, const char* name, IFileLocator* locator,
                            const STextProcessorCommand& command);
    static bool LoadLayouts(CSceneObjectLayouts& layouts, const SMemoryChunk& chunk, IFileLocator* locator);
    static bool LoadLayouts(CSceneObjectLayouts& layouts, const SMemoryChunk& chunk, const char* name,
                            IFileLocator* locator, const STextProcessorCommand& command);
    static void Import(CSceneObjectLayouts& layouts, const Xml::CXmlNode& element, IFileLocator* locator,
                       const STextProcessorCommand& command);
    // Clear, then load.
    static bool ReloadLayouts(CSceneObjectLayouts& layouts, const char* name, IFileLocator* locator);
    // One rule set element into rules (flags start from the defaults).
    static void ParseRules(const Xml::CXmlNode& element, class CSceneObjectLayoutRules& rules);
};
