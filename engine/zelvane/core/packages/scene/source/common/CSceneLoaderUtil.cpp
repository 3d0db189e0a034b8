/*
 * Turns scene file data into runtime values: a space separated attribute becomes a set of distinct
 * class ids, and the Param children of an import node become search and replace entries of a text
 * processor command. Both append to what the caller passes in, so repeated calls add up.
 */
#include "core/CSceneLoaderUtil.h"

#include "core/CXmlAttribute.h"
#include "core/CXmlNode.h"

void CSceneLoaderUtil::ParseClasses(CStringIdSet& classes, const Xml::CXmlAttribute& attribute)
{
    unsigned int length = 0;
    const char* text = attribute.GetValue(length);
    ParseClasses(classes, text, length);
}

void CSceneLoaderUtil::ParseClasses(CStringIdSet& classes, const char* text, unsigned int length)
{
    if (text == nullptr)
    {
        return;
    }
    unsigned int begin = 0;
    // Runs one step past the text so that the last word is closed like the others. For a, two
    // spaces, b (length 4), a is stored at i = 1, the empty word at i = 2 is skipped and b is
    // stored at i = 4.
    for (unsigned int i = 0; i <= length; ++i)
    {
        if (i == length || text[i] == ' ')
        {
            if (i > begin)
            {
                const CStringId id(text + begin, i - begin);
                if (classes.Find(id) < 0)
                {
                    classes.PushBack(id);
                }
            }
            begin = i + 1;
        }
    }
}

void CSceneLoaderUtil::UpdateTextProcessorCommandFromImportNode(const Xml::CXmlNode& import,
                                                                STextProcessorCommand& command)
{
    const unsigned int count = import.GetNumChildren();
    for (unsigned int i = 0; i < count; ++i)
    {
        const Xml::CXmlNode param = import[i];
        if (!param.CompareName("Param"))
        {
            continue;
        }
        const CStringId name = param.GetAttributeStringId("name", CStringId());
        if (name.IsEmpty())
        {
            continue;
        }
        STextProcessorCommand::SSearchReplace entry;
        entry.mName = name;
        entry.mValue = param.GetValue(entry.mLength);
        if (entry.mValue == nullptr)
        {
            entry.mLength = 0;
        }
        command.mSearchReplace.PushBack(entry);
    }
}
