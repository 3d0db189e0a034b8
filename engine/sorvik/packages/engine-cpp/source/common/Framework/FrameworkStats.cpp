/*
 * Gathers a statistics report as text in memory, indented by depth, and writes it to a file in one
 * go.
 */
#include "Framework/FrameworkStats.h"

#include "core/CFileUtil.h"

#include <string>

namespace Engine::Framework
{
IFrameworkStats& IFrameworkStats::FormatDepth()
{
    mText.append(static_cast<std::size_t>(mDepth), '\t');
    return *this;
}

IFrameworkStats& IFrameworkStats::operator<<(const char* text)
{
    // A null text adds nothing and the chain goes on.
    if (text != nullptr)
    {
        mText += text;
    }
    return *this;
}

IFrameworkStats& IFrameworkStats::operator<<(unsigned long value)
{
    mText += std::to_string(value);
    return *this;
}

IFrameworkStats& IFrameworkStats::operator<<(int value)
{
    mText += std::to_string(value);
    return *this;
}

bool IFrameworkStats::PrintToFile(const char* path) const
{
    // A null path gives false before any write is tried.
    return path != nullptr &&
           CFileUtil::WriteFileAtomically(path, mText.data(), static_cast<unsigned int>(mText.size()));
}
} // namespace Engine::Framework
