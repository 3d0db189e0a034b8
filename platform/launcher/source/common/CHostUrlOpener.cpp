/*
 * Hands a URL to the desktop's opener program in a separate process and answers which URL schemes
 * can be opened. All state sits in one settings object shared by the static methods: the setters
 * replace parts of it, and OpenUrl adds each process it starts. OpenUrl looks the program up
 * afresh on each call through FindOpener, so a changed PATH or setting takes effect at once. The
 * scheme queries read only the settings and start nothing.
 */
#include "platform/CHostUrlOpener.h"

#include "core/Log.h"

#include <cstdlib>
#include <spawn.h>
#include <strings.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace
{
constexpr const char* kChannel = "launcher";

struct SSettings
{
    std::vector<std::string> schemes;
    std::string opener = "xdg-open";
    std::vector<pid_t> children; // started openers not yet reaped
};

SSettings& Settings()
{
    static SSettings settings;
    return settings;
}

bool IsExecutable(const std::string& path)
{
    struct stat info = {};
    return stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode) && access(path.c_str(), X_OK) == 0;
}

// Collects the openers that have finished, so none stays a zombie.
void ReapChildren()
{
    std::vector<pid_t>& children = Settings().children;
    for (size_t i = 0; i < children.size();)
    {
        int status = 0;
        // Zero means the process still runs. Its id means it has finished, and -1 that it can't be
        // waited for; both drop the entry, and i stays put because the next entry slides into its
        // place.
        if (waitpid(children[i], &status, WNOHANG) != 0)
        {
            children.erase(children.begin() + static_cast<long>(i));
        }
        else
        {
            ++i;
        }
    }
}
} // namespace

std::string CHostUrlOpener::FindOpener()
{
    const std::string& program = Settings().opener;
    if (program.empty())
    {
        return std::string();
    }
    // A name with a slash is taken as a path and skips the PATH search.
    if (program.find('/') != std::string::npos)
    {
        return IsExecutable(program) ? program : std::string();
    }
    const char* path = std::getenv("PATH");
    const std::string folders = path != nullptr ? path : "/usr/local/bin:/usr/bin:/bin";
    size_t start = 0;
    // For "/usr/bin:/bin" (13 characters) start goes 0, 9, 14 and the loop ends.
    while (start <= folders.size())
    {
        size_t end = folders.find(':', start);
        if (end == std::string::npos)
        {
            end = folders.size();
        }
        const std::string folder = folders.substr(start, end - start);
        if (!folder.empty())
        {
            const std::string candidate = folder + "/" + program;
            if (IsExecutable(candidate))
            {
                return candidate;
            }
        }
        start = end + 1;
    }
    return std::string();
}

bool CHostUrlOpener::OpenUrl(const char* url)
{
    if (url == nullptr || url[0] == 0)
    {
        return false;
    }
    ReapChildren();
    const std::string opener = FindOpener();
    if (opener.empty())
    {
        ZV_LOG_INFO(kChannel, "No %s on this machine: %s not opened", Settings().opener.c_str(), url);
        return false;
    }
    // The argument vector takes non-const char pointers, so both strings are copied into buffers
    // that live until the spawn returns.
    std::string argument0 = opener;
    std::string argument1 = url;
    char* argv[] = {argument0.data(), argument1.data(), nullptr};
    pid_t pid = 0;
    const int error = posix_spawn(&pid, opener.c_str(), nullptr, nullptr, argv, environ);
    if (error != 0)
    {
        ZV_LOG_WARNING(kChannel, "Could not start %s for %s (error %d)", opener.c_str(), url, error);
        return false;
    }
    // Kept so that a later OpenUrl can reap it once it has finished.
    Settings().children.push_back(pid);
    return true;
}

bool CHostUrlOpener::IsSchemeInstalled(const char* scheme)
{
    if (scheme == nullptr || scheme[0] == 0)
    {
        return false;
    }
    for (const std::string& installed : Settings().schemes)
    {
        if (strcasecmp(installed.c_str(), scheme) == 0)
        {
            return true;
        }
    }
    return false;
}

bool CHostUrlOpener::CanOpenScheme(const char* scheme)
{
    if (scheme == nullptr)
    {
        return false;
    }
    for (const char* web : {"http", "https", "mailto"})
    {
        if (strcasecmp(web, scheme) == 0)
        {
            return true;
        }
    }
    return IsSchemeInstalled(scheme);
}

void CHostUrlOpener::SetInstalledSchemes(const std::vector<std::string>& schemes)
{
    Settings().schemes = schemes;
}

void CHostUrlOpener::SetOpenerProgram(const char* program)
{
    Settings().opener = program != nullptr ? program : "xdg-open";
}
