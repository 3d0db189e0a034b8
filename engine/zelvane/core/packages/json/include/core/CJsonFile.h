#pragma once

#include "core/CJsonNode.h"

namespace Json
{
class CJsonParser;

// Reads and parses a whole JSON file at construction and owns the tree.
class CJsonFile
{
public:
    // The flag is handed on to the file loader.
    explicit CJsonFile(const char* path, bool flag = false);
    ~CJsonFile();

    CJsonFile(const CJsonFile&) = delete;
    CJsonFile& operator=(const CJsonFile&) = delete;

    // The root, or null when the file is missing, empty or no JSON tree came of it. A file cut
    // short gives the part of the tree read before the cut, as the reader does.
    CJsonNode* GetJson() const;

private:
    CJsonParser* mParser;
};
} // namespace Json
