/*
 * Builds a launch URL from a scheme and a parameter list, then hands it to CUrlLauncher. Launch
 * stops at the first failure, so nothing is opened unless the whole URL was built. The text grows
 * in a local string and reaches the caller's CString only once complete.
 */
#include "core/CApplicationLauncher.h"

#include "core/CUri.h"
#include "core/CUrlLauncher.h"
#include "core/StringUtil.h"

#include <cstring>
#include <new>
#include <string>

namespace
{
// Appends text escaped as a query parameter, into a buffer sized for the escaped text.
bool AppendEscaped(std::string& url, const char* text)
{
    const size_t length = text != nullptr ? std::strlen(text) : 0;
    // A failed allocation gives null here instead of throwing, so it can be reported as false.
    char* buffer = new (std::nothrow) char[Http::CUri::EncodedSize(length)];
    if (buffer == nullptr)
    {
        return false;
    }
    const int escaped =
        Http::CUri::EncodeUrlParameter(text, buffer, static_cast<unsigned int>(Http::CUri::EncodedSize(length)));
    url.append(buffer, static_cast<size_t>(escaped));
    delete[] buffer;
    // Empty or null text escapes to nothing and still succeeds; zero characters from non-empty
    // text is a failure.
    return length == 0 || escaped > 0;
}
} // namespace

bool CApplicationLauncher::BuildLaunchUrl(const CVector<SParameter>& parameters, const char* scheme, CString& out)
{
    // Cleared before any check, so each failing return leaves out null rather than holding its
    // earlier text.
    out.Set(nullptr);
    if (scheme == nullptr)
    {
        return false;
    }
    std::string url = scheme;
    if (!StringUtil::EndsWith(scheme, ":"))
    {
        url += ":";
    }
    url += "//?";
    for (int i = 0; i < parameters.GetSize(); ++i)
    {
        if (i > 0)
        {
            url += "&";
        }
        if (!AppendEscaped(url, parameters[i].mKey.mText))
        {
            return false;
        }
        url += "=";
        if (!AppendEscaped(url, parameters[i].mValue.mText))
        {
            return false;
        }
    }
    out.Set(url.c_str());
    return out.mText != nullptr;
}

bool CApplicationLauncher::Launch(const char* applicationId, const CVector<SParameter>& parameters,
                                  const char* scheme)
{
    (void)applicationId;
    CString url;
    if (!BuildLaunchUrl(parameters, scheme, url))
    {
        return false;
    }
    return CUrlLauncher::OpenUrl(url.mText);
}
