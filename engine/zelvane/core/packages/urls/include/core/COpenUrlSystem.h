#pragma once

#include "core/IOpenUrlSystemPlatformCallback.h"

class COpenUrlSystemPlatform;
class IOpenUrlSystemCallback;

// Hands the URLs with which other applications open the game to the listener (the engine's
// open-URL queue). While it exists it is the application delegate's open-URL callback; a URL that
// arrived before it is delivered at construction.
class COpenUrlSystem : public IOpenUrlSystemPlatformCallback
{
public:
    explicit COpenUrlSystem(IOpenUrlSystemCallback* listener);
    ~COpenUrlSystem() override;

    COpenUrlSystem(const COpenUrlSystem&) = delete;
    COpenUrlSystem& operator=(const COpenUrlSystem&) = delete;

    // Passes the URL to the listener (nothing without one).
    void OnOpenUrl(const char* url) override;

private:
    IOpenUrlSystemCallback* mListener;
    COpenUrlSystemPlatform* mPlatform; // owned
};
