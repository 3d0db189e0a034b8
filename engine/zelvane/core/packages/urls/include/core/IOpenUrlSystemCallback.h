#pragma once

// Receives the URLs the program is opened with, on the main thread.
class IOpenUrlSystemCallback
{
public:
    virtual ~IOpenUrlSystemCallback() = default;
    virtual void OnOpenUrl(const char* url) = 0;
};
