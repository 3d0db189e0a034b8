#pragma once

#include "core/IFileLocator.h"

#include <cstring>

// File helpers of the scene package's loaders.
namespace SceneFileUtil
{
// Path buffers, including the terminating zero.
constexpr unsigned int kMaxPath = 1024;

// The located path of name in out; the name itself (cut to the buffer) when there is no locator or
// the name is not found. Null names count as "".
inline void LocateOrKeep(IFileLocator* locator, const char* name, char (&out)[kMaxPath])
{
    out[0] = 0;
    if (name == nullptr)
    {
        return;
    }
    if (locator != nullptr && locator->Locate(name, out, kMaxPath))
    {
        out[kMaxPath - 1] = 0;
        return;
    }
    std::strncpy(out, name, kMaxPath - 1);
    out[kMaxPath - 1] = 0;
}
} // namespace SceneFileUtil
