#pragma once

#include "Framework/Platform/IOpenUrlSystemCallback.h"
#include "core/CString.h"
#include "core/CVector.h"

namespace Morvane
{
// Told each URL as it arrives.
class IOpenUrlListener
{
public:
    virtual ~IOpenUrlListener() = default;
    virtual void OnOpenUrl(const char* url) = 0;
};

// Queues the URLs the program is opened with, whenever the platform reports them, so the frame can
// hand them to the game one per frame, oldest first.
class COpenUrlHandler : public IOpenUrlSystemCallback
{
public:
    COpenUrlHandler() = default;
    ~COpenUrlHandler() override = default;
    COpenUrlHandler(const COpenUrlHandler&) = delete;
    COpenUrlHandler& operator=(const COpenUrlHandler&) = delete;

    // Queues a copy of url (null is ignored), then tells every listener.
    void OnOpenUrl(const char* url) override;

    // The oldest queued URL, or null when none waits.
    const char* PeekUrl() const;
    // Drops the oldest URL; false when none waits.
    bool PopUrl();

    int GetQueuedCount() const { return mUrls.GetSize(); }

private:
    CVector<CString> mUrls;
    CVector<IOpenUrlListener*> mListeners;
};
} // namespace Morvane
