#pragma once

#include "Framework/PersistanceManager.h"
#include "core/CString.h"

#include <map>
#include <string>

// The engine's persistence handle with its cached files in memory, so that a fuzz target hands a
// reader its input as a cached file and reads back what was saved, without touching the disk.
class CFuzzPersistence : public Engine::Framework::IPersistanceManager
{
public:
    void SetCachedFile(const char* name, const void* data, size_t size)
    {
        mFiles[name].assign(static_cast<const char*>(data), size);
    }
    const std::string* GetCachedFile(const char* name) const
    {
        const auto found = mFiles.find(name);
        return found != mFiles.end() ? &found->second : nullptr;
    }

    // An empty text for a missing file, as the real handle gives.
    CString LoadCachedFile(const char* name) override
    {
        const std::string* file = GetCachedFile(name);
        CString text("");
        if (file != nullptr)
        {
            text.Set(file->data(), static_cast<int>(file->size()));
        }
        return text;
    }
    bool SaveCachedFile(const char* name, const char* text) const override
    {
        mFiles[name] = text != nullptr ? text : "";
        return true;
    }

private:
    mutable std::map<std::string, std::string> mFiles;
};
