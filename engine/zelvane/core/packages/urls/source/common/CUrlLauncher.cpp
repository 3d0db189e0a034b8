#include "core/CUrlLauncher.h"

#include "core/CUri.h"
#include "platform/CHostUrlOpener.h"

#include <cstring>
#include <string>

namespace
{
// The scheme of an absolute URL that parses, or empty.
std::string SchemeOf(const char* url)
{
    Http::CUri uri;
    if (url == nullptr || !Http::CUriParser::Parse(url, uri))
    {
        return std::string();
    }
    return uri.GetScheme();
}
} // namespace

bool CUrlLauncher::OpenUrl(const char* url)
{
    if (url == nullptr)
    {
        return false;
    }
    const std::string scheme = SchemeOf(url);
    if (scheme.empty() || !CHostUrlOpener::CanOpenScheme(scheme.c_str()))
    {
        return false;
    }
    return CHostUrlOpener::OpenUrl(url);
}

bool CApplicationInstalled::IsAppInstalled(const char* url)
{
    if (url == nullptr)
    {
        return false;
    }
    // "otherapp:" names the scheme only; take what comes before the first ":".
    const char* colon = std::strchr(url, ':');
    const std::string scheme = colon != nullptr ? std::string(url, static_cast<size_t>(colon - url)) : std::string(url);
    return CHostUrlOpener::IsSchemeInstalled(scheme.c_str());
}
