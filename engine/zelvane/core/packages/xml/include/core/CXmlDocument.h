#pragma once

#include "core/CVector.h"

namespace Xml
{
// A parsed XML document: flat tables of nodes and attributes whose strings are slices of the source
// text. The document does not own that text; it must outlive the document.
//
// The children of every element lie contiguously in the node table in document order, stored when
// their parent closes: the table is in post-order of subtrees and the root element is the last node.
// The attributes of an element lie contiguously in document order.
class CXmlDocument
{
public:
    // Trivial on purpose: the tables are pre-sized from the text length and are not cleared.
    struct SNode
    {
        const char* name;  // start of the element name in the source
        const char* value; // start of the element's text, null when none
        int nameLength;
        int valueLength;
        int firstChild;     // index in the node table of the first child
        int childCount;     // number of direct children
        int firstAttribute; // index in the attribute table of the first attribute
        int attributeCount;
        int parent; // while parsing: index of the enclosing open element in the builder's stack, -1 at the
                    // top
    };

    struct SAttribute
    {
        const char* name;
        const char* value; // the text between the double quotes, not unescaped
        int nameLength;
        int valueLength;
    };

    CXmlDocument() = default;
    explicit CXmlDocument(const char* name) : mName(name != nullptr ? name : "") {}
    CXmlDocument(const CXmlDocument&) = delete;
    CXmlDocument& operator=(const CXmlDocument&) = delete;

    const char* mName = ""; // source name (not owned); the file path for CXmlFile
    CVector<SNode> mNodes;
    CVector<SAttribute> mAttributes;
};
} // namespace Xml
