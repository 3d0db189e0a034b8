#include "core/CParameterizedStringUtil.h"

#include "core/CParameterizedString.h"
#include "core/CParameterizedStringParser.h"
#include "core/ZvStdLib.h"

void CParameterizedStringUtil::GetString(CVector<char>& out, CVector<char>& scratch, const char* text,
                                         const CVector<const CLocalizationParameter*>& parameters)
{
    const int length = text != nullptr ? zvStrLen(text) : 0;
    const int needed = CParameterizedStringParser::GetMaxFormatSize(length);
    if (scratch.GetSize() < needed && !scratch.Resize(needed))
    {
        CParameterizedStringParser::Format(out, "", nullptr, 0);
        return;
    }
    CStringId ids[CParameterizedString::MAX_PARAMETERS];
    int count = 0;
    CParameterizedStringParser::Parse(scratch.GetData(), scratch.GetSize(), text, length, ids, count,
                                      CParameterizedString::MAX_PARAMETERS);
    CVector<CStringId> idList;
    for (int i = 0; i < count; ++i)
    {
        idList.PushBack(ids[i]);
    }
    CParameterizedStringParser::GetString(out, scratch.GetData(), idList, parameters);
}
