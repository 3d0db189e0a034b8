#pragma once

#include "core/CStringId.h"
#include "core/CTextProcessor.h"
#include "core/CVector.h"

namespace Xml
{
class CXmlAttribute;
class CXmlNode;
} // namespace Xml

using CStringIdSet = CVector<CStringId>;

// Helpers that scene, layout and reference loaders share.
class CSceneLoaderUtil
{
public:
    // Splits the text at single spaces and adds the id of every non-empty piece not yet in the set.
    static void ParseClasses(CStringIdSet& classes, const Xml::CXmlAttribute& attribute);
    static void ParseClasses(CStringIdSet& classes, const char* text, unsigned int length);
    // Appends the "Param" children of an "Import" element (those with a "name"; the element's text,
    // or nothing, as value) to the command's list.
    static void UpdateTextProcessorCommandFromImportNode(const Xml::CXmlNode& import,
                                                         STextProcessorCommand& command);
};
