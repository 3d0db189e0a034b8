// The open-URL relay over arbitrary text: a URL that arrives before the open-URL service exists is
// kept by the application delegate and delivered when the service installs itself, one that comes
// later goes straight through, and one after the service is gone is kept again. The listener does
// what the game does with a URL (parses it, asks whether it can be opened and whether its
// application is installed), and a launch URL built with the text as a parameter value gives it
// back. The opener program is one that does not exist, so nothing is ever started.
#include "core/AppDelegate.h"
#include "core/CApplicationLauncher.h"
#include "core/COpenUrlSystem.h"
#include "core/CUri.h"
#include "core/CUrlLauncher.h"
#include "core/IOpenUrlSystemCallback.h"
#include "core/Log.h"
#include "platform/CHostUrlOpener.h"

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>

namespace
{
void Quiet(Log::ELevel, const char*, const char*, void*) {}

class CListener : public IOpenUrlSystemCallback
{
public:
    void OnOpenUrl(const char* url) override
    {
        ++mCalls;
        mLast = url != nullptr ? url : "<null>";
        Http::CUri uri;
        if (Http::CUriParser::Parse(url, uri))
        {
            (void)CApplicationInstalled::IsAppInstalled(uri.GetScheme());
        }
        if (CUrlLauncher::OpenUrl(url))
        {
            __builtin_trap(); // the opener does not exist
        }
    }

    int mCalls = 0;
    std::string mLast;
};
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static bool setUp = [] {
        Log::SetSink(&Quiet, nullptr);
        CHostUrlOpener::SetOpenerProgram("/nonexistent/zv-fuzz-opener");
        CHostUrlOpener::SetInstalledSchemes({"zelvane", "otherapp"});
        return true;
    }();
    (void)setUp;
    if (size > 1u << 16)
    {
        return 0;
    }
    const std::string text(reinterpret_cast<const char*>(data), size);
    const char* url = text.c_str();

    AppDelegate& delegate = AppDelegate::Get();
    delegate.Reset();
    CListener listener;
    (void)delegate.handleUrl(url);
    {
        COpenUrlSystem system(&listener);
        if (listener.mCalls != 1 || listener.mLast != url)
        {
            __builtin_trap();
        }
        (void)delegate.handleUrl(url);
        if (listener.mCalls != 2)
        {
            __builtin_trap();
        }
    }
    (void)delegate.handleUrl(url); // kept again
    delegate.Reset();

    CVector<CApplicationLauncher::SParameter> parameters;
    CApplicationLauncher::SParameter parameter;
    parameter.mKey = "url";
    parameter.mValue = url;
    parameters.PushBack(parameter);
    CString launch;
    if (!CApplicationLauncher::BuildLaunchUrl(parameters, "otherapp", launch))
    {
        __builtin_trap();
    }
    Http::CUri uri;
    if (!Http::CUriParser::Parse(launch.mText, uri) || uri.GetParameters().GetSize() != 1 ||
        std::strcmp(uri.GetParameters()[0].mValue.mText, url) != 0)
    {
        __builtin_trap();
    }
    return 0;
}
