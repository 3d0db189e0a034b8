#pragma once

#include <string>
#include <vector>

// Stand-in for the phone OS's "open this URL in another application": the desktop's opener
// program (xdg-open) is started with the URL as its one argument (an argument vector, never a
// shell), when it is on the machine. Whether another application is installed is answered from a
// setting: the list of URL schemes of the maker's applications that this machine has. Main thread.
class CHostUrlOpener
{
public:
    // Starts the opener with url; false (logged) when the opener is not on the machine or could
    // not be started. Does not wait for it.
    static bool OpenUrl(const char* url);

    // Whether the scheme (without ":", compared without regard to case) is in the installed list.
    static bool IsSchemeInstalled(const char* scheme);
    // Whether a URL of the scheme has a program to open it: the desktop's browser and mail
    // schemes ("http", "https", "mailto") and the installed ones.
    static bool CanOpenScheme(const char* scheme);

    // Settings. The installed schemes (default none); the opener program, a name looked up on the
    // PATH or an absolute path (default "xdg-open").
    static void SetInstalledSchemes(const std::vector<std::string>& schemes);
    static void SetOpenerProgram(const char* program);

    // The opener's path on this machine, empty when it has none.
    static std::string FindOpener();
};
