#pragma once

#include "Common/String.h"

#include <string>

namespace Engine::Framework
{
// A text with an indentation depth, for the debug dumps of entities and components.
class IFrameworkStats
{
public:
    void Push() { ++mDepth; }
    void Pop()
    {
        if (mDepth > 0)
        {
            --mDepth;
        }
    }
    int GetDepth() const { return mDepth; }
    // One tab per depth level.
    IFrameworkStats& FormatDepth();

    IFrameworkStats& operator<<(const char* text);
    IFrameworkStats& operator<<(unsigned long value);
    IFrameworkStats& operator<<(unsigned int value) { return *this << static_cast<unsigned long>(value); }
    IFrameworkStats& operator<<(int value);
    IFrameworkStats& operator<<(IFrameworkStats& (*manipulator)(IFrameworkStats&)) { return manipulator(*this); }

    const std::string& GetText() const { return mText; }
    // Writes the whole text to the file; false when it cannot be written.
    bool PrintToFile(const char* path) const;

private:
    std::string mText;
    int mDepth = 0;
};

// The manipulator form of FormatDepth: stats << FormatDepth << "...".
inline IFrameworkStats& FormatDepth(IFrameworkStats& stats)
{
    return stats.FormatDepth();
}
} // namespace Engine::Framework
