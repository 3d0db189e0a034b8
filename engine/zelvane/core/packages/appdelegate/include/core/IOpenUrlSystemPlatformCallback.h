#pragma once

// What the application delegate tells the open-URL service.
class IOpenUrlSystemPlatformCallback
{
public:
    virtual ~IOpenUrlSystemPlatformCallback() = default;
    virtual void OnOpenUrl(const char* url) = 0;
};
