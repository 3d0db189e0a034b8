#pragma once

class IOpenUrlSystemPlatformCallback;

// Installs a callback as the application delegate's open-URL callback while it exists.
class COpenUrlSystemPlatform
{
public:
    explicit COpenUrlSystemPlatform(IOpenUrlSystemPlatformCallback* callback);
    ~COpenUrlSystemPlatform();

    COpenUrlSystemPlatform(const COpenUrlSystemPlatform&) = delete;
    COpenUrlSystemPlatform& operator=(const COpenUrlSystemPlatform&) = delete;
};
