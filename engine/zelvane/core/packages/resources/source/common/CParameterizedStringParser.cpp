#include "core/CParameterizedStringParser.h"

#include "core/CLocalizationParameter.h"

namespace
{
const char kMissingParameter[] = "(MISSING_PARAM)";

// Prints the format once: into out when it is given (at most capacity - 1 bytes, then a zero),
// and returns the full length the text would have.
int PrintFormat(char* out, int capacity, const char* format, const char* const* arguments, int count)
{
    int length = 0;
    auto put = [&](char c) {
        if (out != nullptr && length < capacity - 1)
        {
            out[length] = c;
        }
        ++length;
    };
    int slot = 0;
    for (const char* p = format; p != nullptr && *p != 0; ++p)
    {
        if (*p != '%')
        {
            put(*p);
            continue;
        }
        if (p[1] == '%')
        {
            put('%');
            ++p;
        }
        else if (p[1] == 's')
        {
            // Slots past the given arguments, and past the eighth, print nothing.
            const char* argument = slot < count && slot < CParameterizedStringParser::MAX_ARGUMENTS
                                       ? arguments[slot]
                                       : nullptr;
            ++slot;
            for (const char* a = argument; a != nullptr && *a != 0; ++a)
            {
                put(*a);
            }
            ++p;
        }
        else
        {
            put('%');
        }
    }
    if (out != nullptr && capacity > 0)
    {
        out[length < capacity - 1 ? length : capacity - 1] = 0;
    }
    return length;
}
} // namespace

bool CParameterizedStringParser::Parse(char* format, int formatSize, const char* text, int length,
                                       CStringId* ids, int& count, int maxIds)
{
    count = 0;
    if (format == nullptr || formatSize <= 0)
    {
        return false;
    }
    format[0] = 0;
    if (text == nullptr || length <= 0)
    {
        return false;
    }
    int written = 0;
    auto put = [&](char c) {
        if (written < formatSize - 1)
        {
            format[written++] = c;
        }
    };
    bool inPlaceholder = false;
    char name[MAX_PARAMETER_NAME];
    int nameLength = 0;
    for (int i = 0; i < length; ++i)
    {
        const char c = text[i];
        if (!inPlaceholder)
        {
            if (c == '%')
            {
                put('%');
                put('%');
            }
            else if (c == '{')
            {
                inPlaceholder = true;
                nameLength = 0;
                put('%');
                put('s');
            }
            else
            {
                put(c);
            }
        }
        else if (c == '}')
        {
            inPlaceholder = false;
            if (ids != nullptr && count < maxIds)
            {
                ids[count++] = CStringId(name, static_cast<unsigned int>(nameLength));
            }
        }
        else if (c != '%' && nameLength < MAX_PARAMETER_NAME)
        {
            name[nameLength++] = c;
        }
    }
    format[written] = 0;
    return true;
}

void CParameterizedStringParser::Format(CVector<char>& out, const char* format, const char* const* arguments,
                                        int count)
{
    if (out.GetSize() == 0 && !out.Resize(PrintFormat(nullptr, 0, format, arguments, count) + 1))
    {
        return;
    }
    PrintFormat(out.GetData(), out.GetSize(), format, arguments, count);
}

void CParameterizedStringParser::GetString(CVector<char>& out, const char* format, const CVector<CStringId>& ids,
                                           const CVector<const CLocalizationParameter*>& parameters)
{
    const char* arguments[MAX_ARGUMENTS] = {};
    const int count = ids.GetSize() < MAX_ARGUMENTS ? ids.GetSize() : MAX_ARGUMENTS;
    for (int i = 0; i < count; ++i)
    {
        arguments[i] = kMissingParameter;
        for (const CLocalizationParameter* parameter : parameters)
        {
            if (parameter != nullptr && parameter->GetName() == ids[i])
            {
                arguments[i] = parameter->GetValue();
                break;
            }
        }
    }
    Format(out, format, arguments, count);
}
