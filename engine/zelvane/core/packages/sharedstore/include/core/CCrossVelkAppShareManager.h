#pragma once

class CString;
class CSharedKeyValueStore;

// The string store shared by all applications of the maker on the device, opened under the shared
// service name. Main thread only.
class CCrossVelkAppShareManager
{
public:
    // Opens the store under the shared service name (see SetSharedServiceName).
    CCrossVelkAppShareManager();
    ~CCrossVelkAppShareManager();

    CCrossVelkAppShareManager(const CCrossVelkAppShareManager&) = delete;
    CCrossVelkAppShareManager& operator=(const CCrossVelkAppShareManager&) = delete;

    // out = the text stored for key, or a null string when there is none or the store could not
    // be opened.
    void GetValue(const char* key, CString& out) const;
    // Stores value under key, replacing an older one, and writes it through at once. Failures are
    // logged (without the value) and otherwise not reported.
    void SetValue(const char* key, const char* value);

    // The service name the maker's applications share, a reverse-domain name; a setting that
    // applies to stores opened afterwards. Default "com.zelvane.shared".
    static void SetSharedServiceName(const char* name);
    static const char* GetSharedServiceName();

private:
    CSharedKeyValueStore* mStore; // owned
};
