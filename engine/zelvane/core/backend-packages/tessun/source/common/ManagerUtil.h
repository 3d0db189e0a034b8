#pragma once

// Small helpers the managers and providers of the library share: listener lists and the omniverse
// text as a JSON tree.

#include "core/CJsonParser.h"
#include "core/CVector.h"
#include "morvane/ApiCall.h"
#include "morvane/StateFiles.h"
#include "tessun/Omniverse.h"

namespace Tessun::Util
{
// Appends item unless it is null or listed already.
template <typename T> void AddUnique(CVector<T*>& list, T* item)
{
    if (item != nullptr && list.Find(item) < 0)
    {
        list.PushBack(item);
    }
}

// Removes the first equal entry by moving the last one into its place.
template <typename T> void RemoveSwap(CVector<T*>& list, T* item)
{
    const int index = list.Find(item);
    if (index < 0)
    {
        return;
    }
    const int last = list.GetSize() - 1;
    if (index != last)
    {
        list[index] = list[last];
    }
    list.PopBack();
}

// Removes the first equal entry and keeps the order of the rest.
template <typename T> void RemoveKeepOrder(CVector<T*>& list, T* item)
{
    const int index = list.Find(item);
    if (index >= 0)
    {
        list.RemoveAt(index);
    }
}

// The root of the omniverse's text, or null when there is no text or it does not parse.
inline const Json::CJsonNode* ParseOmniverse(const IOmniverseManager& omniverse, Json::CJsonParser& parser)
{
    const char* text = omniverse.GetOmniverse();
    if (text == nullptr)
    {
        return nullptr;
    }
    int length = 0;
    while (text[length] != 0)
    {
        ++length;
    }
    return Morvane::StateFiles::ParseJson(text, length, parser);
}

// The root of a state file's text, or null when it is empty or does not parse.
inline const Json::CJsonNode* ParseText(const CString& text, Json::CJsonParser& parser)
{
    return Morvane::StateFiles::ParseJson(text.mText, text.GetSize(), parser);
}
using Morvane::Api::SendWith;
} // namespace Tessun::Util
