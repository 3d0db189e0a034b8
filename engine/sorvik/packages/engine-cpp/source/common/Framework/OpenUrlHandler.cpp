/*
 * Queues incoming URLs in order of arrival, for PeekUrl and PopUrl to take from the front, and
 * tells the listeners about each at once; null is ignored.
 */
#include "Framework/OpenUrlHandler.h"

namespace Morvane
{
void COpenUrlHandler::OnOpenUrl(const char* url)
{
    if (url == nullptr)
    {
        return;
    }
    if (mUrls.GetCapacity() == 0)
    {
        mUrls.Reserve(16);
    }
    mUrls.PushBack(CString(url));
    for (int i = 0; i < mListeners.GetSize(); ++i)
    {
        mListeners[i]->OnOpenUrl(url);
    }
}

const char* COpenUrlHandler::PeekUrl() const
{
    return mUrls.IsEmpty() ? nullptr : mUrls[0].GetText();
}

bool COpenUrlHandler::PopUrl()
{
    if (mUrls.IsEmpty())
    {
        return false;
    }
    return mUrls.RemoveAt(0);
}
} // namespace Morvane
