// Feeds arbitrary text to the "zelvane://" message decoder and the script escaping: nothing may
// read past the text, and every decoded piece must make a script that stays one quoted text per
// argument.
#include "core/CWebViewBridge.h"

#include <cstdint>
#include <cstring>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size > 1 << 16)
    {
        return 0;
    }
    const std::string text(reinterpret_cast<const char*>(data), size); // cut at a zero byte below
    CWebViewBridge::SMessage message;
    const bool decoded = CWebViewBridge::DecodeMessage(text.c_str(), message);
    if (decoded != CWebViewBridge::IsBridgeUrl(text.c_str()))
    {
        __builtin_trap();
    }
    if (decoded)
    {
        const CString script = CWebViewBridge::BuildScript(message.mNamespace.mText, message.mMessage.mText,
                                                           message.mParameters);
        // Outside the quoted texts only the call's own characters may appear.
        bool quoted = false;
        for (const char* c = script.mText + std::strlen("Zelvane.onWebViewMessage("); *c != 0; ++c)
        {
            if (quoted && *c == '\\')
            {
                ++c;
                if (*c == 0)
                {
                    __builtin_trap();
                }
                continue;
            }
            if (*c == '\'')
            {
                quoted = !quoted;
            }
            else if (!quoted && std::strchr(", );", *c) == nullptr)
            {
                __builtin_trap();
            }
            else if (*c == '\n' || *c == '\r')
            {
                __builtin_trap();
            }
        }
        if (quoted)
        {
            __builtin_trap();
        }
    }
    (void)CWebViewBridge::GetFileUrlIfExists(text.c_str());
    return 0;
}
