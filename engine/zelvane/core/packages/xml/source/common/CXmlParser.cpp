#include "core/CXmlParser.h"

namespace Xml
{
void CXmlParser::CloseCurrent()
{
    // The nodes above the current element on the stack are its finished children: they move to the
    // node table in document order.
    const int current = mCurrent;
    CXmlDocument::SNode& node = mStack[current];
    CVector<CXmlDocument::SNode>& table = mDocument.mNodes;
    const int count = mStack.GetSize() - (current + 1);
    node.firstChild = table.GetSize();
    node.childCount = 0;
    if (count > 0 && MakeRoom(table, count))
    {
        // Room is made once; most elements have a handful of children, which inline appends copy
        // faster than a block copy call.
        const CXmlDocument::SNode* child = mStack.GetData() + current + 1;
        for (int i = 0; i < count; ++i)
        {
            table.PushBack(child[i]);
        }
        node.childCount = count;
    }
    mStack.Resize(current + 1);
    mCurrent = node.parent;
    if (node.parent < 0)
    {
        // The root goes to the table itself.
        if (CXmlDocument::SNode* root = Append(table))
        {
            *root = node;
        }
        mStack.Resize(current);
    }
}
} // namespace Xml
