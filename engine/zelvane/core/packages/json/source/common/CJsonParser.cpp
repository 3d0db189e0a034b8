#include "core/CJsonParser.h"

#include "JsonTreeBuilder.h"

namespace Json
{
namespace JsonInternal
{
int BuildTreeEvent(void* ctx, int type, const ZV_JSON_value* value)
{
    CTreeBuilder::Event(*static_cast<CJsonParser*>(ctx), type, value);
    return 1;
}
} // namespace JsonInternal

// The tree's memory is all in the arena, which frees itself.
CJsonParser::~CJsonParser() = default;

CJsonNode* CJsonParser::GetRoot() const
{
    if (mHeld.GetSize() > 0)
    {
        SettleAll();
    }
    return mOk ? mRoot : nullptr;
}

void CJsonParser::SettleAll() const
{
    // Innermost first: each container's children are the tail of the held list.
    for (int level = mOpen.GetSize() - 1; level >= 0; --level)
    {
        if (!JsonInternal::CTreeBuilder::Settle(*this, mOpen[level].node, mOpen[level].firstHeld))
        {
            mOk = false;
        }
        mOpen[level].firstHeld = 0;
    }
}

void CJsonParser::Parse(const SJsonValue& value)
{
    JsonInternal::CTreeBuilder::Event(*this, value.mType, value.mValue);
}
} // namespace Json
