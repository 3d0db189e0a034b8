#pragma once

// Opens a URL in another application (the browser, the store).
class CUrlLauncher
{
public:
    // Null does nothing. Otherwise the text must parse as an absolute URL (with a scheme) that the
    // platform has a program for; it is then opened, and the answer is true.
    static bool OpenUrl(const char* url);
};

// Whether another application is installed.
class CApplicationInstalled
{
public:
    // url: usually a scheme followed by ":". False for null; otherwise whether an installed
    // application opens URLs of that scheme.
    static bool IsAppInstalled(const char* url);
};
