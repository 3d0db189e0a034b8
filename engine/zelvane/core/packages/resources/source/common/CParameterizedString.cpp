#include "core/CParameterizedString.h"

#include "core/CParameterizedStringParser.h"
#include "core/ZvStdLib.h"

void CParameterizedString::Set(const char* text)
{
    mParameterIds.Clear();
    const int length = text != nullptr ? zvStrLen(text) : 0;
    if (length == 0)
    {
        mFormat.Set(nullptr);
        return;
    }
    CVector<char> format;
    if (!format.Resize(CParameterizedStringParser::GetMaxFormatSize(length)))
    {
        mFormat.Set(nullptr);
        return;
    }
    CStringId ids[MAX_PARAMETERS];
    int count = 0;
    CParameterizedStringParser::Parse(format.GetData(), format.GetSize(), text, length, ids, count,
                                      MAX_PARAMETERS);
    mFormat.Set(format.GetData());
    for (int i = 0; i < count; ++i)
    {
        mParameterIds.PushBack(ids[i]);
    }
}
